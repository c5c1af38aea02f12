// The view-source loader: the browser's version class, the page file it finds in its arguments and
// the launcher start it makes.
#include "companions/ViewSourceLoader.h"
#include "tests/support/EventPump.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The table pins both sides of each step: 7.50 still gives 5 while 7.51 gives 0, and 4.70 alone
// gives 3, between 4.69 with 2 and 4.71 with 4. The text has to be a number as a whole, so an
// empty string, "abc" and "6.0x" all give 0.
TEST(ViewSourceLoader, BrowserVersionClasses) {
    const struct {
        const char* Version;
        int Class;
    } Cases[] = {
        {"6.0", 5}, {"5.50", 5}, {"5.5", 5}, {"7.50", 5}, {"7.51", 0}, {"4.72", 4}, {"4.71", 4},
        {"4.70", 3}, {"4.40", 2}, {"4.69", 2}, {"4.39", 0}, {"8.0", 0}, {"", 0}, {"abc", 0}, {"6.0x", 0},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(BrowserVersionClass(QString::fromLatin1(Case.Version)), Case.Class) << Case.Version;
    // No browser here has a version: the cache rename never happens.
    EXPECT_EQ(GetBrowserVersionClass(), 0);
}

// A single argument is taken as it stands, even without a slash. Several are taken as one path
// that was split at its blanks: they are joined with a blank each, and what comes before the path,
// such as "-x", is dropped. Several without any slash give an empty name.
TEST(ViewSourceLoader, SeveralArgumentsAreJoinedFromTheFirstSlashOn) {
    const struct {
        QStringList Arguments;
        QString File;
    } Cases[] = {
        {{QStringLiteral("page.htm")}, QStringLiteral("page.htm")},
        {{QStringLiteral("/tmp/my"), QStringLiteral("page.htm")}, QStringLiteral("/tmp/my page.htm")},
        {{QStringLiteral("-x"), QStringLiteral("/a"), QStringLiteral("b/c")}, QStringLiteral("/a b/c")},
        {{QStringLiteral("my"), QStringLiteral("page.htm")}, QString()},
        {{}, QString()},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(LoaderFileArgument(Case.Arguments), Case.File) << Case.Arguments.join(QLatin1Char('|')).toStdString();
}

TEST(ViewSourceLoader, TheLauncherIsStartedWithSlashHAndTheFullPathOnlyWhenBothExist) {
    QTemporaryDir Folder;
    const QString Launcher = Folder.filePath(QStringLiteral("Quillet"));
    const QString Page = Folder.filePath(QStringLiteral("a page.htm"));
    // The temporary QFile closes at the end of the statement and leaves an empty file behind,
    // which is enough because only its existence counts here.
    QFile(Launcher).open(QIODevice::WriteOnly);
    QFile(Page).open(QIODevice::WriteOnly);

    const auto Start = ViewSourceStart(Folder.path(), {QStringLiteral("a"), Page.mid(Page.indexOf(QLatin1Char(' ')) + 1)}, Folder.path());
    EXPECT_FALSE(Start); // "a" and "page.htm" hold no "/"
    // One relative name is looked up in the folder given as the last argument, and the start
    // carries the full path.
    const auto Relative = ViewSourceStart(Folder.path(), {QStringLiteral("a page.htm")}, Folder.path());
    ASSERT_TRUE(Relative);
    EXPECT_EQ(Relative->Program, Launcher);
    EXPECT_EQ(Relative->Arguments, QStringList{QStringLiteral("/H=") + Page});
    const QStringList Words = Page.split(QLatin1Char(' '));
    // The root as the current folder shows that a path joined from its words is already absolute
    // and does not depend on that folder.
    const auto Joined = ViewSourceStart(Folder.path(), Words, QDir::rootPath());
    ASSERT_TRUE(Joined);
    EXPECT_EQ(Joined->Arguments, QStringList{QStringLiteral("/H=") + Page});

    EXPECT_FALSE(ViewSourceStart(Folder.path(), {Folder.filePath(QStringLiteral("missing.htm"))}, Folder.path()));
    EXPECT_FALSE(ViewSourceStart(Folder.path(), {}, Folder.path()));
    // A relative name starting with ':' is a file in the current folder like any other.
    const QString Colon = Folder.path() + QStringLiteral("/:page.htm");
    QFile(Colon).open(QIODevice::WriteOnly);
    // Qt reads a path that starts with ':' as a resource name, so the file is found only if the
    // folder is put before the name first.
    const auto ColonStart = ViewSourceStart(Folder.path(), {QStringLiteral(":page.htm")}, Folder.path());
    ASSERT_TRUE(ColonStart);
    EXPECT_EQ(ColonStart->Arguments, QStringList{QStringLiteral("/H=") + Colon});
    // The page still exists here, so the missing launcher alone must prevent the start.
    QFile::remove(Launcher);
    EXPECT_FALSE(ViewSourceStart(Folder.path(), {Page}, Folder.path()));
}

TEST(ViewSourceLoader, TheProgramStartsTheLauncherBesideIt) {
    // The loader's copy, beside a launcher that records its arguments.
    QTemporaryDir Folder;
    const QString Loader = Folder.filePath(QStringLiteral("LoadQuillet"));
    // QFile::copy takes the permissions along, so the copy can be run. It has to lie in the
    // temporary folder because the loader looks for the launcher beside itself.
    ASSERT_TRUE(QFile::copy(QStringLiteral(LOADER_PROGRAM), Loader));
    const QString Out = Folder.filePath(QStringLiteral("out"));
    QFile Script(Folder.filePath(QStringLiteral("Quillet")));
    ASSERT_TRUE(Script.open(QIODevice::WriteOnly));
    // The script prints one line per argument into a temporary file and then renames it. The
    // output file therefore appears only when it is complete, and waiting for its existence is
    // enough before reading it.
    Script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"" + QFile::encodeName(Out) + "\"\n");
    Script.setPermissions(Script.permissions() | QFile::ExeOwner);
    // Closing writes out the buffered script; it must happen before the loader starts it.
    Script.close();
    const QString Page = Folder.filePath(QStringLiteral("view page.htm"));
    QFile(Page).open(QIODevice::WriteOnly);

    QProcess Missing;
    Missing.start(Loader, {Folder.filePath(QStringLiteral("none.htm"))});
    ASSERT_TRUE(Missing.waitForFinished(10000));
    EXPECT_EQ(Missing.exitCode(), 1);

    QProcess Run;
    // The path is passed in two words, as an unquoted command line would deliver it.
    Run.start(Loader, Page.split(QLatin1Char(' ')));
    ASSERT_TRUE(Run.waitForFinished(10000));
    EXPECT_EQ(Run.exitCode(), 0);
    // The launcher runs detached from the loader, which has ended: it writes when the machine lets it.
    ASSERT_TRUE(PumpUntil([&] { return QFile::exists(Out); }));
    QFile Got(Out);
    ASSERT_TRUE(Got.open(QIODevice::ReadOnly));
    // A single line proves that the launcher got one argument with the blank kept inside; two
    // arguments would have given two lines.
    EXPECT_EQ(QString::fromUtf8(Got.readAll()), QStringLiteral("/H=") + Page + QLatin1Char('\n'));
}
