#include "settings/PageCounter.h"

#include "base/NeighbourServices.h"
#include "base/TopMostWindows.h"

namespace {

int PageCounter = 0;

} // namespace

void ResetPageCounter() {
    PageCounter = 0;
    RememberedTopMostWindow = nullptr;
    SuspendedTopMostWindow = nullptr;
}

QString NextPageNumber() { return QString::number(++PageCounter); }
