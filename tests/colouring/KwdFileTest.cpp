/*
 * Checks how user schemes are read from and written to ini files. A header in [SYOKI] holds names
 * and extensions, and the body in [Fountain] is a stream of hex lines Fountain_d0, Fountain_d1 and
 * so on, with their count in Fountain_c. LoadIniHeader reads the header and, unless Sakiyomi puts
 * it off, the body too; LoadUserFountainBody fetches a body that was put off. Tests that alter a
 * file do so on a copy in a temporary directory, which leaves the sample as it is.
 */
#include "colouring/UserFountains.h"
#include "tests/colouring/UserSchemeSample.h"

#include "platform/ProfileIni.h"
#include "colouring/TextFountain.h"

#include <gtest/gtest.h>

namespace {

class KwdFile : public testing::Test {
protected:
    QTemporaryDir dir;
    QString PathOf(const QString& name) const { return dir.filePath(name); }
    // The sample file with one key of section [Fountain] changed (no value: deleted).
    QString DamagedSample(const std::string& key, std::optional<std::string> value) {
        const QString path = PathOf("damaged.kwd");
        // QFile::copy does not overwrite, so without this removal a second call in the same test
        // would leave the previous damage in place and add its own.
        QFile::remove(path);
        QFile::copy(SamplePath(), path);
        TProfileIniFile(path).WriteKeys("Fountain", {{key, value}});
        return path;
    }
};

TEST_F(KwdFile, AFixedSchemeWritesTheSampleFileByteForByte) {
    // The scheme is built in code here, so this checks the writer without relying on the reader.
    MakeSampleScheme()->WriteIni(PathOf("new.kwd"), "Fountain", "Fountain");
    EXPECT_EQ(FileBytes(PathOf("new.kwd")), FileBytes(SamplePath()));
}

TEST_F(KwdFile, ReadThenWrittenIsByteIdentical) {
    const UserScheme scheme = MakeUserScheme();
    ASSERT_TRUE(scheme->LoadIniHeader(SamplePath(), "Fountain", "Fountain"));
    EXPECT_TRUE(scheme->IniLoaded);
    EXPECT_EQ(scheme->ShortName, "Sample");
    EXPECT_EQ(scheme->LongNameW(), QStringLiteral("Sample用強調ファイル"));
    // The sample lists ".smp" in lower case, so the match disregards case.
    EXPECT_TRUE(scheme->HasFileExt(".SMP"));
    EXPECT_EQ(scheme->Commenters[0], "//");
    EXPECT_EQ(scheme->ReserveWordListN(2)->CommaText(), "print");
    EXPECT_EQ(scheme->Brackets()->Count(), 1);

    // The stored component name is never taken over; saving names the scheme by its list position.
    EXPECT_EQ(scheme->objectName(), QString());
    // The component name is still empty after loading, so it has to be set before writing for the
    // files to match the sample.
    scheme->setObjectName("Save0Fountain");
    // Over a copy of the file (keys rewritten in place) and into a new file alike.
    QFile::copy(SamplePath(), PathOf("copy.kwd"));
    scheme->WriteIni(PathOf("copy.kwd"), "Fountain", "Fountain");
    scheme->WriteIni(PathOf("fresh.kwd"), "Fountain", "Fountain");
    EXPECT_EQ(FileBytes(PathOf("copy.kwd")), FileBytes(SamplePath()));
    EXPECT_EQ(FileBytes(PathOf("fresh.kwd")), FileBytes(SamplePath()));
}

TEST_F(KwdFile, AVersionOneFileLoadsWholeAndIsRewrittenAsVersionTwo) {
    // Version 1: no [VERSION] and no [SYOKI]; everything is in the body.
    const QString path = PathOf("old.kwd");
    QFile::copy(SamplePath(), path);
    {
        TProfileIniFile ini(path);
        // The names and extensions are removed from the header, which leaves the body as their
        // only source.
        ini.WriteKeys("SYOKI", {{"EXT", std::nullopt}, {"ShortName", std::nullopt}, {"LongName", std::nullopt},
                                {"Sakiyomi", std::nullopt}, {"Case", std::nullopt}});
        ini.DeleteKey("VERSION", "IniVersion");
    }
    const UserScheme scheme = MakeUserScheme();
    ASSERT_TRUE(scheme->LoadIniHeader(path, "Fountain", "Fountain"));
    EXPECT_EQ(scheme->IniVersion, 1);
    // With Sakiyomi gone as well, the body is still read at once, since a version 1 header has no
    // names to show.
    EXPECT_TRUE(scheme->IniLoaded);
    EXPECT_EQ(scheme->ShortName, "Sample");
    EXPECT_TRUE(scheme->HasFileExt(".sam"));

    scheme->WriteIni(path, "Fountain", "Fountain");
    // Opened after WriteIni, so the values come from the rewritten file: the header keys deleted
    // above are back, filled from what the body supplied.
    const TProfileIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("VERSION", "IniVersion", 0), 2);
    EXPECT_EQ(ini.ReadString("SYOKI", "ShortName", ""), "Sample");
    EXPECT_EQ(ini.ReadString("SYOKI", "EXT", ""), ".sam,.smp");
}

TEST_F(KwdFile, WithoutSakiyomiTheBodyWaitsForFirstUseAndTheTagStays) {
    const QString path = PathOf("lazy.kwd");
    QFile::copy(SamplePath(), path);
    // "0" puts the body off: the header values are there after LoadIniHeader, while Commenters
    // stays empty until LoadUserFountainBody runs.
    TProfileIniFile(path).WriteString("SYOKI", "Sakiyomi", "0");
    const UserScheme scheme = MakeUserScheme();
    ASSERT_TRUE(scheme->LoadIniHeader(path, "Fountain", "Fountain"));
    EXPECT_FALSE(scheme->IniLoaded);
    EXPECT_EQ(scheme->ShortName, "Sample");
    EXPECT_TRUE(scheme->Commenters[0].empty());

    // The tag is set between the two steps, to show that reading the body does not overwrite it.
    scheme->SetTag(23);
    ASSERT_TRUE(scheme->LoadUserFountainBody());
    EXPECT_TRUE(scheme->IniLoaded);
    EXPECT_EQ(scheme->Commenters[0], "//");
    EXPECT_EQ(scheme->Tag(), 23);
}

TEST_F(KwdFile, ABodyLessFileLeavesTheDefaultsAndCountsAsLoaded) {
    const UserScheme scheme = MakeUserScheme();
    // Without Fountain_c there is no body at all. That is no error, unlike a count that does not
    // fit the lines, which the next test expects to be refused.
    ASSERT_TRUE(scheme->LoadIniHeader(DamagedSample("Fountain_c", std::nullopt), "Fountain", "Fountain"));
    EXPECT_TRUE(scheme->IniLoaded);
    EXPECT_TRUE(scheme->Commenters[0].empty());
}

TEST_F(KwdFile, DamagedFilesAreRefusedAndLeaveTheSchemeUnchanged) {
    // An empty value deletes the key and any other replaces it, so each case differs from the good
    // sample in one place.
    const struct {
        const char* what;
        std::string key;
        std::optional<std::string> value;
    } cases[] = {
        {"a line missing", "Fountain_d30", std::nullopt},
        {"the stream cut short", "Fountain_c", "40"},
        {"a huge line count", "Fountain_c", "99999999"},
        {"a count beyond any int", "Fountain_c", "99999999999999999999"},
        {"a line that is not hex", "Fountain_d3", "ZZ"},
        {"the signature broken", "Fountain_d0", "00"},
    };
    for (const auto& c : cases) {
        // A new scheme for each case keeps a partly applied body from showing up in, or being
        // hidden by, the next one.
        const UserScheme scheme = MakeUserScheme();
        EXPECT_FALSE(scheme->LoadIniHeader(DamagedSample(c.key, c.value), "Fountain", "Fountain")) << c.what;
        EXPECT_FALSE(scheme->IniLoaded) << c.what;
        EXPECT_TRUE(scheme->Commenters[0].empty()) << c.what;
        EXPECT_EQ(scheme->Brackets()->Count(), 0) << c.what;
    }
}

TEST_F(KwdFile, ABodyOfAnotherSchemeClassIsRefused) {
    const QString path = PathOf("other.kwd");
    const std::unique_ptr<TTextFountain> other(TFountain::Create<TTextFountain>());
    // The file is written by the library itself and is undamaged, so the refusal comes from the
    // class of the scheme in the body.
    other->WriteIni(path, "Fountain", "Fountain");
    const UserScheme scheme = MakeUserScheme();
    EXPECT_FALSE(scheme->LoadIniHeader(path, "Fountain", "Fountain"));
    EXPECT_FALSE(scheme->IniLoaded);
}

} // namespace
