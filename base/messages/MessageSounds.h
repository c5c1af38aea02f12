#pragma once
// The sounds that go with messages.
#include <functional>

inline constexpr unsigned MB_ICONHAND = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONASTERISK = 0x40;
// Plays a message sound. The desktop has one bell for every kind, so by default each rings it;
// the sink can be replaced (a test listens to which sound was asked for).
extern std::function<void(unsigned Sound)> MessageBeepSink;
void MessageBeep(unsigned Sound);

// The sound of a message kind (0 and 1 warning, 3 question, others information) when the dialog
// beep is on.
void BeepForMessage(int Kind);
