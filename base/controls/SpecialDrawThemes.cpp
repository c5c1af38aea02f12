/*
 * Looks a theme name up in kSpecialDrawThemes; case is ignored, spaces are not.
 */
#include "base/controls/SpecialDrawThemes.h"

bool IsSpecialDrawTheme(const QString& ThemeName) {
    const QString upper = ThemeName.toUpper();
    for (const char* theme : kSpecialDrawThemes)
        if (upper == QString::fromLatin1(theme).toUpper())
            return true;
    return false;
}
