/*
 * Sends message sounds through a replaceable sink.
 */
#include "base/MessageSounds.h"

#include <QApplication>

// The default plays one beep for all sounds.
std::function<void(unsigned)> MessageBeepSink = [](unsigned) { QApplication::beep(); };

void MessageBeep(unsigned Sound) {
    if (MessageBeepSink)
        MessageBeepSink(Sound);
}
