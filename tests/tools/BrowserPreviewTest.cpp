// Opening the saved document in a configured browser: the program and its argument list, the
// refusal without a configured browser, and a real start that keeps every sign of a name.
#include "tools/BrowserPreview.h"

#include "platform/Cp932.h"
#include "settings/PrefsVariables.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives each test a small shell script as its browser and replaces the global StartBrowser hook
// with a recorder, so launches land in Started and no process runs. Prefs and StartBrowser outlive
// a test, so TearDown puts their old values back.
struct BrowserPreview : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Browser = Dir.filePath(QStringLiteral("browser"));
        QFile Program(Browser);
        ASSERT_TRUE(Program.open(QIODevice::WriteOnly));
        // Writes each argument on a line of its own next to itself.
        Program.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
        Program.close();
        // Without the execute right the script could not be run as a program.
        Program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SavedFirst = Prefs.FIEPath;
        SavedSecond = Prefs.FNNPath;
        SavedStart = StartBrowser;
        StartBrowser = [this](const TBrowserLaunch& Launch) { Started.push_back(Launch); };
    }
    void TearDown() override {
        Prefs.FIEPath = SavedFirst;
        Prefs.FNNPath = SavedSecond;
        StartBrowser = SavedStart;
    }

    QTemporaryDir Dir;
    QString Browser;
    std::vector<TBrowserLaunch> Started;
    std::string SavedFirst, SavedSecond;
    std::function<void(const TBrowserLaunch&)> SavedStart;
};

TEST_F(BrowserPreview, TheBrowserGetsTheDocumentsNameAsOneArgument) {
    // Blanks, quotes, a semicolon and $(x) would each matter to a shell; here they must stay
    // inside one list element.
    const QString Name = QStringLiteral("/w/my page \"1\"; $(x).html");
    const std::optional<TBrowserLaunch> Launch = BrowserLaunchFor(Browser, Name);
    ASSERT_TRUE(Launch);
    EXPECT_EQ(*Launch, (TBrowserLaunch{Browser, {Name}}));
}

TEST_F(BrowserPreview, NothingStartsWithoutAConfiguredBrowserOrAFileName) {
    struct Case {
        const char* Name;
        QString Program, File;
    } const Cases[] = {
        {"no program", QString(), QStringLiteral("/w/a.html")},
        {"blank program", QStringLiteral("   "), QStringLiteral("/w/a.html")},
        {"missing program", Dir.filePath(QStringLiteral("none")), QStringLiteral("/w/a.html")},
        {"a folder", Dir.path(), QStringLiteral("/w/a.html")},
        {"untitled document", Browser, QString()},
    };
    for (const Case& C : Cases)
        EXPECT_FALSE(BrowserLaunchFor(C.Program, C.File)) << C.Name;
}

TEST_F(BrowserPreview, EachBrowserUsesItsOwnSetting) {
    // The preferences hold CP932 bytes, so the path is converted first. Only the first browser is
    // set, hence exactly one recorded launch after two calls.
    Prefs.FIEPath = cp932::FromUnicode(Browser);
    Prefs.FNNPath.clear();
    EXPECT_TRUE(PreviewInBrowser(bnFirst, QStringLiteral("/w/a.html")));
    EXPECT_FALSE(PreviewInBrowser(bnSecond, QStringLiteral("/w/a.html")));
    ASSERT_EQ(Started.size(), 1u);
    EXPECT_EQ(Started[0], (TBrowserLaunch{Browser, {QStringLiteral("/w/a.html")}}));
}

TEST_F(BrowserPreview, TheStartedProgramReceivesTheNameUnchanged) {
    // Brings back the real starter that SetUp replaced, since this test needs the script to run.
    StartBrowser = SavedStart;
    const QString Name = Dir.filePath(QStringLiteral("a b \"c\" ;& $(d) `e`.html"));
    Prefs.FNNPath = cp932::FromUnicode(Browser);
    // Nothing creates the file called Name, so the preview has to start without it being there.
    ASSERT_TRUE(PreviewInBrowser(bnSecond, Name));
    QFile Args(Browser + QStringLiteral(".args"));
    QElapsedTimer Clock;
    Clock.start();
    // The shell creates the output file empty before it prints, so the wait is for content and not
    // just for existence; it gives up after ten seconds.
    while (!(Args.exists() && Args.size() > 0) && Clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(Args.open(QIODevice::ReadOnly));
    // The script ends each argument with a line feed. A name split at its blanks would give
    // several lines, so a single line equal to Name proves that it arrived whole.
    EXPECT_EQ(QString::fromUtf8(Args.readAll()), Name + u'\n');
}

} // namespace
