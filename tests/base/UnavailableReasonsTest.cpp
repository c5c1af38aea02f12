// A command that is off with a reason says why: over its menu item as a tool tip and in the status
// bar, and in the status bar when its shortcut is pressed; given a reason no more, it is on again with
// its own hint.
#include "base/controls/UnavailableReasons.h"
#include "tests/support/EventPump.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

const QString kReason = QStringLiteral("このデスクトップでは使えません");

struct Window {
    QMainWindow Form;
    QMenu* View = Form.menuBar()->addMenu(QStringLiteral("表示(&V)"));
    QAction* Off = View->addAction(QStringLiteral("最前面表示(&T)"));
    QAction* On = View->addAction(QStringLiteral("ルーラー(&R)"));
    QLineEdit* Editor = new QLineEdit(&Form);

    Window() {
        Off->setParent(&Form);
        Off->setShortcut(Qt::Key_F2);
        Off->setStatusTip(QStringLiteral("ウインドウを最前面に表示します"));
        Form.addAction(Off);
        On->setStatusTip(QStringLiteral("ルーラーを表示します"));
        Form.setCentralWidget(Editor);
        Form.statusBar();
        Form.resize(800, 400);
        Form.show();
        QApplication::setActiveWindow(&Form);
        Editor->setFocus();
    }
    void HoverOver(QAction* Item) {
        const QPoint At = View->actionGeometry(Item).center();
        QMouseEvent Move(QEvent::MouseMove, At, View->mapToGlobal(At), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(View, &Move);
    }
    void Press(int Key, const QString& Text = {}) {
        QKeyEvent Event(QEvent::KeyPress, Key, Qt::NoModifier, Text);
        QApplication::sendEvent(Editor, &Event);
    }
    QString Status() const { return Form.statusBar()->currentMessage(); }
};

TEST(UnavailableReasons, TheMenuItemAndItsShortcutSayWhyTheCommandIsOff) {
    Window W;
    int Triggered = 0;
    QObject::connect(W.Off, &QAction::triggered, [&] { ++Triggered; });
    SetUnavailableReason(*W.Off, kReason);
    EXPECT_FALSE(W.Off->isEnabled());
    EXPECT_EQ(UnavailableReason(*W.Off), kReason);

    W.View->popup(W.Form.mapToGlobal(QPoint(0, 0)));
    W.HoverOver(W.Off);
    EXPECT_EQ(W.Status(), kReason);
    EXPECT_EQ(QToolTip::text(), kReason);
    // An enabled item shows its own hint as ever; the reason goes.
    W.HoverOver(W.On);
    EXPECT_NE(W.Status(), kReason);
    EXPECT_TRUE(PumpUntil([] { return !QToolTip::isVisible(); }));
    W.View->hide();

    W.Form.statusBar()->clearMessage();
    W.Press(Qt::Key_F2);
    EXPECT_EQ(W.Status(), kReason);
    EXPECT_EQ(Triggered, 0);
    // Other keys go to the control as ever.
    W.Press(Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(W.Editor->text(), QStringLiteral("a"));
}

TEST(UnavailableReasons, WithoutAReasonTheCommandIsOnWithItsOwnHint) {
    Window W;
    SetUnavailableReason(*W.Off, kReason);
    SetUnavailableReason(*W.Off, kReason + QStringLiteral("。"));
    SetUnavailableReason(*W.Off, QString());
    EXPECT_TRUE(W.Off->isEnabled());
    EXPECT_TRUE(UnavailableReason(*W.Off).isEmpty());
    EXPECT_EQ(W.Off->statusTip(), QStringLiteral("ウインドウを最前面に表示します"));
    int Triggered = 0;
    QObject::connect(W.Off, &QAction::triggered, [&] { ++Triggered; });
    W.Off->trigger();
    EXPECT_EQ(Triggered, 1);
    // A command that is off for no stated reason keeps its own hint, and its key says nothing.
    W.Off->setEnabled(false);
    W.Press(Qt::Key_F2);
    EXPECT_TRUE(W.Status().isEmpty());
}

} // namespace
