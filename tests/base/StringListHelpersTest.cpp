// Line trimming, list filling and word counts.
#include "base/system/StringListHelpers.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <array>

namespace {

// Copies either kind of list into a vector, so that one comparison checks count, order and content
// together.
template <class S> std::vector<S> LinesOf(const TStringsT<S>& List) {
    std::vector<S> Lines;
    for (int i = 0; i < List.Count(); ++i)
        Lines.push_back(List.Get(i));
    return Lines;
}

TEST(StringListHelpers, TrimmedLinesDropEmptyOnesAndKeepBlankOnesEmpty) {
    TStringList Narrow;
    // Four lines go in. The second is empty and is dropped; the third holds only blanks and stays
    // as an empty line, so three remain.
    Narrow.SetText("  a \r\n\r\n \x81\x40 \r\n\tb\x81\x40\r\n");
    int Changes = 0;
    // Attached after SetText, so the count covers the trim alone: one notification for the whole
    // list.
    Narrow.OnChange = [&] { ++Changes; };
    TrimStringsLines(Narrow);
    EXPECT_EQ(LinesOf(Narrow), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Changes, 1);

    TTntStringList Wide;
    Wide.SetText(QString::fromUtf8("\u3000x\u3000\r\n\r\ny"));
    TrimStringsLines(Wide);
    EXPECT_EQ(LinesOf(Wide), (std::vector<QString>{"x", "y"}));
}

TEST(StringListHelpers, MemoLinesAreTrimmedOnlyWhenModified) {
    QPlainTextEdit Memo;
    // setPlainText leaves the document unmodified, so the first save must touch neither the list
    // nor the memo.
    Memo.setPlainText(QString::fromUtf8(" a \n\n\u3000b"));
    TTntStringList Saved;
    Saved.Add("kept");
    SaveTrimmedMemoLines(Memo, Saved);
    EXPECT_EQ(LinesOf(Saved), (std::vector<QString>{"kept"}));
    EXPECT_EQ(Memo.toPlainText(), QString::fromUtf8(" a \n\n\u3000b"));

    Memo.document()->setModified(true);
    // Now the old content of the list is replaced, not extended, and the memo shows the same
    // trimmed lines.
    SaveTrimmedMemoLines(Memo, Saved);
    EXPECT_EQ(LinesOf(Saved), (std::vector<QString>{"a", "b"}));
    EXPECT_EQ(Memo.toPlainText(), "a\nb");
    // The trim is one step the user can undo.
    Memo.undo();
    EXPECT_EQ(Memo.toPlainText(), QString::fromUtf8(" a \n\n\u3000b"));
}

TEST(StringListHelpers, FillingAndSortedLists) {
    TTntStringList Lines;
    Lines.Add("old");
    const std::array<std::string, 2> Narrow = {"\x93\xfa", "b"};
    // The last argument decides whether the list is emptied first; false appends. Narrow texts are
    // converted from Shift-JIS on the way.
    FillStringsFromArray(Narrow, Lines, false);
    EXPECT_EQ(LinesOf(Lines), (std::vector<QString>{"old", QString::fromUtf8("日"), "b"}));
    const std::array<QString, 1> Wide = {QString::fromUtf8("\u00e9")};
    FillStringsFromArrayW(Wide, Lines, true);
    EXPECT_EQ(LinesOf(Lines), (std::vector<QString>{QString::fromUtf8("\u00e9")}));

    const auto Sorted = CreateSortedStringList();
    Sorted->Add("b");
    Sorted->Add("a");
    // "B" equals "b" when case is ignored, so the sorted list drops it as a duplicate.
    Sorted->Add("B");
    EXPECT_EQ(LinesOf(*Sorted), (std::vector<std::string>{"a", "b"}));
}

TEST(StringListHelpers, WordCounts) {
    TStringList Lines;
    Lines.Add("a  b\tc");
    Lines.Add("");
    Lines.Add(" d ");
    // Three words, none and one: the double blank in the first line adds no empty word.
    EXPECT_EQ(CountWords(Lines), 4);

    TStringList Japanese;
    // A full-width space inside a line joins; around a line it is trimmed.
    Japanese.Add("\x81\x40\x93\xfa\x81\x40\x96\x7b \t x\x81\x40");
    Japanese.Add(" \t ");
    EXPECT_EQ(CountWords(Japanese), 2);
}

} // namespace
