/*
 * Checks that the remembered folder still exists, so a deleted one gives way to the documents
 * location.
 */
#include "services/DocumentFolder.h"

#include "settings/PrefsVariables.h"

#include <QDir>
#include <QStandardPaths>

QString GetDefaultDocumentFolder() {
    if (!Prefs.FLastDialogDir.isEmpty() && QDir(Prefs.FLastDialogDir).exists())
        return Prefs.FLastDialogDir;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}
