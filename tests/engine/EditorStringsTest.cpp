// Lines: the logical-line face of the row store, files and streams.
#include "engine/Editor.h"
#include "engine/ComponentStream.h"
#include "engine/EditorStrings.h"
#include "engine/StoreRefill.h"
#include "platform/TStringList.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <utility>
#include <vector>

using namespace std::string_literals;

namespace {
using Rows = std::vector<std::pair<std::string, int>>;

// Pairs each row's bytes with its attribute. In the expected values 0 is a row closed by a line
// end, 1 a wrapped row that goes on in the next, and 2 a last row without a line end.
Rows RowsOf(const TEditor& editor) {
    Rows rows;
    for (int k = 0; k < editor.GetRowCount(); ++k)
        rows.emplace_back(editor.GetRowString(k), editor.GetRowAttribute(k));
    return rows;
}

// The buffer refers to data without copying it, so both live until the load is done. A small
// blockSize puts the block ends in the middle of lines and line ends.
void LoadBytes(TEditor& editor, const std::string& bytes, qint64 blockSize) {
    QByteArray data = QByteArray::fromStdString(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    editor.Lines()->LoadFromStream(buffer, blockSize);
}

std::string SavedBytes(const TEditor& editor) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    editor.Lines()->SaveToStream(buffer);
    return data.toStdString();
}

// Gives its first block, then fails.
class FailingDevice : public QIODevice {
protected:
    // The first read gives at most the four bytes of one complete line, fewer if less is asked
    // for. Later reads return -1, which QIODevice takes as an error, whereas 0 would not report a
    // failure.
    qint64 readData(char* data, qint64 maxSize) override {
        if (FReads++ > 0) {
            setErrorString(QStringLiteral("device gone"));
            return -1;
        }
        const qint64 n = std::min<qint64>(maxSize, 4);
        std::memcpy(data, "ab\r\n", static_cast<std::size_t>(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    int FReads = 0;
};
} // namespace

// The rows must not depend on the block size, which each case chooses so that the blocks split the
// text at an awkward place.
TEST(EditorLines, LoadingKeepsEveryByteWhereverTheBlocksSplitTheText) {
    struct Case {
        const char* name;
        std::string bytes;
        qint64 block;
        Rows rows;
        bool savesBack; // the text uses CR LF throughout, so saving gives the same bytes
    };
    // In the first case the blocks are "ab", CR and then LF, "cd": the LF must be joined to the CR
    // before it, or an empty row would appear between them. The literals are split after \x1A
    // because a following b would be read as another hex digit, and the s suffix keeps the NUL
    // bytes.
    const std::vector<Case> cases = {
        {"CR ends a block, LF starts the next", "ab\r\ncd", 3, {{"ab", 0}, {"cd", 2}}, true},
        {"a final line end", "ab\r\n", 2, {{"ab", 0}}, true},
        {"Ctrl+Z is text", "a\x1A" "b\r\nc\x1A", 2, {{"a\x1A" "b", 0}, {"c\x1A", 2}}, true},
        {"NUL is text", "a\0b\r\n\0"s, 1, {{"a\0b"s, 0}, {"\0"s, 2}}, true},
        {"CR, LF and CR LF", "a\rb\nc\r\n\r\n", 4, {{"a", 0}, {"b", 0}, {"c", 0}, {"", 0}}, false},
        {"CR at the very end", "a\r", 1, {{"a", 0}}, false},
        {"a line longer than a block", "abcdefgh\r\nx", 2, {{"abcdefgh", 0}, {"x", 2}}, true},
        {"an empty file", "", 8, {}, true},
        {"double-byte text", "\x82\xA0\x82\xA2\r\n\x8A\xBF", 1, {{"\x82\xA0\x82\xA2", 0}, {"\x8A\xBF", 2}}, true},
        // The row count is guessed from the first block: far too high here, far too low below.
        {"empty lines, then a long one", "\r\n\r\n" + std::string(300, 'x'), 4,
         {{"", 0}, {"", 0}, {std::string(300, 'x'), 2}}, true},
        {"a long line, then empty ones", std::string(300, 'x') + "\n\n\n\n\n\n", 8,
         {{std::string(300, 'x'), 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditor editor;
        LoadBytes(editor, c.bytes, c.block);
        EXPECT_EQ(RowsOf(editor), c.rows);
        if (c.savesBack) {
            EXPECT_EQ(SavedBytes(editor), c.bytes);
        }
    }
}

// More than 200000 bytes, with a Ctrl+Z on every seventh line and a NUL on every eleventh, so
// neither may end the text or be lost on the way through a real file.
TEST(EditorLines, AFileRoundTripsThroughLoadAndSave) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("text.txt"));
    std::string bytes;
    for (int k = 0; bytes.size() < 200000; ++k)
        bytes += "line " + std::to_string(k) + (k % 7 == 0 ? "\x1A"s : ""s) + (k % 11 == 0 ? "\0"s : ""s) + "\r\n";
    bytes += "no line end";
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    // Writes out what is still buffered before the editor opens the file by name.
    file.close();

    TEditor editor;
    editor.Lines()->LoadFromFile(name);
    EXPECT_EQ(editor.GetRowAttribute(editor.GetRowCount() - 1), 2);
    const QString copy = dir.filePath(QStringLiteral("copy.txt"));
    editor.Lines()->SaveToFile(copy);
    QFile saved(copy);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE so that a failure doesn't print both texts in full.
    EXPECT_TRUE(saved.readAll().toStdString() == bytes);
}

// The first block holds a complete line, so rows may already have been taken in when the error
// comes. Neither these nor the old text may remain.
TEST(EditorLines, AFailedLoadReportsTheErrorAndLeavesNoHalfText) {
    TEditor editor;
    editor.Lines()->SetText("old\r\n");
    FailingDevice device;
    device.open(QIODevice::ReadOnly);
    EXPECT_THROW(editor.Lines()->LoadFromStream(device, 4), EEditorFileError);
    EXPECT_EQ(editor.GetRowCount(), 0);
    // The count must be back at zero even though the load ended by an exception; otherwise an
    // update would still be open on the store.
    EXPECT_EQ(editor.ScreenStrings().UpdateCount(), 0);
    EXPECT_THROW(editor.Lines()->LoadFromFile(QStringLiteral("/nonexistent/dir/file.txt")), EEditorFileError);
}

TEST(EditorLines, SetTextMarksATextWithoutFinalLineEnd) {
    TEditor editor;
    editor.Lines()->SetText("a\r\nb");
    EXPECT_EQ(RowsOf(editor), (Rows{{"a", 0}, {"b", 2}}));
    editor.Lines()->SetText("a\nb\n");
    EXPECT_EQ(RowsOf(editor), (Rows{{"a", 0}, {"b", 0}}));
    EXPECT_EQ(editor.Lines()->Text(), "a\r\nb\r\n");
    // An empty text has no rows at all, not one empty row.
    editor.Lines()->SetText("");
    EXPECT_EQ(editor.GetRowCount(), 0);
}

// A line added to an empty text is closed by a line end. Behind an open last line, "a" gets the
// line end and the new "b" becomes the open one, so the attribute 2 moves on to it.
TEST(EditorLines, AddKeepsTheWayTheTextEnds) {
    TEditor editor;
    EXPECT_EQ(editor.Lines()->Add("x"), 0);
    EXPECT_EQ(RowsOf(editor), (Rows{{"x", 0}}));
    EXPECT_EQ(editor.Lines()->Text(), "x\r\n");

    editor.Lines()->SetText("a");
    EXPECT_EQ(editor.Lines()->Add("b"), 1);
    EXPECT_EQ(RowsOf(editor), (Rows{{"a", 0}, {"b", 2}}));
    EXPECT_EQ(editor.Lines()->Text(), "a\r\nb");
}

TEST(EditorLines, EditsByLineOnWrappedText) {
    TEditor editor;
    editor.WrapOption()->SetWrapByte(20);
    editor.SetWordWrap(true);
    const std::string longLine(30, 'a');
    editor.Lines()->SetText(longLine + "\r\nxyz");
    ASSERT_EQ(RowsOf(editor), (Rows{{std::string(20, 'a'), 1}, {std::string(10, 'a'), 0}, {"xyz", 2}}));
    TEditorStrings& lines = *editor.Lines();
    EXPECT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.Get(0), longLine);
    EXPECT_EQ(lines.Get(1), "xyz");
    EXPECT_EQ(lines.LineToRow(1), 2);
    EXPECT_THROW(lines.Get(2), EStringListError);

    // Must replace both rows of the wrapped line, not only the one it starts in.
    lines.Put(0, "short");
    EXPECT_EQ(RowsOf(editor), (Rows{{"short", 0}, {"xyz", 2}}));
    lines.Insert(1, "mid");
    EXPECT_EQ(RowsOf(editor), (Rows{{"short", 0}, {"mid", 0}, {"xyz", 2}}));
    // The line wraps into two rows again while the count of lines stays at 3, and Delete must then
    // remove both rows.
    lines.Put(1, longLine);
    EXPECT_EQ(lines.Count(), 3);
    lines.Delete(1);
    EXPECT_EQ(RowsOf(editor), (Rows{{"short", 0}, {"xyz", 2}}));
    EXPECT_THROW(lines.Delete(2), EStringListError);
    // With two lines, index 3 is refused but index 2 is allowed and appends, as the last Insert
    // shows. For Get and Delete index 2 is already out of range.
    EXPECT_THROW(lines.Insert(3, "past"), EStringListError);
    EXPECT_EQ(RowsOf(editor), (Rows{{"short", 0}, {"xyz", 2}}));
    lines.Insert(2, "end");
    EXPECT_EQ(lines.Text(), "short\r\nxyz\r\nend");
}

// Both lines come in with a line end, so the caret stands at the start of row 2, behind the last
// row.
TEST(EditorLines, AssignPutsTheCaretBelowTheText) {
    TEditor editor;
    TStringList source;
    source.Add("one");
    source.Add("two");
    editor.Lines()->Assign(source);
    EXPECT_EQ(editor.Lines()->Text(), "one\r\ntwo\r\n");
    EXPECT_EQ(editor.Row(), 2);
    EXPECT_EQ(editor.Col(), 0);
}

TEST(EditorLines, TheStreamedLinesPropertyCarriesLogicalLines) {
    TEditor editor;
    editor.WrapOption()->SetWrapByte(20);
    editor.SetWordWrap(true);
    // Codes with two forms in the code page (ED 40 and FA 5C, 87 90 and 81 E0) keep the one written.
    editor.Lines()->SetText(std::string(25, 'b') + "\r\n\x82\xA0\xED\x40\x87\x90");
    // The lines travel as bytes, not as QString: going through Unicode and back could turn a code
    // with two forms into the other one. The wrapped line of 25 bytes appears as one entry.
    const auto lines = editor.property("Lines").value<QByteArrayList>();
    EXPECT_EQ(lines, QByteArrayList({QByteArray(25, 'b'), "\x82\xA0\xED\x40\x87\x90"}));
    TEditor copy;
    copy.setProperty("Lines", QVariant::fromValue(lines));
    // A list of lines doesn't say whether the last one was closed, so the copy ends with CR LF
    // although the source didn't.
    EXPECT_EQ(copy.Lines()->Text(), std::string(25, 'b') + "\r\n\x82\xA0\xED\x40\x87\x90\r\n");
    // The stream holds them as the byte strings they are.
    EXPECT_TRUE(ComponentStreamOf(editor).contains("\x06\x06\x82\xA0\xED\x40\x87\x90"));
}

// A handed-over text is split in pieces of several megabytes whose memory is given back as they are
// taken in: lines cut by a piece's end, and a CR LF cut between two pieces, must come out whole.
TEST(EditorLines, TakeTextGivesTheRowsOfSetTextAcrossItsPieces) {
    const std::size_t piece = std::size_t(4) << 20;
    std::string text;
    for (int k = 0; text.size() < piece - 40; ++k)
        text += "line " + std::to_string(k) + " \x82\xA0\x8A\xBF\r\n";
    // The loop stops within 40 bytes of the piece's end, and a line there is shorter than that, so
    // this difference can't go below zero. It fills up to one byte before the end, where the CR
    // then lands.
    text.append(piece - 1 - text.size(), 'x');
    text += "\r\n"; // the CR ends the first piece, the LF starts the second
    while (text.size() < 2 * piece + 1000)
        text += "a line that crosses the second piece's end \x93\xFA\x96\x7B\n";
    // Follows an LF, so the CR stands alone and closes an empty row; this gives the last two rows
    // checked below.
    text += "\rlast";
    TEditor expected, taken;
    expected.Lines()->SetText(text);
    // Passes a temporary copy, which TakeText can take over while text itself stays whole.
    taken.Lines()->TakeText(std::string(text));
    EXPECT_TRUE(RowsOf(taken) == RowsOf(expected));
    EXPECT_EQ(taken.GetRowString(taken.GetRowCount() - 1), "last");
    EXPECT_EQ(taken.GetRowString(taken.GetRowCount() - 2), "");
}

// A store filled from another store's rows holds what SetText of that store's text makes, whichever
// way the text ends and however either side wraps; afterwards the two stores are apart.
TEST(EditorLines, TextFromRowsIsTheTextOfTheSourceAndItsOwn) {
    const std::string longLine(30, 'a');
    const std::string texts[] = {"",
                                 "\r\n",
                                 "\r\n\r\n",
                                 "one",
                                 "one\r\ntwo\r\n",
                                 "one\r\n\r\nthree",
                                 longLine + "\r\nxyz",
                                 "x\r\n" + longLine,
                                 longLine + "\r\n",
                                 "\x82\xA0\xED\x40\t\x1A" + std::string(1, '\0') + "end"};
    // Runs the texts through all four combinations of wrapping, since the source's rows may be cut
    // at other places than the copy's or not at all.
    for (const bool sourceWraps : {false, true})
        for (const bool copyWraps : {false, true})
            for (const std::string& text : texts) {
                TEditor source, copy, expected;
                for (TEditor* editor : {&source, &copy, &expected})
                    editor->WrapOption()->SetWrapByte(20);
                source.SetWordWrap(sourceWraps);
                copy.SetWordWrap(copyWraps);
                expected.SetWordWrap(copyWraps);
                source.Lines()->SetText(text);
                // Text already there must be replaced and not added to.
                copy.Lines()->SetText("old\r\ntext");
                SetTextFromRows(copy, source.ScreenStrings());
                // Built from the text the source gives back, under the same wrapping as the copy,
                // so the expected rows come from the ordinary SetText path.
                expected.Lines()->SetText(source.Lines()->Text());
                const std::string shape = text + (sourceWraps ? " from wrapped" : "") + (copyWraps ? " to wrapped" : "");
                EXPECT_TRUE(RowsOf(copy) == RowsOf(expected)) << shape;
                EXPECT_EQ(copy.Lines()->Text(), source.Lines()->Text()) << shape;
            }

    TEditor source, copy;
    source.Lines()->SetText("keep\r\nthese\r\nrows");
    SetTextFromRows(copy, source.ScreenStrings());
    // Changing, deleting and finally clearing the source's rows must leave the copy as it was.
    source.Lines()->Put(1, "changed");
    source.Lines()->Delete(0);
    source.ScreenStrings().Clear();
    EXPECT_EQ(copy.Lines()->Text(), "keep\r\nthese\r\nrows");
    copy.Lines()->Put(0, "mine");
    EXPECT_EQ(source.GetRowCount(), 0);
    // Source and destination are the same store here, so its rows must not be lost before they
    // have been read.
    SetTextFromRows(copy, copy.ScreenStrings());
    EXPECT_EQ(copy.Lines()->Text(), "mine\r\nthese\r\nrows") << "a store filled from itself stays as it is";
}
