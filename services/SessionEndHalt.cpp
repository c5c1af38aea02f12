#include "services/SessionEndHalt.h"

#include <QCoreApplication>

void HaltAtShutdown(TMessage& Message) {
    Message.WParam = WPARAM(-1);
    // exit, not quit: a quit closes the windows first, and a close may still ask or go to the tray.
    QCoreApplication::exit(0);
}
