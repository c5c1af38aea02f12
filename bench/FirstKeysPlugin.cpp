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
#include "ShownTextWatch.h"

#include <QGenericPlugin>
#include <cstdio>
#include <cstdlib>

namespace {

class TFirstKeysWatch : public TShownTextWatch {
public:
    TFirstKeysWatch(QByteArray TypedClass, int Keys) : TShownTextWatch(std::move(TypedClass)), FKeys(Keys) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint && FAwaitingPaint && Within(Watched)) {
            FAwaitingPaint = false;
            // The paint is done when the event loop comes back.
            QTimer::singleShot(0, this, [this] { KeyShown(); });
        }
        return TShownTextWatch::eventFilter(Watched, Event);
    }

    void TextShown() override {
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

    void KeyShown() {
        std::printf("key %d %.6f %.6f\n", FKey, WallSeconds() - FStartWall, CpuSeconds() - FStartCpu);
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
        auto* watch = new TFirstKeysWatch(qgetenv("BENCH_TYPED_CLASS"), std::max(keys, 1));
        QCoreApplication::instance()->installEventFilter(watch);
        return watch;
    }
};

#include "FirstKeysPlugin.moc"
