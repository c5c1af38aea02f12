// The document editor's search with each engine: the library when it loads, and the built-in
// matcher when loading is made to fail. Where the dialects agree both run the same table.
#include "editor/MorvaEditorOnig.h"
#include "engine/EditorScreenStrings.h"
#include "engine/EditorUndo.h"
#include "platform/OnigLibrary.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class Engine { BuiltIn, Onig };

std::unique_ptr<TMorvaEditorOnig> MakeEditor(Engine e, const std::string& text) {
    // The editor settles on its engine while it is constructed, so loading is made to fail just
    // for that moment. The switch has to go back at once, or later editors and the skip checks
    // would find no library either.
    TOnigLibrary::ForceLoadFailure(e == Engine::BuiltIn);
    auto editor = std::make_unique<TMorvaEditorOnig>();
    TOnigLibrary::ForceLoadFailure(false);
    editor->SetText(text);
    editor->SetRowCol(0, 0);
    return editor;
}

using Hit = std::pair<int, int>; // document offset, length

// Collects hits from the caret on; a search goes on behind the hit it selected last. The limit of
// 20 turns a pattern that matches for ever at one place into a failed comparison instead of a
// hang. Offsets count a line break as two, so in "abc ABC\r\nabc" the last hit would be at 9.
std::vector<Hit> WalkForward(TMorvaEditorOnig& ed) {
    std::vector<Hit> hits;
    while (hits.size() < 20 && ed.FindNext(ed.FindString()))
        hits.emplace_back(ed.GetSelStart(), ed.GetSelLength());
    return hits;
}

struct FindCase {
    const char* Name;
    std::string Text, Find;
    TMorvaExSearchOptions Options;
    std::vector<Hit> Hits;
};

// Runs the shared tests once per engine. Where the library cannot be loaded its half is skipped,
// while the built-in half needs nothing installed.
class SearchEditorTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        if (GetParam() == Engine::Onig && !TOnigLibrary::Get())
            GTEST_SKIP() << "the regular-expression library is not installed";
    }
    std::unique_ptr<TMorvaEditorOnig> Editor(const std::string& text) { return MakeEditor(GetParam(), text); }
};

TEST_P(SearchEditorTest, EngineInForceFollowsTheLibrary) {
    auto ed = Editor("x");
    EXPECT_EQ(ed->OnigLoaded(), GetParam() == Engine::Onig);
    // The same request gives different options in force. The library engine adds moEscSeq to a
    // regular expression and keeps moMatchCase; the built-in one drops moMatchCase, since its
    // expressions heed case without it.
    ed->SetExSearchOptions(moRegexp | moMatchCase);
    EXPECT_EQ(ed->ExSearchOptions(), GetParam() == Engine::Onig ? TMorvaExSearchOptions(moRegexp | moEscSeq | moMatchCase)
                                                                 : TMorvaExSearchOptions(moRegexp));
    EXPECT_EQ(ed->GetOnigNotice().empty(), GetParam() == Engine::BuiltIn);
}

TEST_P(SearchEditorTest, FindNextWalksFromHitToHit) {
    // Empty matches are no hits: "a*" on "baa\r\nxa" passes over b and x and gives {1, 2} and {6,
    // 1}, and "^", "$" and "\b" alone give nothing. A hit across lines includes the break, so a,
    // CR, LF, b at offset 1 has length 4.
    const std::vector<FindCase> cases = {
        {"plain ignores case", "abc xabc ABC\r\nabc", "abc", {}, {{0, 3}, {5, 3}, {9, 3}, {14, 3}}},
        {"plain with case", "abc xabc ABC\r\nabc", "ABC", moMatchCase, {{9, 3}}},
        {"whole word", "abc xabc ABC\r\nabc", "abc", moWholeWord, {{0, 3}, {9, 3}, {14, 3}}},
        {"regex", "aab ab\r\nb", "a+b", moRegexp, {{0, 3}, {4, 2}}},
        {"regex star skips empty matches", "baa\r\nxa", "a*", moRegexp, {{1, 2}, {6, 1}}},
        {"regex tab escape", "a\tb ab", "a\\tb", moRegexp, {{0, 3}}},
        {"empty find text", "abc", "", {}, {}},
        {"line start only", "abc\r\nd", "^", moRegexp, {}},
        {"line end only", "abc\r\nd", "$", moRegexp, {}},
        {"word edge only", "ab cd", "\\b", moRegexp, {}},
        {"no hit", "abc", "zz", {}, {}},
        {"line break escapes", "xa\r\nb a\r\nb", "a\\r\\nb", moRegexp, {{1, 4}, {6, 4}}},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new editor per case keeps the caret, options and find text of one case out of the
        // next.
        auto ed = Editor(c.Text);
        ed->SetFindString(c.Find);
        ed->SetExSearchOptions(c.Options);
        EXPECT_EQ(WalkForward(*ed), c.Hits);
    }
}

TEST_P(SearchEditorTest, FindPreviousWalksBackAndStopsAtTheTop) {
    auto ed = Editor("ab ab\r\nab");
    ed->SetFindString("ab");
    // Offset 9 is the end of the text, right behind the last hit at 7. After the hit at 0 the
    // search has to return false and not begin again from the bottom.
    ed->SetSelStart(9);
    std::vector<Hit> hits;
    while (hits.size() < 10 && ed->FindPrevious("ab"))
        hits.emplace_back(ed->GetSelStart(), ed->GetSelLength());
    EXPECT_EQ(hits, (std::vector<Hit>{{7, 2}, {3, 2}, {0, 2}}));
}

TEST_P(SearchEditorTest, LastHitLeavesTheCaretWhereItWas) {
    auto ed = Editor("ab ab");
    ed->SetFindString("ab");
    // The caret stands between the a and the b of the second hit, so what follows it holds no
    // match and a failed search must not move it.
    ed->SetSelStart(4);
    EXPECT_FALSE(ed->FindNext("ab"));
    EXPECT_EQ(ed->GetSelStart(), 4);
}

// The first line's match at 33000 lies too far into its row to be looked at. The search then goes
// on with the next line and does not end there: 40000 characters and a break put that hit at
// 40002.
TEST_P(SearchEditorTest, HitBeyondTheRowWalkLimitIsNotReached) {
    std::string line(40000, 'x');
    line.replace(33000, 3, "abc");
    auto ed = Editor(line + "\r\nabc");
    ed->SetFindString("abc");
    ASSERT_TRUE(ed->FindNext("abc"));
    EXPECT_EQ(ed->GetSelStart(), 40002); // the hit of the second line
}

struct ReplaceCase {
    const char* Name;
    std::string Text, Find;
    TMorvaExSearchOptions Options;
    std::string Replacement, Result;
    int Count;
};

TEST_P(SearchEditorTest, ReplaceAllIsOneUndoStepThatRestoresTheText) {
    const std::vector<ReplaceCase> cases = {
        {"plain", "abc ABC\r\nxabc\r\n", "abc", {}, "-", "- -\r\nx-\r\n", 3},
        {"no final break kept so", "ab\r\nab", "ab", moMatchCase, "x", "x\r\nx", 2},
        {"whole word", "ab xab ab", "ab", moWholeWord, "Z", "Z xab Z", 2},
        {"regex", "aab b ab", "a+b", moRegexp, "<>", "<> b <>", 2},
        {"zero-length pattern never loops", "baa\r\nc", "a*", moRegexp, "X", "bX\r\nc", 1},
        {"escape in replacement", "a b", " ", moRegexp, "\\t", "a\tb", 1},
        {"nothing found", "abc", "zz", {}, "y", "abc", 0},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto ed = Editor(c.Text);
        ed->SetFindString(c.Find);
        ed->SetExSearchOptions(c.Options);
        // The last argument true means from the top of the text. Matches of no length are neither
        // replaced nor counted, so "a*" on "baa" gives "bX" with a count of 1 and the work comes
        // to an end.
        EXPECT_EQ(ed->ReplaceAll(c.Replacement, bool(c.Options & moRegexp), true), c.Count);
        EXPECT_EQ(ed->RowsToText(), c.Result);
        if (c.Count > 0) {
            ed->Undo();
            EXPECT_EQ(ed->RowsToText(), c.Text);
        }
    }
}

// Every way the text can stand: line breaks of each kind, Shift-JIS whose trail bytes look like the
// pattern, groups, empty matches, a pattern that matches nothing, word wrap. Both replace-all commands
// of the library's engine, and the built-in engine's replace-all of the whole text, give the text with
// every line's matches replaced; one undo gives the text back and one redo the replaced text again.
// (The built-in engine's forward replace-all goes hit by hit, a step each, and knows no groups.)
TEST_P(SearchEditorTest, ReplaceAllOfEveryLineIsExactAndUndoneInOneStep) {
    const std::string longLine = "ab " + std::string(300, 'w') + " ab";
    // In the trail-byte case three bytes have the value of a backslash, but two of them are second
    // halves of double-byte characters, so one replacement is right. A search by single bytes
    // would break both characters.
    const struct {
        const char* Name;
        std::string Text, Find;
        TMorvaExSearchOptions Options;
        std::string Replacement, Result;
        int Count;
        bool Wrap = false;
        bool Groups = false;
    } cases[] = {
        {"CR, LF and CR LF", "ab\rab\nab\r\nab", "ab", {}, "x", "x\r\nx\r\nx\r\nx", 4},
        {"final break", "ab\r\n\r\nab\r\n", "ab", {}, "xyz", "xyz\r\n\r\nxyz\r\n", 2},
        {"trail bytes are no match", "\x95\x5C\\\x83\x5C", "\\", {}, "/", "\x95\x5C/\x83\x5C", 1},
        {"Shift-JIS words", "\x93\x8C\x8B\x9E\x82\xC6\x93\x8C\x8B\x9E\r\n\x8B\x9E\x93\x73", "\x93\x8C\x8B\x9E", {},
         "\x91\xE5\x8D\xE3", "\x91\xE5\x8D\xE3\x82\xC6\x91\xE5\x8D\xE3\r\n\x8B\x9E\x93\x73", 2},
        {"groups", "10:30 9:05\r\nx", "([0-9]+):([0-9]+)", moRegexp, "\\2-\\1", "30-10 05-9\r\nx", 2, false, true},
        {"empty matches", "baa\r\n\r\nc", "a*", moRegexp, "X", "bX\r\n\r\nc", 1},
        {"nothing found", "ab\r\ncd", "zz", {}, "y", "ab\r\ncd", 0},
        {"wrapped lines", longLine + "\r\n" + longLine, "ab", {}, "c", "c " + std::string(300, 'w') + " c\r\nc " +
                                                                     std::string(300, 'w') + " c", 4, true},
    };
    const bool library = GetParam() == Engine::Onig;
    for (const auto& c : cases) {
        for (const bool forward : {false, true}) {
            if ((forward || c.Groups) && !library)
                continue;
            SCOPED_TRACE(std::string(c.Name) + (forward ? ", forward from the top" : ", fast"));
            auto ed = Editor(c.Text);
            // Where a long line is shown as several rows, the result still has a break between the
            // two lines alone, so a wrapped row must not be written back as a line of its own.
            ed->SetWordWrap(c.Wrap);
            // Taken from the editor because SetText turns single CR and LF into CR LF: the first
            // case goes in with three kinds of break and can never come back in its original form.
            const std::string before = ed->RowsToText();
            ed->SetFindString(c.Find);
            ed->SetExSearchOptions(c.Options);
            const bool regexp = bool(c.Options & moRegexp);
            // Both commands have to report the same count and leave the same text, though they are
            // separate ways through the editor.
            EXPECT_EQ(forward ? ed->ReplaceAllForward(c.Replacement, regexp, true) : ed->ReplaceAll(c.Replacement, regexp, true),
                      c.Count);
            EXPECT_EQ(ed->RowsToText(), c.Result);
            if (c.Count == 0)
                continue;
            ed->Undo();
            EXPECT_EQ(ed->RowsToText(), before);
            ed->Redo();
            EXPECT_EQ(ed->RowsToText(), c.Result);
        }
    }
}

// A replacement of every hit rewrites the lines it changes and no other: its undo step runs from the
// first changed row to the last without a copy of that stretch's text, and the rows around keep
// their text where it lies.
TEST_P(SearchEditorTest, ReplaceAllRewritesOnlyTheLinesItChanges) {
    auto ed = Editor("keep\r\nab one\r\nkeep\r\nab two\r\nkeep");
    const TEditorScreenStrings& store = ed->ScreenStrings();
    // The addresses identify the storage of the three untouched rows. Comparing text would not
    // show a row that was copied or rewritten with equal content.
    const char* const top = store.Text(0).data();
    const char* const middle = store.Text(2).data();
    const char* const bottom = store.Text(4).data();
    ed->SetFindString("ab");
    EXPECT_EQ(ed->ReplaceAll("x", false, true), 2);
    EXPECT_EQ(ed->RowsToText(), "keep\r\nx one\r\nkeep\r\nx two\r\nkeep");
    EXPECT_EQ(store.Text(0).data(), top);
    EXPECT_EQ(store.Text(2).data(), middle);
    EXPECT_EQ(store.Text(4).data(), bottom);
    const TUndoData* step = ed->GetUndoObj().UndoList().Last();
    ASSERT_NE(step, nullptr);
    // Rows 1 and 3 change, and the step covers the stretch from 1 to 3 with the unchanged row 2
    // inside it. Its Text stays empty, so the undo cannot depend on a saved copy of the stretch
    // there.
    EXPECT_EQ(step->FirstRow, 1);
    EXPECT_EQ(step->RowCount, 3);
    EXPECT_EQ(step->Text, "");
    ed->Undo();
    EXPECT_EQ(ed->RowsToText(), "keep\r\nab one\r\nkeep\r\nab two\r\nkeep");
    // The undo puts back the changed rows alone; the row between them has still not moved.
    EXPECT_EQ(store.Text(2).data(), middle);
}

TEST_P(SearchEditorTest, ReplaceHitReplacesTheShownHitOnly) {
    auto ed = Editor("ab ab");
    ed->SetFindString("ab");
    // ReplaceHit works on the hit that a search has just selected, so the search has to come
    // first.
    ASSERT_TRUE(ed->FindNext("ab"));
    EXPECT_TRUE(ed->ReplaceHit("xyz", false));
    EXPECT_EQ(ed->RowsToText(), "xyz ab");
}

TEST_P(SearchEditorTest, ReplaceInSelectionLeavesTheRestAlone) {
    auto ed = Editor("ab\r\nab ab\r\nab");
    ed->SetFindString("ab");
    ed->SetSelStart(4);
    // The selection runs from 4 to 11, up to the very start of the third line. The "ab" that
    // begins there touches the end but lies outside, hence two replacements and not three.
    ed->SetSelLength(7); // "ab ab\r\n"
    EXPECT_EQ(ed->ReplaceInSelection("Q"), 2);
    EXPECT_EQ(ed->RowsToText(), "ab\r\nQ Q\r\nab");
}

TEST_P(SearchEditorTest, ReplaceForwardFromTheCaret) {
    auto ed = Editor("ab ab ab");
    ed->SetFindString("ab");
    // The caret is right behind the first "ab", so the two after it are replaced. The second call
    // starts from the top and reaches the one left over, which gives a count of 1.
    ed->SetSelStart(2);
    EXPECT_EQ(ed->ReplaceAllForward("c", false, false), 2);
    EXPECT_EQ(ed->RowsToText(), "ab c c");
    EXPECT_EQ(ed->ReplaceAllForward("d", false, true), 1);
    EXPECT_EQ(ed->RowsToText(), "d c c");
}

TEST_P(SearchEditorTest, PutReplacedSelectionDropsTheFinalBreakUnlessKept) {
    auto ed = Editor("ab\r\ncd");
    ed->SetSelStart(0);
    ed->SetSelLength(2);
    ed->PutReplacedSelection("x\r\n", false);
    EXPECT_EQ(ed->RowsToText(), "x\r\ncd");
    ed->SetSelStart(0);
    // Just the x is selected, and its own line break stays behind it. With the final break of the
    // new text kept as well, two breaks follow y and an empty line appears.
    ed->SetSelLength(1);
    ed->PutReplacedSelection("y\r\n", true);
    EXPECT_EQ(ed->RowsToText(), "y\r\n\r\ncd");
}

INSTANTIATE_TEST_SUITE_P(Engines, SearchEditorTest, ::testing::Values(Engine::BuiltIn, Engine::Onig),
                         [](const auto& info) { return info.param == Engine::Onig ? "Onig" : "BuiltIn"; });

// ---- What only one dialect does

TEST(BuiltInEditorSearchTest, FuzzyFoldingAndLimits) {
    auto ed = MakeEditor(Engine::BuiltIn, "abc ABC");
    ed->SetFindString("ABC");
    // No option for case is set, yet just the capitals at 4 match: a regular expression of this
    // engine heeds case until moFuzzy folds it.
    ed->SetExSearchOptions(moRegexp);
    EXPECT_EQ(WalkForward(*ed), (std::vector<Hit>{{4, 3}}));
    // The first walk left the caret behind its last hit, so without this the second walk would
    // miss the hit at 0.
    ed->SetRowCol(0, 0);
    ed->SetExSearchOptions(moRegexp | moFuzzy);
    EXPECT_EQ(WalkForward(*ed), (std::vector<Hit>{{0, 3}, {4, 3}}));
}

TEST(BuiltInEditorSearchTest, ReplaceAllFromTheCurrentHitKeepsWhatIsBefore) {
    auto ed = MakeEditor(Engine::BuiltIn, "ab ab\r\nab");
    ed->SetFindString("ab");
    ASSERT_TRUE(ed->FindNext("ab"));
    // The current hit itself is left alone, because the work starts behind it: the two later ones
    // are replaced and "ab" stays at the top. One undo takes both back.
    EXPECT_EQ(ed->ReplaceAll("c", false, false), 2);
    EXPECT_EQ(ed->RowsToText(), "ab c\r\nc");
    ed->Undo();
    EXPECT_EQ(ed->RowsToText(), "ab ab\r\nab");
}

TEST(BuiltInEditorSearchTest, DoubledBackslashBeforeNIsRefused) {
    auto ed = MakeEditor(Engine::BuiltIn, "a\\nb");
    // The find text holds two backslashes before n. This engine takes it for a pattern across
    // lines, which it does not search row by row, so the replacement gives 0 although the text has
    // a backslash and an n at that place.
    ed->SetFindString("a\\\\nb");
    ed->SetExSearchOptions(moRegexp);
    EXPECT_FALSE(ed->CanSearchByRow(ed->FindString()));
    EXPECT_TRUE(ed->FMultiLinePattern);
    EXPECT_EQ(ed->ReplaceAll("x", true, true), 0);
    EXPECT_EQ(ed->RowsToText(), "a\\nb");
}

class OnigEditorSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TOnigLibrary::Get())
            GTEST_SKIP() << "the regular-expression library is not installed";
    }
};

TEST_F(OnigEditorSearchTest, PatternAcrossLinesSelectsTheLineBreak) {
    auto ed = MakeEditor(Engine::Onig, "xa\r\nbx\r\na\r\nb");
    ed->SetFindString("a\\r\\nb");
    ed->SetExSearchOptions(moRegexp);
    EXPECT_EQ(WalkForward(*ed), (std::vector<Hit>{{1, 4}, {8, 4}}));
    // The walk ends with the hit at 8 selected, so the step back starts from there and has to
    // reach the one at 1.
    ASSERT_TRUE(ed->FindPrevious(ed->FindString()));
    EXPECT_EQ(ed->GetSelStart(), 1);
}

// A pattern across line breaks is replaced over the whole text, with either command, in one undo step.
TEST_F(OnigEditorSearchTest, ReplaceAllAcrossLineBreaksIsUndoneInOneStep) {
    for (const bool forward : {false, true}) {
        auto ed = MakeEditor(Engine::Onig, "ab\r\ncd\r\nab\r\ncd");
        ed->SetFindString("b\\r\\nc");
        ed->SetExSearchOptions(moRegexp);
        EXPECT_EQ(forward ? ed->ReplaceAllForward("-", true, true) : ed->ReplaceAll("-", true, true), 2) << forward;
        // Four lines become two, so the undo has to bring back the removed rows as well as the
        // characters.
        EXPECT_EQ(ed->RowsToText(), "a-d\r\na-d") << forward;
        ed->Undo();
        EXPECT_EQ(ed->RowsToText(), "ab\r\ncd\r\nab\r\ncd") << forward;
    }
}

TEST_F(OnigEditorSearchTest, WindowLimitsHowManyLinesAPatternSpans) {
    auto ed = MakeEditor(Engine::Onig, "a\r\n\r\nb");
    ed->SetFindString("a\\r\\n\\r\\nb");
    ed->SetExSearchOptions(moRegexp);
    // Zero is not taken as a window without lines: it gives 5.
    ed->SetFindLineFeedCount(0);
    EXPECT_EQ(ed->FindLineFeedCount(), 5);
    // The pattern needs three lines, a, an empty one and b, so a window of two cannot hold it and
    // one of three can. The failed search leaves the caret at the top, from where the next one
    // starts.
    ed->SetFindLineFeedCount(2);
    EXPECT_FALSE(ed->FindNext(ed->FindString()));
    ed->SetFindLineFeedCount(3);
    EXPECT_TRUE(ed->FindNext(ed->FindString()));
}

TEST_F(OnigEditorSearchTest, BackReferencesInEveryReplacement) {
    auto ed = MakeEditor(Engine::Onig, "abc abc\r\nabc");
    ed->SetFindString("(ab)c");
    ed->SetExSearchOptions(moRegexp);
    ASSERT_TRUE(ed->FindNext(ed->FindString()));
    // "\1" is the group "ab" and "\0" the whole hit "abc", so the first hit becomes "ab-abc".
    EXPECT_TRUE(ed->ReplaceHit("\\1-\\0", true));
    EXPECT_EQ(ed->RowsToText(), "ab-abc abc\r\nabc");
    // The "abc" put in by "\0" is a hit itself, which makes three, and the "ab-" before it stays.
    // The undo then takes back this command alone, not the single replacement made before it.
    EXPECT_EQ(ed->ReplaceAll("[\\1]", true, false), 3);
    EXPECT_EQ(ed->RowsToText(), "ab-[ab] [ab]\r\n[ab]");
    ed->Undo();
    EXPECT_EQ(ed->RowsToText(), "ab-abc abc\r\nabc");

    auto eleven = MakeEditor(Engine::Onig, "abcdefghijk");
    eleven->SetFindString("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)");
    eleven->SetExSearchOptions(moRegexp | moMatchCase);
    // With eleven groups "\10" is the tenth, j. Read as group 1 followed by a zero it would give
    // "a0".
    EXPECT_EQ(eleven->ReplaceAll("\\10", true, true), 1);
    EXPECT_EQ(eleven->RowsToText(), "j");
}

TEST_F(OnigEditorSearchTest, RetryLimitStopsTheSearchAndTellsTheUser) {
    auto ed = MakeEditor(Engine::Onig, std::string(60, 'a') + "!");
    std::vector<QString> told;
    ed->OnSearchStopped = [&told](const QString& m) { told.push_back(m); };
    // A run of 60 letters can be split into ones and twos in an enormous number of ways, and the
    // "!" makes them all fail at "$". The engine has to give up instead of trying them.
    ed->SetFindString("(a|aa)+$");
    ed->SetExSearchOptions(moRegexp | moMatchCase);
    EXPECT_EQ(ed->ReplaceAll("X", true, true), 0);
    EXPECT_EQ(ed->RowsToText(), std::string(60, 'a') + "!");
    EXPECT_FALSE(ed->FindNext(ed->FindString()));
    // Each of the two commands reports once. The size is asserted before told[0] is read, because
    // an empty list has no first element.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], TMorvaEditorAWK::SearchStoppedMessage());
}

TEST_F(OnigEditorSearchTest, AGiveUpLosesOnlyItsOwnLinesHits) {
    auto ed = MakeEditor(Engine::Onig, std::string(60, 'a') + "!\r\nxaa\r\n" + std::string(60, 'a') + "!\r\naa");
    std::vector<QString> told;
    ed->OnSearchStopped = [&told](const QString& m) { told.push_back(m); };
    ed->SetFindString("(a|aa)+$");
    ed->SetExSearchOptions(moRegexp | moMatchCase);
    EXPECT_EQ(WalkForward(*ed), (std::vector<Hit>{{64, 2}, {131, 2}}));
    EXPECT_EQ(told, (std::vector<QString>{TMorvaEditorAWK::SkippedLinesMessage(1, 1),
                                          TMorvaEditorAWK::SkippedLinesMessage(1, 3)}));
    ed->SetRowCol(3, 2);
    told.clear();
    EXPECT_TRUE(ed->FindPrevious(ed->FindString()));
    EXPECT_EQ(ed->GetSelStart(), 64);
    EXPECT_EQ(told, std::vector<QString>{TMorvaEditorAWK::SkippedLinesMessage(1, 3)});
}

// "." costs no more than the library's own: a pattern that fails over a long line of ordinary
// text ends with no match, not with the give-up message, with or without case (the Find dialog opens
// blind to case).
TEST_F(OnigEditorSearchTest, DotPatternsOverALongLineEndWithoutGivingUp) {
    // None of the three lines contains a z, so the patterns below that end in one have to fail
    // from wherever they start. The third line has an a in every tenth place, which gives a
    // hundred starts for "a".
    std::string line;
    while (line.size() < 10000)
        line += "<td class=\"cell\">the quick brown fox jumped over a dog, and the cat watched </td> ";
    std::string letters(1000, 'a');
    for (std::size_t n = 0; n < letters.size(); ++n)
        letters[n] = char('a' + n % 10);
    // Both settings are run, because a search blind to case could take another and slower way to
    // the same answer.
    for (const TMorvaExSearchOptions options : {moRegexp | moMatchCase, TMorvaExSearchOptions(moRegexp)}) {
        auto ed = MakeEditor(Engine::Onig, line + "\r\n" + line + "\r\n" + letters);
        std::vector<QString> told;
        ed->OnSearchStopped = [&told](const QString& m) { told.push_back(m); };
        ed->SetExSearchOptions(options);
        for (const char* find : {"a.*z", "a.+z", "a.{0,100}z", "c.*d.*z"}) {
            ed->SetFindString(find);
            EXPECT_FALSE(ed->FindNext(find)) << find;
            EXPECT_EQ(ed->ReplaceAll("X", true, true), 0) << find;
        }
        // and a hit at the far end of the long line is found
        ed->SetRowCol(0, 0);
        ed->SetFindString("t.*d.*h.*</td> $");
        EXPECT_TRUE(ed->FindNext(ed->FindString()));
        // Checked after the searches and replacements together, so a message from any of them
        // fails the case.
        EXPECT_TRUE(told.empty()) << told.size() << (options & moMatchCase ? " matching case" : " blind to case");
    }
}

TEST_F(OnigEditorSearchTest, SearchAreaKeepsHitsInsideTheStoredSelection) {
    auto ed = MakeEditor(Engine::Onig, "ab ab ab\r\nab");
    ed->SetSelStart(3);
    ed->SetSelLength(3); // "ab " of the middle
    // The area is stored apart from the live selection, so the caret can go back to the top
    // without losing it. The hits at 0 and 6 and the one on the second line lie outside.
    ed->StoreSearchArea();
    ed->SetRowCol(0, 0);
    ed->SetFindString("ab");
    ed->SetExSearchOptions(moSelectAreaSearch);
    EXPECT_EQ(WalkForward(*ed), (std::vector<Hit>{{3, 2}}));
}

TEST_F(OnigEditorSearchTest, SearchAreaAppliesToPatternsAcrossLines) {
    auto ed = MakeEditor(Engine::Onig, "xa\r\nb a\r\nb");
    ed->SetSelStart(6);
    ed->SetSelLength(1); // the second "a"
    ed->StoreSearchArea();
    ed->SetSelStart(0);
    ed->SetSelLength(0);
    ed->SetFindString("a\\r\\nb");
    ed->SetExSearchOptions(moRegexp | moSelectAreaSearch);
    // A hit across lines belongs to the area by where it starts. This one begins at 6 inside the
    // area and runs to 10, past the area's end at 7, while the one at 1 starts before it.
    EXPECT_EQ(WalkForward(*ed), (std::vector<Hit>{{6, 4}}));
    ed->SetSelStart(11);
    ed->SetSelLength(0);
    ASSERT_TRUE(ed->FindPrevious(ed->FindString()));
    EXPECT_EQ(ed->GetSelStart(), 6);
    EXPECT_FALSE(ed->FindPrevious(ed->FindString())); // the first hit lies outside the area
}

TEST_F(OnigEditorSearchTest, ReplaceAllKeepsToTheStoredSearchArea) {
    auto ed = MakeEditor(Engine::Onig, "ab ab ab\r\nab\r\n");
    ed->SetSelStart(3);
    ed->SetSelLength(3); // "ab " of the middle
    ed->StoreSearchArea();
    ed->SetFindString("(a)b");
    ed->SetExSearchOptions(moRegexp | moSelectAreaSearch);
    // From the top means from the top of the area here: of four matches the one inside it is
    // replaced, and the rest of the text stays.
    EXPECT_EQ(ed->ReplaceAll("<\\1>", true, true), 1);
    EXPECT_EQ(ed->RowsToText(), "ab <a> ab\r\nab\r\n");

    auto across = MakeEditor(Engine::Onig, "xa\r\nb a\r\nb");
    across->SetSelStart(6);
    across->SetSelLength(1); // the second "a"
    across->StoreSearchArea();
    across->SetFindString("a\\r\\nb");
    across->SetExSearchOptions(moRegexp | moSelectAreaSearch);
    // The area covers one character, yet the four-byte hit starting there is replaced whole, as
    // the search would select it.
    EXPECT_EQ(across->ReplaceAll("-", true, true), 1);
    EXPECT_EQ(across->RowsToText(), "xa\r\nb -");
}

TEST_F(OnigEditorSearchTest, PatternSpansLinesWhenItAsksForALineFeed) {
    // A pattern is read twice, first by the editor's own escapes and then by the library. Two
    // backslashes before n leave one, which the library reads as a line feed; four leave two, a
    // literal backslash followed by n, and such a pattern stays within a row.
    const struct {
        std::string Find;
        bool AcrossLines;
    } cases[] = {
        {"a\\nb", true},
        {"a\\rb", true},
        {"a\\Rb", true}, // any line break
        {"a\\\\nb", true}, // the escapes leave "\n" for the library
        {"a\\\\\\\\nb", false},
        {"\x83\x5Cn", false}, // a double-byte character ending in a backslash byte, then "n"
        {"[^\\n]+\\n", true},
    };
    for (const auto& c : cases) {
        auto ed = MakeEditor(Engine::Onig, "x");
        ed->SetFindString(c.Find);
        ed->SetExSearchOptions(moRegexp | moMatchCase);
        // The two answers have to be opposite: a pattern across lines cannot be searched row by
        // row, since a row does not contain its break.
        EXPECT_EQ(ed->IsMultiLinePattern(), c.AcrossLines) << c.Find;
        EXPECT_EQ(ed->CanSearchByRow(c.Find), !c.AcrossLines) << c.Find;
    }
    auto ed = MakeEditor(Engine::Onig, "a\\nb \x83\x5Cn");
    ed->SetFindString("a\\\\\\\\nb|\x83\x5Cn"); // a backslash, then "n"; or the double-byte character and "n"
    ed->SetExSearchOptions(moRegexp | moMatchCase);
    // One hit per alternative. Were the trail byte 0x5C taken for a backslash, the second
    // alternative would ask for a line break and find nothing in this row.
    EXPECT_EQ(ed->CollectRowHits(0), 2);
}

TEST_F(OnigEditorSearchTest, LineBreakEscapesTakeTheWholeBreak) {
    // The editor's lines all end in CR LF: "\r", "\n" and "\r\n" each stand for a whole break, in the
    // find text as in the replacement, as a search of the file itself takes its own breaks.
    const struct {
        const char* Find;
        std::vector<Hit> Hits;
    } cases[] = {{"\\r", {{1, 2}, {4, 2}}}, {"\\n", {{1, 2}, {4, 2}}}, {"\\r\\n", {{1, 2}, {4, 2}}},
                 {"b\\r", {{3, 3}}},       {"\\nb", {{1, 3}}}};
    for (const auto& c : cases) {
        auto ed = MakeEditor(Engine::Onig, "a\r\nb\r\nc");
        ed->SetFindString(c.Find);
        ed->SetExSearchOptions(moRegexp);
        // The first break is at 1 and 2, the second at 4 and 5. So "b\r" gives {3, 3}, taking the
        // LF along, and "\nb" gives {1, 3}, starting at the CR. No hit may begin or end in the
        // middle of a break.
        EXPECT_EQ(WalkForward(*ed), c.Hits) << c.Find;
        ed = MakeEditor(Engine::Onig, "a\r\nb\r\nc");
        ed->SetFindString(c.Find);
        ed->SetExSearchOptions(moRegexp);
        // From the end of the text the first step back has to select the same stretch as the last
        // step of the forward walk.
        ed->SetRowCol(2, 1);
        ASSERT_TRUE(ed->FindPrevious(ed->FindString())) << c.Find;
        EXPECT_EQ(Hit(ed->GetSelStart(), ed->GetSelLength()), c.Hits.back()) << c.Find;
    }
    for (const char* find : {"\\n", "\\r", "\\r\\n"}) {
        for (const bool fromTop : {false, true}) {
            auto ed = MakeEditor(Engine::Onig, "a\r\nb\r\nc\r\nd\r\ne");
            ed->SetFindString(find);
            ed->SetExSearchOptions(moRegexp);
            // Five lines have four breaks. The empty replacement joins the lines and the bar marks
            // where they were; a CR and an LF counted one by one would give 8.
            EXPECT_EQ(fromTop ? ed->ReplaceAllForward("", true, true) : ed->ReplaceAll("|", true, true), 4) << find;
            EXPECT_EQ(ed->RowsToText(), fromTop ? "abcde" : "a|b|c|d|e") << find;
        }
    }
}

// "\R" reaches the last line break of a text ending in one, however the text was made, in the walk
// as in the replacement of every hit.
TEST_F(OnigEditorSearchTest, AnyLineBreakReachesTheLastBreak) {
    for (const char* text : {"ab\r\ncd\r\n\r\nef\r\n", "ab\ncd\n\nef\n", "ab\rcd\r\ref\r"}) {
        auto ed = MakeEditor(Engine::Onig, text);
        ed->SetFindString("\\R");
        ed->SetExSearchOptions(moRegexp);
        EXPECT_EQ(WalkForward(*ed).size(), 4u) << text;
        ed = MakeEditor(Engine::Onig, text);
        ed->SetFindString("\\R");
        ed->SetExSearchOptions(moRegexp);
        int replaced = 0;
        // Each replacement is followed by a new search from behind it, and a bar is no line break,
        // so the loop ends by itself. The final bar stands for the break that has no text after
        // it, which a search from line to line could miss.
        while (ed->FindNext(ed->FindString()) && ed->ReplaceHit("|", true))
            ++replaced;
        EXPECT_EQ(replaced, 4) << text;
        EXPECT_EQ(ed->RowsToText(), "ab|cd||ef|") << text;
    }
}

TEST_F(OnigEditorSearchTest, ReplaceAllReachesATrailingLeadByte) {
    auto ed = MakeEditor(Engine::Onig, "ab\x90");
    ed->SetFindString("[^0-9]");
    ed->SetExSearchOptions(moRegexp | moMatchCase);
    // 0x90 is a lead byte with no trail byte behind it and still counts as a character of one
    // byte. Starts in the list count from 1, so it is at 3. The size is asserted first because
    // FHitList[2] is read next.
    ASSERT_EQ(ed->CollectRowHits(0), 3);
    EXPECT_EQ(ed->FHitList[2].Start, 3);
    EXPECT_EQ(ed->FHitList[2].Length, 1);
    EXPECT_EQ(ed->ReplaceAll("x", true, true), 3);
    EXPECT_EQ(ed->RowsToText(), "xxx");
}

TEST_F(OnigEditorSearchTest, HighlightHitsAreWholeWordsIgnoringCase) {
    auto ed = MakeEditor(Engine::Onig, "Foo foobar FOO");
    // "foobar" contains the word but goes on after it, so it is left out.
    EXPECT_EQ(ed->CollectHighlightHits(0, "foo"), 2);
    ASSERT_EQ(ed->FHighlightHits.size(), 2u);
    // Starts count from 1 here too: "FOO" is at offset 11 and its start is 12.
    EXPECT_EQ(ed->FHighlightHits[1].Start, 12);
}

} // namespace
