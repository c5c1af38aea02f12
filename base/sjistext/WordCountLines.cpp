/*
 * Normalises lines in place so that words can be counted in them: addresses become one token,
 * apostrophe groups vanish and ASCII symbols turn into blanks. Four passes run over each line,
 * each on the result of the one before. Addresses go first because the last pass removes the ":"
 * and "/" they are recognised by.
 */
#include "base/sjistext/WordCountLines.h"

#include "base/sjistext/SjisLineRewrite.h"

#include <string_view>

namespace {

// Setting bit 0x20 folds A-Z onto a-z; bytes from 0x80 up stay above 'z' and fail.
bool IsAsciiAlnum(unsigned char Byte) { return (Byte >= '0' && Byte <= '9') || ((Byte | 0x20) >= 'a' && (Byte | 0x20) <= 'z'); }

bool IsAddressByte(unsigned char Byte) {
    return IsAsciiAlnum(Byte) || std::string_view("#%&\\+,-./:=?_~@!").find(char(Byte)) != std::string_view::npos;
}

std::size_t AddressStep(std::string_view Line, std::size_t At, std::string& Out, std::string_view Scheme) {
    if (Line.compare(At, Scheme.size(), Scheme) != 0)
        return 0;
    std::size_t End = At + Scheme.size();
    while (End < Line.size() && IsAddressByte(static_cast<unsigned char>(Line[End])))
        ++End;
    // A bare scheme with no address byte after it is not replaced.
    if (End == At + Scheme.size())
        return 0;
    Out += "AA";
    return End - At;
}

bool IsBlankByte(unsigned char Byte) { return Byte == ' ' || (Byte >= '\t' && Byte <= '\r'); }

} // namespace

void PrepareWordCountLines(std::vector<std::string>& Lines) {
    for (std::string& Line : Lines) {
        Line = sjis_lines::Rewrite(Line, [](std::string_view L, std::size_t At, std::string& Out) { return AddressStep(L, At, Out, "http://"); });
        Line = sjis_lines::Rewrite(Line, [](std::string_view L, std::size_t At, std::string& Out) { return AddressStep(L, At, Out, "ftp://"); });
        Line = sjis_lines::Rewrite(Line, [](std::string_view L, std::size_t At, std::string&) -> std::size_t {
            const auto Byte = [&](std::size_t I) { return static_cast<unsigned char>(L[I]); };
            // Takes three bytes without output: "don't" becomes "do", still one word.
            return At + 2 < L.size() && IsAsciiAlnum(Byte(At)) && L[At + 1] == '\'' && IsAsciiAlnum(Byte(At + 2)) ? 3 : 0;
        });
        Line = sjis_lines::Rewrite(Line, [](std::string_view L, std::size_t At, std::string& Out) -> std::size_t {
            const unsigned char Byte = static_cast<unsigned char>(L[At]);
            // These two vanish without a blank, so "a/b" becomes "ab" while "a-b" becomes "a b".
            if (Byte == ':' || Byte == '/')
                return 1;
            // A symbol that is neither part of a word nor a blank; double-byte and kana count as word.
            if (Byte < 0x80 && !IsAsciiAlnum(Byte) && Byte != '_' && !IsBlankByte(Byte)) {
                Out += ' ';
                return 1;
            }
            return 0;
        });
    }
}
