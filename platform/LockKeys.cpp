#include "platform/LockKeys.h"

#include "platform/ApplicationFilter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QtGui/qguiapplication_platform.h>

#include <X11/XKBlib.h>
// The X headers' names of two event types would hide the toolkit's.
#undef KeyPress
#undef KeyRelease

namespace {

QString LedFolder = QStringLiteral("/sys/class/leds");
QString DisplayName;
std::optional<unsigned> KeyModifiers;
// The indicators as last read, Caps Lock then Num Lock, kept until they may have changed (see
// ForgetLockKeys): a reading waits for the display to finish all the program sent before it, a
// window's first paint say, and the windows ask at every change of the active editor.
std::optional<bool> KnownIndicators[2];

// The modifier bits of the X modifier mask.
constexpr unsigned kLockMask = 1u << 1;
constexpr unsigned kMod2Mask = 1u << 4;

// The display whose indicators are read, with the names of the two indicators interned on it once:
// each name costs a round trip to the server, and the window asks for both states at every change of
// the active editor.
struct TIndicatorDisplay {
    Display* X = nullptr;
    bool Owned = false; // opened here for a named display; the program's own belongs to the toolkit
    Atom Caps = None;
    Atom Num = None;
};

// The program's own display, as the toolkit opened it; null when it runs elsewhere.
Display* ToolkitDisplay() {
    auto* X11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return X11 ? X11->display() : nullptr;
}

// The display to read, taken once for each name; its X is null when there is none.
const TIndicatorDisplay& IndicatorDisplay() {
    static TIndicatorDisplay Taken;
    static QString TakenName;
    static bool Tried = false;
    if (Tried && TakenName == DisplayName)
        return Taken;
    if (Taken.Owned)
        XCloseDisplay(Taken.X);
    Taken = TIndicatorDisplay();
    Tried = true;
    TakenName = DisplayName;
    if (DisplayName.isEmpty()) {
        Taken.X = QGuiApplication::platformName() == QLatin1String("xcb") ? ToolkitDisplay() : nullptr;
    } else {
        Taken.X = XOpenDisplay(DisplayName.toLocal8Bit().constData());
        Taken.Owned = Taken.X != nullptr;
    }
    int Major = XkbMajorVersion, Minor = XkbMinorVersion;
    if (Taken.X && !XkbQueryExtension(Taken.X, nullptr, nullptr, nullptr, &Major, &Minor)) {
        if (Taken.Owned)
            XCloseDisplay(Taken.X);
        Taken = TIndicatorDisplay();
    }
    if (Taken.X) {
        char* Names[] = {const_cast<char*>("Caps Lock"), const_cast<char*>("Num Lock")};
        Atom Atoms[2] = {None, None};
        if (XInternAtoms(Taken.X, Names, 2, False, Atoms)) {
            Taken.Caps = Atoms[0];
            Taken.Num = Atoms[1];
        }
    }
    return Taken;
}

// Forgets the states read at every key event of the program, wherever it goes, and when the program
// stops being the active one: another program may change them while this one has not the keyboard.
class TLockKeyWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        switch (Event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            ForgetLockKeys();
            break;
        case QEvent::ApplicationStateChange:
            if (static_cast<QApplicationStateChangeEvent*>(Event)->applicationState() != Qt::ApplicationActive)
                ForgetLockKeys();
            break;
        default:
            break;
        }
        return false;
    }
};

std::optional<bool> IndicatorOn(TLockKey Key) {
    std::optional<bool>& Known = KnownIndicators[Key == TLockKey::Caps ? 0 : 1];
    if (Known)
        return Known;
    const TIndicatorDisplay& Indicators = IndicatorDisplay();
    const Atom Name = Key == TLockKey::Caps ? Indicators.Caps : Indicators.Num;
    if (!Indicators.X || Name == None)
        return std::nullopt;
    Bool On = False;
    if (!XkbGetNamedIndicator(Indicators.X, Name, nullptr, &On, nullptr, nullptr))
        return std::nullopt;
    InstallApplicationFilter<TLockKeyWatch>();
    Known = On != False;
    return Known;
}

std::optional<bool> LightOn(TLockKey Key) {
    const QString Suffix = Key == TLockKey::Caps ? QStringLiteral("::capslock") : QStringLiteral("::numlock");
    std::optional<bool> State;
    for (const QString& Name : QDir(LedFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        if (!Name.endsWith(Suffix))
            continue;
        QFile Brightness(LedFolder + QLatin1Char('/') + Name + QStringLiteral("/brightness"));
        if (!Brightness.open(QIODevice::ReadOnly))
            continue;
        const bool Lit = Brightness.readAll().trimmed().toInt() > 0;
        State = State.value_or(false) || Lit;
    }
    return State;
}

} // namespace

void SetLedFolder(const QString& Folder) { LedFolder = Folder.isEmpty() ? QStringLiteral("/sys/class/leds") : Folder; }

void SetLockKeyDisplay(const QString& Name) {
    DisplayName = Name;
    ForgetLockKeys();
}

void ForgetLockKeys() {
    for (std::optional<bool>& Known : KnownIndicators)
        Known.reset();
}

void NoteKeyModifiers(unsigned NativeModifiers) { KeyModifiers = NativeModifiers; }

std::optional<bool> LockKeyOn(TLockKey Key) {
    if (const std::optional<bool> On = IndicatorOn(Key))
        return On;
    if (KeyModifiers)
        return (*KeyModifiers & (Key == TLockKey::Caps ? kLockMask : kMod2Mask)) != 0;
    return LightOn(Key);
}

bool IsKeyToggled(int VirtualKey) {
    if (VirtualKey == VK_CAPITAL)
        return LockKeyOn(TLockKey::Caps).value_or(false);
    if (VirtualKey == VK_NUMLOCK)
        return LockKeyOn(TLockKey::Num).value_or(false);
    return false;
}
