/*
 * Tests the line comparison engine on arrays of hashes, where one letter stands for one line.
 * Small texts are checked against exact runs, while random ones are checked by replaying the runs
 * over both arrays and comparing the number of edits with a separately computed longest common
 * subsequence. Further tests cover refused input, the reuse of one engine and the callback between
 * passes. A run holds its kind, its place X in the first text, Y in the second, and its length.
 */
#include "tools/DiffUnit.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::uint32_t> Lines(const std::string& Letters) { return {Letters.begin(), Letters.end()}; }

// An empty text is a present array of no lines, not a missing one.
const std::uint32_t* Data(const std::vector<std::uint32_t>& Hashes) {
    // An empty vector may return a null data(), which Execute refuses even with a count of 0, so a
    // static element lends its address. It is not meant to be read, as the count passed with it is
    // 0.
    static const std::uint32_t None = 0;
    return Hashes.empty() ? &None : Hashes.data();
}

std::vector<TDiffChange> Runs(TMorvaDiff& Diff) {
    std::vector<TDiffChange> List(static_cast<std::size_t>(Diff.Count()));
    for (int i = 0; i < Diff.Count(); ++i)
        Diff.GetChange(i, List[static_cast<std::size_t>(i)]);
    return List;
}

std::vector<TDiffChange> Compare(const std::string& Text1, const std::string& Text2) {
    TMorvaDiff Diff;
    const auto A = Lines(Text1), B = Lines(Text2);
    EXPECT_TRUE(Diff.Execute(Data(A), Data(B), int(A.size()), int(B.size())));
    return Runs(Diff);
}

// L[i][j] is the longest common subsequence of A from i on and B from j on. Filling runs from the
// ends backwards because each cell reads its neighbours at i+1 and j+1; the extra row and column
// of zeros stand for an exhausted text.
int LcsLength(const std::vector<std::uint32_t>& A, const std::vector<std::uint32_t>& B) {
    std::vector<std::vector<int>> L(A.size() + 1, std::vector<int>(B.size() + 1, 0));
    for (std::size_t i = A.size(); i-- > 0;)
        for (std::size_t j = B.size(); j-- > 0;)
            L[i][j] = A[i] == B[j] ? L[i + 1][j + 1] + 1 : std::max(L[i + 1][j], L[i][j + 1]);
    return L[0][0];
}

} // namespace

TEST(MorvaDiff, RunsOfSmallTexts) {
    struct Case {
        const char* Text1;
        const char* Text2;
        std::vector<TDiffChange> Expected;
    };
    // For "abc" and "axyc" the middle is one line against two: b and x pair up as a modify run and
    // the surplus y follows as an add at 2, 2. A delete run has Y at 0 wherever it lies, as "ab"
    // against "ba" shows, so Y is no position there.
    const std::vector<Case> Cases = {
        {"abc", "abc", {}},
        {"", "", {}},
        {"ab", "abc", {{dcAdd, 2, 2, 1}}},
        {"abc", "ac", {{dcDelete, 1, 0, 1}}},
        {"abc", "axc", {{dcModify, 1, 1, 1}}},
        {"", "xyz", {{dcAdd, 0, 0, 3}}},
        {"xyz", "", {{dcDelete, 0, 0, 3}}},
        {"pq", "rs", {{dcModify, 0, 0, 2}}},
        {"abc", "axyc", {{dcModify, 1, 1, 1}, {dcAdd, 2, 2, 1}}},
        {"abcd", "ad", {{dcDelete, 1, 0, 2}}},
        {"abcdef", "xbcdey", {{dcModify, 0, 0, 1}, {dcModify, 5, 5, 1}}},
        {"ab", "ba", {{dcAdd, 0, 0, 1}, {dcDelete, 1, 0, 1}}},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(Compare(C.Text1, C.Text2), C.Expected) << C.Text1 << " / " << C.Text2;
}

TEST(MorvaDiff, MissingArrayFailsAndEveryExecuteStartsEmpty) {
    TMorvaDiff Diff;
    const auto A = Lines("abc"), B = Lines("ac");
    ASSERT_TRUE(Diff.Execute(A.data(), B.data(), 3, 2));
    EXPECT_EQ(Diff.Count(), 1);
    EXPECT_FALSE(Diff.Execute(nullptr, B.data(), 0, 2));
    EXPECT_EQ(Diff.Count(), 0);
    // The same engine is used again after a failure; equal arrays must leave no runs behind from
    // earlier calls.
    ASSERT_TRUE(Diff.Execute(A.data(), A.data(), 3, 3));
    EXPECT_EQ(Diff.Count(), 0);
    // The arrays hold only 3 and 2 elements, so the count has to be refused before any element is
    // read.
    EXPECT_FALSE(Diff.Execute(A.data(), B.data(), TMorvaDiff::kMaxLines + 1, 2));
}

// Walks the runs over both texts: every line is either in exactly one run or an equal pair, runs
// come in ascending order with a modify run before what follows it at the same place, and the
// number of edits is the least possible (the lines outside the longest common subsequence).
TEST(MorvaDiff, RandomTextsGiveAValidShortestScript) {
    // The fixed seed repeats the same texts on each run, so a failing round number can be looked
    // up again.
    std::mt19937 Random(20261214);
    for (int Round = 0; Round < 3000; ++Round) {
        // Every third round draws from two letters only, which gives many repeated lines and so
        // many possible alignments.
        std::uniform_int_distribution<int> Length(0, 14), Letter(0, Round % 3 == 0 ? 1 : 4);
        std::vector<std::uint32_t> A(static_cast<std::size_t>(Length(Random))), B(static_cast<std::size_t>(Length(Random)));
        for (auto& H : A)
            H = static_cast<std::uint32_t>(Letter(Random));
        for (auto& H : B)
            H = static_cast<std::uint32_t>(Letter(Random));
        TMorvaDiff Diff;
        Diff.OnPass = nullptr;
        ASSERT_TRUE(Diff.Execute(Data(A), Data(B), int(A.size()), int(B.size())));
        int n = 0, i = 0, Edits = 0;
        // Moves n and i together over lines outside any run until n reaches X. The ASSERT macros
        // need a function without a result, and they leave only this lambda.
        const auto Equal = [&](int X) {
            for (; n < X; ++n, ++i) {
                ASSERT_LT(i, int(B.size()));
                ASSERT_EQ(A[std::size_t(n)], B[std::size_t(i)]) << "round " << Round;
            }
        };
        for (const TDiffChange& Run : Runs(Diff)) {
            ASSERT_GE(Run.Range, 1);
            ASSERT_GE(Run.X, n) << "round " << Round;
            Equal(Run.X);
            switch (Run.Kind) {
            case dcModify:
                ASSERT_EQ(Run.Y, i);
                // Paired lines in a modify run must differ; an equal pair would belong between the
                // runs.
                for (int k = 0; k < Run.Range; ++k)
                    EXPECT_NE(A[std::size_t(Run.X + k)], B[std::size_t(Run.Y + k)]);
                n += Run.Range;
                i += Run.Range;
                // A modified line counts twice, as one deletion and one addition, to match the
                // formula checked after the walk.
                Edits += 2 * Run.Range;
                break;
            case dcDelete:
                n += Run.Range;
                Edits += Run.Range;
                break;
            case dcAdd:
                ASSERT_EQ(Run.Y, i);
                i += Run.Range;
                Edits += Run.Range;
                break;
            }
            ASSERT_LE(n, int(A.size()));
            ASSERT_LE(i, int(B.size()));
        }
        // Whatever follows the last run must be equal pairs, and afterwards no line of B may be
        // left over.
        Equal(int(A.size()));
        ASSERT_EQ(i, int(B.size())) << "round " << Round;
        // For "abc" and "axyc" that is 3 + 4 - 2 * 2 = 3: two for the modified line and one for
        // the added one.
        EXPECT_EQ(Edits, int(A.size() + B.size()) - 2 * LcsLength(A, B)) << "round " << Round;
    }
}

TEST(MorvaDiff, LetsTheCallerRunBetweenPasses) {
    TMorvaDiff Diff;
    int Passes = 0;
    Diff.OnPass = [&Passes] { ++Passes; };
    // A reversed text shares a subsequence of just one letter, so 14 edits are needed and the
    // engine has real work to do.
    const auto A = Lines("abcdefgh"), B = Lines("hgfedcba");
    ASSERT_TRUE(Diff.Execute(A.data(), B.data(), 8, 8));
    EXPECT_GT(Passes, 0);
}
