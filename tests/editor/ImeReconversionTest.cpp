// What an input method that reconverts is told: the selected text, or the caret's row without one.
#include "tests/editor/EditorFixture.h"

#include <QApplication>
#include <QWidget>

namespace {
struct Answers {
    QString Surrounding, Selection;
    int Anchor, Cursor;
};

class ImeReconversionTest : public EditorFixture {
protected:
    QVariant Ask(Qt::InputMethodQuery Query) const {
        return static_cast<const QWidget*>(Editor.get())->inputMethodQuery(Query);
    }
    Answers AskAll() const {
        return {Ask(Qt::ImSurroundingText).toString(), Ask(Qt::ImCurrentSelection).toString(),
                Ask(Qt::ImAnchorPosition).toInt(), Ask(Qt::ImCursorPosition).toInt()};
    }
    void Select(int Start, int Length) {
        Editor->SetSelStart(Start);
        Editor->SetSelLength(Length);
    }
};

TEST_F(ImeReconversionTest, SelectionIsTheWholeSurroundingTextWithLfBreaks) {
    Editor->SetText("abc def\r\nghi\r\n");
    Select(4, 7); // "def", the line break, "gh"
    const Answers got = AskAll();
    EXPECT_EQ(got.Surrounding, QStringLiteral("def\ngh"));
    EXPECT_EQ(got.Selection, QStringLiteral("def\ngh"));
    EXPECT_EQ(got.Anchor, 0);
    EXPECT_EQ(got.Cursor, 6);
}

TEST_F(ImeReconversionTest, DoubleByteSelectionCountsUtf16Units) {
    const QByteArray sjis = Sjis("日本語のテキスト");
    Editor->SetText(std::string(sjis.constData(), sjis.size()));
    Select(6, 6); // "のテキ": three characters of two bytes each
    const Answers got = AskAll();
    EXPECT_EQ(got.Surrounding, QString::fromUtf8("のテキ"));
    EXPECT_EQ(got.Selection, QString::fromUtf8("のテキ"));
    EXPECT_EQ(got.Anchor, 0);
    EXPECT_EQ(got.Cursor, 3);
}

TEST_F(ImeReconversionTest, WithoutReconversionTheCaretRowIsAnswered) {
    const QByteArray sjis = Sjis("日本語abc\r\n二行目");
    Editor->SetText(std::string(sjis.constData(), sjis.size()));
    Editor->SetSelStart(4); // after "日本"
    const auto expectCaretRow = [&](const char* Why, int Caret) {
        SCOPED_TRACE(Why);
        const Answers got = AskAll();
        EXPECT_EQ(got.Surrounding, QString::fromUtf8("日本語abc"));
        EXPECT_TRUE(got.Selection.isEmpty());
        EXPECT_EQ(got.Anchor, Caret);
        EXPECT_EQ(got.Cursor, Caret);
    };
    expectCaretRow("no selection", 2);

    Select(4, 4); // "語ab", the caret after it
    Editor->ReconvertEnabled = false;
    expectCaretRow("switched off", 5);
    Editor->ReconvertEnabled = true;
    Editor->SetReadOnly(true);
    expectCaretRow("read-only", 5);
}

TEST_F(ImeReconversionTest, ConversionWindowOpensAtTheSelectionStart) {
    Editor->resize(400, 200);
    Editor->show(); // the cells have their size once the control is laid out
    QApplication::processEvents();
    Editor->SetText("abc def\r\nghi\r\n");
    Editor->SetSelStart(4);
    const QRect atStart = Ask(Qt::ImCursorRectangle).toRect();
    Editor->SetSelStart(11);
    const QRect atEnd = Ask(Qt::ImCursorRectangle).toRect();
    ASSERT_NE(atStart, atEnd);

    Select(4, 7); // from "def" on row 0 to "gh" on row 1, the caret after it
    EXPECT_EQ(Ask(Qt::ImCursorRectangle).toRect(), atStart);
    EXPECT_EQ(Ask(Qt::ImAnchorRectangle).toRect(), atStart);
    Editor->ReconvertEnabled = false; // the composition window follows the caret again
    EXPECT_EQ(Ask(Qt::ImCursorRectangle).toRect(), atEnd);
}
} // namespace
