// Commands that hand work to the desktop say why in a box when the desktop cannot take it: the
// desktop and documents folders, the terminal standing for the command prompt, the help and the mail program.
#include "tests/mainwindow/MainWindowFixture.h"

#include "encoding/EncodingCodes.h"
#include "tools/MailCompose.h"
#include "editor/MorvaEditorSP.h"
#include "services/ShellServices.h"
#include "base/system/SpecialFolders.h"
#include "services/OpenerThreads.h"
#include "tests/support/ModalAnswerer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

namespace {

class ShellFailures : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        FSavedOpener = DesktopUrlOpener;
        FSavedHome = qgetenv("HOME");
        FSavedPath = qgetenv("PATH");
        qputenv("HOME", Dir.path().toLocal8Bit());
        MakeForm();
        Form->ShowNoticeBox = [this](const QString& Text, int, int) {
            Notices << Text;
            return 1;
        };
    }
    void TearDown() override {
        DesktopUrlOpener = FSavedOpener;
        qputenv("HOME", FSavedHome);
        qputenv("PATH", FSavedPath);
        MainWindowTest::TearDown();
    }

    QStringList Notices;

private:
    std::function<bool(const QUrl&)> FSavedOpener;
    QByteArray FSavedHome, FSavedPath;
};

TEST_F(ShellFailures, FoldersThatCannotBeShownSayWhy) {
    QStringList Opened;
    DesktopUrlOpener = [&Opened](const QUrl& Url) {
        Opened << Url.toLocalFile();
        return false; // no desktop handler installed
    };
    const QString Desktop = GetSpecialFolderPathW(CSIDL_DESKTOPDIRECTORY);
    QDir().rmpath(Desktop);
    Form->Action(QStringLiteral("SpTBXItem19"))->trigger();
    ASSERT_TRUE(SettleOpeners());
    ASSERT_EQ(Notices.size(), 1);
    EXPECT_TRUE(Notices[0].endsWith(QStringLiteral("\r\nフォルダが存在しません。"))) << Notices[0].toStdString();
    EXPECT_TRUE(Opened.isEmpty());

    const QString Documents = GetSpecialFolderPathW(CSIDL_PERSONAL);
    ASSERT_TRUE(QDir().mkpath(Documents));
    Form->Action(QStringLiteral("SpTBXItem22"))->trigger();
    ASSERT_TRUE(SettleOpeners());
    ASSERT_EQ(Notices.size(), 2);
    EXPECT_EQ(Notices[1], Documents + QStringLiteral("\r\nフォルダを開くプログラムを起動できませんでした。"));
    EXPECT_EQ(Opened, QStringList{Documents});
}

TEST_F(ShellFailures, ATerminalThatCannotStartAndAMissingHelpFileSayWhy) {
    qputenv("PATH", Dir.path().toLocal8Bit());
    Form->Action(QStringLiteral("SpTBXItem24"))->trigger();
    EXPECT_EQ(Notices, QStringList{QStringLiteral("端末 (x-terminal-emulator) を起動できませんでした。")});

    QString Shown;
    QTimer Answer;
    QObject::connect(&Answer, &QTimer::timeout, [&Shown] {
        if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            Shown = Box->text();
            Box->done(QMessageBox::Ok);
        }
    });
    Answer.start(5);
    Form->Action(QStringLiteral("ActionShowHelp"))->trigger();
    EXPECT_TRUE(Shown.startsWith(QStringLiteral("ヘルプファイルが見つかりません: "))) << Shown.toStdString();
    EXPECT_TRUE(Shown.endsWith(QStringLiteral("Quillet.chm"))) << Shown.toStdString();
}

// The document goes to the desktop's mail hand-over as one argument: every line followed by CR LF,
// no subject and no recipient. A hand-over that finds no mail program, a missing hand-over and a
// document too large for one argument each say why in a box; the large one is never cut.
TEST_F(ShellFailures, MailGoesToTheHandOverProgramOrSaysWhy) {
    const QString Received = Dir.filePath(QStringLiteral("received"));
    const QString Fake = Dir.filePath(QStringLiteral("xdg-email"));
    const auto WriteFake = [&](int ExitCode) {
        QFile Script(Fake);
        ASSERT_TRUE(Script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The list appears whole, by a rename, so the test never reads it half written.
        Script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '%1.part'\n"
                                    "/bin/mv '%1.part' '%1'\nexit %2\n")
                         .arg(Received)
                         .arg(ExitCode)
                         .toUtf8());
        Script.close();
        Script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    qputenv("PATH", Dir.path().toLocal8Bit());
    TMorvaEditorSP* Editor = Form->NewEditor(QString());
    Editor->SetText(WideToSJIS(QStringLiteral("a&b=1 +c%\r\n日本語")));

    WriteFake(0);
    Form->Action(QStringLiteral("ActionSendMail"))->trigger();
    ASSERT_TRUE(PumpUntil([&] { return QFileInfo(Received).size() > 0; }));
    QFile Arguments(Received);
    ASSERT_TRUE(Arguments.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(Arguments.readAll()).split(QChar(0), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("--body"), QStringLiteral("a&b=1 +c%\r\n日本語\r\n")}));
    PumpFor(300);
    EXPECT_TRUE(Notices.isEmpty()) << Notices.join(u'|').toStdString();

    QFile::remove(Received);
    WriteFake(3);
    Form->Action(QStringLiteral("ActionSendMail"))->trigger();
    ASSERT_TRUE(PumpUntil([&] { return !Notices.isEmpty(); }));
    EXPECT_EQ(Notices, QStringList{QStringLiteral("メールソフトへの文字列送信に失敗しました。\r\nメールソフトが設定されていません。")});

    // Far beyond one argument: refused before anything starts.
    Notices.clear();
    QFile::remove(Received);
    Editor->SetText(std::string(200000, 'x'));
    Form->Action(QStringLiteral("ActionSendMail"))->trigger();
    EXPECT_EQ(Notices, QStringList{QStringLiteral("メールソフトへの文字列送信に失敗しました。\r\n") +
                                   MailStartReason(TMailStart::TooLong)});
    PumpFor(300);
    EXPECT_FALSE(QFileInfo::exists(Received));

    Notices.clear();
    QFile::remove(Fake);
    Editor->SetText("short");
    Form->Action(QStringLiteral("ActionSendMail"))->trigger();
    EXPECT_EQ(Notices, QStringList{QStringLiteral("メールソフトへの文字列送信に失敗しました。\r\n") +
                                   MailStartReason(TMailStart::NoProgram)});
}

// The desktop's opener starts but cannot hand the file on (its program for the type is missing):
// what it said comes in the box. Messages of a program it did start are not its failure.
TEST_F(ShellFailures, AFileTheDesktopCannotOpenSaysWhatTheOpenerSaid) {
    const QString Opener = Dir.filePath(QStringLiteral("xdg-open"));
    const auto WriteOpener = [&](const char* Script) {
        QFile File(Opener);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.write(Script);
        File.close();
        File.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    qputenv("PATH", Dir.path().toLocal8Bit() + ":" + qgetenv("PATH"));
    const QString Document = WriteTestFile(Dir, "run.sh", "echo hi\n");

    WriteOpener("#!/bin/sh\necho 'xdg-open: x-terminal-emulator: not found' >&2\nexit 3\n");
    QStringList Reports;
    OpenFileInThread(Document, [&Reports](const QString& Message) { Reports << Message; }, Form.get());
    ASSERT_TRUE(SettleOpeners());
    ASSERT_TRUE(PumpUntil([&] { return !Reports.isEmpty(); }));
    EXPECT_EQ(Reports[0], Document + QStringLiteral("\r\nファイルを開くプログラムを起動できませんでした。\r\n"
                                                    "xdg-open: x-terminal-emulator: not found"));

    // The launcher's start of an entry (it stays open) says so in a box of its own.
    {
        ModalAnswerer Answers({mrAbort});
        RunProgram(Document);
        ASSERT_TRUE(SettleOpeners());
        ASSERT_TRUE(PumpUntil([&] { return !Answers.Texts.empty(); }));
        EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("x-terminal-emulator: not found")))
            << Answers.Texts[0].toStdString();
    }

    WriteOpener("#!/bin/sh\necho 'Gtk-WARNING: cannot open display' >&2\nexit 0\n");
    Reports.clear();
    OpenFileInThread(Document, [&Reports](const QString& Message) { Reports << Message; }, Form.get());
    ASSERT_TRUE(SettleOpeners());
    QCoreApplication::processEvents();
    EXPECT_TRUE(Reports.isEmpty());
}

} // namespace
