// Every command of the table does its work or says why it cannot: a command that the window may
// enable has a handler connected, and one that stays disabled gives its reason in its hint. The
// commands still waiting for their feature are named here, each with the work it waits for.
#include "tests/mainwindow/MainWindowFixture.h"

#include "mainwindow/CommandTable.h"

#include <QAction>

#include <set>
#include <string>

namespace {

using CommandHandlers = MainWindowTest;

// Whether the command's triggered or toggled signal has a receiver. The toolkit keeps the count to
// the object itself; its description of the object's connections tells it.
QStringList* DumpSink = nullptr;

bool HasHandler(QAction* Command) {
    QStringList Lines;
    DumpSink = &Lines;
    const QtMessageHandler Previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& Text) { DumpSink->append(Text); });
    Command->dumpObjectInfo();
    qInstallMessageHandler(Previous);
    DumpSink = nullptr;

    bool InCommandSignal = false;
    for (const QString& Block : Lines)
        for (const QString& Raw : Block.split(QLatin1Char('\n'))) {
            const QString Line = Raw.trimmed();
            if (Line.startsWith(QLatin1String("signal:")))
                InCommandSignal = Line.contains(QLatin1String("triggered(")) || Line.contains(QLatin1String("toggled("));
            else if (Line.startsWith(QLatin1String("SIGNALS IN")))
                InCommandSignal = false;
            // A handler is a function or a slot of ours; the menus' and buttons' own slots that show
            // the command do not count.
            else if (InCommandSignal && (Line.startsWith(QLatin1String("<functor")) ||
                                         (Line.startsWith(QLatin1String("-->")) && !Line.contains(QLatin1String(" _q_")))))
                return true;
        }
    return false;
}

// Commands the command set gives no work of their own: no menu shows them and nothing runs them
// (the floating window's command only carries its window's state for the File menu's update).
const std::set<std::string> kNoWorkOfTheirOwn = {"SpTBXItemTabPrev", "SpTBXItemTabNext", "ActionTabtoSP",
                                                 "ActionSPtoTab", "ActionFloating"};

TEST_F(CommandHandlers, EveryCommandHasAHandlerOrStaysDisabledWithItsReason) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    Window.NewEditor(QString());
    QStringList Unhandled;
    for (const TCommandSpec& Spec : CommandSpecs()) {
        if ((Spec.Flags & cfHidden) || kNoWorkOfTheirOwn.count(Spec.Name))
            continue;
        QAction* Command = Window.Action(QString::fromLatin1(Spec.Name));
        ASSERT_NE(Command, nullptr) << Spec.Name;
        const bool Handled = HasHandler(Command);
        const bool Explained = !Command->isEnabled() && !Command->statusTip().isEmpty();
        if (!Handled && !Explained)
            Unhandled << QString::fromLatin1(Spec.Name);
    }
    EXPECT_TRUE(Unhandled.isEmpty()) << Unhandled.join(QLatin1Char(' ')).toStdString();
    CloseForm();
}

} // namespace
