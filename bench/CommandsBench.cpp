// The editing commands over a whole document, as a whole run of a program: read a Shift-JIS file into
// a document editor (block by block, through its line list's stream load), run one command on all of
// it, write the text to standard output.
//
//     CommandsBench sort|expand|unexpand|dedupe|outline FILE
//
// sort: the selected lines sorted (Japanese collation, letters without case); expand: every tab to
// blanks; unexpand: the indentation of every line to tabs; dedupe: repeated lines removed; outline:
// the statement outline built, its entries written instead of the text.
#include "DuplicateLines.h"
#include "EditorStrings.h"
#include "EngineStartup.h"
#include "MorvaEditorSPSQLBasic.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: CommandsBench sort|expand|unexpand|dedupe|outline FILE\n");
        return 2;
    }
    const std::string_view command = argv[1];
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "CommandsBench: cannot read %s\n", argv[2]);
        return 1;
    }
    InitializeEngine();
    int status = 0;
    {
        TMorvaEditorSPSQLBasic editor;
        editor.Caret()->SetTabSpaceCount(4);
        editor.Lines()->LoadFromStream(file);
        if (command == "sort" || command == "dedupe") {
            editor.SelectAll();
            if (command == "sort")
                editor.SortSelection(true);
            else
                RemoveDuplicateSelectedLines(editor, 0, true);
        } else if (command == "expand") {
            editor.TabsToSpacesAll(false);
        } else if (command == "unexpand") {
            editor.IndentToTabsAll(false);
        } else if (command == "outline") {
            editor.RebuildOutline();
        } else {
            std::fprintf(stderr, "CommandsBench: no command %s\n", argv[1]);
            status = 2;
        }
        if (command == "outline") {
            for (const TOutlineEntry& entry : editor.CurrentOutline())
                std::printf("%d %d %s\n", entry.Row, entry.Keyword, entry.Text.c_str());
        } else {
            const std::string text = editor.GetDocumentText(true);
            std::fwrite(text.data(), 1, text.size(), stdout);
        }
    }
    FinalizeEngine();
    return status;
}
