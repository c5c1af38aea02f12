// The window lists of the menus, the split command, the shade chord typed at the window, the insert
// mode label and the import through the external converter.
#include "mainwindow/ConverterImport.h"
#include "mainwindow/EditorForm.h"
#include "mainwindow/FloatingWindows.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/RuntimeSubmenus.h"
#include "mainwindow/ShadeKeyChord.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "base/windows/WindowHandles.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace {

// Drives a real main form and checks what its commands leave behind in menus, pages, labels and
// editors. Each test makes the form, shows it and then acts through actions, sent messages or
// typed keys. Where a result arrives only through the event loop, such as a loaded file or a
// changed active editor, the test pumps events until it is there. The shade settings, the
// converter path and the file chooser are globals that tests overwrite, so the fixture copies them
// before a test and puts them back afterwards.
class KestrinTeCommands : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        FSavedShade = {Prefs.FWindowShade, Prefs.FWindowShadeOnly};
        FSavedConverter = Prefs.FXdoc2txtExe;
        FSavedChooser = ChooseImportFile;
    }
    void TearDown() override {
        // The pair is unpacked in the order SetUp packed it, the shade switch first; swapping the
        // names here would silently exchange the two settings.
        std::tie(Prefs.FWindowShade, Prefs.FWindowShadeOnly) = FSavedShade;
        Prefs.FXdoc2txtExe = FSavedConverter;
        ChooseImportFile = FSavedChooser;
        // The globals go back before the base class tears down, so its work already runs with the
        // original settings.
        MainWindowTest::TearDown();
    }
    // The items after the window menu's last fixed entry ("mnuWindowSub6"), separators left out.
    static QList<QAction*> ListedItems(QMenu& Menu) {
        // actions() returns a copy of the list, so cutting and filtering it leaves the menu itself
        // untouched.
        QList<QAction*> Items = Menu.actions();
        qsizetype At = 0;
        // If no entry has that name, At stops at Items.size() and mid() gives an empty list, so
        // the caller's size check fails instead of an index running out of range.
        while (At < Items.size() && Items[At]->property("ItemName").toString() != QStringLiteral("mnuWindowSub6"))
            ++At;
        Items = Items.mid(At + 1);
        Items.removeIf([](const QAction* Item) { return Item->isSeparator(); });
        return Items;
    }
    static void Key(QWidget& Window, QEvent::Type Type, int Key, unsigned Native) {
        // Qt::Key_Shift and Qt::Key_Control are the same for both sides of the keyboard, so the
        // native virtual key is what tells right from left.
        QKeyEvent Event(Type, Key, Qt::NoModifier, 0, Native, 0);
        QApplication::sendEvent(&Window, &Event);
    }

private:
    std::pair<bool, bool> FSavedShade;
    std::string FSavedConverter;
    decltype(ChooseImportFile) FSavedChooser;
};

TEST_F(KestrinTeCommands, TheWindowMenusListTheTabsThenTheFloatingWindows) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    const QString File = WriteTestFile(Dir, "listed.txt", "text\r\n");
    TMorvaEditorSP* Loaded = Window.NewEditor(File);
    // Loading ends through the event loop, and the menu takes its text and tooltip from the file
    // name, so both conditions must hold first.
    ASSERT_TRUE(PumpUntil([&] { return !Loaded->FLoading && !Loaded->FFileName.isEmpty(); }));
    // An untitled page that is modified gives the second item, whose text has to end with the
    // update mark.
    Window.NewEditor(QString())->Modified = true;
    const QString FloatedFile = WriteTestFile(Dir, "floated.txt", "text\r\n");
    TMorvaEditorSP* Floated = Window.NewEditor(FloatedFile);
    ASSERT_TRUE(PumpUntil([&] { return !Floated->FLoading; }));
    // Floating takes the third page out of the tabs, which leaves two tabs and one floating
    // window, hence three listed items.
    TEditorForm* Floating = FloatPageToWindow(Window, Window.FFirstTab, PageOfWidget(Floated));
    ASSERT_TRUE(Floating);
    Window.ActivateTabByIndex(0);

    Window.BuildWindowMenu(Window.mnuWindow);
    const QList<QAction*> Items = ListedItems(*Window.mnuWindow);
    ASSERT_EQ(Items.size(), 3);
    EXPECT_EQ(Items[0]->text(), QStringLiteral("listed.txt"));
    EXPECT_EQ(Items[0]->toolTip(), File);
    EXPECT_TRUE(Items[0]->isChecked());
    EXPECT_TRUE(Items[1]->text().endsWith(QStringLiteral("(更新)"))) << Items[1]->text().toStdString();
    EXPECT_EQ(Items[1]->property("Tag").toInt(), 1);
    EXPECT_FALSE(Items[1]->isChecked());
    EXPECT_EQ(Items[2]->text(), QStringLiteral("floated.txt"));
    EXPECT_EQ(Items[2]->toolTip(), FloatedFile);
    EXPECT_EQ(Items[2]->objectName(), QStringLiteral("mnuWindowmnuFloat1"));
    EXPECT_EQ(Items[2]->data().toLongLong(), static_cast<qlonglong>(WindowHandleOf(Floating)));

    Items[1]->trigger();
    EXPECT_EQ(Window.FFirstTab->currentIndex(), 1);

    // The tray's window submenu: the same tabs, a separator, the floating windows.
    auto* Tray = Window.findChild<QMenu*>(QStringLiteral("mnuTaskbarWindow"));
    ASSERT_NE(Tray, nullptr);
    // Emitting the signal by hand stands for opening the tray menu, so its items can be read
    // without popping it up.
    emit Tray->aboutToShow();
    const QList<QAction*> TrayItems = Tray->actions();
    // Two tabs, a separator and the floating window take indexes 0 to 3; the fifth item is only
    // counted here.
    ASSERT_EQ(TrayItems.size(), 5);
    EXPECT_TRUE(TrayItems[1]->isChecked());
    EXPECT_TRUE(TrayItems[2]->isSeparator());
    EXPECT_EQ(TrayItems[3]->objectName(), QStringLiteral("mnuTaskbarWindowmnuFloat1"));
    TrayItems[0]->trigger();
    EXPECT_EQ(Window.FFirstTab->currentIndex(), 0);
    delete Floating;
}

TEST_F(KestrinTeCommands, TheSplitCommandSplitsTheActivePageAndASplitterDoubleClickJoinsItsOwn) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    TMorvaEditorSP* First = Window.NewEditor(QString());
    TMorvaEditorSP* Second = Window.NewEditor(QString());
    auto* FirstPage = qobject_cast<TTBXMorvaDragPanel*>(Window.GetDiffPage(First));
    auto* SecondPage = qobject_cast<TTBXMorvaDragPanel*>(Window.GetDiffPage(Second));
    QAction* Split = Window.Action(QStringLiteral("ActionSplit"));

    // The editor made last is the active one, so the command has to act on the second page.
    Split->trigger();
    EXPECT_TRUE(SecondPage->IsSplit());
    EXPECT_TRUE(Split->isChecked());
    EXPECT_FALSE(FirstPage->IsSplit());

    // The double-click on the second page's splitter names that page, whichever page is active.
    Window.ActivateTabByIndex(0);
    // The active editor changes through the event loop; without the wait the message could still
    // meet the second editor as the active one.
    ASSERT_TRUE(PumpUntil([&] { return Window.GetActiveEditor() == First; }));
    SendMessage(&Window, WM_SPLITEDITOR, WindowParam(SecondPage));
    EXPECT_FALSE(SecondPage->IsSplit());
    EXPECT_FALSE(FirstPage->IsSplit()) << "the active page is left alone";
    SendMessage(&Window, WM_SPLITEDITOR, WindowParam(SecondPage));
    EXPECT_FALSE(SecondPage->IsSplit()) << "a double-click never splits";

    // Without a page the message is the split command on the active page.
    Window.ActivateTabByIndex(0);
    ASSERT_TRUE(PumpUntil([&] { return Window.GetActiveEditor() == First; }));
    SendMessage(&Window, WM_SPLITEDITOR);
    EXPECT_TRUE(FirstPage->IsSplit());
    // Running the command on a page that is already split joins it again.
    Window.ActionSplitExecute();
    EXPECT_FALSE(FirstPage->IsSplit());
}

TEST_F(KestrinTeCommands, TheRightShiftAndControlChordTypedAtTheWindowShadesItWhenTheSettingIsOn) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    Prefs.FWindowShadeOnly = true;
    // The chord completes at the third event, when Control goes up while Shift is still down. The
    // last release must not complete it again, or one call would shade and unshade the window.
    const auto Chord = [&Window] {
        Key(Window, QEvent::KeyPress, Qt::Key_Shift, TShadeKeyChord::kRightShift);
        Key(Window, QEvent::KeyPress, Qt::Key_Control, TShadeKeyChord::kRightControl);
        Key(Window, QEvent::KeyRelease, Qt::Key_Control, TShadeKeyChord::kRightControl);
        Key(Window, QEvent::KeyRelease, Qt::Key_Shift, TShadeKeyChord::kRightShift);
    };
    Prefs.FWindowShade = false;
    Chord();
    EXPECT_FALSE(Window.IsShaded());
    Prefs.FWindowShade = true;
    Chord();
    EXPECT_TRUE(Window.IsShaded());
    Chord();
    EXPECT_FALSE(Window.IsShaded());
}

TEST_F(KestrinTeCommands, TheInsertModeLabelFollowsTheActiveEditor) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    TMorvaEditorSP* Overwriting = Window.NewEditor(QString());
    Window.Action(QStringLiteral("ActionEditorIns"))->trigger();
    ASSERT_TRUE(Overwriting->OverWrite());
    // The new editor becomes active in insert mode, while the first keeps its overwrite mode for
    // the switch back.
    Window.NewEditor(QString());
    auto* Label = Window.findChild<QLabel*>(QStringLiteral("TBXLabelINS"));
    ASSERT_NE(Label, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return Label->text() == QStringLiteral("挿入"); }));
    Window.ActivateTabByIndex(0);
    EXPECT_TRUE(PumpUntil([&] { return Label->text() == QStringLiteral("上書"); }));
}

TEST_F(KestrinTeCommands, TheConverterImportRunsTheProgramOnTheChosenFileIntoAModifiedUntitledTab) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    // The script prints its first argument only, so a path split at the blank in "my doc.docx"
    // would come back cut off after "my".
    const QString Program = WriteTestFile(Dir, "conv tool", "#!/bin/sh\nprintf 'converted %s\\n' \"$1\"\n");
    // The owner's execute bit is added to the permissions already there, since the script is
    // started as a program.
    QFile::setPermissions(Program, QFile::permissions(Program) | QFileDevice::ExeOwner);
    const QString Document = WriteTestFile(Dir, "my doc.docx", "binary");
    QStringList Notices;
    Window.ShowNoticeBox = [&Notices](const QString& Text, int, int) {
        Notices << Text;
        return 1;
    };
    int Asked = 0;
    // This function refers to locals of the test, so the global must not keep it afterwards;
    // TearDown puts the earlier chooser back.
    ChooseImportFile = [&](QWidget*, const QString&, const QString& Filter, const QString& Title) {
        ++Asked;
        EXPECT_EQ(Title, QStringLiteral("インポートファイルの選択"));
        EXPECT_TRUE(Filter.startsWith(QStringLiteral("インポート可能なファイル (*.sxw *.sxc "))) << Filter.toStdString();
        return Document;
    };
    QAction* Import = Window.Action(QStringLiteral("SpTBXItemXdoc2txt"));

    Prefs.FXdoc2txtExe = "/nonexistent/xdoc2txt.exe";
    Window.SpTBXSubmenuItem17Popup();
    EXPECT_FALSE(Import->isEnabled());
    // The handler is called directly because triggering a disabled action does nothing, and the
    // notice would never be reached.
    Window.SpTBXItemXdoc2txtClick();
    EXPECT_EQ(Notices, QStringList{QStringLiteral("xdoc2txt.exeが存在しません。")});
    // The program is looked for before the user is asked for a file.
    EXPECT_EQ(Asked, 0);

    Prefs.FXdoc2txtExe = Program.toStdString();
    Window.SpTBXSubmenuItem17Popup();
    EXPECT_TRUE(Import->isEnabled());
    Import->trigger();
    ASSERT_EQ(Asked, 1);
    TMorvaEditorSP* Editor = Window.GetActiveEditor();
    ASSERT_NE(Editor, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !Editor->FLoading && Editor->GetRowCount() >= 1 && !Editor->GetListString(0).empty(); }));
    EXPECT_EQ(Editor->GetListString(0), ("converted " + Document).toStdString()) << "the path with its blank is one argument";
    EXPECT_TRUE(Editor->Modified);
    EXPECT_TRUE(Editor->FFileName.isEmpty());
    EXPECT_EQ(Prefs.FLastDialogDir, Dir.path());
}

} // namespace
