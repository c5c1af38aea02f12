// The synchronous load and the reader thread's outcomes: encodings, statuses, the line limit, the
// size limit and the messages the user is shown.
#include "tests/editor/EditorFixture.h"
#include "engine/EditorStrings.h"
#include "encoding/EncodingCodes.h"
#include "editor/LoadMessages.h"

namespace {

const QString kLineTooLong = QStringLiteral("このファイルは、各行の長さ制限を超える文字列を含んでいます。");

TEST_F(EditorFixture, SynchronousLoadTable) {
    // An empty file with automatic detection keeps the encoding; with a given one takes it.
    Editor->FEncoding = 8;
    ASSERT_TRUE(Editor->LoadFromFileSync(MakeFile("empty.txt", {}), 9, 0));
    EXPECT_EQ(Editor->FEncoding, 8);
    ASSERT_TRUE(Editor->LoadFromFileSync(PathOf("empty.txt"), 2, 0));
    EXPECT_EQ(Editor->FEncoding, 2);

    // With a byte limit only that many bytes are decoded.
    ASSERT_TRUE(Editor->LoadFromFileSync(MakeFile("ten.txt", "0123456789ABCDEF"), 0, 10));
    EXPECT_EQ(Editor->Lines()->Text(), "0123456789");
    EXPECT_EQ(Editor->FFileName, PathOf("ten.txt"));

    // Detection fills both codes.
    ASSERT_TRUE(Editor->LoadFromFileSync(MakeFile("utf8.txt", "\xEF\xBB\xBF" "a\n"), 9, 0));
    EXPECT_EQ(Editor->FEncoding, 1);
    EXPECT_EQ(Editor->FDetectedEncoding, 1);
    EXPECT_EQ(Editor->FLineEnd, 3);
    EXPECT_EQ(Editor->FLoadedLineCount, 1);
}

TEST_F(EditorFixture, LineLimitFailsBothLoadsAndKeepsTheText) {
    Editor->SetText("kept\r\n");
    const QString longLine = MakeFile("long.txt", QByteArray(0x8000, 'x'));
    EXPECT_FALSE(Editor->LoadFromFileSync(longLine, 0, 0));
    EXPECT_EQ(Editor->FShortErrorText, kLineTooLong);
    EXPECT_EQ(Editor->FErrorText, GetLineTooLongText(longLine, 32768));
    EXPECT_EQ(Editor->Lines()->Text(), "kept\r\n");

    EXPECT_FALSE(LoadThreaded(longLine));
    EXPECT_EQ(Editor->FErrorText, GetLineTooLongText(longLine, 32768));
    EXPECT_TRUE(Editor->FFileName.isEmpty());

    // The longest line the rows hold loads, and so do long files of shorter lines.
    EXPECT_TRUE(LoadThreaded(MakeFile("max.txt", QByteArray(0x7FFF, 'x') + "\r\n" + QByteArray(0x7FFF, 'y'))));
    EXPECT_TRUE(Editor->LoadFromFileSync(MakeFile("many.txt", (QByteArray(399, 'z') + "\n").repeated(100)), 0, 0));
    // A lone CR ends a line too.
    EXPECT_FALSE(Editor->LoadFromFileSync(MakeFile("cr.txt", "a\r" + QByteArray(0x8000, 'x') + "\n"), 0, 0));
}

TEST_F(EditorFixture, MissingFileFailsWithTheReadErrorText) {
    EXPECT_FALSE(Editor->LoadFromFileSync(PathOf("none.txt"), 9, 0));
    EXPECT_TRUE(Editor->FErrorText.endsWith(QStringLiteral("ファイルの読み込みに失敗しました。")));
    EXPECT_FALSE(LoadThreaded(PathOf("none.txt")));
    EXPECT_EQ(Editor->FErrorText, GetReadErrorText(PathOf("none.txt"), ENOENT));
}

TEST_F(EditorFixture, StatusesOfTheReaderThread) {
    // 0: a plain Shift-JIS file, writable afterwards.
    ASSERT_TRUE(LoadThreaded(MakeFile("plain.txt", Sjis("日本語\r\n"))));
    EXPECT_EQ(Editor->FLoadStatus, 0);
    EXPECT_FALSE(Editor->ReadOnly());
    EXPECT_FALSE(Editor->FNotSave);

    // 300: a character without a Shift-JIS form becomes "?" and the document is read-only.
    ASSERT_TRUE(LoadThreaded(MakeFile("emoji.txt", "\xEF\xBB\xBF" "a\xF0\x9F\x98\x80" "b\r\n")));
    EXPECT_EQ(Editor->FLoadStatus, 300);
    EXPECT_EQ(Editor->Lines()->Text(), "a?b\r\n");
    EXPECT_EQ(Editor->FErrorText, GetNonSJISText(PathOf("emoji.txt")));
    EXPECT_TRUE(Editor->FMessagePending);
    EXPECT_TRUE(Editor->ReadOnly());

    // A JIS X 0212 character of EUC-JP has no Shift-JIS form either.
    ASSERT_TRUE(LoadThreaded(MakeFile("x0212.txt", "\x8F\xF3\xF3x\r\n"), 8));
    EXPECT_EQ(Editor->FLoadStatus, 300);

    // 100: nothing decodes (UTF-7 asked for on bytes that give no text).
    ASSERT_TRUE(LoadThreaded(MakeFile("bad7.txt", "+"), 11));
    EXPECT_EQ(Editor->FLoadStatus, 100);
    EXPECT_EQ(Editor->FErrorText, GetConvertErrorText(PathOf("bad7.txt"), 11));
    EXPECT_TRUE(Editor->FNotSave);

    // 200: the careful guess cannot decide between Shift-JIS and EUC-JP.
    Editor->FCarefulGuess = true;
    const QByteArray tie("\xB0\xA1\xB0\xA1\r\n", 6);
    ASSERT_TRUE(LoadThreaded(MakeFile("tie.txt", tie)));
    EXPECT_EQ(Editor->FLoadStatus, 200);
    EXPECT_EQ(Editor->FErrorText, GetDetectFailedText(PathOf("tie.txt")));
    EXPECT_NE(Editor->FCandidateCode1, Editor->FCandidateCode2);
    EXPECT_FALSE(Editor->FCandidateText1.isEmpty());
    EXPECT_TRUE(Editor->ReadOnly());
}

TEST_F(EditorFixture, UndecidedOrFailedDocumentsAreNotSavedOverTheirFile) {
    Editor->FCarefulGuess = true;
    const QByteArray tie("\xB0\xA1\xB0\xA1\r\n", 6);
    ASSERT_TRUE(LoadThreaded(MakeFile("tie.txt", tie)));
    ASSERT_EQ(Editor->FLoadStatus, 200);
    EXPECT_FALSE(Editor->Save(PathOf("tie.txt"), 0, 1, false, false));
    EXPECT_EQ(Contents("tie.txt"), tie);
    // Under another name the user has chosen to.
    EXPECT_TRUE(Editor->Save(PathOf("copy.txt"), 0, 1, false, false));
}

TEST_F(EditorFixture, NulCharactersAreReportedAfterTheLoad) {
    ASSERT_TRUE(LoadThreaded(MakeFile("nul.txt", QByteArray("a\0\0b", 4))));
    EXPECT_EQ(Editor->Lines()->Text(), "a  b");
    EXPECT_EQ(Editor->FErrorText, GetNullCharsText(PathOf("nul.txt"), 2));
    EXPECT_TRUE(Editor->FMessagePending);
}

TEST_F(EditorFixture, SizeLimitTurnsWrappingOff) {
    Editor->FSizeLimitMB = 1;
    const QByteArray line = QByteArray(99, 'x') + "\n";
    Editor->SetWordWrap(true);
    ASSERT_TRUE(LoadThreaded(MakeFile("exact.txt", line.repeated(0x100000 / 100) + QByteArray(0x100000 % 100, 'y'))));
    EXPECT_TRUE(Editor->WordWrap());
    EXPECT_FALSE(Editor->FMessagePending);

    ASSERT_TRUE(LoadThreaded(MakeFile("over.txt", line.repeated(0x100000 / 100 + 1))));
    EXPECT_FALSE(Editor->WordWrap());
    EXPECT_TRUE(Editor->FMessagePending);
    EXPECT_EQ(Editor->FErrorText, GetSizeLimitText(PathOf("over.txt")));
}

TEST_F(EditorFixture, TextAsAWhole) {
    Editor->SetText("a");
    EXPECT_FALSE(Editor->EndsWithLineBreak());
    Editor->SetText("a\r\n");
    EXPECT_TRUE(Editor->EndsWithLineBreak());
    Editor->SetText("");
    EXPECT_FALSE(Editor->EndsWithLineBreak());
    Editor->SetText("x");
    Editor->SetTextFromReplace("y\r\n");
    EXPECT_EQ(Editor->Lines()->Text(), "y");
}

} // namespace
