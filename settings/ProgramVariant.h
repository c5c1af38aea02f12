#pragma once
// The program variant: constant tests of which program this is.

inline constexpr bool IsTextEditorBuild() { return true; }
inline constexpr bool IsTabEditorBuild() { return true; }
inline constexpr bool IsKestrinVariant() { return true; }
inline constexpr bool IsQuarrixClassicVariant() { return false; }
inline constexpr bool HasHTMLFeatures() { return true; }
// The variant's name; it also names the single-instance lock.
inline constexpr const char* kProgramVariant = "Kestrin";
