#pragma once
// The keyboard state as the program reads it: one byte per virtual key, 0x80 set while the key is
// down. Normally it is the window system's (only Shift, Ctrl and Alt are known there); a replay of
// recorded keys installs its own for the time a key is handled, so that the handler sees the
// modifiers of the moment of recording.
#include <Qt>

#include <array>
#include <cstdint>

inline constexpr int VK_SHIFT = 16;
inline constexpr int VK_CONTROL = 17;
inline constexpr int VK_MENU = 18;

struct TKeyboardState {
    std::array<std::uint8_t, 256> Keys{};
    bool Installed = false; // false: a copy of the window system's state
};

// The installed state, else the window system's modifiers.
TKeyboardState GetKeyboardState();
// Installs State; one that is not installed (a copy of the window system's) gives the window
// system's state back.
void SetKeyboardState(TKeyboardState State);
// The Shift, Ctrl and Alt modifiers the keyboard state reports.
Qt::KeyboardModifiers KeyboardStateModifiers();
