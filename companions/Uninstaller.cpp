/*
 * Undoes the registry traces of an installation in two steps, first the user's settings, then the
 * machine-wide view-source entry. Both run under one try, so a registry exception in the first
 * leaves the second undone, and a deletion already made is not taken back.
 */
#include "companions/Uninstaller.h"

#include "platform/Registry.h"

#include <QDir>

namespace {

const QString kVendorKey = QStringLiteral("Software\\Morva");
const QString kProgramKey = QStringLiteral("Quillet");
const QString kViewSourceKey = QStringLiteral("SOFTWARE\\Microsoft\\Internet Explorer\\View Source Editor\\Editor Name");

void DeleteEditorSettings() {
    TRegistry Registry(HKEY_CURRENT_USER);
    if (Registry.OpenKey(kVendorKey, false))
        Registry.DeleteKey(kProgramKey); // the grep tool's key beside it stays
}

void RestoreViewSourceEditor(const QString& ProgramFolder) {
    TRegistry Registry(HKEY_LOCAL_MACHINE);
    if (!Registry.OpenKey(kViewSourceKey, false) ||
        Registry.GetDataType(QString()) != TRegDataType::rdString)
        return;
    // The entry is given back only if it names the loader in this very folder, in whatever case;
    // another installation's loader or another editor stays.
    const QString Loader = QDir(ProgramFolder).filePath(QStringLiteral("LoadQuillet"));
    if (Registry.ReadString(QString()).compare(Loader, Qt::CaseInsensitive) == 0)
        Registry.WriteString(QString(), QStringLiteral("notepad.exe"));
}

} // namespace

bool PerformUninstall(const QString& ProgramFolder, QString* ErrorText) {
    try {
        DeleteEditorSettings();
        RestoreViewSourceEditor(ProgramFolder);
        return true;
    } catch (const ERegistryException& Error) {
        if (ErrorText)
            *ErrorText = QString::fromStdString(Error.what());
        return false;
    }
}
