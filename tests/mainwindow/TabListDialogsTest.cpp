// The open-tab list dialogs on a real main window: what each lists, what its start hands to the
// window, and the window closing or reordering its tabs from that.
#include "tests/mainwindow/MainWindowFixture.h"

#include "engine/EditorStrings.h"
#include "base/controls/FlatButtons.h"
#include "mainwindow/HandOverText.h"
#include "editor/MorvaEditorsGeneral.h"
#include "base/grids/MorvaUnicodeCheckStrGrid.h"
#include "base/grids/MorvaUnicodeStrGrid.h"
#include "services/OpenRequest.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "services/TabItems.h"
#include "mainwindow/TabListDialogs.h"
#include "mainwindow/TabSets.h"
#include "base/controls/ToolCaptions.h"
#include "base/windows/WindowHandles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>

namespace {

// Checks the row helpers behind the open-tab list dialogs as plain functions, then drives the
// dialogs themselves on a shown main window. The fixture opens real files as tabs and shows a
// dialog; a test then reads its grid, checks or drags rows, starts it, and pumps events until the
// window's tabs have changed. Each grid row ends in the page's window handle as text, and that
// handle leads from the row back to its tab. Tabs are opened before the dialog is shown, and the
// grid is read only after the posted fill has run.
TEST(TabListRows, CompareNamesJoinTheTwoFileNames) {
    const QString Separator = HandOverSeparator();
    EXPECT_EQ(DescribeCompareName(QStringLiteral("DIFF/a/b/one.txt") + Separator + QStringLiteral("/c/two.txt")),
              QStringLiteral("one.txt-two.txt"));
    // Untitled pages have no folder to strip, so their names are taken whole.
    EXPECT_EQ(DescribeCompareName(QStringLiteral("DIFF無題1") + Separator + QStringLiteral("無題2")),
              QStringLiteral("無題1-無題2"));
    // A plain path, with neither prefix nor separator, gives an empty text and not its file name;
    // a caller can tell from this that the page is no compare page.
    EXPECT_EQ(DescribeCompareName(QStringLiteral("/a/one.txt")), QString());
}

TEST(TabListRows, TheModeDecidesWhichRowsAreClosed) {
    // Each row pairs its check mark with the handle text of its page; the result holds handles, in
    // row order.
    const std::vector<TChosenRow> Rows = {{true, "1"}, {false, "2"}, {true, "3"}};
    EXPECT_EQ(HandlesToClose(Rows, kCloseCheckedMode), QStringList({"1", "3"}));
    // Keep mode turns the marks round: 1 and 3 are checked and stay, so only 2 is closed.
    EXPECT_EQ(HandlesToClose(Rows, kKeepCheckedMode), QStringList({"2"}));
    const std::vector<TChosenRow> NoneChecked = {{false, "1"}, {false, "2"}};
    // With nothing checked, keep mode closes both rows, while close mode returns an empty list.
    EXPECT_EQ(HandlesToClose(NoneChecked, kKeepCheckedMode), QStringList({"1", "2"}));
    EXPECT_TRUE(HandlesToClose(NoneChecked, kCloseCheckedMode).isEmpty());
}

TEST(TabListRows, OnlyADropOnAnotherDataRowMoves) {
    struct Case {
        int Start, Target, Rows, Expected;
    };
    // Row 0 is the header, so with 4 rows the valid targets are 1 to 3. A drop from 1 on 3 returns
    // 3; the row itself, the header, row 4 past the end, and -1 on either side return -1, meaning
    // no move.
    for (const Case& C : {Case{1, 3, 4, 3}, Case{3, 1, 4, 1}, Case{2, 2, 4, -1}, Case{2, 0, 4, -1},
                          Case{2, 4, 4, -1}, Case{-1, 2, 4, -1}, Case{2, -1, 4, -1}})
        EXPECT_EQ(SortDropRow(C.Start, C.Target, C.Rows), C.Expected) << C.Start << "->" << C.Target;
}

class TabListDialogs : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MakeForm();
        ShowAndSettle(*Form);
    }
    // Returns once the text has been read, so that a dialog opened next finds finished documents.
    // A null editor ends the check before the wait and is reported as a failure.
    TMorvaEditorSP* Open(const char* Name, const QByteArray& Text) {
        TMorvaEditorSP* Editor = Form->NewEditor(TOpenRequest(WriteTestFile(Dir, Name, Text)));
        EXPECT_TRUE(Editor && PumpUntil([&] { return !Editor->FLoading; }));
        return Editor;
    }
    // Null for an index without a page, and for a page of another class.
    TTBXMorvaDragPanel* Page(int Index) { return qobject_cast<TTBXMorvaDragPanel*>(Form->FFirstTab->widget(Index)); }
    // Builds the same decimal text that the grids keep in their handle column, so the two can be
    // compared directly.
    static QString Handle(QWidget* Page) { return QString::number(WindowHandleOf(Page)); }
    // Reads the caption kept by each page, from left to right, and not the text drawn on the tab.
    QStringList TabNames() {
        QStringList Names;
        for (int i = 0; i < Form->FFirstTab->count(); ++i)
            Names << Page(i)->GetCaptionText();
        return Names;
    }
    // Shows the dialog and lets its posted after-show work run.
    template <class T> void ShowAndFill(T* Dialog) {
        // Shown with show, not run in a modal loop, so the test keeps control; the second pass
        // takes up work that the first one left queued.
        Dialog->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

TEST_F(TabListDialogs, ChooseAndCloseListsEveryTabAndClosesTheCheckedOnes) {
    Open("one.txt", "1\r\n");
    Open("two.txt", "2\r\n");
    Open("three.txt", "3\r\n");
    // A QPointer turns null when the dialog is deleted, which the last line of this test relies
    // on.
    QPointer<TChoiceAndClose> Dialog = new TChoiceAndClose(Form.get());
    // Must be set before the dialog is shown: the window title and the left caption are both
    // expected to carry it.
    Dialog->FInstruction = QStringLiteral("選択して閉じる");
    ShowAndFill(Dialog.data());
    TMorvaTBXCheckStrGridDiffW* Grid = Dialog->MorvaTBXCheckStrGrid1;
    ASSERT_EQ(Grid->RowCount(), 4);
    EXPECT_EQ(Grid->RowTexts(0), QStringList({"", "ファイル名", "ファイルパス", ""}));
    EXPECT_EQ(Grid->FixedRows(), 1);
    // The columns are check state, file name, folder with a closing slash, and handle. Row 2
    // belongs to page 1, since the header takes row 0.
    EXPECT_EQ(Grid->RowTexts(2), QStringList({"0", "two.txt", Dir.path() + "/", Handle(Page(1))}));
    EXPECT_TRUE(Grid->isColumnHidden(3));
    QString Hint;
    // The hint handler is called directly, without a mouse, and writes its answer into Hint.
    Grid->OnRowHint(Grid, 2, Hint);
    EXPECT_EQ(Hint, Dir.filePath(QStringLiteral("two.txt"))) << "the row hint is the full path";
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("選択して閉じる"));
    EXPECT_EQ(Dialog->TBXMorvaToolLeftCaption1->Caption(), QStringLiteral("選択して閉じる"));
    EXPECT_EQ(Dialog->CoolFlatButton1->text(), QStringLiteral("閉じる"));

    // Cells are addressed by column first, then row. Checking rows 1 and 3 picks one.txt and
    // three.txt, which leaves two.txt.
    Grid->SetCells(0, 1, QStringLiteral("1"));
    Grid->SetCells(0, 3, QStringLiteral("1"));
    Dialog->CoolFlatButton1->click();
    // Closing may go on after the click has returned, so the count is waited for.
    ASSERT_TRUE(PumpUntil([&] { return Form->FFirstTab->count() == 1; }));
    EXPECT_EQ(TabNames(), QStringList({"two.txt"}));
    EXPECT_TRUE(PumpUntil([&] { return Dialog.isNull(); }));
}

TEST_F(TabListDialogs, KeepingTheCheckedTabsClosesTheOthersButNotALockedOne) {
    Open("one.txt", "1\r\n");
    Open("two.txt", "2\r\n");
    Open("three.txt", "3\r\n");
    Open("four.txt", "4\r\n");
    // Index 2 is three.txt, the tab that must outlive the closing although its row stays
    // unchecked.
    SetTabItemLocked(TTabItem{Form->FFirstTab, 2}, true);
    QPointer<TChoiceAndClose> Dialog = new TChoiceAndClose(Form.get());
    Dialog->FMode = kKeepCheckedMode;
    Dialog->FInstruction = QStringLiteral("選択して残す");
    ShowAndFill(Dialog.data());
    EXPECT_EQ(Dialog->CoolFlatButton1->text(), QStringLiteral("残す"));
    // Row 4 is four.txt. Of the three unchecked tabs, one.txt and two.txt close and the locked
    // three.txt stays, so 4 - 2 = 2 remain.
    Dialog->MorvaTBXCheckStrGrid1->SetCells(0, 4, QStringLiteral("1"));
    Dialog->CoolFlatButton1->click();
    ASSERT_TRUE(PumpUntil([&] { return Form->FFirstTab->count() == 2; }));
    EXPECT_EQ(TabNames(), QStringList({"three.txt", "four.txt"}));
}

TEST_F(TabListDialogs, SortListsComparePagesByTheirFilesAndAppliesTheDraggedOrder) {
    Open("one.txt", "1\r\n");
    Open("two.txt", "2\r\n");
    Open("three.txt", "3\r\n");
    Open("four.txt", "4\r\n");
    // The compare page takes the pages of one.txt and two.txt over.
    ASSERT_TRUE(Form->FTabSets->CompareTwoPages(WindowHandleOf(Page(0)), WindowHandleOf(Page(1))));
    // One compare page replaces two of the four: 4 - 2 + 1 = 3. The order is now three.txt,
    // four.txt, compare page.
    ASSERT_EQ(Form->FFirstTab->count(), 3);
    QPointer<TSortWindow> Dialog = new TSortWindow(Form.get());
    ShowAndFill(Dialog.data());
    TMorvaTBXUnicodeStrGrid* Grid = Dialog->MorvaTBXStrGrid1;
    ASSERT_EQ(Grid->RowCount(), 4);
    EXPECT_EQ(Grid->RowTexts(0), QStringList({"ファイル名", "ファイルパス", ""}));
    // This grid has no check column, so the path column is 1; for a compare page it holds the
    // joined names in place of a folder.
    EXPECT_EQ(Grid->Cells(1, 3), QStringLiteral("one.txt-two.txt"));
    EXPECT_EQ(Grid->Cells(2, 3), Handle(Page(2)));

    // A drop on the header row moves nothing; a drop on row 3 moves the row there.
    Grid->SetRow(1);
    // The drag starts from the current row, so SetRow has to come first.
    Dialog->StartRowDrag();
    Dialog->EndRowDrag(0);
    EXPECT_EQ(Grid->Cells(0, 1), QStringLiteral("three.txt"));
    Grid->SetRow(1);
    Dialog->StartRowDrag();
    Dialog->DragOverRow(3);
    // Taking row 1 to row 3 turns three, four, compare into four, compare, three.
    Dialog->EndRowDrag(3);
    EXPECT_EQ(Grid->Cells(0, 3), QStringLiteral("three.txt"));
    EXPECT_EQ(Grid->Cells(0, 1), QStringLiteral("four.txt"));

    // Dragging rows has not touched the tabs yet, so the compare page is still at index 2 here;
    // after the start it is elsewhere.
    const QString Compare = Page(2)->GetCaptionText();
    Dialog->CoolFlatButton1->click();
    ASSERT_TRUE(PumpUntil([&] { return Page(0)->GetCaptionText() == QStringLiteral("four.txt"); }));
    EXPECT_EQ(TabNames(), QStringList({"four.txt", Compare, "three.txt"}));
}

TEST_F(TabListDialogs, AClickedRowShowsTheFirstTenLinesOfItsDocument) {
    QByteArray Text;
    // Twelve lines, two more than the preview takes, so that the cut shows.
    for (int Line = 1; Line <= 12; ++Line)
        Text += "line " + QByteArray::number(Line) + "\r\n";
    Open("long.txt", Text);
    Open("other.txt", "x\r\n");
    QPointer<TSortWindow> Dialog = new TSortWindow(Form.get());
    ShowAndFill(Dialog.data());
    Dialog->ShowRowPreview(Handle(Page(0)));
    EXPECT_EQ(Dialog->PreviewEditor->Lines()->Count(), 10);
    // Lines count from 0, so index 9 is the tenth and last.
    EXPECT_EQ(Dialog->PreviewEditor->Lines()->Get(9), "line 10");
    EXPECT_TRUE(Dialog->PreviewEditor->ReadOnly());
    // A handle text that is no number empties the preview, so the former document's lines do not
    // stay on show.
    Dialog->ShowRowPreview(QStringLiteral("not a number"));
    EXPECT_TRUE(Dialog->PreviewEditor->Lines()->Text().empty());
    Dialog->close();
}

TEST_F(TabListDialogs, WithTwoDocumentsTheCompareChoiceStartsAtOnce) {
    Open("one.txt", "a\r\nb\r\n");
    Open("two.txt", "a\r\nc\r\n");
    // With two.txt current, one.txt is the only document left to compare it with, so there is
    // nothing to choose; it also comes first in the page's name.
    Form->FFirstTab->setCurrentIndex(1);
    ShowCompareChoiceDialog(*Form);
    // The compare page takes both documents over.
    ASSERT_TRUE(PumpUntil([&] { return Form->FFirstTab->count() == 1 && qobject_cast<TTBXMorvaDiffBasicPanel*>(Page(0)); }));
    auto* Compare = qobject_cast<TTBXMorvaDiffBasicPanel*>(Page(0));
    const QString Separator = HandOverSeparator();
    EXPECT_EQ(Compare->GetFullName(), QStringLiteral("DIFF") + Dir.filePath("one.txt") + Separator + Dir.filePath("two.txt"));
    // The dialog is looked up as a child of the window, so this waits until it has been deleted,
    // not just hidden.
    EXPECT_TRUE(PumpUntil([&] { return !Form->findChild<TDiffWindow*>(); }));
}

TEST_F(TabListDialogs, TheCompareChoiceNamesWhatIsWrongWithTheStart) {
    Open("one.txt", "a\r\n");
    Open("two.txt", "b\r\n");
    TMorvaEditorSP* Current = Open("three.txt", "c\r\n");
    QPointer<TDiffWindow> Dialog = new TDiffWindow(Form.get());
    ShowAndFill(Dialog.data());
    TMorvaTBXCheckStrGridDiffW* Grid = Dialog->MorvaTBXCheckStrGrid1;
    ASSERT_EQ(Grid->RowCount(), 3) << "the current document is not listed";
    EXPECT_EQ(Grid->Cells(1, 1), QStringLiteral("one.txt"));
    // The current document is one side of the comparison; the dialog knows it by handle, and the
    // rows offer the other side.
    EXPECT_EQ(Dialog->FCurrentHandle, WindowHandleOf(Page(2)));

    Dialog->Apply();
    EXPECT_EQ(Dialog->LabelMsg->text(), QStringLiteral("比較元ファイルを選択してください"));
    // Two checked rows are as wrong as none, but get a text of their own that asks for exactly
    // one.
    Grid->SetCells(0, 1, QStringLiteral("1"));
    Grid->SetCells(0, 2, QStringLiteral("1"));
    Dialog->Apply();
    EXPECT_EQ(Dialog->LabelMsg->text(), QStringLiteral("比較元ファイルを1つ選択してください"));

    // A document still loading stops the start for good, until the dialog is closed.
    Grid->SetCells(0, 2, QStringLiteral("0"));
    // Set by hand to stand for a running load. Only row 1 is checked now, so loading is the one
    // thing left that can stop the start.
    Current->FLoading = true;
    Dialog->Apply();
    EXPECT_EQ(Dialog->LabelMsg->text(), QStringLiteral("ファイル読み込み中です。"));
    Current->FLoading = false;
    // The choice is valid and the load is over, yet nothing starts: the message is empty and the
    // three tabs are untouched.
    Dialog->Apply();
    EXPECT_EQ(Dialog->LabelMsg->text(), QString());
    EXPECT_EQ(Form->FFirstTab->count(), 3);
    Dialog->close();
}

TEST_F(TabListDialogs, TheWindowCommandsOpenTheirDialogs) {
    Open("one.txt", "1\r\n");
    Open("two.txt", "2\r\n");
    struct Case {
        const char* Command;
        QString Caption, Title, Instruction;
    };
    // In Qt texts a single & marks the shortcut letter, while && stands for one plain ampersand.
    for (const Case& C : {Case{"ActionChoiceAndClose", "タブを選択して閉じる(&C)", "選択して閉じる", "選択して閉じる"},
                          Case{"ActionChoiceAndOtherClose", "タブを選択して残す(&R)", "選択して残す", "選択して残す"},
                          Case{"ActionSortTab", "タブの並び替え", "タブ並び替え", "Drag&&Dropで並び替えします"}}) {
        QAction* Command = Form->Action(QString::fromLatin1(C.Command));
        ASSERT_NE(Command, nullptr) << C.Command;
        EXPECT_EQ(Command->text(), C.Caption);
        QString Title, Instruction;
        // The dialog is modal: it is read and closed from inside its own loop.
        QTimer::singleShot(300, [&] {
            if (auto* Dialog = qobject_cast<TPreviewForm*>(QApplication::activeModalWidget())) {
                Title = Dialog->windowTitle();
                Instruction = Dialog->TBXMorvaToolLeftCaption1->Caption();
                Dialog->close();
            }
        });
        // Returns only when the dialog's loop has ended, so Title and Instruction are filled by
        // then and the references held by the callback are still valid.
        Command->trigger();
        EXPECT_EQ(Title, C.Title) << C.Command;
        EXPECT_EQ(Instruction, C.Instruction) << C.Command;
    }
    EXPECT_EQ(Form->FFirstTab->count(), 2) << "a cancelled dialog changes nothing";

    // The window menu offers choosing tabs once there is more than one.
    Form->BuildWindowMenu(Form->mnuWindow);
    QStringList Items;
    // The entries are recognised by their ItemName property, so other entries of the menu are
    // passed over whatever their texts are.
    for (QAction* Item : Form->mnuWindow->actions())
        if (const QString Name = Item->property("ItemName").toString();
            Name == QStringLiteral("mnuWindowSub11") || Name == QStringLiteral("mnuWindowSub12")) {
            Items << Item->property("ItemName").toString();
            EXPECT_TRUE(Item->isEnabled());
        }
    // The list keeps menu order, so this also checks that Sub11 stands before Sub12.
    EXPECT_EQ(Items, QStringList({"mnuWindowSub11", "mnuWindowSub12"}));
    QMenu* Phrases = Form->findChild<QMenu*>(QStringLiteral("mnuTeikei"));
    ASSERT_NE(Phrases, nullptr);
    EXPECT_TRUE(Phrases->actions().contains(Form->Action(QStringLiteral("SpTBXTeikeiIns"))));
}

} // namespace
