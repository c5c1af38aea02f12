// Date macros and the year range at a fixed time.
#include "platform/Cp932.h"
#include "base/system/DateMacros.h"

#include <gtest/gtest.h>

namespace {

// Templates and results are code page 932 bytes while the literals are UTF-8, so both sides are
// converted before they are compared.
std::string Sjis(const char* Utf8) {
    return cp932::FromUnicode(QString::fromUtf8(Utf8));
}

TEST(DateMacros, EveryMacroAtAFixedTime) {
    // Every part except the year is a single digit, which shows the padding: %D gives 04/05,
    // whereas %W gives 4月5日.
    const QDateTime Now(QDate(2010, 4, 5), QTime(9, 8, 7));
    struct Case {
        const char* Template;
        const char* Expected;  // UTF-8; compared as Shift-JIS
    };
    // An unknown macro such as %x and a lone % at the end stay as they are, and a repeated macro
    // is expanded each time.
    const Case Cases[] = {
        {"%d-%t", "20100405-090807"},
        {"%D", "2010/04/05"},
        {"%T", "09:08:07"},
        {"%W", "2010年4月5日"},
        {"%w", "平成22.04.05"},
        {"%A %a", "10/04/05 100405"},
        {"(%E)", "(月)"},
        {"%D%D %x %", "2010/04/052010/04/05 %x %"},
        {"日付：%d", "日付：20100405"},
    };
    for (const Case& C : Cases) {
        const std::string Template = Sjis(C.Template);
        EXPECT_EQ(ExpandDateMacros(Template, Now), Sjis(C.Expected)) << C.Template;
    }
}

TEST(DateMacros, EraNamesChangeOnTheirFirstDay) {
    // Era years count from 1: 2019 - 1989 + 1 = 31 on 30 April, and the next day starts again at
    // 01.
    const struct {
        QDate Date;
        const char* Expected;
    } Cases[] = {
        {QDate(2019, 4, 30), "平成31.04.30"}, {QDate(2019, 5, 1), "令和01.05.01"},
        {QDate(1989, 1, 7), "昭和64.01.07"},  {QDate(1989, 1, 8), "平成01.01.08"},
        {QDate(1926, 12, 25), "昭和01.12.25"}, {QDate(1912, 7, 30), "大正01.07.30"},
        {QDate(1900, 1, 1), "明治33.01.01"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(ExpandDateMacros("%w", QDateTime(C.Date, QTime(12, 0))), Sjis(C.Expected)) << C.Expected;
}

TEST(DateMacros, YearRange) {
    // From October the range ends in the following year; if that equals the first year, only one
    // year is written.
    EXPECT_EQ(BuildYearRange("2005", QDate(2010, 11, 1)), " 2005 - 2011");
    EXPECT_EQ(BuildYearRange("2005", QDate(2010, 9, 30)), " 2005 - 2010");
    EXPECT_EQ(BuildYearRange("2011", QDate(2010, 10, 1)), " 2011");
}

} // namespace
