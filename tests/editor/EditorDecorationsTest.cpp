// What the saving layer and the tab editor add to the view: the wrap-column line, even and error
// rows, the numbered and error row marks, the hover timer and the drag events.
#include "engine/EngineStartup.h"
#include "editor/MorvaEditorSP.h"

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// RowBkColor is made public so a test can ask for a row's colour directly, and the override of
// HoverAction only counts, so nothing else happens when the hover fires.
struct ProbeEditor : TMorvaEditorSP {
    using TMorvaEditorSP::RowBkColor;
    void HoverAction() override { ++Hovers; }
    int Hovers = 0;
};

struct DecorationFixture : testing::Test {
    void SetUp() override {
        InitializeEngine();
        Editor = std::make_unique<ProbeEditor>();
        Editor->resize(600, 200);
        Editor->setFocusPolicy(Qt::NoFocus);
        Editor->SetText("first line\r\nsecond line\r\nthird line\r\nfourth line\r\n");
        Editor->show();
        // Showing and resizing post events; they are handled here so that a test starts with a
        // laid-out viewport.
        QApplication::processEvents();
    }
    // Outstanding events are handled first, so settings changed just before are in the picture.
    // The RGB32 format has no alpha, which lets a pixel be compared directly with an opaque
    // colour.
    QImage Render() {
        QApplication::processEvents();
        return Editor->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The event loop is turned instead of sleeping, because a QTimer fires only while events are
    // processed.
    void Wait(int Ms) {
        const QDeadlineTimer deadline(Ms);
        while (!deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Moves the real cursor and sends no mouse event, so the hover code can learn of the move only
    // by asking for the cursor position.
    QPoint MouseAt(QPoint Local) {
        QCursor::setPos(Editor->viewport()->mapToGlobal(Local));
        return Local;
    }
    std::unique_ptr<ProbeEditor> Editor;
};

// The line needs both switches: WrapMode alone and word wrap alone each leave it out. The sample
// is taken two pixels above the bottom edge at column 40, so the line has to reach down that far.
TEST_F(DecorationFixture, WrapLineIsDrawnOnlyWithWordWrapAndWrapMode) {
    Editor->WrapOption()->SetWrapByte(40);
    Editor->WrapColor = Qt::magenta;
    Editor->WrapMode = true;
    const int x = Editor->ColumnX(40);
    const auto lineDrawn = [&] {
        const QImage shot = Render();
        return shot.pixelColor(x, shot.height() - 2) == QColor(Qt::magenta);
    };
    Editor->SetWordWrap(false);
    EXPECT_FALSE(lineDrawn());
    Editor->SetWordWrap(true);
    EXPECT_TRUE(lineDrawn());
    Editor->WrapMode = false;
    EXPECT_FALSE(lineDrawn());
}

// Rows are counted from 0 here, and rows 2 and 3 carry the error mark throughout; only the
// visibility switches and the number base change between cases.
TEST_F(DecorationFixture, EvenAndErrorRowsTakeTheirMarkColours) {
    const QColor plain = Editor->Color(), even(Qt::yellow), error(Qt::cyan);
    Editor->ExMarks()->EvenLine()->SetColor(even);
    Editor->ExMarks()->ErrorLine()->SetColor(error);
    Editor->PutRowMark(2, TMorvaEditors2::kErrorLineMark);
    Editor->PutRowMark(3, TMorvaEditors2::kErrorLineMark);
    struct Case {
        bool EvenShown, ErrorShown, ZeroBase;
        QColor Rows[4];
    };
    // Even goes by the number shown, not the index: counting from 1, rows 1 and 3 show 2 and 4,
    // while with ZeroBase rows 0 and 2 are the even ones. In the last case row 3 is both even and
    // marked, and the error colour wins.
    const Case cases[] = {
        {false, false, false, {plain, plain, plain, plain}},
        {true, false, false, {plain, even, plain, even}},
        {true, false, true, {even, plain, even, plain}},
        {false, true, false, {plain, plain, error, error}},
        {true, true, false, {plain, even, error, error}},
    };
    for (const Case& c : cases) {
        Editor->ExMarks()->EvenLine()->SetVisible(c.EvenShown);
        Editor->ExMarks()->ErrorLine()->SetVisible(c.ErrorShown);
        Editor->Leftbar()->SetZeroBase(c.ZeroBase);
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(Editor->RowBkColor(row), c.Rows[row]) << "row " << row << " even " << c.EvenShown;
    }
    // The painted row shows it, right of its text.
    Editor->ExMarks()->EvenLine()->SetVisible(true);
    Editor->Leftbar()->SetZeroBase(false);
    const QImage shot = Render();
    // The middle of row 1: the top margin, one whole row and half of the next. Row 1 is even when
    // counting from 1 and has no error mark.
    const int y = Editor->GetTopMargin() + Editor->RowHeight() + Editor->RowHeight() / 2;
    EXPECT_EQ(shot.pixelColor(shot.width() - 20, y), even);
}

// Mark n is bit n of the row's set. Clearing the numbered marks removes 0, 1, 8 and 9 here and
// leaves 1 << 15; clearing all leaves 0.
TEST_F(DecorationFixture, ClearingRowMarksTakesOnlyTheKindAsked) {
    for (int mark : {0, 1, 8, 9, 15})
        Editor->PutRowMark(1, mark);
    TMorvaEditors2::ClearNumberedMarks(*Editor);
    EXPECT_EQ(Editor->GetRowMarks(1), TRowMarks(1 << 15));
    Editor->ClearAllRowMarks();
    EXPECT_EQ(Editor->GetRowMarks(1), TRowMarks(0));
}

TEST_F(DecorationFixture, HoverActsOnlyWhenTheMouseStaysNearItsStart) {
    MouseAt({60, 40});
    // A delay of 0 acts within the call itself, since no events are processed before the count is
    // checked.
    Editor->StartHoverTimer(0);
    EXPECT_EQ(Editor->Hovers, 1);

    Editor->StartHoverTimer(30);
    Wait(150);
    EXPECT_EQ(Editor->Hovers, 2);
    EXPECT_TRUE(Editor->FHoverRect.isEmpty());
    EXPECT_FALSE(Editor->FHoverTimer->isActive());

    Editor->StartHoverTimer(30);
    // The cursor goes four drag distances away while the timer runs, so the timer's end must not
    // count as a hover and the total stays at 2.
    MouseAt({60 + 4 * QApplication::startDragDistance(), 40});
    Wait(150);
    EXPECT_EQ(Editor->Hovers, 2);

    // Five seconds is far longer than the test takes, so a stopped timer here can only come from
    // the button release, not from running out.
    Editor->StartHoverTimer(5000);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(60, 40), QPointF(60, 40), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(Editor->viewport(), &release);
    EXPECT_FALSE(Editor->FHoverTimer->isActive());
    EXPECT_TRUE(Editor->FHoverRect.isEmpty());
}

TEST_F(DecorationFixture, DragEventsReachTheOwnerAndTheCaretFollowsThePoint) {
    QStringList dropped;
    int longDrags = 0;
    Editor->OnOLEDropFiles = [&](TMorvaEditorSP*, const QStringList& Files) { dropped = Files; };
    Editor->OnOLEDragEnterTime = [&](TMorvaEditorSP*) { ++longDrags; };
    Editor->FDropFileList = {QStringLiteral("/tmp/a.txt"), QStringLiteral("/tmp/b.txt")};
    Editor->DoOLEDropFiles();
    Editor->DoOLEDragEnterTime();
    EXPECT_EQ(dropped, Editor->FDropFileList);
    EXPECT_EQ(longDrags, 1);

    Editor->SetRowCol(3, 1);
    Editor->SaveDragViewPos();
    const int cw = Editor->CharWidth(), rh = Editor->RowHeight();
    // Three quarters of the way across column 4 the nearer cell edge is the right one, so the
    // caret lands at column 5, not 4. One and a half rows below the top margin is row 1.
    Editor->MoveCaretToPoint({Editor->ColumnX(4) + cw * 3 / 4, Editor->GetTopMargin() + rh + rh / 2});
    EXPECT_EQ(Editor->Row(), 1);
    EXPECT_EQ(Editor->Col(), 5);
    // Brings back row 3, column 1 as saved before the move, not the place the point led to.
    Editor->RestoreDragViewPos();
    EXPECT_EQ(Editor->Row(), 3);
    EXPECT_EQ(Editor->Col(), 1);
}

} // namespace
