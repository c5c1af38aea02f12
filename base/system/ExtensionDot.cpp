/*
 * Adds a dot only when the text holds none: "txt" becomes ".txt".
 */
#include "base/system/ExtensionDot.h"

QString EnsureLeadingDot(const QString& Extension) {
    return Extension.contains(u'.') ? Extension : QLatin1Char('.') + Extension;
}
