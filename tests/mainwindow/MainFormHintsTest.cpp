// The main window's hints over tabs and other controls, and the status item that names the page
// under the mouse.
#include "tests/mainwindow/ShownMainForm.h"

#include "base/controls/HintWindows.h"
#include "base/windows/WindowHandles.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabHints.h"
#include "mainwindow/TabSets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QTabBar>
#include <QToolButton>

namespace {

// Adds the two hint helpers to the shared fixture of a shown main window.
class MainFormHints : public ShownMainForm {
protected:
    // Asks for the hint of a tab as the application would after the mouse rested on it.
    bool HintOverTab(int Index) {
        // The handler expects a position on the screen, so the centre of the tab is mapped from
        // the tab bar to global coordinates.
        QTabBar* Bar = Window->FFirstTab->tabBar();
        return Window->ApplicationEvents1ShowHint(Bar, Bar->mapToGlobal(Bar->tabRect(Index).center()));
    }
    // Names the class of the hint window now showing, or gives an empty string when there is none.
    QString ShownKind() const {
        TOwnedHint* Shown = Window->ShownHintWindow();
        return Shown ? QString::fromLatin1(Shown->metaObject()->className()) : QString();
    }
};

// Compares hint text, hint window class and status label for a page with a file, a compare page
// and a page without a file.
TEST_F(MainFormHints, ANamedACompareAndAnUntitledTabEachShowTheirNameInTheirHintAndStatusItem) {
    TMorvaEditorSP* A = Open("a.txt");
    TMorvaEditorSP* B = Open("b.txt");
    TMorvaEditorSP* C = Open("c.txt");
    ASSERT_TRUE(A && B && C);
    auto* Untitled = Window->FTabSets->GetEditorDragPanel(Window->NewEditor(QString()));
    ASSERT_TRUE(Untitled);
    // The compare page takes the pages of b.txt and c.txt over.
    TTBXMorvaDiffPanel* Compare = Window->FTabSets->CompareTwoPages(
        WindowHandleOf(Window->FTabSets->GetEditorDragPanel(B)), WindowHandleOf(Window->FTabSets->GetEditorDragPanel(C)));
    ASSERT_TRUE(Compare);
    // Looked up after the comparison was made, since taking over two pages moves the remaining
    // tabs. An index of -1 would mean that the page is gone.
    const int Named = Window->FFirstTab->indexOf(Window->FTabSets->GetEditorDragPanel(A));
    const int UntitledIndex = Window->FFirstTab->indexOf(Untitled);
    const int CompareIndex = Window->FFirstTab->indexOf(Compare);
    ASSERT_GE(Named, 0);
    ASSERT_GE(UntitledIndex, 0);
    ASSERT_GE(CompareIndex, 0);

    ASSERT_TRUE(HintOverTab(Named));
    // The full path goes into the hint and the status label; the bare file name is kept apart in
    // HintFileName.
    EXPECT_EQ(HintText, A->FFileName);
    EXPECT_EQ(HintFileName, QStringLiteral("a.txt"));
    EXPECT_EQ(ShownKind(), QStringLiteral("TFileThemeHintWindow"));
    EXPECT_EQ(Status->text(), A->FFileName);
    EXPECT_TRUE(HasContent(Shot(*Window->ShownHintWindow(), "tab-hint-file")));

    ASSERT_TRUE(HintOverTab(CompareIndex));
    EXPECT_TRUE(HintText.startsWith(QStringLiteral("DIFF"))) << HintText.toStdString();
    EXPECT_TRUE(HintText.contains(QStringLiteral("b.txt"))) << HintText.toStdString();
    EXPECT_EQ(ShownKind(), QStringLiteral("TDIFFThemeHintWindow"));
    EXPECT_EQ(Status->text(), QStringLiteral("DIFF"));
    EXPECT_TRUE(HasContent(Shot(*Window->ShownHintWindow(), "tab-hint-compare")));

    ASSERT_TRUE(HintOverTab(UntitledIndex));
    EXPECT_EQ(HintText, Untitled->GetCaptionText());
    // Guards the comparison above, which two empty captions would also satisfy.
    EXPECT_FALSE(HintText.isEmpty());
    EXPECT_EQ(ShownKind(), QStringLiteral("TNormalHintWindow"));
    EXPECT_EQ(Status->text(), Untitled->GetCaptionText());
}

// Measures the pause between the request for a button's hint and its appearance when a tab's hint
// was showing just before.
TEST_F(MainFormHints, AnotherControlsHintWaitsHalfASecondAfterATabHint) {
    Open("a.txt");
    ASSERT_TRUE(HintOverTab(0));
    ASSERT_TRUE(Window->ShownHintWindow());
    QToolButton* All = Window->SpTBXItemTabAll;
    ASSERT_FALSE(All->toolTip().isEmpty());
    QHelpEvent Request(QEvent::ToolTip, QPoint(2, 2), All->mapToGlobal(QPoint(2, 2)));
    // The clock starts before the request is sent, so the measured time cannot be shorter than the
    // real wait.
    QElapsedTimer Waited;
    Waited.start();
    QApplication::sendEvent(All, &Request);
    // The tab's hint is taken down while the event is handled, before any timer can run.
    EXPECT_EQ(Window->ShownHintWindow(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Window->ShownHintWindow() != nullptr; }));
    // A slow machine only lengthens the wait; a coarse timer may end a twentieth early.
    EXPECT_GE(Waited.elapsed(), kHintReshowMs * 9 / 10);
    EXPECT_EQ(HintText, All->toolTip());
    EXPECT_EQ(ShownKind(), QStringLiteral("TNormalHintWindow"));
}

} // namespace
