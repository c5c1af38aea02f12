/*
 * Decides whether the program may position its own windows, and words the reasons given where it
 * may not. A value set through SetPlacesOwnWindows overrules the name of the Qt platform.
 */
#include "base/windows/OwnWindowPlacement.h"

#include <QGuiApplication>

namespace {

std::optional<bool>& DecidedPlacement() {
    static std::optional<bool> Decided;
    return Decided;
}

} // namespace

bool CanPlaceOwnWindows() {
    if (DecidedPlacement())
        return *DecidedPlacement();
    // The prefix also covers variants such as "wayland-egl".
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void SetPlacesOwnWindows(std::optional<bool> Decided) { DecidedPlacement() = Decided; }

QString TopMostUnavailableText() {
    return QStringLiteral("このデスクトップ(Wayland)では、ウインドウを最前面に固定できません");
}

QString MonitorChoiceUnavailableText() {
    return QStringLiteral("このデスクトップ(Wayland)では、プログラムがウインドウの位置を決められません");
}
