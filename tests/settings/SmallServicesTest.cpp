// The small services of the settings floor (the program's title and caption, page numbers, the
// import readers, the watcher's stop, defaults of a few items), each with a test or two: too few to
// stand in files of their own.
#include "tests/settings/SettingsFixture.h"

#include "base/hooks/NeighbourServices.h"
#include "base/filedialogs/UnitDialog.h"
#include "settings/ProgramVariant.h"
#include "base/controls/ThemeColors.h"
#include "settings/PrefsItems.h"
#include "settings/ProgramTitle.h"
#include "settings/FileAgeWatcher.h"
#include "settings/ImportReaders.h"
#include "settings/PageCounter.h"
#include "settings/PrefsVariables.h"
#include "editor/import/XBiff.h"
#include "settings/UserDataFolders.h"

#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QPointer>

namespace {

using SmallServices = SettingsFixture;

// The table pins the rule from both sides. A "2" that ends the bare name is dropped and the letter
// case is kept, so "QUILLET2.EXE" gives "QUILLET". A name without one passes unchanged, and
// neither the "2" nor the dot in the folder "v2.0" touches "LoadQuillet".
TEST(ProgramTitle, DropsTheTwoBeforeTheExtensionOfTheProgramName) {
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/lib/quillet/Quillet2", "Quillet"},
        {"/usr/lib/quillet/Quillet2.exe", "Quillet"},
        {"C:/Tools/QUILLET2.EXE", "QUILLET"},
        {"/usr/lib/quillet/grep", "grep"},
        {"/opt/v2.0/LoadQuillet", "LoadQuillet"},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(ProgramTitleOf(path), QString::fromLatin1(title)) << path;
}

TEST(UserDataFolder, LocationCodesChooseTheBaseFolder) {
    const QString sep = QDir::separator();
    // Codes 1 and 7 build base, MorvaSoft and program name. Code 2 puts UserCommon where the
    // program name would stand, and code 0 leaves MorvaSoft out. The result ends in a separator
    // each time.
    EXPECT_EQ(UserDataFolderOf(1, "/home/u/.local/share", "Quillet"),
              "/home/u/.local/share" + sep + "MorvaSoft" + sep + "Quillet" + sep);
    // A base that already ends in a slash gets no second separator.
    EXPECT_EQ(UserDataFolderOf(7, "/d/", "Quillet"), "/d/MorvaSoft" + sep + "Quillet" + sep);
    EXPECT_EQ(UserDataFolderOf(2, "/d", "Quillet"), "/d" + sep + "MorvaSoft" + sep + "UserCommon" + sep);
    EXPECT_TRUE(UserDataFolderOf(0, "/d", "Quillet").endsWith(sep));
    EXPECT_FALSE(UserDataFolderOf(0, "/d", "Quillet").contains("MorvaSoft"));
}

TEST_F(SmallServices, EnsuringAFolderMakesItWithItsParents) {
    // Must be set before the Ensure calls, so that the folders are made under the fixture's
    // scratch folder and not in the user's real data folder.
    qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
    Prefs.FKeywordDirIchi = 1;
    Prefs.FTemplateDirIchi = 2;
    EXPECT_TRUE(EnsureKeywordsFolder());
    EXPECT_TRUE(EnsureTemplateFolder());
    EXPECT_TRUE(EnsureMacroFolder());
    qunsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(QDir(KeywordsFolder).exists());
    EXPECT_TRUE(KeywordsFolder.endsWith("Keywords" + QString(QDir::separator())));
    EXPECT_TRUE(QString::fromStdString(TemplateFolder).contains("UserCommon"));
    EXPECT_TRUE(QDir(QString::fromStdString(TemplateFolder)).exists());
}

TEST_F(SmallServices, PageNumbersCountFromOneAfterAReset) {
    // The counter outlives a single test, so it is reset before the first number is read.
    ResetPageCounter();
    EXPECT_EQ(NextPageNumber(), "1");
    EXPECT_EQ(NextPageNumber(), "2");
    ResetPageCounter();
    EXPECT_EQ(NextPageNumber(), "1");
}

TEST_F(SmallServices, TripleClickIsOffOnlyForNothing) {
    // Events 0 and 2 allow the triple click and 1 turns it off. Only the first element names
    // std::pair; the braced ones take their type from it.
    for (const auto& [event, can] : {std::pair{0, true}, {1, false}, {2, true}}) {
        Prefs.FTripleClickEvent = event;
        EXPECT_EQ(CanTripleClick(), can) << event;
    }
}

TEST_F(SmallServices, ValueHelpersAndVariantTests) {
    EXPECT_EQ(GetDefaultLocationCode(), "1");
    EXPECT_EQ(GetDefaultThemeName(), "Office11Adaptive");
    EXPECT_TRUE(InstalledThemeNames().contains("Uista"));
    // Checked while compiling, so a changed build variant stops the build instead of failing a
    // test.
    static_assert(IsTextEditorBuild() && IsTabEditorBuild() && IsKestrinVariant() && HasHTMLFeatures() &&
                  !IsQuarrixClassicVariant());
}

TEST_F(SmallServices, CaptionMarksAWindowThatIsNotFullyUp) {
    QMainWindow main;
    MainWindowForm = &main;
    SetMainCaption(false);
    // Two trailing spaces are the mark of a window that is not fully up; the second call takes
    // them off again.
    EXPECT_EQ(main.windowTitle(), GetProgramTitle() + "  ");
    SetMainCaption(true);
    EXPECT_EQ(main.windowTitle(), GetProgramTitle());
    MainWindowForm = nullptr;
}

TEST_F(SmallServices, ADialogOfAFormWithoutAWindowIsOwnedByTheMainWindow) {
    QMainWindow main;
    MainWindowForm = &main;
    // Never shown, so the main window has to take its place as owner.
    QWidget notShown;
    QDialog dialog;
    AttachOpenDialogToOwner(&dialog, &notShown);
    EXPECT_EQ(dialog.parentWidget(), &main);

    QWidget shown;
    shown.show();
    QDialog second;
    AttachSaveDialogToOwner(&second, &shown);
    EXPECT_EQ(second.parentWidget(), &shown);
    // QWidget::setParent with a parent alone clears the window flag and would embed the dialog in
    // its owner, so this pins that it stays a window.
    EXPECT_TRUE(second.isWindow());
    second.setParent(nullptr);
    dialog.setParent(nullptr);
    MainWindowForm = nullptr;
}

TEST_F(SmallServices, StoppingTheWatcherRunsItsStopOnce) {
    int stops = 0;
    FileAgeWatcherStop = [&stops] {
        ++stops;
        // The exception must not leave StopFileAgeWatcher, and a stop that threw still counts as
        // run: the second call leaves the count at 1.
        throw std::runtime_error("already gone");
    };
    StopFileAgeWatcher();
    StopFileAgeWatcher();
    EXPECT_EQ(stops, 1);
}

TEST_F(SmallServices, ReadersAreMadeOnceAndFreed) {
    TXBiff* reader = EnsureXlsReader();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(EnsureXlsReader(), reader);
    // A QPointer turns null when its object is destroyed, so it proves the deletion; the raw
    // pointer would keep its old value.
    const QPointer<TXBiff> Made = reader;
    FreeXlsReader();
    EXPECT_TRUE(Made.isNull());
    TReadDoc* doc = EnsureDocReader();
    EXPECT_EQ(EnsureDocReader(), doc);
    FreeDocReader();
}

} // namespace
