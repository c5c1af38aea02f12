// A Qt generic plugin that times the Replace dialog's replace-all in the editor program as a user meets
// it, without touching the program: loaded at start (QT_QPA_GENERIC_PLUGINS=replaceall, QT_PLUGIN_PATH
// naming the folder that holds generic/). It answers a question box shown before the text is in with
// its default button, waits until the focused widget of the class BENCH_TYPED_CLASS shows the whole
// text (its vertical scroll range stays the same, above 1000, for half a second), opens the Replace
// dialog with the command ActionReplace, fills in BENCH_FIND and BENCH_REPLACE (UTF-8) into its two fields, ticks the
// regular expressions when BENCH_REGEXP is 1 and leaves the confirmation, the replace without undo,
// the whole-word and the next-tab boxes unticked, the case box ticked, then presses すべて置換. It
// measures from the press to the end of the first paint of the text after the count message shows
// (or, when the text was painted before the message and not again, to the end of that paint), answers
// the message, saves the document (ActionFileSave) and copies the file to BENCH_REPLACED_COPY, gives
// the undo command once (EditUndo1), timed the same way up to its paint, and saves again, so that the
// file holds what one undo gave back. It prints
//   replace-all WALL_SECONDS CPU_SECONDS   the press up to the painted text, CPU of every thread
//   count-message TEXT                     the message's text
//   undo WALL_SECONDS CPU_SECONDS          the undo command up to its painted text
//   peak-bytes BYTES                       the process's peak memory
//   done                                   both saves are written
// and ends the process; "failed WHAT" instead when a step finds nothing to act on or nothing shows
// within BENCH_WAIT_SECONDS (120 when unset).
#include "ShownTextWatch.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QLabel>
#include <cstdio>
#include <cstdlib>

namespace {

class TReplaceAllWatch : public TShownTextWatch {
public:
    explicit TReplaceAllWatch(QByteArray TypedClass) : TShownTextWatch(std::move(TypedClass), 1000) {
        const int wait = qEnvironmentVariableIntValue("BENCH_WAIT_SECONDS");
        FWaitMs = (wait > 0 ? wait : 120) * 1000;
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint && FTiming && Target() && Within(Watched))
            QTimer::singleShot(0, this, [this] { TextPainted(); });
        if (Event->type() == QEvent::Show && FTiming && !FMessage) {
            if (auto* dialog = qobject_cast<QDialog*>(Watched); dialog && dialog->isModal())
                MessageShown(dialog);
        }
        return TShownTextWatch::eventFilter(Watched, Event);
    }

    void TextShown() override {
        QTimer::singleShot(1000, this, [this] { OpenDialog(); });
    }

private:
    [[noreturn]] static void Fail(const char* What) {
        std::printf("failed %s\n", What);
        std::fflush(stdout);
        std::_Exit(1);
    }

    static QAction* Command(const char* Name) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* action = window->findChild<QAction*>(QLatin1String(Name)))
                return action;
        Fail(Name);
    }

    template <class T> static T* Child(QWidget* Dialog, const char* Name) {
        auto* child = Dialog->findChild<T*>(QLatin1String(Name));
        if (!child)
            Fail(Name);
        return child;
    }

    void OpenDialog() {
        Command("ActionReplace")->trigger();
        QTimer::singleShot(500, this, [this] { FillDialog(); });
    }

    void FillDialog() {
        QWidget* dialog = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* button = window->findChild<QAbstractButton*>(QStringLiteral("btnAll")); button && button->isVisible())
                dialog = button->window();
        if (!dialog)
            Fail("replace-dialog");
        FDialog = dialog;
        TypeInto(dialog, "ComboBox1", qEnvironmentVariable("BENCH_FIND"));
        TypeInto(dialog, "ComboBox2", qEnvironmentVariable("BENCH_REPLACE"));
        const auto tick = [dialog](const char* Name, bool On) { Child<QCheckBox>(dialog, Name)->setChecked(On); };
        tick("chkMatchCase", true);
        tick("chkWholeWord", false);
        tick("chkRegExp", qEnvironmentVariable("BENCH_REGEXP") == QLatin1String("1"));
        tick("ChkFindArea", false);
        tick("chkReplaceConfirm", false);
        tick("ChkFasrReplace", false);
        tick("chkNextForm", false);
        QTimer::singleShot(500, this, [this] { PressReplaceAll(); });
    }

    // The text part of a combo box is an editor control of one row: what it held goes, and Text comes
    // in as the input method gives a typed text.
    static void TypeInto(QWidget* Dialog, const char* Name, const QString& Text) {
        QWidget* field = nullptr;
        for (QWidget* child : Child<QWidget>(Dialog, Name)->findChildren<QWidget*>())
            if (child->inherits("TEditor"))
                field = child;
        if (!field)
            Fail(Name);
        field->setFocus();
        PressWith(field, Qt::Key_Home, Qt::NoModifier);
        PressWith(field, Qt::Key_End, Qt::ShiftModifier);
        PressWith(field, Qt::Key_Delete, Qt::NoModifier);
        QInputMethodEvent typed;
        typed.setCommitString(Text);
        QApplication::sendEvent(field, &typed);
    }

    void StartTiming() {
        FTiming = true;
        FMessage = nullptr;
        FPaintWall = 0;
        FStartWall = WallSeconds();
        FStartCpu = CpuSeconds();
    }

    void PressReplaceAll() {
        auto* button = Child<QAbstractButton>(FDialog, "btnAll");
        if (!button->isEnabled())
            Fail("btnAll-disabled");
        StartTiming();
        button->click();
        Deadline("no-count-message", [this] { return FMessage != nullptr; });
    }

    void TextPainted() {
        if (!FTiming)
            return;
        FPaintWall = WallSeconds();
        FPaintCpu = CpuSeconds();
        if (FMessage || FUndoing)
            Shown();
    }

    void MessageShown(QDialog* Message) {
        FMessage = Message;
        QString text;
        for (const QLabel* label : Message->findChildren<QLabel*>())
            if (!label->text().isEmpty() && label->pixmap().isNull())
                text += label->text();
        std::printf("count-message %s\n", qPrintable(text.simplified()));
        // The text painted before the message and not again is shown already.
        const double paintedBefore = FPaintWall;
        QTimer::singleShot(3000, this, [this, paintedBefore] {
            if (FTiming && FPaintWall == paintedBefore && paintedBefore > 0)
                Shown();
        });
    }

    void Shown() {
        FTiming = false;
        std::printf("%s %.6f %.6f\n", FUndoing ? "undo" : "replace-all", FPaintWall - FStartWall, FPaintCpu - FStartCpu);
        std::fflush(stdout);
        if (FUndoing) {
            QTimer::singleShot(500, this, [] {
                Command("ActionFileSave")->trigger();
                std::printf("peak-bytes %lld\ndone\n", PeakBytes());
                std::fflush(stdout);
                std::_Exit(0);
            });
            return;
        }
        QTimer::singleShot(500, this, [this] { SaveAndUndo(); });
    }

    void SaveAndUndo() {
        if (FMessage)
            Press(FMessage->focusWidget() ? FMessage->focusWidget() : FMessage.data(), Qt::Key_Return, QString());
        if (FDialog)
            FDialog->close();
        QTimer::singleShot(500, this, [this] {
            Command("ActionFileSave")->trigger();
            const QString copy = qEnvironmentVariable("BENCH_REPLACED_COPY");
            const QString document = qEnvironmentVariable("BENCH_DOCUMENT");
            if (!copy.isEmpty()) {
                QFile::remove(copy);
                if (!QFile::copy(document, copy))
                    Fail("copy");
            }
            FUndoing = true;
            StartTiming();
            Command("EditUndo1")->trigger();
            Deadline("no-undo-paint", [this] { return !FTiming; });
        });
    }

    template <class Done> void Deadline(const char* What, Done done) {
        QTimer::singleShot(FWaitMs, this, [What, done] {
            if (!done())
                Fail(What);
        });
    }

    int FWaitMs = 120000;
    QPointer<QWidget> FDialog;
    QPointer<QDialog> FMessage;
    bool FTiming = false;
    bool FUndoing = false;
    double FStartWall = 0, FStartCpu = 0;
    double FPaintWall = 0, FPaintCpu = 0;
};

} // namespace

class TReplaceAllPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ReplaceAll.json")
public:
    QObject* create(const QString& Key, const QString&) override {
        if (Key.compare(QLatin1String("replaceall"), Qt::CaseInsensitive) != 0 || !QCoreApplication::instance())
            return nullptr;
        auto* watch = new TReplaceAllWatch(qgetenv("BENCH_TYPED_CLASS"));
        QCoreApplication::instance()->installEventFilter(watch);
        return watch;
    }
};

#include "ReplaceAllPlugin.moc"
