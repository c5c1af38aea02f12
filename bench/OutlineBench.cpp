// The statement outline of a document as a whole run of a program: read a Shift-JIS file into rows
// as the editor program loads a file (the bytes read into one block, their rows slicing it), build
// the outline from the rows as the document editor does, and write its entries. No application
// object and no editor widget: the outline needs neither.
//
//     OutlineBench FILE
#include "editor/LoadedText.h"
#include "editor/StatementOutline.h"
#include "encoding/EncodingCodes.h"
#include "engine/RowAttributeStringList.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: OutlineBench FILE\n");
        return 2;
    }
    TLoadedText loaded;
    TEditorStringList rows;
    int error = 0;
    if (!loaded.Read(QString::fromLocal8Bit(argv[1]), error) ||
        !loaded.Decode(EditorEncoding::ShiftJIS, false).Decoded || !loaded.MakeRows(rows)) {
        std::fprintf(stderr, "OutlineBench: cannot read %s\n", argv[1]);
        return 1;
    }
    TStatementOutline outline;
    outline.SelectKeywords(TStatementOutline::DefaultKeywords());
    std::string out;
    for (const TOutlineEntry& entry : outline.Build(rows))
        out += std::to_string(entry.Row) + ' ' + std::to_string(entry.Keyword) + ' ' + entry.Text + '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
