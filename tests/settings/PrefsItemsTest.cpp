/*
 * Checks the list of registered settings held by the store the fixture supplies. One test counts
 * the items through registering, clearing and registering again; another looks up samples and
 * compares their section, ident and default text; the last shows that some defaults are worked out
 * when registration runs. Each test calls RegisterSettings on the host first, since the items it
 * reads come from that call.
 */
#include "tests/settings/SettingsFixture.h"

#include <QSet>

namespace {

using PrefsItems = SettingsFixture;

TEST_F(PrefsItems, RegistrationYieldsEveryItemOnceAndOnlyOnce) {
    host->RegisterSettings();
    const TRegItems& items = *Store().RegItems();
    ASSERT_EQ(items.Count(), 301);
    // Names are folded to upper case before they are collected, so two items differing only in
    // case would share one entry and the set would come out smaller than 301.
    QSet<QString> names;
    for (int i = 0; i < items.Count(); ++i)
        names.insert(items.GetItem(i)->Name().toUpper());
    EXPECT_EQ(names.size(), 301);

    // A second pass adds nothing; clearing and registering again gives the same set.
    host->RegisterSettings();
    EXPECT_EQ(items.Count(), 301);
    host->ClearRegItems();
    EXPECT_EQ(items.Count(), 0);
    host->RegisterSettings();
    EXPECT_EQ(items.Count(), 301);

    // While an export or import keeps them, the items are neither cleared nor registered again.
    KeepRegItems = true;
    host->ClearRegItems();
    EXPECT_EQ(items.Count(), 301);
    // EXPECT_EQ lets the test go on after a mismatch, so the flag is lowered again either way.
    // Left raised, it would make later clears keep their items.
    KeepRegItems = false;
}

TEST_F(PrefsItems, SamplesOfEveryKindAreRegisteredWithTheirPlaceAndDefault) {
    host->RegisterSettings();
    // Default is compared as text whatever the kind of setting, so a number is written "1024" and
    // a colour "clSkyBlue" or "$000080FF". Ident may differ from Name: FAutoWrap is expected under
    // FAutoWrap3.
    struct Sample {
        const char *Name, *Section, *Ident, *Default;
    };
    const Sample samples[] = {
        {"UserDefFlgEx", "MAIN", "UserDefFlgEx", "False"},
        {"FOpenDefMoji", "MAIN", "FOpenDefMoji", "自動判別"},
        {"FAutoWrap", "MAIN", "FAutoWrap3", "False"},
        {"FAfterCopyClear", "MAIN", "ReadBool", "True"},
        {"FUndoMax", "MAIN", "FUndoMax", "1024"},
        {"colorDel", "DIFF", "colorDel", "clSkyBlue"},
        {"FKakkoColor", "MAIN", "FKakkoColor", "255"},
        {"FCobolColor", "MAIN", "FCobolColor", "12632256"},
        {"FEditorBorder", "MAIN", "FEditorBorder", "$000080FF"},
        {"FSizeTate", "MAIN", "FSizeTate", "700"},
        {"FTrayIcon", "MAIN", "FTrayIcon", "0"},
        {"FUserColorList", "MAIN", "FUserColorList", "ColorA = F0FBFF"},
        {"FStatusBtnList", "MAIN", "FStatusBtnList",
         "TBXToolWindow1,TBXSubPrefs,TBXFountain,TBXLabelMoji,TBXLabelICr,TBXLabelShare,TBXLabelINS,TBXLabelIME,"
         "TBXLabelCaps,TBXLabelNum"},
        {"DOC10", "Main\\RECENTDOC", "DOC10", ""},
        {"DIR1", "Main\\RECENTDIR", "DIR1", ""},
        {"FGFILE", "GFILE", "FGFILE", ""},
        {"READTABLES", "WIZZARD", "READTABLES", "True"},
        {"EditSQL", "WIZARG", "EditSQL", "SQLSTRING1"},
        {"UserTagList", "HTMLTAG", "UserTagList", ""},
        {"FDlgURLTag", "HTMLTAG", "FDlgURLTag", ""},
        {"FNormalEnd", "MAIN", "FNormalEnd", "0"},
        {"CSSFountainExtList", "MAIN", "CSSFountainExtList", ".css"},
        {"FDefParser", "MAIN", "FDefParser", "18"},
        {"FSeparateFileOpen", "MAIN", "FSeparateFileOpen", "1"},
        {"FAsPossibleCenter", "MAIN", "FAsPossibleCenter", "True"},
        {"FTemplateDirIchi", "MAIN", "FTemplateDirIchi", "1"},
        {"FTabMoreHeight", "MAIN", "FTabMoreHeight", "True"},
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.Name);
        // The lower-cased name must still find the item, so this also checks that lookup ignores
        // case.
        const TRegItem* item = Store().RegItems()->FindByName(QString::fromUtf8(sample.Name).toLower());
        // A missing item ends the test here, because the lines below dereference the pointer.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Section(), QString::fromUtf8(sample.Section));
        EXPECT_EQ(item->Ident(), QString::fromUtf8(sample.Ident));
        EXPECT_EQ(item->DefaultValue(), QString::fromUtf8(sample.Default));
    }
}

TEST_F(PrefsItems, ComputedDefaultsFollowTheProgramAtRegistration) {
    // Set before registering, because the default of StdDir is expected to carry the value the
    // program holds at that moment.
    Prefs.StdDir = QStringLiteral("/srv/standard");
    host->RegisterSettings();
    EXPECT_EQ(Store().RegItems()->FindByName("StdDir")->DefaultValue(), QStringLiteral("/srv/standard"));
    EXPECT_TRUE(Store().RegItems()->FindByName("FIEPath")->DefaultValue().endsWith("iexplore.exe"));
}

} // namespace
