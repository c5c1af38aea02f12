#include "engine/EngineStartup.h"

#include "engine/DotLine.h"
#include "engine/EngineCursors.h"

#include <QGuiApplication>
#include <QScreen>

int VirtualScreenWidth = 0;

namespace {
// Used when no screen can be asked, as in a program without a display.
constexpr int kFallbackScreenWidth = 1920;
bool Initialized = false;
} // namespace

void ReadVirtualScreenWidth() {
    const QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    VirtualScreenWidth = screen ? screen->virtualGeometry().width() : kFallbackScreenWidth;
    if (VirtualScreenWidth <= 0)
        VirtualScreenWidth = kFallbackScreenWidth;
}

void InitializeEngine() {
    if (Initialized)
        return;
    Initialized = true;
    // Utilities: cursors and the dotted-line cache. The box clipboard formats need no registration here.
    InstallEngineCursors();
    DotLineCache = new TDotLineCollection();
    // Editor: the screen's width.
    ReadVirtualScreenWidth();
}

void FinalizeEngine() {
    if (!Initialized)
        return;
    delete DotLineCache;
    DotLineCache = nullptr;
    Initialized = false;
}
