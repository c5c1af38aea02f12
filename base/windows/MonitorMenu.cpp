/*
 * Builds a submenu of monitor choices for a form's window menu and carries out the command picked
 * there. Each item keeps its command number and, when triggered, passes it with the form to
 * HandleMonitorMenuCommand, which turns it into a monitor index and leaves the move to the
 * functions of MonitorMoves. Monitors are counted when the menu is built and again when a command
 * runs, since they may change in between.
 */
#include "base/windows/MonitorMenu.h"

#include "base/windows/MonitorMoves.h"
#include "base/windows/Monitors.h"
#include "base/windows/OwnWindowPlacement.h"
#include "base/controls/UnavailableReasons.h"

#include <QMenu>
#include <QPointer>

#include <algorithm>

QMenu* AddMonitorMenu(QWidget* Form, QMenu& WindowMenu) {
    if (!IsMultiMonitor())
        return nullptr;
    auto* Popup = new QMenu(QStringLiteral("指定モニターに表示"), &WindowMenu);
    if (!CanPlaceOwnWindows()) {
        Popup->setEnabled(false);
        SetUnavailableReason(*Popup->menuAction(), MonitorChoiceUnavailableText());
    }
    // If the form is destroyed before the menu, this guarded pointer becomes null and the items do
    // nothing.
    const QPointer<QWidget> Target = Form;
    const auto AddCommand = [&](const QString& Caption, unsigned Command) {
        QAction* Item = Popup->addAction(Caption);
        Item->setData(Command);
        QObject::connect(Item, &QAction::triggered, Popup, [Target, Command] {
            if (Target)
                HandleMonitorMenuCommand(Target, Command);
        });
    };
    AddCommand(QStringLiteral("プライマリモニタ"), kPrimaryMonitorCommand);
    Popup->addSeparator();
    const int Count = std::min(kMonitorMenuItems, int(Monitors().size()));
    for (int I = 0; I < Count; ++I)
        AddCommand(QStringLiteral("モニタ ") + QString::number(I), kFirstMonitorCommand + I);

    // In an empty menu Close is null, and both inserts then append at the end.
    QAction* Close = WindowMenu.actions().isEmpty() ? nullptr : WindowMenu.actions().last();
    WindowMenu.insertMenu(Close, Popup);
    WindowMenu.insertSeparator(Close);
    return Popup;
}

bool HandleMonitorMenuCommand(QWidget* Form, unsigned Command) {
    if (!CanPlaceOwnWindows())
        return false;
    if (Command == kPrimaryMonitorCommand) {
        MoveFormAndOwnedToPrimary(Form);
        return true;
    }
    if (Command < kFirstMonitorCommand || Command >= kFirstMonitorCommand + kMonitorMenuItems)
        return false;
    // Command 33 gives index 2; with only two monitors nothing moves, yet the command counts as
    // handled.
    const int Index = int(Command - kFirstMonitorCommand);
    if (Index < int(Monitors().size()))
        MoveFormToMonitor(Form, Index);
    return true;
}
