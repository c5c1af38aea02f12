/*
 * Checks the hashing of lines, the building of aligned rows for a two-sided comparison and the
 * stepping between differences. The row test hashes both texts, lets TMorvaDiff find the runs and
 * hands these to BuildDiffRows, so it covers the path from lines to display texts. The stepping
 * tests need no comparison: they pass hand-written lists of row codes in which 0 marks an equal
 * row.
 */
#include "tools/DiffRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Hashes with both leniencies off, so lines count as equal only when their hashes of the exact
// bytes agree. The runs come back in the engine's own order.
std::vector<TDiffChange> Diff(const std::vector<std::string>& Left, const std::vector<std::string>& Right) {
    std::vector<std::uint32_t> A, B;
    for (const std::string& Line : Left)
        A.push_back(HashDiffLine(Line, false, false));
    for (const std::string& Line : Right)
        B.push_back(HashDiffLine(Line, false, false));
    TMorvaDiff Engine;
    EXPECT_TRUE(Engine.Execute(A.data(), B.data(), int(A.size()), int(B.size())));
    std::vector<TDiffChange> Runs(static_cast<std::size_t>(Engine.Count()));
    for (int i = 0; i < Engine.Count(); ++i)
        Engine.GetChange(i, Runs[std::size_t(i)]);
    return Runs;
}

} // namespace

TEST(DiffRows, LineHashIsCrc32WithTheChosenLeniency) {
    EXPECT_EQ(HashDiffLine("", false, false), 0u);
    EXPECT_EQ(HashDiffLine("123456789", false, false), 0xCBF43926u); // the CRC-32 check value
    EXPECT_EQ(HashDiffLine("a b\tc", false, true), HashDiffLine("abc", false, false));
    EXPECT_NE(HashDiffLine("a b", false, false), HashDiffLine("ab", false, false));
    // With blanks ignored nothing is left to hash, so the result is that of an empty line.
    EXPECT_EQ(HashDiffLine(" \t ", false, true), 0u);
    // The ideographic space is no blank; its bytes 0x81 0x40 pass through untouched.
    EXPECT_NE(HashDiffLine("a\x81\x40" "b", false, true), HashDiffLine("ab", false, true));
    // Folding goes to lower case: the lenient hash of "AbC" equals the strict hash of "abc".
    EXPECT_EQ(HashDiffLine("AbC", true, false), HashDiffLine("abc", false, false));
    EXPECT_NE(HashDiffLine("AbC", false, false), HashDiffLine("abc", false, false));
    // A trail byte in the letter range is part of its character, not a letter: "\x83\x41" is katakana.
    EXPECT_NE(HashDiffLine("\x83\x41", true, false), HashDiffLine("\x83\x61", false, false));
}

TEST(DiffRows, RowsAndCountsFromTheRuns) {
    struct Case {
        std::vector<std::string> Left, Right;
        std::vector<std::uint8_t> Codes;
        std::string LeftText, RightText;
        int LeftOnly, Changed, RightOnly;
    };
    // Codes are 10 for equal, 11 for right only, 12 for left only and 13 for changed. In the fifth
    // case b becomes x (13) and y is added (11), so the left text gets an empty line opposite y
    // and both sides keep four rows.
    const std::vector<Case> Cases = {
        {{"a", "b"}, {"a", "b"}, {10, 10}, "a\r\nb\r\n", "a\r\nb\r\n", 0, 0, 0},
        {{}, {"x", "y", "z"}, {11, 11, 11}, "\r\n\r\n\r\n", "x\r\ny\r\nz\r\n", 0, 0, 3},
        {{"x", "y"}, {}, {12, 12}, "x\r\ny\r\n", "\r\n\r\n", 2, 0, 0},
        {{}, {}, {}, "", "", 0, 0, 0},
        {{"a", "b", "c"}, {"a", "x", "y", "c"}, {10, 13, 11, 10}, "a\r\nb\r\n\r\nc\r\n", "a\r\nx\r\ny\r\nc\r\n", 0, 1, 1},
        {{"a", "b", "c", "d"}, {"a", "d", "e"}, {10, 12, 12, 10, 11}, "a\r\nb\r\nc\r\nd\r\n\r\n", "a\r\n\r\n\r\nd\r\ne\r\n", 2,
         0, 1},
    };
    for (const Case& C : Cases) {
        // With an empty side no runs are passed; BuildDiffRows must then mark every line of the
        // other side as one-sided by itself.
        const TDiffRows Rows = BuildDiffRows(C.Left, C.Right, C.Left.empty() || C.Right.empty() ? std::vector<TDiffChange>{}
                                                                                                  : Diff(C.Left, C.Right));
        EXPECT_EQ(Rows.Codes, C.Codes);
        EXPECT_EQ(Rows.LeftText, C.LeftText);
        EXPECT_EQ(Rows.RightText, C.RightText);
        EXPECT_EQ(Rows.LeftOnly, C.LeftOnly);
        EXPECT_EQ(Rows.Changed, C.Changed);
        EXPECT_EQ(Rows.RightOnly, C.RightOnly);
    }
}

TEST(DiffRows, StepCodeIgnoresBookmarksAndEqualRows) {
    EXPECT_EQ(DiffStepCode(1u << 10), 0);
    // The argument is a bit mask: bit 11 gives code 11, and the low bit set beside it must not
    // change that.
    EXPECT_EQ(DiffStepCode((1u << 11) | 1u), 11);
    EXPECT_EQ(DiffStepCode(1u << 12 | 1u << 3), 12);
    EXPECT_EQ(DiffStepCode(1u << 13), 13);
    EXPECT_EQ(DiffStepCode(0), 0);
}

TEST(DiffRows, NextDifferenceSkipsTheRestOfItsBlock) {
    //                          0   1   2   3   4   5   6   7
    const std::vector<int> Codes{0, 13, 13, 11, 0, 0, 12, 12};
    // From row 1 the rest of the 13 block (row 2) is passed over and the 11 at row 3 is the
    // answer; from row 3 the equal rows 4 and 5 are crossed to reach 6.
    EXPECT_EQ(NextDifferenceRow(Codes, 0), 1);
    EXPECT_EQ(NextDifferenceRow(Codes, 1), 3); // a block of another code right after counts
    EXPECT_EQ(NextDifferenceRow(Codes, 2), 3);
    EXPECT_EQ(NextDifferenceRow(Codes, 3), 6);
    EXPECT_EQ(NextDifferenceRow(Codes, 6), -1); // nothing further: the caret stays
    EXPECT_EQ(NextDifferenceRow(Codes, 4), 6);
    // A changed block, equal rows, then a block of the same code is a new difference.
    EXPECT_EQ(NextDifferenceRow({13, 0, 13}, 0), 2);
}

TEST(DiffRows, PreviousDifferenceEndsOnTheFirstRowOfTheBlockAbove) {
    //                          0  1   2   3  4  5   6   7  8  9
    const std::vector<int> Codes{0, 0, 13, 13, 0, 0, 11, 11, 0, 0};
    // From row 9 the search passes the equal row 8, meets the 11 block at row 7 and climbs to its
    // first row, 6. Starting inside a block, as from row 7, leads to that block's own first row.
    EXPECT_EQ(PrevDifferenceRow(Codes, 9), 6);
    EXPECT_EQ(PrevDifferenceRow(Codes, 7), 6);
    EXPECT_EQ(PrevDifferenceRow(Codes, 6), 2);
    EXPECT_EQ(PrevDifferenceRow(Codes, 5), 2);
    EXPECT_EQ(PrevDifferenceRow(Codes, 3), 2);
    EXPECT_EQ(PrevDifferenceRow(Codes, 2), 1); // above the first block: row 1, row 0 has no code
    EXPECT_EQ(PrevDifferenceRow({0, 13, 13, 0, 0}, 4), 1);
    // Where NextDifferenceRow answers -1, this search still returns a row, here the only one.
    EXPECT_EQ(PrevDifferenceRow({0}, 0), 0);
}
