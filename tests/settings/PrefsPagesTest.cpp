// The pages of the preferences dialog beside the editor settings: the window page's dependencies and
// start state, the functions pages' folders, watcher, clipboard monitor and view-source registration,
// the file dialogs' filter lists.
#include "tests/settings/PrefsDialogFixture.h"

#include "settings/ClipboardChain.h"
#include "platform/Cp932.h"
#include "base/controls/FlatButtons.h"
#include "tests/support/ModalAnswerer.h"
#include "settings/dialogs/PrefsFilterGrid.h"
#include "platform/Registry.h"
#include "settings/UserDataFolders.h"
#include "colouring/UserFountains.h"
#include "settings/ViewSourceEditor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTableWidget>

namespace {

using PrefsPages = PrefsDialog;

// Follows the two boxes through filling, a refused question, an accepted one and unchecking. The
// flags are set before Open because the dialog fills its boxes from Prefs.
TEST_F(PrefsPages, TheTaskbarAndTabbedWindowBoxesExcludeEachOther) {
    Prefs.FNeoSDI = true;
    Prefs.FTabEditor = true;
    Prefs.FWindowShade = true;
    Prefs.FClientControlAll = true;
    auto Dialog = Open();
    // Filled: the taskbar box wins and the tabbed-window box is off and disabled.
    EXPECT_FALSE(Dialog->CheckTabEditor->isChecked() || Dialog->CheckTabEditor->isEnabled());
    EXPECT_TRUE(Dialog->CheckShade->isChecked() && Dialog->CheckShade->isEnabled());
    // Releasing the taskbar box is enough to make the tabbed-window box available again; it stays
    // unchecked until clicked.
    Dialog->CheckNeoSDI->setChecked(false);
    EXPECT_TRUE(Dialog->CheckTabEditor->isEnabled());

    // Switching the tabbed window on asks first; Cancel leaves it off.
    {
        // The answerer replies to the question with Cancel and keeps the text it was asked in
        // Texts. Its block ends its life before the next answerer is made.
        ModalAnswerer Answers({mrCancel});
        Dialog->CheckTabEditor->click();
        ASSERT_EQ(Answers.Texts.size(), 1u);
        EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral(
            "「ファイル毎に画面を作成しない」を有効にすると、\r\n「文字列比較画面の最大化」、「すべての画面をリサイズ」、「WindowShade」が無効になります。\r\n\r\n\r\n処理を継続しますか?")));
    }
    EXPECT_FALSE(Dialog->CheckTabEditor->isChecked());
    // A refusal must have no side effect, so the shade box, which a Yes would clear, is still
    // checked.
    EXPECT_TRUE(Dialog->CheckShade->isChecked());
    {
        ModalAnswerer Answers({mrYes});
        Dialog->CheckTabEditor->click();
    }
    ASSERT_TRUE(Dialog->CheckTabEditor->isChecked());
    // The condition is false only if a box is both unchecked and disabled, so a box that is merely
    // greyed out with its tick left in place fails.
    for (QCheckBox* Box : {Dialog->CheckNeoSDI, Dialog->CheckClientControlAll, Dialog->CheckDiffMax, Dialog->CheckShade})
        EXPECT_FALSE(Box->isChecked() || Box->isEnabled()) << Box->text().toStdString();
    EXPECT_FALSE(Dialog->CheckShadeOnly->isEnabled());
    EXPECT_TRUE(Dialog->CheckTabButton->isEnabled());
    // Unchecking asks nothing.
    {
        // No answers are supplied because no question is expected; Texts must stay empty.
        ModalAnswerer Answers({});
        Dialog->CheckTabEditor->click();
        EXPECT_TRUE(Answers.Texts.empty());
    }
    EXPECT_TRUE(Dialog->CheckShade->isEnabled() && Dialog->CheckNeoSDI->isEnabled());
    // The tab button box depends on the tabbed window the other way round: it is cleared and
    // disabled when that window is switched off.
    EXPECT_FALSE(Dialog->CheckTabButton->isChecked() || Dialog->CheckTabButton->isEnabled());
}

TEST_F(PrefsPages, TheStartStateDecidesWhetherPlaceAndSizeCanBeFixed) {
    // Position and size get different stored values so that the expectations below can tell which
    // of them a box took.
    Prefs.FFixIchi = true;
    Prefs.FFixSize = false;
    Prefs.FWindowState = 2;
    auto Dialog = Open();
    // Reads the controls afresh at each call, in the order position box checked and enabled, size
    // box checked and enabled, position field enabled, size field enabled.
    const auto Fixable = [&Dialog] {
        return std::vector<bool>{Dialog->CheckFixIchi->isChecked(), Dialog->CheckFixIchi->isEnabled(),
                                 Dialog->CheckFixSize->isChecked(), Dialog->CheckFixSize->isEnabled(),
                                 Dialog->EditIchiTate->isEnabled(), Dialog->EditSizeYoko->isEnabled()};
    };
    EXPECT_EQ(Dialog->ComboWindowState->currentText(), QStringLiteral("常に最大で起動"));
    EXPECT_EQ(Fixable(), (std::vector<bool>{false, false, false, false, false, false}));
    // "指定なし" takes the stored fix states, not the boxes' last ones.
    Dialog->ComboWindowState->setCurrentIndex(0);
    // QComboBox sends activated only for a choice by the user, not for setCurrentIndex, so the
    // test emits it itself to run the dialog's handler.
    emit Dialog->ComboWindowState->activated(0);
    // Both boxes are enabled again. The position box is checked from FFixIchi and opens its field;
    // the size box is unchecked from FFixSize, so its field stays disabled.
    EXPECT_EQ(Fixable(), (std::vector<bool>{true, true, false, true, true, false}));
    // This tick is never saved. Going to entry 1 and back to entry 0 must drop it, since FFixSize
    // is still false.
    Dialog->CheckFixSize->setChecked(true);
    Dialog->ComboWindowState->setCurrentIndex(1);
    emit Dialog->ComboWindowState->activated(1);
    Dialog->ComboWindowState->setCurrentIndex(0);
    emit Dialog->ComboWindowState->activated(0);
    EXPECT_FALSE(Dialog->CheckFixSize->isChecked());
    Dialog->SaveControls();
    EXPECT_EQ(Prefs.FWindowState, 0);
    // The ranges follow the virtual screen.
    const QRect Screen = QGuiApplication::primaryScreen()->virtualGeometry();
    // The largest horizontal position stops 50 short of the screen's width, so a width of 800
    // gives 750, while the size may take the full height.
    EXPECT_EQ(Dialog->EditIchiYoko->UpDown->Max(), Screen.width() - 50);
    EXPECT_EQ(Dialog->EditSizeTate->UpDown->Max(), Screen.height());
}

TEST_F(PrefsPages, StoredChoicesOutsideTheListsShowTheFirstEntryAndAreSavedAsIt) {
    // Value points into Prefs, so the loop can plant Stored before the dialog opens and read the
    // saved number back through the same pointer. Shown receives the dialog opened for its row.
    struct Case {
        const char* Name;
        int* Value;
        int Stored, Saved;
        std::function<bool(TQuPrefsForm&)> Shown;
    };
    // Not all rows hold unknown values. For the exit button, 3 is a known choice shown at index 1
    // and saved as 3 again, while 7 falls back to index 0 and is saved as 0. An exit style of 3
    // appears at index 2 and disables the exit button list.
    const Case Cases[] = {
        {"DOS prompt folder", &Prefs.FDosFolderSelect, 5, 0, [](TQuPrefsForm& D) { return D.RadioDosFolder[0]->isChecked(); }},
        {"template folder", &Prefs.FTemplateDirIchi, -1, 0, [](TQuPrefsForm& D) { return D.RadioTemplateDir[0]->isChecked(); }},
        {"default exit button", &Prefs.FExitStyleDefault, 3, 3, [](TQuPrefsForm& D) { return D.ComboExitButton->currentIndex() == 1; }},
        {"unknown exit button", &Prefs.FExitStyleDefault, 7, 0, [](TQuPrefsForm& D) { return D.ComboExitButton->currentIndex() == 0; }},
        {"exit to the tray after closing", &Prefs.FExitStyle, 3, 3,
         [](TQuPrefsForm& D) { return D.ComboExitStyle->currentIndex() == 2 && !D.ComboExitButton->isEnabled(); }},
        {"title", &Prefs.FCaption, 9, 0, [](TQuPrefsForm& D) { return D.RadioCaption[0]->isChecked(); }},
    };
    for (const Case& Row : Cases) {
        SCOPED_TRACE(Row.Name);
        *Row.Value = Row.Stored;
        // A new dialog is opened for each row because the stored value is read when the controls
        // are filled. Prefs is not reset between rows, so later rows start from what earlier ones
        // saved.
        auto Dialog = Open();
        EXPECT_TRUE(Row.Shown(*Dialog));
        Dialog->SaveControls();
        EXPECT_EQ(*Row.Value, Row.Saved);
    }
}

TEST_F(PrefsPages, TheDosFolderAndTheInitialFolderAreEditableOnlyWhenFixed) {
    auto Dialog = Open();
    Dialog->RadioDosFolder[1]->click();
    EXPECT_FALSE(Dialog->EditDosFolder->isEnabled() || Dialog->BtnDosFolder->isEnabled());
    // The third choice is the fixed folder, the one that opens the field and its button.
    Dialog->RadioDosFolder[2]->click();
    EXPECT_TRUE(Dialog->EditDosFolder->isEnabled() && Dialog->BtnDosFolder->isEnabled());
    // Stands in for the folder picker and returns /srv only for the DOS prompt title, so the check
    // of the field below also proves that the button passed that title.
    Dialog->ChooseFolder = [](const QString& Title, const QString&) { return Title == QStringLiteral("DOSプロンプト初期パス選択") ? QStringLiteral("/srv") : QString(); };
    Dialog->BtnDosFolder->click();
    EXPECT_EQ(Dialog->EditDosFolder->text(), QStringLiteral("/srv"));
    Dialog->CheckDefaultDirectory->setChecked(false);
    EXPECT_FALSE(Dialog->EditDefaultDirectory->isEnabled() || Dialog->BtnDefaultDirectory->isEnabled());
    Dialog->CheckDefaultDirectory->setChecked(true);
    EXPECT_TRUE(Dialog->EditDefaultDirectory->isEnabled());
    // The converter picker looks for the converter in the program folder.
    QString Filter, Folder;
    // Records the filter and start folder by reference and returns an empty string, as only the
    // arguments matter here.
    Dialog->ChooseProgram = [&](const QString&, const QString& F, const QString& Start) {
        Filter = F;
        Folder = Start;
        return QString();
    };
    Dialog->BtnXdoc2txt->click();
    EXPECT_TRUE(Filter.startsWith(QStringLiteral("xdoc2txt本体|")));
    EXPECT_EQ(Folder, QCoreApplication::applicationDirPath());
    Dialog->CheckPreView->setChecked(false);
    EXPECT_FALSE(Dialog->EditPreFontSize->isEnabled() || Dialog->EditPreSize->isEnabled());
}

TEST_F(PrefsPages, TheReadSizeTakesThousandsSeparatorsAndFallsBackWhenLeftOutOfRange) {
    Prefs.FPreSize = 2048;
    auto Dialog = Open();
    // The text goes into the inner edit and is taken over when the field is left. "10,240" loses
    // its separator there and is saved as 10240.
    Dialog->EditPreSize->Edit->setText(QStringLiteral("10,240"));
    LeaveField(Dialog->EditPreSize);
    Dialog->SaveControls();
    EXPECT_EQ(Prefs.FPreSize, 10240);
    // Put back to 2048 so that the fallback below can be told apart from the 10240 the field
    // accepted before.
    Prefs.FPreSize = 2048;
    Dialog->EditPreSize->Edit->setText(QStringLiteral("20000"));
    // 20000 is out of range, so leaving the field replaces it with 2048 instead of clamping it to
    // a limit.
    LeaveField(Dialog->EditPreSize);
    EXPECT_EQ(Dialog->EditPreSize->Edit->text(), QStringLiteral("2048"));
}

TEST_F(PrefsPages, AMovedKeywordFolderIsReadOnceAndTheOtherFoldersAreMade) {
    // Sends the per-user data folder into the test's own directory. It has to be set before the
    // dialog and the folder getters work out their paths.
    qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
    // All three folders start at choice 1, so picking choice 2 below moves the keyword and macro
    // folders while the template folder stays where it is.
    Prefs.FKeywordDirIchi = 1;
    Prefs.FTemplateDirIchi = 1;
    Prefs.FMacroDirIchi = 1;
    // Builds the keyword folder that choice 2 stands for, so the sample scheme is already there
    // when the dialog switches to it.
    const QString Common = UserDataFolderOf(2, dir.filePath("data"), QStringLiteral("Quillet")) + QStringLiteral("Keywords");
    ASSERT_TRUE(QDir().mkpath(Common));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_SCHEME), Common + QStringLiteral("/Sample.kwd")));
    // The list of schemes is shared by the whole program; emptying it makes the later count of 1
    // mean the sample alone.
    ProgramUserFountains().Clear();
    auto Dialog = Open();
    Dialog->RadioKeywordDir[2]->click();
    Dialog->RadioMacroDir[2]->click();
    {
        ModalAnswerer Answers({mrOk});
        ASSERT_TRUE(Dialog->ApplySettings());
    }
    EXPECT_EQ(ProgramUserFountains().Count(), 1);
    EXPECT_TRUE(QFileInfo(GetMacroFolder()).isDir());
    // The template folder was not moved, yet applying must leave it existing as well.
    EXPECT_TRUE(QFileInfo(GetTemplateFolder()).isDir());
    // Applying again reads nothing: a scheme added since does not appear.
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_SCHEME), Common + QStringLiteral("/Other.kwd")));
    {
        ModalAnswerer Answers({mrOk});
        ASSERT_TRUE(Dialog->ApplySettings());
    }
    // The folder now holds two schemes, so a count of 2 would show that it had been read again
    // although its choice had not changed.
    EXPECT_EQ(ProgramUserFountains().Count(), 1);
    // The scheme list and the environment variable outlive the test, so both are put back for the
    // tests that follow.
    ProgramUserFountains().Clear();
    qunsetenv("XDG_DATA_HOME");
}

TEST_F(PrefsPages, TheClipboardMonitorIsLeftAndJoinedOnlyWhenItsBoxChanges) {
    int Changes = 0;
    // The callback holds a reference to the local counter, so it must be removed before the test
    // returns.
    ClipboardChanged = [&Changes] { ++Changes; };
    // How many changes of the clipboard the program heard of.
    const auto Heard = [&Changes](const char* Text) {
        Changes = 0;
        QGuiApplication::clipboard()->setText(QString::fromLatin1(Text));
        QCoreApplication::processEvents();
        return Changes;
    };
    ClipboardHookActive = Prefs.FClipboardHook = true;
    JoinClipboardChain();
    // At least one is asked for, not exactly one, because a single change of text may be announced
    // more than once.
    ASSERT_GE(Heard("joined"), 1);
    auto Dialog = Open();
    EXPECT_TRUE(Dialog->CheckClipboardHook->isChecked());
    Dialog->CheckClipboardHook->setChecked(false);
    ASSERT_TRUE(Dialog->ApplySettings());
    EXPECT_EQ(Heard("left"), 0);
    EXPECT_FALSE(Prefs.FClipboardHook);
    EXPECT_EQ(StoredText("MAIN", "FClipboardHook"), "0");
    // Nothing changed: no second leave (the chain joined behind the dialog's back stays joined).
    ClipboardHookActive = true;
    JoinClipboardChain();
    ClipboardHookActive = false;
    ASSERT_TRUE(Dialog->ApplySettings());
    EXPECT_GE(Heard("still joined"), 1);
    // Left by hand first, so that hearing "joined again" can only come from the dialog joining the
    // chain.
    LeaveClipboardChain();
    Dialog->CheckClipboardHook->setChecked(true);
    ASSERT_TRUE(Dialog->ApplySettings());
    EXPECT_TRUE(Prefs.FClipboardHook);
    EXPECT_GE(Heard("joined again"), 1);
    LeaveClipboardChain();
    // Dropped while the counter it refers to still exists; a later clipboard change would
    // otherwise write to a dead local variable.
    ClipboardChanged = nullptr;
}

TEST_F(PrefsPages, TheFilterGridsFillStoreAddChangeDeleteAndMoveRows) {
    Prefs.FDialogExtList.Clear();
    // The list alternates names and patterns. Five strings make two rows, and the last one, "odd",
    // has no pattern and is left out of the grid.
    for (const char* Item : {"テキスト", "*.txt", "C", "*.c;*.h", "odd"})
        Prefs.FDialogExtList.Add(cp932::FromUnicode(QString::fromUtf8(Item)));
    auto Dialog = Open();
    TPrefsFilterGrid* Grid = Dialog->GridOpenFilters;
    ASSERT_EQ(Grid->Grid->rowCount(), 2);
    EXPECT_EQ(Grid->Grid->item(0, 0)->text(), QStringLiteral("テキスト"));
    EXPECT_FALSE(Grid->BtnChange->isEnabled() || Grid->BtnDelete->isEnabled());
    // Row 1 is the last of two, so it can move up but not down.
    Grid->Grid->setCurrentCell(1, 0);
    EXPECT_TRUE(Grid->BtnUp->isEnabled());
    EXPECT_FALSE(Grid->BtnDown->isEnabled());
    // The selection travels with the moved row: the change and the deletion below act on "C", now
    // in row 0.
    Grid->BtnUp->click();
    EXPECT_EQ(Grid->Grid->item(0, 0)->text(), QStringLiteral("C"));
    // Takes the place of the row editor. It extends the name it is given, "C", so the result also
    // shows that the current row was handed over, and returning true accepts the edit.
    Grid->EditRow = [](QString& Name, QString& Extension) {
        Name += QStringLiteral("言語\u301C"); // a JIS form, stored as its twin 0x8160
        Extension = QStringLiteral("*.c");
        return true;
    };
    Grid->BtnChange->click();
    {
        // Cancelling must keep the row; it is still expected in the saved list below.
        ModalAnswerer Answers({mrCancel});
        Grid->BtnDelete->click();
        ASSERT_EQ(Answers.Texts.size(), 1u);
        EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("C言語\u301Cを削除しますか？ ")));
    }
    Dialog->SaveControls();
    // The wave dash is written as its two bytes rather than converted, so the check does not
    // depend on the conversion it is testing. The order is that of the grid after the move, and
    // "odd" is gone.
    const std::vector<std::string> Expected = {cp932::FromUnicode(QStringLiteral("C言語")) + "\x81\x60", "*.c",
                                               cp932::FromUnicode(QStringLiteral("テキスト")), "*.txt"};
    // The count is asserted first because the loop reads four strings by index.
    ASSERT_EQ(Prefs.FDialogExtList.Count(), 4);
    for (int Index = 0; Index < 4; ++Index)
        EXPECT_EQ(Prefs.FDialogExtList.Strings(Index), Expected[static_cast<std::size_t>(Index)]);
    // Emptied down to the header: stored empty, and the next reading brings the default filters.
    for (int Round = 0; Round < 2; ++Round) {
        // Row 0 is selected anew in each round, as the remaining row moves up after the first
        // deletion. Two rounds empty the grid.
        Grid->Grid->setCurrentCell(0, 0);
        ModalAnswerer Answers({mrYes});
        Grid->BtnDelete->click();
    }
    Dialog->SaveControls();
    EXPECT_EQ(Prefs.FDialogExtList.Count(), 0);
    host->SaveSettings();
    ReloadSettings(false);
    EXPECT_GT(Prefs.FDialogExtList.Count(), 0);
}

// The loader beside the test program for the life of the object.
struct LoaderBesideProgram {
    const QString Path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("LoadQuillet"));
    // Opening for writing creates an empty file, which is enough for the loader to be found. Path
    // is a member with its own initialiser, so it is set before this body runs.
    LoaderBesideProgram() {
        QFile File(Path);
        // EXPECT is used because a fatal assertion returns from its function with a value
        // expression that a constructor does not allow.
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
    }
    // Runs on every way out of the scope, including a failed ASSERT, so the file does not stay
    // behind for other tests.
    ~LoaderBesideProgram() { QFile::remove(Path); }
};

// Opens the key without creating it and reads its unnamed value. "(none)" keeps a missing key
// apart from an entry that is merely empty.
QString RegisteredEditor() {
    TRegistry Registry(HKEY_LOCAL_MACHINE);
    if (!Registry.OpenKey(QString::fromLatin1(kViewSourceEditorKey), false))
        return QStringLiteral("(none)");
    return Registry.ReadString(QString());
}

// Creates the key if needed. A failed ASSERT leaves only this helper, not the test that called it.
void RegisterEditor(const QString& Program) {
    TRegistry Registry(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(Registry.OpenKey(QString::fromLatin1(kViewSourceEditorKey), true));
    Registry.WriteString(QString(), Program);
}

// One test for both, as the loader beside the program is shared by every shard of this program: one
// shard placing it must not meet another that needs it absent.
TEST_F(PrefsPages, TheViewSourceBoxNeedsTheLoaderAndGivesBackOnlyItsOwnEntry) {
    {   // Without the loader the box is hidden and the machine key untouched.
        // The first half needs the loader absent, so a file already beside the program ends the
        // test here.
        ASSERT_TRUE(GetLoaderPath().isEmpty());
        RegisterEditor(QStringLiteral("/usr/bin/other-viewer"));
        // Reads the raw file behind the machine key, so a rewrite that changes any byte shows up,
        // not just a different editor entry.
        const auto MachineHive = [this] {
            QFile Hive(dir.filePath(QStringLiteral("registry/HKEY_LOCAL_MACHINE.reg")));
            return Hive.open(QIODevice::ReadOnly) ? Hive.readAll() : QByteArray();
        };
        const QByteArray Before = MachineHive();
        // A file that cannot be opened yields an empty array; without this check two failed reads
        // would compare as equal.
        ASSERT_FALSE(Before.isEmpty());
        auto Dialog = Open();
        // isHidden tells whether the box itself was hidden, whereas isVisible would also be false
        // if the dialog were simply not shown.
        EXPECT_TRUE(Dialog->CheckViewSource->isHidden());
        // Even a checked box must write nothing while the loader is missing, and neither must the
        // direct call below.
        Dialog->CheckViewSource->setChecked(true);
        ASSERT_TRUE(Dialog->ApplySettings());
        SetViewSourceEditor(true);
        EXPECT_EQ(MachineHive(), Before);
    }
    {   // Unchecking the box gives back only the loader's own entry.
        LoaderBesideProgram Loader;
        ASSERT_EQ(GetLoaderPath(), Loader.Path);
        {
            // Each dialog lives in its own block, so the next one fills its box from the registry
            // as it stands then.
            auto Dialog = Open();
            ASSERT_FALSE(Dialog->CheckViewSource->isHidden());
            EXPECT_FALSE(Dialog->CheckViewSource->isChecked());
            Dialog->CheckViewSource->setChecked(true);
            ASSERT_TRUE(Dialog->ApplySettings());
            EXPECT_EQ(RegisteredEditor(), Loader.Path);
            EXPECT_TRUE(IsViewSourceEditor());
        }
        // Registered under another case: still the loader.
        RegisterEditor(Loader.Path.toUpper());
        {
            auto Dialog = Open();
            EXPECT_TRUE(Dialog->CheckViewSource->isChecked());
            Dialog->CheckViewSource->setChecked(false);
            ASSERT_TRUE(Dialog->ApplySettings());
            // Giving the entry back means registering notepad.exe, not removing the key.
            EXPECT_EQ(RegisteredEditor(), QStringLiteral("notepad.exe"));
        }
        RegisterEditor(QStringLiteral("/usr/bin/other-viewer"));
        {
            // The box opens unchecked because another program is registered. Neither applying it
            // that way nor switching off directly may replace that program with notepad.exe.
            auto Dialog = Open();
            EXPECT_FALSE(Dialog->CheckViewSource->isChecked());
            ASSERT_TRUE(Dialog->ApplySettings());
            SetViewSourceEditor(false);
            EXPECT_EQ(RegisteredEditor(), QStringLiteral("/usr/bin/other-viewer"));
        }
    }
}

} // namespace
