// A Qt generic plugin that times switching word wrap on in the editor program as a user meets it,
// without touching the program: loaded at start (QT_QPA_GENERIC_PLUGINS=wrapon, QT_PLUGIN_PATH naming
// the folder that holds generic/). It answers a question box shown before the text is in with its
// default button, waits until the focused widget of the class BENCH_TYPED_CLASS shows a text (its
// vertical scroll range stays the same, above 0, for half a second), lets the screen settle, then
// triggers the command named BENCH_WRAP_ACTION (ActionWrapAuto when unset, wrap at the window's
// right edge) and measures from the command to the end of the paint that follows. It prints
//   resident-bytes-unwrapped BYTES   the process's resident memory before the command
//   wrap-on WALL_SECONDS CPU_SECONDS  the command up to its painted screen, CPU of every thread
//   resident-bytes-wrapped BYTES     the process's resident memory half a second after that paint
//   peak-bytes BYTES                 the process's peak memory
// and ends the process; "no-paint" instead when nothing was painted within ten seconds.
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGenericPlugin>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

long long ResidentBytes() {
    long long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

long long PeakBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

class TWrapOnWatch : public QObject {
public:
    TWrapOnWatch(QByteArray TypedClass, QString Action) : FTypedClass(std::move(TypedClass)), FAction(std::move(Action)) {
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, poll] {
            if (WaitForText())
                poll->stop();
        });
        poll->start(100);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Show && !FShown && Watched->isWidgetType()) {
            // A question before the text is in: its default button goes on.
            if (auto* dialog = qobject_cast<QDialog*>(Watched); dialog && dialog->isModal())
                QTimer::singleShot(200, dialog, [dialog] {
                    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QApplication::sendEvent(target, &press);
                    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
                    QApplication::sendEvent(target, &release);
                });
        }
        if (Event->type() == QEvent::Paint && FAwaitingPaint && Within(Watched)) {
            FAwaitingPaint = false;
            // The paint is done when the event loop comes back.
            QTimer::singleShot(0, this, [this] { Wrapped(); });
        }
        return false;
    }

private:
    QWidget* Typed() const {
        for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
            if (widget->inherits(FTypedClass.constData()))
                return widget;
        return nullptr;
    }

    bool Within(const QObject* Object) const {
        for (; Object; Object = Object->parent())
            if (Object == FTarget)
                return true;
        return false;
    }

    QAction* Command() const {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* action = window->findChild<QAction*>(FAction))
                return action;
        return nullptr;
    }

    // True once the text is in.
    bool WaitForText() {
        auto* area = qobject_cast<QAbstractScrollArea*>(Typed());
        const int range = area ? area->verticalScrollBar()->maximum() : 0;
        FSteadyPolls = range > 0 && range == FRange ? FSteadyPolls + 1 : 0;
        FRange = range;
        if (FSteadyPolls < 5)
            return false;
        FTarget = area;
        FShown = true;
        QTimer::singleShot(1000, this, [this] { WrapOn(); });
        return true;
    }

    void WrapOn() {
        QAction* command = Command();
        if (!command) {
            std::printf("no-command %s\n", qPrintable(FAction));
            std::fflush(stdout);
            std::_Exit(1);
        }
        std::printf("resident-bytes-unwrapped %lld\n", ResidentBytes());
        FAwaitingPaint = true;
        FStartWall = WallSeconds();
        FStartCpu = CpuSeconds();
        command->trigger();
        QTimer::singleShot(10000, this, [this] {
            if (FAwaitingPaint) {
                std::printf("no-paint\n");
                std::fflush(stdout);
                std::_Exit(1);
            }
        });
    }

    void Wrapped() {
        std::printf("wrap-on %.6f %.6f\n", WallSeconds() - FStartWall, CpuSeconds() - FStartCpu);
        QTimer::singleShot(500, this, [] {
            std::printf("resident-bytes-wrapped %lld\n", ResidentBytes());
            std::printf("peak-bytes %lld\n", PeakBytes());
            std::fflush(stdout);
            std::_Exit(0);
        });
    }

    QByteArray FTypedClass;
    QString FAction;
    QWidget* FTarget = nullptr;
    int FRange = 0;
    int FSteadyPolls = 0;
    bool FShown = false;
    bool FAwaitingPaint = false;
    double FStartWall = 0;
    double FStartCpu = 0;
};

} // namespace

class TWrapOnPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "WrapOn.json")
public:
    QObject* create(const QString& Key, const QString&) override {
        if (Key.compare(QLatin1String("wrapon"), Qt::CaseInsensitive) != 0 || !QCoreApplication::instance())
            return nullptr;
        const QString action = !qEnvironmentVariableIsEmpty("BENCH_WRAP_ACTION") ? qEnvironmentVariable("BENCH_WRAP_ACTION")
                                                                               : QStringLiteral("ActionWrapAuto");
        auto* watch = new TWrapOnWatch(qgetenv("BENCH_TYPED_CLASS"), action);
        QCoreApplication::instance()->installEventFilter(watch);
        return watch;
    }
};

#include "WrapOnPlugin.moc"
