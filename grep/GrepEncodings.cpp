/*
 * Turns positions picked in the grep window's lists into encoding codes, and codes into short
 * names. A position goes through a table to its stored code, then through StoredToEditorEncoding
 * to the code the editor uses. The table and the entry list run in parallel, so an entry moved in
 * one must move in the other.
 */
#include "grep/GrepEncodings.h"

#include "encoding/EncodingCodes.h"

#include <array>

namespace {
// Codes by list position, not in rising order: index 6 gives 10, and the last, index 8, gives 9.
constexpr std::array<int, 9> kStoredCodes = {2, 4, 5, 6, 7, 8, 10, 11, 9};
}

const QStringList& GrepEncodingEntries() {
    static const QStringList entries = {
        QStringLiteral("JIS"),
        QStringLiteral("EUC"),
        QStringLiteral("Shift-JIS"),
        QStringLiteral("Unicode(UTF-16)"),
        QStringLiteral("Unicode(UTF-16 Big-Endian)"),
        QStringLiteral("Unicode(UTF-8 BOM有)"),
        QStringLiteral("Unicode(UTF-8 BOM無)"),
        QStringLiteral("Unicode(UTF-7)"),
        QStringLiteral("自動判別"),
    };
    return entries;
}

int StoredCodeOfReadIndex(int Index) {
    // The range is tested before the cast to an unsigned index, so -1 gives Auto and never reaches
    // the table.
    return Index >= 0 && Index < int(kStoredCodes.size()) ? kStoredCodes[std::size_t(Index)] : StoredEncoding::Auto;
}

std::uint8_t EncodingCodeOfIndex(int Index) { return StoredToEditorEncoding(StoredCodeOfReadIndex(Index)); }

const QStringList& GrepLineEndEntries() {
    static const QStringList entries = {QStringLiteral("無変換"), QStringLiteral("CR + LF"),
                                        QStringLiteral("CR ONLY"), QStringLiteral("LF ONLY")};
    return entries;
}

QString ShortEncodingName(std::uint8_t Code) {
    switch (Code) {
    case EditorEncoding::UTF8: return QStringLiteral("UTF8");
    case EditorEncoding::UTF16LE: return QStringLiteral("UNIC");
    case EditorEncoding::UTF16BE: return QStringLiteral("UNI(B)");
    case EditorEncoding::JIS_J:
    case EditorEncoding::JIS_B: return QStringLiteral("JIS");
    case EditorEncoding::EUC: return QStringLiteral("EUC");
    case EditorEncoding::Auto: return QStringLiteral("自動判別");
    case EditorEncoding::UTF8N: return QStringLiteral("UTF8N");
    case EditorEncoding::UTF7: return QStringLiteral("UTF7");
    case EditorEncoding::Undetermined: return QStringLiteral("判別不可");
    // Shift-JIS has no case of its own, so it shares this name with every unlisted code.
    default: return QStringLiteral("SJIS");
    }
}

TMorvaExSearchOptions GrepSearchOptions(bool MatchCase, bool Regexp, bool WholeWord) {
    TMorvaExSearchOptions options;
    if (MatchCase)
        options |= moMatchCase;
    if (Regexp)
        options |= moRegexp;
    if (WholeWord)
        options |= moWholeWord;
    return options;
}
