// The result grid's way to the editor: the "/G=" argument of a hit, the list file handed to a
// stand-in launcher, the identity test of the launcher, and the actions that stay inert without
// results.
#include "grep/GrepResultActions.h"
#include "grep/GrepResultFormats.h"
#include "editor/MorvaEditorExGrep.h"
#include "grep/MorvaUnicodeStrGridGrep.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"
#include "tests/support/EventPump.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString kSep = QStringLiteral("->\\<-");

class ResultActions : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        // A search saves its history lists: into the test's own folder.
        SetRegistryFolder(Dir.filePath(QStringLiteral("registry")));
        Root = Dir.path() + u'/';
        Hit = Write("sub/a.txt", "one\r\ntwo needle\r\n");
        Grid.SearchFolder = Dir.path();
        // "needle" follows the four characters of "two ", so its column counted from one is 5.
        Grid.AddResultRow(Hit, 2, "two needle", 5, QString());
        // This file is never created; the row only carries its path and a message.
        Grid.AddResultRow(TGrepResultRow::Message(Root + "gone.txt", "保存に失敗しました。", true));
        // Row 0 is the header, so the hit is row 1 and the message row 2.
        Grid.SetRow(1);
        Cond.ComboBoxDir = Dir.path();
        Cond.ComboBoxFindStr = "needle";
        Cond.ComboBoxFile = "*.txt";
        Actions.LauncherPath = STANDIN_LAUNCHER;
        Actions.SetStatus = [this](const QString& Text) { Statuses << Text; };
        // The launcher inherits this environment when it is started, and so learns where to write.
        qputenv("QUILLET_STANDIN_LOG", Log().toLocal8Bit());
    }
    void TearDown() override { SetRegistryFolder(QString()); }
    // Makes the parent folders first and returns the full path. EXPECT is used because a fatal
    // assertion can't stand in a function that returns a value.
    QString Write(const QString& Relative, const QByteArray& Bytes) {
        const QString path = Root + Relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
        return path;
    }
    QString Log() const { return Root + "launcher.log"; }
    // What the stand-in launcher wrote, once it has written it.
    QByteArray WaitForLog() const {
        // An existing but still empty log counts as not written yet. When the time runs out the
        // result is empty, so the caller's comparison fails instead of hanging.
        QDeadlineTimer deadline(kWaitCapMs);
        QFile file(Log());
        while (!deadline.hasExpired()) {
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = file.readAll();
                file.close();
                if (!bytes.isEmpty())
                    return bytes;
            }
            QThread::msleep(20);
        }
        return QByteArray();
    }
    QString Jump(const QString& Find, int Options, int Encoding) const {
        return "/G=" + Hit + kSep + Find + kSep + "0" + kSep + QString::number(Options) + kSep + "2" + kSep +
               QString::number(Encoding) + kSep + "5";
    }

    QTemporaryDir Dir;
    QString Root, Hit;
    TMorvaUnicodeStrGridGrep Grid;
    TGrepConditions Cond;
    // Has to stay below Grid and Cond, since members are built in the order of their declaration
    // and this one takes both.
    TGrepResultActions Actions{Grid, Cond};
    QStringList Statuses;
};

TEST_F(ResultActions, OptionCodeCountsCaseWordAndRegexpInDecimalPlaces) {
    // The eight values cover every combination of the three switches; 5, for example, sets case
    // and regexp and gives 101.
    for (int bits = 0; bits < 8; ++bits) {
        Cond.CheckBoxKubetu = bits & 4;
        Cond.CheckBoxWord = bits & 2;
        Cond.CheckBoxRegexp = bits & 1;
        const int expected = (bits & 4 ? 100 : 0) + (bits & 2 ? 10 : 0) + (bits & 1);
        EXPECT_EQ(Actions.MakeOptionCode(), expected) << bits;
        // The 9 is the encoding field while ComboBoxEncodeFrom is left alone, the same as for
        // index 8 in the next test.
        EXPECT_EQ(Actions.BuildOpenHitArgument("0", Actions.MakeOptionCode()), Jump("needle", expected, 9)) << bits;
    }
}

TEST_F(ResultActions, JumpArgumentFieldsFollowTheWindow) {
    const struct {
        QString Find;
        int ReadIndex;
        QString Expected;
    } cases[] = {
        {"needle", 8, Jump("needle", 0, 9)},             // 自動判別
        {"needle", 2, Jump("needle", 0, 5)},             // Shift-JIS
        {"say \"hi\"", 8, Jump("say -<\\>-hi-<\\>-", 0, 9)},
        {"a" + kSep + "b", 8, Jump("", 0, 9)},          // the separator would shift every field
        {"a<\\>", 8, Jump("", 0, 9)},                  // with the separator after it, a quote stand-in
    };
    for (const auto& c : cases) {
        Cond.ComboBoxFindStr = c.Find;
        Cond.ComboBoxEncodeFrom = c.ReadIndex;
        EXPECT_EQ(Actions.BuildOpenHitArgument("0", 0), c.Expected) << c.Find.toStdString();
    }
    // Once the hit's file is gone there is nothing to open, and the argument is empty.
    ASSERT_TRUE(QFile::remove(Hit));
    EXPECT_EQ(Actions.BuildOpenHitArgument("0", 0), "");
}

TEST_F(ResultActions, OpenedHitReachesTheLauncherAsOneArgument) {
    // The space in the search text would show up in the log if the argument were split on its way.
    Cond.ComboBoxFindStr = "two needle";
    ASSERT_TRUE(Actions.OpenSelectedHit());
    EXPECT_EQ(WaitForLog(), (Jump("two needle", 0, 9) + "\n").toUtf8());
}

TEST_F(ResultActions, OpenedMessageRowPassesTheBarePath) {
    // A message row has no place to jump to, so the path goes without "/G=" and the other fields,
    // even though the file doesn't exist.
    Grid.SetRow(2);
    ASSERT_TRUE(Actions.OpenSelectedHit());
    EXPECT_EQ(WaitForLog(), (Root + "gone.txt\n").toUtf8());
}

TEST_F(ResultActions, ForeignOrBrokenLauncherIsReportedAndLeavesNoListBehind) {
    // The list files are made in a temporary folder of the test's own, to see that none stays.
    const QString tempFolder = Root + "tmp";
    ASSERT_TRUE(QDir().mkpath(tempFolder));
    // Kept to be put back at the end; a null value means the variable was not set at all.
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", tempFolder.toLocal8Bit());

    // It has the launcher's file name and may be executed, but lacks the mark, so only the
    // identity test can turn it down.
    const QString foreign = Write("Quillet", "#!/bin/sh\n");
    QFile(foreign).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Ours by its mark, but not a program that can be started.
    const QString unstartable = Root + "unstartable/Quillet";
    QDir().mkpath(QFileInfo(unstartable).path());
    ASSERT_TRUE(QFile::copy(STANDIN_LAUNCHER, unstartable));
    // Without the execute right the copy still carries the mark but can't be started.
    QFile(unstartable).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Makes sure this launcher gets past the identity test, so that its failure below comes from
    // the start itself.
    ASSERT_TRUE(IsMakerProgram(unstartable));

    for (const QString& launcher : {foreign, unstartable}) {
        Statuses.clear();
        Actions.LauncherPath = launcher;
        if (launcher == foreign) {
            EXPECT_FALSE(Actions.OpenSelectedHit());
            EXPECT_EQ(Statuses, QStringList{launcher + "は存在しません。"});
            // Cleared so that the comparison after the next call sees that call's message alone.
            Statuses.clear();
        }
        EXPECT_FALSE(Actions.SendResultsToEditor({Hit})) << launcher.toStdString();
        EXPECT_EQ(Statuses, QStringList{launcher + "は存在しません。"});
        EXPECT_EQ(QDir(tempFolder).entryList(QDir::Files), QStringList()) << launcher.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(Log()));
    // An unset variable is unset again, since setting it to an empty value would not be the same
    // state.
    if (oldTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTemp);
}

TEST_F(ResultActions, ListKindsAreByteExact) {
    Cond.CheckBoxSub = true;
    Cond.CheckBoxRegexp = true;
    const QString detail1 = EditorListLine(Hit, "2", "two needle");
    const QString detail2 = EditorListLine(Root + "gone.txt", "-1", "保存に失敗しました。");
    // Each title is followed by its values behind a tab. The two option lines are there because of
    // the two switches set above.
    const QStringList header = {"[検索ディレクトリ]", "\t" + Dir.path(), "[検索文字列]", "\tneedle",
                                "[対象ファイル名]",   "\t*.txt",         "[検索オプション]",
                                "\tサブフォルダを含める(&U)", "\t正規表現(&E)"};
    // Kinds 0 and 1 list the paths handed in, kinds 2 and 3 the rows of the grid, which is why the
    // message about gone.txt appears though only Hit is passed. The odd kinds put the header in
    // front.
    const QStringList kinds[] = {
        {Hit},
        header + QStringList{Hit},
        {detail1, detail2},
        header + QStringList{detail1, detail2},
    };
    for (int kind = 0; kind < 4; ++kind) {
        Actions.ComboBoxFileType = kind;
        // WaitForLog() returns the first log that isn't empty, so a leftover one would be taken
        // for this kind's.
        QFile::remove(Log());
        ASSERT_TRUE(Actions.SendResultsToEditor({Hit})) << kind;
        const QByteArray log = WaitForLog();
        // The log starts with the argument on a line of its own; everything after that line break
        // is compared with the list's UTF-16 bytes.
        const qsizetype firstLine = log.indexOf('\n');
        ASSERT_GT(firstLine, 0);
        // Skips the three characters of "/S=" to get the path of the list file.
        const QString listFile = QString::fromUtf8(log.left(firstLine)).mid(3);
        EXPECT_TRUE(log.startsWith("/S=" + QDir::tempPath().toUtf8() + "/mgr")) << log.left(firstLine).data();
        EXPECT_TRUE(listFile.endsWith(".tmp"));
        EXPECT_EQ(log.mid(firstLine + 1), Utf16LeLines(kinds[kind])) << kind;
        EXPECT_FALSE(QFileInfo::exists(listFile)) << "the list is gone once the launcher has ended";
    }
    // A path shorter than its field is padded to 39 characters; a longer one stays whole.
    EXPECT_EQ(EditorListLine("/tmp/a.txt", "2", "two").indexOf(u'2'), 39);
    // 5 + 40 + 4 = 49 characters, more than 39, so the line number follows at index 49. Neither
    // path contains a 2, so the search can only find that field.
    const QString longPath = "/tmp/" + QString(40, u'x') + ".txt";
    EXPECT_EQ(EditorListLine(longPath, "2", "two").indexOf(u'2'), longPath.size());
}

TEST_F(ResultActions, ActionsAreInertWithTheHeaderAlone) {
    Grid.ClearResults();
    EXPECT_FALSE(Actions.SendResultsToEditor({Hit}));
    EXPECT_FALSE(Actions.OpenSelectedHit());
    EXPECT_FALSE(Grid.SaveAsCSV(Root + "out.csv"));
    EXPECT_FALSE(Grid.SaveAsTSV(Root + "out.txt"));
    // A refused save must not even create an empty file.
    EXPECT_FALSE(QFileInfo::exists(Root + "out.csv"));
    EXPECT_FALSE(QFileInfo::exists(Root + "out.txt"));
    EXPECT_FALSE(QFileInfo::exists(Log()));
}

TEST(ProgramIdentity, OnlyOurMarkedProgramsPass) {
    EXPECT_TRUE(IsMakerProgram(STANDIN_LAUNCHER));
    EXPECT_FALSE(IsMakerProgram("/bin/sh"));
    EXPECT_FALSE(IsMakerProgram(""));
    EXPECT_FALSE(IsMakerProgram("/nonexistent/Quillet"));

    QTemporaryDir dir;
    // The file is closed, and its bytes flushed, when f goes out of scope, before the caller opens
    // the returned path.
    const auto file = [&dir](const char* Name, const QByteArray& Bytes) {
        QFile f(dir.filePath(Name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
        return f.fileName();
    };
    // 18 letters and the closing zero. The length is spelled out because QByteArray would
    // otherwise stop at the first zero.
    const QByteArray key("QuilletVersionInfo\0", 19);
    // Without the key the company is empty; with the key but no complete company entry it is
    // "UnKnown", also when the data ends right after the entry's name. The key may stand at the
    // start or further in. In "\0001.0" the escape takes three digits, leaving the text "1.0".
    const struct {
        const char* Name;
        QByteArray Bytes;
        QString Company;
    } cases[] = {
        {"plain", "no block here", ""},
        {"nocompany", "x" + key + QByteArray("FileVersion\0001.0\0\0", 18), "UnKnown"},
        {"other", key + QByteArray("CompanyName\0Other\0\0", 19), "Other"},
        {"cut", key + QByteArray("CompanyName", 11), "UnKnown"},
    };
    for (const auto& c : cases) {
        TFileInfo info;
        info.SetFileName(file(c.Name, c.Bytes));
        EXPECT_EQ(info.CompanyName(), c.Company) << c.Name;
    }
    TFileInfo ours;
    ours.SetFileName(STANDIN_LAUNCHER);
    EXPECT_EQ(ours.CompanyName(), kMakerCompanyName);
}

TEST_F(ResultActions, PreviewMarksTheClickedLineOfASearch) {
    TGrepHost host;
    TGrepHistories histories;
    // The driver shares Cond with the actions, so its search uses the same "needle" that the
    // preview is asked for below.
    TGrepDriver driver(Cond, host, histories);
    driver.StartSearch();
    TMorvaEditorExGrep preview;
    preview.resize(400, 300);
    Actions.Preview = &preview;
    Actions.Driver = &driver;
    Actions.ShowHitPreview();
    EXPECT_EQ(preview.FFileName, Hit);
    EXPECT_EQ(preview.PGrepLine, 1);
    EXPECT_TRUE(preview.IsMarkedHitRow(1));
    EXPECT_FALSE(preview.IsMarkedHitRow(0));
    EXPECT_EQ(preview.FindString(), "needle");

    Grid.SetRow(2); // a message row shows nothing new
    Actions.ShowHitPreview();
    EXPECT_EQ(preview.PGrepLine, 1);
}

TEST_F(ResultActions, PreviewBringsTheHitLineIntoViewWithoutTheFocus) {
    std::string text;
    // A thousand lines can't fit into a view 150 pixels high, so the preview has to scroll, and
    // every line holds a match, so the mark must pick the right one.
    for (int k = 1; k <= 1000; ++k)
        text += "line " + std::to_string(k) + " needle\r\n";
    const QString file = Write("long.txt", QByteArray::fromStdString(text));
    TMorvaEditorExGrep preview;
    preview.resize(400, 150);
    preview.show();
    // Checks the condition the test is about: the view must move even though the preview has no
    // focus.
    ASSERT_FALSE(preview.hasFocus());
    // Down the file, back up, to the first lines and the last one.
    for (const int line : {997, 500, 3, 1000}) {
        ASSERT_TRUE(preview.ShowGrepLine(file, line, 0));
        // ShowGrepLine() takes lines from one, LineToRow() from zero.
        const int row = preview.LineToRow(line - 1);
        EXPECT_TRUE(preview.IsMarkedHitRow(row)) << line;
        EXPECT_LE(preview.TopRow(), row) << line;
        // The row after the last visible one is already out of view, hence the strict comparison.
        EXPECT_LT(row, preview.TopRow() + preview.VisibleRowCount()) << line;
    }
}

} // namespace
