// The document's text as streams and lists, a file read into a stream, and the text written over a
// stream for saving.
#include "tests/editor/EditorFixture.h"
#include "engine/EditorStrings.h"

#include <QBuffer>
#include <QFile>

#include <cerrno>

namespace {

std::string Bytes(const std::unique_ptr<QBuffer>& Stream) {
    return Stream->data().toStdString();
}

TEST_F(EditorFixture, TextStreamsEndLinesAndListsHoldThem) {
    const struct {
        std::string Text, Stream, Exact;
        int Lines;
    } cases[] = {
        {"a\r\nb", "a\r\nb\r\n", "a\r\nb", 2},
        {"a\r\nb\r\n", "a\r\nb\r\n", "a\r\nb\r\n", 2},
        {"\r\n", "\r\n", "\r\n", 1},
        {"", "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        Editor->SetText(c.Text);
        const std::unique_ptr<QBuffer> stream = Editor->CreateTextStream();
        EXPECT_EQ(Bytes(stream), c.Stream);
        EXPECT_EQ(stream->pos(), 0);
        const std::unique_ptr<QBuffer> exact = Editor->CreateExactTextStream();
        EXPECT_EQ(Bytes(exact), c.Exact);
        EXPECT_EQ(exact->pos(), 0);
        const std::unique_ptr<TStringList> list = Editor->CreateLineList();
        ASSERT_EQ(list->Count(), c.Lines);
        if (c.Lines > 0) {
            EXPECT_EQ(list->Get(0), c.Text.substr(0, c.Text.find('\r')));
        }
    }
}

TEST_F(EditorFixture, TrimTrailingCRLFCutsOnlyALineEndTheTextDoesNotHave) {
    const struct {
        std::string Text, Written, Left;
    } cases[] = {
        {"x", "x\r\n", "x"},            // a line end after every line, the text has none at its end
        {"x\r\n", "x\r\n", "x\r\n"},    // the text ends with a line break: kept
        {"x", "\r\n", "\r\n"},          // two bytes are not more than two
        {"xy", "xy", "xy"},             // written exactly: nothing to cut
        {"x\r\ny", "x\ny\n", "x\ny\n"}, // other line ends: no CR LF to cut
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Written);
        Editor->SetText(c.Text);
        QBuffer stream;
        stream.setData(QByteArray::fromStdString(c.Written));
        stream.open(QIODevice::ReadWrite);
        stream.seek(stream.size());
        Editor->TrimTrailingCRLF(stream);
        EXPECT_EQ(stream.data().toStdString(), c.Left);
        EXPECT_LE(stream.pos(), stream.size());
    }
}

TEST_F(EditorFixture, SaveToStreamAnsiReplacesTheStreamOrKeepsIt) {
    Editor->SetText("a\r\nb\r\nc");
    QBuffer buffer;
    buffer.setData("older and longer contents");
    buffer.open(QIODevice::ReadWrite);
    ASSERT_TRUE(Editor->SaveToStreamAnsi(buffer, PathOf("doc.txt"), 3, true));
    EXPECT_EQ(buffer.data(), "a\nb\nc");
    ASSERT_TRUE(Editor->SaveToStreamAnsi(buffer, PathOf("doc.txt"), 0, true)); // below 1: CR LF
    EXPECT_EQ(buffer.data(), "a\r\nb\r\nc");

    // A file is cut to the new text too.
    const QString path = MakeFile("doc.txt", "older and longer contents of the file");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(Editor->SaveToStreamAnsi(file, path, 2, true));
    file.close();
    EXPECT_EQ(Contents("doc.txt"), "a\rb\rc");

    // Twice the bytes must be free; short of that the stream keeps what it had.
    Editor->FreeSpaceProbe = [](const QString&) { return qint64(2 * 7 - 1); };
    buffer.close();
    buffer.setData("kept");
    buffer.open(QIODevice::ReadWrite);
    EXPECT_FALSE(Editor->SaveToStreamAnsi(buffer, PathOf("doc.txt"), 1, true));
    EXPECT_EQ(buffer.data(), "kept");
    EXPECT_EQ(Editor->FErrorText, QStringLiteral("ファイル保存に必要な空き容量がありません。"));
    Editor->FErrorText.clear();
    Editor->FreeSpaceProbe = [](const QString&) { return qint64(2 * 7); };
    EXPECT_TRUE(Editor->SaveToStreamAnsi(buffer, PathOf("doc.txt"), 1, true));
    EXPECT_EQ(buffer.data(), "a\r\nb\r\nc");

    // A stream that cannot be written fails with the save error text.
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    Editor->FreeSpaceProbe = nullptr;
    EXPECT_FALSE(Editor->SaveToStreamAnsi(readOnly, PathOf("doc.txt"), 1, true));
    EXPECT_TRUE(Editor->FErrorText.startsWith(PathOf("doc.txt")));
}

TEST_F(EditorFixture, LoadFileToStreamReadsTheWholeFile) {
    const QByteArray bytes("\x93\xFA\x96\x7B\r\n\0tail", 11);
    const QString path = MakeFile("whole.bin", bytes);
    bool ok = false;
    int error = -1;
    const std::unique_ptr<QBuffer> stream = Editor->LoadFileToStream(path, ok, &error);
    EXPECT_TRUE(ok);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(stream->data(), bytes);
    EXPECT_EQ(stream->pos(), 0);

    const std::unique_ptr<QBuffer> missing = Editor->LoadFileToStream(PathOf("missing.txt"), ok, &error);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, ENOENT);
    EXPECT_TRUE(missing->data().isEmpty());
}

TEST_F(EditorFixture, FirstLinesTextTakesTenLinesAtMost) {
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    Editor->SetText(text);
    std::string ten;
    for (int i = 0; i < 10; ++i)
        ten += "line " + std::to_string(i) + "\r\n";
    EXPECT_EQ(GetFirstLinesText(Editor.get()), ten);
    Editor->SetText("one\r\ntwo");
    EXPECT_EQ(GetFirstLinesText(Editor.get()), "one\r\ntwo\r\n");
    EXPECT_EQ(GetFirstLinesText(nullptr), "");
}

} // namespace
