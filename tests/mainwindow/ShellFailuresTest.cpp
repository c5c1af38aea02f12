// Commands that hand work to the desktop say why in a box when the desktop cannot take it: the
// desktop and documents folders, the terminal standing for the command prompt, the help and the mail program.
#include "MainWindowFixture.h"

#include "EncodingCodes.h"
#include "MorvaEditorSP.h"
#include "ShellServices.h"
#include "SystemHelpers.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <QUrlQuery>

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
    ASSERT_EQ(Notices.size(), 1);
    EXPECT_TRUE(Notices[0].endsWith(QStringLiteral("\r\nフォルダが存在しません。"))) << Notices[0].toStdString();
    EXPECT_TRUE(Opened.isEmpty());

    const QString Documents = GetSpecialFolderPathW(CSIDL_PERSONAL);
    ASSERT_TRUE(QDir().mkpath(Documents));
    Form->Action(QStringLiteral("SpTBXItem22"))->trigger();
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

// The document goes to the mail program as the body of a mail URL, characters that a query would
// take as its own kept; with no program to take it a box says so.
TEST_F(ShellFailures, MailWithoutAMailProgramSaysWhy) {
    TMorvaEditorSP* Editor = Form->NewEditor(QString());
    Editor->SetText(WideToSJIS(QStringLiteral("a&b=1 +c%\r\n日本語")));
    QList<QUrl> Sent;
    bool Started = false;
    DesktopUrlOpener = [&Sent, &Started](const QUrl& Url) {
        Sent << Url;
        return Started;
    };
    Form->Action(QStringLiteral("ActionSendMail"))->trigger();
    EXPECT_EQ(Notices, QStringList{QStringLiteral("メールソフトへの文字列送信に失敗しました。\r\nメールソフトを起動できませんでした。")});
    ASSERT_EQ(Sent.size(), 1);
    EXPECT_EQ(Sent[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(QUrlQuery(Sent[0]).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QStringLiteral("a&b=1 +c%\r\n日本語"));

    Started = true;
    Form->Action(QStringLiteral("ActionSendMail"))->trigger();
    EXPECT_EQ(Sent.size(), 2);
    EXPECT_EQ(Notices.size(), 1);
}

} // namespace
