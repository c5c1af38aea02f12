// Customizing the main window: which items may take keys, a key given in the dialog working in the
// window after it closes and after a restart, keyless items, the stored and default toolbar layouts.
#include "base/menus/CustomizeShortcutPage.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "settings/PrefsVariables.h"
#include "platform/Registry.h"
#include "base/menus/ShortcutItems.h"
#include "settings/ShortcutLists.h"
#include "base/menus/SpTBXCustomizer.h"
#include "base/controls/ThemedEdits.h"
#include "base/controls/ThemedComboBoxes.h"
#include "base/controls/FlatButtons.h"
#include "mainwindow/ToolbarCustomize.h"
#include "base/menus/UnitCustomize.h"
#include "base/menus/UnitToolbar.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <algorithm>

namespace {

// Works the key and toolbar dialogs as a user would and checks the window afterwards, then again
// in a newly made window that stands for a restart. A test goes through Start, Open, Choose and
// Finish in that order, and reads the preferences, the registry or the new window only once Finish
// has let the result arrive. The flags in Prefs, the shortcut lists and DefaultLayoutFileName are
// shared by the whole process, so SetUp and TearDown save, replace and restore or empty them.
// Before a restart the tests reset the flag concerned, so that it has to come back from storage.
class Customize : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        FSavedFlags = {Prefs.FCustomToolbar2, Prefs.FCustomShortCut};
        FSavedDefaultFile = DefaultLayoutFileName;
        // The path is worked out at each call, so a test can write or remove the file between two
        // starts. The function captures this fixture and must not outlive it, which is why
        // TearDown puts the former one back.
        DefaultLayoutFileName = [this] { return Dir.filePath(QStringLiteral("QuDefault.ini")); };
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        // The order must match the pair filled in SetUp, or the two flags change places.
        std::tie(Prefs.FCustomToolbar2, Prefs.FCustomShortCut) = FSavedFlags;
        DefaultLayoutFileName = FSavedDefaultFile;
        // Keys left here would reach the windows of later tests.
        ShortcutLists.Keys.Clear();
        ShortcutLists.Values.Clear();
    }
    TKestMainForm& Start() {
        TKestMainForm& Window = MakeForm();
        ShowAndSettle(Window);
        return Window;
    }
    template <class TForm> TForm& Open(TKestMainForm& Window, const char* Command) {
        // The trigger returns with the dialog still open, so the test can go on to work its
        // controls. TForm has to be the dialog that this command brings up.
        Window.Action(QString::fromLatin1(Command))->trigger();
        auto* Form = qobject_cast<TForm*>(CustomizerOf(Window)->GetCustomizeForm());
        EXPECT_NE(Form, nullptr);
        return *Form;
    }
    static void Choose(TFormCustomize& Form, const QString& Menu, const QString& Caption) {
        // The menu comes first, because the list searched next shows the entries of the chosen
        // menu.
        Form.ShortcutPage->MorvaSPTBXComboBox1->setCurrentText(Menu);
        const auto Found = Form.lbShortcuts->findItems(Caption, Qt::MatchExactly);
        // The caption must be unique within the menu. A failure here ends Choose but not the test
        // that called it.
        ASSERT_EQ(Found.size(), 1) << Caption.toStdString();
        Form.lbShortcuts->setCurrentItem(Found.front());
    }
    // Closes the dialog with a button and waits for the window to take the result.
    void Finish(TKestMainForm& Window, QAbstractButton* Button) {
        Button->click();
        // Deferred deletes are asked for by name, because processEvents alone does not carry them
        // out outside a running event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_FALSE(CustomizerOf(Window)->IsCustomizing());
    }
    static QStringList ToolbarNames(const QToolBar& Bar) {
        // Separators and nameless actions are left out, so two layouts that differ only in those
        // compare as equal. The order of the named items is kept.
        QStringList Names;
        for (const QAction* Item : Bar.actions())
            if (!Item->isSeparator() && !Item->objectName().isEmpty())
                Names << Item->objectName();
        return Names;
    }

private:
    std::pair<bool, bool> FSavedFlags;
    std::function<QString()> FSavedDefaultFile;
};

TEST_F(Customize, HistoryEntriesNamelessItemsAndMarkedItemsTakeNoKeys) {
    TKestMainForm& Window = MakeForm();
    // The two columns differ only in the last row: a nameless item outside the menus is a list
    // item but no candidate, while a nameless one inside mnuSearch is neither.
    struct Case {
        const char* Menu; // none: outside every menu
        const char* Name;
        int Tag;
        bool Candidate, ListItem;
    } const Cases[] = {
        {"mnuHistory", "History1", 0, false, false},
        {"mnuOpenFolderHistory", "Folder1", 0, false, false},
        {"mnuSaveFolderHistory", "Folder2", 0, false, false},
        {"mnuSearch", "", 0, false, false},
        {"mnuSearch", "mnuMarked", 939, false, false},
        {"mnuSearch", "mnuPlain", 0, true, true},
        {nullptr, "", 0, false, true},
    };
    for (const Case& C : Cases) {
        auto* Item = new QAction(QStringLiteral("x"), &Window);
        Item->setObjectName(QString::fromLatin1(C.Name));
        // Tag 939 rules mnuMarked out, while mnuPlain, in the same menu with Tag 0, passes both
        // checks.
        Item->setProperty("Tag", C.Tag);
        if (C.Menu)
            Window.findChild<QMenu*>(QString::fromLatin1(C.Menu))->addAction(Item);
        EXPECT_EQ(IsShortcutCandidate(*Item), C.Candidate) << C.Menu << " " << C.Name;
        EXPECT_EQ(IsShortcutListItem(*Item), C.ListItem) << C.Menu << " " << C.Name;
    }
}

TEST_F(Customize, AKeyGivenInTheDialogWorksInTheWindowAfterItClosesAndAfterARestart) {
    TKestMainForm& Window = Start();
    TFormCustomize& Form = Open<TFormCustomize>(Window, "ActionKeyAssign");
    Choose(Form, QStringLiteral("検索(S)"), QStringLiteral("検索語の強調解除"));
    Form.ShortcutPage->SpMorvaTBXEdit1->setText(QStringLiteral("Alt+F12"));
    Form.ShortcutPage->TBXButtonAssign->click();
    // The saving command loses its key: it is stored as "0".
    Choose(Form, QStringLiteral("ファイル(F)"), QStringLiteral("保存"));
    Form.ShortcutPage->TBXButtonClear->click();
    Finish(Window, Form.ShortcutPage->TBXButtonClose);
    EXPECT_TRUE(Prefs.FCustomShortCut);

    TRegistry Registry;
    ASSERT_TRUE(Registry.OpenKey(GetCustomShortcutKey(), false));
    QStringList Stored;
    // The list is stored as a Count and values named 0, 1, 2 and so on, each holding an item name,
    // a tab and its key.
    for (int i = 0; i < Registry.ReadInteger(QStringLiteral("Count")); ++i)
        Stored << Registry.ReadString(QString::number(i));
    EXPECT_TRUE(Stored.contains(QStringLiteral("ActionFindErase\tAlt+F12")));
    EXPECT_TRUE(Stored.contains(QStringLiteral("ActionFileSave\t0")));
    // This command was not touched in the dialog, so the stored list holds more than the changes.
    EXPECT_TRUE(Stored.contains(QStringLiteral("ActionFileOpen\tCtrl+O")));

    const auto Pressed = [this](TKestMainForm& W) {
        int Runs = 0;
        QObject::connect(W.Action(QStringLiteral("ActionFindErase")), &QAction::triggered, [&Runs] { ++Runs; });
        // Shortcuts work in the active window, so the key is pressed only after the window has
        // become active.
        W.activateWindow();
        EXPECT_TRUE(PumpUntil([&W] { return W.isActiveWindow(); }));
        QTest::keyClick(&W, Qt::Key_F12, Qt::AltModifier);
        return Runs;
    };
    EXPECT_EQ(Pressed(Window), 1);

    // Forgets what this process still remembers, so the keys of the next window can come only from
    // the registry.
    Prefs.FCustomShortCut = false;
    ShortcutLists.Keys.Clear();
    ShortcutLists.Values.Clear();
    TKestMainForm& Again = Start();
    EXPECT_TRUE(Prefs.FCustomShortCut);
    EXPECT_EQ(Again.Action(QStringLiteral("ActionFindErase"))->shortcut(), QKeySequence(QStringLiteral("Alt+F12")));
    // The stored "0" must come back as no key at all, not as the default Ctrl+S.
    EXPECT_EQ(Again.Action(QStringLiteral("ActionFileSave"))->shortcut(), QKeySequence());
    EXPECT_EQ(Pressed(Again), 1);
}

// The dialog fills the submenus that fill themselves (the compare items among them) and collects its
// candidates before it comes up; a document page entered then (the focus going back to it, another
// tab) takes the compare items away again, and the assignment searches the candidates.
TEST_F(Customize, AToolsCommandTakesAKeyAfterThePagesChangedUnderTheDialog) {
    TKestMainForm& Window = Start();
    Window.OpenChosenFile(WriteTestFile(Dir, "a.txt", "abc\r\n"));
    Window.OpenChosenFile(WriteTestFile(Dir, "b.txt", "def\r\n"));
    ASSERT_GE(Window.FFirstTab->count(), 2);
    TFormCustomize& Form = Open<TFormCustomize>(Window, "ActionKeyAssign");
    PumpUntil([&Form] { return Form.isVisible(); });
    // A QPointer turns null when its action is deleted, so the nulls in the list count the
    // candidates that have gone since the dialog collected them.
    const auto Gone = [&Window] {
        const QList<QPointer<QAction>>& Candidates = CustomizerOf(Window)->ShortcutsList();
        return std::count(Candidates.begin(), Candidates.end(), nullptr);
    };
    // Moves to a tab other than the current one, as setting the same index again would change
    // nothing.
    Window.FFirstTab->setCurrentIndex(Window.FFirstTab->currentIndex() == 0 ? 1 : 0);
    EXPECT_GT(Gone(), 0); // the compare items are gone
    QStringList Asked;
    // Answers the conflict question with OK and notes who held the key, so no message box stops
    // the test.
    Form.ShortcutPage->AskConflict = [&Asked](const QString& Taken, const QString&) {
        Asked << Taken;
        return int(mrOk);
    };
    // Both commands are given Shift+Ctrl+K. The first finds it free, and the second has to take it
    // from the first.
    for (const char* Caption : {"文字数のカウント", "外部ファイルの設定 (外部ファイルの起動)"}) {
        SCOPED_TRACE(Caption);
        Choose(Form, QStringLiteral("ツール(T)"), QString::fromUtf8(Caption));
        QAction* Item = Form.ShortcutPage->EntryItem(Form.lbShortcuts->currentRow());
        ASSERT_NE(Item, nullptr);
        // The key is really pressed in the field, not set as text, so the field's own recording
        // has to enable the assign button.
        QTest::keyClick(Form.ShortcutPage->SpMorvaTBXEdit1, Qt::Key_K, Qt::ShiftModifier | Qt::ControlModifier);
        ASSERT_TRUE(Form.ShortcutPage->TBXButtonAssign->isEnabled());
        Form.ShortcutPage->TBXButtonAssign->click();
        EXPECT_EQ(Item->shortcut(), QKeySequence(QStringLiteral("Shift+Ctrl+K")));
    }
    // The second command took the key from the first.
    EXPECT_EQ(Asked, QStringList{QStringLiteral("文字数のカウント(W)")});
    // A key belongs to one command at a time, so the first is left with none.
    EXPECT_EQ(Window.Action(QStringLiteral("ActionWideCount"))->shortcut(), QKeySequence());
    Finish(Window, Form.ShortcutPage->TBXButtonClose);
}

// Alt+S, the access key of "ショートカット(&S)", takes the focus from the list to the key field each
// time it is pressed and is never the key to assign; the window's own menus do not take it.
TEST_F(Customize, TheKeyFieldsAccessKeyReachesItAndIsNotRecorded) {
    TKestMainForm& Window = Start();
    TFormCustomize& Form = Open<TFormCustomize>(Window, "ActionKeyAssign");
    PumpUntil([&Form] { return Form.isVisible(); });
    Form.activateWindow();
    // Until the dialog is active, the application's focus widget is not the one the key presses
    // below are meant for.
    ASSERT_TRUE(PumpUntil([&Form] { return QApplication::activeWindow() == &Form; }));
    Choose(Form, QStringLiteral("ファイル(F)"), QStringLiteral("新規作成"));
    QLineEdit* Field = Form.ShortcutPage->SpMorvaTBXEdit1;
    const QString Shown = Field->text();
    // The field must show a key to begin with, so that a recorded Alt+S would be seen as a change
    // of its text.
    ASSERT_FALSE(Shown.isEmpty());
    for (int Press = 1; Press <= 3; ++Press) {
        SCOPED_TRACE(Press);
        Form.lbShortcuts->setFocus();
        // Sent to whatever has the focus, as a typed key would be, so the first press has to find
        // its way from the list to the field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        QApplication::processEvents();
        QWidget* Popup = QApplication::activePopupWidget();
        EXPECT_EQ(Popup, nullptr) << "a menu of the window opened";
        // An opened menu would take the next presses, so it is closed before the loop goes on.
        if (Popup)
            Popup->close();
        EXPECT_EQ(QApplication::focusWidget(), Field);
        EXPECT_EQ(Field->text(), Shown);
    }
    Finish(Window, Form.ShortcutPage->TBXButtonClose);
}

TEST_F(Customize, BackToTheDefaultKeysDropsTheStoredListAndUnknownNamesAreIgnored) {
    TKestMainForm& Window = Start();
    // A raw line is an item name, a tab and a key. The lines have to be split before they are
    // applied, and the name that no item has must not keep the second line from working.
    ShortcutLists.Raw.Add("NoSuchItem\tCtrl+Q");
    ShortcutLists.Raw.Add("ActionFindErase\tShift+F12");
    SplitShortcutList();
    ApplyShortcutListToForm(Window);
    EXPECT_EQ(Window.Action(QStringLiteral("ActionFindErase"))->shortcut(), QKeySequence(QStringLiteral("Shift+F12")));

    TFormCustomize& Form = Open<TFormCustomize>(Window, "ActionKeyAssign");
    Finish(Window, Form.ShortcutPage->TBXButtonDefault);
    EXPECT_FALSE(Prefs.FCustomShortCut);
    // The default for this command is no key, so both the Shift+F12 from the list and any trace of
    // it must be gone, while the saving command has its Ctrl+S.
    EXPECT_EQ(Window.Action(QStringLiteral("ActionFindErase"))->shortcut(), QKeySequence());
    EXPECT_EQ(Window.Action(QStringLiteral("ActionFileSave"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
}

TEST_F(Customize, TheStoredLayoutComesBackAndTheDefaultLayoutDropsItForTheDefaultFile) {
    TKestMainForm& Window = Start();
    // Taken before any change, as the layout that the last window must show again.
    const QStringList Own = ToolbarNames(*Window.SpTBXToolbar2);
    TFormToolbar& Form = Open<TFormToolbar>(Window, "ActionToolbar");
    EXPECT_FALSE(Form.SpTBXTabControl1->isTabVisible(TSpTBXCustomizeForm::tabShortcuts));
    ASSERT_TRUE(CustomizerOf(Window)->InsertItem(*Window.SpTBXToolbar2, QStringLiteral("ActionGyo"), 0));
    CustomizerOf(Window)->RemoveItem(*Window.SpTBXToolbar2, Window.Action(QStringLiteral("EditCut1")));
    Finish(Window, Form.ShortcutPage->TBXButtonClose);
    EXPECT_TRUE(Prefs.FCustomToolbar2);
    const QStringList Chosen = ToolbarNames(*Window.SpTBXToolbar2);
    EXPECT_EQ(Chosen.front(), QStringLiteral("ActionGyo"));
    EXPECT_FALSE(Chosen.contains(QStringLiteral("EditCut1")));

    // With the flag off in memory, the next window has to find the stored layout by itself.
    Prefs.FCustomToolbar2 = false;
    TKestMainForm& Again = Start();
    EXPECT_EQ(ToolbarNames(*Again.SpTBXToolbar2), Chosen);

    // Back to the default: the stored layout goes, and the default file is read from now on.
    WriteTestFile(Dir, "QuDefault.ini",
                  "[FCustomToolbar2]\r\nSpTBXToolbar2.Visible=1\r\nSpTBXToolbar2.Items=ActionFind,-,Unknown,EditCopy1\r\n");
    // The default file must exist before the button is pressed, as it is read at once. The
    // separator and the name Unknown add nothing to the named items, which leaves ActionFind and
    // EditCopy1.
    Finish(Again, Open<TFormToolbar>(Again, "ActionToolbar").ShortcutPage->TBXButtonDefault);
    EXPECT_FALSE(Prefs.FCustomToolbar2);
    // With the stored layout gone, the window made next can get these two items only from the
    // default file.
    EXPECT_FALSE(TRegistry().KeyExists(GetCustomToolbarKey()));
    EXPECT_EQ(ToolbarNames(*Again.SpTBXToolbar2), (QStringList{"ActionFind", "EditCopy1"}));
    TKestMainForm& Third = Start();
    EXPECT_EQ(ToolbarNames(*Third.SpTBXToolbar2), (QStringList{"ActionFind", "EditCopy1"}));

    // Without the file the window's own layout is back.
    QFile::remove(Dir.filePath(QStringLiteral("QuDefault.ini")));
    // Now there is neither a stored layout nor a default file to read.
    TKestMainForm& Fourth = Start();
    EXPECT_EQ(ToolbarNames(*Fourth.SpTBXToolbar2), Own);
}

TEST_F(Customize, TheMainToolbarShowsImagesAndCommandsWithoutOneKeepTheirText) {
    TKestMainForm& Window = MakeForm();
    EXPECT_FALSE(Window.Action(QStringLiteral("ActionFileOpen"))->icon().isNull());
    EXPECT_FALSE(Window.Action(QStringLiteral("EditPaste1"))->icon().isNull());
    // A toolbar button whose action has no icon shows the text instead, so the null icon here is
    // intended.
    EXPECT_TRUE(Window.Action(QStringLiteral("ActionNotSave"))->icon().isNull());
}

} // namespace
