// In mainwindow_tests: the hooks act on dialogs opened from the main window and its documents.
// What the dialogs take from the running program: the file dialogs' side panel lists its favourites
// and histories, dialog controls and dialog editors follow the editor properties and the settings,
// the colour dialog carries its strip, a reload keeps the bookmarks, and the side panel follows the
// settings.
#include "tests/mainwindow/MainWindowFixture.h"

#include "base/dialogs/ChgEncodeForm.h"
#include "base/dialogs/ColorDialogRuns.h"
#include "base/dialogs/ColorDlgBottom.h"
#include "base/forms/DialogColors.h"
#include "mainwindow/DocumentOpening.h"
#include "mainwindow/FindReplace.h"
#include "services/PreviewEditors.h"
#include "base/filedialogs/FormDialogPanels.h"
#include "mainwindow/Bookmarks.h"
#include "editor/MorvaEditorExProp.h"
#include "editor/MorvaEditorSP.h"
#include "base/grids/MorvaUnicodeStrGridShell.h"
#include "settings/PrefsVariables.h"
#include "services/RecentLists.h"
#include "base/controls/SJISComboBox.h"
#include "settings/SettingsLoad.h"
#include "settings/SettingsParts.h"
#include "settings/SettingsSave.h"
#include "base/controls/ThemedComboBoxes.h"
#include "base/filedialogs/UnitDialog.h"
#include "tools/SQLFormReplaces.h"
#include "tools/SQLFormSearchs.h"
#include "tools/UnitSearchAll.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QLayout>
#include <QTimer>
#include <QToolBar>

namespace {

using DialogHooks = MainWindowTest;

// The full paths a panel's open section lists.
QStringList PanelEntries(const TDialogSectionPanel& Panel) {
    // An action counts as an entry only when its data holds a non-empty string, so other toolbar
    // actions drop out. The list keeps the toolbar's order, which the exact comparisons below
    // depend on.
    QStringList Paths;
    for (QAction* Item : Panel.TBXDialogToolbar->actions())
        if (!Item->data().toString().isEmpty())
            Paths << Item->data().toString();
    return Paths;
}

// Settings as the preferences store them, read back and announced.
void StoreAndReload(TKestMainForm& Window) {
    // The order matters: the values have to be saved before ReloadSettings reads them back, and
    // the broadcast comes last so that the window is told about the reloaded values and not the
    // ones before them.
    Prefs.UserDefFlgEx = true;
    SaveAllSettings(*MainSettingsForm());
    ReloadSettings(false);
    Window.BroadcastPrefsChanged();
}

// Runs a real modal open dialog. A timer callback queued beforehand reads the three sections of
// the side panel from inside the dialog's own event loop and then dismisses the dialog.
TEST_F(DialogHooks, TheOpenDialogsSidePanelListsTheFavouritesAndTheHistory) {
    TKestMainForm& Window = MakeForm();
    const QString Folder = Dir.filePath(QStringLiteral("favourite"));
    ASSERT_TRUE(QDir().mkpath(Folder));
    const QString File = WriteTestFile(Dir, "recent.txt", "text\r\n");
    Prefs.FFavoriteList.Clear();
    Prefs.FFavoriteList.Add(Folder);
    AddRecentDocument(File);
    AddRecentFolder(Dir.path());

    QStringList Favourites, RecentFolders, RecentFiles;
    // ShowOpenDialog does not return while the dialog is open, so this has to be queued before the
    // call. The lists are captured by reference, which holds because the dialog ends before they
    // go out of scope.
    QTimer::singleShot(0, [&] {
        PumpUntil([] { return QApplication::activeModalWidget() != nullptr; });
        if (TFormDialog* Panel = FormDialogForm()) {
            Favourites = PanelEntries(*Panel);
            // One toolbar is refilled for each section, so each section has to be read before the
            // next click replaces its entries.
            Panel->TBXItem2Click();
            RecentFolders = PanelEntries(*Panel);
            Panel->TBXItem3Click();
            RecentFiles = PanelEntries(*Panel);
        }
        // This stands outside the panel check on purpose: the dialog is rejected even when no
        // panel was found, since otherwise the modal loop would go on and the test would hang
        // instead of failing.
        if (auto* Dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            Dialog->reject();
    });
    // The result is false because the callback rejects the dialog.
    EXPECT_FALSE(ShowOpenDialog(&Window, Dir.path()));
    // The lists are compared whole, so a leftover or duplicate entry fails as much as a missing
    // one.
    EXPECT_EQ(Favourites, QStringList{Folder});
    EXPECT_EQ(RecentFolders, QStringList{Dir.path()});
    EXPECT_EQ(RecentFiles, QStringList{File});
}

TEST_F(DialogHooks, ToolDialogsTakeTheEditorColoursOnlyWithTheSetting) {
    TKestMainForm& Window = MakeForm();
    const QColor Back(0x20, 0x24, 0x30), Text(0xE0, 0xE0, 0xA0);
    for (const bool On : {true, false}) {
        MainSettingsForm()->UserProp->SetColor(Back);
        MainSettingsForm()->UserProp->Font()->SetColor(Text);
        Prefs.FDialogComponentColor = On;
        StoreAndReload(Window);
        // A new dialog is built in each pass, after the settings were announced, so that the
        // second pass does not look at colours left over from the first.
        TFormChgEncode Dialog(&Window);
        Dialog.ensurePolished();
        const QPalette Palette = Dialog.Cmb->palette();
        // Comparing the equality itself with On covers both passes: with the setting on the
        // colours must match, with it off they must differ.
        EXPECT_EQ(Palette.color(QPalette::Base) == Back, On);
        EXPECT_EQ(Palette.color(QPalette::Text) == Text, On);
    }
}

TEST_F(DialogHooks, PreviewAndOneRowEditorsTakeTheProgramsEditorProperties) {
    TKestMainForm& Window = MakeForm();
    TMorvaEditorExProp& User = *MainSettingsForm()->UserProp;
    User.Caret()->SetTabSpaceCount(7);
    QFont Font = User.Font()->Font();
    Font.setFamily(QStringLiteral("Noto Sans Mono CJK JP"));
    User.Font()->SetFont(Font);
    // Set before the settings are stored, so it has to survive the save and reload.
    // SelectAllOnSetText is what shows it on the box below.
    Prefs.FSearchComboSelect = true;
    StoreAndReload(Window);
    // Set once more, so that the preview check rests on 7 whatever the reload left in the shared
    // properties.
    User.Caret()->SetTabSpaceCount(7);

    TMorvaEditorSP Preview;
    SetupViewerEditor(&Preview);
    EXPECT_EQ(Preview.Caret()->TabSpaceCount(), 7);

    TMorvaSpTBXEditableComboBoxSJIS Box;
    Box.ensurePolished();
    // The box is polished and shown first because its inner editor has to exist before
    // SetupComboSJIS can be checked on it.
    Box.show();
    ASSERT_TRUE(Box.Editor());
    SetupComboSJIS(Box);
    EXPECT_TRUE(Box.SelectAllOnSetText);
    EXPECT_EQ(Box.Editor()->font().family(), Font.family());
}

// The find boxes of the find, replace and search-all dialogs take the one-row editor settings as the
// dialogs open: the editor font (at the menu font's size) and the colours of the program's editors.
TEST_F(DialogHooks, TheFindDialogsBoxesTakeTheEditorsFontAndColours) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    TMorvaEditorExProp& User = *MainSettingsForm()->UserProp;
    QFont Font = User.Font()->Font();
    Font.setFamily(QStringLiteral("DejaVu Sans Mono"));
    // The size is meant not to reach the boxes. A box that copied the whole font would come out at
    // 17 points and fail the size check, unless the menu font has that size too.
    Font.setPointSize(17);
    User.Font()->SetFont(Font);
    const QColor Back(0x20, 0x30, 0x40), Text(0xF0, 0xE8, 0xA0);
    User.SetColor(Back);
    User.Font()->SetColor(Text);
    StoreAndReload(Window);
    TMorvaEditorSP* Editor = Window.NewEditor(QString());
    ASSERT_TRUE(Editor);

    // An ASSERT in here leaves only the lambda, so the test still goes on to the next dialog after
    // a failure.
    const auto ExpectBoxesTakeTheSettings = [&](QWidget* Dialog, int Boxes) {
        ASSERT_TRUE(Dialog);
        const QList<TMorvaSpTBXEditableComboBoxSJIS*> Found = Dialog->findChildren<TMorvaSpTBXEditableComboBoxSJIS*>();
        ASSERT_EQ(Found.size(), Boxes) << Dialog->windowTitle().toStdString();
        for (const TMorvaSpTBXEditableComboBoxSJIS* Box : Found) {
            const std::string Which = Dialog->windowTitle().toStdString() + " " + Box->objectName().toStdString();
            ASSERT_TRUE(Box->Editor()) << Which;
            EXPECT_EQ(Box->Editor()->font().family(), Font.family()) << Which;
            EXPECT_EQ(Box->Editor()->font().pointSize(), QApplication::font("QMenu").pointSize()) << Which;
            EXPECT_EQ(Box->Editor()->Color(), Back) << Which;
            EXPECT_EQ(Box->Editor()->palette().color(QPalette::Text), Text) << Which;
        }
        Dialog->close();
        // Runs the deletions that closing may have queued, for all objects, so that a closed
        // dialog does not linger while the next one is looked up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    ShowFindDialog(Window, Editor);
    ExpectBoxesTakeTheSettings(Window.findChild<TSQLFormSearch*>(), 1);
    ShowReplaceDialog(Window, Editor);
    ExpectBoxesTakeTheSettings(Window.findChild<TSQLFormReplace*>(), 2);
    Window.Action(QStringLiteral("ActionSearchALL"))->trigger();
    ExpectBoxesTakeTheSettings(WaitForShownWindow<TFormSearchAll>(), 1);
}

TEST_F(DialogHooks, TheColourDialogCarriesItsStripInItsLayout) {
    TKestMainForm& Window = MakeForm();
    // Both dialogs are alive at once, so the strip can be seen leaving the first one when it is
    // bound to the second.
    QColorDialog First(&Window), Second(&Window);
    EnsureColorDlgBottom(&First);
    auto* Strip = First.findChild<TFormColorDlgBottom*>();
    ASSERT_TRUE(Strip);
    // indexOf gives -1 for a widget that is not in the layout, so 0 or more means the strip is
    // laid out with the dialog and is not merely its child.
    EXPECT_GE(First.layout()->indexOf(Strip), 0);
    EXPECT_EQ(Strip->Dialog, &First);
    // The one strip follows the dialog it is bound to last.
    EnsureColorDlgBottom(&Second);
    // The same pointer means the strip was moved and not built again. A widget has one parent, so
    // the first dialog no longer holds it.
    EXPECT_EQ(Second.findChild<TFormColorDlgBottom*>(), Strip);
    EXPECT_GE(Second.layout()->indexOf(Strip), 0);
    EXPECT_LT(First.layout()->indexOf(Strip), 0);
    EXPECT_EQ(Strip->Dialog, &Second);
}

TEST_F(DialogHooks, AReloadKeepsTheBookmarksOfTheDocument) {
    TKestMainForm& Window = MakeForm();
    const QString File = WriteTestFile(Dir, "marks.txt", "one\r\ntwo\r\nthree\r\nfour\r\n");
    TMorvaEditorSP* Editor = Window.NewEditor(File);
    ASSERT_TRUE(Editor);
    // Loading may still be running when NewEditor returns, and bookmarks need their rows to exist,
    // so the test waits for all four.
    ASSERT_TRUE(PumpUntil([Editor] { return !Editor->FLoading && Editor->GetRowCount() >= 4; }));
    // ToggleBookmark works on the caret's row, so the caret is placed first. Rows count from 0:
    // row 2 is "three" and gets bookmark 3, row 3 is "four" and gets bookmark 0.
    Editor->SetRowCol(2, 0);
    ToggleBookmark(Editor, 3);
    Editor->SetRowCol(3, 0);
    ToggleBookmark(Editor, 0);

    ReloadDocument(Window, Editor, Editor->FEncoding, false);
    ASSERT_TRUE(PumpUntil([Editor] { return !Editor->FLoading && Editor->GetRowCount() >= 4; }));
    // Bookmark n is bit n of the row's marks, so bookmark 3 is tested with 1 << 3, which is 8.
    EXPECT_TRUE(Editor->GetRowMarks(2) & (1u << 3));
    EXPECT_TRUE(Editor->GetRowMarks(3) & (1u << 0));
    EXPECT_FALSE(Editor->GetRowMarks(0) & ((1u << 3) | (1u << 0)));
}

TEST_F(DialogHooks, TheSidePanelFollowsTheSettings) {
    TKestMainForm& Window = MakeForm();
    Prefs.FShowLeftBar = true;
    ShowAndSettle(Window);
    const QString File = WriteTestFile(Dir, "favourite.txt", "x");
    Prefs.FSpecialDocList2.Clear();
    Prefs.FSpecialDocList2.Add(File);
    const QColor Back(0x10, 0x30, 0x10);
    MainSettingsForm()->UserProp->SetColor(Back);
    Prefs.FDialogComponentColor = true;
    StoreAndReload(Window);
    auto* Favourites = Window.findChild<TMorvaUnicodeStrGridShell*>(QStringLiteral("ListBoxFavFile"));
    ASSERT_TRUE(Favourites);
    // At least one row is required here, since the next check reads row RowCount() - 1, which
    // would be -1 in an empty grid.
    ASSERT_GE(Favourites->RowCount(), 1);
    EXPECT_EQ(Favourites->Cells(2, Favourites->RowCount() - 1), File);
    EXPECT_EQ(Favourites->palette().color(QPalette::Base), Back);
    auto* Filter = Window.findChild<QComboBox*>(QStringLiteral("SpTBXComboFilter"));
    ASSERT_TRUE(Filter);
    EXPECT_EQ(Filter->palette().color(QPalette::Base), Back);
}

} // namespace
