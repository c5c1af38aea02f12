#include "platform/LockKeys.h"

#include <QDir>
#include <QFile>

namespace {

QString LedFolder = QStringLiteral("/sys/class/leds");

} // namespace

void SetLedFolder(const QString& Folder) { LedFolder = Folder.isEmpty() ? QStringLiteral("/sys/class/leds") : Folder; }

std::optional<bool> LockKeyOn(TLockKey Key) {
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

bool IsKeyToggled(int VirtualKey) {
    if (VirtualKey == VK_CAPITAL)
        return LockKeyOn(TLockKey::Caps).value_or(false);
    if (VirtualKey == VK_NUMLOCK)
        return LockKeyOn(TLockKey::Num).value_or(false);
    return false;
}
