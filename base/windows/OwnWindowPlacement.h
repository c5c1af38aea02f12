#pragma once
// Whether the desktop lets the program place its own windows and keep one above the others, and the
// reasons shown on the commands that need it where it does not.
#include <QString>

#include <optional>

// Not on Wayland, where the compositor alone does both. A test may decide it (nullopt: the platform's).
bool CanPlaceOwnWindows();
void SetPlacesOwnWindows(std::optional<bool> Decided);
// Why the topmost command and the monitor choice are off where CanPlaceOwnWindows is false.
QString TopMostUnavailableText();
QString MonitorChoiceUnavailableText();
