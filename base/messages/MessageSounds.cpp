#include "base/messages/MessageSounds.h"

#include "base/hooks/NeighbourServices.h"

#include <QApplication>

std::function<void(unsigned)> MessageBeepSink = [](unsigned) { QApplication::beep(); };

void MessageBeep(unsigned Sound) {
    if (MessageBeepSink)
        MessageBeepSink(Sound);
}

void BeepForMessage(int Kind) {
    if (!DialogBeepEnabled)
        return;
    switch (Kind & 0x7F) { // the flag bits above the kind do not change the sound
    case 0:
    case 1: MessageBeep(MB_ICONEXCLAMATION); break;
    case 3: MessageBeep(MB_ICONQUESTION); break;
    default: MessageBeep(MB_ICONASTERISK); break;
    }
}
