#pragma once
// File masks of the grep tool: "*" any run of characters, "?" one character, "[a-c]" one character of
// a set and "[!a-c]" one outside it, letters without regard to case, over the whole name. Names and
// masks are matched in the Shift-JIS forms of typed text, where a double-byte character counts as one
// character, a JIS form such as U+301C is its code page 932 twin and a character without any form has
// become "?".
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

// One mask against one name, both Shift-JIS. "*.*" and "*" match every name.
bool MatchesGrepMask(std::string_view Name, std::string_view Mask);

// A list of masks converted once, for the many names of a walk.
class TGrepMaskList {
public:
    explicit TGrepMaskList(const QStringList& Masks = {});
    bool Empty() const { return FMasks.empty(); }
    // True when any mask matches the name; an empty list matches nothing (the caller decides).
    bool Matches(const QString& Name) const;

private:
    std::vector<std::string> FMasks;
};
