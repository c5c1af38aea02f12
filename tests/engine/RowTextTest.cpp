#include "LargeBlock.h"
#include "RowAttributeStringList.h"
#include "RowText.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Rows of many lengths, enough of them to fill several text and item blocks.
std::vector<std::string> SampleRows(int Count) {
    std::vector<std::string> rows;
    for (int k = 0; k < Count; ++k)
        rows.push_back(std::string(static_cast<std::size_t>(k * 37 % 301), static_cast<char>('a' + k % 26)) +
                       std::to_string(k));
    rows[5].clear();
    return rows;
}

void ExpectRowsRead(const TheStringList& List, const std::vector<std::string>& Rows) {
    ASSERT_EQ(List.Count(), static_cast<int>(Rows.size()));
    for (int k = 0; k < List.Count(); ++k) {
        const std::string_view text = List.Text(k);
        ASSERT_EQ(text, Rows[static_cast<std::size_t>(k)]) << "row " << k;
        // The scanners read a row up to its NUL.
        ASSERT_EQ(text.data()[text.size()], '\0') << "row " << k;
    }
}

TEST(RowTextTest, SlicesShareTheirBlockAndWrittenRowsOwnTheirText) {
    const std::string block("first\0second\0", 13);
    const TRowText slice = TRowText::Slice(std::string_view(block).substr(6, 6));
    EXPECT_TRUE(slice.IsSlice());
    EXPECT_EQ(slice.view(), "second");

    TRowText copy = slice;
    EXPECT_EQ(copy.data(), slice.data()); // a copy of a slice reads the same block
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
    EXPECT_EQ(moved.c_str(), std::string_view());
}

TEST(RowTextTest, LoadedRowsReadRightAcrossBlocksAndAfterEdits) {
    TEditorStringList list;
    std::vector<std::string> rows = SampleRows(40'000);
    for (const std::string& row : rows)
        list.AddRow(row, 0);
    ExpectRowsRead(list, rows);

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
    TheStringList::TItems taken;
    {
        TEditorStringList list;
        for (const std::string& row : rows)
            list.AddRow(row, 1);
        list.SetRowMarks(3, 0x5);
        taken = list.TakeItems();
        EXPECT_EQ(list.Count(), 0);
        list.AddRow("reused", 0);
    }
    ASSERT_EQ(taken.size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        ASSERT_EQ(taken[k]->Text.view(), rows[k]) << "row " << k;
        ASSERT_EQ(taken[k]->AttributeWord & 0x3u, 1u);
    }
    EXPECT_EQ(taken[3]->AttributeWord2 >> 16, 0x5u);
}

TEST(LargeBlockTest, GivesWritableMemoryOfAtLeastTheSizeAsked) {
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
