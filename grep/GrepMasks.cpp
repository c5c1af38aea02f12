/*
 * Tests file names against wildcard masks, both converted to Shift-JIS and compared by character,
 * so a two-byte character counts as one. A mask that is not a catch-all is walked along the name,
 * recursing at "*" and reading bracketed sets on the way. Case is ignored for ASCII letters only.
 * A mask list converts its masks once and accepts a name that fits one of them; an empty list
 * accepts nothing.
 */
#include "grep/GrepMasks.h"

#include "encoding/InputText.h"

namespace {

bool IsLeadByte(unsigned char C) { return (C >= 0x81 && C <= 0x9F) || (C >= 0xE0 && C <= 0xFC); }

// Bytes of the character at Pos: two for a Shift-JIS lead byte that has its trail byte.
std::size_t CharLength(std::string_view Text, std::size_t Pos) {
    // A lead byte at the very end counts as one byte, so callers never read past the text.
    return IsLeadByte(static_cast<unsigned char>(Text[Pos])) && Pos + 1 < Text.size() ? 2 : 1;
}

unsigned FoldedCode(std::string_view Text, std::size_t Pos, std::size_t Length) {
    // Bytes 82 A0 become 0x82A0. The trail byte is not folded, since it may have the value of an
    // ASCII capital.
    if (Length == 2)
        return (unsigned(static_cast<unsigned char>(Text[Pos])) << 8) | static_cast<unsigned char>(Text[Pos + 1]);
    unsigned char c = static_cast<unsigned char>(Text[Pos]);
    if (c >= 'A' && c <= 'Z')
        c = static_cast<unsigned char>(c - 'A' + 'a');
    return c;
}

// Whether the set that starts after "[" at MaskPos holds Code; MaskPos moves past the closing "]".
// A set without its "]" takes the rest of the mask.
bool InSet(std::string_view Mask, std::size_t& MaskPos, unsigned Code) {
    bool negate = false;
    if (MaskPos < Mask.size() && Mask[MaskPos] == '!') {
        negate = true;
        ++MaskPos;
    }
    bool found = false;
    while (MaskPos < Mask.size() && Mask[MaskPos] != ']') {
        std::size_t length = CharLength(Mask, MaskPos);
        const unsigned low = FoldedCode(Mask, MaskPos, length);
        MaskPos += length;
        unsigned high = low;
        // A "-" right before "]" is an ordinary character: "[a-c]" spans a to c, "[a-]" holds a
        // and "-".
        if (MaskPos + 1 < Mask.size() && Mask[MaskPos] == '-' && Mask[MaskPos + 1] != ']') {
            ++MaskPos;
            length = CharLength(Mask, MaskPos);
            high = FoldedCode(Mask, MaskPos, length);
            MaskPos += length;
        }
        if (Code >= low && Code <= high)
            found = true;
    }
    if (MaskPos < Mask.size())
        ++MaskPos; // the "]"
    // For "[!a]" and the name character b, found is false and negate true, so b fits.
    return found != negate;
}

bool MatchFrom(std::string_view Name, std::size_t N, std::string_view Mask, std::size_t M) {
    while (M < Mask.size()) {
        const char m = Mask[M];
        if (m == '*') {
            while (M < Mask.size() && Mask[M] == '*')
                ++M;
            if (M == Mask.size())
                return true;
            // The rest of the mask is tried at each character: "*.txt" on "a.txt" fails at 0 and
            // fits at 1. The end of the name needs no try, because the rest requires at least one
            // character.
            for (std::size_t from = N; from < Name.size(); from += CharLength(Name, from))
                if (MatchFrom(Name, from, Mask, M))
                    return true;
            return false;
        }
        if (N >= Name.size())
            return false;
        const std::size_t nameLength = CharLength(Name, N);
        if (m == '?') {
            ++M;
        } else if (m == '[') {
            ++M;
            if (!InSet(Mask, M, FoldedCode(Name, N, nameLength)))
                return false;
        } else {
            const std::size_t maskLength = CharLength(Mask, M);
            if (FoldedCode(Mask, M, maskLength) != FoldedCode(Name, N, nameLength))
                return false;
            M += maskLength;
        }
        N += nameLength;
    }
    // The whole name must be used up: "a.tx" does not fit "a.txt".
    return N == Name.size();
}

} // namespace

bool MatchesGrepMask(std::string_view Name, std::string_view Mask) {
    // "*.*" also takes names without a dot, such as "Makefile", which the literal "." in MatchFrom
    // would refuse.
    if (Mask == "*.*" || Mask == "*")
        return true;
    return MatchFrom(Name, 0, Mask, 0);
}

TGrepMaskList::TGrepMaskList(const QStringList& Masks) {
    FMasks.reserve(std::size_t(Masks.size()));
    for (const QString& mask : Masks)
        FMasks.push_back(InputToSJIS(mask));
}

bool TGrepMaskList::Matches(const QString& Name) const {
    // The name takes the masks' conversion: a typed "〜" matches a name with either wave dash.
    const std::string name = InputToSJIS(Name);
    for (const std::string& mask : FMasks)
        if (MatchesGrepMask(name, mask))
            return true;
    return false;
}
