/*
 * Derives the title from the executable's file name and sets the main window's caption.
 */
#include "settings/ProgramTitle.h"

#include "base/hooks/NeighbourServices.h"

#include <QCoreApplication>
#include <QFileInfo>

QString ProgramTitleOf(const QString& ProgramPath) {
    QString name = QFileInfo(ProgramPath).fileName();
    // The added extension supplies the dot that the next step looks for: "Quillet2" becomes
    // "Quillet2.exe", then "Quillet.exe", then "Quillet".
    if (!name.contains(u'.'))
        name += QStringLiteral(".exe");
    name.replace(QStringLiteral("2."), QStringLiteral("."), Qt::CaseInsensitive);
    return name.left(name.lastIndexOf(u'.'));
}

QString GetProgramTitle() { return ProgramTitleOf(QCoreApplication::applicationFilePath()); }

void SetMainCaption(bool Complete) {
    if (MainWindowForm)
        MainWindowForm->setWindowTitle(Complete ? GetProgramTitle() : GetProgramTitle() + QStringLiteral("  "));
}
