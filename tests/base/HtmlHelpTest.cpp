/*
 * Checks how help commands become calls on a viewer, using a viewer that writes each call into a
 * list. The fixture hands the viewer to THTMLHelp, calls Loaded and sets the global
 * ApplicationHelpFile, and the tests then send commands and compare the list. That is why the
 * expected lists start with the init made during set-up.
 */
#include "base/system/HtmlHelp.h"
#include "base/system/ProgramFiles.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Records what the help component asks of its viewer.
struct TRecordingViewer final : THelpViewer {
    QStringList* Calls;
    // Answer of the topic and context calls. The popup call ignores it and succeeds, so a fallback
    // from context to popup ends there.
    bool Shows = true;
    QString Error;
    explicit TRecordingViewer(QStringList* Log) : Calls(Log) {}
    int Initialize() override {
        Calls->append(QStringLiteral("init"));
        return 5;
    }
    bool DisplayTopic(const QString& File) override {
        Calls->append(QStringLiteral("topic ") + File);
        return Shows;
    }
    bool DisplayContext(const QString& File, int Context) override {
        Calls->append(QStringLiteral("context %1 %2").arg(File).arg(Context));
        return Shows;
    }
    bool DisplayTextPopup(const QString& File, int Id, QPoint At) override {
        Calls->append(QStringLiteral("popup %1 %2 %3,%4").arg(File).arg(Id).arg(At.x()).arg(At.y()));
        return true;
    }
    void CloseAll() override { Calls->append(QStringLiteral("close")); }
    QString LastError() override { return Error; }
};

class HelpRouting : public testing::Test {
protected:
    void SetUp() override {
        // Ownership moves into Help, while the raw pointer lets a test change the viewer's
        // answers. It is valid only as long as Help lives.
        auto Owned = std::make_unique<TRecordingViewer>(&Calls);
        Viewer = Owned.get();
        Help = std::make_unique<THTMLHelp>(std::move(Owned));
        Help->Loaded();
        ApplicationHelpFile = QStringLiteral("/opt/q/Quillet.CHM");
    }
    void TearDown() override { ApplicationHelpFile.clear(); }

    // Declared before Help and therefore destroyed after it, so a viewer call made while Help goes
    // away still finds the list.
    QStringList Calls;
    TRecordingViewer* Viewer = nullptr;
    std::unique_ptr<THTMLHelp> Help;
};

TEST_F(HelpRouting, CommandsReachTheViewer) {
    bool CallHelp = true;
    EXPECT_FALSE(Help->ApplicationHelp(HELP_CONTEXT, 12, CallHelp));
    EXPECT_FALSE(CallHelp);
    Help->ApplicationHelp(HELP_CONTENTS, 0, CallHelp);
    Help->ApplicationHelp(HELP_FINDER, 0, CallHelp);
    // The position is packed with x in the low 16 bits and y above them, here 100 and 200. It
    // makes no viewer call itself and shows up in the later popup.
    Help->ApplicationHelp(HELP_SETPOPUP_POS, (200 << 16) | 100, CallHelp);
    // From here the context call fails, so HELP_CONTEXTPOPUP is recorded twice: first as a
    // context, then as a popup from cshelp.txt. The unknown command 99 adds nothing.
    Viewer->Shows = false;
    Help->ApplicationHelp(HELP_CONTEXTPOPUP, 9, CallHelp);
    Help->ApplicationHelp(HELP_QUIT, 0, CallHelp);
    Help->ApplicationHelp(99, 0, CallHelp);
    EXPECT_EQ(Help->Cookie, 5);
    EXPECT_EQ(Calls, (QStringList{
                         QStringLiteral("init"),
                         QStringLiteral("context /opt/q/Quillet.CHM 12"),
                         QStringLiteral("topic /opt/q/Quillet.CHM"),
                         QStringLiteral("topic /opt/q/Quillet.CHM"),
                         QStringLiteral("context /opt/q/Quillet.CHM 9"),
                         QStringLiteral("popup /opt/q/Quillet.CHM::/cshelp.txt 9 100,200"),
                         QStringLiteral("close"),
                     }));
}

TEST_F(HelpRouting, OtherHelpFilesAreLeftToTheOrdinaryHelp) {
    ApplicationHelpFile = QStringLiteral("x.hlp");
    bool CallHelp = false;
    EXPECT_FALSE(Help->ApplicationHelp(HELP_CONTEXT, 0, CallHelp));
    // CallHelp set to true passes the command on; for a .chm file it comes back false.
    EXPECT_TRUE(CallHelp);
    EXPECT_EQ(Calls, QStringList{QStringLiteral("init")});
}

TEST_F(HelpRouting, ContentsTakeABareNameFromTheProgramFolder) {
    ShowHelpContents(QStringLiteral("manual.chm"));
    EXPECT_EQ(ApplicationHelpFile, GetExeDirW() + QStringLiteral("manual.chm"));
    ShowHelpContents(QStringLiteral("/usr/share/doc/q/manual.chm"));
    // An empty name keeps the file set by the call before, so the same topic is recorded again.
    ShowHelpContents(QString());
    EXPECT_EQ(Calls, (QStringList{QStringLiteral("init"), QStringLiteral("topic ") + GetExeDirW() + QStringLiteral("manual.chm"),
                                  QStringLiteral("topic /usr/share/doc/q/manual.chm"),
                                  QStringLiteral("topic /usr/share/doc/q/manual.chm")}));
}

TEST_F(HelpRouting, ViewerFailureIsReportedInAMessageBox) {
    Viewer->Shows = false;
    Viewer->Error = QStringLiteral("トピックがありません");
    QString Shown;
    // Queued before the command because the modal box holds that call until it is closed. The
    // timer fires inside the box's own event loop, reads the text and accepts.
    QTimer::singleShot(0, [&] {
        if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            Shown = Box->text();
            Box->accept();
        }
    });
    bool CallHelp = true;
    Help->ApplicationHelp(HELP_CONTENTS, 0, CallHelp);
    EXPECT_EQ(Shown, QStringLiteral("トピックがありません"));
}

} // namespace
