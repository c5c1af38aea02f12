/*
 * Turns a search blind to case into one that matches case, by folding both sides with one table of
 * 65536 codes filled from the library's own folding. Text is replaced character by character at
 * unchanged length. A pattern is walked construct by construct: literals are folded, syntax is
 * copied, and classes go to FoldClass, which adds the folded members. Whatever the walk cannot
 * carry over makes the whole pattern fail, and the matcher then has the library compile the
 * pattern as written, blind to case. Callers get the table from Of, and need to fold the text only
 * when FoldPattern reports a mention.
 */
#include "editor/search/SjisCaseFold.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

// Escapes of a letter that stand for a class, an anchor or a control character, the same whatever
// the case of the text. Other upper-case escapes are literal letters, or mean what folding changes.
constexpr std::string_view kUpperKept = "ABDGHKRSWXYZ";
// Lower-case escapes that name a character by number or control key: the character may be a letter.
constexpr std::string_view kLowerNamed = "cux";
// Inside a class: escapes of a letter whose set holds every case of each letter it holds, and
// control characters.
constexpr std::string_view kClassKept = "dwshDWSHtnrfvaeb";

bool IsLatinLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDecimalDigit(unsigned char c) { return c >= '0' && c <= '9'; }

} // namespace

const TSjisCaseFold* TSjisCaseFold::Of(const TOnigLibrary& Lib) {
    // Built by the first call from the library given then; later calls get the same table whatever
    // they pass. The constructor is private, so std::make_unique could not reach it.
    static const std::unique_ptr<TSjisCaseFold> fold(new TSjisCaseFold(Lib));
    return fold->FRegular ? fold.get() : nullptr;
}

TSjisCaseFold::TSjisCaseFold(const TOnigLibrary& Lib) : FFolded(0x10000), FHasCase(0x10000) {
    const OnigEncoding enc = Lib.EncodingSJIS;
    for (unsigned c = 0; c < 256; ++c) {
        const OnigUChar byte = static_cast<OnigUChar>(c);
        // Lead bytes are asked of the library, not of the cp932 helpers, so that folding steps
        // through a text exactly as the matching does.
        FLead[c] = enc->mbc_enc_len(&byte) == 2;
    }
    // Each code starts as its own folding, so a code that take leaves alone, such as a lead byte
    // with nothing after it, passes through unchanged.
    for (unsigned code = 0; code < FFolded.size(); ++code)
        FFolded[code] = static_cast<unsigned short>(code);
    const auto take = [&](unsigned code, int length) {
        OnigUChar in[2] = {static_cast<OnigUChar>(length == 1 ? code : code >> 8), static_cast<OnigUChar>(code)};
        OnigUChar out[32] = {};
        const OnigUChar* p = in;
        const int n = enc->mbc_case_fold(ONIGENC_CASE_FOLD_MIN, &p, in + length, out);
        const unsigned folded = n == 2 ? (unsigned(out[0]) << 8 | out[1]) : out[0];
        if (folded == code && n == length)
            return;
        // One folding that changes the length, leaves input unread or turns a single byte into a
        // lead byte (or the reverse) would shift the characters after it, so it rules out the
        // whole table and Of gives nullptr.
        if (n != length || p != in + length || (length == 2) != FLead[out[0]]) {
            FRegular = false;
            return;
        }
        FFolded[code] = static_cast<unsigned short>(folded);
        // Both sides are marked: "A" (0x41) folds to "a" (0x61), and a pattern naming either of
        // them needs folded text.
        FHasCase[code] = true;
        FHasCase[folded] = true;
    };
    for (unsigned c = 0; c < 256; ++c) {
        if (!FLead[c]) {
            take(c, 1);
            continue;
        }
        // Every second byte is tried, not just valid trail bytes, because Code and FoldInto pair a
        // lead byte with whatever follows it.
        for (unsigned trail = 0; trail < 256; ++trail)
            take(c << 8 | trail, 2);
    }
}

unsigned TSjisCaseFold::Code(std::string_view s, std::size_t i, std::size_t& length) const {
    const auto c = static_cast<unsigned char>(s[i]);
    if (FLead[c] && i + 1 < s.size()) {
        length = 2;
        return unsigned(c) << 8 | static_cast<unsigned char>(s[i + 1]);
    }
    length = 1;
    return c;
}

void TSjisCaseFold::AppendCode(unsigned code, std::string& out) {
    // A lead byte is never zero, so a code above 0xFF is exactly a double-byte one and the value
    // alone tells how many bytes to write.
    if (code > 0xFF)
        out += static_cast<char>(code >> 8);
    out += static_cast<char>(code);
}

void TSjisCaseFold::FoldInto(std::string_view Text, std::string& Folded) const {
    Folded.resize(Text.size());
    FoldInto(Text, Folded.data());
}

void TSjisCaseFold::FoldInto(std::string_view Text, char* Folded) const {
    const auto* s = reinterpret_cast<const unsigned char*>(Text.data());
    auto* o = reinterpret_cast<unsigned char*>(Folded);
    const std::size_t n = Text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned c = s[i];
        // A lead byte that ends the text is folded as a single byte, which leaves it as it is and
        // keeps the read within the text.
        if (FLead[c] && i + 1 < n) {
            const unsigned folded = FFolded[c << 8 | s[i + 1]];
            o[i] = static_cast<unsigned char>(folded >> 8);
            o[i + 1] = static_cast<unsigned char>(folded);
            i += 2;
        } else {
            o[i++] = static_cast<unsigned char>(FFolded[c]);
        }
    }
}

std::string TSjisCaseFold::Fold(std::string_view Text) const {
    std::string folded;
    FoldInto(Text, folded);
    return folded;
}

bool TSjisCaseFold::FoldClass(std::string_view P, std::size_t& I, std::string& Out, bool& Mentions) const {
    std::size_t j = I + 1;
    std::string head = "[";
    if (j < P.size() && P[j] == '^')
        head += P[j++];
    if (j < P.size() && P[j] == ']')
        return false;
    std::string body;
    std::vector<std::pair<unsigned, unsigned>> items; // characters and ranges named
    // True only right after a single character, so a "-" after a range, an escape or a POSIX
    // bracket is taken as a member.
    bool rangeMayStart = false;
    for (;;) {
        if (j >= P.size())
            return false;
        const auto c = static_cast<unsigned char>(P[j]);
        if (c == ']')
            break;
        if (c == '[') {
            // Only a POSIX bracket; a nested class is beyond this reader.
            if (j + 1 >= P.size() || P[j + 1] != ':')
                return false;
            const std::size_t end = P.find(":]", j + 2);
            if (end == std::string_view::npos)
                return false;
            std::string_view name = P.substr(j + 2, end - j - 2);
            if (!name.empty() && name.front() == '^')
                name.remove_prefix(1);
            // Folded text no longer holds the difference these two test for.
            if (name == "upper" || name == "lower")
                return false;
            body.append(P.substr(j, end + 2 - j));
            j = end + 2;
            rangeMayStart = false;
            continue;
        }
        if (c == '&' && j + 1 < P.size() && P[j + 1] == '&')
            return false;
        if (c == '\\') {
            if (j + 1 >= P.size())
                return false;
            const auto e = static_cast<unsigned char>(P[j + 1]);
            // Digits and the remaining letters may name a character by its number or a set that
            // depends on case. An escaped punctuation mark passes and needs no entry in items,
            // having no case.
            if (IsDecimalDigit(e) || FLead[e] || (IsLatinLetter(e) && kClassKept.find(char(e)) == std::string_view::npos))
                return false;
            body.append(P.substr(j, 2));
            j += 2;
            // An escape as the start of a range is beyond this reader.
            if (j + 1 < P.size() && P[j] == '-' && P[j + 1] != ']')
                return false;
            rangeMayStart = false;
            continue;
        }
        if (c == '-' && rangeMayStart && j + 1 < P.size() && P[j + 1] != ']') {
            if (P[j + 1] == '\\' || P[j + 1] == '[')
                return false;
            std::size_t length = 0;
            // The last item is the character just before the "-", since rangeMayStart holds only
            // directly after one was added.
            items.back().second = Code(P, j + 1, length);
            body.append(P.substr(j, 1 + length));
            j += 1 + length;
            rangeMayStart = false;
            continue;
        }
        std::size_t length = 0;
        const unsigned code = Code(P, j, length);
        items.emplace_back(code, code);
        body.append(P.substr(j, length));
        j += length;
        rangeMayStart = true;
    }
    // What the class holds blind to case, over folded text: the folded form of every character it
    // names, added as characters of their own.
    std::vector<unsigned> added;
    for (const auto& [low, high] : items) {
        if (low > high)
            return false; // the library reports the bad range
        // A range from a single-byte to a double-byte character also passes codes that no text can
        // form; these were never marked in FHasCase and are skipped.
        for (unsigned code = low; code <= high && code < FHasCase.size(); ++code) {
            if (!FHasCase[code])
                continue;
            Mentions = true;
            if (FFolded[code] != code)
                added.push_back(FFolded[code]);
        }
    }
    std::sort(added.begin(), added.end());
    added.erase(std::unique(added.begin(), added.end()), added.end());
    std::string more;
    for (const unsigned code : added)
        AppendCode(code, more);
    // A "-" standing last (or first) is a character; letters written beside it would make a range.
    if (!more.empty() && body.back() == '-') {
        // With a "-" at both ends, as in "[-A-]", neither side is free for the added letters.
        if (body.front() == '-')
            return false;
        // "[A-]" becomes "[aA-]", with the "-" still last.
        body.insert(0, more);
    } else {
        body += more;
    }
    Out += head;
    Out += body;
    Out += ']';
    I = j + 1;
    return true;
}

// Mentions means something only when a pattern is returned, as it may be set before the walk gives
// up.
std::optional<std::string> TSjisCaseFold::FoldPattern(std::string_view P, bool Regexp, bool& Mentions) const {
    Mentions = false;
    std::string out;
    out.reserve(P.size() + 8);
    std::size_t i = 0;
    const auto literal = [&] {
        std::size_t length = 0;
        const unsigned code = Code(P, i, length);
        Mentions = Mentions || FHasCase[code];
        AppendCode(FFolded[code], out);
        i += length;
    };
    const auto copy = [&](std::size_t length) {
        out.append(P.substr(i, length));
        i += length;
    };
    if (!Regexp) {
        while (i < P.size())
            literal();
        return out;
    }
    while (i < P.size()) {
        const auto c = static_cast<unsigned char>(P[i]);
        if (c == '\\' && i + 1 < P.size()) {
            const auto e = static_cast<unsigned char>(P[i + 1]);
            if (FLead[e]) {
                copy(1);
                literal();
            } else if (e >= 'A' && e <= 'Z') {
                // The kept ones are copied in their own case, since a folded "\D" would be "\d",
                // the opposite set.
                if (kUpperKept.find(char(e)) == std::string_view::npos)
                    return std::nullopt;
                copy(2);
            } else if (e >= 'a' && e <= 'z') {
                const bool braced = i + 2 < P.size() && P[i + 2] == '{';
                // "\x41" stands for "A", which folded text never holds, so such a pattern cannot
                // be carried over by copying.
                if (kLowerNamed.find(char(e)) != std::string_view::npos || ((e == 'p' || e == 'o') && braced))
                    return std::nullopt;
                copy(2);
                if ((e == 'k' || e == 'g') && i < P.size() && (P[i] == '<' || P[i] == '\'')) {
                    // A group's name or number, as written; a back-reference compares text blind to case.
                    const std::size_t end = P.find(P[i] == '<' ? '>' : '\'', i + 1);
                    if (end == std::string_view::npos)
                        return std::nullopt;
                    // "\g" runs a group again, and that group's letters are counted where it is
                    // written, so only "\k" is a mention by itself.
                    Mentions = Mentions || e == 'k';
                    copy(end + 1 - i);
                }
            } else if (IsDecimalDigit(e)) {
                // A back-reference; a number of more digits may be an octal character.
                if (e == '0' || (i + 2 < P.size() && IsDecimalDigit(static_cast<unsigned char>(P[i + 2]))))
                    return std::nullopt;
                // "(.)\1" names no letter, yet blind to case it matches "Aa"; without the mention
                // the text would be searched unfolded and that hit lost.
                Mentions = true;
                copy(2);
            } else {
                copy(2);
            }
            continue;
        }
        if (c == '[') {
            if (!FoldClass(P, i, out, Mentions))
                return std::nullopt;
            continue;
        }
        if (c == '(' && i + 1 < P.size() && P[i + 1] == '?') {
            const std::string_view rest = P.substr(i);
            if (rest.size() < 3)
                return std::nullopt;
            const char kind = rest[2];
            if (kind == '#' || kind == '(' || ((kind == '<' || kind == '\'') && rest.size() > 3 && rest[3] != '=' &&
                                               rest[3] != '!')) {
                // A comment, a condition or a group's name, as written.
                const char close = kind == '#' || kind == '(' ? ')' : kind == '<' ? '>' : '\'';
                // The search starts after the three opening characters, so for "(?(1)" it finds
                // the ")" that closes the condition.
                const std::size_t end = rest.find(close, 3);
                if (end == std::string_view::npos)
                    return std::nullopt;
                copy(end + 1);
            } else if (std::string_view(":=!>~").find(kind) != std::string_view::npos) {
                copy(3);
            } else if (kind == '<') {
                copy(4); // a look-behind
            } else {
                // Options: "i" and "I" change how letters compare, "x" how the pattern is read.
                std::size_t end = 2;
                while (end < rest.size() && (IsLatinLetter(static_cast<unsigned char>(rest[end])) || rest[end] == '-')) {
                    // "(?m:" is copied and the walk goes on inside the group, while "(?i)" or
                    // "(?m-i:" gives the pattern up.
                    if (std::string_view("iIxX").find(rest[end]) != std::string_view::npos)
                        return std::nullopt;
                    ++end;
                }
                if (end >= rest.size() || (rest[end] != ':' && rest[end] != ')'))
                    return std::nullopt;
                copy(end + 1);
            }
            continue;
        }
        // Operators such as "." and "*", and a lone final backslash, come here too; having no
        // case, they are copied unchanged.
        literal();
    }
    return out;
}
