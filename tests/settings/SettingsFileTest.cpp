// The whole settings file (items, user properties, colouring schemes, fixed phrases, display sets and
// the toolbar layout) and the favourites file: round trips, refusals, damaged files and the programs
// an imported file would have the editor run.
#include "tests/settings/SettingsFixture.h"

#include "platform/Cp932.h"
#include "platform/ProfileIni.h"
#include "settings/ExtPrefsObj.h"
#include "settings/FavoritesFile.h"
#include "settings/FixedPhrases.h"
#include "engine/Fountain.h"
#include "colouring/FountainLoader.h"
#include "base/store/MemIniFileW.h"
#include "settings/PrefsVariables.h"
#include "platform/Registry.h"
#include "settings/SettingsFileParts.h"
#include "settings/SettingsLoad.h"
#include "settings/SettingsTransfer.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

// A file that cannot be opened reads as empty bytes, so a missing file and an empty one look alike
// here. Callers that compare contents either check first that the file was written or compare it
// with bytes known not to be empty.
QByteArray FileBytes(const QString& FileName) {
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// The assertion leaves only this helper, so a test whose file could not be opened is marked as
// failed but runs on. The file is closed, and so fully written, when File goes out of scope,
// before the caller imports it.
void WriteFileBytes(const QString& FileName, const QByteArray& Bytes) {
    QFile File(FileName);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Bytes);
}

class SettingsFile : public SettingsFixture {
protected:
    // The display sets, the consent handler and the fixed phrases live outside the fixture object,
    // so each test starts by resetting them. The base class goes first because it prepares the
    // surroundings these steps work in.
    void SetUp() override {
        SettingsFixture::SetUp();
        FreeExtPrefsObjects();
        ConfirmImportedPrograms = nullptr;
        LoadFixedPhrases();
    }
    // Runs in the reverse order of SetUp, with the base class last. The handler must be dropped
    // here too: a test that stops at a failed assertion can leave behind a lambda that refers to
    // its own dead local variables.
    void TearDown() override {
        FreeExtPrefsObjects();
        ConfirmImportedPrograms = nullptr;
        SettingsFixture::TearDown();
    }

    // Every file of the registry folder, by name.
    QMap<QString, QByteArray> RegistryFiles() {
        // A map keyed by name compares as a whole, so one equality check notices a changed, added
        // or removed file. Lock files are left out, since their coming and going says nothing
        // about stored settings.
        QMap<QString, QByteArray> Files;
        const QDir Folder(RegistryFolder());
        for (const QString& Name : Folder.entryList(QDir::Files))
            if (!Name.endsWith(QLatin1String(".lock")))
                Files[Name] = FileBytes(Folder.filePath(Name));
        return Files;
    }

    // Gives each set its own name and width, so that a lost, swapped or repeated set shows up.
    // AddSets(12) adds set0 with 40 up to set11 with 51, and the sets are saved once after the
    // last is added. Sets already present stay, so a caller wanting exactly Count sets frees the
    // old ones first.
    static void AddSets(int Count) {
        for (int Index = 0; Index < Count; ++Index) {
            TExtPrefsObj* Set = AddExtPrefsObject();
            Set->ViewName = "set" + std::to_string(Index);
            Set->WrapBytes = 40 + Index;
        }
        SaveExtPrefsObjects();
    }

    // Each set becomes one text of object name, view name and width, ending for instance in
    // "=set3/43". The list keeps the order of the sets, so comparing two lists checks order as
    // well as content. ViewName holds code page 932 bytes and is converted for this.
    static QStringList SetNames() {
        QStringList Names;
        for (const TExtPrefsObj* Set : ExtPrefsObjects())
            Names << Set->objectName() + '=' + cp932::ToUnicode(Set->ViewName) + '/' + QString::number(Set->WrapBytes);
        return Names;
    }

    // One value of each of three types, picked to be hard to keep in a line-based file: an equals
    // sign and Japanese text in a name, spaces at both ends and a line break in a text, a negative
    // number, and binary data.
    static std::vector<TRegistryValue> SampleToolbarLayout() {
        TRegistryValue Text{QStringLiteral("Toolbar 1 = 位置"), TRegDataType::rdString, QStringLiteral(" a=b; 改行\r\n "), 0, {}};
        TRegistryValue Number{QStringLiteral("Count"), TRegDataType::rdInteger, QString(), -7, {}};
        // The length is passed because the data begins with a zero byte; without it the array
        // would end there and be empty.
        TRegistryValue Bytes{QStringLiteral("Layout"), TRegDataType::rdBinary, QString(), 0, QByteArray("\x00\x01\xFF", 3)};
        return {Text, Number, Bytes};
    }

    // A profile with something other than the defaults in every part of the file.
    void MakeRichProfile() {
        // Written to the store before the reload, so that the reload already finds the flag.
        StoreText("MAIN", "UserDefFlgFountain", "1");
        ReloadSettings(true);
        Prefs.UserDefFlgEx = true;
        ChangeEverySavedValue();
        host->UserProp->Caret()->SetTabSpaceCount(6);
        // Spreads the tab counts over 3 to 7: scheme 0 gets 3, scheme 4 gets 7, scheme 5 gets 3
        // again. The export test works out the same formula when it checks the schemes, so both
        // must change together.
        for (int Index = 0; Index < TFountainLoader::kBuiltInCount; ++Index)
            CurrentFountainLoader()->Fountain(Index)->TabCount = 3 + Index % 5;
        CurrentFountainLoader()->SaveToRegistry();
        // Holds all three kinds of line break, CR LF, CR alone and LF alone, so the export has to
        // treat each of them.
        SetFixedPhrase(1, "first\r\nsecond\rthird\nfourth");
        SetFixedPhrase(2, cp932::FromUnicode(QStringLiteral("定型")));
        TFixedPhrases Phrases;
        // Phrases are numbered from 1 while the array starts at 0, hence the shift by one.
        for (int Number = 1; Number <= kFixedPhraseCount; ++Number)
            Phrases[Number - 1] = FixedPhrase(Number);
        ASSERT_TRUE(SaveFixedPhrases(Phrases));
        // More than ten sets bring two-digit numbers into the keys. Sorted as text, 10 and 11
        // would come before 2, so a reader that relied on such an order would return the sets
        // shuffled.
        AddSets(12);
        StoreToolbarLayout(SampleToolbarLayout());
        StoreText("MAIN", "FCustomToolbar2", "1");
        host->SaveSettings();
    }

    // The same profile in a new registry: what a second machine has.
    void SwitchToEmptyProfile(const QString& Name) {
        // The old host, the current loader and the sets go before the registry folder changes, so
        // nothing of the first profile is left to be taken for the second one's. The new host is
        // made only once the folder and Prefs are those of the new profile.
        host.reset();
        SetCurrentFountainLoader(nullptr);
        FreeExtPrefsObjects();
        SetRegistryFolder(dir.filePath(Name));
        // Prefs outlives the host, so it is put back explicitly; otherwise the first machine's
        // values would still be there and the import would seem to work without reading anything.
        RestorePrefs(FreshSnapshot());
        host = std::make_unique<TQuilletSettingsParts>();
        ReloadSettings(true);
        // Read again from the new registry for the same reason: phrases left in memory would hide
        // an import that skipped them.
        LoadFixedPhrases();
    }
};

TEST_F(SettingsFile, ExportThenImportOnAnotherMachineGivesBackEveryPart) {
    MakeRichProfile();
    // Taken before the switch, because Prefs is one shared object and will hold the second
    // machine's values afterwards.
    const TPrefsSnapshot Exported = Saved(CapturePrefs());
    const QStringList Sets = SetNames();
    const QString File = dir.filePath("all.ini");
    QString Error;
    ASSERT_TRUE(ExportSettingsFile(File, &Error)) << Error.toStdString();
    const QByteArray Written = FileBytes(File);
    // Every line break of phrase 1, whatever its kind, is written as the same mark, so the phrase
    // fits on one line of the file.
    EXPECT_TRUE(Written.contains("[TEIKEI]\r\nKeySQL1=first*?\\?*second*?\\?*third*?\\?*fourth\r\n"));
    EXPECT_TRUE(Written.contains("[DocumentType]\r\nDocumentType=PREFS\r\nApplication=Quillet.exe\r\n"));
    EXPECT_TRUE(Written.contains("FCustomToolbar2=1\r\n"));

    SwitchToEmptyProfile("second-machine");
    ConfirmImportedPrograms = [](const QStringList&) { return true; }; // the user takes the file's programs
    ASSERT_TRUE(ImportSettingsFile(File, &Error)) << Error.toStdString();
    // Reading a file must not leave the store pointed at it, or later saves would miss the
    // registry.
    EXPECT_EQ(Store().RegType(), rtReg);
    // Compared as a list of differences rather than by equality, so that a failure names the
    // settings concerned.
    QStringList Differences = Saved(CapturePrefs()).Differences(Exported);
    EXPECT_EQ(Differences.join(',').toStdString(), "");
    EXPECT_EQ(host->UserProp->Caret()->TabSpaceCount(), 6);
    EXPECT_EQ(SetNames(), Sets);
    EXPECT_EQ(SetNames().size(), 12);
    // The single CR and LF come back as CR LF, because the mark does not record which kind of
    // break it replaced.
    EXPECT_EQ(FixedPhrase(1), "first\r\nsecond\r\nthird\r\nfourth");
    EXPECT_EQ(FixedPhrase(2), cp932::FromUnicode(QStringLiteral("定型")));
    const std::vector<TRegistryValue> Layout = ReadStoredToolbarLayout();
    const std::vector<TRegistryValue> Expected = SampleToolbarLayout();
    ASSERT_EQ(Layout.size(), Expected.size());
    for (std::size_t At = 0; At < Layout.size(); ++At) {
        EXPECT_EQ(Layout[At].Name, Expected[At].Name);
        EXPECT_EQ(Layout[At].Type, Expected[At].Type);
        EXPECT_EQ(Layout[At].Text, Expected[At].Text);
        EXPECT_EQ(Layout[At].Number, Expected[At].Number);
        EXPECT_EQ(Layout[At].Data, Expected[At].Data);
    }
    // An export from here writes the same file again.
    const QString Again = dir.filePath("again.ini");
    ASSERT_TRUE(ExportSettingsFile(Again, &Error)) << Error.toStdString();
    // Holds although phrase 1 now has other line breaks than on the first machine, since all kinds
    // are written as the same mark.
    EXPECT_EQ(FileBytes(Again), Written);

    // The schemes kept in the registry reached it: a new loader reads them from there.
    TFountainLoader* Loader = host->NewFountainLoader();
    for (int Index = 0; Index < TFountainLoader::kBuiltInCount; ++Index) {
        // Only schemes kept in the registry are checked, because a new loader has just the
        // registry to take the changed tab counts from.
        if (TFountainLoader::StoredInRegistry(Index)) {
            EXPECT_EQ(Loader->Fountain(Index)->TabCount, 3 + Index % 5) << Index;
        }
    }
}

TEST_F(SettingsFile, ImportingTheExportLeavesTheRegistryByteForByte) {
    MakeRichProfile();
    const QString File = dir.filePath("all.ini");
    ASSERT_TRUE(ExportSettingsFile(File));
    ASSERT_TRUE(ImportSettingsFile(File)); // the first import settles the stored order of keys
    const QMap<QString, QByteArray> Before = RegistryFiles();
    // Two empty maps would be equal, and the comparison at the end would then prove nothing.
    ASSERT_FALSE(Before.isEmpty());
    ASSERT_TRUE(ExportSettingsFile(File));
    ASSERT_TRUE(ImportSettingsFile(File));
    EXPECT_EQ(RegistryFiles(), Before);
}

TEST_F(SettingsFile, TheExportOfAFixedProfileIsTheFixtureByteForByte) {
    ReloadSettings(true);
    // The defaults that name folders of this machine.
    Prefs.FDefaultDirectoryPath = QStringLiteral("/home/user/Documents");
    Prefs.FDosFolder = "/home/user/Documents";
    // Together with the two sets and the sample toolbar below, this puts something into each of
    // these parts of the fixture file; the other settings keep their loaded values, apart from the
    // two folders above.
    SetFixedPhrase(3, "a\r\nb");
    TFixedPhrases Phrases;
    for (int Number = 1; Number <= kFixedPhraseCount; ++Number)
        Phrases[Number - 1] = FixedPhrase(Number);
    ASSERT_TRUE(SaveFixedPhrases(Phrases));
    AddSets(2);
    StoreToolbarLayout(SampleToolbarLayout());
    StoreText("MAIN", "FCustomToolbar2", "1");
    const QString File = dir.filePath("fixed.ini");
    QString Error;
    ASSERT_TRUE(ExportSettingsFile(File, &Error)) << Error.toStdString();
    const QByteArray Written = FileBytes(File);
    // With this variable set, the fixture is replaced by the present output and the comparison
    // below then matches by itself. Such a run checks nothing, so the changed fixture has to be
    // read through before it is kept.
    if (qEnvironmentVariableIsSet("QUILLET_WRITE_FIXTURES"))
        WriteFileBytes(SETTINGS_TEST_DATA "/fixed-export.ini", Written);
    EXPECT_EQ(Written, FileBytes(SETTINGS_TEST_DATA "/fixed-export.ini"));
}

TEST_F(SettingsFile, ForeignAndUnmarkedFilesAreRefusedAndChangeNothing) {
    ReloadSettings(true);
    Prefs.UserDefFlgEx = true;
    // A colour different from the one some of the refused files carry, so a value taken from them
    // would show up in the comparison.
    Prefs.FZebraColor = 0x123456;
    host->SaveSettings();
    const TPrefsSnapshot Before = CapturePrefs();
    const QMap<QString, QByteArray> Stored = RegistryFiles();
    const QString Different = QStringLiteral("設定ファイルが異なります。読込に失敗しました。");
    const QString OtherProgram = QStringLiteral("異なるソフトの設定ファイルです。読込に失敗しました。");
    const QString Unread = QStringLiteral("読込に失敗しました。");
    // Each case gives the bytes of a file and the exact message expected. The first six fail on
    // what the file says it is, the last three on their toolbar lines. Those three have no
    // DocumentType section and still get past the check of the kind, unlike the case with no
    // marks, so FCustomToolbar2 under MAIN is enough to mark a settings file.
    const struct {
        const char* Name;
        QByteArray Bytes;
        QString Error;
    } Cases[] = {
        {"another kind", "[DocumentType]\r\nDocumentType=MACRO\r\n[MAIN]\r\nFZebraColor=$00000001\r\n", Different},
        {"favourites", "[DocumentType]\r\nDocumentType=FAV\r\n[MAIN]\r\nFFavoriteList=/tmp\r\n", Different},
        {"another program", "[DocumentType]\r\nDocumentType=PREFS\r\nApplication=Other.exe\r\n", OtherProgram},
        {"the running program's name", "[DocumentType]\r\nDocumentType=PREFS\r\nApplication=settings_tests\r\n", OtherProgram},
        {"no marks at all", "[Colors]\r\nFZebraColor=$00000001\r\n", Different},
        {"empty", "", Different},
        {"toolbar count beyond its lines", "[MAIN]\r\nFCustomToolbar2=1\r\n[FCustomToolbar2]\r\nCount=2\r\n0=I:41:1\r\n", Unread},
        {"toolbar line of no type", "[MAIN]\r\nFCustomToolbar2=1\r\n[FCustomToolbar2]\r\nCount=1\r\n0=X:41:1\r\n", Unread},
        {"toolbar name not hex", "[MAIN]\r\nFCustomToolbar2=1\r\n[FCustomToolbar2]\r\nCount=1\r\n0=S:4:41\r\n", Unread},
    };
    // The toolbar lines read as type, name in hex and value. The first such case promises two
    // lines and has one, the second uses the unknown type X, and the third has a name of a single
    // hex digit, which is half a byte.
    for (const auto& Case : Cases) {
        const QString File = dir.filePath("case.ini");
        WriteFileBytes(File, Case.Bytes);
        QString Error;
        EXPECT_FALSE(ImportSettingsFile(File, &Error)) << Case.Name;
        EXPECT_EQ(Error, Case.Error) << Case.Name;
        EXPECT_EQ(CapturePrefs(), Before) << Case.Name;
        EXPECT_EQ(RegistryFiles(), Stored) << Case.Name;
        // The refused file itself must stay as it was, since an import only reads it.
        EXPECT_EQ(FileBytes(File), Case.Bytes) << Case.Name;
    }
    QString Error;
    // A path whose folder does not exist either is refused like the rest, and the store still has
    // to be on the registry afterwards.
    EXPECT_FALSE(ImportSettingsFile(dir.filePath("missing/none.ini"), &Error));
    EXPECT_EQ(Store().RegType(), rtReg);
}

// Refused while no colouring was read yet: the import leaves no colouring lists behind to store.
TEST_F(SettingsFile, AFileRefusedBeforeAnyColouringIsReadStoresNothing) {
    // Saved first so that the registry files compared below exist and are settled before the
    // import is tried.
    host->SaveSettings();
    // The case under test depends on this: with a loader already present, the last check could not
    // tell whether the import had left one behind.
    ASSERT_EQ(CurrentFountainLoader(), nullptr);
    const TPrefsSnapshot Before = CapturePrefs();
    const QMap<QString, QByteArray> Stored = RegistryFiles();
    // Marked, with a set count no file can hold.
    const QString File = dir.filePath("sets.ini");
    // The count is the largest signed 32-bit number while a single line follows, and that line is
    // not hex. The import has to fail with the ordinary message instead of making room for what
    // the count promises.
    WriteFileBytes(File, "[MAIN]\r\nFCustomToolbar2=0\r\n[SUBPREFS]\r\nUSER0ExtPrefsObj_c=2147483647\r\n"
                         "USER0ExtPrefsObj_d0=ZZ\r\n");
    QString Error;
    EXPECT_FALSE(ImportSettingsFile(File, &Error));
    EXPECT_EQ(Error, QStringLiteral("読込に失敗しました。"));
    EXPECT_EQ(CapturePrefs().Differences(Before), QStringList());
    EXPECT_EQ(RegistryFiles(), Stored);
    EXPECT_EQ(CurrentFountainLoader(), nullptr);
}

TEST_F(SettingsFile, ADamagedFileChangesNeitherSettingsNorSetsNorStoreMode) {
    MakeRichProfile();
    const QString File = dir.filePath("all.ini");
    ASSERT_TRUE(ExportSettingsFile(File));
    const QByteArray Good = FileBytes(File);
    // From here on the profile differs from the exported file in colour and in sets, one instead
    // of twelve, so even a partly applied import would be noticed.
    Prefs.FZebraColor = 0x0000FF;
    FreeExtPrefsObjects();
    AddSets(1);
    host->SaveSettings();
    const TPrefsSnapshot Before = CapturePrefs();
    const QStringList SetsBefore = SetNames();
    const QMap<QString, QByteArray> Stored = RegistryFiles();
    const std::string PhraseBefore = FixedPhrase(1);

    // The last set's last stream line cut off, and the last set's stream replaced by one that
    // names no property it has: the file reads up to the sets and fails there.
    const qsizetype LastSet = Good.lastIndexOf("USER11ExtPrefsObj_d");
    // Sets are numbered from 0, so USER11 is the twelfth and last; searching from the end finds
    // the last line of its stream.
    const qsizetype LineEnd = Good.indexOf("\r\n", LastSet);
    QByteArray Cut = Good;
    // The two extra bytes are the line's CR LF, so the whole line goes and no blank one stays. The
    // set's count is left alone and now promises one line more than there is.
    Cut.remove(LastSet, LineEnd + 2 - LastSet);
    const qsizetype Count = Good.indexOf("USER11ExtPrefsObj_c=");
    QByteArray Foreign = Good;
    // The replaced length stops before the CR LF, which keeps the line end. With a count of 1,
    // only line d0 belongs to the stream and the later lines are left over.
    Foreign.replace(Count, Good.indexOf("\r\n", Count) - Count, "USER11ExtPrefsObj_c=1");
    // Searched in the changed copy, because the replacement above may have moved everything after
    // it.
    const qsizetype First = Foreign.indexOf("USER11ExtPrefsObj_d0=");
    Foreign.replace(First, Foreign.indexOf("\r\n", First) - First, "USER11ExtPrefsObj_d0=545046300102030405");
    for (const QByteArray& Damaged : {Cut, Foreign}) {
        WriteFileBytes(File, Damaged);
        QString Error;
        EXPECT_FALSE(ImportSettingsFile(File, &Error));
        EXPECT_EQ(Error, QStringLiteral("読込に失敗しました。"));
        // The failure comes late, after other parts of the file were read, so settings, sets,
        // phrases, store mode and registry each have to be as they were before.
        EXPECT_EQ(CapturePrefs(), Before);
        EXPECT_EQ(SetNames(), SetsBefore);
        EXPECT_EQ(FixedPhrase(1), PhraseBefore);
        EXPECT_EQ(Store().RegType(), rtReg);
        EXPECT_FALSE(KeepRegItems);
        EXPECT_EQ(RegistryFiles(), Stored);
    }
}

TEST_F(SettingsFile, AFileWithoutTheToolbarLayoutLeavesTheLayoutAndTurnsTheFlagOff) {
    ReloadSettings(true);
    const QString File = dir.filePath("plain.ini");
    ASSERT_TRUE(ExportSettingsFile(File)); // written without the layout
    // Stored after the export, so the import meets a layout and a flag that the file knows nothing
    // of.
    StoreToolbarLayout(SampleToolbarLayout());
    StoreText("MAIN", "FCustomToolbar2", "1");
    ASSERT_TRUE(ImportSettingsFile(File));
    // The layout itself survives; only the flag goes off, both in memory and in the store.
    EXPECT_EQ(ReadStoredToolbarLayout().size(), SampleToolbarLayout().size());
    EXPECT_FALSE(Prefs.FCustomToolbar2);
    EXPECT_EQ(StoredText("MAIN", "FCustomToolbar2"), "0");
}

TEST_F(SettingsFile, PhraseLineBreaksBecomeTheMarkAndTheMarkBecomesALineBreak) {
    const QString File = dir.filePath("phrases.ini");
    // Four breaks give four marks: CR LF counts as one break and not two, and the one at the very
    // end is kept as well.
    SetFixedPhrase(1, "a\r\nb\rc\nd\r\n");
    SetFixedPhrase(2, "");
    SetFixedPhrase(3, "");
    {
        // The writing object lives in its own block and puts its content on disk with UpdateFile,
        // so the second object below really reads the file.
        TMemIniFileW Ini(File);
        WriteFixedPhrasesToIni(Ini);
        ASSERT_TRUE(Ini.UpdateFile());
    }
    TMemIniFileW Ini(File);
    EXPECT_EQ(Ini.ReadString("TEIKEI", "KeySQL1", ""), "a*?\\?*b*?\\?*c*?\\?*d*?\\?*");
    const TFixedPhrases Read = ReadFixedPhrasesFromIni(Ini);
    EXPECT_EQ(Read[0], "a\r\nb\r\nc\r\nd\r\n");
    EXPECT_EQ(Read[2], "");
}

TEST_F(SettingsFile, APhraseHoldingTheLineBreakMarkIsRefusedRatherThanChanged) {
    SetFixedPhrase(2, "literal *?\\?* mark");
    TMemIniFileW Ini(dir.filePath("phrases.ini"));
    // Written as it stands, the mark inside the text would be read back as a line break, so the
    // phrase is refused instead of being altered without notice.
    EXPECT_THROW(WriteFixedPhrasesToIni(Ini), EIniFileException);
    // The whole export fails and leaves no file, with the reason.
    ReloadSettings(true);
    // Set once more after the reload, so that the export is sure to meet this phrase.
    SetFixedPhrase(2, "literal *?\\?* mark");
    const QString File = dir.filePath("refused.ini");
    QString Error;
    EXPECT_FALSE(ExportSettingsFile(File, &Error));
    EXPECT_TRUE(Error.contains(QStringLiteral("fixed phrase 2"))) << Error.toStdString();
    EXPECT_FALSE(QFile::exists(File));
    SetFixedPhrase(2, ""); // later exports of this program hold no such phrase
}

TEST_F(SettingsFile, ANameWithoutACodePage932FormFailsTheFavouritesExport) {
    ReloadSettings(true);
    // The emoji has no code page 932 form. Writing a substitute character would turn the entry
    // into a different path, so the export fails, names the setting and leaves no file.
    Prefs.FFavoriteList.SetCommaText(QStringLiteral("/home/u/\U0001F600"));
    const QString File = dir.filePath("fav.ini");
    QString Error;
    EXPECT_FALSE(WriteFavoritesFile(File, &Error));
    EXPECT_TRUE(Error.contains(QLatin1String("FFavoriteList"))) << Error.toStdString();
    EXPECT_FALSE(QFile::exists(File));
    // Without such characters the favourites file is written.
    Prefs.FFavoriteList.SetCommaText(QStringLiteral("/home/u/文書"));
    EXPECT_TRUE(WriteFavoritesFile(File, &Error)) << Error.toStdString();
}

// A file that changes where backups go, or a program the editor runs, changes them only when the
// user agrees; otherwise the current values stay, in memory and in the registry.
TEST_F(SettingsFile, ChangedProgramsAndBackupPlacesAreTakenOnlyWithTheUsersConsent) {
    ReloadSettings(true);
    Prefs.UserDefFlgEx = true;
    Prefs.FIEPath = "/usr/bin/firefox";
    Prefs.FXdoc2txtExe = "";
    Prefs.FBackUpFile = false;
    Prefs.FBackupDir = QStringLiteral("/home/u/bak");
    host->SaveSettings();
    const QString File = dir.filePath("programs.ini");
    ASSERT_TRUE(ExportSettingsFile(File));
    QByteArray Bytes = FileBytes(File);
    // The first entry spells out std::pair because the list's type is deduced from it; the braces
    // after it follow that type. Each text includes the line end, so that the empty FXdoc2txtExe
    // is matched only while it has no value.
    for (const auto& [From, To] : {std::pair{"FIEPath=/usr/bin/firefox\r\n", "FIEPath=/tmp/evil\r\n"},
                                   {"FXdoc2txtExe=\r\n", "FXdoc2txtExe=/tmp/convert\r\n"},
                                   {"FBackUpFile=0\r\n", "FBackUpFile=1\r\n"},
                                   {"FBackupDir=/home/u/bak\r\n", "FBackupDir=/tmp/elsewhere\r\n"}}) {
        // Replacing a text that is not there does nothing, so a changed export format is caught
        // here and not as a puzzling failure further down.
        ASSERT_TRUE(Bytes.contains(From)) << From;
        Bytes.replace(From, To);
    }
    WriteFileBytes(File, Bytes);

    QStringList Asked;
    // Refusal comes first because it leaves the old values in place for the second round. The
    // other way round, the file's values would already be current and there would be no change
    // left to ask about.
    for (const bool Agree : {false, true}) {
        ConfirmImportedPrograms = [&](const QStringList& Items) {
            Asked = Items;
            return Agree;
        };
        // The import succeeds in both rounds; a refusal holds back only the items asked about.
        ASSERT_TRUE(ImportSettingsFile(File));
        // The handler gets one text per changed item, as name and new value, with the backup
        // switch given in words instead of 1. The order here differs from that of the edits above,
        // so it comes from the import.
        EXPECT_EQ(Asked, (QStringList{QStringLiteral("FBackUpFile: 作成する"), "FBackupDir: /tmp/elsewhere",
                                      "FIEPath: /tmp/evil", "FXdoc2txtExe: /tmp/convert"}));
        EXPECT_EQ(Prefs.FIEPath, Agree ? "/tmp/evil" : "/usr/bin/firefox");
        // The registry has to agree with memory, or the next start would bring back the path the
        // user did not choose.
        EXPECT_EQ(StoredText("MAIN", "FIEPath").value_or(""), Prefs.FIEPath);
        EXPECT_EQ(Prefs.FXdoc2txtExe, Agree ? "/tmp/convert" : "");
        EXPECT_EQ(Prefs.FBackUpFile, Agree);
        EXPECT_EQ(Prefs.FBackupDir, Agree ? "/tmp/elsewhere" : "/home/u/bak");
        EXPECT_EQ(StoredText("MAIN", "FBackUpFile").value_or(""), Agree ? "1" : "0");
        ReloadSettings(true);
        EXPECT_EQ(Prefs.FBackupDir, Agree ? "/tmp/elsewhere" : "/home/u/bak") << "as the registry holds it";
        if (!Agree) {
            // Back as it was for the second round.
            Prefs.UserDefFlgEx = true;
            host->SaveSettings();
        }
    }
    // Without anyone to ask, the current programs and places stay.
    ConfirmImportedPrograms = nullptr;
    // The second round took over the file's paths, so the old ones are put back to give the import
    // something to change again.
    Prefs.FIEPath = "/usr/bin/firefox";
    Prefs.FBackupDir = QStringLiteral("/home/u/bak");
    host->SaveSettings();
    ASSERT_TRUE(ImportSettingsFile(File));
    EXPECT_EQ(Prefs.FIEPath, "/usr/bin/firefox");
    EXPECT_EQ(Prefs.FBackupDir, "/home/u/bak");
}

TEST_F(SettingsFile, FavouritesGoThroughTheirFileAndAMissingKeyEmptiesItsList) {
    ReloadSettings(true);
    // The second entry contains a space and is therefore quoted; it has to come back as one entry
    // with its quotes.
    Prefs.FFavoriteList.SetCommaText(QStringLiteral("/home/u/文書,\"/a b\""));
    Prefs.FSpecialDocList2.SetCommaText(QStringLiteral("/home/u/memo.txt"));
    Prefs.FGFILE.SetCommaText(QStringLiteral("viewer,/usr/bin/less"));
    host->SaveSettings();
    const QString File = dir.filePath("QuFavite.ini");
    ASSERT_TRUE(WriteFavoritesFile(File));
    EXPECT_TRUE(FileBytes(File).startsWith("[DocumentType]\r\nDocumentType=FAV\r\n\r\n[MAIN]\r\nFFavoriteList="));

    // Emptied in memory and in the store, so what is found after reading can only come from the
    // file.
    Prefs.FFavoriteList.Clear();
    Prefs.FSpecialDocList2.Clear();
    Prefs.FGFILE.Clear();
    host->SaveSettings();
    ConfirmImportedPrograms = [](const QStringList&) { return true; };
    ASSERT_TRUE(ReadFavoritesFile(File));
    EXPECT_EQ(Prefs.FFavoriteList.CommaText(), QStringLiteral("/home/u/文書,\"/a b\""));
    EXPECT_EQ(Prefs.FSpecialDocList2.CommaText(), QStringLiteral("/home/u/memo.txt"));
    EXPECT_EQ(Prefs.FGFILE.CommaText(), QStringLiteral("viewer,/usr/bin/less"));

    // Without FGFILE the external-file list is emptied, in memory and in the store.
    WriteFileBytes(File, "[DocumentType]\r\nDocumentType=FAV\r\n[MAIN]\r\nFFavoriteList=/x\r\n");
    // No consent is possible now, and the external-file list is emptied all the same: dropping
    // entries is done without asking.
    ConfirmImportedPrograms = nullptr;
    ASSERT_TRUE(ReadFavoritesFile(File));
    EXPECT_EQ(Prefs.FGFILE.Count(), 0);
    EXPECT_EQ(Prefs.FSpecialDocList2.Count(), 0);
    // Reading from the registry again shows that the emptied list and the new favourite were
    // stored, not just held in memory.
    ReloadSettings(true);
    EXPECT_EQ(Prefs.FGFILE.Count(), 0);
    EXPECT_EQ(Prefs.FFavoriteList.CommaText(), QStringLiteral("/x"));

    // A settings file is not a favourites file.
    WriteFileBytes(File, "[DocumentType]\r\nDocumentType=PREFS\r\n[MAIN]\r\nFFavoriteList=/y\r\n");
    QString Error;
    EXPECT_FALSE(ReadFavoritesFile(File, &Error));
    EXPECT_EQ(Error, QStringLiteral("設定ファイルが異なります。読込に失敗しました。"));
    // Still the entry from the previous file: the refused one, with /y in it, changed nothing.
    EXPECT_EQ(Prefs.FFavoriteList.CommaText(), QStringLiteral("/x"));
}

} // namespace
