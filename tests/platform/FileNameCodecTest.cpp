#include "platform/FileNameCodec.h"
#include "platform/PipedProcess.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(FileNameCodec, EveryNameComesBackAsItsOwnBytes) {
    const struct {
        QByteArray Raw;
        bool Utf8;
    } cases[] = {
        {"plain.txt", true},
        {"日本語.txt", true},
        {"\xf0\x9f\x98\x80.txt", true},        // a character beyond the first plane
        {"a\xff.txt", false},
        {"\x82\xa0.txt", false},                // Shift-JIS
        {"\xed\xa0\x80.txt", false},            // a surrogate spelt in UTF-8
        {"\xc0\xaf.txt", false},                // an overlong "/"
        {"\xf4\x90\x80\x80", false},            // past U+10FFFF
        {"a\xe3\x81", false},                   // a character cut short
        {"\xf0\x9f\x98\x80\xff\xe3\x81\x82", false},
        // Characters whose low surrogate lies where the stand-ins for bytes do (U+DC80 to U+DCFF)
        {"\xf0\x9f\x93\x9dmemo.txt", true}, // U+1F4DD
        {"\xf0\x9f\x92\x80", true},         // U+1F480
        {"\xf0\xa0\x82\xbf", true},         // U+200BF
        {"\xf4\x41\x12\xf4\xf4\x80\xa3\x81", false}, // U+1008C1 after bytes that are no UTF-8
        {"\xff\xf0\x9f\x93\x9d\x80", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Raw.toHex().toStdString());
        const QString name = DecodeFileName(c.Raw);
        EXPECT_EQ(EncodeFileName(name), c.Raw);
        // A valid name reads as the toolkit reads it; any other differs from the toolkit's U+FFFD form.
        EXPECT_EQ(name == QFile::decodeName(c.Raw), c.Utf8);
    }
    // The characters that are UTF-8 stay readable around the bytes that are not.
    EXPECT_TRUE(DecodeFileName("\xff\xe3\x81\x82").endsWith(QStringLiteral("あ")));
}

TEST(FileNameCodec, OnlyALoneLowSurrogateStandsForAByte) {
    EXPECT_TRUE(HoldsStandInBytes(DecodeFileName("a\xff")));
    EXPECT_TRUE(HoldsStandInBytes(DecodeFileName("\xf0\x9f\x93\x9d\x80")));
    EXPECT_FALSE(HoldsStandInBytes(QStringLiteral("\U0001F4DD\U0001F480")));
    EXPECT_FALSE(HoldsStandInBytes(QStringLiteral("plain")));
}

// A name handed to a program as an argument reaches it as the name's own bytes.
TEST(FileNameCodec, AProgramGetsTheNameAsItsBytes) {
    for (const QByteArray& Raw : {QByteArray("a\xff.txt"), QByteArray("\xf0\x9f\x93\x9d.txt")}) {
        QByteArray Printed;
        const TPipedRun Run{[&](const char* Data, std::size_t Size) { Printed.append(Data, qsizetype(Size)); },
                            [] { return false; }};
        EXPECT_EQ(RunPiped(QStringLiteral("printf"), {QStringLiteral("%s"), DecodeFileName(Raw)}, Run), TPipedStep::None);
        EXPECT_EQ(Printed, Raw);
    }
}

} // namespace
