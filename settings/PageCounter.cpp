/*
 * Numbers pages by incrementing before use; a reset also clears both remembered window pointers.
 */
#include "settings/PageCounter.h"

#include "base/hooks/NeighbourServices.h"
#include "base/windows/TopMostWindows.h"

namespace {

int PageCounter = 0;

} // namespace

void ResetPageCounter() {
    PageCounter = 0;
    RememberedTopMostWindow = nullptr;
    SuspendedTopMostWindow = nullptr;
}

QString NextPageNumber() { return QString::number(++PageCounter); }
