/*
 * Copies a colouring scheme and then shifts the text colours of the copy until they read on a
 * different background. CopySchemeReadable fills the copy from a component stream, then walks its
 * published properties and hands the TFountainColor objects it finds to MakeReadable, which
 * measures contrast through Luminance and blends with Mix. The source scheme is only read.
 */
#include "colouring/ReadableScheme.h"

#include "engine/ComponentStream.h"
#include "engine/PublishedProps.h"

#include <QBuffer>
#include <QMetaProperty>

#include <algorithm>
#include <cmath>

namespace {

double Luminance(const QColor& Colour) {
    const auto Channel = [](int Value) {
        const double C = Value / 255.0;
        return C <= 0.03928 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Channel(Colour.red()) + 0.7152 * Channel(Colour.green()) + 0.0722 * Channel(Colour.blue());
}

QColor Mix(const QColor& From, const QColor& To, double Share) {
    const auto Channel = [Share](int A, int B) { return int(std::lround(A + (B - A) * Share)); };
    return QColor(Channel(From.red(), To.red()), Channel(From.green(), To.green()), Channel(From.blue(), To.blue()));
}

// The contrast of the colour's text on its ground, drawn on Ground.
double ContrastOn(const TFountainColor& Colour, const TSchemeGround& Ground) {
    return ColourContrast(Colour.Color().isValid() ? Colour.Color() : Ground.Ink,
                          Colour.BkColor().isValid() ? Colour.BkColor() : Ground.Back);
}

void MakeReadable(TFountainColor& Colour, const TSchemeGround& Shown, const TSchemeGround& Page) {
    // A token that was faint on its own page need not stand out more than it did there: with a
    // contrast of 3 on Page, 3 is enough on Shown, while one with 9 is asked for 4.5.
    const double Needed = std::min(kReadableSchemeContrast, ContrastOn(Colour, Page));
    if (ContrastOn(Colour, Shown) >= Needed)
        return;
    const QColor Under = Colour.BkColor().isValid() ? Colour.BkColor() : Shown.Back;
    const QColor Start = Colour.Color().isValid() ? Colour.Color() : Shown.Ink;
    // Black on a luminance above 0.18 gives more than 0.23 / 0.05 = 4.6, and white on 0.18 or less
    // gives at least 1.05 / 0.23, about 4.57, so either fallback reaches the 4.5 limit.
    const QColor Target = ColourContrast(Shown.Ink, Under) >= Needed ? Shown.Ink
                          : Luminance(Under) > 0.18                 ? QColor(Qt::black)
                                                                    : QColor(Qt::white);
    // The least move towards the target that reads keeps as much of the token's hue as it can.
    constexpr int kSteps = 20;
    for (int Step = 1; Step <= kSteps; ++Step) {
        const QColor Mixed = Mix(Start, Target, double(Step) / kSteps);
        if (Step == kSteps || ColourContrast(Mixed, Under) >= Needed) {
            Colour.SetColor(Mixed);
            return;
        }
    }
}

} // namespace

double ColourContrast(const QColor& First, const QColor& Second) {
    const double A = Luminance(First), B = Luminance(Second);
    return (std::max(A, B) + 0.05) / (std::min(A, B) + 0.05);
}

void CopySchemeReadable(const TFountain& From, TFountain& To, const TSchemeGround& Shown, const TSchemeGround& Page) {
    // The stream must be read before the walk, or it would overwrite the adjusted colours.
    ReadComponentStream(ComponentStreamOf(From), To);
    WalkPublishedProps(&To, tkAny & ~tkMethods, [&](QObject* Instance, const QMetaProperty& Property, TTypeKind Kind) {
        if (Kind != TTypeKind::tkClass)
            return;
        if (auto* Colour = qobject_cast<TFountainColor*>(Property.read(Instance).value<QObject*>()))
            MakeReadable(*Colour, Shown, Page);
    });
}
