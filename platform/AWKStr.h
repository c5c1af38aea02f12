#pragma once
// An AWK-style regular-expression matcher over Shift-JIS text. The text is read character by
// character (a lead byte and its trail byte are one character), so a match never starts or ends
// inside a double-byte character. Leftmost-longest semantics, run as a set of states in lock step,
// so the time is linear in the text whatever the pattern.
//
// Syntax: literals, ".", bracket expressions "[...]" and "[^...]" with ranges, "*", "+", "?",
// "{m}", "{m,}", "{m,n}", "|", "(...)", "^" (text start or after LF), "$" (text end or before
// CR or LF), "\b" and "\B" (word edges), and the escapes "\t", "\n", "\r", "\f"; a backslash before
// any other character makes it literal.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Raised when a pattern does not compile.
class EAWKStrError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The fuzzy character dictionary: the character every variant folds to. ASCII and full-width
// letters fold to lower-case ASCII, full-width digits and symbols to their ASCII forms, half-width
// and full-width katakana and hiragana to full-width katakana. Codes are single bytes or
// lead << 8 | trail.
std::uint16_t FuzzyFold(std::uint16_t code);

class TAWKStr {
public:
    TAWKStr();
    virtual ~TAWKStr();

    const std::string& RegExp() const { return FRegExp; }
    // Compiles the pattern; raises EAWKStrError (the previous pattern stays) when it is invalid.
    void SetRegExp(std::string_view pattern);

    bool UseFuzzyCharDic() const { return FUseFuzzyCharDic; }
    // Recompiles the pattern with or without folding.
    void SetUseFuzzyCharDic(bool on);

    // The first match in the text: its 1-based position with its length, or 0.
    int Match(std::string_view text, int& length) const;

    // The first match at or after byte `from` of the text (a character boundary); "^" and "\b" see
    // the bytes before `from`. Gives the 0-based start and the end of the match.
    bool MatchFrom(std::string_view text, std::size_t from, std::size_t& start, std::size_t& end) const;

protected:
    // The match routines: the first at the start of a text, the second continuing inside one (its
    // first byte is no line start).
    bool MatchStd(std::string_view text, std::size_t& start, std::size_t& end) const;
    bool MatchCont(std::string_view text, std::size_t& start, std::size_t& end) const;

public:
    enum class Op : std::uint8_t { Char, Set, Any, Split, Jump, LineStart, LineEnd, WordEdge, NotWordEdge, Accept };
    struct Inst {
        Op Kind = Op::Accept;
        std::uint16_t Code = 0; // Char
        int Arg = 0;            // Set index, Split/Jump target
        int Arg2 = 0;           // second Split target
    };
    struct CharSet {
        bool Negated = false;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> Ranges;
        bool Contains(std::uint16_t code) const;
    };

private:
    void Compile();
    void CollectFirstCodes();
    bool CharStatesFrom(int Pc, std::vector<int>& States) const;
    // Whether a match may begin with the character raw (len bytes) at pos, one of the first codes,
    // by the pairs.
    bool MayBeginAt(std::string_view text, std::size_t pos, std::uint16_t raw, std::size_t len) const;
    static std::uint32_t PairOf(std::uint16_t First, std::uint16_t Second) {
        return static_cast<std::uint32_t>(First) << 16 | Second;
    }
    bool Run(std::string_view text, std::size_t from, bool lineStartAtFrom, std::size_t& start,
             std::size_t& end) const;

    std::string FRegExp;
    bool FUseFuzzyCharDic = false;
    std::vector<Inst> FProgram;
    std::vector<CharSet> FSets;
    // A byte every match must start with (no anchors or alternatives in front), or -1.
    int FFirstByte = -1;
    // The characters that can begin a match, indexed by their code as it stands in the text (folding
    // or not), when every match begins with one of a known set and no anchor stands in front; empty
    // otherwise.
    std::vector<bool> FFirstCodes;
    // The first bytes of those characters (a single byte, or the lead byte of a double-byte one).
    std::array<bool, 256> FFirstBytes{};
    // The first two characters (folded when folding) of every match, sorted, when the first codes
    // are known and each is followed by a given character; empty otherwise.
    std::vector<std::uint32_t> FFirstPairs;
    // Bytes every match must contain: a text without them cannot match.
    std::string FRequired;
};
