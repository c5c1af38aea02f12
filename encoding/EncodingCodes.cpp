/*
 * Translates between editor encoding codes, stored encoding ids and encoding names, does the same
 * for line-end ids, and converts text between Shift-JIS and UTF-16. Encoding names start as one
 * UTF-16 table, which is turned into Shift-JIS strings once. Lookups by code and searches by name
 * both read those strings, and the wide form is decoded back from them. A name therefore compares
 * equal only to exact Shift-JIS bytes. Codes and ids that no table or switch knows end up as
 * Shift-JIS.
 */
#include "encoding/EncodingCodes.h"

#include "platform/Cp932.h"

namespace {

struct EncodingNames {
    const char16_t* longName;
    const char16_t* shortName;
};

// Indexed by editor code 0-12; every other code is named as Shift-JIS.
constexpr EncodingNames kWideNames[] = {
    {u"Shift-JIS", u"SJIS"},
    {u"Unicode(UTF-8 BOM有)", u"UTF8"},
    {u"Unicode(UTF-16)", u"UNIC"},
    {u"Unicode(UTF-16 Big-Endian)", u"UNI(B)"},
    {u"Shift-JIS", u"SJIS"},
    {u"Shift-JIS", u"SJIS"},
    {u"JIS", u"JIS"},
    {u"JIS", u"JIS"},
    {u"EUC", u"EUC"},
    {u"自動判別", u"自動判別"},
    {u"Unicode(UTF-8 BOM無)", u"UTF8N"},
    {u"Unicode(UTF-7)", u"UTF7"},
    {u"判別不可", u"判別不可"},
};
// Sizes the arrays in NarrowNames and bounds NameIndex, so a row's position in kWideNames must
// stay equal to its editor code.
constexpr std::size_t kNamedCodes = std::size(kWideNames);

std::string Narrow(const char16_t* wide) {
    return cp932::FromUnicode(QStringView(wide));
}

// The names as the Shift-JIS bytes the rest of the program compares and stores.
struct NarrowNames {
    std::array<std::string, kNamedCodes> longNames, shortNames;
    NarrowNames() {
        for (std::size_t i = 0; i < kNamedCodes; ++i) {
            longNames[i] = Narrow(kWideNames[i].longName);
            shortNames[i] = Narrow(kWideNames[i].shortName);
        }
    }
};

// Converts the table at the first call and keeps it for the rest of the run, so the returned
// reference stays valid.
const NarrowNames& Names() {
    static const NarrowNames names;
    return names;
}

// Bit 7 is dropped before the lookup: 0x8A gives 10, the UTF-8 row without BOM. A result of 13 or
// more falls back to the Shift-JIS row, so the index is always within the arrays.
std::size_t NameIndex(std::uint8_t code) {
    const std::size_t c = code & 0x7F;
    return c < kNamedCodes ? c : EditorEncoding::ShiftJIS;
}

} // namespace

std::string GetEncodingName(std::uint8_t code, bool longName) {
    const std::size_t i = NameIndex(code);
    return longName ? Names().longNames[i] : Names().shortNames[i];
}

QString GetEncodingNameW(std::uint8_t code, bool longName) {
    return SJISToWide(GetEncodingName(code, longName));
}

// Gives a stored id, not an editor code. Only long names match, byte for byte: "SJIS" gives 0, as
// does any other name outside the list.
int GetEncodingIdFromName(std::string_view name) {
    // The long names that read back, in the order they are tried ("JIS" reads back as ESC ( J).
    static constexpr std::uint8_t kNamed[] = {
        EditorEncoding::JIS_J,   EditorEncoding::EUC,     EditorEncoding::ShiftJIS,
        EditorEncoding::UTF16LE, EditorEncoding::UTF16BE, EditorEncoding::UTF8,
        EditorEncoding::Auto,    EditorEncoding::UTF8N,   EditorEncoding::UTF7,
    };
    for (const std::uint8_t code : kNamed)
        if (Names().longNames[code] == name)
            return EditorToStoredEncoding(code);
    return 0;
}

// The stored value is compared whole, with no bit masked off. StoredEncoding::ASCII has no case
// here, although EditorToStoredEncoding can return it.
std::uint8_t StoredToEditorEncoding(int stored) {
    switch (stored) {
    case StoredEncoding::JIS_J:
        return EditorEncoding::JIS_J;
    case StoredEncoding::JIS_B:
        return EditorEncoding::JIS_B;
    case StoredEncoding::EUC:
        return EditorEncoding::EUC;
    case StoredEncoding::UTF16LE:
        return EditorEncoding::UTF16LE;
    case StoredEncoding::UTF16BE:
        return EditorEncoding::UTF16BE;
    case StoredEncoding::UTF8:
        return EditorEncoding::UTF8;
    case StoredEncoding::Auto:
        return EditorEncoding::Auto;
    case StoredEncoding::UTF8N:
        return EditorEncoding::UTF8N;
    case StoredEncoding::UTF7:
        return EditorEncoding::UTF7;
    case StoredEncoding::Undetermined:
        return EditorEncoding::Undetermined;
    default:
        return EditorEncoding::ShiftJIS;
    }
}

// Bit 7 is ignored as in NameIndex, so it can't be recovered from the stored id.
int EditorToStoredEncoding(std::uint8_t code) {
    switch (code & 0x7F) {
    case EditorEncoding::UTF8:
        return StoredEncoding::UTF8;
    case EditorEncoding::UTF16LE:
        return StoredEncoding::UTF16LE;
    case EditorEncoding::UTF16BE:
        return StoredEncoding::UTF16BE;
    case EditorEncoding::ASCII:
        return StoredEncoding::ASCII;
    case EditorEncoding::JIS_J:
        return StoredEncoding::JIS_J;
    case EditorEncoding::JIS_B:
        return StoredEncoding::JIS_B;
    case EditorEncoding::EUC:
        return StoredEncoding::EUC;
    case EditorEncoding::Auto:
        return StoredEncoding::Auto;
    case EditorEncoding::UTF8N:
        return StoredEncoding::UTF8N;
    case EditorEncoding::UTF7:
        return StoredEncoding::UTF7;
    case EditorEncoding::Undetermined:
        return StoredEncoding::Undetermined;
    default:
        return StoredEncoding::ShiftJIS;
    }
}

// Every code used here is also in kNamed, so each of these names reads back through
// GetEncodingIdFromName.
const std::array<std::string, 8>& EncodingNameTable() {
    static const std::array<std::string, 8> table = {
        GetEncodingName(EditorEncoding::JIS_J, true),    GetEncodingName(EditorEncoding::EUC, true),
        GetEncodingName(EditorEncoding::ShiftJIS, true), GetEncodingName(EditorEncoding::UTF16LE, true),
        GetEncodingName(EditorEncoding::UTF16BE, true),  GetEncodingName(EditorEncoding::UTF8, true),
        GetEncodingName(EditorEncoding::UTF8N, true),    GetEncodingName(EditorEncoding::UTF7, true),
    };
    return table;
}

const std::array<std::string, 3>& LineEndNameTable() {
    static const std::array<std::string, 3> table = {"CR + LF", "CR ONLY", "LF ONLY"};
    return table;
}

// The id is the table position plus one, so "CR ONLY" gives 2, the code GetLineEndName calls "CR".
// Reordering the table would break that pairing. An unknown name gives 0.
int GetLineEndIdFromName(std::string_view name) {
    const auto& names = LineEndNameTable();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return int(i) + 1;
    return 0;
}

// Also corrects the caller's variable: a code outside 1 to 3, such as the 0 for an unknown name,
// becomes 1.
std::string GetLineEndName(int& code) {
    switch (code) {
    case 2:
        return "CR";
    case 3:
        return "LF";
    case 1:
        return "CRLF";
    default:
        code = 1;
        return "CRLF";
    }
}

// With lost given, the bytes are walked a second time and each decoded unit is encoded again; a
// unit counts as lost when its code differs from the original, even if it decoded to a real
// character.
QString SJISToWide(std::string_view text, std::size_t* lost) {
    QString wide = cp932::ToUnicode(text);
    if (!lost)
        return wide;
    // Each byte sequence decodes to exactly one unit, so sequence k pairs with unit k.
    *lost = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    qsizetype k = 0;
    for (std::size_t i = 0; i < n; ++k) {
        int code = in[i];
        // This split must agree with cp932::ToUnicode, or k would point at the wrong unit. 82 A0
        // is one step with code 0x82A0; 82 20 is two, since 20 is no trail byte, and only the 82
        // is stray.
        if (cp932::IsLeadByte(in[i]) && i + 1 < n && cp932::IsTrailByte(in[i + 1])) {
            code = (code << 8) | in[i + 1];
            i += 2;
        } else {
            // A stray lead byte decodes to the replacement character and so never comes back.
            code = cp932::IsLeadByte(in[i]) ? -2 : code;
            ++i;
        }
        if (cp932::EncodeChar(wide.at(k).unicode()) != code)
            ++*lost;
    }
    return wide;
}

std::string WideToSJIS(QStringView text, std::size_t* lost) {
    return cp932::FromUnicode(text, lost, cp932::Mapping::BestFit);
}

QString MakeFindAllMask(const QString& folder) {
    QString mask = folder;
    if (!mask.endsWith(QLatin1Char('/')))
        mask += QLatin1Char('/');
    return mask + QStringLiteral("*.*");
}
