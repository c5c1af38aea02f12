// The submenus filled when they open, from fixture settings and fixture folders: captions and
// accelerators, order, trailers, the clicks, the lazily read template folders and the fixed phrases.
#include "tests/mainwindow/MainWindowFixture.h"

#include "platform/Cp932.h"
#include "engine/EditorStrings.h"
#include "settings/FixedPhrases.h"
#include "mainwindow/ListMenuTexts.h"
#include "mainwindow/MenuItemHelpers.h"
#include "base/messages/MessageDialogs.h"
#include "editor/MorvaEditorSP.h"
#include "platform/PostedMessage.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "platform/Registry.h"
#include "mainwindow/RuntimeSubmenus.h"
#include "services/ShellServices.h"
#include "settings/ShortcutLists.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScopeGuard>

#include <memory>

namespace {

// An editor window whose active editor is the test's, whose new pages are made without tab sets and
// whose message boxes answer as the test says.
class TMenuForm : public TTabEditorBasicForm {
public:
    // A notice box shows nothing here: its text goes to Notices and the caller gets Answer, which
    // starts as mrCancel. A confirmation is therefore declined unless the test sets mrYes first.
    TMenuForm() {
        Editor = new TMorvaEditorSP(this);
        ShowNoticeBox = [this](const QString& Text, int, int) {
            Notices << Text;
            return Answer;
        };
    }
    TMorvaEditorSP* GetActiveEditor() override { return Editor; }
    // The request is ignored and the latest page is kept in NewPage, so a test can look at what
    // was put into it. NewPage stays null until a page is asked for.
    TMorvaEditorSP* NewEditor(const TOpenRequest&) override {
        NewPage = new TMorvaEditorSP(this);
        return NewPage;
    }
    // Gives null when no child menu has the name, and Open uses the result unchecked, so the name
    // passed there must exist.
    QMenu* Menu(const char* Name) { return findChild<QMenu*>(QString::fromLatin1(Name)); }
    // Opens the submenu as the user would and answers its items.
    QList<QAction*> Open(const char* Name) {
        QMenu* Submenu = Menu(Name);
        // Emitting the signal by hand runs the filling code without showing a popup. The items are
        // read afterwards, so a test that changes settings has to call Open again to see their
        // effect.
        emit Submenu->aboutToShow();
        return Submenu->actions();
    }

    TMorvaEditorSP* Editor = nullptr;
    TMorvaEditorSP* NewPage = nullptr;
    QStringList Notices;
    int Answer = mrCancel;
};

// Gives each test empty source lists, a recorder in place of the desktop opener and a fresh
// window. The lists and the opener are global, so whatever a test leaves in them would otherwise
// reach the next one.
class RuntimeSubmenus : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The global lists are created just once and outlive the test, which is why the recent
        // folders are emptied here as well. RecentFiles is not: a test that counts its entries has
        // to clear it itself.
        if (!GlobalLists())
            CreateGlobalLists();
        GlobalLists()->RecentFolders.Clear();
        for (TTntStringList* List : {&Prefs.FFavoriteList, &Prefs.FSpecialDocList2, &Prefs.FGFILE, &Prefs.FOtherProcessList})
            List->Clear();
        // Keys and Values belong together by position, so both are emptied and tests add to both
        // in step.
        ShortcutLists.Keys.Clear();
        ShortcutLists.Values.Clear();
        SavedOpener = DesktopUrlOpener;
        // Records the address and answers true, so the calling code goes on as if the desktop had
        // opened it.
        DesktopUrlOpener = [this](const QUrl& Url) {
            Opened << Url;
            return true;
        };
        Window = std::make_unique<TMenuForm>();
    }
    void TearDown() override {
        // The window goes while the recorder is still in place. The opener is then put back,
        // because the recorder holds a pointer to this fixture and must not be called once the
        // fixture is gone.
        Window.reset();
        DesktopUrlOpener = SavedOpener;
        MainWindowTest::TearDown();
    }
    // Makes the missing parent folders too, so "templates/letters/formal.txt" yields both folders
    // and the file. The file is closed on return, so its bytes are written out before the caller
    // uses the path.
    QString MakeFile(const QString& Name, const QByteArray& Bytes = "x") {
        const QString Path = Dir.filePath(Name);
        QDir().mkpath(QFileInfo(Path).path());
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Bytes);
        return Path;
    }
    // Separators come out as "-", so one comparison covers captions, order and where the
    // separators stand.
    static QStringList Texts(const QList<QAction*>& Items) {
        QStringList Result;
        for (const QAction* Item : Items)
            Result << (Item->isSeparator() ? QStringLiteral("-") : Item->text());
        return Result;
    }

    std::unique_ptr<TMenuForm> Window;
    QList<QUrl> Opened;
    std::function<bool(const QUrl&)> SavedOpener;
};

TEST(ListMenuTexts, CaptionsAndExternalFileEntries) {
    const auto Keep = [](const QString& Path) { return Path; };
    // With -1 or 0 the whole path is shown, with -2 just the file name. The second argument is the
    // list index: 9 still gives "(&9)", while 10 gives no accelerator.
    EXPECT_EQ(ListMenuCaption(QStringLiteral("/a/b.txt"), 0, -1, Keep), QStringLiteral("/a/b.txt(&0)"));
    EXPECT_EQ(ListMenuCaption(QStringLiteral("/a/b.txt"), 9, -2, Keep), QStringLiteral("b.txt(&9)"));
    EXPECT_EQ(ListMenuCaption(QStringLiteral("/a/b.txt"), 10, 0, Keep), QStringLiteral("/a/b.txt"));
    // Qt takes a single "&" in a caption as an accelerator mark, so one that belongs to the name
    // is doubled.
    EXPECT_EQ(ListMenuCaption(QStringLiteral("/R&D/x&y"), 99, -2, Keep), QStringLiteral("x&&y"));
    // The shortening sees the single "&", and its result is what gets doubled.
    EXPECT_EQ(ListMenuCaption(QStringLiteral("/R&D/x"), 1, -1, [](const QString& P) { return P.mid(1); }),
              QStringLiteral("R&&D/x(&1)"));

    // Each entry keeps its path: after the second "=", after a single one, or whole; a file name
    // holding "=" stays whole when the path ends in it.
    const std::pair<const char*, const char*> Entries[] = {
        {"/bin/tool", "/bin/tool"},     {"name=/bin/tool", "/bin/tool"}, {"name=file=/bin/tool", "/bin/tool"},
        {"name=file=/a=b", "/a=b"},     {"n=a=b=/x/a=b", "/x/a=b"},      {"", ""}};
    TTntStringList List;
    for (const auto& Entry : Entries)
        List.Add(QString::fromUtf8(Entry.first));
    // The list is changed in place. In "n=a=b=/x/a=b" the file part is "a=b" and the path ends in
    // it, so the result is "/x/a=b"; a plain cut after the second "=" would leave "b=/x/a=b".
    StripTwoKeyParts(List);
    for (int Index = 0; Index < List.Count(); ++Index)
        EXPECT_EQ(List.Get(Index), QString::fromUtf8(Entries[Index].second)) << Entries[Index].first;

    EXPECT_EQ(GetDriveDisplayName({QStringLiteral("/media/u/STICK"), QStringLiteral("STICK"), dtRemovable}),
              QStringLiteral("STICKドライブ (/media/u/STICK)"));
    // The label equals the path here, so the path stands alone instead of being repeated in
    // brackets as for the stick above.
    EXPECT_EQ(GetDriveDisplayName({QStringLiteral("/"), QStringLiteral("/"), dtFixed}), QStringLiteral("/"));
    // The phrase goes in as code page 932 bytes and comes back as Unicode, cut before the line
    // break.
    EXPECT_EQ(FirstLineText(cp932::FromUnicode(QStringLiteral("一行目\r\n二行目"))), QStringLiteral("一行目"));
}

TEST_F(RuntimeSubmenus, FavoriteFoldersLastFirstWithAcceleratorsOnlyUpToNine) {
    for (int Index = 0; Index < 12; ++Index)
        Prefs.FFavoriteList.Add(QStringLiteral("/f%1").arg(Index));
    Prefs.FFavoriteList.Put(3, QStringLiteral("/R&D"));
    // The shortcut is found by object name, and object names count menu positions, not list
    // indexes. Position 11 is the bottom folder, "/f0", so that item gets Ctrl+F9 and "/f11" does
    // not.
    ShortcutLists.Keys.Add("mnuOpenFavorite11");
    ShortcutLists.Values.Add("Ctrl+F9");

    const QList<QAction*> Items = Window->Open("mnuOpenFavorite");
    // Twelve folders, a separator and the settings item.
    ASSERT_EQ(Items.size(), 14);
    EXPECT_EQ(Texts(Items).mid(0, 3), (QStringList{"/f11", "/f10", "/f9(&9)"}));
    // The menu runs backwards, so position 8 shows list index 11 - 8 = 3, and the accelerator is
    // that index. The tooltip keeps the path with its single "&".
    EXPECT_EQ(Items[8]->text(), QStringLiteral("/R&&D(&3)"));
    EXPECT_EQ(Items[8]->toolTip(), QStringLiteral("/R&D"));
    EXPECT_EQ(Items[11]->text(), QStringLiteral("/f0(&0)"));
    EXPECT_EQ(Items[0]->objectName(), QStringLiteral("mnuOpenFavorite0"));
    EXPECT_EQ(Items[0]->property("ImageIndex").toInt(), 68);
    EXPECT_EQ(Items[11]->shortcut(), QKeySequence(QStringLiteral("Ctrl+F9")));
    EXPECT_TRUE(Items[12]->isSeparator());
    EXPECT_EQ(Items[13]->objectName(), QStringLiteral("mnuOpenFavoriteP"));

    // Opening again rebuilds rather than adds; the trailer runs the settings command, and is disabled
    // while a dialog holds the window.
    int Ran = 0;
    QObject::connect(Window->Action(QStringLiteral("ActionFavoritePrefs")), &QAction::triggered, [&] { ++Ran; });
    SetOwnerLocked(*Window, true);
    EXPECT_FALSE(Window->Open("mnuOpenFavorite").last()->isEnabled());
    SetOwnerLocked(*Window, false);
    // The item is taken from a new Open, after the lock is released, because the one fetched under
    // the lock was disabled.
    QAction* Trailer = Window->Open("mnuOpenFavorite").last();
    EXPECT_EQ(Window->Menu("mnuOpenFavorite")->actions().size(), 14);
    Trailer->trigger();
    EXPECT_EQ(Ran, 1);

    // The shell kind opens the folder through the desktop.
    MakeFile(QStringLiteral("fav/x"));
    Prefs.FFavoriteList.Clear();
    Prefs.FFavoriteList.Add(Dir.filePath(QStringLiteral("fav")));
    Prefs.FFavoriteList.Add(Dir.filePath(QStringLiteral("gone")));
    // This menu has no trailer: two entries give two items. Last first, Shell[1] is the existing
    // "fav" and Shell[0] the missing "gone".
    const QList<QAction*> Shell = Window->Open("mnuFolderFavoriteFolder");
    ASSERT_EQ(Shell.size(), 2);
    EXPECT_EQ(Shell[1]->property("Tag").toInt(), 9);
    Shell[1]->trigger();
    // Opening may still be under way when trigger returns, so the openers are settled before
    // Opened or Notices is read.
    ASSERT_TRUE(SettleOpeners());
    EXPECT_EQ(Opened, QList<QUrl>{QUrl::fromLocalFile(Dir.filePath(QStringLiteral("fav")))});
    Shell[0]->trigger();
    ASSERT_TRUE(SettleOpeners());
    ASSERT_EQ(Window->Notices.size(), 1);
    EXPECT_TRUE(Window->Notices[0].endsWith(QStringLiteral("フォルダが存在しません。")));
}

TEST_F(RuntimeSubmenus, ClearingTheFolderHistoryAsksFirst) {
    GlobalLists()->RecentFolders.Add(QStringLiteral("/a"));
    GlobalLists()->RecentFolders.Add(QStringLiteral("/b"));
    const QList<QAction*> Items = Window->Open("mnuFolderHistory");
    EXPECT_EQ(Texts(Items), (QStringList{"/b(&1)", "/a(&0)", "-", "フォルダ履歴のクリア(&C)"}));
    EXPECT_EQ(Items.last()->objectName(), QStringLiteral("mnuFolderHistoryC"));
    EXPECT_EQ(Items.last()->property("ImageIndex").toInt(), 109);

    // Answer is still mrCancel, so the question is asked and both entries must survive. The same
    // item then clears the list once the answer is mrYes.
    Items.last()->trigger();
    ASSERT_EQ(Window->Notices.size(), 1);
    EXPECT_EQ(Window->Notices[0],
              QStringLiteral("フォルダ履歴をクリアします。\r\nこの操作は取消できません。実行しますか？"));
    EXPECT_EQ(GlobalLists()->RecentFolders.Count(), 2);
    Window->Answer = mrYes;
    Items.last()->trigger();
    EXPECT_EQ(GlobalLists()->RecentFolders.Count(), 0);

    // The file history asks the same.
    GlobalLists()->RecentFiles.Clear();
    GlobalLists()->RecentFiles.Add(QStringLiteral("/x/a.txt"));
    const QList<QAction*> Files = Window->Open("mnuHistory");
    EXPECT_EQ(Texts(Files), (QStringList{"/x/a.txt(&0)", "-", "ファイル履歴のクリア(&C)"}));
    EXPECT_EQ(Files[0]->toolTip(), QStringLiteral("/x/a.txt"));
    // The answer was left at mrYes above; without this the first trigger would already empty the
    // list.
    Window->Answer = mrCancel;
    Files.last()->trigger();
    EXPECT_EQ(Window->Notices.last(), QStringLiteral("ファイル履歴をクリアします。\r\nこの操作は取消できません。実行しますか？"));
    EXPECT_EQ(GlobalLists()->RecentFiles.Count(), 1);
    Window->Answer = mrYes;
    Files.last()->trigger();
    EXPECT_EQ(GlobalLists()->RecentFiles.Count(), 0);
}

TEST_F(RuntimeSubmenus, FavoriteFilesStartWithEntryZero) {
    for (const char* Path : {"/d/zero.txt", "/d/one.txt", "/d/two.txt"})
        Prefs.FSpecialDocList2.Add(QString::fromLatin1(Path));
    // Unlike the favourite folders, this menu runs from the first entry to the last, so
    // accelerators rise from the top.
    const QList<QAction*> Items = Window->Open("TBSubmenuOpenSpl");
    EXPECT_EQ(Texts(Items),
              (QStringList{"/d/zero.txt(&0)", "/d/one.txt(&1)", "/d/two.txt(&2)", "-", "お気に入りファイルの設定(&M)"}));
    EXPECT_EQ(Items.last()->objectName(), QStringLiteral("TBSubmenuOpenSplP"));

    // A favourite file that has gone is reported, not opened.
    Items[0]->trigger();
    ASSERT_TRUE(SettleOpeners());
    ASSERT_EQ(Window->Notices.size(), 1);
    EXPECT_TRUE(Window->Notices[0].endsWith(QStringLiteral("ファイルが存在しません。")));
}

TEST_F(RuntimeSubmenus, ExternalFilesShowTheFileNameOfTheirPath) {
    // The folder name holds a "=" of its own. After the two leading parts "表=sheet=" are taken
    // off, the "=" in "x=y" has to stay, or the path opened below would be wrong.
    const QString Sheet = MakeFile(QStringLiteral("x=y/sheet.ods"));
    Prefs.FGFILE.Add(QStringLiteral("表=sheet=") + Sheet);
    Prefs.FGFILE.Add(QStringLiteral("single=/gone/one.txt"));
    const QList<QAction*> Items = Window->Open("mnuOpenGaibuFile");
    // Last first again: the caption is cut to the file name, but the number is still the entry's
    // index in the list.
    EXPECT_EQ(Texts(Items), (QStringList{"one.txt(&1)", "sheet.ods(&0)", "-", "外部ファイルの設定(&G)"}));
    EXPECT_EQ(Items.last()->objectName(), QStringLiteral("mnuOpenGaibuFileP"));
    Items[1]->trigger();
    ASSERT_TRUE(SettleOpeners());
    EXPECT_EQ(Opened, QList<QUrl>{QUrl::fromLocalFile(Sheet)});
    Items[0]->trigger();
    ASSERT_TRUE(SettleOpeners());
    ASSERT_EQ(Window->Notices.size(), 1);
    // The notice shows the path without its "single=" part, so the stripped entry is what gets
    // looked up.
    EXPECT_EQ(Window->Notices[0], QStringLiteral("/gone/one.txt\r\nファイルが存在しません。"));
}

TEST_F(RuntimeSubmenus, OtherProgramsNeedANamedDocument) {
    const QString Marker = Dir.filePath(QStringLiteral("marker"));
    // The space in the program's name shows that an entry is taken as one path, not split into
    // program and arguments. The script writes its first argument to "marker" in the folder above
    // "bin", without a line end.
    const QString Program =
        MakeFile(QStringLiteral("bin/show args"), "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/../marker\"\n");
    // A newly written file has no execute permission, so the script could not be started without
    // this.
    QFile::setPermissions(Program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Prefs.FOtherProcessList.Add(Program);
    Prefs.FOtherProcessList.Add(QStringLiteral("/no/such/editor"));

    QList<QAction*> Items = Window->Open("mnuOpenOtherProcess");
    EXPECT_EQ(Texts(Items), (QStringList{"editor(&1)", "show args(&0)", "-", "「他のソフトで開く」メニューの設定(&S)",
                                         "他のソフトを指定して開く(&D)"}));
    // The editor has no file name yet, so the items that need a document are disabled, including
    // the one for choosing a program. The settings item works without one.
    EXPECT_FALSE(Items[0]->isEnabled());
    EXPECT_FALSE(Items[1]->isEnabled());
    EXPECT_TRUE(Items[3]->isEnabled());
    EXPECT_FALSE(Items[4]->isEnabled());

    const QString Document = MakeFile(QStringLiteral("doc with 'quotes' $HOME.txt"));
    Window->Editor->FFileName = Document;
    // The menu is filled again so that its items take the new file name into account.
    Items = Window->Open("mnuOpenOtherProcess");
    EXPECT_TRUE(Items[0]->isEnabled());
    EXPECT_TRUE(Items[4]->isEnabled());
    Items[0]->trigger();
    ASSERT_EQ(Window->Notices.size(), 1);
    EXPECT_EQ(Window->Notices[0], QStringLiteral("/no/such/editor" "が存在しません。"));

    // The document's name reaches the program as one argument, as it is.
    Items[1]->trigger();
    // The program runs as a process of its own, so the test waits for it. It waits for content,
    // not just for the file, because the shell creates the marker before printf writes to it.
    ASSERT_TRUE(PumpUntil([&] { return QFileInfo(Marker).size() > 0; }));
    QFile Written(Marker);
    ASSERT_TRUE(Written.open(QIODevice::ReadOnly));
    // Spaces, quotes and "$HOME" would come out changed if the name passed through a shell
    // unquoted.
    EXPECT_EQ(QString::fromUtf8(Written.readAll()), Document);

    QString Title;
    const auto Chooser = ChooseImportFile;
    // The replacement refers to the local Title, so the guard puts the real chooser back however
    // the test ends.
    const auto Restore = qScopeGuard([&] { ChooseImportFile = Chooser; });
    ChooseImportFile = [&](QWidget*, const QString&, const QString&, const QString& Caption) {
        Title = Caption;
        return QStringLiteral("/no/chosen");
    };
    // The chosen program does not exist, so it is reported in the same way as a missing one from
    // the list.
    Items[4]->trigger();
    EXPECT_EQ(Title, QStringLiteral("他のソフトの選択"));
    EXPECT_EQ(Window->Notices.last(), QStringLiteral("/no/chosenが存在しません。"));
}

TEST_F(RuntimeSubmenus, TemplateSubfoldersAreReadOnlyWhenOpened) {
    const QString Root = Dir.filePath(QStringLiteral("templates"));
    MakeFile(QStringLiteral("templates/memo & note.txt"), "%D memo\r\n");
    MakeFile(QStringLiteral("templates/letters/formal.txt"));
    MakeFile(QStringLiteral("templates/letters/deeper/x.txt"));

    QMenu* Menu = Window->Menu("TBXSubmenuTemplate");
    // Filled directly so that the folder is the test's own.
    FillFolderMenu(*Window, *Menu, Root);
    QStringList Top = Texts(Menu->actions());
    // The names are sorted first because this test does not fix the listing order.
    Top.sort();
    EXPECT_EQ(Top, (QStringList{"letters", "memo && note.txt"}));
    // Submenu names are the menu's name with "F" and a number. The number does not start again on
    // each level: "letters" is F0 and "deeper" inside it is F1.
    QMenu* Letters = Menu->findChild<QMenu*>(QStringLiteral("TBXSubmenuTemplateF0"));
    ASSERT_NE(Letters, nullptr);
    EXPECT_EQ(Letters->menuAction()->toolTip(), Root + QStringLiteral("/letters"));
    EXPECT_EQ(Letters->menuAction()->property("ImageIndex").toInt(), 69);
    // Never opened: nothing of the subfolder was listed, so a file added now still shows when it opens.
    EXPECT_TRUE(Letters->actions().isEmpty());
    MakeFile(QStringLiteral("templates/letters/later.txt"));
    emit Letters->aboutToShow();
    QStringList Inside = Texts(Letters->actions());
    Inside.sort();
    EXPECT_EQ(Inside, (QStringList{"deeper", "formal.txt", "later.txt"}));
    // Opening a folder lists that one level; "deeper" stays empty until it is opened itself.
    EXPECT_TRUE(Letters->findChild<QMenu*>(QStringLiteral("TBXSubmenuTemplateF1"))->actions().isEmpty());

    // A template opens as a new untitled document, modified, with its text.
    for (QAction* Item : Menu->actions())
        if (Item->text().startsWith(QStringLiteral("memo")))
            Item->trigger();
    ASSERT_NE(Window->NewPage, nullptr);
    // "%D" stays as written in a template, whereas inserting a fixed phrase replaces it with the
    // date.
    EXPECT_EQ(Window->NewPage->Lines()->Text(), "%D memo\r\n");
    EXPECT_TRUE(Window->NewPage->FFileName.isEmpty());
    EXPECT_TRUE(Window->NewPage->Modified);
}

TEST_F(RuntimeSubmenus, ATemplateSubfolderStartingWithAColonListsItsFiles) {
    const QString Root = Dir.filePath(QStringLiteral("templates"));
    // Qt reads a path beginning with ":" as one in its built-in resources, so the bare name
    // ":drafts" would not lead to this folder; the full path does.
    MakeFile(QStringLiteral("templates/:drafts/plan.txt"));
    QMenu* Menu = Window->Menu("TBXSubmenuTemplate");
    FillFolderMenu(*Window, *Menu, Root);
    QMenu* Drafts = Menu->findChild<QMenu*>(QStringLiteral("TBXSubmenuTemplateF0"));
    ASSERT_NE(Drafts, nullptr);
    EXPECT_EQ(Drafts->menuAction()->toolTip(), Root + QStringLiteral("/:drafts"));
    emit Drafts->aboutToShow();
    EXPECT_EQ(Texts(Drafts->actions()), QStringList{QStringLiteral("plan.txt")});
}

TEST_F(RuntimeSubmenus, DrivesAndOwnFoldersOpenInTheDesktop) {
    const QList<QAction*> Drives = Window->Open("mnuMyPC");
    ASSERT_FALSE(Drives.isEmpty());
    EXPECT_EQ(Drives[0]->objectName(), QStringLiteral("mnuMyPC0"));
    // The drives depend on the machine running the test, so the root is looked up by its tooltip
    // instead of by position or count.
    const auto Root = std::find_if(Drives.begin(), Drives.end(), [](QAction* Item) { return Item->toolTip() == "/"; });
    ASSERT_NE(Root, Drives.end());
    (*Root)->trigger();
    ASSERT_TRUE(SettleOpeners());
    EXPECT_EQ(Opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/"))});

    // Emptied so that the next comparison sees just the folder opened from the second menu.
    Opened.clear();
    Window->FormCreateFirst(); // fills the own folders' menu
    QMenu* Own = Window->TBXSubmenuItemOpenMyFolder;
    ASSERT_EQ(Own->actions().size(), 4);
    for (QAction* Item : Own->actions())
        if (Item->text() == QStringLiteral("インストールフォルダを開く(&I)"))
            emit Own->triggered(Item); // as a click in the menu arrives
    ASSERT_TRUE(SettleOpeners());
    EXPECT_EQ(Opened, QList<QUrl>{QUrl::fromLocalFile(QCoreApplication::applicationDirPath())});
    EXPECT_TRUE(Window->Open("mnuOpenedFolder").isEmpty());
}

TEST_F(RuntimeSubmenus, DisplaySetsCheckTheCurrentSetAndApplyTheChosenOne) {
    QList<int> Applied;
    // The replacements refer to the local Applied, so the saved source must be back before the
    // test returns. The checks in between use EXPECT, which carries on after a failure; an ASSERT
    // could leave early and skip the last line.
    const TDisplaySetSource Saved = AlternateDisplaySets;
    AlternateDisplaySets.Names = [] { return QStringList{"wide", "print"}; };
    AlternateDisplaySets.Apply = [&](TMorvaEditorSP*, int Number) { Applied << Number; };
    // Index 0 is the standard set and the alternate sets count from 1, so 2 means "print", the
    // third item.
    Window->Editor->FExtPrefsIndex = 2;
    const QList<QAction*> Items = Window->Open("TBXSubmenuItemSubPrefs");
    EXPECT_EQ(Texts(Items), (QStringList{"標準", "wide", "print"}));
    EXPECT_FALSE(Items[0]->isChecked());
    EXPECT_TRUE(Items[2]->isChecked());
    Items[1]->trigger();
    // The number handed to Apply is the same 1-based index that the editor keeps: "wide" is 1.
    EXPECT_EQ(Applied, QList<int>{1});
    EXPECT_EQ(Window->Editor->FExtPrefsIndex, 1);
    Items[0]->trigger();
    EXPECT_EQ(Window->Editor->FExtPrefsIndex, 0);
    AlternateDisplaySets = Saved;
}

TEST_F(RuntimeSubmenus, FixedPhrasesEnableTheirCommandsAndInsertWithDates) {
    // Phrases are global, so all ten are emptied first; otherwise one left by another test could
    // enable its command.
    for (int Number = 1; Number <= 10; ++Number)
        SetFixedPhrase(Number, {});
    SetFixedPhrase(3, cp932::FromUnicode(QStringLiteral("次回は%D\r\n二行目")));
    Window->Open("mnuTeikei");
    EXPECT_TRUE(Window->Action(QStringLiteral("Action3"))->isEnabled());
    // The tooltip is the phrase's first line, with "%D" not yet replaced by a date.
    EXPECT_EQ(Window->Action(QStringLiteral("Action3"))->toolTip(), QStringLiteral("次回は%D"));
    EXPECT_FALSE(Window->Action(QStringLiteral("Action4"))->isEnabled());

    SetFixedPhrase(4, "four");
    // A posted message is handled when events are processed, not at once. Here it enables the
    // command without the menu being opened again.
    PostMessage(Window.get(), WM_PHRASESCHANGED, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Window->Action(QStringLiteral("Action4"))->isEnabled());

    Window->Editor->SetText("[]");
    // The cursor goes between the brackets, so the result shows that the phrase lands there and
    // that the text on both sides is kept.
    Window->Editor->SetRowCol(0, 1);
    PostMessage(Window.get(), WM_INSERTPHRASE, 3, 3);
    PostMessage(Window.get(), WM_INSERTPHRASE, 5, 5); // empty: nothing
    QCoreApplication::processEvents();
    const QString Today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    EXPECT_EQ(cp932::ToUnicode(Window->Editor->Lines()->Text()), QStringLiteral("[次回は%1\r\n二行目]").arg(Today));
}

TEST_F(RuntimeSubmenus, PhrasesLoadWithTheirDefaults) {
    TRegistry Registry;
    // The second argument lets the key be created if it does not exist yet.
    ASSERT_TRUE(Registry.OpenKey(QStringLiteral("\\Software\\Morva\\Quillet\\TEIKEI"), true));
    // Just the second phrase is stored, so the others show what loading gives when there is no
    // value. It has to be written before LoadFixedPhrases runs.
    Registry.WriteString(QStringLiteral("KeySQL2"), QStringLiteral("line1\r\nline2"));
    LoadFixedPhrases();
    EXPECT_EQ(FixedPhrase(1), "%D");
    EXPECT_EQ(FixedPhrase(2), "line1\r\nline2");
    EXPECT_EQ(FixedPhrase(3), cp932::FromUnicode(QStringLiteral("次回は、%Dの予定です。")));
    // The tenth phrase has no default text, and a number past the ten gives an empty phrase as
    // well.
    EXPECT_EQ(FixedPhrase(10), "");
    EXPECT_EQ(FixedPhrase(11), "");
}

} // namespace
