// A Qt generic plugin that times the first keys typed into a program's text widget as a user meets
// them, without touching the program: loaded at start (QT_QPA_GENERIC_PLUGINS=firstkeys, QT_PLUGIN_PATH
// naming the folder that holds generic/). It answers a question box shown before the text is in with
// its default button (the editor asks before opening a large file), waits until the focused widget of
// the class BENCH_TYPED_CLASS shows a text (its vertical scroll range stays the same, above 0, for
// half a second), then types BENCH_KEYS letters (10 when unset) one after another into it and, for
// each, measures from the key press to the end of the paint it caused. With BENCH_AT_END set, Ctrl+End
// goes first and the letters are typed at the end of the text. It prints
//   peak-bytes-shown BYTES           the process's peak memory before the first letter
//   key N WALL_SECONDS CPU_SECONDS   one line per letter (N from 1), CPU of every thread of the process
//   peak-bytes BYTES                 the process's peak memory after the letters
// and ends the process; "no-paint N" instead when key N was not painted within two seconds.
//
// With BENCH_COLOURS set, the text is waited for until the scroll range stays the same above 1000
// (a large text's open fills it only at its end), Ctrl+End goes first and the plugin watches the
// colours of the upper half of the text's screen: their first paint after the jump is the guess the
// editor paints before the states above are known. The keys then come from another process through
// the display server, as a typist's do: at once the program BENCH_KEY_SENDER (bench/send-keys), started
// before the jump, sends BENCH_KEYS keys (none with 0) at 20 a second, until that half of the screen
// shows other colours and has stayed unchanged for two seconds. Then the plugin stops the sender and
// prints, for every key that reached the text,
//   key N WALL_SECONDS CPU_SECONDS AT_SECONDS
// WALL_SECONDS from the key event at the server (its time stamp, milliseconds of the monotonic clock)
// to the end of the paint that showed it; CPU_SECONDS the time the program's main thread worked from
// the key's arrival to the next key's (or to the end), all it did for the key, without the slices of
// the colouring's scan; AT_SECONDS the key event's time after the Ctrl+End press; then
//   colours-right WALL_SECONDS       from the Ctrl+End press to the end of the paint that showed the
//                                    last change of the upper half
// and ends the process; "colours-never" instead when nothing changed within 300 seconds, "no-paint N"
// when key N was not painted within two seconds, "no-sender" when the sender cannot be started.
#include "ShownTextWatch.h"

#include <QGenericPlugin>
#include <QImage>
#include <QPaintEvent>
#include <QProcess>
#include <QScreen>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class TFirstKeysWatch : public TShownTextWatch {
public:
    TFirstKeysWatch(QByteArray TypedClass, int Keys, bool Colours)
        : TShownTextWatch(std::move(TypedClass), Colours ? 1000 : 0), FKeysToSend(Keys), FColours(Colours) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (FColours)
            WatchSentKeys(Watched, Event);
        if (Event->type() == QEvent::Paint && FColours && Target() && Watched == View() &&
            static_cast<QPaintEvent*>(Event)->region().intersects(UpperHalf()) && !FColoursPending) {
            FColoursPending = true;
            QTimer::singleShot(0, this, [this] { ColoursPainted(); });
        }
        if (Event->type() == QEvent::Paint && FAwaitingPaint && Within(Watched)) {
            FAwaitingPaint = false;
            // The paint is done when the event loop comes back.
            QTimer::singleShot(0, this, [this] { KeyShown(); });
        }
        return TShownTextWatch::eventFilter(Watched, Event);
    }

    void TextShown() override {
        if (FColours) {
            if (FKeysToSend > 0)
                StartSender();
            FJumpWall = WallSeconds();
            PressWith(Target(), Qt::Key_End, Qt::ControlModifier);
            QTimer::singleShot(300000, this, [this] { End("colours-never\n", 1); });
            return;
        }
        if (qEnvironmentVariableIsSet("BENCH_AT_END"))
            PressWith(Target(), Qt::Key_End, Qt::ControlModifier);
        // The letters come once the screen settled.
        QTimer::singleShot(500, this, [this] {
            std::printf("peak-bytes-shown %lld\n", PeakBytes());
            TypeNext();
        });
    }

private:
    // A key sent through the display.
    struct TSentKey {
        std::uint32_t ServerMs = 0; // the event's time stamp
        double WorkAtArrival = 0;   // Work() when it reached the program
        double LatencySeconds = -1; // to the end of the paint that showed it; -1 until then
        double CpuSeconds = 0;      // Work() from its arrival to the next key's
    };

    static double ThreadCpuSeconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    }

    // The colouring's scan between events runs in slices from a repeating timer of no owner that
    // fires whenever the loop is free; a slice ends where the next event starts.
    static bool IsScanTimer(const QObject* Watched) {
        const auto* timer = qobject_cast<const QTimer*>(Watched);
        return timer && !timer->parent() && timer->interval() == 0 && !timer->isSingleShot();
    }

    // The main thread's time so far without the scan's slices.
    double Work() const { return ThreadCpuSeconds() - FSlicesCpu; }

    // Every event passes here first: the keys of the sender as they come, the paint that shows them
    // and its end (the first event after it that is no paint, or the loop's return), and the slices.
    void WatchSentKeys(QObject* Watched, QEvent* Event) {
        const QEvent::Type type = Event->type();
        if (FInSlice) {
            FSlicesCpu += ThreadCpuSeconds() - FSliceStart;
            FInSlice = false;
        }
        const bool painting = type == QEvent::Paint || type == QEvent::UpdateRequest || type == QEvent::UpdateLater;
        if (FShowingKeys && !painting)
            SentKeysShown();
        if (type == QEvent::Timer && IsScanTimer(Watched)) {
            FInSlice = true;
            FSliceStart = ThreadCpuSeconds();
            return;
        }
        if (type == QEvent::KeyPress && Event->spontaneous() && Target() && Within(Watched)) {
            const auto* key = static_cast<QKeyEvent*>(Event);
            const auto stamp = static_cast<std::uint32_t>(key->timestamp());
            // One event reaches the focused widget and then, unaccepted, its parents.
            if (!FSent.empty() && FSent.back().ServerMs == stamp)
                return;
            const double work = Work();
            if (!FSent.empty())
                FSent.back().CpuSeconds = work - FSent.back().WorkAtArrival;
            FSent.push_back({stamp, work});
            const std::size_t index = FSent.size() - 1;
            QTimer::singleShot(2000, this, [this, index] {
                if (FSent[index].LatencySeconds < 0)
                    End(QByteArray("no-paint ") + QByteArray::number(qulonglong(index + 1)) + '\n', 1);
            });
            return;
        }
        if (type == QEvent::Paint && FShownKeys < FSent.size() && !FShowingKeys && Watched == View()) {
            FShowingKeys = true;
            QTimer::singleShot(0, this, [this] {
                if (FShowingKeys)
                    SentKeysShown();
            });
        }
    }

    // The paint of the keys that came before it has ended.
    void SentKeysShown() {
        FShowingKeys = false;
        const double wallMs = WallSeconds() * 1000;
        // The server's stamps are the monotonic clock's milliseconds, cut to 32 bits.
        const auto nowMs = static_cast<std::uint32_t>(static_cast<std::uint64_t>(wallMs));
        const double fraction = wallMs - std::floor(wallMs);
        for (; FShownKeys < FSent.size(); ++FShownKeys)
            FSent[FShownKeys].LatencySeconds =
                (static_cast<std::uint32_t>(nowMs - FSent[FShownKeys].ServerMs) + fraction) / 1000;
    }

    void PrintSentKeys() {
        if (!FSent.empty())
            FSent.back().CpuSeconds = Work() - FSent.back().WorkAtArrival;
        const auto jumpMs = static_cast<std::uint32_t>(static_cast<std::uint64_t>(FJumpWall * 1000));
        for (std::size_t k = 0; k < FShownKeys; ++k)
            std::printf("key %zu %.6f %.6f %.3f\n", k + 1, FSent[k].LatencySeconds, FSent[k].CpuSeconds,
                        static_cast<std::uint32_t>(FSent[k].ServerMs - jumpMs) / 1000.0);
    }

    // The sender starts before the jump and sends once told to: its own start takes nothing from the
    // keys.
    void StartSender() {
        FSender = new QProcess(this);
        FSender->start(qEnvironmentVariable("BENCH_KEY_SENDER"), {QString::number(FKeysToSend)});
        FSender->closeReadChannel(QProcess::StandardError);
        if (!FSender->waitForStarted(5000))
            End("no-sender\n", 1);
        while (!FSender->canReadLine())
            if (!FSender->waitForReadyRead(30000))
                End("no-sender\n", 1);
    }

    void End(const QByteArray& Line, int Status) {
        if (FSender && FSender->state() != QProcess::NotRunning) {
            FSender->kill();
            FSender->waitForFinished(2000);
        }
        PrintSentKeys();
        std::fputs(Line.constData(), stdout);
        std::fflush(stdout);
        std::_Exit(Status);
    }

    void TypeNext() {
        ++FKey;
        const QChar letter = QChar(u'a' + (FKey - 1) % 26);
        FAwaitingPaint = true;
        FStartWall = WallSeconds();
        FStartCpu = CpuSeconds();
        Press(Target(), Qt::Key(Qt::Key_A + (FKey - 1) % 26), QString(letter));
        const int key = FKey;
        QTimer::singleShot(2000, this, [this, key] {
            if (FKey == key && FAwaitingPaint)
                End(QByteArray("no-paint ") + QByteArray::number(key) + '\n', 1);
        });
    }

    // The text's screen: the scroll area's viewport.
    QWidget* View() const { return Target()->viewport(); }

    QRect UpperHalf() const {
        const QWidget* view = View();
        return QRect(0, 0, view->width(), view->height() / 2);
    }

    // The upper half of the text's screen as the display shows it.
    QImage ShownUpperHalf() const {
        QWidget* view = View();
        const QPoint at = view->mapTo(view->window(), QPoint(0, 0));
        const QRect half = UpperHalf();
        return view->screen()
            ->grabWindow(view->window()->winId(), at.x(), at.y(), half.width(), half.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    void ColoursPainted() {
        FColoursPending = false;
        const double at = WallSeconds() - FJumpWall;
        QImage shown = ShownUpperHalf();
        if (FGuessed.isNull()) {
            FGuessed = shown;
            FLastShown = FGuessed;
            if (FSender)
                FSender->write("\n");
            return;
        }
        if (shown == FLastShown)
            return;
        FLastShown = std::move(shown);
        FColoursAt = at;
        // Settled once no change follows for two seconds.
        const int change = ++FColourChanges;
        QTimer::singleShot(2000, this, [this, change] {
            if (change != FColourChanges)
                return;
            End(QByteArray("colours-right ") + QByteArray::number(FColoursAt, 'f', 6) + '\n', 0);
        });
    }

    void KeyShown() {
        std::printf("key %d %.6f %.6f\n", FKey, WallSeconds() - FStartWall, CpuSeconds() - FStartCpu);
        if (FKey < FKeysToSend) {
            // A typist's pace: the next key comes after the screen settled.
            QTimer::singleShot(50, this, [this] { TypeNext(); });
            return;
        }
        std::printf("peak-bytes %lld\n", PeakBytes());
        std::fflush(stdout);
        std::_Exit(0);
    }

    int FKeysToSend;
    bool FColours;
    double FJumpWall = 0;
    bool FColoursPending = false;
    QImage FGuessed;
    QImage FLastShown;
    double FColoursAt = 0;
    int FColourChanges = 0;
    bool FAwaitingPaint = false;
    int FKey = 0;
    double FStartWall = 0;
    double FStartCpu = 0;
    // The keys of the sender, with the colours.
    QProcess* FSender = nullptr;
    std::vector<TSentKey> FSent;
    std::size_t FShownKeys = 0; // the keys before this one were shown
    bool FShowingKeys = false;  // a paint that shows keys runs
    bool FInSlice = false;
    double FSliceStart = 0;
    double FSlicesCpu = 0;
};

} // namespace

class TFirstKeysPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "FirstKeys.json")
public:
    QObject* create(const QString& Key, const QString&) override {
        if (Key.compare(QLatin1String("firstkeys"), Qt::CaseInsensitive) != 0 || !QCoreApplication::instance())
            return nullptr;
        const int keys = qEnvironmentVariableIsSet("BENCH_KEYS") ? qEnvironmentVariableIntValue("BENCH_KEYS") : 10;
        const bool colours = qEnvironmentVariableIsSet("BENCH_COLOURS");
        auto* watch = new TFirstKeysWatch(qgetenv("BENCH_TYPED_CLASS"), colours ? std::max(keys, 0) : std::max(keys, 1), colours);
        QCoreApplication::instance()->installEventFilter(watch);
        return watch;
    }
};

#include "FirstKeysPlugin.moc"
