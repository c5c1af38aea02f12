#pragma once
// A compiled pattern of the run-time regular-expression library on Shift-JIS text, freed with its
// owner. Compile once per search and reuse it for every line.
#include "platform/OnigLibrary.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A pattern that does not compile; the text is the library's message.
class EOnigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A match gave up after the retry limit: the pattern is too costly for this text.
class EOnigRetryLimit : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TOnigMatch {
    // Begin and end byte offsets from the text start for group 0, 1, 2 ...; -1 for a group that
    // did not take part.
    std::vector<std::pair<int, int>> Groups;
    int Begin() const { return Groups.front().first; }
    int End() const { return Groups.front().second; }
    // The texts of the groups, an empty string for an empty or absent group.
    std::vector<std::string> GroupTexts(std::string_view text) const;
};

class TOnigRegex {
public:
    // Ruby syntax for a regular expression, else the pattern as it stands; empty matches are never
    // reported; letters ignore case unless matchCase; lines end at LF, and at CR too with crEndsLines
    // (the library's EncodingSJISLines). Raises EOnigError.
    TOnigRegex(const TOnigLibrary& lib, std::string_view pattern, bool regexp, bool matchCase, bool crEndsLines = false);
    ~TOnigRegex();
    TOnigRegex(const TOnigRegex&) = delete;
    TOnigRegex& operator=(const TOnigRegex&) = delete;

    // The first match starting in [from, to] of the whole text (anchors see all of it); backward
    // when to < from, giving the last match starting there. Every offset lies in the text and on
    // a character boundary. Raises EOnigRetryLimit when the search gives up within its budget.
    bool Search(std::string_view text, std::size_t from, std::size_t to, TOnigMatch& match) const;

private:
    const TOnigLibrary& Lib;
    OnigRegex Regex = nullptr;
    OnigRegion* Region = nullptr;
    OnigMatchParam* Param = nullptr; // the retry budgets, sized to each search
};
