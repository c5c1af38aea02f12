/*
 * Turns colour numbers into setting texts and back. Both directions ask the engine's colour names
 * first, then the table of system colours here, and fall back to a number, so a text from
 * ColorToString can be read by StringToColor.
 */
#include "base/store/ColorStrings.h"

#include "base/store/IntegerText.h"
#include "engine/StreamIdents.h"

#include <QByteArray>

#include <cstdio>

namespace {

struct TSystemColor {
    const char* name;
    qint32 index;
};

// The system colours by their index; the number of one is 0xFF000000 + index.
constexpr TSystemColor kSystemColors[] = {
    {"clScrollBar", 0},          {"clBackground", 1},          {"clActiveCaption", 2},
    {"clInactiveCaption", 3},    {"clMenu", 4},                {"clWindow", 5},
    {"clWindowFrame", 6},        {"clMenuText", 7},            {"clWindowText", 8},
    {"clCaptionText", 9},        {"clActiveBorder", 10},       {"clInactiveBorder", 11},
    {"clAppWorkSpace", 12},      {"clHighlight", 13},          {"clHighlightText", 14},
    {"clBtnFace", 15},           {"clBtnShadow", 16},          {"clGrayText", 17},
    {"clBtnText", 18},           {"clInactiveCaptionText", 19}, {"clBtnHighlight", 20},
    {"cl3DDkShadow", 21},        {"cl3DLight", 22},            {"clInfoText", 23},
    {"clInfoBk", 24},            {"clHotLight", 26},           {"clGradientActiveCaption", 27},
    {"clGradientInactiveCaption", 28}, {"clMenuHighlight", 29}, {"clMenuBar", 30},
};

// Combined as unsigned because the top bit is set: clBtnFace, index 15, is 0xFF00000F, which is
// -16777201 as a qint32.
constexpr quint32 kSystemColorBase = 0xFF000000u;

qint32 SystemColor(qint32 Index) { return static_cast<qint32>(kSystemColorBase | static_cast<quint32>(Index)); }

} // namespace

std::string ColorToString(qint32 Color) {
    if (const auto name = ColorToIdent(Color))
        return name->toStdString();
    for (const auto& entry : kSystemColors)
        if (SystemColor(entry.index) == Color)
            return entry.name;
    char text[16];
    // Eight digits are padded with zeros, so 255 gives "$000000FF"; negative colours print their
    // 32-bit pattern.
    std::snprintf(text, sizeof text, "$%.8X", static_cast<unsigned>(Color));
    return text;
}

std::optional<qint32> StringToColor(const std::string& Text) {
    if (const auto number = IdentToColor(QByteArray::fromStdString(Text)))
        return number;
    for (const auto& entry : kSystemColors)
        if (QByteArray(entry.name).compare(QByteArray::fromStdString(Text), Qt::CaseInsensitive) == 0)
            return SystemColor(entry.index);
    // Hexadecimal texts may use the top bit here, so "$FF00000F" gives the same negative number as
    // "clBtnFace".
    return TextToInteger(Text);
}
