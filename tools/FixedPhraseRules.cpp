/*
 * Builds the keyword help text and works out where the insertion palette may stand, both from the
 * arguments and without a window.
 */
#include "tools/FixedPhraseRules.h"

#include "platform/Cp932.h"
#include "base/system/DateMacros.h"

#include <algorithm>

QString FixedPhraseHelpText(const QDateTime& Now) {
    struct THelpLine {
        const char* Keyword;
        const char* Help;
    };
    static const THelpLine kLines[] = {{"%D", "%D 日付 ex."}, {"%d", "%d 日付 ex."}, {"%W", "%W 日付 ex."},
                                       {"%w", "%w 日付 ex."}, {"%A", "%A 日付 ex."}, {"%a", "%a 日付 ex."},
                                       {"%T", "%T 時間 ex."}, {"%t", "%t 時間 ex."}, {"%E", "%E 曜日 ex."}};
    QStringList Lines;
    // Help is UTF-8 while the expanded macro comes back as CP932 bytes, so each half is converted
    // on its own before they are joined.
    for (const THelpLine& Line : kLines)
        Lines << QString::fromUtf8(Line.Help) + cp932::ToUnicode(ExpandDateMacros(Line.Keyword, Now));
    return QStringLiteral("定型句に利用出来るキーワードは以下の通りです。\r\n\r\n") + Lines.join(QStringLiteral("\r\n"));
}

QPoint FitPaletteToWorkArea(QPoint At, const QSize& Size, const QRect& WorkArea) {
    const int Right = WorkArea.x() + WorkArea.width();
    const int Bottom = WorkArea.y() + WorkArea.height();
    // With a work area from 0 to 1000, a palette 300 wide at x 800 would end at 1100, so it moves
    // to 696.
    if (At.x() + Size.width() > Right)
        At.setX(Right - Size.width() - 4);
    if (At.y() + Size.height() > Bottom)
        At.setY(Bottom - Size.height() - 4);
    // The left and top edges win: a palette 1200 wide in that area gets -204 above and ends at 0.
    At.setX(std::max(WorkArea.x(), std::min(At.x(), Right)));
    At.setY(std::max(WorkArea.y(), std::min(At.y(), Bottom)));
    return At;
}
