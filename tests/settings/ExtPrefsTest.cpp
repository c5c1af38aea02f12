// The per-file-type display sets: storing and reading them back, the settings-file import, choosing a
// set by a file's extension and applying a set to a document editor.
#include "tests/settings/SettingsFixture.h"

#include "platform/Cp932.h"
#include "engine/EditorProps.h"
#include "settings/ExtPrefsObj.h"
#include "editor/MorvaEditorSP.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "platform/ProfileIni.h"
#include "platform/Registry.h"
#include "settings/SettingsTransfer.h"

namespace {

// Checks the display sets on their way through the registry, the settings file and a document
// editor. The sets live in one list shared by the whole process, so the fixture empties it before
// and after each test. Tests build sets with AddSet, store or export them, empty the list, read it
// back and compare it through SetNames, which shows the order, the numbering and the view names at
// once. The apply tests use a derived fixture that adds an editor and known general settings.
class ExtPrefs : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        FreeExtPrefsObjects();
    }
    void TearDown() override {
        FreeExtPrefsObjects();
        SettingsFixture::TearDown();
    }

    static TExtPrefsObj* AddSet(const char* Name, std::initializer_list<const char*> Extensions) {
        TExtPrefsObj* Set = AddExtPrefsObject();
        // View names are kept as code page 932 bytes, so the UTF-8 literal is converted here and
        // turned back in SetNames.
        Set->ViewName = cp932::FromUnicode(QString::fromUtf8(Name));
        TStringList List;
        for (const char* Extension : Extensions)
            List.Add(Extension);
        Set->SetFileExtList(List);
        return Set;
    }

    static QStringList SetNames() {
        QStringList Names;
        // Each entry pairs the internal numbered name with the view name, as in
        // "USER0ExtPrefsObj=code", so one comparison catches both a wrong order and a wrong
        // number.
        for (const TExtPrefsObj* Set : ExtPrefsObjects())
            Names << Set->objectName() + '=' + cp932::ToUnicode(Set->ViewName);
        return Names;
    }
};

TEST_F(ExtPrefs, SetsGoThroughTheRegistryWholeAndInOrder) {
    TExtPrefsObj* Wide = AddSet("幅広", {".txt", ".LOG"});
    Wide->OrgFont = true;
    Wide->FontName = cp932::FromUnicode(QStringLiteral("ＭＳ ゴシック"));
    Wide->FontSize = 14;
    Wide->OrgTab = true;
    Wide->TabSpaceCount = 2;
    Wide->TabToSpace = true;
    Wide->OrgWrap = true;
    Wide->WrapStyle = TExtPrefsObj::wsBytes;
    Wide->WrapBytes = 120;
    Wide->OrgSave = true;
    Wide->DelTabSpace = true;
    AddSet("code", {".cpp"});
    SaveExtPrefsObjects();

    // Without emptying the list first, the checks below could pass on the objects still in memory.
    FreeExtPrefsObjects();
    ASSERT_TRUE(ExtPrefsObjects().empty());
    LoadExtPrefsObjects();
    EXPECT_EQ(SetNames(), (QStringList{"USER0ExtPrefsObj=幅広", "USER1ExtPrefsObj=code"}));
    const TExtPrefsObj& Read = *ExtPrefsObjects()[0];
    EXPECT_TRUE(Read.OrgFont);
    EXPECT_EQ(cp932::ToUnicode(Read.FontName), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(Read.FontSize, 14);
    EXPECT_TRUE(Read.OrgTab);
    EXPECT_EQ(Read.TabSpaceCount, 2);
    EXPECT_TRUE(Read.TabToSpace);
    // TabToSpace was set, and reading the set back must not report TabIndent beside it.
    EXPECT_FALSE(Read.TabIndent());
    EXPECT_TRUE(Read.OrgWrap);
    EXPECT_EQ(Read.WrapStyle, TExtPrefsObj::wsBytes);
    EXPECT_EQ(Read.WrapBytes, 120);
    EXPECT_TRUE(Read.OrgSave);
    EXPECT_TRUE(Read.DelTabSpace);
    // The extensions were given as ".txt", ".LOG" and come back sorted, with their case kept.
    EXPECT_EQ(Read.FileExtList()->CommaText(), ".LOG,.txt");

    // A save replaces the whole section: a deleted set does not come back.
    DeleteExtPrefsObject(0);
    SaveExtPrefsObjects();
    LoadExtPrefsObjects();
    // "code" was stored as USER1 before; with the first set gone it is numbered from 0 again.
    EXPECT_EQ(SetNames(), (QStringList{"USER0ExtPrefsObj=code"}));
}

TEST_F(ExtPrefs, AValueThatCannotBeReadIsLeftOutAndTheOthersLoad) {
    AddSet("a", {".a"});
    AddSet("b", {".b"});
    SaveExtPrefsObjects();
    TRegistry Registry;
    ASSERT_TRUE(Registry.OpenKey(QString::fromLatin1(kProgramRegDir) + "\\SUBPREFS", false));
    // The length of 9 covers the four letters of the header, one byte of 5 and the four letters
    // "junk", without the closing null.
    Registry.WriteBinaryData(QStringLiteral("USER0ExtPrefsObj"), QByteArray("TPF0\x05junk", 9));
    LoadExtPrefsObjects();
    // The number follows the sets that did load: "b" was stored as USER1 and becomes USER0 because
    // the first value was dropped.
    EXPECT_EQ(SetNames(), (QStringList{"USER0ExtPrefsObj=b"}));
}

TEST_F(ExtPrefs, ANewSetNeverTakesTheNameOfOneThatStays) {
    AddSet("first", {});
    AddSet("second", {});
    DeleteExtPrefsObject(0);
    AddExtPrefsObject();
    // Deleting does not renumber the sets in memory, so "second" keeps USER1. A name made from the
    // count of sets, 1 here, would collide with it; the new set takes USER2.
    EXPECT_EQ(ExtPrefsObjects()[0]->objectName(), QStringLiteral("USER1ExtPrefsObj"));
    EXPECT_EQ(ExtPrefsObjects()[1]->objectName(), QStringLiteral("USER2ExtPrefsObj"));
}

TEST_F(ExtPrefs, TheSettingsFileCarriesTheSetsAndTheImportRenumbersThem) {
    // Two sets stored under names whose numbers are not their positions, the later name first.
    const QString File = dir.filePath(QStringLiteral("sets.ini"));
    AddSet("later", {".z"})->setObjectName(QStringLiteral("USER7ExtPrefsObj"));
    AddSet("earlier", {".a"})->setObjectName(QStringLiteral("USER3ExtPrefsObj"));
    ExportExtPrefsObjects(File);
    const auto Keys = TProfileIniFile(File).ReadSection("SUBPREFS");
    // The key shows that the export writes the names as they stand, without renumbering them.
    EXPECT_NE(std::find(Keys.begin(), Keys.end(), "USER7ExtPrefsObj_c"), Keys.end());
    FreeExtPrefsObjects();

    ASSERT_TRUE(ImportExtPrefsObjects(File));
    // The import orders by the number in the name, 3 before 7, although the file was written with
    // 7 first, and then numbers the sets from 0.
    EXPECT_EQ(SetNames(), (QStringList{"USER0ExtPrefsObj=earlier", "USER1ExtPrefsObj=later"}));
    FreeExtPrefsObjects();
    // Nothing saved the sets explicitly, so what loads here was stored by the import itself.
    LoadExtPrefsObjects();
    EXPECT_EQ(SetNames(), (QStringList{"USER0ExtPrefsObj=earlier", "USER1ExtPrefsObj=later"})) << "stored";

    // A damaged set refuses the import and leaves the sets as they were.
    TProfileIniFile(File).WriteString("SUBPREFS", "USER3ExtPrefsObj_d0", "ZZ");
    // The file still uses the exported name USER3, so the damage hits "earlier", the first set to
    // be read.
    EXPECT_FALSE(ImportExtPrefsObjects(File));
    EXPECT_EQ(SetNames(), (QStringList{"USER0ExtPrefsObj=earlier", "USER1ExtPrefsObj=later"}));
}

TEST_F(ExtPrefs, ElevenSetsOrMoreComeBackInTheirOrderAfterAnExportAndImport) {
    const QString File = dir.filePath(QStringLiteral("many.ini"));
    QStringList Expected;
    // Twelve sets reach two-digit numbers. Ordered as text, USER10 would come before USER2, so
    // this fails unless the import compares the numbers as numbers.
    for (int i = 0; i < 12; ++i) {
        const std::string View = "set" + std::to_string(i);
        AddSet(View.c_str(), {});
        Expected << QStringLiteral("USER%1ExtPrefsObj=set%1").arg(i);
    }
    ExportExtPrefsObjects(File);
    FreeExtPrefsObjects();
    ASSERT_TRUE(ImportExtPrefsObjects(File));
    EXPECT_EQ(SetNames(), Expected);
    // A second round changes nothing.
    ExportExtPrefsObjects(dir.filePath(QStringLiteral("again.ini")));
    FreeExtPrefsObjects();
    ASSERT_TRUE(ImportExtPrefsObjects(dir.filePath(QStringLiteral("again.ini"))));
    EXPECT_EQ(SetNames(), Expected);
}

TEST_F(ExtPrefs, TheSettingsExportAndImportCarryTheSets) {
    const QString File = dir.filePath(QStringLiteral("all.ini"));
    AddSet("web", {".html"});
    ASSERT_TRUE(ExportSettingsFile(File));
    FreeExtPrefsObjects();
    // Saving the empty list clears the stored sets too, so "web" can come back only from the file.
    SaveExtPrefsObjects();
    ASSERT_TRUE(ImportSettingsFile(File));
    EXPECT_EQ(SetNames(), (QStringList{"USER0ExtPrefsObj=web"}));
    FreeExtPrefsObjects();
    LoadExtPrefsObjects();
    EXPECT_EQ(SetNames(), (QStringList{"USER0ExtPrefsObj=web"}));
}

TEST_F(ExtPrefs, TheFirstSetThatListsTheExtensionIsChosen) {
    AddSet("none", {});
    AddSet("text", {".txt"});
    AddSet("also text", {".txt", ".md"});
    const struct {
        const char* File;
        // Numbers count from 1 in the order of the list; 0 stands for the standard settings, used
        // when no set matches.
        int Number;
    } Cases[] = {
        {"/d/a.txt", 2},      {"/d/A.TXT", 2},  {"/d/notes.md", 3}, {"/d/a.c", 0},
        {"/d.txt/readme", 0}, {"C:\\d.txt\\x", 0}, {"/d/noext", 0},    {"", 0},
    };
    // The match ignores case, and ".txt" gives 2 because the earlier of two matching sets wins. A
    // dot in a folder name does not count, with either kind of slash: "/d.txt/readme" gives 0.
    for (const auto& Case : Cases)
        EXPECT_EQ(FindExtPrefsNumber(QString::fromUtf8(Case.File)), Case.Number) << Case.File;
    EXPECT_EQ(ExtPrefsCaption(3), QStringLiteral("also text"));
    EXPECT_EQ(ExtPrefsCaption(0), QStringLiteral("標準"));
    // A number beyond the three sets falls back to the standard caption.
    EXPECT_EQ(ExtPrefsCaption(9), QStringLiteral("標準"));
}

// Gives the general settings and the editor values that differ from those the sets bring, such as
// a tab width of 8 against 2, so a test can tell which source was applied.
class ExtPrefsApply : public ExtPrefs {
protected:
    void SetUp() override {
        ExtPrefs::SetUp();
        host->UserProp->Caret()->SetTabSpaceCount(8);
        host->UserProp->Caret()->SoftTab = false;
        host->UserProp->SetWordWrap(false);
        Editor.Caret()->SetTabSpaceCount(8);
    }
    TMorvaEditorSP Editor;
};

TEST_F(ExtPrefsApply, ASetsOwnPartsWinAndTheOthersFollowTheEditorSettings) {
    TExtPrefsObj* Set = AddSet("s", {".txt"});
    Set->OrgTab = true;
    Set->TabSpaceCount = 2;
    Set->TabToSpace = true;
    Set->OrgWrap = true;
    Set->WrapStyle = TExtPrefsObj::wsBytes;
    Set->WrapBytes = 60;
    Set->OrgSave = true;
    Set->DelTabSpace = true;
    ApplyExtPrefsNumber(&Editor, 1);
    EXPECT_EQ(Editor.FExtPrefsIndex, 1);
    EXPECT_EQ(Editor.Caret()->TabSpaceCount(), 2);
    EXPECT_TRUE(Editor.Caret()->SoftTab);
    EXPECT_FALSE(Editor.Caret()->TabIndent);
    EXPECT_TRUE(Editor.WordWrap());
    EXPECT_EQ(Editor.WrapOption()->WrapByte(), 60);
    EXPECT_TRUE(Editor.FDelTabSpace);

    // The standard settings: the editor settings' tab width, no wrap, the program's save switch.
    ApplyExtPrefsNumber(&Editor, 0);
    EXPECT_EQ(Editor.FExtPrefsIndex, 0);
    EXPECT_EQ(Editor.Caret()->TabSpaceCount(), 8);
    EXPECT_FALSE(Editor.Caret()->SoftTab);
    EXPECT_FALSE(Editor.WordWrap());
    EXPECT_FALSE(Editor.FDelTabSpace);

    // Applying the general settings again brings the remembered set back.
    Editor.FExtPrefsIndex = 1;
    ApplyExtPrefs(&Editor);
    EXPECT_EQ(Editor.Caret()->TabSpaceCount(), 2);
}

TEST_F(ExtPrefsApply, ALargeFileKeepsItsWrappingOff) {
    TExtPrefsObj* Set = AddSet("s", {".txt"});
    Set->OrgWrap = true;
    Set->WrapStyle = TExtPrefsObj::wsBytes;
    Set->WrapBytes = 60;
    Editor.FSizeLimitMB = 1;
    // Two megabytes against a limit of one, so the file counts as large and the set's wrapping at
    // 60 bytes is not switched on.
    Editor.FFileSize = 2 * 0x100000;
    ApplyExtPrefsNumber(&Editor, 1);
    EXPECT_FALSE(Editor.WordWrap());
    Set->WrapStyle = TExtPrefsObj::wsNone;
    Editor.SetWordWrap(true);
    ApplyExtPrefsNumber(&Editor, 1);
    EXPECT_FALSE(Editor.WordWrap()) << "switching wrapping off needs no lock";
}

TEST_F(ExtPrefsApply, OnlyADocumentEditorTakesASet) {
    TExtPrefsObj* Set = AddSet("s", {});
    QObject Other;
    // A plain QObject is refused with an exception.
    EXPECT_THROW(Set->AssignTo(&Other), EConvertError);
}

TEST_F(ExtPrefsApply, TheStandardSetMirrorsTheEditorSettings) {
    host->UserProp->SetWordWrap(true);
    Prefs.FAutoWrap = false;
    Prefs.FShiteiByte = 72;
    host->UserProp->Caret()->SetTabSpaceCount(4);
    host->UserProp->Caret()->SoftTab = true;
    // The caller owns the object that is returned, hence the unique_ptr here and around the second
    // call below.
    const std::unique_ptr<TExtPrefsObj> Standard(MakeStandardExtPrefsObject());
    EXPECT_EQ(Standard->objectName(), QStringLiteral("DEFExtPrefsObj"));
    EXPECT_FALSE(Standard->OrgFont || Standard->OrgTab || Standard->OrgWrap);
    EXPECT_EQ(Standard->TabSpaceCount, 4);
    EXPECT_TRUE(Standard->TabToSpace);
    EXPECT_EQ(Standard->WrapStyle, TExtPrefsObj::wsBytes);
    EXPECT_EQ(Standard->WrapBytes, 72);
    // With word wrap on, this switch alone picks the style: off gives wrapping at the 72 bytes, on
    // gives wrapping at the window.
    Prefs.FAutoWrap = true;
    EXPECT_EQ(std::unique_ptr<TExtPrefsObj>(MakeStandardExtPrefsObject())->WrapStyle, TExtPrefsObj::wsWindow);
}

} // namespace
