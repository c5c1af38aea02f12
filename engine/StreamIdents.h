#pragma once
// The identifiers and numbers under which component streams store values that have no Q_PROPERTY
// kind of their own: colours (a colour number 0x00BBGGRR, or a name such as "clNavy"), cursors (by
// name through the cursor table) and the parts of a font.
#include <QColor>
#include <QFont>
#include <QMetaProperty>
#include <optional>

// The class name a stream gives an object's class: without any namespace.
QByteArray StreamClassName(const QMetaObject& Class);

// Colour numbers: red in the low byte; clNone stands for "no colour" (an invalid QColor).
inline constexpr qint32 clNone = 0x1FFFFFFF;
inline constexpr qint32 clDefault = 0x20000000;

qint32 ColorToNumber(const QColor& Color);
// The colour of a number; nullopt for a number that names no plain colour (system colours).
std::optional<QColor> NumberToColor(qint64 Number);
std::optional<QByteArray> ColorToIdent(qint32 Number);
std::optional<qint32> IdentToColor(const QByteArray& Ident);

// Integer properties named "Cursor" or "...Cursor" hold cursor numbers.
bool IsCursorProperty(const QMetaProperty& Property);

// Font parts. The height is in pixels at 96 dots per inch, negative for a character height; a font
// read back has a whole point size.
int FontHeight(const QFont& Font);
void SetFontHeight(QFont& Font, int Height);
inline constexpr const char* kFontStyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
int FontStyleBits(const QFont& Font);
void SetFontStyleBits(QFont& Font, int Bits);
std::optional<int> IdentToCharset(const QByteArray& Ident);
std::optional<int> IdentToPitch(const QByteArray& Ident);
