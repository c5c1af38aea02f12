// Files written by other programs' codecs, opened as the editor program opens them (threaded load,
// automatic detection) and saved: unchanged documents come back byte for byte, and what a save
// cannot write as it is gets asked about first.
#include "tests/editor/EditorFixture.h"
#include "encoding/EncodingCodes.h"
#include "editor/EncodedWriter.h"
#include "encoding/EncodingConvert.h"

#include <algorithm>

#include <QFile>
#include <QProcess>

namespace {

// Checks that documents in Japanese and Unicode encodings survive a load and a save, and that a
// lossy save needs consent. Fixture reads reference bytes; Open writes them to a working copy and
// loads that, so the reference stays intact for comparison. The editor hands its text out as
// Shift-JIS bytes whatever the file's encoding, which is why the tests convert with WideToSJIS and
// SJISToWide. Each question from Save lands in Questions and is answered with Answer, so a test
// sets Answer before saving and counts Questions afterwards.
QByteArray Fixture(const char* Name) {
    QFile file(QStringLiteral(ENCODING_FIXTURE_DIR "/") + QLatin1String(Name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Name;
    return file.readAll();
}

class EncodedFiles : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        Editor->FLockMode = TMorvaEditorSP::kDenyWrite; // as the editor program opens files
        // The returned value decides the save: false stops it and leaves the file as it was, true
        // lets it go on.
        Editor->OnConfirmSave = [this](const QString& Question) {
            Questions << Question;
            return Answer;
        };
    }
    // Copies a fixture into the folder and opens it with automatic detection.
    QString Open(const char* Name) {
        const QString path = MakeFile(QLatin1String(Name), Fixture(Name));
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot
        // stand in a function returning QString.
        EXPECT_TRUE(LoadThreaded(path)) << Name;
        return path;
    }
    bool SaveOver(const QString& Path) {
        return Editor->Save(Path, Editor->FEncoding, Editor->FLineEnd, false, false);
    }

    QStringList Questions;
    // Refusing is the default, so a question a test did not expect also makes its save fail.
    bool Answer = false;
};

TEST_F(EncodedFiles, UnchangedDocumentsSaveByteForByte) {
    // Code is the detected encoding and LineEnd is 1 for CRLF or 3 for LF. The two jis-kana files
    // share code 7 but write their half-width kana differently, so equal bytes also need the
    // editor to keep the way each file wrote them.
    const struct {
        const char* Name;
        std::uint8_t Code;
        int LineEnd;
    } files[] = {
        {"sjis-crlf.txt", 0, 1},   {"sjis-lf.txt", 0, 3},      {"euc-crlf.txt", 8, 1},
        {"euc-lf.txt", 8, 3},      {"jis-b.jis", 7, 1},        {"jis-j.jis", 6, 1},
        {"jis-kana-esc.jis", 7, 1}, {"jis-kana-so.jis", 7, 1}, {"utf8.txt", 10, 3},
        {"utf8-bom.txt", 1, 3},    {"utf16le.txt", 2, 1},      {"utf16be.txt", 3, 1},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.Name);
        const QString path = Open(file.Name);
        EXPECT_EQ(Editor->FEncoding, file.Code);
        EXPECT_EQ(Editor->FLineEnd, file.LineEnd);
        EXPECT_EQ(Editor->FLoadStatus, 0);
        EXPECT_FALSE(Editor->ReadOnly());
        ASSERT_TRUE(SaveOver(path)) << Editor->FErrorText.toStdString();
        EXPECT_EQ(Contents(path), Fixture(file.Name));
    }
    // Checked after the loop, so it covers the saves of all the files in the table.
    EXPECT_TRUE(Questions.isEmpty());
}

TEST_F(EncodedFiles, HalfWidthKanaOfJisAreHalfWidthKanaInTheDocument) {
    const std::string kana = WideToSJIS(QStringLiteral("ﾊﾝｶｸ"));
    // The order matters: jis-kana-so.jis is opened last, and the check after the loop reads that
    // document.
    for (const char* name : {"jis-kana-esc.jis", "jis-kana-so.jis"}) {
        Open(name);
        EXPECT_NE(Editor->RowsToText().find(kana), std::string::npos) << name;
    }
    // ｶﾞｷﾞ stays four half-width bytes: nothing is merged on the way in.
    EXPECT_NE(Editor->RowsToText().find(WideToSJIS(QStringLiteral("ｶﾞｷﾞ"))), std::string::npos);
}

TEST_F(EncodedFiles, KanaTypedIntoJisWithoutThemAreWidenedOnlyAfterAsking) {
    const QString path = Open("jis-b.jis");
    const QByteArray before = Contents(path);
    const std::string text = Editor->RowsToText();
    // The count gives the number of the last existing line, provided the fixture ends with a line
    // break. With 5 breaks the added lines are 6 and 7, the numbers expected in the question.
    const auto lines = int(std::count(text.begin(), text.end(), '\n'));
    // The second added line holds two separate runs, ﾃﾞｽ and ｿ, because the full-width と and the
    // spaces between them can be written as they are.
    Editor->SetText(text + WideToSJIS(QStringLiteral("ｶﾅ\r\n漢字 ﾃﾞｽ と ｿ\r\n")));
    EXPECT_FALSE(SaveOver(path));
    ASSERT_EQ(Questions.size(), 1);
    // The question names each run of such characters with its line.
    EXPECT_TRUE(Questions[0].contains(QStringLiteral("文字コードの変換ができませんでした。\r\n%1行目: ｶﾅ\r\n%2行目: ﾃﾞｽ\r\n%2行目: ｿ\r\n")
                                          .arg(lines + 1)
                                          .arg(lines + 2)))
        << Questions[0].toStdString();
    EXPECT_EQ(Contents(path), before);
    Answer = true;
    ASSERT_TRUE(SaveOver(path));
    // ESC $ B switches to two-byte characters and ESC ( B back to ASCII, which must be in force
    // before each space and line break. The three half-width codes ﾃ, ﾞ and ｽ become two
    // characters, %G (デ) and %9 (ス), so widening merges the voiced mark.
    EXPECT_TRUE(Contents(path).endsWith("\x1B$B%+%J\x1B(B\r\n\x1B$B4A;z\x1B(B \x1B$B%G%9\x1B(B \x1B$B$H\x1B(B \x1B$B%=\x1B(B\r\n"));
}

TEST(LostRuns, OnlyTheFirstRunsAreNamedAndEveryEncodingKeepsItsOwnLosses) {
    const std::string kana = WideToSJIS(QStringLiteral("ｱ\r\nabc\r\nｲｳ x ｴ\r\nｵ"));
    const auto runs = FindLostRuns(kana, 7, JisKana::FullWidth, 3);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].Line, 1);
    EXPECT_EQ(SJISToWide(runs[1].Text), QStringLiteral("ｲｳ"));
    EXPECT_EQ(runs[2].Line, 3);
    EXPECT_EQ(SJISToWide(runs[2].Text), QStringLiteral("ｴ"));
    // Kana written with an escape come back as they were; a user-defined character has no EUC form.
    EXPECT_TRUE(FindLostRuns(kana, 7, JisKana::Escape, 5).empty());
    const auto userDefined = FindLostRuns("ok\r\nx\xF0\x40y", 8, JisKana::FullWidth, 5);
    ASSERT_EQ(userDefined.size(), 1u);
    EXPECT_EQ(userDefined[0].Line, 2);
    EXPECT_EQ(userDefined[0].Text, "\xF0\x40");
}

TEST_F(EncodedFiles, IbmCharactersTypedIntoEucAndJisReadBackAsThemselves) {
    // The length is given so that the string is exactly this one two-byte character.
    const std::string taka("\xFB\xFC", 2); // 髙 as the codec writes it (the IBM extension)
    ASSERT_EQ(SJISToWide(taka), QStringLiteral("髙"));
    for (const std::uint8_t code : {std::uint8_t(8), std::uint8_t(7)}) {
        SCOPED_TRACE(int(code));
        const QString path = Open("ibm-in-euc.txt");
        Editor->SetText(Editor->RowsToText() + taka + "\r\n");
        ASSERT_TRUE(Editor->Save(path, code, 1, false, false)) << Editor->FErrorText.toStdString();
        const QByteArray saved = Contents(path);
        // Both forms are the same character position: FC E2 less 80 in each byte is 7C 62, which
        // is "|b" between the JIS escapes.
        EXPECT_TRUE(saved.endsWith(code == 8 ? QByteArray("\xFC\xE2\r\n") : QByteArray("\x1B$B|b\x1B(B\r\n")));
        // The encoding is passed in here, so the result does not depend on detection.
        ASSERT_TRUE(LoadThreaded(path, code));
        EXPECT_TRUE(SJISToWide(Editor->RowsToText()).endsWith(QStringLiteral("髙\r\n")));
    }
    EXPECT_TRUE(Questions.isEmpty());
}

TEST_F(EncodedFiles, UserDefinedCharactersInEucAskFirst) {
    const QString path = Open("user-defined.txt");
    ASSERT_EQ(Editor->FEncoding, 0);
    const QString target = PathOf("as-euc.txt");
    EXPECT_FALSE(Editor->Save(target, 8, 1, false, false));
    EXPECT_EQ(Questions.size(), 1);
    EXPECT_FALSE(QFile::exists(target));
    // Without anyone to ask the save is refused with the reason.
    Editor->OnConfirmSave = nullptr;
    EXPECT_FALSE(Editor->Save(target, 8, 1, false, false));
    // The whole text is compared, so the reason names the one lost character with its line and
    // nothing follows it.
    EXPECT_EQ(Editor->FErrorText, target + QStringLiteral("\r\n\r\n文字コードの変換ができませんでした。\r\n1行目: ") +
                                      SJISToWide("\xF0\x40"));
    EXPECT_FALSE(QFile::exists(target));
}

// True when every byte of 80 or above stands in an EUC-JP pair: A1-FE twice, or 8E and A1-DF.
bool IsWellFormedEuc(const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80)
            continue;
        if (i + 1 == bytes.size())
            return false;
        // Stepping i here consumes the second byte, so it is never taken for the start of another
        // pair.
        const auto d = static_cast<unsigned char>(bytes[++i]);
        // The conditional splits the two kinds of pair: after 8E the second byte must be A1-DF,
        // otherwise both must be A1-FE. B0 A1 and 8E B1 pass, 8E E0 fails, and a three-byte form
        // starting with 8F fails at its first byte.
        if (c == 0x8E ? d < 0xA1 || d > 0xDF : c < 0xA1 || c > 0xFE || d < 0xA1 || d > 0xFE)
            return false;
    }
    return true;
}

TEST_F(EncodedFiles, VendorCharactersSaveAsWellFormedEucAndComeBack) {
    Open("sjis-crlf.txt");
    // Kept as Unicode because Shift-JIS has more than one code for some vendor characters; the
    // comparison then holds whichever code comes back.
    const QString text = SJISToWide(Editor->RowsToText());
    const QString target = PathOf(QStringLiteral("out.euc"));
    ASSERT_TRUE(Editor->Save(target, 8, 1, false, false)) << Editor->FErrorText.toStdString();
    EXPECT_TRUE(IsWellFormedEuc(Contents(target)));
    ASSERT_TRUE(LoadThreaded(target, 8));
    EXPECT_EQ(SJISToWide(Editor->RowsToText()), text);
    EXPECT_TRUE(Questions.isEmpty());
}

TEST_F(EncodedFiles, WidenedKanaMakeJisThatIconvReads) {
    Answer = true;
    Open("euc-crlf.txt");
    const QString target = PathOf(QStringLiteral("out.jis"));
    ASSERT_TRUE(Editor->Save(target, 6, 1, false, false));
    EXPECT_EQ(Questions.size(), 1);
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("ISO-2022-JP"), QStringLiteral("-t"),
                                          QStringLiteral("UTF-8"), target});
    // This is also false when iconv cannot be started, so the test needs that program on the path.
    ASSERT_TRUE(iconv.waitForFinished(10000));
    EXPECT_EQ(iconv.exitCode(), 0) << iconv.readAllStandardError().toStdString();
    EXPECT_TRUE(QString::fromUtf8(iconv.readAllStandardOutput()).contains(QStringLiteral("ハンカク")));
}

TEST_F(EncodedFiles, LoadLossesAskBeforeTheSaveGoesOverTheFile) {
    // With this off, a load with losses still ends with status 0, and only FLoadLossCount tells of
    // them.
    Editor->FCheckUnicode = false;
    const QString path = Open("not-sjis.txt");
    EXPECT_EQ(Editor->FLoadStatus, 0);
    EXPECT_GT(Editor->FLoadLossCount, 0u);
    EXPECT_FALSE(SaveOver(path));
    ASSERT_EQ(Questions.size(), 1);
    EXPECT_TRUE(Questions[0].contains(QStringLiteral("Shift-JISに変換できない文字を含んでいます。")));
    EXPECT_EQ(Contents(path), Fixture("not-sjis.txt"));
    // Another file gets what the document holds without a question.
    ASSERT_TRUE(Editor->Save(PathOf("copy.txt"), Editor->FEncoding, 3, false, false));
    EXPECT_EQ(Questions.size(), 1);
    Answer = true;
    ASSERT_TRUE(SaveOver(path));
    // After the agreed save the file holds what the document holds, so there is no loss left to
    // ask about.
    EXPECT_EQ(Editor->FLoadLossCount, 0u);
}

TEST_F(EncodedFiles, TheEncodingIsKnownBeforeTheLoadEnds) {
    // 0xFF is not the expected code, so the check below fails if the callback never runs.
    std::uint8_t seen = 0xFF;
    bool stillLoading = false;
    Editor->OnEncodingDecided = [&](TMorvaEditorSP* Sender) {
        seen = Sender->FEncoding;
        stillLoading = Sender->FLoading;
    };
    Open("utf8.txt");
    EXPECT_EQ(seen, 10);
    EXPECT_TRUE(stillLoading);
}

} // namespace
