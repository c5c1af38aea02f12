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
// editor paints before the states above are known. The letters (at most BENCH_KEYS, none with 0)
// follow at once, each 50 ms after the paint of the one before, until that half of the screen shows
// other colours; once it has stayed unchanged for two seconds, the plugin prints the key lines and
//   colours-right WALL_SECONDS       from the Ctrl+End press to the end of the paint that showed the
//                                    last change of the upper half
// and ends the process; "colours-never" instead when nothing changed within 300 seconds.
#include "ShownTextWatch.h"

#include <QGenericPlugin>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

namespace {

class TFirstKeysWatch : public TShownTextWatch {
public:
    TFirstKeysWatch(QByteArray TypedClass, int Keys, bool Colours)
        : TShownTextWatch(std::move(TypedClass), Colours ? 1000 : 0), FKeys(Keys), FColours(Colours) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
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
            FJumpWall = WallSeconds();
            PressWith(Target(), Qt::Key_End, Qt::ControlModifier);
            QTimer::singleShot(300000, this, [] {
                std::printf("colours-never\n");
                std::fflush(stdout);
                std::_Exit(1);
            });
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
    void TypeNext() {
        ++FKey;
        const QChar letter = QChar(u'a' + (FKey - 1) % 26);
        FAwaitingPaint = true;
        FStartWall = WallSeconds();
        FStartCpu = CpuSeconds();
        Press(Target(), Qt::Key(Qt::Key_A + (FKey - 1) % 26), QString(letter));
        const int key = FKey;
        QTimer::singleShot(2000, this, [this, key] {
            if (FKey == key && FAwaitingPaint) {
                std::printf("no-paint %d\n", key);
                std::fflush(stdout);
                std::_Exit(1);
            }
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
            if (FKeys > 0)
                QTimer::singleShot(50, this, [this] { TypeNext(); });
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
            std::printf("colours-right %.6f\n", FColoursAt);
            std::fflush(stdout);
            std::_Exit(0);
        });
    }

    void KeyShown() {
        std::printf("key %d %.6f %.6f\n", FKey, WallSeconds() - FStartWall, CpuSeconds() - FStartCpu);
        if (FColours) {
            std::fflush(stdout);
            if (FColourChanges == 0 && FKey < FKeys)
                QTimer::singleShot(50, this, [this] { TypeNext(); });
            return;
        }
        if (FKey < FKeys) {
            // A typist's pace: the next key comes after the screen settled.
            QTimer::singleShot(50, this, [this] { TypeNext(); });
            return;
        }
        std::printf("peak-bytes %lld\n", PeakBytes());
        std::fflush(stdout);
        std::_Exit(0);
    }

    int FKeys;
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
