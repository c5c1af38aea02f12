/*
 * Answers from one process-wide state while a replay has it installed, and otherwise builds a
 * fresh one from the modifiers Qt reports, with every other key left at 0.
 */
#include "platform/KeyboardState.h"

#include <QGuiApplication>

namespace {
TKeyboardState& Installed() {
    static TKeyboardState State;
    return State;
}

constexpr std::uint8_t kDown = 0x80;
} // namespace

TKeyboardState GetKeyboardState() {
    if (Installed().Installed)
        return Installed();
    TKeyboardState Live;
    const Qt::KeyboardModifiers Modifiers = QGuiApplication::keyboardModifiers();
    Live.Keys[VK_SHIFT] = Modifiers & Qt::ShiftModifier ? kDown : 0;
    Live.Keys[VK_CONTROL] = Modifiers & Qt::ControlModifier ? kDown : 0;
    Live.Keys[VK_MENU] = Modifiers & Qt::AltModifier ? kDown : 0;
    return Live;
}

// The flag travels inside State: storing one whose Installed is false ends the replay, and its
// Keys are then never read.
void SetKeyboardState(TKeyboardState State) { Installed() = State; }

Qt::KeyboardModifiers KeyboardStateModifiers() {
    const TKeyboardState State = GetKeyboardState();
    Qt::KeyboardModifiers Result;
    if (State.Keys[VK_SHIFT] & kDown)
        Result |= Qt::ShiftModifier;
    if (State.Keys[VK_CONTROL] & kDown)
        Result |= Qt::ControlModifier;
    if (State.Keys[VK_MENU] & kDown)
        Result |= Qt::AltModifier;
    return Result;
}
