#include "base/system/FixedPitchFonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>

namespace {

// Japanese fixed-pitch faces give the full-width characters twice the width of the half-width ones;
// the font database calls such dual-width faces proportional, so their Latin letters are measured.
bool HasFixedPitch(const QString& Family) {
    if (QFontDatabase::isFixedPitch(Family))
        return true;
    if (!QFontDatabase::writingSystems(Family).contains(QFontDatabase::Japanese))
        return false;
    const QFontMetricsF Metrics{QFont(Family)};
    const qreal Narrow = Metrics.horizontalAdvance(u'i');
    return Narrow > 0 && Narrow == Metrics.horizontalAdvance(u'W') && Narrow == Metrics.horizontalAdvance(u'.');
}

} // namespace

void GetFixedPitchFontNames(QStringList& Names) {
    Names.clear();
    for (const QString& Family : QFontDatabase::families()) {
        if (Family.startsWith(u'@') || !HasFixedPitch(Family))
            continue;
        if (QFontDatabase::writingSystems(Family).contains(QFontDatabase::Symbol))
            continue;
        Names.append(Family);
    }
}
