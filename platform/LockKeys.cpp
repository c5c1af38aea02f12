#include "platform/LockKeys.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace {

QString LedFolder = QStringLiteral("/sys/class/leds");
QString DisplayName;
std::optional<unsigned> KeyModifiers;

// The modifier bits of the X modifier mask.
constexpr unsigned kLockMask = 1u << 1;
constexpr unsigned kMod2Mask = 1u << 4;

// The display to read, opened once for each name; null when there is none.
Display* IndicatorDisplay() {
    static Display* Opened = nullptr;
    static QString OpenedName;
    static bool Tried = false;
    const bool OwnX11 = DisplayName.isEmpty() && QGuiApplication::platformName() == QLatin1String("xcb");
    if (DisplayName.isEmpty() && !OwnX11)
        return nullptr;
    if (Tried && OpenedName == DisplayName)
        return Opened;
    if (Opened)
        XCloseDisplay(Opened);
    Tried = true;
    OpenedName = DisplayName;
    const QByteArray Name = DisplayName.toLocal8Bit();
    Opened = XOpenDisplay(DisplayName.isEmpty() ? nullptr : Name.constData());
    int Major = XkbMajorVersion, Minor = XkbMinorVersion;
    if (Opened && !XkbQueryExtension(Opened, nullptr, nullptr, nullptr, &Major, &Minor)) {
        XCloseDisplay(Opened);
        Opened = nullptr;
    }
    return Opened;
}

std::optional<bool> IndicatorOn(TLockKey Key) {
    Display* X = IndicatorDisplay();
    if (!X)
        return std::nullopt;
    const Atom Name = XInternAtom(X, Key == TLockKey::Caps ? "Caps Lock" : "Num Lock", False);
    Bool On = False;
    if (!XkbGetNamedIndicator(X, Name, nullptr, &On, nullptr, nullptr))
        return std::nullopt;
    return On != False;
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

void SetLockKeyDisplay(const QString& Name) { DisplayName = Name; }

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
