#pragma once
// The dark-face themes, whose faces are drawn specially.
#include <QString>

#include <array>

// The dark-face themes.
inline constexpr std::array<const char*, 2> kSpecialDrawThemes = {"Eos", "Uista"};
// The name equals one of the dark-face themes, compared upper-cased.
bool IsSpecialDrawTheme(const QString& ThemeName);
