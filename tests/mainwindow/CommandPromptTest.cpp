// The folder the command prompt starts in.
#include "tests/mainwindow/DocumentEditorFixture.h"

#include "mainwindow/CommandPrompt.h"
#include "settings/PrefsVariables.h"

#include <QDir>

#include <tuple>
#include <utility>

// Runs CommandPromptFolder over a table of setting, file name and configured folder. Setting 0
// gives the file's folder, or the current folder for a document without a file; 1 gives the
// current folder; 2 gives the configured folder if it exists. The loop writes to the shared Prefs,
// so both fields are saved before it and put back after it.
TEST_F(EditorRoutines, TheCommandPromptStartsInTheFolderTheSettingChooses) {
    TMorvaEditorSP& Document = Editor(1);
    const QString Fixed = Dir.filePath(QStringLiteral("fixed"));
    // Only this folder is made; "gone" stays missing, so the last case falls back to the current
    // folder.
    QDir(Dir.path()).mkdir(QStringLiteral("fixed"));
    const auto Saved = std::make_pair(Prefs.FDosFolderSelect, Prefs.FDosFolder);
    const struct {
        int Select;
        QString File, DosFolder, Folder;
    } Cases[] = {
        {0, Dir.filePath(QStringLiteral("a.txt")), Fixed, Dir.path()},
        {0, QString(), Fixed, QDir::currentPath()}, // a document without a file
        {1, Dir.filePath(QStringLiteral("a.txt")), Fixed, QDir::currentPath()},
        {2, Dir.filePath(QStringLiteral("a.txt")), Fixed, Fixed},
        {2, Dir.filePath(QStringLiteral("a.txt")), Dir.filePath(QStringLiteral("gone")), QDir::currentPath()},
    };
    for (const auto& Case : Cases) {
        Prefs.FDosFolderSelect = Case.Select;
        Prefs.FDosFolder = Case.DosFolder.toStdString();
        Document.FFileName = Case.File;
        EXPECT_EQ(CommandPromptFolder(&Document), Case.Folder) << Case.Select << " " << Case.File.toStdString();
    }
    std::tie(Prefs.FDosFolderSelect, Prefs.FDosFolder) = Saved;
}
