// The editing commands over a whole document, as a whole run of a program: read a Shift-JIS file into
// a document editor as the editor program loads a file (the bytes read into one block, their rows
// slicing it), run one command on all of it, write the text to standard output.
//
//     CommandsBench sort|expand|unexpand|dedupe FILE
//
// sort: the selected lines sorted (Japanese collation, letters without case); expand: every tab to
// blanks; unexpand: the indentation of every line to tabs; dedupe: repeated lines removed. The
// statement outline, which needs no editor, is OutlineBench's.
#include "editor/DuplicateLines.h"
#include "encoding/EncodingCodes.h"
#include "engine/EditorStrings.h"
#include "engine/EngineStartup.h"
#include "editor/LoadedText.h"
#include "editor/MorvaEditorSPSQLBasic.h"
#include "engine/RowAttributeStringList.h"
#include "engine/StoreRefill.h"

#include <QApplication>
#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: CommandsBench sort|expand|unexpand|dedupe FILE\n");
        return 2;
    }
    const std::string_view command = argv[1];
    TLoadedText loaded;
    TEditorStringList rows;
    int error = 0;
    if (!loaded.Read(QString::fromLocal8Bit(argv[2]), error) ||
        !loaded.Decode(EditorEncoding::ShiftJIS, false).Decoded || !loaded.MakeRows(rows)) {
        std::fprintf(stderr, "CommandsBench: cannot read %s\n", argv[2]);
        return 1;
    }
    InitializeEngine();
    int status = 0;
    {
        TMorvaEditorSPSQLBasic editor;
        editor.Caret()->SetTabSpaceCount(4);
        editor.Lines()->BeginUpdate();
        TakeRowsIntoStore(editor, rows);
        editor.Lines()->EndUpdate();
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
        } else {
            std::fprintf(stderr, "CommandsBench: no command %s\n", argv[1]);
            status = 2;
        }
        const std::string text = editor.GetDocumentText(true);
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
    FinalizeEngine();
    return status;
}
