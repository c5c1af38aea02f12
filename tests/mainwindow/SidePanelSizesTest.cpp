// The side panel's list heights: the halved and the stored layouts, kept when the panel closes and
// given back when it opens; and the file URL that the file image drags out.
#include "mainwindow/KestrinTeBasicOLEForm.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "editor/MorvaEditorSP.h"
#include "base/grids/MorvaUnicodeStrGridShell.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/SidePanelSizes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QMimeData>
#include <QTabWidget>
#include <QTreeView>
#include <QUrl>

#include <memory>

TEST(SideListHeights, HalvedOrStoredCutToTheRoomAndRaisedToTheMinimum) {
    struct Case {
        const char* What;
        bool Halved;
        std::array<int, 3> Stored, Expected;
    };
    // Client 500, tab bar 21, captions 18: halved (476 div 2) - 72; the room for stored ones 456.
    const Case Cases[] = {
        {"halved", true, {100, 100, 100}, {166, 166, 166}},
        {"stored as they are", false, {120, 180, 200}, {120, 180, 200}},
        {"too small and too large", false, {5, 1000, 456}, {20, 456, 456}},
    };
    // The halved row ignores its stored 100s. The second row adds up to 500, more than the room of
    // 456, and still passes: each height is limited by itself, not the sum. In the third, 5 is
    // raised to 20, 1000 is cut to 456, and 456 stays, so the upper limit is inclusive.
    for (const Case& C : Cases)
        EXPECT_EQ(SideListHeights(500, 21, 18, C.Halved, C.Stored), C.Expected) << C.What;
}

namespace {

// Prefs outlives a single test, so the fixture puts back the seven panel settings that its tests
// overwrite.
class SidePanel : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The order has to match the std::tie in TearDown: two swapped fields of the same type
        // would still compile and be restored into each other.
        FSaved = {Prefs.FLeftbarHalfHeight, Prefs.FShowLeftBar,          Prefs.FFixShowLeftBar, Prefs.FLeftBarWidth,
                  Prefs.FListBoxFavFileHeight, Prefs.FListViewHistoryHeight, Prefs.FShellTreeViewUn1Height};
    }
    void TearDown() override {
        std::tie(Prefs.FLeftbarHalfHeight, Prefs.FShowLeftBar, Prefs.FFixShowLeftBar, Prefs.FLeftBarWidth,
                 Prefs.FListBoxFavFileHeight, Prefs.FListViewHistoryHeight, Prefs.FShellTreeViewUn1Height) = FSaved;
        MainWindowTest::TearDown();
    }
    // The heights as shown: the drive sheet is visited for its tree, then the first sheet again.
    static std::array<int, 3> ListHeights(TKestMainForm& Window) {
        // A page that has just become current is laid out while events are processed, so each
        // height is read only after that. The result has the order of the stored heights, with the
        // tree last, and the first sheet is left showing.
        Window.SpTBXDockablePanelLeft->setCurrentIndex(2);
        QApplication::processEvents();
        const int Tree = Window.ShellTreeViewQu1->height();
        Window.SpTBXDockablePanelLeft->setCurrentIndex(0);
        QApplication::processEvents();
        return {Window.ListBoxFavFile->height(), Window.ListViewHistory->height(), Tree};
    }

private:
    std::tuple<bool, bool, bool, int, int, int, int> FSaved;
};

TEST_F(SidePanel, ListHeightsAreStoredWhenThePanelClosesAndGivenBackWhenItOpens) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    // Set only after the window has settled, so that nothing done during its start can replace
    // these values before the click opens the panel.
    Prefs.FLeftbarHalfHeight = false;
    Prefs.FShowLeftBar = false;
    Prefs.FFixShowLeftBar = true;
    Prefs.FLeftBarWidth = 220;
    std::tie(Prefs.FListBoxFavFileHeight, Prefs.FListViewHistoryHeight, Prefs.FShellTreeViewUn1Height) =
        std::tuple{100, 90, 130};
    Window.resize(900, 700);
    QApplication::processEvents();

    Window.TBXNeoLeftButtonClick();
    ASSERT_TRUE(Window.TBXToolWindowNeoLeftBar->isVisible());
    EXPECT_EQ(ListHeights(Window), (std::array<int, 3>{100, 90, 130}));

    // The user's later sizes are what closing the panel keeps.
    Window.ListViewHistory->setFixedHeight(70);
    Window.TBXToolWindowNeoLeftBar->setFixedWidth(260);
    Window.SpTBXVisibilityToggleItem5->trigger();
    ASSERT_FALSE(Window.TBXToolWindowNeoLeftBar->isVisible());
    // Only the history list and the panel width were changed, so 70 and 260 are new while the
    // favourites keep their 100.
    EXPECT_EQ(Prefs.FListViewHistoryHeight, 70);
    EXPECT_EQ(Prefs.FListBoxFavFileHeight, 100);
    EXPECT_EQ(Prefs.FLeftBarWidth, 260);

    // Closed, nothing is taken from the hidden lists; opened again, the stored heights are laid out.
    Prefs.FListBoxFavFileHeight = 150;
    // The preference now says 150 while the hidden list was last laid out at 100; storing from the
    // list here would lose the 150.
    Window.StoreSidePanelSizes();
    EXPECT_EQ(Prefs.FListBoxFavFileHeight, 150);
    Window.SpTBXVisibilityToggleItem5->trigger();
    ASSERT_TRUE(Window.TBXToolWindowNeoLeftBar->isVisible());
    EXPECT_EQ(ListHeights(Window), (std::array<int, 3>{150, 70, 130}));

    Prefs.FLeftbarHalfHeight = true;
    // The panel is already open, so no opening will apply the changed preference and the layout is
    // called directly.
    Window.LayOutSidePanelHeights();
    const std::array<int, 3> Halved = ListHeights(Window);
    EXPECT_EQ(Halved[0], Halved[1]);
    EXPECT_EQ(Halved[1], Halved[2]);
    // Three lists all held at the minimum would be equal too; being above it shows that the height
    // comes from halving the room.
    EXPECT_GT(Halved[0], kMinSideListHeight);
}

TEST(FileDragData, CarriesTheDocumentAsOneAbsoluteFileUrl) {
    // The caller owns the returned data, hence the unique_ptr.
    const std::unique_ptr<QMimeData> Absolute(FileDragData(QStringLiteral("/tmp/some folder/a b.txt")));
    EXPECT_EQ(Absolute->urls(), QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/some folder/a b.txt"))});
    EXPECT_TRUE(Absolute->urls().front().isLocalFile());
    const std::unique_ptr<QMimeData> Relative(FileDragData(QStringLiteral("rel.txt")));
    EXPECT_EQ(Relative->urls().front().toLocalFile(), QDir::current().absoluteFilePath(QStringLiteral("rel.txt")));
}

TEST_F(SidePanel, OnlyADocumentWithItsFileOnDiskIsDraggedOutAndOnlyAfterAPress) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    QStringList Dragged;
    // Records the name instead of starting a real drag, which would wait for the mouse.
    Window.StartFileDrag = [&](const QString& Name) { Dragged << Name; };
    const QString File = WriteTestFile(Dir, "going.txt", "text\r\n");
    TMorvaEditorSP* Editor = Window.NewEditor(File);
    // Loading finishes while events run, and the document needs its file name before it can be
    // dragged.
    ASSERT_TRUE(PumpUntil([&] { return !Editor->FLoading && !Editor->FFileName.isEmpty(); }));

    Window.Image1MouseMove(QPoint(100, 100), Qt::LeftButton);
    EXPECT_TRUE(Dragged.isEmpty()) << "a move with no press on the image";
    // Called directly, this needs no earlier press; that condition belongs to the mouse move.
    EXPECT_TRUE(Window.DropDocumentAtCursor(Editor));
    EXPECT_EQ(Dragged, QStringList{File});
    ASSERT_TRUE(QFile::remove(File));
    EXPECT_FALSE(Window.DropDocumentAtCursor(Editor)) << "the file is gone from the disk";
    EXPECT_FALSE(Window.DropDocumentAtCursor(Window.NewEditor(QString())));
    // Neither refused call, for the deleted file or the unnamed document, reached StartFileDrag.
    EXPECT_EQ(Dragged.size(), 1);
}

} // namespace
