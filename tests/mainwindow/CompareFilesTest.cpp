// Comparing two files from the main window: a compare page in the first tab set, the compare tools
// shown only while such a page is in front, the state copied to a twin, and what is left when the
// page goes.
#include "tests/mainwindow/MainWindowFixture.h"

#include "mainwindow/CommandLineOpen.h"
#include "services/OpenRequest.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TabSets.h"
#include "mainwindow/WindowRefresh.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>

namespace {

// Puts two small files through OpenCompareFiles and checks the compare page that results: its
// counts and aligned rows, the toolbar that follows it, its twin in the second tab set, and its
// new compare after a save. The tests make the form first, because the helpers read Form, then
// look the page up by its type and stop if there is none. What they expect follows from the few
// lines written to the files, so changing those texts means working the counts out again.
class CompareFiles : public MainWindowTest {
protected:
    QString Write(const char* Name, const QByteArray& Bytes) { return WriteTestFile(Dir, Name, Bytes); }

    TTBXMorvaDiffBasicPanel* ComparePage() {
        for (int i = 0; i < Form->FFirstTab->count(); ++i)
            if (auto* Page = qobject_cast<TTBXMorvaDiffBasicPanel*>(Form->FFirstTab->widget(i)))
                return Page;
        return nullptr;
    }

    // Asks whether the toolbar would show within the form, so the answer does not depend on the
    // form itself being on screen.
    bool ToolsShown() { return Form->SpTBXToolbarDiff->isVisibleTo(Form.get()); }
};

TEST_F(CompareFiles, OpenCompareFilesComparesInANewFirstSetPage) {
    MakeForm();
    ShowAndSettle(*Form);
    Form->NewEditor(TOpenRequest(QString()));
    const int Before = Form->FFirstTab->count();
    // With no other page in the set, index 0 further down would be the compare page itself.
    ASSERT_GE(Before, 1);
    OpenCompareFiles(*Form, Write("one.txt", "a\r\nb\r\nc\r\n"), Write("two.txt", "a\r\nx\r\ny\r\nc\r\n"));
    TTBXMorvaDiffBasicPanel* Page = ComparePage();
    ASSERT_NE(Page, nullptr);
    EXPECT_EQ(Form->FFirstTab->count(), Before + 1);
    EXPECT_GT(Page->Tag, TTabSets::kTagBase);
    // Line b pairs with x as one changed line, and y has no partner, so it counts as right only.
    // The rows are a, b/x, y, c, which makes four in the right pane.
    const TMorvaDiffResult Result = Page->GetDiffResult();
    EXPECT_EQ(Result.LeftOnly, 0);
    EXPECT_EQ(Result.Changed, 1);
    EXPECT_EQ(Result.RightOnly, 1);
    EXPECT_EQ(Page->RightPane()->GetRowCount(), 4);
    EXPECT_TRUE(Page->FromFiles());
    EXPECT_TRUE(Page->GetDisplayName().startsWith(QStringLiteral("DIFF ")));

    // The compare tools come with the compare page and go with any other page.
    Form->FFirstTab->setCurrentWidget(Page);
    EXPECT_TRUE(ToolsShown());
    EXPECT_TRUE(Form->IsDiffPageActive(Page->RightPane()));
    EXPECT_EQ(Form->GetDiffPage(Page->LeftPane()), Page);
    Form->FFirstTab->setCurrentIndex(0);
    EXPECT_FALSE(ToolsShown());
    Form->FFirstTab->setCurrentWidget(Page);
    EXPECT_TRUE(ToolsShown());

    // The page going takes the window back to the last tab of the first set.
    Form->FTabSets->LockTabRedraw();
    // Starts from the first tab, so that ending on the last one is a real move whenever more than
    // one page is left.
    Form->FFirstTab->setCurrentIndex(0);
    delete Page;
    EXPECT_TRUE(PumpUntil([&] { return !Form->FTabSets->TabRedrawLocked(); }));
    EXPECT_EQ(Form->FFirstTab->currentIndex(), Form->FFirstTab->count() - 1);
}

TEST_F(CompareFiles, AnUnreadableFileLeavesNoComparePage) {
    MakeForm();
    const int Before = Form->FFirstTab->count();
    OpenCompareFiles(*Form, Dir.filePath(QStringLiteral("missing.txt")), Write("two.txt", "a\r\n"));
    EXPECT_EQ(ComparePage(), nullptr);
    // The count would also show a page of another kind left behind by the failed open.
    EXPECT_EQ(Form->FFirstTab->count(), Before);
}

TEST_F(CompareFiles, CopyCompareStateGivesTheTwinTheOptionsAndCounts) {
    MakeForm();
    OpenCompareFiles(*Form, Write("one.txt", "a\r\nb\r\n"), Write("two.txt", "a\r\nc\r\nd\r\n"));
    TTBXMorvaDiffBasicPanel* Page = ComparePage();
    ASSERT_NE(Page, nullptr);
    Page->IgnoreCaseBox()->setChecked(true);
    Page->RecompareOnSaveBox()->setChecked(false);
    TTBXMorvaDiffPanel* Other = Form->FTabSets->CreateDiffPage(false, -1);
    // A right pane is given for the source and a left pane for the target: either pane stands for
    // its whole page.
    CopyCompareState(Page->RightPane(), Other->LeftPane());
    EXPECT_TRUE(Other->IgnoreCaseBox()->isChecked());
    EXPECT_FALSE(Other->RecompareOnSaveBox()->isChecked());
    // The test runs no compare on Other, so the counts must come with the copy: b against c is the
    // change, d the extra line on the right.
    EXPECT_EQ(Other->GetDiffResult().Changed, 1);
    EXPECT_EQ(Other->GetDiffResult().RightOnly, 1);
}

TEST_F(CompareFiles, TheSecondTabSetGetsATwinOfTheComparePage) {
    MakeForm();
    OpenCompareFiles(*Form, Write("one.txt", "a\r\nb\r\n"), Write("two.txt", "a\r\nc\r\n"));
    TTBXMorvaDiffBasicPanel* Page = ComparePage();
    ASSERT_NE(Page, nullptr);
    Form->FTabSets->ToggleSecondTabSet(true);
    auto* Twin = qobject_cast<TTBXMorvaDiffBasicPanel*>(Form->FTabSets->FindPairedPanel(Page));
    ASSERT_NE(Twin, nullptr);
    // A twin is numbered as its page plus kTagBase.
    EXPECT_EQ(Twin->Tag, Page->Tag + TTabSets::kTagBase);
    EXPECT_EQ(Twin->RightPane()->GetDocumentText(true), Page->RightPane()->GetDocumentText(true));
    EXPECT_EQ(Twin->GetDiffResult().Changed, 1);
}

TEST_F(CompareFiles, SavingAPaneComparesAgainWhenThePageAsks) {
    MakeForm();
    const QString Right = Write("two.txt", "a\r\nx\r\n");
    OpenCompareFiles(*Form, Write("one.txt", "a\r\nb\r\n"), Right);
    TTBXMorvaDiffBasicPanel* Page = ComparePage();
    ASSERT_NE(Page, nullptr);
    ASSERT_EQ(Page->GetDiffResult().Changed, 1);
    // The order matters: the pass without a new compare expects the 1 from the opening. The second
    // pass puts b back, which makes the files equal, and the count falls to 0 only through a new
    // compare.
    for (const bool Recompare : {false, true}) {
        Page->RecompareOnSaveBox()->setChecked(Recompare);
        // "a\r\n" takes offsets 0 to 2, the line break counting as two, so offset 3 is the letter
        // of the second line.
        Page->RightPane()->SetSelStart(3);
        Page->RightPane()->SetSelLength(1);
        Page->RightPane()->SetSelText(Recompare ? "b" : "y");
        SaveDocumentInPlace(Page->RightPane());
        EXPECT_EQ(Page->GetDiffResult().Changed, Recompare ? 0 : 1) << Recompare;
    }
    QFile Saved(Right);
    ASSERT_TRUE(Saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(Saved.readAll(), QByteArray("a\r\nb\r\n"));
}

} // namespace
