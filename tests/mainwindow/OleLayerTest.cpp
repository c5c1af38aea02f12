// The side panel's fixed and floating states, the window as a drop target for files, and the drag of
// the file image.
#include "tests/mainwindow/MainWindowFixture.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QDialog>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QSizeGrip>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>

namespace {

// Sends hand-built Qt drag, drop and mouse events to a main window and checks how its tabs, left
// panel and file image answer. The static helpers use sendEvent, so the handlers have run by the
// time a helper returns, while file loading goes on later and has to be pumped for. MakeFile
// supplies real files in the fixture's directory, and the window's Clock and StartFileDrag hooks
// are swapped where time or a real drag would get in the way. Three global preferences are saved
// before each test and put back after it.
class OleLayer : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        FSaved = {Prefs.FShowLeftButton, Prefs.FShowLeftBar, Prefs.FFixShowLeftBar};
    }
    void TearDown() override {
        // The order must match the tuple filled in SetUp; all three are bool, so the compiler
        // would not notice a swap.
        std::tie(Prefs.FShowLeftButton, Prefs.FShowLeftBar, Prefs.FFixShowLeftBar) = FSaved;
        MainWindowTest::TearDown();
    }
    QString MakeFile(const QString& Name, const QByteArray& Text = "text\r\n") {
        const QString Path = Dir.filePath(Name);
        QFile File(Path);
        // EXPECT rather than ASSERT, since ASSERT can only leave a function that returns void. The
        // file is closed, and so flushed, when File goes out of scope.
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Text);
        return Path;
    }
    // Sends a drag move of Data at Point (window coordinates); whether the window accepted it.
    static bool DragMove(QWidget& Window, const QMimeData& Data, const QPoint& Point) {
        QDragMoveEvent Move(Point, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
        // Cleared first, so that an accepted state can only come from the window's handling of the
        // event.
        Move.ignore();
        QApplication::sendEvent(&Window, &Move);
        return Move.isAccepted();
    }
    // A drop goes to the window that took the drag's entry.
    static void Drop(QWidget& Window, const QMimeData& Data, const QPoint& Point) {
        QDragEnterEvent Enter(Point, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Window, &Enter);
        QDropEvent Event(QPointF(Point), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Window, &Event);
    }
    static void Mouse(QWidget* Target, QEvent::Type Type, const QPoint& Point, Qt::MouseButtons Buttons) {
        // Qt reports a move with no causing button; the buttons held down travel separately in
        // Buttons, which is what tells a drag from plain hovering.
        QMouseEvent Event(Type, QPointF(Point), Target->mapToGlobal(QPointF(Point)),
                          Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Buttons, Qt::NoModifier);
        QApplication::sendEvent(Target, &Event);
    }

private:
    std::tuple<bool, bool, bool> FSaved;
};

TEST_F(OleLayer, ADropOfSeveralFilesOpensEachAndTextIsLeftToTheEditors) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    const QStringList Files{MakeFile(QStringLiteral("a.txt")), MakeFile(QStringLiteral("b b.txt")),
                            MakeFile(QStringLiteral("c.ini"))};
    // Tabs are counted from here, so the test does not depend on how many the window starts with.
    const int Before = Window.FFirstTab->count();

    QMimeData Text;
    Text.setText(QStringLiteral("dropped words"));
    Drop(Window, Text, QPoint(5, 5));
    EXPECT_EQ(Window.FFirstTab->count(), Before);

    QMimeData Data;
    QList<QUrl> Urls;
    for (const QString& File : Files)
        Urls << QUrl::fromLocalFile(File);
    Data.setUrls(Urls);
    Drop(Window, Data, QPoint(5, 5));
    // The loop below starts at index Before and takes the new tabs to be appended after the old
    // ones.
    ASSERT_EQ(Window.FFirstTab->count(), Before + 3);
    QList<TMorvaEditorSP*> Editors;
    for (int I = Before; I < Window.FFirstTab->count(); ++I)
        Editors << Window.FFirstTab->widget(I)->findChild<TMorvaEditorSP*>();
    ASSERT_TRUE(PumpUntil([&] { return std::none_of(Editors.begin(), Editors.end(), [](auto* E) { return E->FLoading; }); }));
    QStringList Opened;
    for (TMorvaEditorSP* Editor : Editors)
        Opened << Editor->FFileName;
    // Comparing lists also checks the order of the drop, and "b b.txt" checks that a space
    // survives the way through a URL.
    EXPECT_EQ(Opened, Files);
}

TEST_F(OleLayer, HoveringSelectsTheTabUnderThePointAndAModalDialogRefusesTheDrag) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    Window.resize(800, 600);
    Window.NewEditor(QString());
    Window.NewEditor(QString());
    ASSERT_EQ(Window.FFirstTab->currentIndex(), 1);
    qint64 Now = 1000000;
    // Now stays at 1000000 throughout, so the tab switch below cannot depend on time passing on
    // this clock.
    Window.Clock = [&] { return Now; };
    QMimeData Data;
    Data.setUrls({QUrl::fromLocalFile(MakeFile(QStringLiteral("x.txt")))});

    QTabBar* Bar = Window.FFirstTab->tabBar();
    // The events go to the window, not to the tab bar, so the tab's centre is taken from bar to
    // global to window coordinates.
    const QPoint OverFirstTab = Window.mapFromGlobal(Bar->mapToGlobal(Bar->tabRect(0).center()));
    QDragEnterEvent Enter(OverFirstTab, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Window, &Enter);
    EXPECT_TRUE(Enter.isAccepted());
    EXPECT_EQ(Window.FFirstTab->currentIndex(), 0);

    QMimeData Nothing;
    EXPECT_FALSE(DragMove(Window, Nothing, OverFirstTab)) << "neither files nor text";

    QDialog Dialog(&Window);
    Dialog.setModal(true);
    Dialog.show();
    ASSERT_TRUE(PumpUntil([] { return QApplication::activeModalWidget() != nullptr; }));
    // The same data and point as the accepted entry above, which leaves the modal dialog as the
    // difference.
    EXPECT_FALSE(DragMove(Window, Data, OverFirstTab));
    Dialog.hide();
}

TEST_F(OleLayer, AFixedPanelSitsBesideItsSplitterAndAFloatingOneTakesItsRoomFromTheTabs) {
    // Set before the form is made, so the window comes up with the panel hidden and only the
    // button column at the left.
    Prefs.FShowLeftBar = false;
    Prefs.FFixShowLeftBar = false;
    Prefs.FShowLeftButton = true;
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    Window.resize(800, 600);
    QFrame* Panel = Window.TBXToolWindowNeoLeftBar;
    QSizeGrip* Grip = Panel->findChild<QSizeGrip*>();
    EXPECT_FALSE(Panel->isVisible());
    EXPECT_TRUE(Window.TBXToolWindowNeoLeftBtnBase->isVisible()) << "the button column opens a hidden panel";
    // Where the tabs begin with only the button column beside them; the last check compares
    // against it.
    const int TabsAlone = Window.PanelTabBase->x();

    Window.TBXNeoLeftButtonClick();
    QApplication::processEvents();
    ASSERT_TRUE(Panel->isVisible());
    EXPECT_FALSE(Window.IsLeftBarFixed());
    EXPECT_TRUE(Grip->isVisible());
    EXPECT_FALSE(Window.TBXMorvaSplitterLeftbar->isVisible());
    // QRect::right() is the last pixel inside, x + width - 1: a column at 0 of width 20 gives 19,
    // so the panel must start at 20 or later.
    EXPECT_GT(Panel->x(), Window.TBXToolWindowNeoLeftBtnBase->geometry().right()) << "beside the button column";
    EXPECT_EQ(Panel->y(), Window.PanelTabBase->y());
    EXPECT_EQ(Panel->height(), Window.PanelTabBase->height());
    EXPECT_LE(Panel->geometry().right(), Window.PanelTabBase->x()) << "beside the tabs, not over the text";

    // Fixing swaps the size grip for the splitter and hides the button column; triggering the same
    // action again at the end floats the panel once more.
    Window.Action(QStringLiteral("ActionFixLeftBar"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(Window.IsLeftBarFixed());
    EXPECT_TRUE(Window.Action(QStringLiteral("ActionFixLeftBar"))->isChecked());
    EXPECT_FALSE(Grip->isVisible());
    EXPECT_TRUE(Window.TBXMorvaSplitterLeftbar->isVisible());
    EXPECT_FALSE(Window.TBXToolWindowNeoLeftBtnBase->isVisible());
    EXPECT_LE(Panel->geometry().right(), Window.PanelTabBase->x()) << "beside the tabs, not over them";

    // Turned off before the panel floats again, so no button column returns and the panel can
    // start at the window's edge, x = 0.
    Prefs.FShowLeftButton = false;
    Window.Action(QStringLiteral("ActionFixLeftBar"))->trigger();
    Window.PlaceFloatingLeftBar();
    EXPECT_EQ(Panel->x(), 0);
    EXPECT_TRUE(Grip->isVisible());

    Window.TBXNeoLeftButtonClick();
    QApplication::processEvents();
    EXPECT_FALSE(Panel->isVisible());
    EXPECT_FALSE(Window.SpTBXVisibilityToggleItem5->isChecked());
    // Not an exact match: the button column is off by now, so the tabs may start further left than
    // in TabsAlone.
    EXPECT_LE(Window.PanelTabBase->x(), TabsAlone) << "the tabs take the room back";
}

TEST_F(OleLayer, TheFileImageDragsOnlyPastTheThresholdAndOnlyAFileOnDisk) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    QStringList Dragged;
    // Records the name in place of starting a system drag.
    Window.StartFileDrag = [&](const QString& Name) { Dragged << Name; };
    QLabel* Image = Window.Image1;
    const int Threshold = QApplication::startDragDistance();
    const QPoint Start(4, 4);

    Window.NewEditor(QString());
    Mouse(Image, QEvent::MouseButtonPress, Start, Qt::LeftButton);
    // Well past the threshold, so only the missing file can hold the drag back.
    Mouse(Image, QEvent::MouseMove, Start + QPoint(Threshold + 5, 0), Qt::LeftButton);
    EXPECT_TRUE(Dragged.isEmpty()) << "an untitled document has no file to drag";

    const QString File = MakeFile(QStringLiteral("out.txt"));
    TMorvaEditorSP* Loaded = Window.NewEditor(File);
    // FLoading is also false before a load has begun, so the file name is awaited as well.
    ASSERT_TRUE(PumpUntil([&] { return !Loaded->FLoading && !Loaded->FFileName.isEmpty(); }));
    Mouse(Image, QEvent::MouseButtonPress, Start, Qt::LeftButton);
    // The distance must be exceeded, not just reached: with a drag distance of 10, a move of 10
    // starts nothing and one of 11 does.
    Mouse(Image, QEvent::MouseMove, Start + QPoint(Threshold, 0), Qt::LeftButton);
    EXPECT_TRUE(Dragged.isEmpty()) << "within the threshold";
    Mouse(Image, QEvent::MouseMove, Start + QPoint(Threshold + 1, 0), Qt::NoButton);
    EXPECT_TRUE(Dragged.isEmpty()) << "no button held";
    Mouse(Image, QEvent::MouseMove, Start + QPoint(Threshold + 1, 0), Qt::LeftButton);
    EXPECT_EQ(Dragged, QStringList{File});
    EXPECT_TRUE(Window.FileImageDragging());
    // Still the same press, so moving further must not start a second drag.
    Mouse(Image, QEvent::MouseMove, Start + QPoint(Threshold + 9, 0), Qt::LeftButton);
    EXPECT_EQ(Dragged.size(), 1) << "one drag per press";
    Mouse(Image, QEvent::MouseButtonRelease, Start, Qt::NoButton);
}

} // namespace
