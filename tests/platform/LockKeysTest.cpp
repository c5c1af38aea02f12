// The lock-key states: the X keyboard extension's indicators of a display, the lock modifiers of key
// events where the windows note them, and the keyboard lights when neither is there.
#include "platform/LockKeys.h"
#include "tests/support/XvfbServer.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
// The X headers' names of two event types would hide the toolkit's.
#undef KeyRelease

namespace {
void WriteLight(const QTemporaryDir& Leds, const char* Name, const char* Value) {
    QDir().mkpath(Leds.filePath(QString::fromLatin1(Name)));
    QFile File(Leds.filePath(QString::fromLatin1(Name) + QStringLiteral("/brightness")));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Value);
}
} // namespace

TEST(LockKeys, XIndicatorsComeFirstThenKeyModifiersThenTheLights) {
    QTemporaryDir Leds;
    WriteLight(Leds, "input3::capslock", "1");
    WriteLight(Leds, "input3::numlock", "0");
    SetLedFolder(Leds.path());
    EXPECT_EQ(LockKeyOn(TLockKey::Caps), true);
    EXPECT_EQ(LockKeyOn(TLockKey::Num), false);

    // Key events that carry the lock modifiers (Lock 0x02, Mod2 0x10) speak over the lights.
    NoteKeyModifiers(0x10);
    EXPECT_EQ(LockKeyOn(TLockKey::Caps), false);
    EXPECT_EQ(LockKeyOn(TLockKey::Num), true);
    NoteKeyModifiers(0x02 | 0x01);
    EXPECT_TRUE(IsKeyToggled(VK_CAPITAL));
    EXPECT_FALSE(IsKeyToggled(VK_NUMLOCK));

    // An X display's indicators speak over both: here Caps Lock is locked on the display itself.
    XvfbServer Server;
    ASSERT_TRUE(Server.Start()) << "Xvfb cannot run";
    Display* X = XOpenDisplay(Server.Display().c_str());
    ASSERT_NE(X, nullptr);
    SetLockKeyDisplay(QString::fromStdString(Server.Display()));
    EXPECT_EQ(LockKeyOn(TLockKey::Caps), false);
    EXPECT_EQ(LockKeyOn(TLockKey::Num), false);
    XkbLockModifiers(X, XkbUseCoreKbd, LockMask | Mod2Mask, LockMask | Mod2Mask);
    XSync(X, False);
    // The states read are kept until they may have changed: a key event anywhere forgets them...
    EXPECT_EQ(LockKeyOn(TLockKey::Caps), false);
    QObject Somewhere;
    QKeyEvent Key(QEvent::KeyRelease, Qt::Key_CapsLock, Qt::NoModifier);
    QCoreApplication::sendEvent(&Somewhere, &Key);
    EXPECT_EQ(LockKeyOn(TLockKey::Caps), true);
    EXPECT_EQ(LockKeyOn(TLockKey::Num), true);
    XkbLockModifiers(X, XkbUseCoreKbd, Mod2Mask, 0);
    XSync(X, False);
    EXPECT_TRUE(IsKeyToggled(VK_NUMLOCK));
    // ...and so does the program's stepping back from being the active one.
    QApplicationStateChangeEvent Inactive(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(qGuiApp, &Inactive);
    EXPECT_TRUE(IsKeyToggled(VK_CAPITAL));
    EXPECT_FALSE(IsKeyToggled(VK_NUMLOCK));
    XCloseDisplay(X);

    SetLockKeyDisplay(QString());
    SetLedFolder(QString());
}
