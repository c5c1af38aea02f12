/*
 * Converts between the bytes of a Shift-JIS row and the columns it takes on screen. Functions
 * given the text walk it character by character and let TabAdvance decide the width of a tab.
 * Functions given an attribute string, such as the one RowColumnAttributes builds, work on columns
 * already laid out. They rely on one rule: a '3' column has no byte of its own, so a byte index is
 * the column less the fillers before it.
 */
#include "engine/TextPositions.h"

#include "platform/Cp932.h"

#include <algorithm>

int TabAdvance(int Used, const TColumnRule& Rule) {
    // A tab setting below 1 counts as 1, which keeps the remainder below from dividing by zero.
    const int tab = std::max(Rule.TabSpaceCount, 1);
    int advance = tab - Used % tab;
    // With tab stops every 8 columns and 10 used, the advance is 6; a wrap width of 12 leaves room
    // for 2, so 2 is returned. A position exactly on a stop gets a full tab.
    if (Rule.WrapByte > 0)
        advance = std::min(advance, Rule.WrapByte - Used % Rule.WrapByte);
    return advance;
}

// Calls visit(byte index, byte count, columns) for every character of Text.
template <class Visit> static void ForEachColumnRun(std::string_view Text, const TColumnRule& Rule, Visit&& visit) {
    int used = 0;
    for (std::size_t i = 0; i < Text.size();) {
        const auto c = static_cast<unsigned char>(Text[i]);
        int bytes = 1, columns = 1;
        if (cp932::IsLeadByte(c)) {
            // A lead byte at the very end has no partner: it is stepped over alone, so nothing is
            // read past the text, but it still counts two columns.
            bytes = i + 1 < Text.size() ? 2 : 1;
            columns = 2;
        } else if (c == '\t') {
            columns = TabAdvance(used, Rule);
        }
        visit(i, bytes, columns);
        used += columns;
        i += static_cast<std::size_t>(bytes);
    }
}

std::string ExpandTabs(std::string_view Text, const TColumnRule& Rule) {
    if (Text.find('\t') == std::string_view::npos)
        return std::string(Text);
    std::string expanded;
    // The 16 extra bytes are a starting allowance for tab spaces; the string grows when they are
    // not enough.
    expanded.reserve(Text.size() + 16);
    AppendExpandedTabs(Text, Rule, expanded);
    return expanded;
}

void AppendExpandedTabs(std::string_view Text, const TColumnRule& Rule, std::string& Out) {
    // Every byte written takes one column (a double-byte character two bytes and two columns), so
    // the columns before a tab are the bytes written since Base; the bytes between tabs go in runs.
    const std::size_t base = Out.size();
    std::size_t run = 0;
    for (std::size_t i = 0; i < Text.size();) {
        const auto c = static_cast<unsigned char>(Text[i]);
        if (cp932::IsLeadByte(c)) {
            // Characters are skipped whole because a trail byte can have a value in the lead-byte
            // range; starting at one would pair the following bytes wrongly.
            i += i + 1 < Text.size() ? 2 : 1;
            continue;
        }
        if (c != '\t') {
            ++i;
            continue;
        }
        // The pending run must be appended before the tab is measured, because the width is worked
        // out from the size of Out. With stops every 4 columns, "ab\tc" appends "ab", then two
        // spaces, then "c".
        Out.append(Text.data() + run, i - run);
        Out.append(static_cast<std::size_t>(TabAdvance(static_cast<int>(Out.size() - base), Rule)), ' ');
        run = ++i;
    }
    Out.append(Text.data() + run, Text.size() - run);
}

int ExpandedLength(std::string_view Text, const TColumnRule& Rule) {
    if (Text.find('\t') == std::string_view::npos)
        return static_cast<int>(Text.size());
    int width = 0;
    ForEachColumnRun(Text, Rule, [&width](std::size_t, int, int columns) { width += columns; });
    return width;
}

void RowColumnAttributes(std::string_view Text, const TColumnRule& Rule, std::string& Attributes) {
    if (Rule.WrapByte > 0) {
        MakeColumnAttributes(Text, Rule, Attributes);
        return;
    }
    // Every byte takes at least one column, so the limit is reached within that many bytes.
    MakeColumnAttributes(Text.substr(0, LineColumnLimit), Rule, Attributes);
    if (Attributes.size() <= static_cast<std::size_t>(LineColumnLimit))
        return;
    // Keep whole the character that reached the limit: its filler or trail column stays.
    std::size_t keep = LineColumnLimit;
    // A tab or double-byte character may straddle the limit. If column index 32768 holds a '5',
    // its first half is at 32767, so 32769 columns are kept.
    while (keep < Attributes.size() && (Attributes[keep] == '3' || Attributes[keep] == '5'))
        ++keep;
    Attributes.resize(keep);
}

namespace {
// A position outside the string gives '0', which matches no attribute tested by the callers and so
// ends their loops.
char AttributeAtPosition(std::string_view Attributes, int Position) {
    return Position >= 1 && Position <= static_cast<int>(Attributes.size())
               ? Attributes[static_cast<std::size_t>(Position - 1)]
               : '0';
}

int FillersUpTo(std::string_view Attributes, int Position) {
    const auto end = Attributes.begin() + std::clamp(Position, 0, static_cast<int>(Attributes.size()));
    return static_cast<int>(std::count(Attributes.begin(), end, '3'));
}
} // namespace

// With attributes "12331", position 3 lies in a tab's filler and moves on to 5; less two fillers
// that is index 3, the byte after the tab.
int StartColToIndex(std::string_view Attributes, int Position) {
    if (AttributeAtPosition(Attributes, Position) == '5')
        ++Position;
    else
        while (AttributeAtPosition(Attributes, Position) == '3')
            ++Position;
    return Position - FillersUpTo(Attributes, Position);
}

// The mirror of StartColToIndex: in "12331" position 4 moves back to the tab's own column 2, with
// no filler before it, and gives index 2. On a '4' it moves forward to include the trail byte.
int EndColToIndex(std::string_view Attributes, int Position) {
    if (AttributeAtPosition(Attributes, Position) == '4')
        ++Position;
    else
        while (AttributeAtPosition(Attributes, Position) == '3')
            --Position;
    return Position - FillersUpTo(Attributes, Position);
}

std::string_view LeadingBlanks(std::string_view Text) {
    std::size_t i = 0;
    while (i < Text.size()) {
        if (Text[i] == ' ' || Text[i] == '\t')
            ++i;
        else if (Text.compare(i, 2, "\x81\x40") == 0)
            i += 2;
        else
            break;
    }
    return Text.substr(0, i);
}

int LeadingBlankWidth(std::string_view Text, const TColumnRule& Rule) {
    if (Text.empty())
        return -1;
    int width = 0;
    // The blanks begin at column 0 of the row, so their tab stops fall where they do in the whole
    // text.
    ForEachColumnRun(LeadingBlanks(Text), Rule, [&width](std::size_t, int, int columns) { width += columns; });
    return width;
}

int ColumnByteIndex(std::string_view Attributes, int Col, int Length) {
    if (Col < 0 || Col >= static_cast<int>(Attributes.size()))
        return Length;
    if (Attributes[static_cast<std::size_t>(Col)] == '5')
        --Col;
    while (Col > 0 && Attributes[static_cast<std::size_t>(Col)] == '3')
        --Col;
    // Col now stands on the character's first column, and the count covers the columns before it:
    // in "12331", column 4 gives 4 - 2 = 2 and column 3 steps back to 1 and gives 1.
    return std::min(Length, Col - FillersUpTo(Attributes, Col));
}
