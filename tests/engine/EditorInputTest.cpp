// Scripted key and mouse input on an offscreen control, and a seeded fuzz of both.
#include "platform/Cp932.h"
#include "tests/engine/EditorInput.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QFocusEvent>
#include <QWheelEvent>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {
// One row of a key table: the text and caret to start from, the action, then the text and caret
// that must come out. The tables fill it by position, so a change in the order of the fields
// changes the meaning of each row.
struct KeyCase {
    const char* name;
    std::string text;
    int row, col;
    std::function<void(EditorInput&)> act;
    std::string expect;
    int expectRow, expectCol;
};

// Every case gets a control of its own, so an option or a caret set by one act can't reach the
// next. The checks are EXPECTs, so a failing row doesn't stop the table, and the trace puts the
// row's name into the failure.
void RunKeyCases(const std::vector<KeyCase>& Cases) {
    for (const KeyCase& c : Cases) {
        SCOPED_TRACE(c.name);
        EditorInput e(c.text);
        // Columns count display cells, not bytes, and may lie past the row end. In "\tabc" the tab
        // fills 8 cells, so column 11 is behind the "c"; some Backspace and Delete cases start at
        // column 5 or 4 of "ab".
        e->SetRowCol(c.row, c.col);
        c.act(e);
        EXPECT_EQ(e.Text(), c.expect);
        EXPECT_EQ(e->Row(), c.expectRow);
        EXPECT_EQ(e->Col(), c.expectCol);
    }
}

// Builds the act of a table row. The key and modifiers are captured by value because the closure
// runs later, inside RunKeyCases, when the arguments of this call are gone.
const auto Press = [](int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    return [=](EditorInput& e) { e.Key(Key, Modifiers); };
};
} // namespace

TEST(EditorKeyboard, EnterSplitsAndIndents) {
    // The option has to be set before the key. With it the new row repeats the blanks of the old
    // one as they are, a tab as a tab; without it the same tab comes back as 8 spaces.
    const auto copyIndent = [](EditorInput& e) {
        e->CopyIndent = true;
        e.Key(Qt::Key_Return);
    };
    // Only the indentation in front of the caret counts: from column 2 of "    abc" the new row
    // gets 2 blanks and keeps the 2 that stood behind the caret, so "abc" still starts at column
    // 4. A full-width blank takes two cells, which is why two spaces and one of them give column
    // 4.
    RunKeyCases({
        {"indent of the line", "    abc", 0, 7, Press(Qt::Key_Return), "    abc\r\n    ", 1, 4},
        {"inside the indentation up to the caret", "    abc", 0, 2, Press(Qt::Key_Return), "  \r\n    abc", 1, 2},
        {"tab indentation as spaces", "\tabc", 0, 11, Press(Qt::Key_Return), "\tabc\r\n        ", 1, 8},
        {"tab indentation copied", "\tabc", 0, 11, copyIndent, "\tabc\r\n\t", 1, 8},
        {"full-width blank copied", "  \x81\x40x\r\n", 0, 5, copyIndent, "  \x81\x40x\r\n  \x81\x40\r\n", 1, 4},
        {"copied only up to the caret", "  \x81\x40x", 0, 2, copyIndent, "  \r\n  \x81\x40x", 1, 2},
        {"overwrite only moves", "ab\r\ncd", 0, 1,
         [](EditorInput& e) {
             // In overwrite mode Return inserts no line end; the caret just goes to the start of
             // the next row.
             e->SetOverWrite(true);
             e.Key(Qt::Key_Return);
         },
         "ab\r\ncd", 1, 0},
        {"Shift opens a line above", "  ab", 0, 3, Press(Qt::Key_Return, Qt::ShiftModifier), "  \r\n  ab", 0, 2},
        {"after the last line end", "ab\r\n", 1, 0, Press(Qt::Key_Return), "ab\r\n\r\n", 2, 0},
    });
}

TEST(EditorKeyboard, EnterWithASelectionAndOnAMarkedRow) {
    EditorInput e("abcd");
    e->SetRowCol(0, 1);
    e.Key(Qt::Key_Right, Qt::ShiftModifier);
    e.Key(Qt::Key_Right, Qt::ShiftModifier);
    // "bc" is selected here. Shift+Return leaves both text and selection alone, which the plain
    // Return after it proves by replacing "bc" with a line end.
    e.Key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(e.Text(), "abcd");
    e.Key(Qt::Key_Return);
    EXPECT_EQ(e.Text(), "a\r\nd");

    EditorInput m("one\r\ntwo");
    m->PutRowMark(0, 3);
    // The caret is at the row end, so the Return adds an empty row below the marked one. The mark
    // must stay with "one" and not move down or be copied.
    m->SetRowCol(0, 3);
    m.Key(Qt::Key_Return);
    EXPECT_EQ(m.Text(), "one\r\n\r\ntwo");
    // Row marks come back as a bit mask, so mark 3 alone reads as 8. Joining the masks of the
    // other two rows with OR lets one check find a stray mark in either.
    EXPECT_EQ(m->GetRowMarks(0), 1u << 3);
    EXPECT_EQ(m->GetRowMarks(1) | m->GetRowMarks(2), 0u);
}

TEST(EditorKeyboard, BackspaceAndDeleteTakeWholeCharactersAndLineEnds) {
    // The literals are split before "b" because b is a hex digit and would otherwise be read as
    // part of the \xA0 escape. Backspace in the indentation goes back to that of the row above, 8
    // to 4, or to 0 below an empty row. Past the row end it only moves the caret, 5 to 4, while
    // Delete there first fills the gap: column 4 behind "ab" takes two blanks before "cd" is
    // joined on.
    RunKeyCases({
        {"Backspace joins rows", "ab\r\ncd", 1, 0, Press(Qt::Key_Backspace), "abcd", 0, 2},
        {"Backspace a double-byte character", "a\x82\xA0" "b", 0, 3, Press(Qt::Key_Backspace), "ab", 0, 1},
        {"Backspace at the text start", "ab", 0, 0, Press(Qt::Key_Backspace), "ab", 0, 0},
        {"Backspace after the last line end", "ab\r\n", 1, 0, Press(Qt::Key_Backspace), "ab", 0, 2},
        {"Backspace to the indentation above", "    \r\n        x", 1, 8, Press(Qt::Key_Backspace), "    \r\n    x", 1, 4},
        {"Backspace below an empty row", "\r\n        x", 1, 8, Press(Qt::Key_Backspace), "\r\nx", 1, 0},
        {"Backspace past the end of a row of blanks", "  a\r\n    ", 1, 8, Press(Qt::Key_Backspace), "  a\r\n  ", 1, 2},
        {"Backspace past the end of a row", "ab", 0, 5, Press(Qt::Key_Backspace), "ab", 0, 4},
        {"Backspace past the end of an empty row", "ab\r\n\r\ncd", 1, 3, Press(Qt::Key_Backspace), "ab\r\ncd", 0, 2},
        {"Ctrl+Backspace", "ab", 0, 2, Press(Qt::Key_Backspace, Qt::ControlModifier), "ab", 0, 2},
        {"Ctrl+Enter", "ab", 0, 1, Press(Qt::Key_Return, Qt::ControlModifier), "ab", 0, 1},
        {"Delete a double-byte character", "a\x82\xA0" "b", 0, 1, Press(Qt::Key_Delete), "ab", 0, 1},
        {"Delete joins rows", "ab\r\ncd", 0, 2, Press(Qt::Key_Delete), "abcd", 0, 2},
        {"Delete past the end pads", "ab\r\ncd", 0, 4, Press(Qt::Key_Delete), "ab  cd", 0, 4},
        {"Delete the last line end", "ab\r\n", 0, 2, Press(Qt::Key_Delete), "ab", 0, 2},
        {"Delete at the text end", "ab", 0, 2, Press(Qt::Key_Delete), "ab", 0, 2},
    });
}

TEST(EditorKeyboard, HomeTogglesWithSmartHome) {
    EditorInput e("    abc");
    e->SmartHome = true;
    e->SetRowCol(0, 7);
    std::vector<int> cols;
    // The caret isn't reset between presses, since the toggle depends on where it stands: 7 goes
    // to the first non-blank at 4, 4 goes to 0, and 0 goes back to 4.
    for (int k = 0; k < 3; ++k) {
        e.Key(Qt::Key_Home);
        cols.push_back(e->Col());
    }
    EXPECT_EQ(cols, (std::vector<int>{4, 0, 4}));
    e->SmartHome = false;
    // The loop left the caret at column 4. Starting from 7 again shows that Home without the
    // option passes over the indentation and goes straight to 0.
    e->SetRowCol(0, 7);
    e.Key(Qt::Key_Home);
    EXPECT_EQ(e->Col(), 0);
}

TEST(EditorKeyboard, TabAndSpaceIndentBlocksByTheirMode) {
    struct Case {
        const char* name;
        bool softTab;
        int mode;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* expect;
    };
    // A hard Tab indents by a tab character. Soft Tab and Space follow the mode: 0 gives one tab
    // width in blanks, here 4, 1 gives a single blank, and 2 gives a tab character.
    const std::vector<Case> cases = {
        {"Tab", false, 0, Qt::Key_Tab, Qt::NoModifier, "\tab\r\n\tcd\r\n"},
        {"soft Tab, mode 0", true, 0, Qt::Key_Tab, Qt::NoModifier, "    ab\r\n    cd\r\n"},
        {"soft Tab, mode 1", true, 1, Qt::Key_Tab, Qt::NoModifier, " ab\r\n cd\r\n"},
        {"soft Tab, mode 2", true, 2, Qt::Key_Tab, Qt::NoModifier, "\tab\r\n\tcd\r\n"},
        {"Space, mode 0", false, 0, Qt::Key_Space, Qt::NoModifier, "    ab\r\n    cd\r\n"},
        {"Space, mode 1", false, 1, Qt::Key_Space, Qt::NoModifier, " ab\r\n cd\r\n"},
        {"Space, mode 2", false, 2, Qt::Key_Space, Qt::NoModifier, "\tab\r\n\tcd\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorInput e("ab\r\ncd\r\n");
        e->Caret()->SetTabSpaceCount(4);
        e->Caret()->SoftTab = c.softTab;
        e->SpaceIndentMode = c.mode;
        // Two steps down from the text start select both rows and end on the empty row behind the
        // last line end. That row must not be indented, as the expected texts show.
        e.Key(Qt::Key_Down, Qt::ShiftModifier);
        e.Key(Qt::Key_Down, Qt::ShiftModifier);
        e.Key(c.key, c.modifiers);
        EXPECT_EQ(e.Text(), c.expect);
        // The block has to stay selected after the first key, or this one would have nothing to
        // unindent. Qt reports Shift+Tab as Key_Backtab, so the Tab cases need that key here,
        // while Space keeps its own.
        e.Key(c.key == Qt::Key_Tab ? Qt::Key_Backtab : Qt::Key_Space, Qt::ShiftModifier);
        EXPECT_EQ(e.Text(), "ab\r\ncd\r\n");
    }
    // Without a block: a tab, or spaces up to the next stop.
    EditorInput e("ab");
    e->Caret()->SetTabSpaceCount(4);
    e->SetRowCol(0, 1);
    e.Key(Qt::Key_Tab);
    EXPECT_EQ(e.Text(), "a\tb");
    e->Caret()->SoftTab = true;
    // From column 0 the next stop is column 4, so four blanks go in; the tab character already in
    // the row isn't converted.
    e->SetRowCol(0, 0);
    e.Key(Qt::Key_Tab);
    EXPECT_EQ(e.Text(), "    a\tb");
}

namespace {
// Takes the place of the plain control where a test has to know how often input was refused: the
// override counts the beeps instead of sounding them.
class BeepCounter : public TEditor {
public:
    int Beeps = 0;
    void Beep() override { ++Beeps; }
};
} // namespace

// In a dialog Ctrl+Tab and Ctrl+Shift+Tab leave the editor for the next and previous control, and Esc
// with nothing to clear closes the dialog; a plain Tab stays a character. Outside a dialog nothing leaves.
TEST(EditorKeyboard, InADialogCtrlTabMovesOnAndEscCloses) {
    QDialog Dialog;
    // Qt's tab order follows the order in which the children are created, so these three lines
    // decide which control is next and which is previous. The dialog owns them all and deletes
    // them.
    auto* Before = new QLineEdit(&Dialog);
    auto* Editor = new TEditor(&Dialog);
    auto* After = new QPushButton(QStringLiteral("OK"), &Dialog);
    auto* Layout = new QVBoxLayout(&Dialog);
    for (QWidget* Control : {static_cast<QWidget*>(Before), static_cast<QWidget*>(Editor), static_cast<QWidget*>(After)})
        Layout->addWidget(Control);
    Dialog.show();
    Dialog.activateWindow();
    // Focus is only reported for an active window, so the test ends here if the window doesn't
    // become active; the focus checks below would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
    Editor->setFocus();
    QTest::keyClick(Editor, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Editor);
    QTest::keyClick(Editor, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), After);
    Editor->setFocus();
    QTest::keyClick(Editor, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Before);
    Editor->setFocus();
    QTest::keyClick(Editor, Qt::Key_Escape);
    EXPECT_FALSE(Dialog.isVisible());
    // Rejected tells a cancel by Esc from an accept by the OK button.
    EXPECT_EQ(Dialog.result(), QDialog::Rejected);

    QWidget Window;
    auto* Plain = new TEditor(&Window);
    // A second control that could take the focus. Without it Ctrl+Tab would have nowhere to go and
    // the check on Plain would prove nothing.
    auto* Next = new QPushButton(QStringLiteral("OK"), &Window);
    Next->move(0, 300);
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    Plain->setFocus();
    QTest::keyClick(Plain, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(Plain, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), Plain);
    EXPECT_TRUE(Window.isVisible());
}

TEST(EditorKeyboard, TypedTextGoesInAsWholeShiftJisCharacters) {
    EditorInput e;
    auto counter = std::make_unique<BeepCounter>();
    // The raw pointer has to be taken before the move, which empties the unique_ptr. It stays
    // valid as long as e.Editor holds the control. The new control needs its own resize and show.
    BeepCounter* c = counter.get();
    e.Editor = std::move(counter);
    e->resize(400, 300);
    e->show();
    e.Type(QStringLiteral("a\u3042"));
    EXPECT_EQ(e.Text(), "a\x82\xA0");
    EXPECT_EQ(c->Beeps, 0);
    e.Type(QString::fromUtf8("\xF0\x9F\x98\x80")); // no code page 932 form: refused with one beep, never "?"
    EXPECT_EQ(e.Text(), "a\x82\xA0");
    EXPECT_EQ(c->Beeps, 1);
    // ¢ £ ¬ go in as the forms a file's own take, quietly, as the other JIS forms do.
    e.Type(QStringLiteral("\u00A2\u00A3\u00AC"));
    EXPECT_EQ(e.Text(), "a\x82\xA0\x81\x91\x81\x92\x81\xCA");
    EXPECT_EQ(c->Beeps, 1);
    // Puts back a known text with the caret at its end: column 3, one cell for "a" and two for the
    // double-byte character.
    e->Lines()->SetText("a\x82\xA0");
    e->SetRowCol(0, 3);
    // A lead byte alone never enters the text; a pair does, a single-byte katakana does.
    e->TypeChar("\xE0");
    e->TypeChar("\x82");
    EXPECT_EQ(e.Text(), "a\x82\xA0");
    e->TypeChar("\x82\xA2");
    e->TypeChar("\xB1");
    EXPECT_EQ(e.Text(), "a\x82\xA0\x82\xA2\xB1");
    // Typing into a read-only control must leave the text as it is.
    e->SetReadOnly(true);
    e.Type(QStringLiteral("z"));
    EXPECT_EQ(e.Text(), "a\x82\xA0\x82\xA2\xB1");
}

TEST(EditorMouse, ClickDragAndMarginSelect) {
    EditorInput e("abcdef\r\nghijkl\r\nmnopqr");
    e.Press(e.Cell(0, 1));
    // State 1 means a press has set an anchor but nothing is selected, and a release on the same
    // cell leaves it so. It becomes 2 once a drag covers text.
    EXPECT_EQ(e->SelectionState(), 1);
    e.Release(e.Cell(0, 1));
    EXPECT_EQ(e->Col(), 1);
    EXPECT_EQ(e->SelectionState(), 1);

    e.Drag(e.Cell(0, 1), e.Cell(1, 3));
    EXPECT_EQ(e->SelectionState(), 2);
    EXPECT_EQ(e->GetSelText(), "bcdef\r\nghi");

    // Shift+click stretches from the anchor.
    e.Press(e.Cell(2, 2), Qt::ShiftModifier);
    e.Release(e.Cell(2, 2));
    EXPECT_EQ(e->GetSelText(), "bcdef\r\nghijkl\r\nmn");

    // The left margin selects whole rows, dragging extends over more.
    const QPoint margin(e->GetLeftMargin() - 1, e.Cell(1, 0).y());
    ASSERT_GE(margin.x(), 0);
    e.Press(margin);
    EXPECT_EQ(e->GetSelText(), "ghijkl\r\n");
    e.Move({margin.x(), e.Cell(2, 0).y()});
    e.Release({margin.x(), e.Cell(2, 0).y()});
    // The last row has no line end, so the selection stops behind its text, while row 1 is taken
    // with its line end.
    EXPECT_EQ(e->GetSelText(), "ghijkl\r\nmnopqr");
}

TEST(EditorMouse, DraggingTheSelectionMovesItInOneUndoStep) {
    EditorInput e("abcd\r\nefgh");
    e.Drag(e.Cell(0, 0), e.Cell(0, 2));
    ASSERT_EQ(e->GetSelText(), "ab");
    // A press inside the selection must not clear it yet, as it may be the start of a move. State
    // 1 is that waiting phase, and the first move to another cell turns it into 2.
    e.Press(e.Cell(0, 1));
    EXPECT_EQ(e->SelDragState(), 1);
    e.Move(e.Cell(1, 3));
    EXPECT_EQ(e->SelDragState(), 2);
    e.Move(e.Cell(1, 4));
    e.Release(e.Cell(1, 4));
    EXPECT_EQ(e.Text(), "cd\r\nefghab");
    // The move takes "ab" out of one place and puts it in at another, yet a single Undo must bring
    // back both rows.
    e->Undo();
    EXPECT_EQ(e.Text(), "abcd\r\nefgh");

    // A click inside the selection without a drag drops it; with SelMove off a press starts anew.
    e.Drag(e.Cell(0, 0), e.Cell(0, 2));
    e.Press(e.Cell(0, 1));
    e.Release(e.Cell(0, 1));
    EXPECT_EQ(e->SelectionState(), 0);
    EXPECT_EQ(e.Text(), "abcd\r\nefgh");
    e->Caret()->SelMove = false;
    e.Drag(e.Cell(0, 0), e.Cell(0, 2));
    // The same press now sets a new anchor, so the old selection is gone (state 1) and no drag is
    // pending.
    e.Press(e.Cell(0, 1));
    EXPECT_EQ(e->SelDragState(), 0);
    EXPECT_EQ(e->SelectionState(), 1);
    e.Release(e.Cell(0, 1));
}

TEST(EditorMouse, AMoveDragsTheSelectionOnlyOnceThePressHasLastedTheDelay) {
    EditorInput e("abcd\r\nefgh");
    e->SelDragDelay = 250;
    e.Drag(e.Cell(0, 0), e.Cell(0, 2));
    e.Press(e.Cell(0, 1));
    e.Move(e.Cell(1, 3));
    EXPECT_EQ(e->SelDragState(), 1) << "moved before the delay";
    // Sleeps past the 250 ms delay with the button still down. The move is then repeated, to the
    // same cell, because it is a move after the delay that starts the drag.
    QThread::msleep(300);
    e.Move(e.Cell(1, 3));
    EXPECT_EQ(e->SelDragState(), 2);
    e.Move(e.Cell(1, 4));
    e.Release(e.Cell(1, 4));
    EXPECT_EQ(e.Text(), "cd\r\nefghab");
}

TEST(EditorMouse, KeysWaitWhileTheButtonIsHeld) {
    EditorInput e("abc");
    e.Press(e.Cell(0, 1));
    // A key pressed while the button is down is dropped, not kept for later: the text is unchanged
    // after the release, and the next key puts in just one "x".
    e.Key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    e.Release(e.Cell(0, 1));
    EXPECT_EQ(e.Text(), "abc");
    e.Key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_EQ(e.Text(), "axbc");
}

TEST(EditorMouse, WheelAndRightButtonWaitWhileTheButtonIsHeld) {
    std::string rows;
    for (int k = 0; k < 200; ++k)
        rows += "row\r\n";
    // With 200 rows the view has something to scroll, so a top row of 0 means the wheel was
    // ignored and not that the end was reached.
    EditorInput e(rows);
    e->ShowScrollBars(TEditor::ssBoth);
    QApplication::processEvents();
    e->PopupMenu()->addAction(QStringLiteral("item"));
    // One wheel notch towards the user, sent straight to the viewport. The button state is read at
    // each call, so the event matches what is held at that moment.
    const auto wheel = [&] {
        const QPoint at = e.Cell(1, 1);
        QWheelEvent event(at, e->viewport()->mapToGlobal(at), {}, {0, -120}, QApplication::mouseButtons(), {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(e->viewport(), &event);
    };
    const auto rightClick = [&] {
        const QPoint at = e.Cell(1, 1);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, e->viewport()->mapToGlobal(at));
        QApplication::sendEvent(e->viewport(), &event);
    };
    e.Press(e.Cell(0, 1));
    wheel();
    rightClick();
    EXPECT_EQ(e->TopRow(), 0);
    EXPECT_FALSE(e->PopupMenu()->isVisible());
    e.Release(e.Cell(0, 1));
    // The same two events now work, so it was the held button that stopped them before and not the
    // way they are built.
    wheel();
    EXPECT_GT(e->TopRow(), 0);
    rightClick();
    EXPECT_TRUE(e->PopupMenu()->isVisible());
    e->PopupMenu()->hide();
}

TEST(EditorMouse, TheClickThatBringsTheFocusBackIsIgnored) {
    EditorInput e("abcdef");
    e->SetIgnoreFocusClick(true);
    // Plays the window losing and regaining activation with two events sent directly, so the click
    // that follows comes at once after the focus.
    const auto away = [&] {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(e.Editor.get(), &out);
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(e.Editor.get(), &in);
    };
    away();
    e.Press(e.Cell(0, 4));
    e.Release(e.Cell(0, 4));
    EXPECT_EQ(e->Col(), 0);
    // After a pause the same click counts and moves the caret to column 4.
    QThread::msleep(150);
    e.Press(e.Cell(0, 4));
    e.Release(e.Cell(0, 4));
    EXPECT_EQ(e->Col(), 4);
    e->SetIgnoreFocusClick(false);
    away();
    e.Press(e.Cell(0, 2));
    e.Release(e.Cell(0, 2));
    EXPECT_EQ(e->Col(), 2);
}

namespace {
// The characters the fuzz puts in: a split double-byte character leaves a lone lead byte at a row
// end or pairs its remains with a neighbour, and either decodes to something else.
const QString FuzzAlphabet = QStringLiteral("\t !#$%&()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`"
                                            "abcdefghijklmnopqrstuvwxyz{|}~\u3042\u3044\u3046\u4E9C\u3000\uFF71");

// Decodes row by row, not the text as a whole, because a character cut in two at a wrap would look
// whole again once the rows were joined. Stops at the first character outside the alphabet and
// names its row and code in Bad; Bad is left alone when all rows pass.
bool RowsHoldWholeCharacters(const TEditor& e, std::string& Bad) {
    for (int row = 0; row < e.GetRowCount(); ++row) {
        const QString text = cp932::ToUnicode(e.GetRowString(row));
        for (const QChar c : text)
            if (!FuzzAlphabet.contains(c)) {
                Bad = "row " + std::to_string(row) + " holds U+" + QString::number(c.unicode(), 16).toStdString();
                return false;
            }
    }
    return true;
}
} // namespace

TEST(EditorInputFuzz, RandomKeysAndMouseKeepCharactersWholeAndUndoToTheStart) {
    for (const bool wrap : {false, true}) {
        const std::string start = "\x82\xA0\x88\x9F abc\r\n\tdef\x82\xA4\x88\x9F\r\n    ghi\r\n\r\n\x81\x40jkl";
        EditorInput e(start);
        // The list has to hold the edits of all 600 steps. If old entries were dropped, undoing
        // could not get back to the start text.
        e->SetUndoListMax(100000);
        if (wrap) {
            e->WrapOption()->SetWrapByte(20);
            e->SetWordWrap(true);
        }
        // Cleared after the set-up, so that the undo list begins exactly at the start text.
        e->GetUndoObj().Clear();
        // Fixed seeds make each run repeat the same steps. Every pick advances the generator, so
        // adding or moving one changes all steps after it.
        std::mt19937 random(wrap ? 7 : 3);
        // Gives 0 to n - 1, and n must be above 0. The remainder is taken unsigned so that it
        // can't be negative.
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        // Whatever is typed here must also be in FuzzAlphabet, or the check after each step fails
        // on sound text.
        const std::vector<QString> typed = {"x", "\u3042", " ", "\u4E9C", "\u3000", "9", "\uFF71"};
        const std::vector<int> keys = {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left,
                                       Qt::Key_Right,  Qt::Key_Up,        Qt::Key_Down,   Qt::Key_Home,
                                       Qt::Key_End,    Qt::Key_Tab,       Qt::Key_Backtab};
        for (int step = 0; step < 600; ++step) {
            // Of ten values, 0 to 3 type a character, 4 to 7 press a key, 8 drags and 9 clicks.
            // Overwrite mode is drawn anew each step and is on in about one of twelve.
            const int kind = pick(10);
            e->SetOverWrite(pick(12) == 0);
            if (kind < 4) {
                e.Type(typed[static_cast<std::size_t>(pick(static_cast<int>(typed.size())))]);
            } else if (kind < 8) {
                e.Key(keys[static_cast<std::size_t>(pick(static_cast<int>(keys.size())))],
                      pick(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
            } else {
                // Keeps the argument of pick at 1 or more. Columns go up to 23, past the end of
                // short rows and past the wrap at 20.
                const int rows = std::max(1, e->GetRowCount());
                const QPoint from = e.Cell(pick(std::min(rows, 12)), pick(24));
                const QPoint to = e.Cell(pick(std::min(rows, 12)), pick(24));
                if (kind == 8)
                    e.Drag(from, to);
                else {
                    e.Press(from);
                    e.Release(from);
                }
            }
            std::string bad;
            // Checked after each step, so the message names the step that broke a character, and
            // the fixed seed leads there again.
            ASSERT_TRUE(RowsHoldWholeCharacters(*e, bad)) << "step " << step << ": " << bad;
        }
        while (e->CanUndo())
            e->Undo();
        EXPECT_EQ(e.Text(), start) << (wrap ? "wrapped" : "plain");
    }
}
