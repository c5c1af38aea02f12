// A Qt generic plugin that times a program's start up to its first painted screen without touching
// the program: loaded at start (QT_QPA_GENERIC_PLUGINS=firstpaint, QT_PLUGIN_PATH naming the folder
// that holds generic/), it waits for the first paint of a widget of the class BENCH_PAINTED_CLASS (or
// of a child of one), and once that paint is done prints
//   first-paint SECONDS   since BENCH_T0_NS (nanoseconds of the realtime clock, taken before the start)
//   peak-bytes BYTES      the process's peak memory
//   cpu SECONDS           the process's CPU time (user and system, every thread) up to then
// and ends the process.
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

class TFirstPaintWatch : public QObject {
public:
    explicit TFirstPaintWatch(QByteArray PaintedClass) : FPaintedClass(std::move(PaintedClass)) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (!FSeen && Event->type() == QEvent::Paint && IsPainted(Watched)) {
            FSeen = true;
            // The paint is done when the event loop comes back.
            QTimer::singleShot(0, [] { Report(); });
        }
        return false;
    }

private:
    bool IsPainted(const QObject* Object) const {
        for (; Object; Object = Object->parent())
            if (Object->inherits(FPaintedClass.constData()))
                return true;
        return false;
    }

    static void Report() {
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        const long long start = qEnvironmentVariable("BENCH_T0_NS").toLongLong();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto seconds = [](const timeval& Time) { return double(Time.tv_sec) + double(Time.tv_usec) / 1e6; };
        std::printf("first-paint %.6f\npeak-bytes %lld\ncpu %.6f\n", (now - start) / 1e9,
                    static_cast<long long>(usage.ru_maxrss) * 1024, seconds(usage.ru_utime) + seconds(usage.ru_stime));
        std::fflush(stdout);
        std::_Exit(0);
    }

    QByteArray FPaintedClass;
    bool FSeen = false;
};

} // namespace

class TFirstPaintPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "FirstPaint.json")
public:
    QObject* create(const QString& Key, const QString&) override {
        if (Key.compare(QLatin1String("firstpaint"), Qt::CaseInsensitive) != 0 || !QCoreApplication::instance())
            return nullptr;
        auto* watch = new TFirstPaintWatch(qgetenv("BENCH_PAINTED_CLASS"));
        QCoreApplication::instance()->installEventFilter(watch);
        return watch;
    }
};

#include "FirstPaintPlugin.moc"
