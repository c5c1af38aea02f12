/*
 * Compiles a regular expression over Shift-JIS text into a small program and runs it without
 * backtracking. Compile sends the pattern through Parser to a node tree and through Emitter to
 * instructions, then derives filters that let Run skip places where no match can begin. Run moves
 * a list of threads through the text one character at a time; the public match methods differ only
 * in where it starts and whether that place counts as a line start. The leftmost match wins, and
 * among those the longest. Offsets are in bytes, while characters are codes of one or two bytes.
 */
#include "platform/AWKStr.h"

#include "platform/Cp932.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

// One character of Shift-JIS text at byte i: its code and byte length. A lead byte without a
// trail byte after it stands alone.
inline std::uint16_t CharAt(std::string_view s, std::size_t i, std::size_t& len) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The bytes 82 A0 give the code 0x82A0 with length 2. A code above 0xFF therefore stands for
    // two bytes, which the filters and RequiredLiteral rely on when they split it again.
    if (cp932::IsLeadByte(c) && i + 1 < s.size() && cp932::IsTrailByte(static_cast<unsigned char>(s[i + 1]))) {
        len = 2;
        return static_cast<std::uint16_t>(c << 8 | static_cast<unsigned char>(s[i + 1]));
    }
    len = 1;
    return c;
}

inline bool IsWordByte(unsigned char c) {
    // Every byte from 0x80 up counts as part of a word, so there is no word edge between an ASCII
    // letter and a two-byte character after it.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

// --- the fuzzy character dictionary, built once from the code page ---

std::array<std::uint16_t, 0x10000> BuildFuzzyTable() {
    std::array<std::uint16_t, 0x10000> table{};
    // Each code starts out mapped to itself; fold only overwrites an entry when it finds a single
    // code to map to.
    for (unsigned code = 0; code < table.size(); ++code)
        table[code] = static_cast<std::uint16_t>(code);
    auto fold = [&](unsigned code, char16_t ch) {
        if (ch == 0 || ch == 0xFFFD)
            return;
        // Ideographs have no compatibility forms and no letter case: they fold as they are.
        char16_t u = ch;
        if (ch < 0x4E00 || ch > 0x9FFF) {
            // The full-width A, code 0x8260, normalises to A, is lowered to a and so folds to
            // 0x61. A sign that expands to several characters, such as ㌔ to キロ, has no single code
            // and keeps its own.
            const QString s = QString(QChar(ch)).normalized(QString::NormalizationForm_KC).toLower();
            if (s.size() != 1)
                return;
            u = s.at(0).unicode();
        }
        // U+3042 (あ) becomes U+30A2 (ア). Half-width ｱ has already reached ア through the
        // normalisation, so all three fold to one code.
        if (u >= 0x3041 && u <= 0x3096) // hiragana to katakana
            u = static_cast<char16_t>(u + 0x60);
        const int folded = cp932::EncodeChar(u);
        if (folded >= 0)
            table[code] = static_cast<std::uint16_t>(folded);
    };
    for (unsigned b = 0x20; b < 0x100; ++b)
        if (!cp932::IsLeadByte(static_cast<unsigned char>(b)))
            fold(b, cp932::DecodeSingle(static_cast<unsigned char>(b)));
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!cp932::IsLeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail)
            if (cp932::IsTrailByte(static_cast<unsigned char>(trail)))
                fold(lead << 8 | trail, cp932::DecodePair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)));
    }
    return table;
}

// --- the parser: pattern text to a small tree ---

struct Node {
    // The kind decides which fields count: code for Char, set (an index into the parser's sets)
    // for Set, min and max for Repeat, assertion for Assert. Cat and Alt may have many kids,
    // Repeat has exactly one.
    enum Kind { Empty, Char, Set, Any, Cat, Alt, Repeat, Assert } kind = Empty;
    std::uint16_t code = 0;
    int set = 0;
    int min = 0, max = 0; // Repeat; max -1 is unbounded
    TAWKStr::Op assertion = TAWKStr::Op::Accept;
    std::vector<std::unique_ptr<Node>> kids;
};
using NodePtr = std::unique_ptr<Node>;

// Counts in braces multiply the emitted program, and groups and stacked operators deepen the
// recursion over the tree; these two limits bound both.
constexpr int kMaxRepeat = 1000;
constexpr int kMaxNesting = 500;

class Parser {
public:
    // A recursive descent: Alternation calls Concatenation, that calls Repetition, that calls
    // Atom, and Atom calls Alternation again for a group. The pattern is held as a view and has to
    // outlive the parser; the sets are appended to the caller's vector.
    Parser(std::string_view p, std::vector<TAWKStr::CharSet>& sets) : P(p), Sets(sets) {}

    NodePtr Parse() {
        NodePtr n = Alternation();
        // Alternation stops only at the end or at a ')'. A group consumes its own, so one left
        // over here was never opened.
        if (I < P.size())
            Fail("unmatched )");
        return n;
    }

private:
    [[noreturn]] void Fail(const char* what) {
        throw EAWKStrError(std::string("invalid regular expression: ") + what);
    }
    bool More() const { return I < P.size(); }
    char Peek() const { return P[I]; }

    std::uint16_t NextChar() {
        std::size_t len = 0;
        // A trail byte can have the value of '\' or '|' (0x5C, 0x7C). Reading the whole character
        // keeps such a byte from being taken as syntax.
        const std::uint16_t c = CharAt(P, I, len);
        I += len;
        return c;
    }

    static std::uint16_t EscapedCode(std::uint16_t c) {
        switch (c) {
        case 't': return '\t';
        case 'n': return '\n';
        case 'r': return '\r';
        case 'f': return '\f';
        // Any other escaped character stands for itself: "\." is a literal dot, and "\d" is just
        // the letter d.
        default: return c;
        }
    }

    NodePtr Alternation() {
        NodePtr first = Concatenation();
        // Without a '|' the Cat node itself is returned, which lets RequiredLiteral see the
        // sequence at the root.
        if (!More() || Peek() != '|')
            return first;
        auto alt = std::make_unique<Node>();
        alt->kind = Node::Alt;
        alt->kids.push_back(std::move(first));
        while (More() && Peek() == '|') {
            ++I;
            alt->kids.push_back(Concatenation());
        }
        return alt;
    }

    NodePtr Concatenation() {
        auto cat = std::make_unique<Node>();
        cat->kind = Node::Cat;
        // An empty alternative gives a Cat without kids, which matches the empty text: "a|" takes
        // an a or nothing.
        while (More() && Peek() != '|' && Peek() != ')')
            cat->kids.push_back(Repetition());
        return cat;
    }

    NodePtr Repetition() {
        NodePtr atom = Atom();
        for (int stacked = 0; More(); ++stacked) {
            if (stacked > kMaxNesting)
                Fail("too many repeat operators");
            int min = 0, max = 0;
            const char c = Peek();
            if (c == '*') {
                min = 0, max = -1;
            } else if (c == '+') {
                min = 1, max = -1;
            } else if (c == '?') {
                min = 0, max = 1;
            } else if (c == '{') {
                if (!Interval(min, max))
                    break;
            } else {
                break;
            }
            if (c != '{')
                ++I;
            // This catches a bare "^*". In "(^)*" the group's node is a Cat, so that pattern is
            // accepted.
            if (atom->kind == Node::Assert)
                Fail("nothing to repeat");
            auto rep = std::make_unique<Node>();
            rep->kind = Node::Repeat;
            rep->min = min;
            rep->max = max;
            // Stacked operators wrap each other: "a+*" is a Repeat around a Repeat.
            rep->kids.push_back(std::move(atom));
            atom = std::move(rep);
        }
        return atom;
    }

    // "{m}", "{m,}", "{m,n}"; a brace that starts none of them is a literal.
    bool Interval(int& min, int& max) {
        std::size_t j = I + 1;
        auto number = [&](int& out) {
            const std::size_t begin = j;
            long v = 0;
            while (j < P.size() && P[j] >= '0' && P[j] <= '9') {
                v = v * 10 + (P[j] - '0');
                // Testing after each digit keeps v from overflowing; it gets no higher than 10009.
                // The error also comes for an unclosed brace, as in "a{1001".
                if (v > kMaxRepeat)
                    Fail("repeat count too large");
                ++j;
            }
            out = static_cast<int>(v);
            return j > begin;
        };
        if (!number(min))
            return false;
        // "{2}" leaves max at 2, "{2,}" turns it into -1 and "{2,3}" makes it 3. "{,3}" has
        // already been turned down for lack of a first number.
        max = min;
        if (j < P.size() && P[j] == ',') {
            ++j;
            if (!number(max))
                max = -1;
        }
        if (j >= P.size() || P[j] != '}')
            return false;
        if (max != -1 && max < min)
            Fail("bad repeat interval");
        I = j + 1;
        return true;
    }

    NodePtr Atom() {
        auto n = std::make_unique<Node>();
        const char c = Peek();
        if (c == '*' || c == '+' || c == '?')
            Fail("nothing to repeat");
        if (c == '(') {
            if (++Depth > kMaxNesting)
                Fail("too many nested groups");
            ++I;
            // A group only binds its contents together; what it matched is not recorded.
            NodePtr inner = Alternation();
            --Depth;
            if (!More() || Peek() != ')')
                Fail("unmatched (");
            ++I;
            return inner;
        }
        if (c == '[')
            return Bracket();
        if (c == '.') {
            ++I;
            n->kind = Node::Any;
        } else if (c == '^' || c == '$') {
            ++I;
            n->kind = Node::Assert;
            n->assertion = c == '^' ? TAWKStr::Op::LineStart : TAWKStr::Op::LineEnd;
        } else if (c == '\\') {
            ++I;
            // A backslash that ends the pattern stands for itself.
            if (!More()) {
                n->kind = Node::Char;
                n->code = '\\';
                return n;
            }
            if (Peek() == 'b' || Peek() == 'B') {
                n->kind = Node::Assert;
                n->assertion = Peek() == 'b' ? TAWKStr::Op::WordEdge : TAWKStr::Op::NotWordEdge;
                ++I;
                return n;
            }
            n->kind = Node::Char;
            n->code = EscapedCode(NextChar());
        } else {
            n->kind = Node::Char;
            n->code = NextChar();
        }
        return n;
    }

    NodePtr Bracket() {
        ++I; // '['
        TAWKStr::CharSet set;
        if (More() && Peek() == '^') {
            set.Negated = true;
            ++I;
        }
        bool first = true;
        while (true) {
            if (!More())
                Fail("unterminated [");
            // A ']' in first place is a member, so "[]a]" holds ']' and a.
            if (Peek() == ']' && !first)
                break;
            first = false;
            std::uint16_t lo = BracketChar();
            std::uint16_t hi = lo;
            // A '-' right before the closing bracket is no range: "[a-]" holds a and '-'. Range
            // ends are compared as Shift-JIS codes, not as Unicode.
            if (I + 1 < P.size() && Peek() == '-' && P[I + 1] != ']') {
                ++I;
                hi = BracketChar();
                if (hi < lo)
                    Fail("bad range in [");
            }
            set.Ranges.emplace_back(lo, hi);
        }
        ++I; // ']'
        auto n = std::make_unique<Node>();
        n->kind = Node::Set;
        // The node keeps the set's index, so a repeated body emits several instructions that share
        // one set.
        n->set = static_cast<int>(Sets.size());
        Sets.push_back(std::move(set));
        return n;
    }

    std::uint16_t BracketChar() {
        if (Peek() == '\\' && I + 1 < P.size()) {
            ++I;
            return EscapedCode(NextChar());
        }
        return NextChar();
    }

    std::string_view P;
    std::size_t I = 0;
    int Depth = 0;
    std::vector<TAWKStr::CharSet>& Sets;
};

// --- the compiler: tree to a program of the state machine ---

class Emitter {
public:
    Emitter(std::vector<TAWKStr::Inst>& prog, bool fuzzy) : Prog(prog), Fuzzy(fuzzy) {}

    // Each node's code runs on into the instruction after it once it has matched, so a Cat is just
    // its kids in a row. Targets are absolute indexes, filled in when the place they point to is
    // known.
    void Emit(const Node& n) {
        using Op = TAWKStr::Op;
        switch (n.kind) {
        case Node::Empty: break;
        // Characters are folded here once, at compile time. Sets keep their ranges as written, and
        // Run tries the text's character against them both raw and folded.
        case Node::Char: Add({Op::Char, Fuzzy ? FuzzyFold(n.code) : n.code, 0, 0}); break;
        case Node::Set: Add({Op::Set, 0, n.set, 0}); break;
        case Node::Any: Add({Op::Any, 0, 0, 0}); break;
        case Node::Assert: Add({n.assertion, 0, 0, 0}); break;
        case Node::Cat:
            for (const auto& k : n.kids)
                Emit(*k);
            break;
        // "a|b" becomes 0 Split to 1 or 3, 1 Char a, 2 Jump to 4, 3 Char b, and the code that
        // follows starts at 4.
        case Node::Alt: {
            std::vector<int> jumps;
            for (std::size_t i = 0; i < n.kids.size(); ++i) {
                if (i + 1 < n.kids.size()) {
                    const int split = Add({Op::Split, 0, 0, 0});
                    Prog[split].Arg = Here();
                    Emit(*n.kids[i]);
                    jumps.push_back(Add({Op::Jump, 0, 0, 0}));
                    Prog[split].Arg2 = Here();
                } else {
                    Emit(*n.kids[i]);
                }
            }
            for (int j : jumps)
                Prog[j].Arg = Here();
            break;
        }
        case Node::Repeat: EmitRepeat(*n.kids[0], n.min, n.max); break;
        }
        // The test runs after every node, nested ones included, so stacked counts such as
        // "(a{1000}){1000}" are stopped while they are being expanded.
        if (Prog.size() > 100000)
            throw EAWKStrError("invalid regular expression: pattern too large");
    }

private:
    int Here() const { return static_cast<int>(Prog.size()); }
    int Add(TAWKStr::Inst inst) {
        Prog.push_back(inst);
        return Here() - 1;
    }

    void EmitRepeat(const Node& body, int min, int max) {
        using Op = TAWKStr::Op;
        for (int i = 0; i < min; ++i)
            Emit(body);
        // "a+" arrives with min 1: 0 Char a, 1 Split to 2 or 4, 2 Char a, 3 Jump to 1. A body that
        // matches empty text cannot spin here, because Run takes each state once per position.
        if (max == -1) {
            const int split = Add({Op::Split, 0, 0, 0});
            Prog[split].Arg = Here();
            Emit(body);
            Add({Op::Jump, 0, split, 0});
            Prog[split].Arg2 = Here();
            return;
        }
        std::vector<int> splits;
        // "a{2,3}" gives two plain copies at 0 and 1, then 2 Split to 3 or 4 and 3 Char a. With
        // more optional copies each split leaves past the last one, since skipping one copy means
        // skipping the rest.
        for (int i = min; i < max; ++i) {
            splits.push_back(Add({Op::Split, 0, 0, 0}));
            Prog[splits.back()].Arg = Here();
            Emit(body);
        }
        for (int s : splits)
            Prog[s].Arg2 = Here();
    }

    std::vector<TAWKStr::Inst>& Prog;
    bool Fuzzy;
};

// The longest run of literal characters in the top-level sequence of the pattern.
std::string RequiredLiteral(const Node& root) {
    auto bytesOf = [](std::uint16_t code, std::string& out) {
        if (code > 0xFF)
            out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
    };
    if (root.kind == Node::Char) {
        std::string one;
        bytesOf(root.code, one);
        return one;
    }
    std::string best, run;
    if (root.kind != Node::Cat)
        return best;
    for (const auto& kid : root.kids) {
        // Anchors take no text and leave the run intact, while other kinds end it: "ab+cd" gives
        // first "a", then "cd", and "cd" is the result. An empty result means that nothing can be
        // required.
        if (kid->kind == Node::Char) {
            bytesOf(kid->code, run);
        } else if (kid->kind != Node::Assert) {
            run.clear();
        }
        if (run.size() > best.size())
            best = run;
    }
    return best;
}

// One match attempt under way: Pc is the instruction waiting for the next character, Start the
// byte offset where the attempt began.
struct Thread {
    int Pc;
    std::size_t Start;
};

// The lists a match runs on, kept from call to call on each thread, so that matching many short texts
// (the rows of a document, one by one) allocates nothing. A state is taken at a position when its
// mark holds that position's stamp; stamps only grow, so no mark needs resetting between calls.
struct RunScratch {
    std::vector<Thread> Current, Next;
    std::vector<std::size_t> Seen;
    std::vector<int> Stack;
    // Run raises the stamp before its first use, so the 0 of a fresh mark never equals a live
    // stamp.
    std::size_t Stamp = 0;

    void Ready(std::size_t ProgSize) {
        Current.clear();
        Next.clear();
        Stack.clear();
        if (Seen.size() < ProgSize)
            Seen.resize(ProgSize, 0);
    }
};

// Every thread began at Pos: none has read a character yet.
bool OnlyFreshThreads(const std::vector<Thread>& Threads, std::size_t Pos) {
    // An empty list gives true as well, so Run may also skip ahead when no thread is left.
    return std::all_of(Threads.begin(), Threads.end(), [Pos](const Thread& T) { return T.Start == Pos; });
}

} // namespace

std::uint16_t FuzzyFold(std::uint16_t code) {
    // Built on the first call and shared from then on.
    static const auto table = BuildFuzzyTable();
    return table[code];
}

bool TAWKStr::CharSet::Contains(std::uint16_t code) const {
    bool in = false;
    for (const auto& [lo, hi] : Ranges)
        if (code >= lo && code <= hi) {
            in = true;
            break;
        }
    return in != Negated;
}

// Compiling at once gives Run a program, at least its closing Accept, before a pattern is set.
TAWKStr::TAWKStr() { Compile(); }
TAWKStr::~TAWKStr() = default;

void TAWKStr::SetRegExp(std::string_view pattern) {
    const std::string previous = FRegExp;
    FRegExp.assign(pattern);
    try {
        Compile();
    } catch (...) {
        // The old pattern is compiled again before the error goes on, so the text, the program and
        // the filters agree for a caller that catches it.
        FRegExp = previous;
        Compile();
        throw;
    }
}

void TAWKStr::SetUseFuzzyCharDic(bool on) {
    if (FUseFuzzyCharDic == on)
        return;
    // Folding is built into the Char instructions and the filters, so switching it needs a new
    // compilation.
    FUseFuzzyCharDic = on;
    Compile();
}

void TAWKStr::Compile() {
    std::vector<CharSet> sets;
    NodePtr tree = Parser(FRegExp, sets).Parse();
    std::vector<Inst> prog;
    Emitter(prog, FUseFuzzyCharDic).Emit(*tree);
    prog.push_back({Op::Accept, 0, 0, 0});
    // The members change only after parsing and emitting have succeeded.
    FProgram = std::move(prog);
    FSets = std::move(sets);
    FFirstByte = -1;
    // With folding on, a match can consist of other bytes than the pattern's literal, and a byte
    // search would turn down true matches.
    FRequired = FUseFuzzyCharDic ? std::string() : RequiredLiteral(*tree);
    // Holds only if the program opens with a character that every match must have; "a*" and "a|b"
    // open with a Split. For 0x82A0 the byte is 0x82.
    if (!FUseFuzzyCharDic && FProgram.front().Kind == Op::Char) {
        const std::uint16_t c = FProgram.front().Code;
        FFirstByte = c > 0xFF ? c >> 8 : c;
    }
    CollectFirstCodes();
}

// The characters the states reached from Pc without reading one wait for, when every one of them
// waits for a given character; false when one is a set, any character, an anchor or the end.
bool TAWKStr::CharStatesFrom(int Pc, std::vector<int>& States) const {
    States.clear();
    std::vector<bool> visited(FProgram.size(), false);
    std::vector<int> stack{Pc};
    while (!stack.empty()) {
        const int pc = stack.back();
        stack.pop_back();
        // Loops in the program lead back to states already seen; without the mark a body that can
        // be empty would circle forever.
        if (visited[static_cast<std::size_t>(pc)])
            continue;
        visited[static_cast<std::size_t>(pc)] = true;
        const Inst& inst = FProgram[static_cast<std::size_t>(pc)];
        switch (inst.Kind) {
        case Op::Char: States.push_back(pc); break;
        case Op::Jump: stack.push_back(inst.Arg); break;
        case Op::Split:
            stack.push_back(inst.Arg);
            stack.push_back(inst.Arg2);
            break;
        default: return false;
        }
    }
    return true;
}

void TAWKStr::CollectFirstCodes() {
    FFirstCodes.clear();
    FFirstBytes.fill(false);
    FFirstPairs.clear();
    std::vector<int> first, second;
    // Empty filter lists mean "may begin anywhere" to MayBeginAt and to Run.
    if (!CharStatesFrom(0, first))
        return; // no filter
    std::vector<bool> codes(0x10000, false);
    for (const int pc : first)
        codes[FProgram[static_cast<std::size_t>(pc)].Code] = true;
    // The first two characters of every match, when each first character has to be followed by a
    // given one.
    std::vector<std::uint32_t> pairs;
    bool paired = true;
    for (std::size_t k = 0; k < first.size() && paired; ++k) {
        const int pc = first[k];
        // The state after a Char is the next instruction. "ab|cd" gives the pairs ab and cd; in
        // "ab|c" the c is followed by Accept, so no pair list is kept.
        paired = CharStatesFrom(pc + 1, second);
        for (const int next : second)
            pairs.push_back(PairOf(FProgram[static_cast<std::size_t>(pc)].Code, FProgram[static_cast<std::size_t>(next)].Code));
    }
    if (paired) {
        // MayBeginAt searches this list by halves, which needs it sorted.
        std::sort(pairs.begin(), pairs.end());
        pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
        FFirstPairs = std::move(pairs);
    }
    // Indexed by the code as it stands in the text, folded or not.
    if (FUseFuzzyCharDic) {
        std::vector<bool> raw(codes.size(), false);
        // For a folded pattern a this marks 0x61, 0x41 and the full-width forms 0x8281 and 0x8260,
        // so Run can look up the text's character without folding it.
        for (std::size_t code = 0; code < codes.size(); ++code)
            raw[code] = codes[FuzzyFold(static_cast<std::uint16_t>(code))];
        codes.swap(raw);
    }
    FFirstCodes = std::move(codes);
    for (std::size_t code = 0; code < FFirstCodes.size(); ++code)
        if (FFirstCodes[code])
            FFirstBytes[code > 0xFF ? code >> 8 : code] = true;
}

bool TAWKStr::MayBeginAt(std::string_view text, std::size_t pos, std::uint16_t raw, std::size_t len) const {
    if (FFirstPairs.empty())
        return true;
    if (pos + len >= text.size())
        return false; // every match has two characters at least
    std::size_t nextLen = 0;
    const std::uint16_t next = CharAt(text, pos + len, nextLen);
    // Unlike FFirstCodes, the pairs hold folded codes, so the text's two characters are folded
    // before the search.
    const std::uint32_t pair = FUseFuzzyCharDic ? PairOf(FuzzyFold(raw), FuzzyFold(next)) : PairOf(raw, next);
    return std::binary_search(FFirstPairs.begin(), FFirstPairs.end(), pair);
}

int TAWKStr::Match(std::string_view text, int& length) const {
    std::size_t start = 0, end = 0;
    if (!MatchStd(text, start, end)) {
        length = 0;
        return 0;
    }
    length = static_cast<int>(end - start);
    // The result counts from 1 and 0 means no match: "abc" in "xxabc" gives 3 with length 3. An
    // empty match also has length 0, so only the result tells the two apart.
    return static_cast<int>(start) + 1;
}

bool TAWKStr::MatchStd(std::string_view text, std::size_t& start, std::size_t& end) const {
    return Run(text, 0, true, start, end);
}

bool TAWKStr::MatchCont(std::string_view text, std::size_t& start, std::size_t& end) const {
    // The start of the text does not count as a line start here, so "^" fails at offset 0 and can
    // match only after a line break.
    return Run(text, 0, false, start, end);
}

bool TAWKStr::MatchFrom(std::string_view text, std::size_t from, std::size_t& start, std::size_t& end) const {
    // from has to lie on a character boundary, because decoding begins there. For from above 0 the
    // byte before it decides whether "^" matches.
    return Run(text, from, from == 0, start, end);
}

bool TAWKStr::Run(std::string_view text, std::size_t from, bool lineStartAtFrom, std::size_t& start,
                  std::size_t& end) const {
    const std::size_t n = text.size();
    // The search goes by bytes and may hit the middle of a character, so a hit proves nothing;
    // only its absence rules out a match.
    if (from > n || (!FRequired.empty() && text.find(FRequired, from) == std::string_view::npos))
        return false;
    thread_local RunScratch scratch;
    scratch.Ready(FProgram.size());
    std::vector<Thread>& current = scratch.Current;
    std::vector<Thread>& next = scratch.Next;
    std::vector<std::size_t>& seen = scratch.Seen;
    std::vector<int>& stack = scratch.Stack;
    std::size_t& stamp = scratch.Stamp;
    bool found = false;
    std::size_t bestStart = 0, bestEnd = 0;

    // A line starts after an LF and after a lone CR.
    auto afterBreak = [&](std::size_t pos) {
        // In "a\r\nb" a line starts at 3 but not at 2, between CR and LF.
        return text[pos - 1] == '\n' || (text[pos - 1] == '\r' && (pos == n || text[pos] != '\n'));
    };
    auto isLineStart = [&](std::size_t pos) {
        // Other positions lie beyond from and so are at least 1, which keeps afterBreak from
        // reading before the text.
        return pos == from ? (lineStartAtFrom || (from > 0 && afterBreak(from))) : afterBreak(pos);
    };
    auto isLineEnd = [&](std::size_t pos) { return pos == n || text[pos] == '\n' || text[pos] == '\r'; };
    auto isWordEdge = [&](std::size_t pos) {
        const bool before = pos > 0 && IsWordByte(static_cast<unsigned char>(text[pos - 1]));
        const bool after = pos < n && IsWordByte(static_cast<unsigned char>(text[pos]));
        return before != after;
    };
    // Adds the thread and every state it reaches without reading a character; `stamp` marks the
    // states already taken at this position.
    auto add = [&](std::vector<Thread>& list, int pc0, std::size_t threadStart, std::size_t pos, std::size_t stamp) {
        stack.clear();
        stack.push_back(pc0);
        while (!stack.empty()) {
            const int pc = stack.back();
            stack.pop_back();
            // The first thread to reach a state keeps it. Fresh threads are added last, so earlier
            // starts come earlier in the list and a shared state goes to the leftmost attempt.
            if (seen[pc] == stamp)
                continue;
            seen[pc] = stamp;
            const Inst& inst = FProgram[pc];
            switch (inst.Kind) {
            case Op::Jump: stack.push_back(inst.Arg); break;
            case Op::Split:
                stack.push_back(inst.Arg2);
                stack.push_back(inst.Arg);
                break;
            case Op::LineStart:
                if (isLineStart(pos))
                    stack.push_back(pc + 1);
                break;
            case Op::LineEnd:
                if (isLineEnd(pos))
                    stack.push_back(pc + 1);
                break;
            case Op::WordEdge:
                if (isWordEdge(pos))
                    stack.push_back(pc + 1);
                break;
            case Op::NotWordEdge:
                if (!isWordEdge(pos))
                    stack.push_back(pc + 1);
                break;
            case Op::Accept:
                // An earlier start wins, then a later end: "a|ab" on "xab" first records 1 to 2
                // and then 1 to 3.
                if (!found || threadStart < bestStart || (threadStart == bestStart && pos > bestEnd)) {
                    found = true;
                    bestStart = threadStart;
                    bestEnd = pos;
                }
                break;
            default: list.push_back({pc, threadStart}); break;
            }
        }
    };

    auto MayBeginHere = [&](std::size_t at) {
        if (FFirstCodes.empty())
            return true;
        // With first characters known, a match needs at least one character, so none can begin at
        // the end. Without them a pattern such as "$" may still match there.
        if (at >= n)
            return false;
        std::size_t len = 0;
        const std::uint16_t raw = CharAt(text, at, len);
        return FFirstCodes[raw] && MayBeginAt(text, at, raw, len);
    };

    std::size_t pos = from;
    ++stamp;
    add(current, 0, pos, pos, stamp);
    while (pos < n) {
        if (current.empty()) {
            if (found)
                break;
            if (FFirstByte >= 0) {
                // Skip to the next character that can begin a match.
                const void* hit = std::memchr(text.data() + pos, FFirstByte, n - pos);
                if (!hit)
                    break;
                const std::size_t target = static_cast<const char*>(hit) - text.data();
                std::size_t len = 0;
                // The hit may be a trail byte, so the walk goes by whole characters. Looking for a
                // (0x61) in the bytes 82 61, the hit is at 1 but the walk steps from 0 to 2 and
                // the search goes on from there.
                while (pos < target) {
                    CharAt(text, pos, len);
                    pos += len;
                }
                if (pos > target)
                    continue; // the byte was the trail of a character
                ++stamp;
                add(current, 0, pos, pos, stamp);
                if (current.empty())
                    continue;
            }
        }
        std::size_t len = 0;
        std::uint16_t raw = CharAt(text, pos, len);
        if (!found && !FFirstCodes.empty() && !(FFirstCodes[raw] && MayBeginAt(text, pos, raw, len)) &&
            OnlyFreshThreads(current, pos)) {
            // No match is under way and this character begins none: step over every character
            // that begins none, then start afresh at the next one that may.
            for (;;) {
                pos += len;
                if (pos >= n)
                    break;
                // pos stands at the start of a character, so one look at its first byte can rule
                // it out. CharAt is still called, because the next step needs the length.
                if (!FFirstBytes[static_cast<unsigned char>(text[pos])]) {
                    CharAt(text, pos, len);
                    continue;
                }
                raw = CharAt(text, pos, len);
                if (FFirstCodes[raw] && MayBeginAt(text, pos, raw, len))
                    break;
            }
            if (pos >= n)
                break;
            // Without a new stamp the start states would still count as taken and the list would
            // stay empty.
            ++stamp;
            current.clear();
            add(current, 0, pos, pos, stamp);
        }
        const std::uint16_t c = FUseFuzzyCharDic ? FuzzyFold(raw) : raw;
        const std::size_t nextPos = pos + len;
        // States taken at this position have to be free again for the next one.
        ++stamp;
        next.clear();
        for (const Thread& t : current) {
            // A thread that began after the best match cannot win any more; those with the same
            // start go on, as they may end later.
            if (found && t.Start > bestStart)
                continue;
            const Inst& inst = FProgram[t.Pc];
            bool takes = false;
            switch (inst.Kind) {
            case Op::Char: takes = inst.Code == c; break;
            // Only '.' refuses line breaks; a negated set such as "[^a]" takes them.
            case Op::Any: takes = raw != '\n' && raw != '\r'; break;
            // With folding on, "[a-z]" takes A because its folded form a lies in the range.
            case Op::Set: takes = FSets[inst.Arg].Contains(raw) || (c != raw && FSets[inst.Arg].Contains(c)); break;
            default: break;
            }
            if (takes)
                add(next, t.Pc + 1, t.Start, nextPos, stamp);
        }
        pos = nextPos;
        // A match may begin at the next character; with the first characters known, only where one
        // of them stands (a thread started elsewhere would die at its first step).
        if (!found && MayBeginHere(pos))
            add(next, 0, pos, pos, stamp);
        // Swapping hands the grown buffers back and forth instead of copying the threads.
        current.swap(next);
        if (current.empty() && found)
            break;
    }
    // Matches that reach the end of the text were recorded when add ran with pos equal to n, so no
    // thread has to be looked at here.
    if (!found)
        return false;
    start = bestStart;
    end = bestEnd;
    return true;
}
