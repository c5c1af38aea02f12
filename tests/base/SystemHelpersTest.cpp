/*
 * Tests the helpers between the program and its platform: version checks and texts, the ini file
 * name, fonts, user folders, the trash and the routing of help commands. Simple cases pass values
 * straight to a helper. The folder tests redirect XDG_DATA_HOME into a temporary tree, and the
 * help tests put a recording viewer behind THTMLHelp and compare its log with the expected calls.
 * The version resource, the environment variable and ApplicationHelpFile are shared by the whole
 * process, so the tests that set them reset them afterwards.
 */
#include "base/HtmlHelp.h"
#include "base/StringHelpers.h"
#include "base/SystemHelpers.h"
#include "tests/base/TempTree.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>

#include <gtest/gtest.h>

TEST(SystemHelpers, VersionTests) {
    // The major number decides before the minor one: 10.0 must pass as Windows 7 or later although
    // its minor 0 is below the 1 of 6.1.
    struct Case {
        TOSVersion Version;
        bool XP, Vista, Seven;
    } Cases[] = {
        {{5, 0}, false, false, false}, {{5, 1}, true, false, false}, {{6, 0}, true, true, false},
        {{6, 1}, true, true, true},    {{6, 2}, true, true, true},    {{10, 0}, true, true, true},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(IsXPOrLater(C.Version), C.XP) << C.Version.Major << '.' << C.Version.Minor;
        EXPECT_EQ(IsVistaOrLater(C.Version), C.Vista) << C.Version.Major << '.' << C.Version.Minor;
        EXPECT_EQ(IsWindows7OrLater(C.Version), C.Seven) << C.Version.Major << '.' << C.Version.Minor;
    }
    EXPECT_TRUE(IsVistaOrLater() && IsWindows7OrLater());
}

TEST(SystemHelpers, VersionTextsFromTheVersionStrings) {
    // The fourth number becomes the build and the first three the release; the flag only changes
    // the word between them.
    EXPECT_EQ(VersionTextOf(QStringLiteral("2.0.1.123"), false), "r.2.0.1 Build 123");
    EXPECT_EQ(VersionTextOf(QStringLiteral("2.0.1.123"), true), "r.2.0.1 Beta 123");

    // No resource at all gives a message, in Shift-JIS bytes and therefore converted before
    // comparing. A resource without the wanted string gives an empty text instead.
    SetVersionResource(std::nullopt);
    EXPECT_EQ(LocaleSJISToWide(GetVersionInfoText(QStringLiteral("FileVersion"))),
              QStringLiteral("バージョン情報がありません。"));
    SetVersionResource(TVersionResource{});
    EXPECT_EQ(GetVersionInfoText(QStringLiteral("FileVersion")), "");

    TVersionResource Resource;
    // The first translation forms part of the lookup key, here
    // \StringFileInfo\041103A4\FileVersion. ProductName is stored under the second one only and so
    // is not found.
    Resource.Translations = {QStringLiteral("041103A4"), QStringLiteral("040904B0")};
    Resource.Strings.insert(QStringLiteral("\\StringFileInfo\\041103A4\\FileVersion"), QStringLiteral("2.1.0.7"));
    Resource.Strings.insert(QStringLiteral("\\StringFileInfo\\040904B0\\ProductName"), QStringLiteral("Quillet"));
    SetVersionResource(Resource);
    EXPECT_EQ(GetVersionText(false), "r.2.1.0 Build 7");
    EXPECT_EQ(GetVersionInfoText(QStringLiteral("ProductName")), "") << "only the first translation is read";
    // Leaves no version resource behind for tests that run later.
    SetVersionResource(std::nullopt);
}

TEST(SystemHelpers, ProductIniFileBesideTheProgram) {
    // Quillet2 shares Quillet.ini, while other programs use their own name. A dot in a folder name
    // must not pass for the start of an extension: in /opt/v2.0/LoadQuillet there is none to
    // replace, so .ini is appended. The style is an argument, which lets both path forms be tested
    // on one system.
    struct Case {
        const char* Program;
        PathStyle Style;
        const char* Ini;
    } Cases[] = {
        {"C:\\Apps\\Quillet2.exe", PathStyle::Windows, "C:\\Apps\\Quillet.ini"},
        {"C:\\v2.0\\Quillet2.exe", PathStyle::Windows, "C:\\v2.0\\Quillet.ini"},
        {"C:\\Apps\\grep.exe", PathStyle::Windows, "C:\\Apps\\grep.ini"},
        {"/opt/quillet/Quillet2", PathStyle::Posix, "/opt/quillet/Quillet.ini"},
        {"/opt/v2.0/LoadQuillet", PathStyle::Posix, "/opt/v2.0/LoadQuillet.ini"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ProgramIniFileNameOf(QString::fromUtf8(C.Program), C.Style), QString::fromUtf8(C.Ini)) << C.Program;
    EXPECT_EQ(GetProgramIniFileName(), ProgramIniFileNameOf(QCoreApplication::applicationFilePath()));
    // The closing slash lets callers append a file name directly.
    EXPECT_TRUE(GetExeDirW().endsWith(u'/'));
}

TEST(SystemHelpers, FixedPitchFontsAndUserText) {
    // The stale entry shows that the call replaces the list and does not add to it.
    QStringList Names = {QStringLiteral("stale")};
    GetFixedPitchFontNames(Names);
    EXPECT_FALSE(Names.contains(QStringLiteral("stale")));
    EXPECT_FALSE(Names.contains(QStringLiteral("Noto Sans CJK JP"))) << "a proportional face";
    // A dual-width Japanese face is fixed-pitch although the font database calls it proportional.
    if (QFontDatabase::hasFamily(QStringLiteral("Noto Sans Mono CJK JP"))) {
        EXPECT_TRUE(Names.contains(QStringLiteral("Noto Sans Mono CJK JP")));
    }
    for (const QString& Name : Names) {
        const QFontMetricsF Metrics{QFont(Name)};
        // A font qualifies by the database's word or by its measure: a narrow i and a wide W
        // advance equally only if the Latin letters share one width.
        EXPECT_TRUE(QFontDatabase::isFixedPitch(Name) || Metrics.horizontalAdvance(u'i') == Metrics.horizontalAdvance(u'W'))
            << Name.toStdString();
        // Windows lists the vertical variants of East Asian fonts under names that begin with @.
        EXPECT_FALSE(Name.startsWith(u'@'));
    }

    const QString Text = GetUserAndComputerText();
    EXPECT_TRUE(Text.startsWith(QStringLiteral("USERNAME: ")));
    EXPECT_TRUE(Text.endsWith(QStringLiteral("  PCNAME: ") + QSysInfo::machineHostName()));
}

// Points the user data folder into the temporary tree, so that the trash test moves files there
// and not into the real trash of whoever runs it.
class SystemFolders : public TempTree {
protected:
    void SetUp() override {
        // The tree must exist before MakeFolder and PathOf are used.
        TempTree::SetUp();
        Saved = qgetenv("XDG_DATA_HOME");
        MakeFolder(QStringLiteral("share"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(PathOf(QStringLiteral("share"))));
    }
    void TearDown() override {
        // qgetenv returns a null array for an unset variable and an empty one for a variable set
        // to nothing, so the exact former state can be restored.
        if (Saved.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", Saved);
    }
    QByteArray Saved;
};

TEST_F(SystemFolders, MakerFolderLiesInTheUserDataFolder) {
    EXPECT_EQ(GetMakerAppDataDir(), PathOf(QStringLiteral("share/MorvaSoft")));
    EXPECT_EQ(GetSpecialFolderPathW(CSIDL_APPDATA), PathOf(QStringLiteral("share")));
    // An unknown folder number gives an empty path.
    EXPECT_EQ(GetSpecialFolderPathW(0x7777), QString());
}

TEST_F(SystemFolders, DeleteMovesFilesToTheTrashAndLeavesTheRest) {
    const QString File = MakeFile(QStringLiteral("old.txt"), "keep me");
    MakeFolder(QStringLiteral("folder"));
    DeleteToRecycleBinW(File);
    // A folder and a missing file are passed over without an error; only the plain file is moved.
    DeleteToRecycleBinW(PathOf(QStringLiteral("folder")));
    DeleteToRecycleBinW(PathOf(QStringLiteral("missing.txt")));
    EXPECT_FALSE(QFile::exists(File));
    // The freedesktop trash keeps files under Trash/files in the data folder. Finding the content
    // there proves a move, not a deletion.
    EXPECT_EQ(Contents(QStringLiteral("share/Trash/files/old.txt")), "keep me");
    EXPECT_TRUE(QDir(PathOf(QStringLiteral("folder"))).exists());
}

namespace {

// Records what the help component asks of its viewer.
struct TRecordingViewer final : THelpViewer {
    // Points to the fixture's list, which has to outlive the viewer.
    QStringList* Calls;
    // The answer of the topic and context calls; false plays a viewer that cannot show the page.
    // The popup succeeds regardless.
    bool Shows = true;
    QString Error;
    explicit TRecordingViewer(QStringList* Log) : Calls(Log) {}
    int Initialize() override {
        Calls->append(QStringLiteral("init"));
        // A recognisable number that must turn up later as Help->Cookie.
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
        auto Owned = std::make_unique<TRecordingViewer>(&Calls);
        // The pointer is taken before ownership moves to THTMLHelp, and is valid only as long as
        // Help lives.
        Viewer = Owned.get();
        Help = std::make_unique<THTMLHelp>(std::move(Owned));
        Help->Loaded();
        ApplicationHelpFile = QStringLiteral("/opt/q/Quillet.CHM");
    }
    void TearDown() override { ApplicationHelpFile.clear(); }

    // Declared before Help and so destroyed after it: the viewer can still log while it is being
    // torn down.
    QStringList Calls;
    TRecordingViewer* Viewer = nullptr;
    std::unique_ptr<THTMLHelp> Help;
};

TEST_F(HelpRouting, CommandsReachTheViewer) {
    bool CallHelp = true;
    // The result is false even for a handled command; CallHelp tells whether the ordinary help
    // should still run.
    EXPECT_FALSE(Help->ApplicationHelp(HELP_CONTEXT, 12, CallHelp));
    EXPECT_FALSE(CallHelp);
    Help->ApplicationHelp(HELP_CONTENTS, 0, CallHelp);
    Help->ApplicationHelp(HELP_FINDER, 0, CallHelp);
    // Packs y into the high word and x into the low word. Nothing is logged yet; the point 100,200
    // is kept for the next popup.
    Help->ApplicationHelp(HELP_SETPOPUP_POS, (200 << 16) | 100, CallHelp);
    // With the context page refused, the popup command falls back to the text popup from
    // cshelp.txt, so command 9 leaves two entries in the log.
    Viewer->Shows = false;
    Help->ApplicationHelp(HELP_CONTEXTPOPUP, 9, CallHelp);
    Help->ApplicationHelp(HELP_QUIT, 0, CallHelp);
    // An unknown command reaches the viewer with nothing.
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
    // Starts as false so that the change to true is visible.
    bool CallHelp = false;
    EXPECT_FALSE(Help->ApplicationHelp(HELP_CONTEXT, 0, CallHelp));
    EXPECT_TRUE(CallHelp);
    EXPECT_EQ(Calls, QStringList{QStringLiteral("init")});
}

TEST_F(HelpRouting, ContentsTakeABareNameFromTheProgramFolder) {
    // A bare name is completed with the program folder and stored in ApplicationHelpFile. A full
    // path is taken as it is, and an empty name shows the current file again, hence the repeated
    // last entry.
    ShowHelpContents(QStringLiteral("manual.chm"));
    EXPECT_EQ(ApplicationHelpFile, GetExeDirW() + QStringLiteral("manual.chm"));
    ShowHelpContents(QStringLiteral("/usr/share/doc/q/manual.chm"));
    ShowHelpContents(QString());
    EXPECT_EQ(Calls, (QStringList{QStringLiteral("init"), QStringLiteral("topic ") + GetExeDirW() + QStringLiteral("manual.chm"),
                                  QStringLiteral("topic /usr/share/doc/q/manual.chm"),
                                  QStringLiteral("topic /usr/share/doc/q/manual.chm")}));
}

TEST_F(HelpRouting, ViewerFailureIsReportedInAMessageBox) {
    Viewer->Shows = false;
    Viewer->Error = QStringLiteral("トピックがありません");
    QString Shown;
    // The message box runs its own event loop and holds up ApplicationHelp until it closes. The
    // timer is therefore queued first and fires inside that loop, where it reads the text and
    // accepts the box; otherwise the test would hang.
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
