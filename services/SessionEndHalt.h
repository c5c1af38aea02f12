#pragma once
// The program's halt when the desktop session ends.
#include "platform/PostedMessage.h"

// The session ends: the message answers -1 and the program leaves its event loop at once, with no
// window closed and nothing asked; what follows the loop (the program's own end) still runs.
void HaltAtShutdown(TMessage& Message);
