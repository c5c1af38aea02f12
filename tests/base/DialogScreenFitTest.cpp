// A dialog larger than its screen's work area opens as large as the area, inside it, with its
// controls all still there (what does not fit scrolls); one that fits is left as it was made.
#include "base/windows/DialogScreenFit.h"
#include "base/windows/OwnWindowPlacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QScopeGuard>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

QRect WorkArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

TEST(DialogScreenFit, EveryDialogTooLargeForTheScreenFitsItWithAllItsControls) {
    InstallDialogScreenFit();
    const QRect Area = WorkArea();
    struct Case {
        const char* Name;
        std::function<void(QDialog&, QPushButton&)> Make;
    } Cases[] = {
        {"a layout wider than the screen",
         [&](QDialog& D, QPushButton& Ok) {
             auto* Row = new QHBoxLayout(&D);
             auto* Wide = new QLineEdit(&D);
             Wide->setMinimumWidth(Area.width() + 146);
             Row->addWidget(Wide);
             Row->addWidget(&Ok);
         }},
        {"a fixed size taller than the screen",
         [&](QDialog& D, QPushButton& Ok) {
             auto* Row = new QHBoxLayout(&D);
             Row->addWidget(&Ok);
             D.setFixedSize(300, Area.height() + 200);
         }},
        {"controls placed by hand beyond the screen",
         [&](QDialog& D, QPushButton& Ok) {
             Ok.setParent(&D);
             Ok.move(Area.width() + 50, 10);
             D.resize(Area.width() + 200, 100);
         }},
    };
    for (const Case& C : Cases) {
        QDialog Dialog;
        auto* Ok = new QPushButton(QStringLiteral("OK"), &Dialog);
        C.Make(Dialog, *Ok);
        Dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog)) << C.Name;
        EXPECT_TRUE(Area.contains(Dialog.frameGeometry())) << C.Name << ": " << Dialog.frameGeometry().x() << "," << Dialog.frameGeometry().y() << " " << Dialog.frameGeometry().width() << "x"
                                                           << Dialog.frameGeometry().height();
        EXPECT_TRUE(Dialog.isAncestorOf(Ok)) << C.Name;
        EXPECT_TRUE(Ok->isVisible()) << C.Name;
    }
}

// A dialog that takes the size it remembers in its own show step, as the file dialogs do.
class TRememberingDialog : public QDialog {
public:
    QSize Remembered;

protected:
    void showEvent(QShowEvent* Event) override {
        QDialog::showEvent(Event);
        resize(Remembered);
    }
};

TEST(DialogScreenFit, AWindowOrDialogThatSizesItselfAsItShowsFitsTheScreenAllTheSame) {
    InstallDialogScreenFit();
    const QRect Area = WorkArea();
    TRememberingDialog Dialog;
    auto* Row = new QHBoxLayout(&Dialog);
    Row->addWidget(new QPushButton(QStringLiteral("OK"), &Dialog));
    Dialog.Remembered = Area.size() + QSize(300, 200);
    QMainWindow Main;
    Main.setCentralWidget(new QLineEdit);
    Main.setGeometry(QRect(Area.topLeft(), Area.size() * 3 / 2));
    for (QWidget* Window : {static_cast<QWidget*>(&Dialog), static_cast<QWidget*>(&Main)}) {
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window));
        EXPECT_TRUE(Area.contains(Window->frameGeometry()))
            << Window->metaObject()->className() << ": " << Window->frameGeometry().width() << "x" << Window->frameGeometry().height();
    }
    EXPECT_EQ(Main.centralWidget()->parentWidget(), &Main) << "a main window keeps its own contents";
}

// A window of a size that fits, placed with its frame out of the work area (a main window put at the
// area's corner by its inside, its caption then above the screen), comes wholly onto the screen.
TEST(DialogScreenFit, AWindowWhoseFrameIsOutOfTheAreaComesOntoTheScreen) {
    InstallDialogScreenFit();
    const QRect Area = WorkArea();
    QMainWindow Main;
    Main.setCentralWidget(new QLineEdit);
    QDialog Dialog;
    for (QWidget* Window : {static_cast<QWidget*>(&Main), static_cast<QWidget*>(&Dialog)}) {
        Window->setGeometry(QRect(Area.topLeft() - QPoint(40, 30), QSize(320, 200)));
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window));
        EXPECT_TRUE(Area.contains(Window->frameGeometry()))
            << Window->metaObject()->className() << ": " << Window->frameGeometry().x() << "," << Window->frameGeometry().y();
        EXPECT_EQ(Window->size(), QSize(320, 200)) << Window->metaObject()->className();
    }
}

// A desktop that keeps its panels to itself (Wayland) reports the whole screen as free: a window
// keeps room for a panel there.
TEST(DialogScreenFit, WhereTheDesktopHidesItsPanelsAWindowLeavesRoomForOne) {
    InstallDialogScreenFit();
    SetPlacesOwnWindows(false);
    const auto Platform = qScopeGuard([] { SetPlacesOwnWindows(std::nullopt); });
    QScreen* Screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(Screen->availableGeometry(), Screen->geometry()) << "the test screen reports no panel";
    QDialog Dialog;
    auto* Row = new QHBoxLayout(&Dialog);
    Row->addWidget(new QPushButton(QStringLiteral("OK"), &Dialog));
    Dialog.resize(300, Screen->geometry().height() + 100);
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
    EXPECT_LE(Dialog.frameGeometry().height(), Screen->geometry().height() - 32);
}

TEST(DialogScreenFit, ADialogThatFitsIsLeftAsItWasMade) {
    InstallDialogScreenFit();
    QDialog Dialog;
    auto* Row = new QHBoxLayout(&Dialog);
    auto* Ok = new QPushButton(QStringLiteral("OK"), &Dialog);
    Row->addWidget(Ok);
    Dialog.resize(320, 200);
    Dialog.move(WorkArea().topLeft() + QPoint(20, 30));
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
    EXPECT_EQ(Dialog.size(), QSize(320, 200));
    EXPECT_EQ(Dialog.pos(), WorkArea().topLeft() + QPoint(20, 30));
    EXPECT_EQ(Dialog.layout(), Row);
    EXPECT_EQ(Ok->parentWidget(), &Dialog);
}

} // namespace
