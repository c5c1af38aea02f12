/*
 * Expands percent macros in Shift-JIS templates and builds the credit line's year range. Each
 * macro's value is made as Unicode text, converted to code page 932 bytes and put in place by
 * ReplaceAll. The overloads without a date pass the current one to those that take it.
 */
#include "base/system/DateMacros.h"

#include "platform/Cp932.h"

#include <array>

namespace {

struct TJapaneseEra {
    QDate Start;
    const char16_t* Name;
};

// The eras of the Japanese calendar from their first day, newest first.
const std::array<TJapaneseEra, 5>& JapaneseEras() {
    static const std::array<TJapaneseEra, 5> Eras = {{
        {QDate(2019, 5, 1), u"令和"},
        {QDate(1989, 1, 8), u"平成"},
        {QDate(1926, 12, 25), u"昭和"},
        {QDate(1912, 7, 30), u"大正"},
        {QDate(1868, 1, 1), u"明治"},
    }};
    return Eras;
}

// Era name, two-digit era year, month and day; before the first era, no name and the year of the date.
QString EraDate(const QDate& Date) {
    QString Name;
    int Year = Date.year();
    // The list runs newest first, so the first era that has begun is the right one. The year an
    // era starts in counts as 1: 2010 gives 2010 - 1989 + 1 = 22, and 1 May 2019 gives 01.
    for (const TJapaneseEra& Era : JapaneseEras())
        if (Date >= Era.Start) {
            Name = QString::fromUtf16(Era.Name);
            Year = Date.year() - Era.Start.year() + 1;
            break;
        }
    const QChar Zero(u'0');
    return QStringLiteral("%1%2.%3.%4").arg(Name).arg(Year, 2, 10, Zero).arg(Date.month(), 2, 10, Zero).arg(Date.day(), 2, 10, Zero);
}

QString ShortDayName(const QDate& Date) {
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so the date must be valid.
    static const char16_t* const Names[] = {u"月", u"火", u"水", u"木", u"金", u"土", u"日"};
    return QString::fromUtf16(Names[Date.dayOfWeek() - 1]);
}

void ReplaceAll(std::string& Text, std::string_view Macro, const QString& Value) {
    const std::string Bytes = cp932::FromUnicode(Value);
    // The search resumes behind the inserted bytes, so a value is not scanned again for the same
    // macro.
    for (std::size_t At = Text.find(Macro); At != std::string::npos; At = Text.find(Macro, At + Bytes.size()))
        Text.replace(At, Macro.size(), Bytes);
}

} // namespace

std::string ExpandDateMacros(std::string_view Template, const QDateTime& Now) {
    const QDate Date = Now.date();
    const QTime Time = Now.time();
    std::string Text(Template);
    // No value holds a percent sign, so later macros find nothing inside text already inserted.
    // Unknown macros stay as they are.
    ReplaceAll(Text, "%D", Date.toString(u"yyyy/MM/dd"));
    ReplaceAll(Text, "%d", Date.toString(u"yyyyMMdd"));
    ReplaceAll(Text, "%T", Time.toString(u"HH:mm:ss"));
    ReplaceAll(Text, "%t", Time.toString(u"HHmmss"));
    ReplaceAll(Text, "%W", QStringLiteral("%1年%2月%3日").arg(Date.year()).arg(Date.month()).arg(Date.day()));
    ReplaceAll(Text, "%w", EraDate(Date));
    ReplaceAll(Text, "%A", Date.toString(u"yy/MM/dd"));
    ReplaceAll(Text, "%a", Date.toString(u"yyMMdd"));
    ReplaceAll(Text, "%E", ShortDayName(Date));
    return Text;
}

std::string ExpandDateMacros(std::string_view Template) {
    return ExpandDateMacros(Template, QDateTime::currentDateTime());
}

QString BuildYearRange(const QString& FirstYear, const QDate& Today) {
    // In October 2024 this gives 2025, so a first year of "2025" yields " 2025" and "2020" yields
    // " 2020 - 2025".
    const QString ThisYear = QString::number(Today.month() > 9 ? Today.year() + 1 : Today.year());
    return FirstYear == ThisYear ? u' ' + FirstYear : u' ' + FirstYear + QStringLiteral(" - ") + ThisYear;
}

QString BuildYearRange(const QString& FirstYear) {
    return BuildYearRange(FirstYear, QDate::currentDate());
}
