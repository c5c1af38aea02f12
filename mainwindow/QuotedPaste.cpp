/*
 * Takes the clipboard text as Shift-JIS bytes, optionally breaks it at a byte width, and puts the
 * quote mark before each line. All widths count bytes, so a double-byte character takes two
 * columns. PasteWithQuote feeds the preferences to QuoteLines, which calls WrapTextAtWidth before
 * it adds any marks.
 */
#include "mainwindow/QuotedPaste.h"

#include "editor/MorvaEditorSP.h"
#include "encoding/InputText.h"
#include "platform/Cp932.h"
#include "settings/PrefsVariables.h"

#include <QApplication>
#include <QClipboard>

#include <algorithm>

std::string WrapTextAtWidth(const std::string& Text, int Width) {
    if (Width <= 0)
        return Text;
    std::string Result;
    // Room for one CRLF per Width bytes; only a hint, since the string grows if more breaks are
    // needed.
    Result.reserve(Text.size() + Text.size() / std::size_t(Width) * 2);
    int Column = 0;
    for (std::size_t i = 0; i < Text.size();) {
        const char Byte = Text[i];
        if (Byte == '\r' || Byte == '\n') {
            Result += Byte;
            Column = 0;
            ++i;
            continue;
        }
        // A lead byte at the very end of the text has no partner and is taken as a single byte, so
        // the append never counts past the end.
        const std::size_t Size = cp932::IsLeadByte(static_cast<unsigned char>(Byte)) && i + 1 < Text.size() ? 2 : 1;
        // A character that would cross the width starts the next line, unless the line is empty.
        if (Column > 0 && Column + int(Size) > Width) {
            // With Width 5 and three double-byte characters, two fill columns 0 to 4 and the third
            // would reach 6, so it starts a new line.
            Result += "\r\n";
            Column = 0;
        }
        Result.append(Text, i, Size);
        Column += int(Size);
        i += Size;
    }
    return Result;
}

std::string QuoteLines(const std::string& Text, const std::string& Quote, bool Wrap, int Width) {
    // A quote mark as wide as the line would leave nothing: one character per line then.
    const std::string Body = Wrap ? WrapTextAtWidth(Text, std::max(1, Width - int(Quote.size()))) : Text;
    std::string Result;
    std::size_t Start = 0;
    while (Start < Body.size()) {
        std::size_t End = Body.find_first_of("\r\n", Start);
        if (End == std::string::npos)
            End = Body.size();
        // Blank lines are quoted too: "a\r\n\r\nb" with "> " gives "> a", "> " and "> b", each
        // ended with CRLF. A break at the end of the text adds no further line, and empty text
        // gives an empty result.
        Result += Quote;
        Result.append(Body, Start, End - Start);
        Result += "\r\n";
        Start = End;
        // CRLF, a lone CR and a lone LF each count as one break; the CR must be tested first, or a
        // CRLF would give an extra blank line.
        if (Start < Body.size() && Body[Start] == '\r')
            ++Start;
        if (Start < Body.size() && Body[Start] == '\n')
            ++Start;
    }
    return Result;
}

void PasteWithQuote(TMorvaEditorSP* Editor) {
    if (!Editor || Editor->ReadOnly() || Editor->FLoading)
        return;
    const std::string Text = InputToSJIS(QApplication::clipboard()->text());
    Editor->SetSelText(QuoteLines(Text, Prefs.FInyohu, Prefs.FInyoCRLF, Prefs.FInyoByte));
}
