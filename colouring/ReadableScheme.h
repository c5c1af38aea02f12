#pragma once
// A colouring scheme shown on a ground other than the page it was made for (an editor in a dialog's
// colours): a copy of its own whose token colours stand out from what lies under them.
#include "engine/Fountain.h"

#include <QColor>

// The least contrast a token's text keeps against what lies under it.
inline constexpr double kReadableSchemeContrast = 4.5;

// The colours an editor draws a scheme with where a token has none of its own.
struct TSchemeGround {
    QColor Back; // the page
    QColor Ink;  // the text
};

// To takes every stored property of From (a scheme of the same class); then every token colour whose
// text stands out less on Shown than on the scheme's own Page (up to kReadableSchemeContrast) is moved
// towards Shown's ink, or towards black or white where that ink does not suit its ground, until it
// stands out as much. A token's own background counts as its ground in both.
void CopySchemeReadable(const TFountain& From, TFountain& To, const TSchemeGround& Shown, const TSchemeGround& Page);

// A copy of Scheme owned by Owner, for editors on Shown rather than on the scheme's own Page.
template <class T>
T* ReadableSchemeCopy(const T& Scheme, QObject* Owner, const TSchemeGround& Shown, const TSchemeGround& Page) {
    T* Copy = TFileExtComponent::Create<T>(Owner);
    CopySchemeReadable(Scheme, *Copy, Shown, Page);
    return Copy;
}

// The contrast ratio of two colours by their relative luminance (1 to 21).
double ColourContrast(const QColor& First, const QColor& Second);
