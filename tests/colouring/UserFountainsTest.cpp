/*
 * Tests the user-defined colouring schemes from their files to their use in editors. The fixture
 * points a list at a temporary keywords folder; the tests fill that folder with altered copies of
 * a sample file or add new schemes in memory, then load, save and reload, and compare names, files
 * and colours. Others cover how a scheme is chosen by file extension, the names for the menus, the
 * base colours taken from the SQL scheme, and editors whose scheme is freed. The last three drive
 * the dialog's save and cancel routines through a fake dialog.
 */
#include "tests/colouring/ColouringFixture.h"
#include "engine/Editor.h"
#include "engine/EditorStrings.h"
#include "colouring/SQLFountain3.h"
#include "colouring/TextFountain.h"
#include "base/windows/FormBroadcast.h"
#include "colouring/UserFountainForm.h"
#include "colouring/UserFountains.h"
#include "tests/colouring/UserSchemeSample.h"

#include <QApplication>
#include <set>
#include <gtest/gtest.h>

namespace {

// The dialog's side: what the routines asked of it, and whether its store step succeeds.
struct FakeDialog : TUserFountainDialog {
    bool StoreSucceeds = true;
    int Stores = 0, Rebuilds = 0, Closes = 0;
    QString ErrorText;
    // Seen while the routine runs: the hourglass is up.
    bool HourglassDuringStore = false;

    // Records whether the hourglass is up at the moment of the call; after the routine has
    // returned, the cursor is back to normal.
    bool StoreCurrentFountain() override {
        ++Stores;
        HourglassDuringStore = QApplication::overrideCursor() != nullptr;
        return StoreSucceeds;
    }
    void SetErrorText(const QString& Text) override { ErrorText = Text; }
    void RebuildTabs() override { ++Rebuilds; }
    void CloseDialog() override { ++Closes; }
};

// A top-level form that counts the messages it receives.
struct CountingForm {
    QWidget Form;
    int Received = 0;
    explicit CountingForm(unsigned Msg) {
        TMessageHandlers::Of(&Form).Set(Msg, [this](TMessage&) -> LRESULT { return ++Received; });
    }
};


// Schemes keep their names as Shift-JIS byte strings, so Japanese literals pass through here
// before they are set or compared.
std::string Sjis(const QString& text) {
    return cp932::FromUnicode(text);
}

class UserFountains : public ColouringFixture {
protected:
    std::unique_ptr<TFountainLoader> loader;
    TUserFountainList list;
    QString folder;
    FakeDialog dialog;

    void SetUp() override {
        ColouringFixture::SetUp();
        loader = MakeLoader();
        folder = dir.filePath("Keywords");
        QDir().mkpath(folder);
        // The folder is still empty. The load is needed all the same, because the save takes no
        // folder argument: the list learns here where new schemes get their files.
        list.LoadUserFountains(folder);
    }
    QString InFolder(const QString& name) const { return QDir(folder).filePath(name); }
    // A failed ASSERT in a helper returns from the helper only; the calling test goes on without
    // the file.
    void CopySample(const QString& name) { ASSERT_TRUE(QFile::copy(SamplePath(), InFolder(name))); }
    // A new modified scheme at the end of the list.
    TSQLEFountain* AddNew(const std::string& shortName) {
        TSQLEFountain* scheme = TFountain::Create<TSQLEFountain>();
        scheme->ShortName = shortName;
        scheme->SetLongName(shortName + Sjis("用強調ファイル"));
        scheme->Modified = true;
        list.Add(scheme);
        return scheme;
    }
    // Directories and hidden entries are listed as well, so comparing the whole list also catches
    // a stray folder or a file whose name begins with a dot.
    QStringList FilesIn(const QString& path) const { return QDir(path).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot); }
    // The list holding the sample scheme, read from its file.
    void LoadSample() {
        CopySample("Sample.kwd");
        list.LoadUserFountains(folder);
        ASSERT_EQ(list.Count(), 1);
    }
    void TearDown() override {
        // Removes the window test that the cancel test installs, since its lambda refers to a form
        // that no longer exists here.
        SetEditorWindowTest(nullptr);
        ColouringFixture::TearDown();
    }
};

TEST_F(UserFountains, LoadingSkipsBadFilesAndRenamesDuplicateNames) {
    CopySample("a.kwd");
    CopySample("b.kwd");
    // The damaged body counts at load time because this copy keeps "Sakiyomi=1". With "Sakiyomi=0"
    // the same damage goes unnoticed until LoadUserFountain, as a later test shows.
    WriteFileBytes(InFolder("c.kwd"), FileBytes(SamplePath()).replace("Fountain_d5=", "Fountain_d5=ZZ"));
    // This copy is refused for its empty short name.
    WriteFileBytes(InFolder("d.kwd"), FileBytes(SamplePath()).replace("ShortName=Sample", "ShortName=").replace("Sakiyomi=1", "Sakiyomi=0"));
    // The length is passed because the data begins with a zero byte, at which a plain C string
    // would end.
    WriteFileBytes(InFolder("e.kwd"), QByteArray("\x00\xFF garbage", 10));
    const QStringList skipped = list.LoadUserFountains(folder);
    EXPECT_EQ(skipped.size(), 3) << skipped.join("; ").toStdString();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0)->ShortName, "Sample");
    // a.kwd and b.kwd hold the same name; the one loaded second is numbered, and its long name
    // follows.
    EXPECT_EQ(list.Items(1)->ShortName, "Sample(2)");
    EXPECT_EQ(list.Items(1)->LongNameW(), QStringLiteral("Sample(2)用強調ファイル"));
    // The tag is 20 + index 1. The second user scheme has the same place, 21, in the menu names,
    // behind the 20 built-in ones.
    EXPECT_EQ(list.Items(1)->Tag(), 21);
    EXPECT_EQ(list.Items(1)->objectName(), QStringLiteral("USER1Fountain"));
}

TEST_F(UserFountains, OnlyKwdFilesAreReadWhateverTheirCase) {
    CopySample("a.KWD");
    CopySample("b.kwd.bak");
    CopySample("c.txt");
    list.LoadUserFountains(folder);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->ShortName, "Sample");
}

TEST_F(UserFountains, TheUserSchemeIsChosenBeforeTheBuiltInOnes) {
    CopySample("a.kwd");
    // The second copy claims ".sql", which the built-in SQL scheme would otherwise get, and is
    // renamed so that the two user schemes do not share a name.
    WriteFileBytes(InFolder("b.kwd"), FileBytes(SamplePath()).replace(".sam,.smp", ".sql,.xyz").replace("Sample", "Other").replace("Sakiyomi=1", "Sakiyomi=0"));
    list.LoadUserFountains(folder);
    EXPECT_EQ(FindFountainForFile(list, *loader, ".SMP"), list.Items(0));
    EXPECT_EQ(FindFountainForFile(list, *loader, ".sql"), list.Items(1));
    // No user scheme lists ".spc", so the built-in SQL scheme gets it; an extension nobody lists
    // falls through to the text scheme.
    EXPECT_EQ(FindFountainForFile(list, *loader, ".spc"), loader->GetSQLFountain());
    EXPECT_EQ(FindFountainForFile(list, *loader, ".none"), static_cast<TFountain*>(loader->GetTextFountain()));
}

TEST_F(UserFountains, SavesModifiedSchemesToTheirOwnOrToNewFiles) {
    CopySample("SQL.kwd");
    CopySample("SQL2.kwd");
    list.LoadUserFountains(folder);
    ASSERT_EQ(list.Count(), 2);
    // Item 0 came from SQL.kwd and is written back there, although its short name is now
    // "Renamed": an existing file keeps its name.
    list.Items(0)->Modified = true;
    list.Items(0)->ShortName = "Renamed";
    const QByteArray untouched = FileBytes(InFolder("SQL2.kwd"));
    // The new scheme wants SQL.kwd, but that file and SQL2.kwd exist, so it goes to SQL3.kwd.
    AddNew("SQL");
    TSQLEFountain* emptied = AddNew("Keep");
    // A long name with nothing before the common ending, like the empty short name below, leaves
    // the scheme without a file. Neither makes the save fail.
    emptied->SetLongName(Sjis("用強調ファイル"));
    TSQLEFountain* unnamed = AddNew("");

    ASSERT_TRUE(SaveModifiedUserFountains(list));
    EXPECT_EQ(FilesIn(folder), (QStringList{"SQL.kwd", "SQL2.kwd", "SQL3.kwd"}));
    // Loading renamed this scheme to "Sample(2)" in memory, because both files hold the name
    // "Sample". That does not mark it as modified, so its file stays the same byte for byte.
    EXPECT_EQ(FileBytes(InFolder("SQL2.kwd")), untouched);
    EXPECT_EQ(list.Items(2)->objectName(), QStringLiteral("Save2Fountain"));
    EXPECT_TRUE(unnamed->FilePath.isEmpty());
    list.LoadUserFountains(folder);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0)->ShortName, "Renamed");
    EXPECT_EQ(list.Items(2)->ShortName, "SQL");
}

TEST_F(UserFountains, ANewFileNeverLeavesTheKeywordsFolder) {
    // The name with a zero byte needs its length, or it would end at "a". With ".kwd" the two long
    // names come to 249 and 255 bytes, so a limit of 255 on the final name alone would let both
    // through.
    for (const std::string& name : {std::string("../evil"), std::string("a/b"), std::string("a\\b"),
                                    std::string(".."), std::string("a\0b", 3),
                                    // names the file cannot hold: a line break, a file name too long to write
                                    std::string("a\nb"), std::string("a\rb"), std::string(245, 'n'),
                                    std::string(251, 'n')}) {
        // Reloading drops the refused scheme of the previous pass, which would otherwise make this
        // save fail too.
        list.LoadUserFountains(folder);
        AddNew(name);
        EXPECT_FALSE(SaveModifiedUserFountains(list)) << name;
        EXPECT_TRUE(FilesIn(folder).isEmpty()) << name;
    }
    // "../evil" would have landed here, beside the keywords folder.
    EXPECT_EQ(FilesIn(dir.path()), (QStringList{"Keywords", "registry"}));
    // A double-byte character whose second byte is a backslash byte is a plain name.
    list.LoadUserFountains(folder);
    AddNew(Sjis(QStringLiteral("ソース")));
    EXPECT_TRUE(SaveModifiedUserFountains(list));
    EXPECT_EQ(FilesIn(folder), QStringList{QStringLiteral("ソース.kwd")});
}

// A save must refuse a name that would come back changed, or not at all, from the file it is
// written to. The optional second argument receives the reason. ".." also starts with a dot but
// gets the reason for an impossible file name, so that check goes before the one for hidden files.
TEST_F(UserFountains, ANameTheLoadWouldNotReadBackIsRefusedWithItsReason) {
    const QString hidden = QStringLiteral("「.」で始まる名前のファイルは読み込まれません。");
    const QString changed = QStringLiteral("名前の前後の空白や引用符、改行は読み込まれません。");
    const struct {
        std::string Name;
        QString Why;
    } cases[] = {
        {".hidden", hidden}, {".", hidden}, {" lead", changed}, {"trail\t", changed},
        {"\"quoted\"", changed}, {"'quoted'", changed}, {"a\nb", changed},
        {"..", QStringLiteral("名前をファイル名にできません。")}, {std::string(251, 'n'), QStringLiteral("名前が長すぎます。")},
    };
    for (const auto& c : cases) {
        list.LoadUserFountains(folder);
        AddNew(c.Name);
        QString why;
        EXPECT_FALSE(SaveModifiedUserFountains(list, &why)) << c.Name;
        EXPECT_EQ(why, c.Why) << c.Name;
        EXPECT_TRUE(FilesIn(folder).isEmpty()) << c.Name;
    }
    // A dot or a quote inside the name is read back as it is.
    list.LoadUserFountains(folder);
    AddNew("a.b");
    AddNew("it's");
    ASSERT_TRUE(SaveModifiedUserFountains(list));
    // The reload is the real check: it shows that the accepted names survive the way through the
    // file unchanged.
    list.LoadUserFountains(folder);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0)->ShortName, "a.b");
    EXPECT_EQ(list.Items(1)->ShortName, "it's");
}

TEST_F(UserFountains, ANameStartingWithAColonIsWrittenIntoTheKeywordsFolderAndReadBack) {
    // The program's current folder holds files of the same names, which the save must leave alone.
    const QString current = dir.filePath("current");
    QDir().mkpath(current);
    const QString before = QDir::currentPath();
    // The current folder belongs to the whole process. From here until it is set back, results are
    // only collected in locals, so that no failed ASSERT can leave the test with the folder still
    // changed.
    ASSERT_TRUE(QDir::setCurrent(current));
    const QStringList files = {":.kwd", "::x.kwd", ":memo.kwd", ":memo2.kwd"};
    for (const QString& name : files)
        WriteFileBytes(current + u'/' + name, "user's own file"); // the toolkit's join keeps ":" names as they are
    // One scheme of the name has its file already, so a second one is numbered on.
    AddNew(":memo");
    const bool first = SaveModifiedUserFountains(list);
    list.LoadUserFountains(folder);
    const int loaded = list.Count();
    // The second ":memo" finds :memo.kwd taken and goes to :memo2.kwd; the other two names are
    // free.
    for (const std::string& name : {std::string(":memo"), std::string(":"), std::string("::x")})
        AddNew(name);
    QString why;
    const bool saved = SaveModifiedUserFountains(list, &why);
    QStringList inCurrent = FilesIn(current);
    std::vector<QByteArray> contents;
    for (const QString& name : inCurrent)
        contents.push_back(FileBytes(current + u'/' + name));
    QDir::setCurrent(before);

    EXPECT_TRUE(first);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(saved) << why.toStdString();
    inCurrent.sort();
    EXPECT_EQ(inCurrent, files);
    for (const QByteArray& content : contents)
        EXPECT_EQ(content, "user's own file");
    QStringList inFolder = FilesIn(folder);
    inFolder.sort();
    EXPECT_EQ(inFolder, files);
    list.LoadUserFountains(folder);
    std::set<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.insert(list.Items(i)->ShortName);
    // The two numberings differ: the file is called :memo2.kwd, but both files hold the name
    // ":memo", so the load names the second scheme ":memo(2)".
    EXPECT_EQ(names, (std::set<std::string>{":", "::x", ":memo", ":memo(2)"}));
}

TEST_F(UserFountains, ANameTheFileCannotHoldLeavesTheOldFileAsItWas) {
    LoadSample();
    const QByteArray before = FileBytes(InFolder("Sample.kwd"));
    TSQLEFountain& scheme = *list.Items(0);
    // Set once for both saves: the first refusal has to leave it on, or the second save would have
    // nothing to write and would succeed.
    scheme.Modified = true;
    scheme.ShortName = "two\nlines";
    EXPECT_FALSE(SaveModifiedUserFountains(list));
    scheme.ShortName = "Sample";
    // The same check for the long name, with the short name put back to one the file can hold.
    scheme.SetLongName("long\r\nname");
    EXPECT_FALSE(SaveModifiedUserFountains(list));
    EXPECT_EQ(FileBytes(InFolder("Sample.kwd")), before);
    EXPECT_EQ(FilesIn(folder), QStringList{"Sample.kwd"});
}

TEST_F(UserFountains, AFailedWriteStopsTheSaveAndKeepsWhatWasSaved) {
    AddNew("one");
    TSQLEFountain* blocked = AddNew("two");
    // A directory of this name is created below, so the write fails at the second of three
    // schemes. Saving goes in list order and stops there: one.kwd stays on disk and three.kwd is
    // never begun.
    blocked->FilePath = InFolder("blocked");
    blocked->IniLoaded = true;
    QDir(folder).mkdir("blocked");
    AddNew("three");
    EXPECT_FALSE(SaveModifiedUserFountains(list));
    EXPECT_TRUE(QFileInfo::exists(InFolder("one.kwd")));
    EXPECT_FALSE(QFileInfo::exists(InFolder("three.kwd")));
}

TEST_F(UserFountains, AFileWhoseBodyCannotBeReadIsNotOverwritten) {
    // With "Sakiyomi=0" the list accepts the file although its body is damaged; the damage shows
    // only when LoadUserFountain reads the body.
    WriteFileBytes(InFolder("lazy.kwd"),
                   FileBytes(SamplePath()).replace("Sakiyomi=1", "Sakiyomi=0").replace("Fountain_d5=", "Fountain_d5=ZZ"));
    list.LoadUserFountains(folder);
    ASSERT_EQ(list.Count(), 1);
    const QByteArray before = FileBytes(InFolder("lazy.kwd"));
    EXPECT_FALSE(LoadUserFountain(*list.Items(0)));
    list.Items(0)->Modified = true;
    // The scheme is passed over, which does not count as a failure. Writing it would replace the
    // file's body with what little was loaded.
    EXPECT_TRUE(SaveModifiedUserFountains(list));
    EXPECT_EQ(FileBytes(InFolder("lazy.kwd")), before);
}

TEST_F(UserFountains, ShortNamesMustDifferWithoutRegardToCase) {
    AddNew("abc");
    AddNew("Other");
    const struct {
        std::string name;
        bool unique;
    } cases[] = {{"ABC", false}, {"abc", false}, {"other", false}, {"abd", true}, {"", true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsUserFountainNameUnique(list, c.name), c.unique) << c.name;
    // The index names the scheme that is being renamed. "ABC" is free for scheme 0, which is
    // itself "abc", but not for scheme 1, which would then clash with scheme 0.
    EXPECT_TRUE(IsUserFountainNameUniqueExcept(list, "ABC", 0));
    EXPECT_FALSE(IsUserFountainNameUniqueExcept(list, "ABC", 1));
    // Two schemes that share a name refuse every name.
    list.Items(1)->ShortName = "ABC";
    EXPECT_FALSE(IsUserFountainNameUnique(list, "fresh"));
}

TEST_F(UserFountains, NamesForTheMenus) {
    // The long name becomes "業務用用強調ファイル". The short name ends before the first "用", giving "業務";
    // taking only the common ending off would leave "業務用". A long name without that ending, such
    // as "plain", gives an empty short name.
    TSQLEFountain* scheme = AddNew(Sjis(QStringLiteral("業務用")));
    EXPECT_EQ(GetUserFountainShortName(*scheme), Sjis(QStringLiteral("業務")));
    scheme->SetLongName("plain");
    EXPECT_EQ(GetUserFountainShortName(*scheme), "");
    AddNew("Mine");
    TTntStringList names;
    ListAllFountainNames(list, names);
    // 20 built-in names come first, at 0 to 19, then the two user schemes in list order.
    ASSERT_EQ(names.Count(), 22);
    EXPECT_EQ(names.Strings(0), QStringLiteral("PLSQL用強調ファイル"));
    EXPECT_EQ(names.Strings(19), QStringLiteral("Mail用強調ファイル"));
    EXPECT_EQ(names.Strings(21), QStringLiteral("Mine用強調ファイル"));
}

TEST_F(UserFountains, BaseColoursComeFromTheSQLScheme) {
    TSQLEFountain* scheme = AddNew("Base");
    scheme->Quotations[0] = "'";
    for (const char* left : {"/*", "'"}) {
        TFountainBracketItem* item = scheme->Brackets()->Add();
        item->SetLeftBracket(left);
        item->SetRightBracket(left);
        item->ItemColor()->SetColor(Qt::cyan);
    }
    scheme->Int()->SetColor(Qt::cyan);
    TFountainColor red;
    red.SetColor(Qt::red);
    loader->GetSQLFountain()->SetComment(&red);
    int changes = 0;
    // Several colours change in one call, but listeners are to hear of it once, so an editor does
    // not rescan for each colour.
    scheme->ChangeList()->Add(TNotifyEvent([&changes](QObject*) { ++changes; }));
    ReapplyBaseColorsToUserFountains(list);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(scheme->Comment()->Color(), QColor(Qt::red));
    EXPECT_EQ(scheme->Brackets()->Items(0)->ItemColor()->Color(), QColor(Qt::red));
    EXPECT_EQ(scheme->Brackets()->Items(1)->ItemColor()->Color(), QColor(Qt::cyan));
    EXPECT_EQ(scheme->Reserve3()->Color(), loader->GetSQLFountain()->Verb()->Color());
    EXPECT_EQ(scheme->Mail()->Style(), TFountainColor::TFontStyles(TFountainColor::fsUnderline));
    // The number colour is the scheme's own and is not overwritten from the SQL scheme.
    EXPECT_EQ(scheme->Int()->Color(), QColor(Qt::cyan));
}

TEST_F(UserFountains, ReloadingOrFreeingLeavesNoEditorWithAFreedScheme) {
    CopySample("a.kwd");
    list.LoadUserFountains(folder);
    // The editors are locals and outlive the schemes they are given, so freeing a scheme has to
    // reset the editor's pointer to it.
    TEditor user, sql;
    user.Lines()->SetText("BEGIN print x; // note\r\n/* a\r\nb */ END");
    sql.Lines()->SetText("SELECT 1 FROM dual; -- note");
    user.SetFountain(list.Items(0));
    sql.SetFountain(loader->GetSQLFountain());
    user.show();
    sql.show();
    QApplication::processEvents();

    list.LoadUserFountains(folder);
    loader->FreeFountains();
    EXPECT_EQ(user.Fountain(), nullptr);
    EXPECT_EQ(sql.Fountain(), nullptr);
    // Forces a repaint with no scheme set, which would touch freed memory if an editor still held
    // the old one.
    user.update();
    sql.update();
    QApplication::processEvents();

    user.SetFountain(list.Items(0));
    sql.SetFountain(loader->GetSQLFountain());
    // The second round destroys the loader itself, where the first only had it free its schemes.
    // The user editor keeps its scheme, which belongs to the list, and goes on colouring new text.
    loader.reset();
    EXPECT_EQ(sql.Fountain(), nullptr);
    user.Lines()->SetText("END");
    QApplication::processEvents();
}

TEST_F(UserFountains, SavingWritesReloadsAndTellsEveryForm) {
    LoadSample();
    CountingForm other(kColouringChangedMessage);
    AddNew("fresh");
    EXPECT_TRUE(SaveUserFountainsFromForm(list, dialog));
    EXPECT_TRUE(dialog.HourglassDuringStore);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(InFolder("fresh.kwd")));
    // The list now holds what the files hold: the new scheme is read back, nothing is left modified.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(1)->ShortName, "fresh");
    // Reading back clears the mark, so a second save would not write this scheme again.
    EXPECT_FALSE(list.Items(1)->Modified);
    EXPECT_EQ(dialog.Rebuilds, 1);
    EXPECT_EQ(other.Received, 1);
    EXPECT_EQ(dialog.Closes, 0);
}

TEST_F(UserFountains, ARefusedStoreOrAFailedWriteKeepsTheEditsInMemory) {
    LoadSample();
    CountingForm other(kColouringChangedMessage);
    dialog.StoreSucceeds = false;
    AddNew("fresh");
    EXPECT_FALSE(SaveUserFountainsFromForm(list, dialog));
    EXPECT_FALSE(QFileInfo::exists(InFolder("fresh.kwd")));
    EXPECT_TRUE(dialog.ErrorText.isEmpty());

    dialog.StoreSucceeds = true;
    TSQLEFountain* blocked = AddNew("blocked");
    // A directory is put at this path, so the write itself fails, unlike the refused store above,
    // which ends before anything is written and sets no error text.
    blocked->FilePath = InFolder("blocked");
    blocked->IniLoaded = true;
    QDir(folder).mkdir("blocked");
    EXPECT_FALSE(SaveUserFountainsFromForm(list, dialog));
    EXPECT_EQ(dialog.ErrorText, QStringLiteral("保存に失敗しました。ファイルに書き込めません。"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(list.Count(), 3);
    // The identical pointer shows that the list was not reloaded after the failure, so the edits
    // are still there to be saved again.
    EXPECT_EQ(list.Items(2), blocked);
    EXPECT_TRUE(blocked->Modified);
    EXPECT_EQ(dialog.Rebuilds, 0);
    EXPECT_EQ(other.Received, 0);
}

TEST_F(UserFountains, CancelDropsTheEditsAndRefreshesOnlyTheEditorWindows) {
    LoadSample();
    CountingForm editorWindow(WM_RECOLOUR), toolForm(WM_RECOLOUR);
    // Both forms handle the message; this test alone decides that toolForm does not get it.
    SetEditorWindowTest([&](QWidget* form) { return form == &editorWindow.Form; });
    list.Items(0)->ShortName = "renamed";
    AddNew("unsaved");

    ReloadUserFountainsAndClose(list, dialog);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->ShortName, "Sample");
    EXPECT_EQ(dialog.Closes, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The message is posted: it arrives with the event loop.
    EXPECT_EQ(editorWindow.Received, 0);
    QApplication::processEvents();
    EXPECT_EQ(editorWindow.Received, 1);
    EXPECT_EQ(toolForm.Received, 0);
}

} // namespace
