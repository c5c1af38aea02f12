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
#include "ShownTextWatch.h"

#include <QAction>
#include <QGenericPlugin>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

long long ResidentBytes() {
    long long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

class TWrapOnWatch : public TShownTextWatch {
public:
    TWrapOnWatch(QByteArray TypedClass, QString Action) : TShownTextWatch(std::move(TypedClass)), FAction(std::move(Action)) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint && FAwaitingPaint && Within(Watched)) {
            FAwaitingPaint = false;
            // The paint is done when the event loop comes back.
            QTimer::singleShot(0, this, [this] { Wrapped(); });
        }
        return TShownTextWatch::eventFilter(Watched, Event);
    }

    void TextShown() override {
        QTimer::singleShot(1000, this, [this] { WrapOn(); });
    }

private:
    QAction* Command() const {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* action = window->findChild<QAction*>(FAction))
                return action;
        return nullptr;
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

    QString FAction;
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
