/*
 * Starts a terminal as a detached process, in a folder picked from the settings or the document.
 */
#include "mainwindow/CommandPrompt.h"

#include "editor/MorvaEditorSP.h"
#include "encoding/EncodingCodes.h"
#include "settings/PrefsVariables.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

QString CommandPromptFolder(const TMorvaEditorSP* Editor) {
    QString Folder;
    if (Prefs.FDosFolderSelect == 0 && Editor && !Editor->FFileName.isEmpty())
        Folder = QFileInfo(Editor->FFileName).absolutePath();
    else if (Prefs.FDosFolderSelect == 2)
        Folder = SJISToWide(Prefs.FDosFolder);
    // Tested at each use, so a deleted folder, an unnamed document or a selector other than 0 and
    // 2 gives the current folder.
    return !Folder.isEmpty() && QFileInfo(Folder).isDir() ? Folder : QDir::currentPath();
}

bool OpenCommandPrompt(const TMorvaEditorSP* Editor) {
    return QProcess::startDetached(QStringLiteral("x-terminal-emulator"), {}, CommandPromptFolder(Editor));
}
