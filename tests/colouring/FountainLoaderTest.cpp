/*
 * Checks the object that makes the built-in schemes, picks one for a file extension and keeps
 * their settings. A test first puts flags, lists or streams into the scratch store or registry,
 * then makes a loader, since the start decides from the two flags what to read and what to write
 * back. Many tests then make a second loader, which knows only what the first one saved. Settings
 * travel by two routes, the registry and an export file, and some schemes use only the second. The
 * extension lists are separate stored values beside the scheme streams.
 */
#include "tests/colouring/ColouringFixture.h"
#include "engine/ComponentStream.h"
#include "colouring/IniFountain.h"
#include "colouring/MailLogFountain.h"
#include "platform/ProfileIni.h"
#include "colouring/SQLFountain3.h"
#include "colouring/TextFountain.h"

#include <QFile>
#include <memory>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

using L = TFountainLoader;

// Values are written through the same store that MakeLoader reads, so they must be set before the
// loader is made to have an effect on its start.
class FountainLoader : public ColouringFixture {
protected:
    std::string StoredList(const QString& key) { return store.GetFiler(key).ReadString(); }
    void Store(const QString& key, const std::string& value) { store.GetFiler(key).WriteString(value); }
    // The flags choose the start. Without the first, the schemes' own lists are written over the
    // stored ones; with both, the stored lists are used; with only the first, the stored schemes
    // are read and their lists copied.
    void StoreFlags(bool userDefined, bool listsWritten) {
        store.GetFiler("UserDefFlgFountain").WriteBool(userDefined);
        store.GetFiler("FFountainLoader").WriteBool(listsWritten);
    }
};

TEST_F(FountainLoader, TheTypeIndexTable) {
    // Names match exactly, including case and the final digit: "JSPFountain2" is 7, but
    // "JSPFountain1" and "jspfountain2" give -1.
    EXPECT_EQ(L::GetTypeIndex("JSPFountain2"), 7);
    EXPECT_EQ(L::GetTypeIndex("SQLFountain1"), 0);
    EXPECT_EQ(L::GetTypeIndex("MailLogFountain1"), 19);
    EXPECT_EQ(L::GetTypeIndex("jspfountain2"), -1);
    EXPECT_EQ(L::GetTypeIndex("JSPFountain1"), -1);
    EXPECT_EQ(L::DisplayName(L::tiShell), QStringLiteral("UnixShell用強調ファイル"));
    EXPECT_TRUE(L::ExtListKey(L::tiXML).isEmpty());
    EXPECT_FALSE(L::StoredInRegistry(L::tiText));
    EXPECT_TRUE(L::StoredInRegistry(L::tiIss));

    const auto loader = MakeLoader();
    // 0 is the SQL scheme's own index; the other three lie outside the table and fall back to the
    // same scheme rather than to null.
    for (const int index : {0, 20, -1, 99})
        EXPECT_EQ(loader->GetFountainByType(index), loader->GetSQLFountain()) << index;
    EXPECT_EQ(loader->GetFountainByType(L::tiText)->objectName(), QStringLiteral("TextFountain1"));
    EXPECT_EQ(loader->GetSQLFountain()->objectName(), QStringLiteral("SQLFountain1"));
    // The built schemes answer their own type indexes.
    const struct {
        int index;
        const char* className;
    } built[] = {{L::tiDelphi, "TDelphiFountain"}, {L::tiJAVA, "TJAVAFountain"}, {L::tiCpp, "TCppFountain"},
                 {L::tiCOBOL, "TCOBOLFountain"},   {L::tiVB, "TVBFountain"},     {L::tiOra, "TOraFountain"},
                 {L::tiBat, "TBatFountain"},       {L::tiIss, "TIssFountain"},   {L::tiIni, "TIniFountain"},
                 {L::tiMailLog, "TMailLogFountain"}, {L::tiPHP, "TPHPFountain"},   {L::tiPerl, "TPerlFountain"},
                 {L::tiShell, "TShellFountain"}, {L::tiRuby, "TRubyFountain"},   {L::tiHTML, "TMorvaHTMLFountain"},
                 {L::tiJSP, "TJSPFountain"},     {L::tiCSS, "TCSSFountain"},     {L::tiXML, "TXMLFountain"}};
    for (const auto& b : built) {
        TFountain* scheme = loader->GetFountainByType(b.index);
        // The class name is compared exactly, so a base or derived class in that place would fail
        // too. The object name matters because settings are stored under it.
        EXPECT_STREQ(scheme->metaObject()->className(), b.className);
        EXPECT_EQ(scheme->objectName(), L::ComponentName(b.index));
    }
}

TEST_F(FountainLoader, ChoosesBySortedExtensionLists) {
    const auto loader = MakeLoader();
    TFountain* sql = loader->GetSQLFountain();
    TFountain* text = loader->GetTextFountain();
    const struct {
        std::string ext;
        TFountain* scheme;
    } cases[] = {
        {".sql", sql}, {".SQL", sql}, {".spc", sql}, {".txt", text},
        {"sql", text}, {"", text}, {".unknown", text},
        {".pas", loader->GetDelphiFountain()}, {".INC", loader->GetDelphiFountain()},
        {".htm", loader->GetMorvaHTMLFountain()},
    };
    // The dot is part of the extension: ".SQL" is found whatever its case, while "sql" and the
    // empty string match no list and get the default scheme.
    for (const auto& c : cases)
        EXPECT_EQ(loader->FindFountainByExt(c.ext), c.scheme) << c.ext;
    EXPECT_TRUE(L::ListHasExt(".INC", loader->ExtList(L::tiDelphi)));
    EXPECT_FALSE(L::ListHasExt(".inc", TStringList()));
    // The default is read at each lookup, so the existing loader changes its answer without being
    // made again.
    FDefParser = 0;
    EXPECT_EQ(loader->FindFountainByExt(".unknown"), sql);
    // An index beyond the table ends at the SQL scheme, like any other unknown index.
    FDefParser = 25;
    EXPECT_EQ(loader->FindFountainByExt(".unknown"), sql);

    // A stored list out of order, with duplicates and quotes, is still found.
    StoreFlags(true, true);
    // The quotes let an extension hold a space: the third entry is read as ".a x".
    Store("TextFountainExtList", ".zz,.b,\".a x\",.m,.b");
    Store("SQLFountainExtList", ".txt,.q");
    // MakeLoader reads FDefParser from the store again, which undoes the 25 set above.
    const auto stored = MakeLoader();
    for (const std::string ext : {".zz", ".b", ".a x", ".m", ".M"})
        EXPECT_EQ(stored->FindFountainByExt(ext), stored->GetTextFountain()) << ext;
    // SQL comes before Text in the lookup order.
    EXPECT_EQ(stored->FindFountainByExt(".txt"), stored->GetSQLFountain());
    // The XML scheme has no list key, so its list stays its own even when stored lists are in use.
    EXPECT_EQ(stored->ExtList(L::tiXML).CommaText(), ".xml");
}

// Which built-in scheme a file's scheme is, found without making the others.
TEST_F(FountainLoader, TheTypeIndexOfASchemeMakesNoOtherScheme) {
    const auto loader = MakeLoader();
    // The loader is the parent of the schemes it makes, so its direct children count them.
    const auto made = [&] { return loader->findChildren<TFountain*>(Qt::FindDirectChildrenOnly).size(); };
    TFountain* perl = loader->FindFountainByExt(".pl");
    // Counted after the lookup, which may itself make schemes.
    const auto before = made();
    EXPECT_EQ(loader->TypeIndexOf(perl), L::tiPerl);
    EXPECT_EQ(loader->TypeIndexOf(loader->GetSQLFountain()), L::tiSQL);
    // A scheme of a known class that this loader does not own: the answer rests on the object, not
    // on its class. The test has to delete it, as no loader will.
    const std::unique_ptr<TFountain> loose(L::CreateFountain(L::tiPHP));
    EXPECT_EQ(loader->TypeIndexOf(loose.get()), -1);
    EXPECT_EQ(loader->TypeIndexOf(nullptr), -1);
    EXPECT_EQ(made(), before);
}

TEST_F(FountainLoader, StartUpFollowsTheTwoFlags) {
    StoreFlags(false, true);
    Store("SQLFountainExtList", ".q");
    // The registered extensions come back sorted, and the written flag is set both in the store
    // and in the global.
    auto loader = MakeLoader();
    // Not user-defined: the stored lists are ignored and overwritten.
    EXPECT_EQ(StoredList("SQLFountainExtList"), ".spc,.sql");
    EXPECT_EQ(StoredList("DelphiFountainExtList"), ".dfm,.dpr,.inc,.pas");
    EXPECT_TRUE(store.GetFiler("FFountainLoader").ReadBool());
    EXPECT_TRUE(FFountainLoader);

    // User-defined with lists written: the stored lists win over the schemes' own.
    StoreFlags(true, true);
    Store("SQLFountainExtList", ".q");
    // The new loader is made and set as the current one before the assignment destroys the old
    // one.
    loader = MakeLoader();
    EXPECT_EQ(loader->FindFountainByExt(".q"), loader->GetSQLFountain());
    // The stored list replaces the scheme's own instead of adding to it, so ".sql" now falls to
    // the default.
    EXPECT_EQ(loader->FindFountainByExt(".sql"), loader->GetTextFountain());

    // User-defined, lists never written: the schemes are read and their own lists copied.
    TFountainColor red;
    red.SetColor(Qt::red);
    loader->GetSQLFountain()->SetComment(&red);
    loader->GetSQLFountain()->SetDelimitter(true);
    loader->GetSQLFountain()->FileExtList()->SetCommaText(".sql,.pkb");
    // The streams have to be saved before the flags are reset, as the next start reads the schemes
    // from them.
    loader->SaveToRegistry();
    StoreFlags(true, false);
    loader = MakeLoader();
    EXPECT_EQ(loader->GetSQLFountain()->Comment()->Color(), QColor(Qt::red));
    EXPECT_TRUE(SQLDelimitterCopy);
    // One bracket pair is there by default; the delimiter setting adds the second.
    EXPECT_EQ(loader->GetSQLFountain()->Brackets()->Count(), 2);
    EXPECT_EQ(loader->FindFountainByExt(".pkb"), loader->GetSQLFountain());
    // Set as ".sql,.pkb", the list is sorted before it is stored.
    EXPECT_EQ(StoredList("SQLFountainExtList"), ".pkb,.sql");
}

// Watches the settings folder for files of the settings file's name: the store's temporary files
// moved onto it, and its lock file made.
class SettingsFileWatch {
public:
    // Non-blocking, so that the reading loop ends when no event is waiting instead of hanging the
    // test.
    explicit SettingsFileWatch(const QString& Folder) : FWatch(inotify_init1(IN_NONBLOCK)) {
        EXPECT_GE(FWatch, 0);
        EXPECT_GE(inotify_add_watch(FWatch, QFile::encodeName(Folder).constData(), IN_MOVED_FROM | IN_CREATE), 0);
    }
    ~SettingsFileWatch() { ::close(FWatch); }
    // The replacements of the settings file and the takings of its lock since the last call.
    std::pair<int, int> ReplacedAndLocked() {
        int Replaced = 0, Locked = 0;
        // The kernel writes event structures into this buffer and they are read in place, so it
        // needs their alignment.
        alignas(inotify_event) char Events[4096];
        // One read can return several events of different lengths. The step adds the length of the
        // name field, which includes its padding, to the fixed part.
        for (ssize_t Read; (Read = ::read(FWatch, Events, sizeof Events)) > 0;)
            for (char* At = Events; At < Events + Read; At += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(At)->len) {
                const auto* Event = reinterpret_cast<inotify_event*>(At);
                // Built up to the first zero byte, which leaves the padding out of the
                // comparisons.
                const QByteArray Name(Event->name);
                // A creation is reported only when the file was not there, so each taking of the
                // lock counts because the lock file is made anew.
                Locked += (Event->mask & IN_CREATE) && Name == "HKEY_CURRENT_USER.reg.lock" ? 1 : 0;
                // A move out reports the old name, that of the temporary file. The dot at the end
                // of the prefix keeps the settings file itself from matching.
                Replaced += (Event->mask & IN_MOVED_FROM) && Name.startsWith("HKEY_CURRENT_USER.reg.") ? 1 : 0;
            }
        return {Replaced, Locked};
    }

private:
    int FWatch;
};

// The lists a start writes replace the settings file once, all of them together; the next start,
// which finds them stored, neither stores them again nor takes the settings file's lock for it.
TEST_F(FountainLoader, StartUpStoresItsListsInOneReplacementOfTheSettingsFile) {
    StoreFlags(false, false); // the folder and its file exist, as after a first read
    SettingsFileWatch Watch(dir.filePath("registry"));
    auto loader = MakeLoader();
    // One replacement covers the lists and the flag that says they are written.
    EXPECT_EQ(Watch.ReplacedAndLocked(), std::make_pair(1, 1));
    EXPECT_EQ(StoredList("SQLFountainExtList"), ".spc,.sql");
    EXPECT_TRUE(store.GetFiler("FFountainLoader").ReadBool());

    loader = MakeLoader();
    // The stored lists now equal the ones this start would write, so nothing is touched.
    EXPECT_EQ(Watch.ReplacedAndLocked(), std::make_pair(0, 0));
    // One list that differs is stored again, with all the others.
    Store("CppFountainExtList", ".cxx");
    // The result is dropped on purpose: it clears the events of the Store call above, so the next
    // count belongs to the start alone.
    Watch.ReplacedAndLocked();
    loader = MakeLoader();
    EXPECT_EQ(Watch.ReplacedAndLocked(), std::make_pair(1, 1));
    // The user flag is off, so the changed list goes back to the scheme's own.
    EXPECT_EQ(StoredList("CppFountainExtList"), ".c,.cpp,.h,.hpp");
}

TEST_F(FountainLoader, TheTextSchemeTakesTheSQLUrlColour) {
    StoreFlags(true, false);
    {
        // The block destroys this loader, so the colour can reach the next one only through the
        // registry.
        const auto first = MakeLoader();
        TFountainColor url;
        url.SetColor(Qt::darkGreen);
        first->GetSQLFountain()->SetUrl(&url);
        first->SaveToRegistry();
    }
    const auto loader = MakeLoader();
    EXPECT_EQ(loader->GetTextFountain()->Url()->Color(), QColor(Qt::darkGreen));
    EXPECT_EQ(loader->GetTextFountain()->Mail()->Style(), TFountainColor::TFontStyles());
}

TEST_F(FountainLoader, ADamagedStoredSchemeFallsBackToItsDefaults) {
    // A stored SQL scheme cut in the middle of its stream.
    const std::unique_ptr<TSQLFountain3> other(TFountain::Create<TSQLFountain3>());
    TFountainColor red;
    red.SetColor(Qt::red);
    other->SetComment(&red);
    // A loose scheme supplies a real stream, which is then cut in half and written under the name
    // the loader looks for.
    const QByteArray stream = ComponentStreamOf(*other);
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QString(kProgramRegDir) + "\\MAIN", true));
    registry.WriteBinaryData("SQLFountain1", stream.left(stream.size() / 2));
    StoreFlags(true, false);
    const auto loader = MakeLoader();
    // Red must not come through, and the single bracket pair shows that the rest of the scheme is
    // at its defaults too.
    EXPECT_EQ(loader->GetSQLFountain()->Comment()->Color(), QColor(0, 0x80, 0));
    EXPECT_EQ(loader->GetSQLFountain()->Brackets()->Count(), 1);
}

TEST_F(FountainLoader, TheExportFileCarriesEveryMadeScheme) {
    const QString file = dir.filePath("export.ini");
    {
        const auto loader = MakeLoader();
        TFountainColor blue;
        blue.SetColor(Qt::blue);
        loader->GetSQLFountain()->SetVerb(&blue);
        loader->GetTextFountain()->SetUrl(&blue);
        loader->SaveToIniFile(file);
    }
    const TProfileIniFile ini(file);
    const auto keys = ini.ReadSection("Fountain");
    EXPECT_EQ(ini.ReadString("Fountain", "SQLFountain1_d0", "").substr(0, 8), "54504630");
    EXPECT_NE(ini.ReadString("Fountain", "TextFountain1_c", ""), "");
    // The test does not touch the Perl scheme, yet the file has a key for it.
    EXPECT_NE(ini.ReadString("Fountain", "PerlFountain1_c", ""), "");

    // The first loader saved nothing to the registry, so blue can come only from the file.
    const auto loader = MakeLoader();
    loader->LoadFromIniFile(file);
    EXPECT_EQ(loader->GetSQLFountain()->Verb()->Color(), QColor(Qt::blue));
    EXPECT_EQ(loader->GetTextFountain()->Url()->Color(), QColor(Qt::blue));
    // Missing keys keep the values; the registry never sees the unstored schemes.
    loader->LoadFromIniFile(dir.filePath("missing.ini"));
    EXPECT_EQ(loader->GetSQLFountain()->Verb()->Color(), QColor(Qt::blue));
    loader->SaveToRegistry();
    TRegistry registry;
    // Opened without leave to create the key, so this fails if the save wrote nothing.
    ASSERT_TRUE(registry.OpenKey(QString(kProgramRegDir) + "\\MAIN", false));
    EXPECT_TRUE(registry.ValueExists("SQLFountain1"));
    EXPECT_FALSE(registry.ValueExists("TextFountain1"));
}

TEST_F(FountainLoader, AChangedColourOfTheNewSchemesSurvivesTheRoundTrips) {
    const QString file = dir.filePath("export.ini");
    TFountainColor teal;
    teal.SetColor(Qt::darkCyan);
    // The colour is fetched by property name, which works for schemes of different classes. It is
    // the scheme's own object, so assigning to it changes the scheme.
    const auto comment = [](TFountain* scheme) {
        return qobject_cast<TFountainColor*>(scheme->property("Comment").value<QObject*>());
    };
    const int indexes[] = {L::tiDelphi, L::tiJAVA, L::tiCpp, L::tiCOBOL, L::tiVB, L::tiOra};
    StoreFlags(true, false);
    {
        const auto loader = MakeLoader();
        for (const int index : indexes)
            comment(loader->Fountain(index))->Assign(&teal);
        loader->SaveToRegistry();
        loader->SaveToIniFile(file);
    }
    {
        // Read back from the registry: all but the parameter-file scheme, which is never stored there.
        const auto loader = MakeLoader();
        // The comparison must be true for five schemes and false for the parameter-file one.
        for (const int index : indexes)
            EXPECT_EQ(comment(loader->Fountain(index))->Color() == QColor(Qt::darkCyan), index != L::tiOra)
                << index;
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(QString(kProgramRegDir) + "\\MAIN", false));
        EXPECT_FALSE(registry.ValueExists("OraFountain1"));
    }
    StoreFlags(false, false);
    // The parameter-file scheme has no registry value, so its teal below has to come from the
    // export file.
    const auto loader = MakeLoader();
    loader->LoadFromIniFile(file);
    for (const int index : indexes)
        EXPECT_EQ(comment(loader->Fountain(index))->Color(), QColor(Qt::darkCyan)) << index;
}

TEST_F(FountainLoader, TheINIAndMailSchemesTakeTheSQLColoursAndStayOutOfTheRegistry) {
    const QString file = dir.filePath("export.ini");
    TFountainColor teal;
    teal.SetColor(Qt::darkCyan);
    StoreFlags(true, false);
    {
        const auto loader = MakeLoader();
        TFountainColor url;
        url.SetColor(Qt::darkGreen);
        loader->GetSQLFountain()->SetUrl(&url);
        loader->GetSQLFountain()->SetReserve(&teal);
        loader->SaveToRegistry();
    }
    const auto loader = MakeLoader();
    // The getters return the base class, and the cast gives access to the colours of the concrete
    // one.
    auto* ini = qobject_cast<TIniFountain*>(loader->GetIniFountain());
    auto* mail = qobject_cast<TMailLogFountain*>(loader->GetMailLogFountain());
    ASSERT_TRUE(ini && mail);
    for (const TFountainColor* colour : {ini->Url(), ini->Mail(), mail->Url(), mail->Mail()}) {
        EXPECT_EQ(colour->Color(), QColor(Qt::darkGreen));
        EXPECT_EQ(colour->Style(), TFountainColor::TFontStyles());
    }
    // Subject follows the SQL scheme's Reserve colour, just as Url and Mail follow its Url.
    EXPECT_EQ(ini->Subject()->Color(), QColor(Qt::darkCyan));

    // Only the export file carries them.
    ini->Comment()->Assign(&teal);
    mail->Response1()->Assign(&teal);
    // The PHP scheme is the contrast: it is kept in the registry, so its colour reaches the next
    // loader without the export file.
    loader->GetPHPFountain()->setProperty("Comment", QVariant::fromValue(&teal));
    loader->SaveToRegistry();
    loader->SaveToIniFile(file);
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QString(kProgramRegDir) + "\\MAIN", false));
    EXPECT_FALSE(registry.ValueExists("IniFountain1"));
    EXPECT_FALSE(registry.ValueExists("MailLogFountain1"));
    for (const char* stored : {"PHPFountain1", "BatFountain1", "IssFountain1"})
        EXPECT_TRUE(registry.ValueExists(stored)) << stored;
    const auto again = MakeLoader();
    auto* ini2 = qobject_cast<TIniFountain*>(again->GetIniFountain());
    auto* mail2 = qobject_cast<TMailLogFountain*>(again->GetMailLogFountain());
    // These two are back to other colours after the registry round trip, until the export file is
    // loaded below.
    EXPECT_NE(ini2->Comment()->Color(), QColor(Qt::darkCyan));
    EXPECT_NE(mail2->Response1()->Color(), QColor(Qt::darkCyan));
    const auto phpComment = [](TFountain* scheme) {
        return qobject_cast<TFountainColor*>(scheme->property("Comment").value<QObject*>())->Color();
    };
    EXPECT_EQ(phpComment(again->GetPHPFountain()), QColor(Qt::darkCyan));
    again->LoadFromIniFile(file);
    EXPECT_EQ(ini2->Comment()->Color(), QColor(Qt::darkCyan));
    EXPECT_EQ(mail2->Response1()->Color(), QColor(Qt::darkCyan));
}

} // namespace
