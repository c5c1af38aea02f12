#pragma once
// The running number of new pages.
#include <QString>

// Starts the count again, and forgets the topmost windows of the session before.
void ResetPageCounter();
// "1" after the reset, then "2", ...
QString NextPageNumber();
