/*
 * Exercises the helpers that edit single lines and whole selections stored as Shift-JIS bytes,
 * where a character may take two bytes and a cut or an insertion must not land between them.
 * Insertion and deletion are driven by tables: each row gives a line, a mode, its numbers and the
 * expected line, and the row's name is printed on a mismatch. The later tests cover the character
 * counting beneath those modes and the operations that run over a list of lines or a selection.
 */
#include "mainwindow/LineEditing.h"

#include "platform/Cp932.h"
#include "platform/TStringList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Shift-JIS pieces: two hiragana, and a katakana whose second byte is the backslash.
const std::string A = "\x82\xA0"; // あ
const std::string I = "\x82\xA2"; // い
const std::string So = "\x83\x5C"; // ソ

// "aあbい": bytes a(0) あ(1,2) b(3) い(4,5).
const std::string Mixed = "a" + A + "b" + I;

// Position is a byte or a character count depending on Mode. The head and end rows pass 7, beyond
// the six bytes of Mixed, to show that those modes ignore it.
struct TInsertCase {
    const char* Name;
    std::string Line;
    int Mode;
    int Position;
    std::string Expected;
};

TEST(LineEditing, InsertPutsTheStringAtItsPlace) {
    const std::string S = "<>";
    const TInsertCase Cases[] = {
        {"head", Mixed, imLineHead, 7, S + Mixed},
        {"end", Mixed, imLineEnd, 7, Mixed + S},
        {"byte 0", Mixed, imAfterBytes, 0, S + Mixed},
        {"after a whole character", Mixed, imAfterBytes, 3, "a" + A + S + "b" + I},
        {"inside a character moves to its first byte", Mixed, imAfterBytes, 2, "a" + S + A + "b" + I},
        {"past the line end appends", Mixed, imAfterBytes, 50, Mixed + S},
        {"empty line", "", imAfterBytes, 4, S},
        {"two characters", Mixed, imAfterChars, 2, "a" + A + S + "b" + I},
        {"characters past the end append", Mixed, imAfterChars, 9, Mixed + S},
        {"negative counts as the start", Mixed, imAfterChars, -3, S + Mixed},
        {"cancelled", Mixed, imCancelled, 0, Mixed},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(InsertAtPosition(C.Line, C.Mode, S, C.Position), C.Expected) << C.Name;
}

// Count serves the byte and character modes and Text the first-text mode, whose rows pass -1 as
// Count. To the end, Count 2 keeps three bytes of Mixed, "a" and あ; from the head, Count 2 would
// cut あ in half, so the cut moves back to byte 1.
struct TDeleteCase {
    const char* Name;
    std::string Line;
    int Mode, Direction, Count;
    std::string Text;
    std::string Expected;
};

TEST(LineEditing, DeleteCutsFromTheHeadOrToTheEnd) {
    const TDeleteCase Cases[] = {
        {"bytes from head", Mixed, dmBytes, ddFromHead, 3, "", "b" + I},
        {"bytes from head inside a character keeps it", Mixed, dmBytes, ddFromHead, 2, "", A + "b" + I},
        {"bytes to end, n = 0 keeps the first byte", "abc", dmBytes, ddToEnd, 0, "", "a"},
        {"bytes to end, n = 0 never keeps half a character", A + "b", dmBytes, ddToEnd, 0, "", ""},
        {"bytes to end keeps b = n + 1 bytes", Mixed, dmBytes, ddToEnd, 2, "", "a" + A},
        {"bytes past the end", Mixed, dmBytes, ddToEnd, 40, "", Mixed},
        {"characters from head", Mixed, dmChars, ddFromHead, 2, "", "b" + I},
        {"characters to end keep n + 1", Mixed, dmChars, ddToEnd, 1, "", "a" + A},
        {"characters to end on a short line", "ab", dmChars, ddToEnd, 5, "", "ab"},
        {"first text from head keeps the match on", "x=" + A + "=y", dmFirstText, ddFromHead, -1, "=", "=" + A + "=y"},
        {"first text to end keeps the match's first byte", "key:=value", dmFirstText, ddToEnd, -1, ":=", "key:"},
        {"first text starting double-byte keeps none of it", "ab" + I + "c", dmFirstText, ddToEnd, -1, I + "c", "ab"},
        {"text not found", Mixed, dmFirstText, ddToEnd, -1, "zz", Mixed},
        {"a backslash inside a character is no match", "a" + So + "\\b", dmFirstText, ddFromHead, -1, "\\", "\\b"},
        {"no mode", Mixed, dmNone, ddFromHead, 2, "", Mixed},
        {"cancelled", Mixed, dmCancelled, ddFromHead, 2, "", Mixed},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(DeleteAtPosition(C.Line, C.Mode, C.Direction, C.Count, C.Text), C.Expected) << C.Name;
}

// The bytes are x(0), ソ(1,2), 0x82(3), 7(4), あ(5,6), 0x88(7): six characters. The literal is split
// before the 7 because "\x827" would be read as a single hex escape.
TEST(LineEditing, CharactersAreCountedAsTheCodePageDecodesThem) {
    // A lead byte before a byte that cannot follow it, and a lead byte at the end, are characters
    // of their own, as the decoder takes them.
    const std::string Line = "x" + So + "\x82" "7" + A + "\x88";
    // Decoding the prefix must give as many characters as were asked for. The loop runs to 7, one
    // more than the line has, where the whole line must come back.
    for (std::size_t Chars = 0; Chars <= 7; ++Chars) {
        const std::size_t Bytes = ByteIndexOfChar(Line, Chars);
        EXPECT_EQ(std::size_t(cp932::ToUnicode(std::string_view(Line).substr(0, Bytes)).size()),
                  std::min<std::size_t>(Chars, 6))
            << Chars;
    }
    EXPECT_EQ(CharBoundaryAtOrBefore(Line, 2), 1u) << "the trail byte 0x5C belongs to its character";
    EXPECT_EQ(CharBoundaryAtOrBefore(Line, 4), 4u) << "the 7 after a lone lead byte starts a character";
}

TEST(LineEditing, AFailingLineStaysAsItWasAndTheOthersChange) {
    TStringList Lines;
    Lines.SetText("one\r\nbad\r\nthree");
    // The callback's exception must not leave ChangeEachLine, or the third line would never be
    // reached and the test would fail here.
    ChangeEachLine(Lines, [](const std::string& Line) -> std::string {
        if (Line == "bad")
            throw std::runtime_error("no");
        return "[" + Line + "]";
    });
    EXPECT_EQ(Lines.Text(), "[one]\r\nbad\r\n[three]\r\n");
}

TEST(LineEditing, LineBreaksGoOnlyFromSelectionsBelowTheLimit) {
    std::string Result = "untouched";
    EXPECT_TRUE(RemoveLineBreaks("a\r\n" + A + "\r\n\r\nb\nc\r", Result));
    EXPECT_EQ(Result, "a" + A + "b\nc\r") << "only CR LF pairs go";

    // The limit itself is refused, so the longest accepted selection is one byte shorter: 32,767.
    const std::string Longest(kMaxLineBreakRemoval - 1, 'x');
    EXPECT_TRUE(RemoveLineBreaks(Longest, Result));
    EXPECT_EQ(Result.size(), 32767u);
    // Reset so that a refused call can be seen to leave the output string alone.
    Result = "untouched";
    EXPECT_FALSE(RemoveLineBreaks(Longest + "x", Result)) << "32,768 bytes are refused";
    EXPECT_EQ(Result, "untouched");
}

TEST(LineEditing, EmptyLinesGoAndEveryKeptLineEndsWithALineBreak) {
    TStringList Lines;
    for (const std::string& Line : {std::string("a"), std::string(), std::string(" "), A, std::string()})
        Lines.Add(Line);
    EXPECT_EQ(RemoveEmptyLines(Lines), "a\r\n \r\n" + A + "\r\n");
    // This list holds one empty line, so it is not an empty list, yet the result has no line break
    // either.
    TStringList None;
    None.Add("");
    EXPECT_EQ(RemoveEmptyLines(None), "");
}

} // namespace
