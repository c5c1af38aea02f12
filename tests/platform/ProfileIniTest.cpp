/*
 * Tests TProfileIniFile by the values it reads and by the exact bytes it leaves in the file. Each
 * test has its own temporary folder, where settings.ini does not exist until SetFileText or a
 * write makes it. Section and key names match without regard to ASCII case, and a change leaves
 * the lines around it as they were.
 */
#include "platform/ProfileIni.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ProfileIni : public testing::Test {
protected:
    QTemporaryDir dir;
    // Must stay below dir: members are initialized in order of declaration, and this one calls
    // dir.
    QString path = dir.filePath("settings.ini");

    QByteArray FileText() const {
        QFile file(path);
        // The marker keeps a file that cannot be opened apart from an empty one in a failed
        // comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void SetFileText(const QByteArray& text) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

TEST_F(ProfileIni, WritesLikeTheProfileFunctions) {
    SetFileText("; kept\r\n[Main]\r\nWidth=10\r\n\r\n[Other]\r\nx=1\r\n");
    TProfileIniFile ini(path);
    ini.WriteString("main", "WIDTH", "20");  // replaced in place, the key keeps its spelling
    ini.WriteString("Main", "Height", "5");  // appended to its section, before the blank line
    ini.WriteString("New", "a", "b");        // a new section at the end
    ini.DeleteKey("Other", "x");
    ini.DeleteKey("Missing", "x");           // nothing
    // Deleting x leaves [Other] standing without keys, and [New] follows it with no blank line
    // between them.
    EXPECT_EQ(FileText(), "; kept\r\n[Main]\r\nWidth=20\r\nHeight=5\r\n\r\n[Other]\r\n[New]\r\na=b\r\n");
}

TEST_F(ProfileIni, ReadsTrimmedUnquotedValuesWithoutRegardToCase) {
    SetFileText("[Sec]\nkey =  spaced value  \nq=\"quoted \"\ns='single'\nbare\n[sec]\nkey=second section ignored\n");
    const TProfileIniFile ini(path);
    EXPECT_EQ(ini.ReadString("SEC", "KEY", "-"), "spaced value");
    // The blank inside the quotes survives: trimming applies to the text around the quotes, not to
    // what they enclose.
    EXPECT_EQ(ini.ReadString("sec", "q", "-"), "quoted ");
    EXPECT_EQ(ini.ReadString("sec", "s", "-"), "single");
    // A line without '=' is no key, so it reads as the default and is absent from the list below.
    EXPECT_EQ(ini.ReadString("sec", "bare", "-"), "-");
    EXPECT_EQ(ini.ReadString("none", "key", "-"), "-");
    EXPECT_EQ(ini.ReadSection("Sec"), (std::vector<std::string>{"key", "q", "s"}));
}

TEST_F(ProfileIni, DoubleByteNamesFoldOnlyTheirAsciiLetters) {
    // "\x83\x41" and "\x83\x61" are two katakana whose trail bytes are 'A' and 'a'; "\x81\x5D" ends in ']'.
    TProfileIniFile ini(path);
    // The section line holds the byte 0x5D twice: the first is half of the character, the second
    // closes the name.
    ini.WriteString("\x81\x5D", "\x83\x41", "upper");
    // If trail bytes were folded, 0x41 and 0x61 would be one key and this write would replace the
    // first value.
    ini.WriteString("\x81\x5D", "\x83\x61", "lower");
    EXPECT_EQ(ini.ReadString("\x81\x5D", "\x83\x41", "-"), "upper");
    EXPECT_EQ(ini.ReadString("\x81\x5D", "\x83\x61", "-"), "lower");
    EXPECT_EQ(FileText(), "[\x81\x5D]\r\n\x83\x41=upper\r\n\x83\x61=lower\r\n");
}

TEST_F(ProfileIni, ReadsIntegersAsTheRuntimeConvertsThem) {
    SetFileText("[n]\na=12\nb=$1F\nc=0x10\nd=-5\ne=abc\nf=\ng=99999999999\n");
    const TProfileIniFile ini(path);
    // 7 is the default passed in below, so it marks what does not convert: letters, an empty
    // value, a number beyond int and a missing key.
    const std::pair<const char*, int> cases[] = {{"a", 12}, {"b", 31}, {"c", 16}, {"d", -5},
                                                 {"e", 7},  {"f", 7},  {"g", 7},  {"none", 7}};
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(ini.ReadInteger("n", key, 7), expected) << key;
}

TEST_F(ProfileIni, SeesWhatAnotherWriterStored) {
    TProfileIniFile reader(path);
    // Read before the file exists, so a reader that held on to this first answer would fail below.
    EXPECT_EQ(reader.ReadString("s", "k", "-"), "-");
    TProfileIniFile writer(path);
    writer.WriteString("s", "k", "1");
    EXPECT_EQ(reader.ReadString("s", "k", "-"), "1");
    writer.WriteString("s", "k", "2"); // same size, same second
    EXPECT_EQ(reader.ReadString("s", "k", "-"), "2");
}

TEST_F(ProfileIni, WriteKeysChangesSeveralKeysInOneRewrite) {
    TProfileIniFile ini(path);
    ini.WriteKeys("s", {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    // A key without a value is deleted: a goes, b is not named and stays, c changes in its place,
    // and d is appended.
    ini.WriteKeys("s", {{"a", std::nullopt}, {"c", "4"}, {"d", "5"}});
    EXPECT_EQ(FileText(), "[s]\r\nb=2\r\nc=4\r\nd=5\r\n");
}

TEST_F(ProfileIni, AFileThatCannotBeWrittenRaisesAndDeletingNothingCreatesNothing) {
    TProfileIniFile missingFolder(dir.filePath("no/such/folder.ini"));
    // The folder is not made on the way; the write raises instead.
    EXPECT_THROW(missingFolder.WriteString("s", "k", "v"), EIniFileException);
    TProfileIniFile ini(path);
    ini.DeleteKey("s", "k");
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
