#include "encoding/EncodingCodes.h"
#include "grep/GrepRowStore.h"
#include "grep/HitLineBlocks.h"

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(GrepRowStore, KeepsEveryRowAcrossBlocks) {
    TGrepRowStore Store;
    const int Count = 200000; // several row blocks and text blocks
    for (int i = 0; i < Count; ++i) {
        // Halfway, as at the end of a run, the store lets go of its readied blocks and then grows on.
        if (i == Count / 2)
            Store.ReleaseSpares();
        Store.Append(i % 7, i + 1, i % 40, i % 1000 == 0, QStringLiteral("行 %1 needle").arg(i));
    }
    ASSERT_EQ(Store.Size(), std::size_t(Count));
    for (const int i : {0, 1, 4095, 65535, 65536, 131072, Count - 1}) {
        SCOPED_TRACE(i);
        const TGrepRowStore::TRow& Row = Store.Row(std::size_t(i));
        EXPECT_EQ(Row.File, i % 7);
        EXPECT_EQ(Row.Line, i + 1);
        EXPECT_EQ(Row.Column, i % 40);
        EXPECT_EQ(Row.Failure, i % 1000 == 0);
        EXPECT_EQ(Store.Text(std::size_t(i)), QStringLiteral("行 %1 needle").arg(i));
    }
    Store.Clear();
    EXPECT_TRUE(Store.Empty());
    Store.Append(0, 1, 1, false, u"again");
    EXPECT_EQ(Store.Text(0), "again");
}

TEST(GrepRowStore, TabsBecomeFourBlanksAndTextsCanBeReplaced) {
    TGrepRowStore Store;
    Store.Append(0, 1, 1, false, u"\ta\tb");
    Store.Append(0, 2, 1, false, u"");
    // A text longer than a whole text block.
    const QString Long(3 << 20, u'x');
    Store.Append(0, 3, 1, false, Long);
    Store.Append(0, 4, 1, false, u"after");
    EXPECT_EQ(Store.Text(0), "    a    b");
    EXPECT_EQ(Store.Text(1), "");
    EXPECT_EQ(Store.Text(2), Long);
    EXPECT_EQ(Store.Text(3), "after");
    Store.SetText(0, u"new\ttext");
    EXPECT_EQ(Store.Text(0), "new\ttext");
    EXPECT_EQ(Store.Text(3), "after");
}

TEST(GrepRowStore, ShiftJisRowsKeepTheirBytesBesideWideRows) {
    TGrepRowStore Store;
    const std::string Line = "\x95\x5c\x8e\xa6 needle \xb6\xc0"; // "表示 needle ｶﾀ"
    const int Count = 120000; // several text blocks of bytes and of wide text
    for (int i = 0; i < Count; ++i) {
        if (i % 3 == 0)
            Store.Append(0, i + 1, 1, false, QStringLiteral("\t行 %1").arg(i));
        else
            Store.Append(0, i + 1, 1, false, std::string_view(Line).substr(0, std::size_t(i % int(Line.size() + 1))));
    }
    for (const int i : {0, 1, 2, 49999, 50000, 50001, Count - 1}) {
        SCOPED_TRACE(i);
        const std::string_view Expected = std::string_view(Line).substr(0, std::size_t(i % int(Line.size() + 1)));
        if (i % 3 == 0) {
            EXPECT_EQ(Store.Text(std::size_t(i)), QStringLiteral("    行 %1").arg(i));
            EXPECT_TRUE(Store.Bytes(std::size_t(i)).empty());
        } else {
            EXPECT_EQ(Store.Bytes(std::size_t(i)), Expected);
            EXPECT_EQ(Store.Text(std::size_t(i)), SJISToWide(Expected));
            EXPECT_TRUE(Store.TextView(std::size_t(i)).isEmpty());
        }
    }
    // A new text is wide from then on.
    Store.SetText(1, u"wide now");
    EXPECT_TRUE(Store.Bytes(1).empty());
    EXPECT_EQ(Store.Text(1), "wide now");
    EXPECT_EQ(Store.Bytes(2), std::string_view(Line).substr(0, 2));
}

// Hit lines that lie in a buffer of the search are kept there, not copied; other bytes are copied,
// and rows of both kinds may alternate.
TEST(GrepRowStore, HitLinesInTheSearchBufferAreKeptWhereTheyAre) {
    TGrepRowStore Store;
    const std::string Lines = "first line\x82\xa0second";
    std::shared_ptr<THitLines> Piece = NewHitLines(Lines.size());
    std::copy(Lines.begin(), Lines.end(), Piece->Data());
    const std::string_view Held = Piece->Bytes();
    std::shared_ptr<const THitLines> Holder = std::move(Piece);
    const std::string Outside = "a line of its own";
    for (int i = 0; i < 6; ++i) {
        if (i % 2 == 0)
            Store.Append(0, i + 1, 1, false, Held.substr(std::size_t(i == 0 ? 0 : 10), std::size_t(i == 0 ? 10 : 8)), Holder);
        else
            Store.Append(0, i + 1, 1, false, Outside, Holder); // not within the holder's piece
    }
    // A view that starts in the piece and runs past its end is copied too.
    Store.Append(0, 7, 1, false, std::string_view(Held.data() + 12, Held.size()), Holder);
    const std::weak_ptr<const THitLines> Watch = Holder;
    Holder.reset();
    ASSERT_FALSE(Watch.expired()) << "the store keeps the buffer of the rows it did not copy";
    EXPECT_EQ(Store.Bytes(0).data(), Held.data());
    EXPECT_EQ(Store.Bytes(0), "first line");
    EXPECT_EQ(Store.Bytes(2).data(), Held.data() + 10);
    EXPECT_EQ(Store.Text(2), SJISToWide("\x82\xa0second"));
    for (const std::size_t copied : {1, 3, 5}) {
        EXPECT_EQ(Store.Bytes(copied), Outside);
        EXPECT_NE(Store.Bytes(copied).data(), Outside.data());
    }
    EXPECT_EQ(Store.Bytes(6).size(), Held.size());
    EXPECT_NE(Store.Bytes(6).data(), Held.data() + 12);
    Store.Clear();
    EXPECT_TRUE(Watch.expired());
}

} // namespace
