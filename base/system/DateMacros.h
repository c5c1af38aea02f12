#pragma once
// The date and time macros of templates and the year range of the credit line. Dates are written
// the way a Japanese desktop writes them by default ("/" and ":" separators, "2010年4月5日" long
// dates, era names), whatever the machine's locale. The current time can be handed in.
#include <QDate>
#include <QDateTime>
#include <QString>

#include <string>
#include <string_view>

// Replaces, case-sensitively and in this order, every "%D" (2010/04/05), "%d" (20100405),
// "%T" (09:08:07), "%t" (090807), "%W" (2010年4月5日), "%w" (era name and two-digit era year,
// 平成22.04.05), "%A" (10/04/05), "%a" (100405) and "%E" (short day name, 月) in Shift-JIS text.
std::string ExpandDateMacros(std::string_view Template, const QDateTime& Now);
std::string ExpandDateMacros(std::string_view Template);

// " <first year>" when it is the current year, else " <first year> - <current year>"; from
// October on the current year counts as the next one.
QString BuildYearRange(const QString& FirstYear, const QDate& Today);
QString BuildYearRange(const QString& FirstYear);
