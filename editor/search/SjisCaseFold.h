#pragma once
// Case folding of Shift-JIS text and of patterns, so that a search blind to case can run as a search
// that matches case over folded text. The library's own folding blind to case turns off its short
// cuts ("a.*z" over a long line then costs millions of steps where matching case costs thousands);
// over text folded here, a folded pattern matching case finds exactly what the pattern blind to case
// finds in the text as it stands, at the same byte offsets.
#include "platform/OnigLibrary.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TSjisCaseFold {
public:
    // The library's folding of its Shift-JIS encoding, taken character by character once for the
    // process; nullptr when some character folds to one of another byte length, so that offsets in
    // folded text would not be those of the text.
    static const TSjisCaseFold* Of(const TOnigLibrary& Lib);

    // The text with every character folded, stepping as the library steps (a lead byte takes the
    // next byte with it); the same length as the text.
    void FoldInto(std::string_view Text, std::string& Folded) const;
    // The same into Folded's first Text.size() bytes.
    void FoldInto(std::string_view Text, char* Folded) const;
    std::string Fold(std::string_view Text) const;

    // A pattern (Ruby syntax when Regexp, else plain text) that, matching case over folded text,
    // matches what the pattern blind to case matches over the text; nullopt when the pattern uses
    // something whose meaning folding would change (inline options naming "i" or "x", case
    // properties and POSIX classes, control, hex, octal and Unicode escapes, nested classes) or
    // that is not read here. Mentions receives whether the pattern names any character that has
    // another case: when it does not, the pattern matching case over the unfolded text is the same
    // search.
    std::optional<std::string> FoldPattern(std::string_view Pattern, bool Regexp, bool& Mentions) const;

private:
    explicit TSjisCaseFold(const TOnigLibrary& Lib);
    unsigned Code(std::string_view s, std::size_t i, std::size_t& length) const;
    static void AppendCode(unsigned code, std::string& out);
    // The class at I (after its "["), folded; false when it is beyond this reader.
    bool FoldClass(std::string_view P, std::size_t& I, std::string& Out, bool& Mentions) const;

    bool FLead[256] = {};
    std::vector<unsigned short> FFolded;  // by code: lead byte * 256 + trail byte, or the byte
    std::vector<bool> FHasCase;           // the code folds, or another code folds to it
    bool FRegular = true;
};
