#pragma once
// The text layer of a written PDF. The PDF writer names each glyph by the lowest code point the
// font maps to it; where a font shares one glyph between a character and its compatibility twin
// (文 and the Kangxi radical U+2F42, ・ and U+2027, ～ and U+301C) the PDF's text says the twin.
// The repair puts back the characters that were actually drawn.
#include "print/PrintMetafile.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The code point the text layer should name instead of one it names; the same one when it is right.
using TIntendedChar = std::function<char16_t(char16_t)>;

// Rewrites the character maps (ToUnicode streams) of Pdf through Intended, keeping the rest and its
// cross-reference table in step. False when Pdf is not laid out as the writer lays it out (it is
// left as it was) or when nothing changed.
bool RepairPdfTextMap(QByteArray& Pdf, const TIntendedChar& Intended);

// For the pages drawn: a code point that shares its glyph, in a font the pages use, with a
// character drawn on them (and is not drawn itself) gives that character.
TIntendedChar DrawnCharacters(const TMetaFileList& Pages);

// Repairs the PDF file File as written for Pages; false when it could not be read or written back.
bool RepairPdfFileTextMap(const QString& File, const TMetaFileList& Pages);
