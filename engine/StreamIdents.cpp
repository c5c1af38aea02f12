/*
 * Translates colours, font parts, character sets and pitches between Qt values and the names and
 * numbers of component streams. Names are looked up in constant tables by linear search, while
 * colours and font styles are also packed into and out of the bits of an integer. An empty
 * optional reports input with no translation and leaves the reaction to the caller. The functions
 * keep no state and can be called in any order.
 */
#include "engine/StreamIdents.h"

#include <algorithm>
#include <cmath>

namespace {

struct TNamedNumber {
    const char* name;
    qint32 number;
};

// The first name of a number is the one written.
constexpr TNamedNumber kColors[] = {
    {"clBlack", 0x000000},   {"clMaroon", 0x000080},     {"clGreen", 0x008000},   {"clOlive", 0x008080},
    {"clNavy", 0x800000},    {"clPurple", 0x800080},     {"clTeal", 0x808000},    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},  {"clRed", 0x0000FF},        {"clLime", 0x00FF00},    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},    {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF},   {"clMedGray", 0xA4A0A0},
    {"clNone", clNone},      {"clDefault", clDefault},   {"clLtGray", 0xC0C0C0},  {"clDkGray", 0x808080},
};

constexpr TNamedNumber kCharsets[] = {
    {"ANSI_CHARSET", 0},        {"DEFAULT_CHARSET", 1},    {"SYMBOL_CHARSET", 2},    {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128},  {"HANGEUL_CHARSET", 129},  {"JOHAB_CHARSET", 130},   {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161},  {"TURKISH_CHARSET", 162}, {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},    {"ARABIC_CHARSET", 178},   {"BALTIC_CHARSET", 186},  {"RUSSIAN_CHARSET", 204},
    {"THAI_CHARSET", 222},      {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255},
};

constexpr TNamedNumber kPitches[] = {{"fpDefault", 0}, {"fpVariable", 1}, {"fpFixed", 2}};

// Letter case is ignored, so "CLNAVY" finds clNavy. An unknown name gives nullopt, which keeps it
// apart from entries whose number is 0.
template <std::size_t N> std::optional<qint32> NumberOf(const TNamedNumber (&table)[N], const QByteArray& ident) {
    for (const auto& entry : table)
        if (ident.compare(entry.name, Qt::CaseInsensitive) == 0)
            return entry.number;
    return std::nullopt;
}

// At this resolution a point is 96/72 of a pixel, so 9 points are 12 pixels.
constexpr int kScreenDpi = 96;

} // namespace

QByteArray StreamClassName(const QMetaObject& Class) {
    const QByteArray name = Class.className();
    // The last colon is the second one of the last "::", so "ui::TPanel" gives "TPanel".
    const qsizetype colon = name.lastIndexOf(':');
    return colon < 0 ? name : name.mid(colon + 1);
}

qint32 ColorToNumber(const QColor& Color) {
    if (!Color.isValid())
        return clNone;
    // Red 255, green 128, blue 0 gives 0x0080FF. Alpha has no place in the number and is dropped.
    return Color.red() | (Color.green() << 8) | (Color.blue() << 16);
}

std::optional<QColor> NumberToColor(qint64 Number) {
    // Both special numbers become an invalid QColor, so clDefault turns into clNone when the
    // colour is written again.
    if (Number == clNone || Number == clDefault)
        return QColor();
    // The 64-bit parameter lets a number outside the 32-bit range be refused here instead of being
    // cut down to a valid colour.
    if (Number < 0 || Number > 0xFFFFFF)
        return std::nullopt;
    return QColor(int(Number & 0xFF), int((Number >> 8) & 0xFF), int((Number >> 16) & 0xFF));
}

std::optional<QByteArray> ColorToIdent(qint32 Number) {
    // Table order matters: 0x808080 gives clGray, although clDkGray has the same number.
    for (const auto& entry : kColors)
        if (entry.number == Number)
            return QByteArray(entry.name);
    return std::nullopt;
}

std::optional<qint32> IdentToColor(const QByteArray& Ident) { return NumberOf(kColors, Ident); }

bool IsCursorProperty(const QMetaProperty& Property) {
    const int type = Property.metaType().id();
    // The type test leaves out properties that end in "Cursor" but hold something other than an
    // integer. The name test is case-sensitive.
    return QByteArray(Property.name()).endsWith("Cursor") && (type == QMetaType::Int || type == QMetaType::Short);
}

int FontHeight(const QFont& Font) {
    // Qt reports a pixel size of -1 for a font set in points; such a font is converted below, 9
    // points giving -12.
    if (Font.pixelSize() > 0)
        return -Font.pixelSize();
    return -static_cast<int>(std::lround(Font.pointSizeF() * kScreenDpi / 72.0));
}

void SetFontHeight(QFont& Font, int Height) {
    // A negative height is the character height; a positive one the cell height, taken as the same.
    // Sizes are whole points, so that a size survives the trip through pixels.
    const int pixels = std::abs(Height);
    // 12 pixels give 9 points, and 13 give 9.75, rounded to 10. A height of 0 leaves the font's
    // size as it was.
    if (pixels > 0)
        Font.setPointSize(std::max(1, static_cast<int>(std::lround(pixels * 72.0 / kScreenDpi))));
}

int FontStyleBits(const QFont& Font) {
    // The bits follow the order of kFontStyleNames, so bold with underline is 1 + 4 = 5.
    return (Font.bold() ? 1 : 0) | (Font.italic() ? 2 : 0) | (Font.underline() ? 4 : 0) | (Font.strikeOut() ? 8 : 0);
}

// Sets all four styles, so a clear bit switches off a style the font had before.
void SetFontStyleBits(QFont& Font, int Bits) {
    Font.setBold(Bits & 1);
    Font.setItalic(Bits & 2);
    Font.setUnderline(Bits & 4);
    Font.setStrikeOut(Bits & 8);
}

std::optional<int> IdentToCharset(const QByteArray& Ident) { return NumberOf(kCharsets, Ident); }

std::optional<int> IdentToPitch(const QByteArray& Ident) { return NumberOf(kPitches, Ident); }
