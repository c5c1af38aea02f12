#pragma once
// The small objects that tool dialogs post to an editor window: a number with what to do with it,
// and the text to join the clipboard's lines to the line ends with. Each travels as the payload of
// its message and is freed with the message, whether or not a window handled it.
#include "platform/MessageNumbers.h"
#include "platform/PostedMessage.h"

#include <string>

// Kind 1 breaks the target editor's lines at Value bytes, 2 and 4 go to line Value, 3 wraps at
// Value bytes, 5 replays the key macro Value times.
class TGyoInfo : public TMessagePayload {
public:
    TGyoInfo(int Kind, int Value) : Kind(Kind), Value(Value) {}
    int Kind = 0;
    int Value = 0;
};

// The separator (Shift-JIS) put between a line's end and the clipboard line appended to it.
class TConcatiGyoEnd : public TMessagePayload {
public:
    explicit TConcatiGyoEnd(std::string Text) : Text(std::move(Text)) {}
    std::string Text;
};
