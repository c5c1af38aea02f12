// Drags over the tab document editor: text and files from elsewhere, the editor's own selection moved
// or copied, the refusals of a read-only document, and the events its owner hears.
#include "engine/DropTarget.h"
#include "engine/EngineStartup.h"
#include "editor/MorvaEditorSPQuOLE.h"

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct DropProbeEditor : TMorvaEditorSPQuOLE {
    using TMorvaEditorSPQuOLE::CanDragSelection;
};

// Drives the editor with drag events built by hand and sent straight to the viewport. No platform
// drag takes place, so each test decides the order of enter, move, leave and drop itself.
struct DropFixture : testing::Test {
    void SetUp() override {
        InitializeEngine();
        Editor = std::make_unique<DropProbeEditor>();
        Editor->resize(600, 200);
        Editor->SetText("first line\r\nsecond line\r\nthird line\r\n");
        Editor->Modified = false;
        Editor->show();
        QApplication::processEvents();
    }
    // The client point in the middle of the cell at row and column.
    QPoint Cell(int Row, int Col) const {
        // One pixel right of the column's left edge, so that rounding to the nearer edge gives Col
        // itself, and half a row down, away from the neighbouring rows.
        return {Editor->ColumnX(Col) + 1, Editor->GetTopMargin() + Row * Editor->RowHeight() + Editor->RowHeight() / 2};
    }
    // An event that was not accepted can still hold a drop action, so a refusal is reported as
    // IgnoreAction whatever the event says.
    static Qt::DropAction Answer(const QDropEvent& Step) {
        return Step.isAccepted() ? Step.dropAction() : Qt::IgnoreAction;
    }
    // Copy and move are both offered, so the action that comes back is the editor's own choice.
    // sendEvent returns only after the event is handled, which is why the event can live on the
    // stack.
    Qt::DropAction Enter(const QMimeData* Data, QPoint At, Qt::KeyboardModifiers Keys = Qt::NoModifier) {
        QDragEnterEvent step(At, Qt::CopyAction | Qt::MoveAction, Data, Qt::LeftButton, Keys);
        QApplication::sendEvent(Editor->viewport(), &step);
        return Answer(step);
    }
    Qt::DropAction Move(const QMimeData* Data, QPoint At, Qt::KeyboardModifiers Keys = Qt::NoModifier) {
        QDragMoveEvent step(At, Qt::CopyAction | Qt::MoveAction, Data, Qt::LeftButton, Keys);
        QApplication::sendEvent(Editor->viewport(), &step);
        return Answer(step);
    }
    Qt::DropAction DropAt(const QMimeData* Data, QPoint At, Qt::KeyboardModifiers Keys = Qt::NoModifier) {
        QDropEvent step(At, Qt::CopyAction | Qt::MoveAction, Data, Qt::LeftButton, Keys);
        QApplication::sendEvent(Editor->viewport(), &step);
        return Answer(step);
    }
    void Leave() {
        QDragLeaveEvent step;
        QApplication::sendEvent(Editor->viewport(), &step);
    }
    // The editor's own drag of its selection, let go at a cell with the keys given.
    Qt::DropAction OwnDragTo(QPoint At, Qt::KeyboardModifiers Keys) {
        Qt::DropAction effect = Qt::IgnoreAction;
        // Stands in for the blocking system drag: enter, move and drop run at the same point
        // before it returns, and the drop's answer is handed back as the result of the whole drag.
        Editor->RunDrag = [&](QWidget*, QMimeData* Data) {
            // Whoever runs the drag owns the data; it is deleted when the lambda returns, so it
            // must not be used after RunDrag.
            const std::unique_ptr<QMimeData> owned(Data);
            Enter(Data, At, Keys);
            Move(Data, At, Keys);
            effect = DropAt(Data, At, Keys);
            return effect;
        };
        // Starts the drag directly instead of waiting for the hold timer. RunDrag has finished
        // when this returns, so effect is already set.
        Editor->HoverAction();
        return effect;
    }
    // Offsets count the line break as two characters: "first line" and its break take 12, so
    // offset 12 is the start of "second".
    void Select(int Offset, int Length) {
        Editor->SetSelStart(Offset);
        Editor->SetSelLength(Length);
    }
    std::unique_ptr<DropProbeEditor> Editor;
};

// Column 3 of row 1 splits "second" into "sec" and "ond", giving "secXYond". Text from outside is
// copied with Ctrl and without it.
TEST_F(DropFixture, TextFromElsewhereGoesWhereTheMouseLetsGo) {
    QMimeData text;
    text.setText(QStringLiteral("XY"));
    EXPECT_EQ(Enter(&text, Cell(1, 3)), Qt::CopyAction);
    EXPECT_EQ(Editor->Row(), 1);
    EXPECT_EQ(Editor->Col(), 3) << "the caret follows the mouse";
    EXPECT_EQ(Move(&text, Cell(1, 3), Qt::ControlModifier), Qt::CopyAction);
    EXPECT_EQ(DropAt(&text, Cell(1, 3)), Qt::CopyAction);
    EXPECT_EQ(Editor->RowsToText(), "first line\r\nsecXYond line\r\nthird line\r\n");
}

TEST_F(DropFixture, ReadOnlyDocumentRefusesTextButTakesFiles) {
    // Read-only stays on for the whole test, so the files below are taken by a document that has
    // just refused text at enter, move and drop.
    Editor->SetReadOnly(true);
    QMimeData text;
    text.setText(QStringLiteral("XY"));
    EXPECT_EQ(Enter(&text, Cell(1, 3)), Qt::IgnoreAction);
    EXPECT_EQ(Move(&text, Cell(1, 3)), Qt::IgnoreAction);
    EXPECT_EQ(DropAt(&text, Cell(1, 3)), Qt::IgnoreAction);
    EXPECT_EQ(Editor->RowsToText(), "first line\r\nsecond line\r\nthird line\r\n");

    QStringList heard;
    Editor->OnOLEDropFiles = [&](TMorvaEditorSP*, const QStringList& Files) { heard = Files; };
    QMimeData files;
    // The web address between the two local files has no local path and must be left out; the
    // others keep their order.
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")), QUrl(QStringLiteral("https://example.org/x")),
                   QUrl::fromLocalFile(QStringLiteral("/tmp/b c.txt"))});
    // The data offers text as well as files. The files have to win, or the names would count as
    // text, which a read-only document refuses.
    files.setText(QStringLiteral("the names as text"));
    EXPECT_EQ(Enter(&files, Cell(0, 0)), Qt::CopyAction);
    EXPECT_EQ(DropAt(&files, Cell(0, 0)), Qt::CopyAction);
    const QStringList expected{QStringLiteral("/tmp/a.txt"), QStringLiteral("/tmp/b c.txt")};
    EXPECT_EQ(Editor->FDropFileList, expected);
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(Editor->RowsToText(), "first line\r\nsecond line\r\nthird line\r\n") << "files are not dropped as text";
}

TEST_F(DropFixture, DataWithoutTextOrFilesIsRefused) {
    QMimeData picture;
    picture.setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    int heard = 0;
    Editor->OnOLEDropFiles = [&](TMorvaEditorSP*, const QStringList&) { ++heard; };
    EXPECT_EQ(Enter(&picture, Cell(0, 0)), Qt::IgnoreAction);
    EXPECT_EQ(DropAt(&picture, Cell(0, 0)), Qt::IgnoreAction);
    // A refused enter must not leave the editor believing that a drag is under way.
    EXPECT_FALSE(Editor->FDragOverRunning);
    EXPECT_EQ(heard, 0);
}

TEST_F(DropFixture, OwnDragMovesUnlessCtrlCopies) {
    struct Case {
        Qt::KeyboardModifiers Keys;
        Qt::DropAction Effect;
        const char* Text;
    };
    // The drop point, row 2 column 5, is offset 12 + 13 + 5 = 30. A move also takes away the five
    // characters of "first" in front of it, so the text ends up at offset 25, still right behind
    // "third". A copy leaves row 0 whole.
    const Case cases[] = {
        {Qt::NoModifier, Qt::MoveAction, " line\r\nsecond line\r\nthirdfirst line\r\n"},
        {Qt::ControlModifier, Qt::CopyAction, "first line\r\nsecond line\r\nthirdfirst line\r\n"},
    };
    for (const Case& c : cases) {
        // The text is set again for each case because the move before it has changed it.
        Editor->SetText("first line\r\nsecond line\r\nthird line\r\n");
        Select(0, 5);
        EXPECT_EQ(OwnDragTo(Cell(2, 5), c.Keys), c.Effect);
        EXPECT_EQ(Editor->RowsToText(), c.Text);
        // After the drag neither the running flag nor the pointer to the data may remain: the data
        // has been deleted by then, and a later drag from outside must not be taken for the
        // editor's own.
        EXPECT_FALSE(Editor->FOwnDragRunning);
        EXPECT_TRUE(Editor->FOwnDragData.isNull());
    }
}

// The selection covers columns 0 to 6 of row 1 and the drop at column 2 falls inside it. Moving
// text into itself means nothing, and Ctrl must not double it either, so both cases leave the text
// alone and drop the selection.
TEST_F(DropFixture, OwnDragLetGoInsideItsSelectionOnlyClearsIt) {
    for (const auto keys : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        Select(12, 6); // "second"
        OwnDragTo(Cell(1, 2), keys);
        EXPECT_EQ(Editor->RowsToText(), "first line\r\nsecond line\r\nthird line\r\n");
        EXPECT_FALSE(Editor->HasSelection());
    }
}

TEST_F(DropFixture, OwnDragEndingElsewherePutsTheViewBack) {
    Editor->SetRowCol(2, 4);
    // Saved before the selection is made, so that row 2, column 4 is the place to come back to.
    Editor->SaveDragViewPos();
    Select(0, 5);
    Editor->RunDrag = [&](QWidget*, QMimeData* Data) {
        const std::unique_ptr<QMimeData> owned(Data);
        EXPECT_EQ(Data->text(), QStringLiteral("first"));
        Enter(Data, Cell(1, 1));
        EXPECT_EQ(Editor->Row(), 1) << "the caret follows the drag";
        Leave();
        // The drag reports success although no drop reached this editor, so its text has to stay
        // whole.
        return Qt::CopyAction; // taken by another program
    };
    Editor->HoverAction();
    EXPECT_EQ(Editor->Row(), 2);
    EXPECT_EQ(Editor->Col(), 4);
    EXPECT_EQ(Editor->RowsToText(), "first line\r\nsecond line\r\nthird line\r\n");
}

// No position is saved by hand here: entering has to remember row 2, column 4 itself before the
// caret follows the mouse to row 0.
TEST_F(DropFixture, LeavingPutsTheViewBack) {
    Editor->SetRowCol(2, 4);
    QMimeData text;
    text.setText(QStringLiteral("XY"));
    Enter(&text, Cell(0, 1));
    EXPECT_TRUE(Editor->FDragOverRunning);
    EXPECT_EQ(Editor->Row(), 0);
    Leave();
    EXPECT_FALSE(Editor->FDragOverRunning);
    EXPECT_EQ(Editor->Row(), 2);
    EXPECT_EQ(Editor->Col(), 4);
}

TEST_F(DropFixture, LongDragIsToldOnce) {
    int told = 0;
    Editor->OnOLEDragEnterTime = [&](TMorvaEditorSP*) { ++told; };
    QMimeData text;
    text.setText(QStringLiteral("XY"));
    Enter(&text, Cell(0, 1));
    Move(&text, Cell(0, 2));
    EXPECT_EQ(told, 0);
    // Moves the start of the drag back in time instead of waiting, so the next move finds the
    // limit passed by about 100 ms. The move after that is past it too but must not tell the owner
    // again.
    Editor->FDragEnterTick -= TMorvaEditorSPQuOLE::kDragEnterTimeMs + 100;
    Move(&text, Cell(0, 3));
    Move(&text, Cell(0, 4));
    EXPECT_EQ(told, 1);
    // A new drag may be told again.
    Leave();
    Enter(&text, Cell(0, 1));
    // Entering again starts a new measurement, so the start has to be moved back once more before
    // the second report is due.
    Editor->FDragEnterTick -= TMorvaEditorSPQuOLE::kDragEnterTimeMs + 100;
    Move(&text, Cell(0, 2));
    EXPECT_EQ(told, 2);
}

// Takes away one condition at a time and puts it back before the next: SelMove off, no selection,
// then box mode. Read-only is not among the conditions, as dragging text out changes nothing.
TEST_F(DropFixture, SelectionMayBeDraggedWhenNormalAndAllowed) {
    Select(0, 5);
    EXPECT_TRUE(Editor->CanDragSelection());
    Editor->SetReadOnly(true);
    EXPECT_TRUE(Editor->CanDragSelection()) << "a read-only document lends its text to drags";
    Editor->Caret()->SelMove = false;
    EXPECT_FALSE(Editor->CanDragSelection());
    Editor->Caret()->SelMove = true;
    Editor->CleanSelection();
    EXPECT_FALSE(Editor->CanDragSelection());
    Select(0, 5);
    Editor->SetSelectionMode(1);
    // Makes sure that a selection still exists in box mode; without one the next check would pass
    // for the wrong reason.
    ASSERT_TRUE(Editor->GetSelected());
    EXPECT_FALSE(Editor->CanDragSelection()) << "box selection";
}

TEST_F(DropFixture, ReadOnlySelectionIsNotMovedByTheMouse) {
    Editor->SetReadOnly(true);
    Select(0, 5);
    const auto send = [&](QEvent::Type Type, QPoint At, Qt::MouseButtons Buttons) {
        // Qt reports the buttons held after the event, so a release is sent with the left button
        // as its cause and no buttons down.
        QMouseEvent step(Type, At, Editor->viewport()->mapToGlobal(At), Qt::LeftButton, Buttons, Qt::NoModifier);
        QApplication::sendEvent(Editor->viewport(), &step);
    };
    // The press falls inside the selection. The first move leads away from it, the second goes to
    // the final target and the release lets go there.
    send(QEvent::MouseButtonPress, Cell(0, 2), Qt::LeftButton);
    send(QEvent::MouseMove, Cell(1, 1), Qt::LeftButton);
    send(QEvent::MouseMove, Cell(2, 3), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Cell(2, 3), Qt::NoButton);
    EXPECT_EQ(Editor->RowsToText(), "first line\r\nsecond line\r\nthird line\r\n");
    EXPECT_FALSE(Editor->IsSelDragging());

    // The same drag in a writable document moves the text.
    Editor->SetReadOnly(false);
    Select(0, 5);
    send(QEvent::MouseButtonPress, Cell(0, 2), Qt::LeftButton);
    send(QEvent::MouseMove, Cell(1, 1), Qt::LeftButton);
    send(QEvent::MouseMove, Cell(2, 3), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Cell(2, 3), Qt::NoButton);
    // Let go at column 3, the text splits "third" into "thi" and "rd".
    EXPECT_EQ(Editor->RowsToText(), " line\r\nsecond line\r\nthifirstrd line\r\n");
}

TEST_F(DropFixture, HoldingThePressOnTheSelectionDragsTheTextOut) {
    Select(0, 5);
    std::string dragged;
    Editor->RunDrag = [&](QWidget*, QMimeData* Data) {
        const std::unique_ptr<QMimeData> owned(Data);
        dragged = Data->text().toStdString();
        return Qt::CopyAction;
    };
    // The cursor is placed as well as the event sent, because the hold is judged by where the
    // cursor is when the timer ends.
    const auto press = [&](QPoint At) {
        QCursor::setPos(Editor->viewport()->mapToGlobal(At));
        QMouseEvent step(QEvent::MouseButtonPress, At, Editor->viewport()->mapToGlobal(At), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Editor->viewport(), &step);
    };
    const auto wait = [](int Ms) {
        const QDeadlineTimer deadline(Ms);
        while (!deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    // A mouse that went away before the hold was long enough drags nothing out.
    press(Cell(0, 2));
    // Only the cursor moves, two rows down, and no mouse event tells the editor about it.
    QCursor::setPos(Editor->viewport()->mapToGlobal(Cell(2, 8)));
    wait(TMorvaEditorSPQuOLE::kHoldToDragMs + 200);
    EXPECT_TRUE(dragged.empty());

    Editor->CleanSelection();
    Select(0, 5);
    press(Cell(0, 2));
    // The wait ends as soon as the drag has run; the ten seconds are only an upper limit.
    const QDeadlineTimer patience(10'000); // a loaded machine may fire the timer late
    while (dragged.empty() && !patience.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(dragged, "first");
    EXPECT_EQ(Editor->SelDragState(), 0) << "the editor's own drag is no longer armed";
    EXPECT_EQ(Editor->RowsToText(), "first line\r\nsecond line\r\nthird line\r\n");
}

} // namespace
