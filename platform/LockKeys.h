#pragma once
// The Caps Lock and Num Lock states as the keyboard's lights show them (the kernel's LED devices
// under /sys/class/leds, readable without a window system). Unknown when no keyboard light is found.
#include <QString>

#include <optional>

enum class TLockKey { Caps, Num };

// Folder of the LED devices; replaceable for tests.
void SetLedFolder(const QString& Folder);
// On when any keyboard's light of the key is lit; nullopt when none is found.
std::optional<bool> LockKeyOn(TLockKey Key);

// The virtual keys of the two lock keys.
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_NUMLOCK = 0x90;
// True when the key is toggled on (Caps Lock, Num Lock); false for any other key and when unknown.
bool IsKeyToggled(int VirtualKey);
