// Every command of the table does its work or says why it cannot: a command that the window may
// enable has a handler connected, and one that stays disabled gives its reason in its hint. The
// commands still waiting for their feature are named here, each with the work it waits for.
#include "MainWindowFixture.h"

#include "CommandTable.h"

#include <QAction>

#include <map>
#include <string>

namespace {

using CommandHandlers = MainWindowTest;

// The number of connections to one of an object's signals; the count is protected in the toolkit.
struct TSignalReceivers : QObject {
    static int Of(const QObject* Object, const char* Signal) {
        return static_cast<const TSignalReceivers*>(Object)->receivers(Signal);
    }
};

// Commands whose feature another piece of work builds; this list shrinks to nothing as they land.
const std::map<std::string, const char*> kWaiting = {
};

TEST_F(CommandHandlers, EveryCommandHasAHandlerOrStaysDisabledWithItsReason) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    Window.NewEditor(QString());
    QStringList Unhandled, StillWaiting;
    for (const TCommandSpec& Spec : CommandSpecs()) {
        if (Spec.Flags & cfHidden)
            continue;
        QAction* Command = Window.Action(QString::fromLatin1(Spec.Name));
        ASSERT_NE(Command, nullptr) << Spec.Name;
        const bool Handled = TSignalReceivers::Of(Command, SIGNAL(triggered(bool))) > 0 ||
                             TSignalReceivers::Of(Command, SIGNAL(toggled(bool))) > 0;
        const bool Explained = !Command->isEnabled() && !Command->statusTip().isEmpty();
        const bool Waiting = kWaiting.count(Spec.Name) > 0;
        if (Waiting && (Handled || Explained))
            StillWaiting << QString::fromLatin1(Spec.Name);
        else if (!Waiting && !Handled && !Explained)
            Unhandled << QString::fromLatin1(Spec.Name);
    }
    EXPECT_TRUE(Unhandled.isEmpty()) << Unhandled.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(StillWaiting.isEmpty()) << "now handled, no longer waiting: "
                                        << StillWaiting.join(QLatin1Char(' ')).toStdString();
    CloseForm();
}

} // namespace
