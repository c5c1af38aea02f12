/*
 * Checks that settings can go from the registry to an ini file and back, and that a refused file
 * changes nothing. After a transfer the tests look at RegType and KeepRegItems, because the
 * registry must be the store again or later writes would go to the file. Round trips act out a
 * second profile: host is destroyed, the registry folder is moved, and a new host loads from the
 * empty folder before the import. ConfirmImportedPrograms is a global hook, so it is set just
 * before an import and cleared after it.
 */
#include "tests/settings/SettingsFixture.h"

#include "platform/Cp932.h"
#include "colouring/FountainLoader.h"
#include "engine/Editor.h"
#include "engine/Fountain.h"
#include "base/hooks/PrefsStandIns.h"
#include "platform/Registry.h"
#include "settings/SettingsLoad.h"
#include "settings/SettingsTransfer.h"
#include "settings/ShortcutLists.h"

#include <QFile>
#include <QPointer>

#include <map>
#include <optional>

namespace {

using SettingsTransfer = SettingsFixture;

// A file that cannot be opened gives an empty array, the same answer as an empty file.
QByteArray Bytes(const QString& FileName) {
    QFile file(FileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is opened without text translation, so CR LF and odd bytes arrive unchanged. It is
// closed when the function returns, which makes the content complete for the import that follows.
void WriteBytes(const QString& FileName, const QByteArray& Bytes) {
    QFile file(FileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Bytes);
}

TEST_F(SettingsTransfer, TheItemsOfAFreshProfileAreWrittenAsTheFixtureHoldsThem) {
    ReloadSettings(true);
    // The two defaults that name folders of this machine.
    Prefs.FDefaultDirectoryPath = QStringLiteral("/home/user/Documents");
    Prefs.FDosFolder = "/home/user/Documents";
    const QString file = dir.filePath("export.ini");
    UseIniStoreAndSave(file);
    UseRegistryStore(Store());
    const QByteArray written = Bytes(file);
    // A byte-for-byte comparison with a stored reference: a new item, another order or a changed
    // default needs that file updated as well.
    EXPECT_EQ(written, Bytes(SETTINGS_TEST_DATA "/fresh-items.ini"));
    // Even a blank line gives CR LF CR LF, in which the two LF are never adjacent, so a match
    // could only come from a bare LF.
    EXPECT_FALSE(written.contains("\n\n")); // every line ends with CR LF
}

TEST_F(SettingsTransfer, ExportThenImportGivesBackWhatWasExported) {
    StoreText("MAIN", "UserDefFlgFountain", "1");
    ReloadSettings(true);
    Prefs.UserDefFlgEx = true;
    ChangeEverySavedValue();
    // Set by hand because ChangeEverySavedValue skips it. The one search entry below then shows
    // the difference between the file, where the list is empty, and memory, where it stays.
    Prefs.FClearHistoryOnExit = true;
    Prefs.FFindStrList.SetCommaText("kept");
    const TPrefsSnapshot exported = Saved(CapturePrefs());
    const QString file = dir.filePath("settings.ini");
    QString error;
    ASSERT_TRUE(ExportSettingsFile(file, &error)) << error.toStdString();
    EXPECT_EQ(Store().RegType(), rtReg);
    EXPECT_FALSE(KeepRegItems);
    // The export stores the histories as they would be kept, and leaves them in memory.
    EXPECT_EQ(Prefs.FFindStrList.CommaText(), "kept");
    // The line breaks on both sides make this match a whole line, so it proves that nothing
    // follows the equals sign.
    EXPECT_TRUE(Bytes(file).contains("\r\nFFindStrList=\r\n"));
    EXPECT_TRUE(Bytes(file).contains("[DocumentType]\r\nDocumentType=PREFS\r\n"));

    // Into another profile.
    host.reset();
    SetRegistryFolder(dir.filePath("other-registry"));
    host = std::make_unique<TQuilletSettingsParts>();
    // The new folder holds no settings, so this load sets defaults, and the values compared later
    // must come from the file.
    ReloadSettings(true);
    ConfirmImportedPrograms = [](const QStringList&) { return true; }; // the user takes the file's programs
    ASSERT_TRUE(ImportSettingsFile(file, &error)) << error.toStdString();
    ConfirmImportedPrograms = nullptr;
    EXPECT_EQ(Store().RegType(), rtReg);
    EXPECT_TRUE(Prefs.UserDefFlgEx);
    TPrefsSnapshot imported = Saved(CapturePrefs());
    QStringList differences = imported.Differences(exported);
    // Stored empty, as FClearHistoryOnExit asks.
    differences.removeAll("FFindStrList");
    differences.removeAll("FReplaceStrList");
    EXPECT_EQ(differences.join(",").toStdString(), "");
    EXPECT_EQ(Prefs.FFindStrList.Count(), 0);

    // What was imported is in the registry now: a reload gives it again.
    ReloadSettings(true);
    // Shows that the import stored its values and did not only set the variables.
    EXPECT_EQ(Saved(CapturePrefs()), imported);
    EXPECT_TRUE(reports.empty());
}

// Each import reads the colouring schemes afresh: the loader and the schemes made before go, and an
// editor that showed one shows the new scheme of its type.
TEST_F(SettingsTransfer, AnImportLeavesNoEarlierColouringSchemesBehind) {
    ReloadSettings(true);
    const QString file = dir.filePath("settings.ini");
    QString error;
    ASSERT_TRUE(ExportSettingsFile(file, &error)) << error.toStdString();
    TEditor editor;
    // A QPointer becomes null when its object is destroyed, so the test can see the deletion
    // without touching freed memory.
    const QPointer<TFountainLoader> loaderBefore = CurrentFountainLoader();
    const QPointer<TFountain> schemeBefore = loaderBefore->GetCppFountain();
    editor.SetFountain(schemeBefore);
    // Repeated, so that loaders made by an import are replaced in turn, not just the first one.
    for (int n = 0; n < 3; ++n)
        ASSERT_TRUE(ImportSettingsFile(file, &error)) << error.toStdString();
    EXPECT_TRUE(loaderBefore.isNull());
    EXPECT_TRUE(schemeBefore.isNull());
    ASSERT_NE(editor.Fountain(), nullptr);
    // The editor must have followed to the scheme of the newest loader; an address from an earlier
    // import would fail here.
    EXPECT_EQ(editor.Fountain(), CurrentFountainLoader()->GetCppFountain());
}

TEST_F(SettingsTransfer, EveryItemComesBackIntoTheRegistryByteForByte) {
    // Every item's text as the registry holds it.
    const auto StoredItems = [this] {
        // The optional keeps an absent value apart from an empty one, so an item that vanishes on
        // the way is noticed as well.
        std::map<std::string, std::optional<std::string>> Stored;
        for (const TPrefItem& item : PrefItems())
            if (RoundTrips(item) && item.Kind != TPrefKind::Stream)
                Stored[item.Name] = StoredText(QString::fromUtf8(item.Section), item.IdentText());
        return Stored;
    };
    StoreText("MAIN", "UserDefFlgFountain", "1");
    ReloadSettings(true);
    Prefs.UserDefFlgEx = true;
    ChangeEverySavedValue(true); // line breaks, blanks at both ends, commas, quotes and kanji
    Prefs.FInyohu = "> ";
    // StoredItems reads the registry and not the variables, so the changed values have to be saved
    // before they are collected.
    host->SaveSettings();
    const auto exported = StoredItems();
    // Makes sure that the trailing blank reached the first registry. Had it been lost already,
    // both sides would agree below without proving anything.
    ASSERT_EQ(exported.at("FInyohu"), "> ");
    const QString file = dir.filePath("settings.ini");
    QString error;
    ASSERT_TRUE(ExportSettingsFile(file, &error)) << error.toStdString();

    host.reset();
    SetRegistryFolder(dir.filePath("other-registry"));
    host = std::make_unique<TQuilletSettingsParts>();
    ReloadSettings(true);
    ConfirmImportedPrograms = [](const QStringList&) { return true; }; // the user takes the file's programs
    ASSERT_TRUE(ImportSettingsFile(file, &error)) << error.toStdString();
    ConfirmImportedPrograms = nullptr;
    const auto imported = StoredItems();
    // Both maps are built through the same filter, so each exported name is also present in the
    // imported one and at() finds it.
    for (const auto& [name, text] : exported)
        EXPECT_EQ(imported.at(name), text) << name;
    EXPECT_TRUE(reports.empty());
}

TEST_F(SettingsTransfer, AFailedImportLeavesEverythingAsItWas) {
    ReloadSettings(true);
    Prefs.UserDefFlgEx = true;
    Prefs.FZebraColor = 0x123456;
    host->SaveSettings();
    const TPrefsSnapshot before = CapturePrefs();
    const std::optional<std::string> storedBefore = StoredText("MAIN", "FSizeTate");

    const QString file = dir.filePath("damaged.ini");
    // The size is valid and stands before the unreadable colour. That it reaches neither the
    // variables nor the registry shows that one bad value rejects the whole file, including what
    // precedes it.
    const QByteArray damaged = "[MAIN]\r\nUserDefFlgEx=1\r\nFSizeTate=640\r\nFZebraColor=not a colour\r\n";
    WriteBytes(file, damaged);
    QString error;
    EXPECT_FALSE(ImportSettingsFile(file, &error));
    EXPECT_EQ(error, QString::fromUtf8("読込に失敗しました。"));
    EXPECT_EQ(CapturePrefs(), before);
    EXPECT_EQ(Store().RegType(), rtReg);
    EXPECT_FALSE(KeepRegItems);
    EXPECT_EQ(StoredText("MAIN", "FSizeTate"), storedBefore);
    EXPECT_EQ(Bytes(file), damaged); // the user's file is only read
    EXPECT_TRUE(reports.empty());

    // A later write by name reaches the registry, not the file.
    Store().GetFiler("FThemeString").WriteString("Dream");
    EXPECT_EQ(StoredText("MAIN", "FThemeString"), "Dream");
    EXPECT_EQ(Bytes(file), damaged);
}

TEST_F(SettingsTransfer, FilesOfAnotherKindOrProgramAreRefused) {
    ReloadSettings(true);
    const TPrefsSnapshot before = CapturePrefs();
    const QString file = dir.filePath("other.ini");
    QString error;
    // The three refusals differ in cause: a wrong document type, the right type with another
    // application name, and a file that does not exist. The snapshot is compared once after the
    // last, so it covers them all.
    WriteBytes(file, "[DocumentType]\r\nDocumentType=MACRO\r\n[MAIN]\r\nFSizeTate=640\r\n");
    EXPECT_FALSE(ImportSettingsFile(file, &error));
    EXPECT_EQ(error, QString::fromUtf8("設定ファイルが異なります。読込に失敗しました。"));
    WriteBytes(file, "[DocumentType]\r\nDocumentType=PREFS\r\nApplication=Other\r\n");
    EXPECT_FALSE(ImportSettingsFile(file, &error));
    EXPECT_EQ(error, QString::fromUtf8("異なるソフトの設定ファイルです。読込に失敗しました。"));
    EXPECT_FALSE(ImportSettingsFile(dir.filePath("missing-folder/none.ini"), &error));
    EXPECT_EQ(CapturePrefs(), before);
}

// A file that is not code page 932 text (saved as UTF-8, or with a broken pair) is refused with the
// number of its first such line, and nothing is stored.
TEST_F(SettingsTransfer, AFileNotInCodePage932IsRefusedNamingItsLine) {
    ReloadSettings(true);
    Prefs.UserDefFlgEx = true;
    host->SaveSettings();
    const TPrefsSnapshot before = CapturePrefs();
    const QString registryFile = RegistryHiveOf(HKEY_CURRENT_USER).FileName();
    // The bytes of the whole registry file are kept, so a change to any value in it would show,
    // not only to those a test names.
    const QByteArray registryBefore = Bytes(registryFile);
    const QByteArray head = "[DocumentType]\r\nDocumentType=PREFS\r\n[MAIN]\r\nUserDefFlgEx=1\r\n";
    const struct {
        QByteArray File;
        int Line;
    } cases[] = {
        {head + QStringLiteral("FFirstName=自動判別\r\n").toUtf8(), 5},
        {"\xEF\xBB\xBF" + head, 1},
        {head + "FFirstName=\x96\xB3\x91\xE8\r\nFInyohu=\x81\r\n", 6}, // a lead byte alone
        {head + "FInyohu=\x85\x40\r\n", 5},                               // a pair the code page lacks
    };
    for (const auto& c : cases) {
        const QString file = dir.filePath("foreign.ini");
        WriteBytes(file, c.File);
        QString error;
        EXPECT_FALSE(ImportSettingsFile(file, &error)) << c.Line;
        EXPECT_EQ(error, QStringLiteral("設定ファイルの%1行目に Shift-JIS でない文字があります。読込に失敗しました。").arg(c.Line));
        EXPECT_EQ(CapturePrefs(), before);
        EXPECT_EQ(Bytes(registryFile), registryBefore);
    }
    // The same values in code page 932 are read.
    WriteBytes(dir.filePath("sjis.ini"), head + cp932::FromUnicode(QStringLiteral("FFirstName=無題・\r\n")).c_str());
    ConfirmImportedPrograms = [](const QStringList&) { return true; };
    QString error;
    EXPECT_TRUE(ImportSettingsFile(dir.filePath("sjis.ini"), &error)) << error.toStdString();
    ConfirmImportedPrograms = nullptr;
    // The counterpart to the refusals: the same kind of text is accepted in the right encoding.
    // Prefs holds code page 932 bytes, so the expected text is converted too.
    EXPECT_EQ(Prefs.FFirstName, cp932::FromUnicode(QStringLiteral("無題・")));
}

// A DEL byte (0x7F) in a value, alone, inside or at either end, comes back from the file as it went.
TEST_F(SettingsTransfer, ADelByteComesBackFromTheFile) {
    ReloadSettings(true);
    Prefs.UserDefFlgEx = true;
    Prefs.FInyohu = "\x7F";
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one: unsplit, it would read as 7FB and not as a DEL and a letter.
    Prefs.FFirstName = "a\x7F" "b\x7F";
    Prefs.FSaveName = "\x7F" "c";
    Prefs.FDefaultDirectoryPath = QStringLiteral("/home/u/d\x7F");
    host->SaveSettings();
    const TPrefsSnapshot exported = Saved(CapturePrefs());
    const QString file = dir.filePath("del.ini");
    QString error;
    ASSERT_TRUE(ExportSettingsFile(file, &error)) << error.toStdString();

    host.reset();
    SetRegistryFolder(dir.filePath("other-registry"));
    // Clears the DEL values from memory, so that they can only return through the file.
    RestorePrefs(FreshSnapshot());
    host = std::make_unique<TQuilletSettingsParts>();
    ReloadSettings(true);
    ConfirmImportedPrograms = [](const QStringList&) { return true; };
    ASSERT_TRUE(ImportSettingsFile(file, &error)) << error.toStdString();
    ConfirmImportedPrograms = nullptr;
    EXPECT_EQ(Prefs.FInyohu, "\x7F");
    EXPECT_EQ(Prefs.FFirstName, "a\x7F" "b\x7F");
    EXPECT_EQ(Prefs.FSaveName, "\x7F" "c");
    EXPECT_EQ(Prefs.FDefaultDirectoryPath, QStringLiteral("/home/u/d\x7F"));
    // Reads the registry once more, to check that the bytes also survived being stored there by
    // the import.
    ReloadSettings(true);
    EXPECT_EQ(Saved(CapturePrefs()).Differences(exported).join(",").toStdString(), "");
}

TEST_F(SettingsTransfer, AnImportedShortcutListWithAHugeCountIsRefused) {
    ReloadSettings(true);
    const QString file = dir.filePath("short.ini");
    // The list holds a single entry but claims 999999999. The whole import fails, not just the
    // list, and the registry is the store again afterwards.
    WriteBytes(file, "[MAIN]\r\nFCustomShortCut=1\r\n[ShortcutList]\r\nCount=999999999\r\n0=a\tb\r\n");
    QString error;
    EXPECT_FALSE(ImportSettingsFile(file, &error));
    EXPECT_EQ(Store().RegType(), rtReg);
}

TEST_F(SettingsTransfer, AnExportThatCannotBeWrittenLeavesNoFileAndTheRegistryInUse) {
    ReloadSettings(true);
    QString error;
    // The parent folder is missing, so the file cannot be created. The return to the registry must
    // happen on this path just as after a successful export.
    EXPECT_FALSE(ExportSettingsFile(dir.filePath("no-such-folder/settings.ini"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Store().RegType(), rtReg);
    EXPECT_FALSE(KeepRegItems);
    EXPECT_FALSE(QFile::exists(dir.filePath("no-such-folder/settings.ini")));
}

} // namespace
