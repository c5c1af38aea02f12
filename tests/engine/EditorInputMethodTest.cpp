// Input-method entry: commits go in once and owe nothing to later keys; the composition shows at the
// caret until it is committed; the input method's questions about the caret are answered.
#include "tests/engine/EditorInput.h"
#include "engine/EditorPreedit.h"

#include <QFontMetrics>
#include <QImage>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {
void Compose(TEditor& Editor, const QString& Preedit, const QString& Commit = {}, int From = 0,
             int Count = 0) {
    QList<QInputMethodEvent::Attribute> attributes;
    if (!Preedit.isEmpty())
        attributes.append({QInputMethodEvent::Cursor, static_cast<int>(Preedit.size()), 1});
    QInputMethodEvent event(Preedit, attributes);
    event.setCommitString(Commit, From, Count);
    QApplication::sendEvent(&Editor, &event);
}

// Pixels of the picture that differ from its corner (the background).
int InkedPixels(const QImage& Image) {
    const QRgb background = Image.pixel(0, 0);
    int inked = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            inked += Image.pixel(x, y) != background;
    return inked;
}
} // namespace

TEST(EditorInputMethod, CommitGoesInOnceAndLaterKeysStillArrive) {
    EditorInput e("xy");
    e->SetRowCol(0, 1);
    Compose(*e, {}, QStringLiteral("日本"));
    EXPECT_EQ(e.Text(), "x\x93\xFA\x96\x7By");
    // The four bytes just committed are owed to nothing: the keys typed next all go in.
    e.Type(QStringLiteral("abcd"));
    EXPECT_EQ(e.Text(), "x\x93\xFA\x96\x7B"
                        "abcdy");
    EXPECT_EQ(e->Col(), 9);
    // The commit is one undo step of its own.
    for (int k = 0; k < 4; ++k)
        e->Undo();
    EXPECT_EQ(e.Text(), "x\x93\xFA\x96\x7By");
    e->Undo();
    EXPECT_EQ(e.Text(), "xy");

    e->SetReadOnly(true);
    Compose(*e, QStringLiteral("に"), QStringLiteral("日本"));
    EXPECT_EQ(e.Text(), "xy");
    EXPECT_TRUE(e->Preedit() == nullptr || !e->Preedit()->isVisible());
}

TEST(EditorInputMethod, CompositionShowsAtTheCaretUntilCommitted) {
    EditorInput e("abc\r\ndef");
    e->SetRowCol(1, 2);
    Compose(*e, QStringLiteral("にほん"));
    TEditorPreedit* preedit = e->Preedit();
    ASSERT_NE(preedit, nullptr);
    EXPECT_TRUE(preedit->isVisible());
    EXPECT_EQ(preedit->Text(), QStringLiteral("にほん"));
    EXPECT_EQ(preedit->pos(),
              QPoint(e->GetLeftMargin() + 2 * e->CharWidth(), e->GetTopMargin() + e->RowHeight()));
    // Drawn: more than the underline alone.
    const QImage picture = preedit->grab().toImage();
    EXPECT_GT(InkedPixels(picture), picture.width() + 10);
    EXPECT_EQ(e.Text(), "abc\r\ndef"); // composing changes no text

    Compose(*e, {}, QStringLiteral("日本"));
    EXPECT_FALSE(preedit->isVisible());
    EXPECT_TRUE(preedit->Text().isEmpty());
    EXPECT_EQ(e.Text(), "abc\r\nde\x93\xFA\x96\x7B"
                        "f");
    // A commit that starts the next composition at once: the new one shows behind the inserted text.
    Compose(*e, QStringLiteral("ご"), QStringLiteral("語"));
    EXPECT_TRUE(preedit->isVisible());
    EXPECT_EQ(preedit->x(), e->GetLeftMargin() + 8 * e->CharWidth());
    Compose(*e, {});
    EXPECT_FALSE(preedit->isVisible());
    EXPECT_EQ(e.Text(), "abc\r\nde\x93\xFA\x96\x7B\x8C\xEA"
                        "f");
}

TEST(EditorInputMethod, AnswersAboutTheCaretAndReplacesAroundIt) {
    EditorInput e("a\x82\xA0"
                  "bc");
    e->SetRowCol(0, 4); // after "b"
    QInputMethodQueryEvent query(Qt::ImCursorRectangle | Qt::ImSurroundingText | Qt::ImCursorPosition |
                                 Qt::ImFont);
    QApplication::sendEvent(e.Editor.get(), &query);
    EXPECT_EQ(query.value(Qt::ImSurroundingText).toString(), QStringLiteral("aあbc"));
    EXPECT_EQ(query.value(Qt::ImCursorPosition).toInt(), 3);
    const QRect caret = query.value(Qt::ImCursorRectangle).toRect();
    EXPECT_EQ(caret.topLeft(), e->viewport()->geometry().topLeft() +
                                   QPoint(e->GetLeftMargin() + 4 * e->CharWidth(), e->GetTopMargin()));
    EXPECT_EQ(caret.height(), e->RowHeight());
    EXPECT_EQ(query.value(Qt::ImFont).value<QFont>(), e->font());

    // The input method replaces characters around the caret: "あ" is the second before it.
    Compose(*e, {}, QStringLiteral("Y"), -2, 1);
    EXPECT_EQ(e.Text(), "aYbc");
    Compose(*e, {}, {}, 0, 1); // a deletion without a commit
    EXPECT_EQ(e.Text(), "aYc");
}

// The reading of a result is its composition as last seen before conversion; a result typed without
// composing has none.
TEST(EditorInputMethod, ResultReadingIsTheCompositionBeforeConversion) {
    EditorInput e("");
    Compose(*e, QStringLiteral("n"));
    Compose(*e, QStringLiteral("に"));
    Compose(*e, QStringLiteral("にほんご"));
    Compose(*e, QStringLiteral("日本語")); // converted: no longer the reading
    Compose(*e, {}, QStringLiteral("日本語"));
    EXPECT_EQ(e->ImeReading, "\x82\xC9\x82\xD9\x82\xF1\x82\xB2"); // にほんご
    EXPECT_TRUE(e->HasImeReading());

    // A result that starts the next composition: each keeps its own reading.
    Compose(*e, QStringLiteral("か"));
    Compose(*e, QStringLiteral("蚊"));
    Compose(*e, QStringLiteral("が"), QStringLiteral("蚊"));
    EXPECT_EQ(e->ImeReading, "\x82\xA9"); // か
    Compose(*e, {}, QStringLiteral("が"));
    EXPECT_EQ(e->ImeReading, "\x82\xAA"); // が
    EXPECT_TRUE(e->HasImeReading());

    // Committed without a composition: no reading, and none left over from before.
    Compose(*e, {}, QStringLiteral("語"));
    EXPECT_TRUE(e->ImeReading.empty());
    EXPECT_FALSE(e->HasImeReading());
    // An abandoned composition gives nothing to a later one that never showed kana.
    Compose(*e, QStringLiteral("あ"));
    Compose(*e, {});
    Compose(*e, QStringLiteral("♪"));
    Compose(*e, {}, QStringLiteral("♪"));
    EXPECT_FALSE(e->HasImeReading());
    EXPECT_EQ(e.Text(), "\x93\xFA\x96\x7B\x8C\xEA\x89\xE1\x82\xAA\x8C\xEA\x81\xF4");
}

// Linux input methods give the JIS forms of a few characters: each goes in as its code page 932
// twin, never as "?". A character without any Shift-JIS form keeps the whole commit out.
TEST(EditorInputMethod, JisFormsGoInAsTheirCodePageTwins) {
    const struct {
        const char16_t* Commit;
        std::string Bytes;
    } cases[] = {
        {u"１０時\u301C１２時", "\x82\x50\x82\x4F\x8E\x9E\x81\x60\x82\x50\x82\x51\x8E\x9E"},
        {u"\u2016", "\x81\x61"},
        {u"\u2212", "\x81\x7C"},
        {u"\u2014", "\x81\x5C"},
        {u"\u00A2\u00A3\u00AC", "\x81\x91\x81\x92\x81\xCA"}, // ¢ £ ¬, read from files so too
        {u"\uFF5E\u2225\uFF0D\u2015", "\x81\x60\x81\x61\x81\x7C\x81\x5C"}, // the twins themselves
    };
    for (const auto& c : cases) {
        EditorInput e("");
        Compose(*e, QStringLiteral("〜"));
        Compose(*e, {}, QString::fromUtf16(c.Commit));
        EXPECT_EQ(e.Text(), c.Bytes) << QString::fromUtf16(c.Commit).toStdString();
    }
    EditorInput e("ab");
    e->SetRowCol(0, 1);
    Compose(*e, {}, QStringLiteral("x\U0001F600"));
    EXPECT_EQ(e.Text(), "ab");
    EXPECT_EQ(e->Col(), 1);
}

// The composition is drawn over its text: wheel scrolls, scrolls to a column and caret placements take
// it, and the caret under it, to the text's new place on the screen.
TEST(EditorInputMethod, CompositionMovesWithItsTextOnScrolls) {
    std::string rows;
    for (int k = 0; k < 60; ++k)
        rows += "row row row\r\n";
    EditorInput e(rows);
    e->ShowScrollBars(TEditor::ssBoth);
    QApplication::setActiveWindow(e.Editor.get());
    e->setFocus();
    QApplication::processEvents();
    e->SetRowCol(30, 4);
    e->SetTopRow(15);
    Compose(*e, QStringLiteral("にほんご"));
    TEditorPreedit* preedit = e->Preedit();
    ASSERT_NE(preedit, nullptr);
    const auto cell = [&] {
        return QPoint(e->GetLeftMargin() + (e->Col() - e->TopCol()) * e->CharWidth(),
                      e->GetTopMargin() + (e->Row() - e->TopRow()) * e->RowHeight());
    };
    ASSERT_EQ(preedit->pos(), cell());

    for (int notch = 0; notch < 2; ++notch) {
        const QPoint at = e.Cell(1, 1);
        QWheelEvent event(at, e->viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(e->viewport(), &event);
    }
    ASSERT_EQ(e->TopRow(), 15 + 2 * QApplication::wheelScrollLines());
    EXPECT_EQ(e->Row(), 30);
    EXPECT_EQ(preedit->pos(), cell());
    EXPECT_EQ(e->CaretRect().topLeft(), e->CaretPos()); // no caret left where the text was

    e->SetTopCol(2);
    EXPECT_EQ(preedit->pos(), cell());
    EXPECT_EQ(e->CaretRect().topLeft(), e->CaretPos());
    e->SetRowCol(32, 8);
    EXPECT_EQ(preedit->pos(), cell());
    EXPECT_TRUE(preedit->isVisible());
}

// A long composition with one character of room before the right edge, on the view's last row: its
// first row starts at the caret and covers nothing left of it, the others start at the text's left,
// all of it lies inside the view, and the candidate list's place is below all of it.
TEST(EditorInputMethod, CompositionAtTheRightEdgeStaysInsideTheView) {
    std::string rows;
    for (int k = 0; k < 60; ++k)
        rows += std::string(200, 'x') + "\r\n";
    EditorInput e(rows);
    QWidget* view = e->viewport();
    const int wide = QFontMetrics(e->font()).horizontalAdvance(QStringLiteral("に"));
    const int col = (view->width() - e->GetLeftMargin() - wide - 2) / e->CharWidth();
    const int caretX = e->GetLeftMargin() + col * e->CharWidth();
    ASSERT_LT(view->width() - caretX, 2 * wide + 2); // room for one character only
    const int lastRow = (view->height() - e->GetTopMargin()) / e->RowHeight() - 1;
    e->SetRowCol(lastRow, col);
    ASSERT_EQ(e->TopRow(), 0);
    const QImage before = view->grab().toImage();

    const QString text = QStringLiteral("にほんごのぶんしょうです");
    const auto composeWithCursorAt = [&](int Cursor) {
        QInputMethodEvent event(text, {{QInputMethodEvent::Cursor, Cursor, 1}});
        QApplication::sendEvent(e.Editor.get(), &event);
        QInputMethodQueryEvent query(Qt::ImCursorRectangle);
        QApplication::sendEvent(e.Editor.get(), &query);
        return query.value(Qt::ImCursorRectangle).toRect().translated(-view->geometry().topLeft());
    };
    composeWithCursorAt(0);
    TEditorPreedit* preedit = e->Preedit();
    ASSERT_NE(preedit, nullptr);
    const QRect area = preedit->geometry();
    EXPECT_TRUE(view->rect().contains(area)) << area.x() << "," << area.y() << " " << area.width() << "x"
                                             << area.height();
    ASSERT_GE(area.height(), 2 * e->RowHeight());

    // Each character's start, and the end of the last, lie inside the view; a row after the first
    // starts at the text's left; the candidate list's place reaches down to the composition's bottom.
    QRect previous;
    for (int at = 0; at <= text.size(); ++at) {
        const QRect cursor = composeWithCursorAt(at);
        EXPECT_TRUE(view->rect().contains(cursor.topLeft())) << at;
        EXPECT_EQ(cursor.bottom(), area.bottom()) << at;
        if (at == 0)
            EXPECT_EQ(cursor.x(), caretX);
        else if (cursor.y() != previous.y())
            EXPECT_EQ(cursor.x(), e->GetLeftMargin()) << at;
        else
            EXPECT_GT(cursor.x(), previous.x()) << at;
        previous = cursor;
    }
    EXPECT_LE(previous.x(), view->width());

    // Every row is drawn, and the text left of the first row is as it was.
    const QImage during = view->grab().toImage();
    for (int row = 0; row < area.height() / e->RowHeight(); ++row) {
        const QRect band(area.x(), area.y() + row * e->RowHeight(), area.width(), e->RowHeight());
        EXPECT_NE(during.copy(band), before.copy(band)) << row;
    }
    const QRect leftOfStart(0, area.y(), caretX, e->RowHeight());
    EXPECT_EQ(during.copy(leftOfStart), before.copy(leftOfStart));

    // A composition that fits stays on one row at the caret.
    e->SetRowCol(0, 1);
    Compose(*e, QStringLiteral("に"));
    EXPECT_EQ(preedit->height(), e->RowHeight());
    EXPECT_EQ(preedit->pos(), QPoint(e->GetLeftMargin() + e->CharWidth(), e->GetTopMargin()));

    // In a view one row high (a one-row box) the composition stays on its row, moved left to end
    // inside the view.
    Compose(*e, {});
    e->resize(e->width(), e->height() - view->height() + e->GetTopMargin() + e->RowHeight() + 2);
    QApplication::processEvents();
    ASSERT_LT(view->height(), 2 * e->RowHeight());
    e->SetRowCol(0, col);
    composeWithCursorAt(0);
    EXPECT_TRUE(view->rect().contains(preedit->geometry()))
        << preedit->x() << "," << preedit->y() << " " << preedit->width() << "x" << preedit->height();
    EXPECT_EQ(preedit->height(), e->RowHeight());
    EXPECT_EQ(preedit->geometry().right(), view->width() - 1);
}
