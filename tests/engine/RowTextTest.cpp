/*
 * Checks that row texts stay readable however they are held: as slices of a shared block, as texts
 * of their own or as copies in a list's blocks. SampleRows makes the input, the tests pass it
 * through lists, and ExpectRowsRead compares the result with a plain vector. The main concern is
 * lifetime: rows are taken out of a list or moved to another, the source is destroyed, and only
 * then are the texts read. Large blocks and data strings are tested for ownership after a move or
 * copy.
 */
#include "engine/LargeBlock.h"
#include "engine/RowAttributeStringList.h"
#include "engine/RowText.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Rows of many lengths, enough of them to fill several text and item blocks.
std::vector<std::string> SampleRows(int Count) {
    // Row k has k * 37 % 301 equal letters followed by k in digits: row 9 is "j" 32 times and then
    // "9".
    std::vector<std::string> rows;
    for (int k = 0; k < Count; ++k)
        rows.push_back(std::string(static_cast<std::size_t>(k * 37 % 301), static_cast<char>('a' + k % 26)) +
                       std::to_string(k));
    // Puts an empty row among the others; it also means Count must be at least 6.
    rows[5].clear();
    return rows;
}

void ExpectRowsRead(const TheStringList& List, const std::vector<std::string>& Rows) {
    // Stops here on a mismatch, since the loop would otherwise index Rows past its end.
    ASSERT_EQ(List.Count(), static_cast<int>(Rows.size()));
    for (int k = 0; k < List.Count(); ++k) {
        const std::string_view text = List.Text(k);
        ASSERT_EQ(text, Rows[static_cast<std::size_t>(k)]) << "row " << k;
        // The scanners read a row up to its NUL.
        ASSERT_EQ(text.data()[text.size()], '\0') << "row " << k;
    }
}

TEST(RowTextTest, SlicesShareTheirBlockAndWrittenRowsOwnTheirText) {
    // The length is given because a plain literal would end at the first NUL. "second" starts at
    // byte 6 and its own NUL is byte 12.
    const std::string block("first\0second\0", 13);
    const TRowText slice = TRowText::Slice(std::string_view(block).substr(6, 6));
    EXPECT_TRUE(slice.IsSlice());
    EXPECT_EQ(slice.view(), "second");

    TRowText copy = slice;
    EXPECT_EQ(copy.data(), slice.data()); // a copy of a slice reads the same block
    // The new text is read from the block while the copy leaves it for a buffer of its own.
    copy.assign(copy.view().substr(1, 3));
    EXPECT_FALSE(copy.IsSlice());
    EXPECT_EQ(copy.view(), "eco");
    EXPECT_EQ(copy.c_str()[3], '\0');
    EXPECT_EQ(slice.view(), "second");

    // A row written from a part of its own text.
    copy.assign(copy.view().substr(1));
    EXPECT_EQ(copy.view(), "co");
    TRowText owned = copy;
    EXPECT_NE(owned.data(), copy.data()); // an owned text is copied, never shared
    TRowText moved = std::move(owned);
    EXPECT_EQ(moved.view(), "co");
    EXPECT_TRUE(owned.empty());
    moved = TRowText();
    // The comparison reads c_str() up to its NUL, so even an empty row text must point at one.
    EXPECT_EQ(moved.c_str(), std::string_view());
}

TEST(RowTextTest, LoadedRowsReadRightAcrossBlocksAndAfterEdits) {
    TEditorStringList list;
    std::vector<std::string> rows = SampleRows(40'000);
    for (const std::string& row : rows)
        list.AddRow(row, 0);
    ExpectRowsRead(list, rows);

    // Each edit is repeated on the vector in the same order, because later indexes count from the
    // earlier results: "written" goes to row 7 and ends at row 8 after the insertion at 0.
    list.Put(7, "written");
    rows[7] = "written";
    list.Exchange(8, 30'000);
    std::swap(rows[8], rows[30'000]);
    list.Delete(9);
    rows.erase(rows.begin() + 9);
    list.Insert(0, "inserted");
    rows.insert(rows.begin(), "inserted");
    ExpectRowsRead(list, rows);

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    list.AddRow("again", 2);
    EXPECT_EQ(list.Text(0), "again");
    EXPECT_EQ(list.GetRowAttribute(0), 2);
}

TEST(RowTextTest, TakenRowsOutliveTheListTheyCameFrom) {
    const std::vector<std::string> rows = SampleRows(5'000);
    // Declared outside the inner scope so that the items are read after their list is destroyed.
    TheStringList::TItems taken;
    {
        TEditorStringList list;
        for (const std::string& row : rows)
            list.AddRow(row, 1);
        list.SetRowMarks(3, 0x5);
        taken = list.TakeItems();
        EXPECT_EQ(list.Count(), 0);
        // New rows in the emptied list must not overwrite text that the taken items still read.
        list.AddRow("reused", 0);
    }
    ASSERT_EQ(taken.size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        ASSERT_EQ(taken[k]->Text.view(), rows[k]) << "row " << k;
        // The row attribute is in the low two bits; the marks set on row 3 are in the upper half
        // of the second word.
        ASSERT_EQ(taken[k]->AttributeWord & 0x3u, 1u);
    }
    EXPECT_EQ(taken[3]->AttributeWord2 >> 16, 0x5u);
}

TEST(LargeBlockTest, GivesWritableMemoryOfAtLeastTheSizeAsked) {
    // Two bytes is the least that keeps the first and last byte apart; the last size is big enough
    // to reach the alignment check.
    for (const std::size_t size : {std::size_t(2), std::size_t(5000), TLargeBlock::kHugePage + 1}) {
        TLargeBlock block(size);
        ASSERT_GE(block.size(), size);
        block.data()[0] = 'a';
        block.data()[size - 1] = 'z';
        TLargeBlock moved = std::move(block);
        EXPECT_EQ(block.data(), nullptr);
        EXPECT_EQ(moved.data()[0], 'a');
        EXPECT_EQ(moved.data()[size - 1], 'z');
        if (size >= TLargeBlock::kHugePage) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(moved.data()) % TLargeBlock::kHugePage, 0u);
        }
    }
}

} // namespace

TEST(RowText, RowsMovedFromOtherListsKeepReadingTheirBlocks) {
    const std::vector<std::string> rows = SampleRows(3000);
    // Row 0 is the target's own, rows 1 to 1499 come from one list and 1500 to 2999 from the
    // other, so the indexes match the vector again.
    TEditorStringList target;
    target.AddRow(rows[0], 0);
    {
        // One list copies its rows into its blocks; the other slices a text it adopted.
        TEditorStringList copied, sliced;
        for (std::size_t k = 1; k < 1500; ++k)
            copied.AddRow(rows[k], 0);
        std::size_t bytes = 0;
        // One byte more for each row holds the NUL that ExpectRowsRead looks for.
        for (std::size_t k = 1500; k < rows.size(); ++k)
            bytes += rows[k].size() + 1;
        TLargeBlock text(bytes);
        char* at = text.data();
        std::vector<std::string_view> slices;
        for (std::size_t k = 1500; k < rows.size(); ++k) {
            std::copy(rows[k].begin(), rows[k].end(), at);
            at[rows[k].size()] = '\0';
            slices.emplace_back(at, rows[k].size());
            at += rows[k].size() + 1;
        }
        // The views were made before this move and are used after it, so the block must keep its
        // address. The list takes the text over before rows that point into it are added.
        sliced.AdoptText(std::move(text));
        for (std::size_t k = 0; k < slices.size(); ++k)
            sliced.AddSlicedRow(slices[k], k + 1 == slices.size() ? 2 : 0);
        target.TakeRowsOf(copied);
        target.TakeRowsOf(sliced);
        EXPECT_EQ(copied.Count(), 0);
        EXPECT_EQ(sliced.Count(), 0);
    }
    ExpectRowsRead(target, rows);
    EXPECT_EQ(target.GetRowAttribute(target.Count() - 1), 2);
    EXPECT_EQ(target.GetRowAttribute(1600), 0);
    // Rows added afterwards go to blocks of the list's own.
    target.AddRow("after", 0);
    // Row 2000 is a slice; writing it must leave its neighbour in the block as it was.
    target.Put(2000, "written");
    EXPECT_EQ(target.Text(target.Count() - 1), "after");
    EXPECT_EQ(target.Text(2000), "written");
    EXPECT_EQ(target.Text(2001), rows[2001]);
}

TEST(RowText, DataStringCopiesShareTheirTextAndOutliveEachOther) {
    TDataString first = std::string("EOT");
    TDataString copy = first;
    EXPECT_TRUE(copy == first);
    EXPECT_EQ(copy.str(), "EOT");
    first.clear();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(copy.str(), "EOT");
    TDataString moved = std::move(copy);
    EXPECT_EQ(moved.str(), "EOT");
    moved = moved; // a copy of itself keeps the text
    EXPECT_EQ(moved.str(), "EOT");
    moved = std::string();
    EXPECT_TRUE(moved.empty());
    EXPECT_TRUE(moved == TDataString());
    EXPECT_TRUE(TDataString("a") == TDataString(std::string("a"))); // equal texts of two buffers
}
