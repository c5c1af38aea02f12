/*
 * Turns RTF into plain Shift-JIS text with CR LF line breaks. TRtfReader walks the input once:
 * braces save and restore the group state, a backslash leads to ReadControl, and other bytes apart
 * from raw line ends go to TextByte. Text bytes gather in FBytes until the code page changes or
 * other output is due; FlushBytes then converts them and appends them to FText. The current font,
 * the font table and the document's code page decide how those bytes are decoded. A reader serves
 * for one text, since Read moves its result out.
 */
#include "editor/import/RtfText.h"

#include "encoding/EncodingCodes.h"
#include "encoding/HexDigit.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace {

constexpr int kShiftJIS = 932, kWestern = 1252;
constexpr const char* kLineBreak = "\r\n";

// The code page of a font character set ("\fcharsetN"); 0 for the document's own.
int CharsetCodePage(int Charset) {
    switch (Charset) {
    case 0: return kWestern;
    case 128: return kShiftJIS;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;
    }
}

// Code page 1252 where it differs from Latin-1 (0x80 to 0x9F).
constexpr std::array<char16_t, 32> kWestern80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DecodeWestern(const std::string& Bytes) {
    QString Text;
    Text.reserve(static_cast<qsizetype>(Bytes.size()));
    for (const char Byte : Bytes) {
        const auto Code = static_cast<unsigned char>(Byte);
        // Byte 0x80 becomes U+20AC through the table, while 0xE9 keeps its value as U+00E9.
        Text += QChar(Code >= 0x80 && Code < 0xA0 ? kWestern80[Code - 0x80] : char16_t(Code));
    }
    return Text;
}

QString DecodeCodePage(const std::string& Bytes, int CodePage) {
    if (CodePage != kWestern) {
        QStringDecoder Decoder(QByteArray("windows-" + QByteArray::number(CodePage)).constData());
        // A code page that Qt has no decoder for is read as 1252, so its text still comes out, if
        // with other characters.
        if (Decoder.isValid())
            return Decoder.decode(QByteArrayView(Bytes.data(), static_cast<qsizetype>(Bytes.size())));
    }
    return DecodeWestern(Bytes);
}

// Characters that control words stand for.
const std::map<std::string, char16_t, std::less<>> kSymbolWords = {
    {"bullet", 0x2022}, {"emdash", 0x2014},    {"endash", 0x2013},    {"emspace", 0x2003}, {"enspace", 0x2002},
    {"lquote", 0x2018}, {"rquote", 0x2019},    {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"qmspace", 0x2005},
};

// Destinations whose text a rich-edit control does not show.
bool IsSkippedDestination(std::string_view Word) {
    static const std::array<std::string_view, 20> kSkipped = {
        "fonttbl", "colortbl", "stylesheet", "info",    "pict",    "object",  "objdata",
        "header",  "headerl",  "headerr",    "headerf", "footer",  "footerl", "footerr",
        "footerf", "listtable", "listoverridetable", "revtbl", "filetbl", "fldinst"};
    for (const std::string_view Name : kSkipped)
        if (Name == Word)
            return true;
    return false;
}

// Saved at "{" and restored at "}", so a font, a skip count or a skipped destination set inside a
// group ends with it.
struct TGroupState {
    int Font = -1;       // "\fN"; -1: the default font
    int SkipCount = 1;   // "\ucN"
    bool Skipped = false; // a destination left out
    bool FontTable = false;
};

class TRtfReader {
public:
    explicit TRtfReader(std::string_view Rtf) : FRtf(Rtf) {}

    std::string Read() {
        while (FAt < FRtf.size()) {
            const char Char = FRtf[FAt++];
            switch (Char) {
            case '{':
                FPendingSkip = 0;
                FStack.push_back(FState);
                break;
            case '}':
                FPendingSkip = 0;
                // A closing brace without a partner is ignored and the current state stays.
                if (!FStack.empty()) {
                    FState = FStack.back();
                    FStack.pop_back();
                }
                break;
            case '\\': ReadControl(); break;
            // Raw line ends in the source are layout, not text; line breaks come from control
            // words and from an escaped line end.
            case '\r':
            case '\n': break;
            default: TextByte(Char); break;
            }
        }
        FlushBytes();
        // One final break is removed, so that a closing "\par" does not leave an empty last line.
        if (FText.ends_with(kLineBreak))
            FText.resize(FText.size() - 2);
        return std::move(FText);
    }

private:
    // The code page of the current font's character set, else the document's.
    int CurrentCodePage() const {
        const auto Found = FFontCodePages.find(FState.Font >= 0 ? FState.Font : FDefaultFont);
        // An entry of 0 means that the font's character set names no code page, and the document's
        // is used as for an unlisted font.
        return Found != FFontCodePages.end() && Found->second ? Found->second : FDocumentCodePage;
    }

    // Consumes one replacement character of a "\uN" when any is due.
    bool SkippingReplacement() {
        if (FPendingSkip <= 0)
            return false;
        --FPendingSkip;
        return true;
    }

    void TextByte(char Byte) {
        // The replacement check stands first because it counts down, and it must do so in skipped
        // groups too.
        if (SkippingReplacement() || FState.Skipped || FState.FontTable)
            return;
        // Bytes are collected rather than converted singly, because the two halves of a
        // double-byte character can arrive as separate "\'hh" escapes. A run must not mix code
        // pages.
        if (FBytesCodePage != CurrentCodePage())
            FlushBytes();
        FBytesCodePage = CurrentCodePage();
        FBytes += Byte;
    }

    void FlushBytes() {
        if (FBytes.empty())
            return;
        // The output is Shift-JIS already, so these bytes go through unconverted.
        if (FBytesCodePage == kShiftJIS)
            FText += FBytes;
        else
            FText += WideToSJIS(DecodeCodePage(FBytes, FBytesCodePage));
        FBytes.clear();
    }

    void Emit(std::string_view Text) {
        if (FState.Skipped || FState.FontTable)
            return;
        // Pending bytes come earlier in the document, so they are written first to keep the order.
        FlushBytes();
        FText += Text;
    }

    void EmitWide(char16_t Unit) {
        if (FState.Skipped || FState.FontTable)
            return;
        if (QChar::isHighSurrogate(Unit)) {
            FHighSurrogate = Unit;
            return;
        }
        QString Wide;
        if (QChar::isLowSurrogate(Unit) && FHighSurrogate)
            Wide += QChar(FHighSurrogate);
        Wide += QChar(Unit);
        FHighSurrogate = 0;
        Emit(WideToSJIS(Wide));
    }

    static bool IsLetter(char Char) { return (Char >= 'a' && Char <= 'z') || (Char >= 'A' && Char <= 'Z'); }
    static bool IsDigit(char Char) { return Char >= '0' && Char <= '9'; }

    void ReadControl() {
        if (FAt >= FRtf.size())
            return;
        const char Char = FRtf[FAt];
        if (!IsLetter(Char)) {
            ++FAt;
            ReadControlSymbol(Char);
            return;
        }
        const std::size_t Start = FAt;
        while (FAt < FRtf.size() && IsLetter(FRtf[FAt]))
            ++FAt;
        const std::string_view Word = FRtf.substr(Start, FAt - Start);
        bool HasParameter = false;
        long long Parameter = 0;
        const bool Negative = FAt < FRtf.size() && FRtf[FAt] == '-';
        if (Negative)
            ++FAt;
        while (FAt < FRtf.size() && IsDigit(FRtf[FAt])) {
            HasParameter = true;
            // Growth stops once the value reaches 10^12, so a long run of digits cannot overflow;
            // the remaining digits are still consumed and do not turn into text.
            if (Parameter < 1'000'000'000'000LL)
                Parameter = Parameter * 10 + (FRtf[FAt] - '0');
            ++FAt;
        }
        if (Negative)
            Parameter = -Parameter;
        // One space ends the control word and belongs to it; a second space would be text.
        if (FAt < FRtf.size() && FRtf[FAt] == ' ')
            ++FAt;
        ControlWord(Word, HasParameter, Parameter);
    }

    void ReadControlSymbol(char Symbol) {
        if (Symbol == '\'') {
            const int High = FAt < FRtf.size() ? HexDigitValue(FRtf[FAt]) : -1;
            const int Low = FAt + 1 < FRtf.size() ? HexDigitValue(FRtf[FAt + 1]) : -1;
            // The reader does not step over the character that is no hex digit, so a "}" in that
            // place still closes its group.
            if (High < 0 || Low < 0) {
                FAt += High < 0 ? 0 : 1; // a byte cut short is dropped
                return;
            }
            FAt += 2;
            // TextByte does the replacement count for this escape, which is why it is handled
            // ahead of the check below; otherwise one escape would count twice.
            TextByte(static_cast<char>(High * 16 + Low));
            return;
        }
        if (Symbol == '*') {
            // "\*" marks a destination that a reader may ignore, and here the rest of the group is
            // left out whatever word follows.
            FState.Skipped = true;
            return;
        }
        if (SkippingReplacement())
            return;
        switch (Symbol) {
        case '\\':
        case '{':
        case '}': TextByte(Symbol); break;
        case '~': Emit(" "); break;
        case '_': Emit("-"); break;
        case '\r':
        case '\n': Emit(kLineBreak); break;
        default: break; // "\-" optional hyphen, "\:" index entry and the unknown
        }
    }

    void ControlWord(std::string_view Word, bool HasParameter, long long Parameter) {
        // Clamped before the cast, so that the value fits an int.
        const int Value = static_cast<int>(std::clamp<long long>(Parameter, -2'000'000'000LL, 2'000'000'000LL));
        // Handled before any skipping, since the bytes may contain braces and backslashes that
        // would otherwise be read as RTF, even in a skipped group.
        if (Word == "bin") {
            // Binary data of the given length follows; it is never text.
            const auto Length = static_cast<std::size_t>(std::max(Value, 0));
            FAt += std::min(Length, FRtf.size() - FAt);
            return;
        }
        if (Word == "u" && HasParameter) {
            FPendingSkip = 0;
            // RTF writes the unit as a signed 16-bit number, so values above 32767 appear
            // negative: -3913 stands for 61623, or 0xF0B7.
            EmitWide(static_cast<char16_t>(Value < 0 ? Value + 65536 : Value));
            FPendingSkip = FState.SkipCount;
            return;
        }
        if (SkippingReplacement())
            return;
        if (IsSkippedDestination(Word)) {
            // The font table has a flag of its own because its text is hidden while its "\f",
            // "\fcharset" and "\cpg" words must still take effect.
            if (Word == "fonttbl")
                FState.FontTable = true;
            else
                FState.Skipped = true;
            return;
        }
        // Inside the font table "\f" names the entry that the following "\fcharset" or "\cpg"
        // describes; elsewhere it selects the font for the current group.
        if (Word == "uc")
            FState.SkipCount = std::max(Value, 0);
        else if (Word == "ansicpg" && Value > 0)
            FDocumentCodePage = Value;
        else if (Word == "deff")
            FDefaultFont = Value;
        else if (Word == "f" && FState.FontTable)
            FFont = Value;
        else if (Word == "f")
            FState.Font = Value;
        else if (Word == "fcharset" && FState.FontTable)
            FFontCodePages[FFont] = CharsetCodePage(Value);
        else if (Word == "cpg" && FState.FontTable && Value > 0)
            FFontCodePages[FFont] = Value;
        else if (Word == "par" || Word == "line" || Word == "row" || Word == "page" || Word == "sect")
            LineBreak(Word == "row");
        else if (Word == "tab" || Word == "cell" || Word == "nestcell")
            Emit("\t");
        else if (const auto Symbol = kSymbolWords.find(Word); Symbol != kSymbolWords.end())
            EmitWide(Symbol->second);
    }

    // A table row ends its line in place of the tab of its last cell.
    void LineBreak(bool RowEnd) {
        if (FState.Skipped || FState.FontTable)
            return;
        // Flushing first puts the last cell's text into FText before the test for a tab. "a\cell
        // b\cell\row" becomes a, a tab, b and a line break.
        FlushBytes();
        if (RowEnd && FText.ends_with('\t'))
            FText.pop_back();
        FText += kLineBreak;
    }

    std::string_view FRtf;
    std::size_t FAt = 0;
    std::string FText;
    std::string FBytes; // text bytes not yet converted, in FBytesCodePage
    int FBytesCodePage = 0;
    int FDocumentCodePage = kWestern;
    int FFont = 0;        // the font table entry being read
    int FDefaultFont = 0; // "\deffN"
    int FPendingSkip = 0;
    char16_t FHighSurrogate = 0;
    // Font number to code page, filled while the font table is read.
    std::map<int, int> FFontCodePages;
    TGroupState FState;
    std::vector<TGroupState> FStack;
};

} // namespace

std::string RtfToText(std::string_view Rtf) {
    // Input without the RTF signature is returned unchanged, with no conversion.
    if (!Rtf.starts_with("{\\rtf"))
        return std::string(Rtf);
    return TRtfReader(Rtf).Read();
}
