#pragma once
// The program's cursor table: numbered cursor slots, the standard cursors at fixed negative numbers
// and programs' own cursors in free positive slots, plus the names under which component streams
// store cursor numbers.
#include <QCursor>
#include <QString>
#include <optional>

using TCursor = int;

inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

namespace ScreenCursors {

// True when slot holds no cursor of its own (it shows the default cursor).
bool IsDefault(TCursor slot);
// The cursor of a slot; the default arrow for an empty slot.
QCursor Get(TCursor slot);
void Set(TCursor slot, const QCursor& cursor);

// Adds a name for a cursor number, found again without regard to case.
void RegisterCursorName(TCursor cursor, const QString& name);
// The name of a cursor number (registered names first, then the standard names).
std::optional<QString> CursorToIdent(TCursor cursor);
// The cursor number of a name, compared without regard to case.
std::optional<TCursor> IdentToCursor(const QString& name);

} // namespace ScreenCursors

// The hourglass for the time of a long task, taken down however the task ends.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};
