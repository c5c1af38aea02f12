#pragma once
// The Caps Lock and Num Lock states. On X11 they are the X keyboard extension's indicators; on Wayland
// the lock modifiers that the key events carry, once one has come; elsewhere, and before that, the
// keyboard's lights (the kernel's LED devices under /sys/class/leds, which a user often may not read).
// Unknown when none of them can be read.
#include <QString>

#include <optional>

enum class TLockKey { Caps, Num };

// Folder of the LED devices; replaceable for tests.
void SetLedFolder(const QString& Folder);
// The X display whose indicators are read. Empty (the default) reads the program's own display when
// it runs on X11 and no display otherwise; tests name one.
void SetLockKeyDisplay(const QString& Name);
// Takes the lock states from the native modifiers of a key event as Wayland gives them (the X modifier
// mask: Lock is Caps Lock, Mod2 Num Lock). The windows call it only on Wayland.
void NoteKeyModifiers(unsigned NativeModifiers);
// The display's indicators are read once and kept until this is called, as it is at every key event of
// the program and when the program stops being the active one.
void ForgetLockKeys();
// On when the key is locked; nullopt when its state cannot be read.
std::optional<bool> LockKeyOn(TLockKey Key);

// The virtual keys of the two lock keys.
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_NUMLOCK = 0x90;
// True when the key is toggled on (Caps Lock, Num Lock); false for any other key and when unknown.
bool IsKeyToggled(int VirtualKey);
