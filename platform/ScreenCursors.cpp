/*
 * Keeps two tables that the program fills as it runs, cursors by slot and names by number, beside
 * a fixed table of standard cursors. Get, CursorToIdent and IdentToCursor ask the table filled at
 * run time first and then the standard one, so a program's own entry hides the standard entry it
 * matches.
 */
#include "platform/ScreenCursors.h"

#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QPair>

namespace {

struct StandardCursor {
    TCursor number;
    const char* name;
    Qt::CursorShape shape;
};

const StandardCursor kStandard[] = {
    {crDefault, "crDefault", Qt::ArrowCursor},     {crNone, "crNone", Qt::BlankCursor},
    {crArrow, "crArrow", Qt::ArrowCursor},         {crCross, "crCross", Qt::CrossCursor},
    {crIBeam, "crIBeam", Qt::IBeamCursor},         {crSizeNESW, "crSizeNESW", Qt::SizeBDiagCursor},
    {crSizeNS, "crSizeNS", Qt::SizeVerCursor},     {crSizeNWSE, "crSizeNWSE", Qt::SizeFDiagCursor},
    {crSizeWE, "crSizeWE", Qt::SizeHorCursor},     {crUpArrow, "crUpArrow", Qt::UpArrowCursor},
    {crHourGlass, "crHourGlass", Qt::WaitCursor},  {crDrag, "crDrag", Qt::DragMoveCursor},
    {crNoDrop, "crNoDrop", Qt::ForbiddenCursor},   {crHSplit, "crHSplit", Qt::SplitHCursor},
    {crVSplit, "crVSplit", Qt::SplitVCursor},      {crMultiDrag, "crMultiDrag", Qt::DragCopyCursor},
    {crNo, "crNo", Qt::ForbiddenCursor},           {crAppStart, "crAppStart", Qt::BusyCursor},
    {crHelp, "crHelp", Qt::WhatsThisCursor},       {crHandPoint, "crHandPoint", Qt::PointingHandCursor},
    {crSizeAll, "crSizeAll", Qt::SizeAllCursor},
};

// Built on first use, so a cursor set while other static objects are still being made finds a
// ready table.
QHash<TCursor, QCursor>& OwnCursors() {
    static QHash<TCursor, QCursor> cursors;
    return cursors;
}

// A list keeps the order of registration, which decides the winner when a number or a name is
// registered twice: the searches run from the front, so the first entry is found.
QList<QPair<TCursor, QString>>& RegisteredNames() {
    static QList<QPair<TCursor, QString>> names;
    return names;
}

} // namespace

namespace ScreenCursors {

// Of the numbers up to 0 only crDefault counts; slot 5 gives true until Set(5, ...) fills it, and
// false from then on.
bool IsDefault(TCursor slot) {
    if (slot <= 0)
        return slot == crDefault;
    return !OwnCursors().contains(slot);
}

QCursor Get(TCursor slot) {
    // Looked up before the standard shapes, so after Set(crHourGlass, c) that slot gives c instead
    // of the wait cursor.
    if (auto it = OwnCursors().constFind(slot); it != OwnCursors().constEnd())
        return *it;
    for (const auto& c : kStandard)
        if (c.number == slot)
            return QCursor(c.shape);
    return QCursor(Qt::ArrowCursor);
}

void Set(TCursor slot, const QCursor& cursor) { OwnCursors().insert(slot, cursor); }

void RegisterCursorName(TCursor cursor, const QString& name) { RegisteredNames().append({cursor, name}); }

std::optional<QString> CursorToIdent(TCursor cursor) {
    for (const auto& [number, name] : RegisteredNames())
        if (number == cursor)
            return name;
    for (const auto& c : kStandard)
        if (c.number == cursor)
            return QString::fromLatin1(c.name);
    return std::nullopt;
}

std::optional<TCursor> IdentToCursor(const QString& name) {
    for (const auto& [number, registered] : RegisteredNames())
        if (registered.compare(name, Qt::CaseInsensitive) == 0)
            return number;
    for (const auto& c : kStandard)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return c.number;
    return std::nullopt;
}

} // namespace ScreenCursors

// Qt stacks override cursors, so waits may nest: each object adds one and takes one off, and the
// hourglass stays until the outermost object ends.
TWaitCursor::TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

TWaitCursor::~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
