// The settings store: its exact registry and INI layouts for every kind of value, lookups by name,
// the error boxes, and reads of damaged or hostile stored values.
#include "engine/ComponentStream.h"
#include "platform/Cp932.h"
#include "base/store/MemIniFileW.h"
#include "base/hooks/PrefsStandIns.h"
#include "platform/Registry.h"
#include "base/store/RegMng.h"
#include "engine/StoreComponent.h"
#include "tests/base/TempTree.h"

#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The emoji is outside code page 932 and takes a surrogate pair in UTF-16, so this text comes back
// whole only if the wide-string path never narrows it.
const QString kWideText = QStringLiteral("検索😀 end");
const QString kMainKey = QStringLiteral("\\Software\\Morva\\Quillet");

// The values 0 to 32 include a zero byte, line breaks and other control characters, which plain
// text lines could not carry as they are.
QByteArray Bytes33() {
    QByteArray bytes;
    for (int i = 0; i < 33; ++i)
        bytes.append(static_cast<char>(i));
    return bytes;
}

// Gives each test a store with one registered item for each kind of value, backed by a registry
// kept in the test's temporary folder. Error boxes are collected in Errors instead of being shown.
class RegMngTest : public TempTree {
protected:
    void SetUp() override {
        TempTree::SetUp();
        // Comes before the store is put to use, so that its values land in the temporary folder.
        SetRegistryFolder(PathOf("registry"));
        Store.ShowErrorBox = [this](const QString& Text) { Errors << Text; };
        // The arguments are the name used for lookups, the section, the ident inside that section
        // and the default as text.
        RegisterPrefsItem(Store, "FDialogBeep", "MAIN", "FDialogBeep", "1");
        RegisterPrefsItem(Store, "FTabWidth", "MAIN", "FTabWidth", "4");
        RegisterPrefsItem(Store, "FFirstName", "MAIN", "FFirstName", "untitled");
        RegisterPrefsItem(Store, "FFindText", "MAIN", "FFindText", "");
        RegisterPrefsItem(Store, "EditorFont", "FONT", "Editor", "");
        RegisterPrefsItem(Store, "PrintFont", "FONT", "Print", "");
        RegisterPrefsItem(Store, "FindHistory", "HIST", "Find", "");
        RegisterPrefsItem(Store, "UserProp", "BIN", "prop", "");
        UseRegistryStore(Store);
    }
    void TearDown() override { SetRegistryFolder(QString()); }

    static TFontSetting EditorFont() {
        TFontSetting font;
        font.Font.setFamily(QStringLiteral("ＭＳ ゴシック"));
        font.Font.setPointSize(12);
        font.Font.setBold(true);
        font.Font.setUnderline(true);
        font.Color = static_cast<qint32>(0xFF000008); // clWindowText
        font.Charset = 128;
        return font;
    }

    static TFontSetting PrintFont() {
        TFontSetting font;
        font.Font.setFamily(QStringLiteral("Arial"));
        font.Font.setPointSize(9);
        font.Color = 0x123456;
        return font;
    }

    // One value of every kind, in the order the INI fixture lists them.
    static void WriteEverything(TRegManager& Store) {
        // The values written differ from the registered defaults, so a read that falls back to a
        // default is noticed.
        Store.GetFiler("FDialogBeep").WriteBool(false);
        Store.GetFiler("FTabWidth").WriteInteger(8);
        Store.GetFiler("FFirstName").WriteString(cp932::FromUnicode(QStringLiteral("無題")));
        Store.GetFiler("FFindText").WriteWideString(kWideText);
        const TFontSetting editor = EditorFont();
        Store.GetFiler("EditorFont").WriteFont(&editor);
        const TFontSetting print = PrintFont();
        Store.GetFiler("PrintFont").WriteFont(&print);
        TStringList history;
        // The list has an empty line in the middle and a line with an equals sign, two things an
        // INI layout could easily lose or split.
        history.SetText(cp932::FromUnicode(QStringLiteral("alpha\r\n\r\nγ=3")));
        Store.GetFiler("FindHistory").WriteStrings(&history);
        QByteArray bytes = Bytes33();
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        Store.GetFiler("UserProp").WriteStream(&stream);
    }

    // Shared by both back ends, so the same values must come back whichever layout holds them.
    void ExpectEverythingReadBack() {
        // The lower-case name is deliberate: lookups ignore case.
        EXPECT_FALSE(Store.GetFiler("fdialogbeep").ReadBool());
        EXPECT_EQ(Store.GetFiler("FTabWidth").ReadInteger(), 8);
        EXPECT_EQ(cp932::ToUnicode(Store.GetFiler("FFirstName").ReadString()), QStringLiteral("無題"));
        EXPECT_EQ(Store.GetFiler("FFindText").ReadWideString(), kWideText);
        TFontSetting font;
        Store.GetFiler("EditorFont").ReadFont(&font);
        const TFontSetting expected = EditorFont();
        EXPECT_EQ(font.Font.family(), expected.Font.family());
        EXPECT_EQ(font.Font.pointSize(), 12);
        EXPECT_TRUE(font.Font.bold() && font.Font.underline() && !font.Font.italic() && !font.Font.strikeOut());
        EXPECT_EQ(font.Color, expected.Color);
        EXPECT_EQ(font.Charset, 128);
        TStringList history;
        Store.GetFiler("FindHistory").ReadStrings(&history);
        // Text() ends every line with a line break, so the last line gains one that the text
        // passed to SetText did not have.
        EXPECT_EQ(cp932::ToUnicode(history.Text()), QStringLiteral("alpha\r\n\r\nγ=3\r\n"));
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        // Text already in the stream must stay: ReadStream adds at the current position and does
        // not start the stream over.
        stream.write("head");
        Store.GetFiler("UserProp").ReadStream(&stream);
        EXPECT_EQ(stream.data(), "head" + Bytes33());
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
    }

    QString Fixture(const char* Name) const {
        // From the source folder: the file name the compiler was given may be relative to the build.
        return QStringLiteral(QUILLET_SOURCE_DIR "/tests/base/fixtures/") + Name;
    }

    // The idents stored in a section, in the current mode.
    QStringList StoredIdents(const QString& Section) {
        // Both branches look at the stored data through a fresh reader and not through Store, so
        // they show what was really saved. A registry section that does not exist gives an empty
        // list, as OpenKey is told not to create it.
        if (Store.RegType() == rtIni) {
            TMemIniFileW ini(Store.IniFileName());
            TStringList keys;
            ini.ReadSection(cp932::FromUnicode(Section), keys);
            QStringList idents;
            for (int i = 0; i < keys.Count(); ++i)
                idents << QString::fromStdString(keys.Get(i));
            return idents;
        }
        TRegistry registry;
        return registry.OpenKey(kMainKey + '\\' + Section, false) ? registry.GetValueNames() : QStringList();
    }

    TRegManager Store;
    // The error texts shown so far, in order; a test that expects several clears the list in
    // between.
    QStringList Errors;
};

TEST_F(RegMngTest, IniExportIsByteForByteTheHandWrittenLayoutAndReadsBack) {
    const QString file = PathOf("export.ini");
    // WriteEverything is static so that it can be handed over as the save callback.
    UseIniStoreAndSave(Store, file, WriteEverything);
    QFile fixture(Fixture("settings-export.ini"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    EXPECT_EQ(Contents("export.ini"), fixture.readAll());
    EXPECT_EQ(Store.RegType(), rtIni);

    // The store stays on the INI file after a save. It is set back to the registry here so that
    // the load has to make the switch itself.
    UseRegistryStore(Store);
    UseIniStoreAndLoad(Store, Fixture("settings-export.ini"), [](TRegManager&) {});
    ExpectEverythingReadBack();
    EXPECT_FALSE(QFileInfo::exists(PathOf("registry/HKEY_CURRENT_USER.reg"))) << "an INI load touched the registry";
}

TEST_F(RegMngTest, RegistryLayoutUsesSubkeysStringValuesAndOneBinaryValue) {
    WriteEverything(Store);
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kMainKey + "\\MAIN", false));
    // Booleans and integers are stored as strings, not as numeric registry values.
    EXPECT_EQ(registry.ReadString("FDialogBeep"), "0");
    EXPECT_EQ(registry.ReadString("FTabWidth"), "8");
    EXPECT_EQ(registry.ReadString("FFirstName"), QStringLiteral("無題"));
    // Wide strings are stored as UTF-7: the run from + up to the space is Base64 of the UTF-16
    // units, and the plain " end" stays readable.
    EXPECT_EQ(registry.ReadString("FFindText"), "+aRx9Itg93gA end");
    ASSERT_TRUE(registry.OpenKey(kMainKey + "\\FONT", false));
    // A font takes five values, each named after its ident, and the comparison covers their order
    // too.
    EXPECT_EQ(registry.GetValueNames(),
              QStringList({"Editor_FontName", "Editor_FontSize", "Editor_FontColor", "Editor_FontStyle",
                           "Editor_FontCharset", "Print_FontName", "Print_FontSize", "Print_FontColor",
                           "Print_FontStyle", "Print_FontCharset"}));
    EXPECT_EQ(registry.ReadString("Editor_FontColor"), "clWindowText");
    // Styles are a sum of bits: bold is 1 and underline 4, which makes 5.
    EXPECT_EQ(registry.ReadString("Editor_FontStyle"), "5");
    // A colour without a name is written as eight hex digits, while the editor's system colour
    // above goes by its name.
    EXPECT_EQ(registry.ReadString("Print_FontColor"), "$00123456");
    ASSERT_TRUE(registry.OpenKey(kMainKey + "\\HIST", false));
    // The count comes first, then one value for each line; the empty second line still gets its
    // own Find_Item1.
    EXPECT_EQ(registry.GetValueNames(), QStringList({"Find_ItemCount", "Find_Item0", "Find_Item1", "Find_Item2"}));
    EXPECT_EQ(registry.ReadString("Find_Item2"), QStringLiteral("γ=3"));
    ASSERT_TRUE(registry.OpenKey(kMainKey + "\\BIN", false));
    // Here a stream is one binary value, while an INI file spreads it over a count and numbered
    // lines of hex digits.
    EXPECT_EQ(registry.GetDataType("prop"), TRegDataType::rdBinary);
    EXPECT_EQ(registry.ReadBinaryData("prop"), Bytes33());

    ExpectEverythingReadBack();
}

TEST_F(RegMngTest, NamesAreFoundWithoutCaseAndUnknownNamesBindNothing) {
    Store.GetFiler("fdialogbeep").WriteBool(false);
    EXPECT_FALSE(Store.GetFiler("FDIALOGBEEP").ReadBool());
    // The first registration of a name wins.
    RegisterPrefsItem(Store, "fdialogbeep", "OTHER", "Beep", "0");
    EXPECT_EQ(Store.GetFiler("FDialogBeep").Item()->Section(), "MAIN");
    EXPECT_TRUE(Errors.isEmpty());

    // An unknown name still gives a usable filer, but one without an item. The lookup reports the
    // error; after that, reads give zero or empty results and writes do nothing.
    TRegFiler& filer = Store.GetFiler("NoSuchItem");
    EXPECT_EQ(Errors, QStringList{"[' NoSuchItem '] is invalid."});
    EXPECT_EQ(filer.Item(), nullptr);
    EXPECT_EQ(filer.ReadInteger(), 0);
    EXPECT_FALSE(filer.ReadBool());
    EXPECT_EQ(filer.ReadString(), "");
    EXPECT_EQ(filer.ReadWideString(), "");
    // Taken after the first write above, so the later comparison shows that the unbound writes
    // changed nothing.
    const QByteArray hiveBefore = Contents("registry/HKEY_CURRENT_USER.reg");
    filer.WriteString("written");
    filer.WriteInteger(3);
    TStringList list;
    list.Add("kept");
    // An unbound filer leaves the list as it is, whereas a bound one with nothing stored empties
    // it.
    filer.ReadStrings(&list);
    EXPECT_EQ(list.Text(), "kept\r\n");
    EXPECT_EQ(Contents("registry/HKEY_CURRENT_USER.reg"), hiveBefore);
    // Only the lookup itself was reported; the reads and writes after it stay silent.
    EXPECT_EQ(Errors.size(), 1);
}

TEST_F(RegMngTest, BackEndsWithoutKeyOrFileShowTheirErrorAndReadDefaults) {
    // Without a key there is nothing to read from, so the error is shown and the registered
    // default, 4, comes back.
    Store.SetRegDir(QString());
    EXPECT_EQ(Store.GetFiler("FTabWidth").ReadInteger(), 4);
    EXPECT_EQ(Errors, QStringList{"can not create Registry object."});
    Errors.clear();
    Store.SetRegType(rtIni);
    // No file name has been given yet. This write ends in the error box and does not throw, unlike
    // the one at the end of this test.
    Store.GetFiler("FTabWidth").WriteInteger(5);
    EXPECT_EQ(Errors, QStringList{"can not create Inifile object."});

    // Reading from an INI file that does not exist gives the default and makes no file.
    Store.SetIniFileName(PathOf("missing.ini"));
    EXPECT_EQ(Store.GetFiler("FFirstName").ReadString(), "untitled");
    EXPECT_FALSE(QFileInfo::exists(PathOf("missing.ini")));
    // A file that cannot be written is reported, not passed over.
    Store.SetIniFileName(PathOf("no-such-folder/export.ini"));
    EXPECT_THROW(Store.GetFiler("FTabWidth").WriteInteger(5), std::runtime_error);
}

TEST_F(RegMngTest, BooleansAndIntegersFollowOneReadableRule) {
    // Registers Default for the item and stores Stored (nothing for null); returns the item's filer.
    const auto prepare = [this](const char* Name, const char* Default, const char* Stored) -> TRegFiler& {
        TRegFiler& filer = Store.GetFiler(Name);
        filer.Item()->SetDefaultValue(Default);
        // Removes what the previous case stored; otherwise a case with nothing stored would read
        // that value and not the default.
        filer.DeleteKeyAt(filer.Item()->Section(), filer.Item()->Ident());
        if (Stored)
            filer.WriteString(Stored);
        return filer;
    };
    struct Case {
        const char* defaultText;
        const char* stored; // null: nothing stored
        int expected;       // for Booleans 1 is true
    };
    // A stored text counts as an integer (0 when it is none) whose lowest byte decides.
    const Case booleans[] = {
        {"True", nullptr, 1}, {"yes", nullptr, 1}, {"1", nullptr, 1},  {"2", nullptr, 0},
        {"0", "2", 1},        {"0", "256", 0},     {"0", "TRUE", 0},   {"0", "Yes", 0},
        {"1", "0", 0},        {"1", "false", 0},   {"1", "NO", 0},     {"1", "maybe", 0},
        {"0", "maybe", 0},    {"0", "$100", 0},    {"1", "", 0},       {"0", " 5", 1},
    };
    // Defaults follow another rule than stored texts. As defaults, True and yes are true and 2 is
    // false; stored, 2 is true and TRUE is false, being no integer. Stored 256 and $100 are the
    // same number with a lowest byte of 0, so both read false. An empty stored text counts as
    // stored and does not bring back the default.
    for (const Case& c : booleans)
        EXPECT_EQ(prepare("FDialogBeep", c.defaultText, c.stored).ReadBool(), c.expected != 0)
            << "default " << c.defaultText << ", stored " << (c.stored ? c.stored : "(none)");
    // A text that is no integer reads 0, stored or default.
    const Case integers[] = {
        {"4", nullptr, 4}, {"abc", nullptr, 0}, {"4", "-12", -12}, {"4", "abc", 0},
        {"4", "99999999999", 0}, {"4", "$7F", 127}, {"4", " 5", 5}, {"4", "5 ", 0},
    };
    // A leading space is accepted and a trailing one is not, $ marks hex, so $7F is 127, and a
    // number too large for 32 bits reads 0 instead of being clamped.
    for (const Case& c : integers)
        EXPECT_EQ(prepare("FTabWidth", c.defaultText, c.stored).ReadInteger(), c.expected)
            << "default " << c.defaultText << ", stored " << (c.stored ? c.stored : "(none)");
}

// Runs each TEST_P below once for each back end, so both must behave alike.
class RegMngModes : public RegMngTest, public testing::WithParamInterface<TRegType> {
protected:
    void SetUp() override {
        // Has to come first: it registers the items and selects the registry, which the INI case
        // then overrides.
        RegMngTest::SetUp();
        if (GetParam() == rtIni) {
            Store.SetRegType(rtIni);
            Store.SetIniFileName(PathOf("settings.ini"));
        }
    }

    // Stores "line0", "line1" and so on as the whole history, replacing the list stored before.
    void WriteLines(int Count) {
        TStringList lines;
        for (int n = 0; n < Count; ++n)
            lines.Add("line" + std::to_string(n));
        Store.GetFiler("FindHistory").WriteStrings(&lines);
    }
};

TEST_P(RegMngModes, ShorterListsRemoveTheirOldLinesAndAnEmptyListItsCount) {
    Store.GetFiler("FTabWidth").WriteInteger(7); // a neighbour in another section stays
    WriteLines(5);
    // Going from five lines to three must delete Find_Item3 and Find_Item4, not just lower the
    // count.
    WriteLines(3);
    EXPECT_EQ(StoredIdents("HIST"), QStringList({"Find_ItemCount", "Find_Item0", "Find_Item1", "Find_Item2"}));
    EXPECT_EQ(Store.GetFiler("FindHistory").ReadStringAt("HIST", "Find_ItemCount", ""), "3");
    WriteLines(5);
    WriteLines(0);
    EXPECT_EQ(StoredIdents("HIST"), QStringList());
    TStringList read;
    // The old entry shows that reading a list with nothing stored empties the target.
    read.Add("old");
    Store.GetFiler("FindHistory").ReadStrings(&read);
    EXPECT_EQ(read.Count(), 0);
    EXPECT_EQ(Store.GetFiler("FTabWidth").ReadInteger(), 7);
}

TEST_P(RegMngModes, ASaveThatFailsHalfwayLeavesTheStoredFileWholeAndACommittedOneStoresEverything) {
    Store.GetFiler("FTabWidth").WriteInteger(7);
    WriteLines(2);
    // The one file in which the current back end keeps its data.
    const QString file = GetParam() == rtIni ? Store.IniFileName() : PathOf("registry/HKEY_CURRENT_USER.reg");
    const auto fileBytes = [&file] {
        QFile stored(file);
        return stored.open(QIODevice::ReadOnly) ? stored.readAll() : QByteArray();
    };
    const QByteArray before = fileBytes();
    try {
        // Writes made while the transaction is open are held back: the store reads them, but the
        // file does not change. Leaving the block without Commit, here through the exception,
        // drops them.
        TRegManager::TTransaction save(Store);
        Store.GetFiler("FTabWidth").WriteInteger(9);
        WriteLines(5);
        EXPECT_EQ(Store.GetFiler("FTabWidth").ReadInteger(), 9); // the save sees its own writes
        EXPECT_EQ(fileBytes(), before);
        throw std::runtime_error("the program fails halfway through the save");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(fileBytes(), before);
    // The store must forget the dropped 9 as well, not only keep it out of the file.
    EXPECT_EQ(Store.GetFiler("FTabWidth").ReadInteger(), 7);
    EXPECT_EQ(StoredIdents("HIST"), QStringList({"Find_ItemCount", "Find_Item0", "Find_Item1"}));

    TRegManager::TTransaction save(Store);
    Store.GetFiler("FTabWidth").WriteInteger(9);
    WriteLines(5);
    save.Commit();
    EXPECT_EQ(Store.GetFiler("FTabWidth").ReadInteger(), 9);
    // The count and five lines make six idents.
    EXPECT_EQ(StoredIdents("HIST").size(), 6);
}

TEST_P(RegMngModes, StoredCountsAreNeverTrusted) {
    // The section holds two keys (the count and one line): no count makes more lines than that, and
    // a line missing below the count reads empty, as in a list cut short.
    const struct {
        const char* Count;
        std::string Lines;
    } cases[] = {{"2000000000", "a\r\n\r\n"}, {"65536", "a\r\n\r\n"}, {"2", "a\r\n\r\n"},
                 {"1", "a\r\n"}, {"-3", ""}, {"lots", ""}};
    // WriteStringAt writes single idents, so the count can be made to disagree with the lines. A
    // count of 2000000000 is cut to the two keys present: Find_Item0 gives "a" and the missing
    // Find_Item1 an empty line. Negative and unreadable counts give no lines, and "old" is cleared
    // in every case.
    for (const auto& c : cases) {
        Store.GetFiler("FindHistory").WriteStringAt("HIST", "Find_ItemCount", c.Count);
        Store.GetFiler("FindHistory").WriteStringAt("HIST", "Find_Item0", "a");
        TStringList list;
        list.Add("old");
        Store.GetFiler("FindHistory").ReadStrings(&list);
        EXPECT_EQ(list.Text(), c.Lines) << "count " << c.Count;
    }
}

// For a font, the values already in the caller's object serve as the defaults, so with nothing
// stored it comes back unchanged.
TEST_P(RegMngModes, AFontWithNothingStoredKeepsEveryAttribute) {
    TFontSetting font = EditorFont();
    Store.GetFiler("EditorFont").ReadFont(&font);
    EXPECT_EQ(font.Font, EditorFont().Font);
    EXPECT_EQ(font.Color, EditorFont().Color);
    EXPECT_EQ(font.Charset, 128);
}

TEST_P(RegMngModes, ComponentsRoundTripButFormsAreNeverStored) {
    RegisterComponentClass<TStoreComponent>();
    TStoreComponent original;
    original.setObjectName("Sample");
    original.SetTag(42);
    Store.GetFiler("UserProp").WriteComponent(&original);

    QObject parent;
    // The copy is never given the tag, so a 42 can only come from the stored data.
    auto* copy = new TStoreComponent(&parent);
    copy->setObjectName("Sample");
    // The checks below use control and not copy, so they hold whether the pointer still names the
    // same object or a new one.
    QObject* control = copy;
    Store.GetFiler("UserProp").ReadComponent(control);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(qobject_cast<TStoreComponent*>(control)->Tag(), 42);
    EXPECT_EQ(control->parent(), &parent);

    // A fresh ident, so that anything stored for the form would stand out. The two names checked
    // below cover both layouts: a single value in the registry, and the _c count in an INI file.
    Store.GetFiler("PrintFont").Item()->SetIdent("form");
    QDialog form;
    Store.GetFiler("PrintFont").WriteComponent(&form);
    EXPECT_FALSE(StoredIdents("FONT").contains("form", Qt::CaseInsensitive));
    EXPECT_FALSE(StoredIdents("FONT").contains("form_c", Qt::CaseInsensitive));
}

// The generator ends each test's name with Registry or Ini, so a failure names its back end.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, RegMngModes, testing::Values(rtReg, rtIni),
                         [](const auto& Info) { return Info.param == rtReg ? "Registry" : "Ini"; });

TEST_F(RegMngTest, ADamagedIniValueReadsAsTheStoreReadsIt) {
    MakeFile("damaged.ini", "[MAIN]\r\nFDialogBeep=maybe\r\nFTabWidth=abc\r\nFFirstName=ok\r\nFFindText=+2D\xE3\r\n"
                            "[FONT]\r\nEditor_FontName=Noto\r\nEditor_FontSize=big\r\nEditor_FontColor=clNoSuchColour\r\n"
                            "Editor_FontStyle=bold\r\nEditor_FontCharset=x\r\n"
                            "[BIN]\r\nprop_c=2\r\nprop_d0=0102\r\n");
    // A default that is not empty tells a failed decoding, caused by the stray byte after "+2D",
    // from an empty text.
    Store.GetFiler("FFindText").Item()->SetDefaultValue("fallback");
    UseIniStoreAndLoad(Store, PathOf("damaged.ini"), [](TRegManager& Loaded) {
        EXPECT_FALSE(Loaded.GetFiler("FDialogBeep").ReadBool()); // "maybe" counts as 0
        EXPECT_EQ(Loaded.GetFiler("FTabWidth").ReadInteger(), 0);
        EXPECT_EQ(Loaded.GetFiler("FFirstName").ReadString(), "ok");
        EXPECT_EQ(Loaded.GetFiler("FFindText").ReadWideString(), "fallback");
        // Starts from values that differ from the file's, to show which ones survive. An
        // unreadable size or colour keeps the caller's 9 and 0x123456, while an unreadable style
        // or charset counts as 0 and so clears the italic.
        TFontSetting font = PrintFont();
        font.Font.setItalic(true);
        Loaded.GetFiler("EditorFont").ReadFont(&font);
        EXPECT_EQ(font.Font.family(), "Noto");
        EXPECT_EQ(font.Font.pointSize(), 9);
        EXPECT_EQ(font.Color, 0x123456);
        EXPECT_FALSE(font.Font.italic()) << "a style that is no integer gives no style";
        EXPECT_EQ(font.Charset, 0) << "a charset that is no integer";
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        // The count promises two lines but only prop_d0 is there, so nothing is delivered, not
        // even the two bytes that could be read.
        Loaded.GetFiler("UserProp").ReadStream(&stream);
        EXPECT_EQ(stream.size(), 0) << "a stream with a missing line was read";
    });
}

TEST_F(RegMngTest, ARegistryValueOfAnotherTypeReadsAsTheDefault) {
    TRegistry registry;
    // Writes to the registry directly, as the store itself would not produce these types. The key
    // does not exist yet, hence the true.
    ASSERT_TRUE(registry.OpenKey(kMainKey + "\\MAIN", true));
    registry.WriteBinaryData("FFirstName", "\x01\x02");
    // The store accepts only string values here, so this 9 is passed over for the default 4.
    registry.WriteInteger("FTabWidth", 9);
    // A proper string beside the two mismatches: its 0 must still win over the default 1.
    registry.WriteString("FDialogBeep", "0");
    EXPECT_EQ(Store.GetFiler("FFirstName").ReadString(), "untitled");
    EXPECT_EQ(Store.GetFiler("FTabWidth").ReadInteger(), 4);
    EXPECT_FALSE(Store.GetFiler("FDialogBeep").ReadBool());
}

TEST(PrefsStandIns, GlobalListsAreMadeAfreshAndStayReachable) {
    TGlobalLists& lists = CreateGlobalLists();
    lists.RecentFiles.Add(QStringLiteral("/home/u/最近.txt"));
    ASSERT_EQ(GlobalLists(), &lists);
    EXPECT_EQ(GlobalLists()->RecentFiles.Count(), 1);
    // A second call starts over with empty lists, so the file added above is gone; the earlier
    // reference is not used after this.
    EXPECT_EQ(CreateGlobalLists().RecentFiles.Count(), 0);
}

} // namespace
