#include "settings/SettingsTransfer.h"

#include "platform/Cp932.h"
#include "settings/ExtPrefsObj.h"
#include "base/windows/FormBroadcast.h"
#include "colouring/FountainLoader.h"
#include "base/greptool/GrepFontSizes.h"
#include "base/store/MemIniFileW.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsValues.h"
#include "platform/MessageNumbers.h"
#include "platform/ProfileIni.h"
#include "platform/Registry.h"
#include "settings/SettingsFileParts.h"
#include "settings/SettingsLoad.h"
#include "settings/SettingsParts.h"
#include "settings/SettingsSave.h"
#include "settings/ShortcutLists.h"
#include "base/system/ProgramFiles.h"
#include "base/system/UnicodeFiles.h"
#include "settings/UserDataFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <memory>

namespace {

const char* const kImportFailed = "読込に失敗しました。";

// The keep flag for the run of an export or import; at its end the store is in registry mode again.
class TTransferScope {
public:
    explicit TTransferScope(TQuilletSettingsParts& Host) : FHost(Host) {
        FHost.RegisterSettings();
        KeepRegItems = true;
    }
    ~TTransferScope() {
        KeepRegItems = false;
        UseRegistryStore(*FHost.RegManager1);
    }
    TTransferScope(const TTransferScope&) = delete;
    TTransferScope& operator=(const TTransferScope&) = delete;

private:
    TQuilletSettingsParts& FHost;
};

// Everything an import may change, to put back when it fails.
struct TImportUndo {
    explicit TImportUndo(TQuilletSettingsParts& Host)
        : Prefs(CapturePrefs()), UserProp(TFileExtComponent::Create<TMorvaEditorExProp>()),
          Grid(GrepGridFontSize), Preview(GrepPreviewFontSize), FixedFolder(FixedInitialFolder) {
        UserProp->Assign(Host.UserProp);
        Keys.Assign(ShortcutLists.Keys);
        Values.Assign(ShortcutLists.Values);
    }
    void Restore(TQuilletSettingsParts& Host) const {
        RestorePrefs(Prefs);
        Host.UserProp->Assign(UserProp.get());
        ShortcutLists.Keys.Assign(Keys);
        ShortcutLists.Values.Assign(Values);
        GrepGridFontSize = Grid;
        GrepPreviewFontSize = Preview;
        FixedInitialFolder = FixedFolder;
    }

    TPrefsSnapshot Prefs;
    std::unique_ptr<TMorvaEditorExProp> UserProp;
    TStringList Keys, Values;
    int Grid, Preview;
    QString FixedFolder;
};

// Items that decide where the user's text goes (the backup switch and folder, the template and macro
// folders) or what program the editor runs (the browsers, the mailer, the converter and the other
// programs, and the folder one of them runs in). An emptied program names nothing new and is taken
// without asking; any change of where text goes is asked.
struct TProgramItem {
    const char* Name;
    bool EmptiedIsTaken;
};
const TProgramItem kProgramItems[] = {
    {"FBackUpFile", false},     {"FBackupDir", false},        {"FTemplateDirIchi", false},
    {"FMacroDirIchi", false},   {"FIEPath", true},            {"FNNPath", true},
    {"FDblClickBrowser", true}, {"FDblClickMailer", true},    {"FXdoc2txtExe", true},
    {"FOtherProcessList", true}, {"FGFILE", true},            {"FDosFolder", true}};

// What the user is shown of an item of kProgramItems.
QString ProgramItemText(const char* Name) {
    const std::string_view Item(Name);
    if (Item == "FOtherProcessList")
        return Prefs.FOtherProcessList.CommaText();
    if (Item == "FGFILE")
        return Prefs.FGFILE.CommaText();
    if (Item == "FBackUpFile")
        return Prefs.FBackUpFile ? QStringLiteral("作成する") : QStringLiteral("作成しない");
    if (Item == "FBackupDir")
        return Prefs.FBackupDir;
    if (Item == "FTemplateDirIchi")
        return GetTemplateFolder();
    if (Item == "FMacroDirIchi")
        return GetMacroFolder();
    return cp932::ToUnicode(StoredTextOf(*FindPrefItem(QString::fromLatin1(Name))));
}

// Sets the rule for lossy narrow text for the life of the object.
class TStrictNarrowText {
public:
    TStrictNarrowText() { RefuseLossyNarrowText = true; }
    ~TStrictNarrowText() { RefuseLossyNarrowText = false; }
    TStrictNarrowText(const TStrictNarrowText&) = delete;
    TStrictNarrowText& operator=(const TStrictNarrowText&) = delete;
};

void WriteFileParts(const QString& FileName, const std::function<void(TMemIniFileW&)>& Write) {
    TMemIniFileW File(FileName);
    Write(File);
    if (!File.UpdateFile())
        throw EIniFileException("cannot write the settings file");
}

bool Fail(QString* Error, const QString& Text) {
    if (Error)
        *Error = Text;
    return false;
}

// A file name in the same folder for the new file, not yet existing.
QString SiblingTemporaryName(const QString& FileName) {
    QTemporaryFile file(FileName + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    const QString name = file.fileName();
    file.close();
    QFile::remove(name);
    return name;
}

} // namespace

void UseIniStoreAndLoad(const QString& FileName) {
    TQuilletSettingsParts& host = *MainSettingsForm();
    UseIniStoreAndLoad(*host.RegManager1, FileName, [&host](TRegManager&) {
        host.ClearRegItems();
        host.RegisterSettings();
        ReadAndApplySettings(false);
    });
}

void UseIniStoreAndSave(const QString& FileName) {
    TQuilletSettingsParts& host = *MainSettingsForm();
    UseIniStoreAndSave(*host.RegManager1, FileName, [&host](TRegManager&) {
        SaveTabEditorSettings(host);
        SaveHTMLItems(host);
        // The registry gets these with the histories; the file must carry them too, as the import
        // reads them with the tab-window items.
        SavePanelSizes(host);
    });
}

bool ExportSettingsFile(const QString& FileName, QString* Error) {
    TQuilletSettingsParts& host = *MainSettingsForm();
    const QString work = SiblingTemporaryName(FileName);
    if (work.isEmpty())
        return Fail(Error, FileName);
    try {
        TTransferScope scope(host);
        Prefs.FCustomToolbar2 = host.RegManager1->GetFiler(QStringLiteral("FCustomToolbar2")).ReadBool();
        Prefs.FCustomShortCut = host.RegManager1->GetFiler(QStringLiteral("FCustomShortCut")).ReadBool();
        WriteFileParts(work, [](TMemIniFileW& File) {
            if (Prefs.FCustomToolbar2)
                WriteToolbarLayoutToIni(File, ReadStoredToolbarLayout());
        });
        if (Prefs.FCustomShortCut)
            SaveShortcutListToIni(work);
        {
            const TStrictNarrowText strict;
            UseIniStoreAndSave(work);
        }
        host.UserProp->WriteIni(work, QStringLiteral("UserProp"), QStringLiteral("prop"));
        if (TFountainLoader* loader = CurrentFountainLoader())
            loader->SaveToIniFile(work);
        WriteFileParts(work, WriteFixedPhrasesToIni);
        ExportExtPrefsObjects(work);
        TMemIniFileW marks(work);
        marks.WriteString("DocumentType", "DocumentType", "PREFS");
        marks.WriteString("DocumentType", "Application", cp932::FromUnicode(SettingsApplicationName()));
        marks.WriteBool("MAIN", "FCustomToolbar2", Prefs.FCustomToolbar2);
        marks.WriteBool("MAIN", "FCustomShortCut", Prefs.FCustomShortCut);
        if (!marks.UpdateFile())
            throw EIniFileException("cannot write the settings file");
        // A value whose bytes read as UTF-8 would make the file one that its import refuses.
        QFile written(work);
        if (!written.open(QIODevice::ReadOnly))
            throw EIniFileException("cannot read the settings file back");
        const QByteArray bytes = written.readAll();
        written.close();
        if (const int line = FirstLineNotInCodePage932(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
            throw EIniFileException("line " + std::to_string(line) + " of the settings file would not read back as Shift-JIS text");
        QFile::remove(FileName);
        if (!QFile::rename(work, FileName))
            throw EIniFileException("cannot write the settings file");
        return true;
    } catch (const std::exception& Failure) {
        QFile::remove(work);
        return Fail(Error, QString::fromStdString(Failure.what()));
    }
}

std::vector<std::string> ProgramItemTexts() {
    std::vector<std::string> Texts;
    for (const TProgramItem& Item : kProgramItems)
        Texts.push_back(StoredTextOf(*FindPrefItem(QString::fromLatin1(Item.Name))));
    return Texts;
}

void KeepProgramsUnlessConfirmed(const std::vector<std::string>& Before) {
    const std::vector<std::string> After = ProgramItemTexts();
    std::vector<std::size_t> Asked;
    QStringList Changed;
    for (std::size_t At = 0; At < After.size(); ++At) {
        const TProgramItem& Item = kProgramItems[At];
        if (After[At] == Before[At] || (After[At].empty() && Item.EmptiedIsTaken))
            continue;
        Asked.push_back(At);
        Changed << QString::fromLatin1(Item.Name) + QStringLiteral(": ") + ProgramItemText(Item.Name);
    }
    if (Changed.isEmpty() || (ConfirmImportedPrograms && ConfirmImportedPrograms(Changed)))
        return;
    for (const std::size_t At : Asked)
        SetFromStoredText(*FindPrefItem(QString::fromLatin1(kProgramItems[At].Name)), Before[At]);
}

QString SettingsApplicationName() {
    return ExtractFileNameW(ProductFileNameOf(QStringLiteral("Quillet2.exe")));
}

std::function<bool(const QStringList& Items)> ConfirmImportedPrograms;

bool ImportSettingsFile(const QString& FileName, QString* Error) {
    TQuilletSettingsParts& host = *MainSettingsForm();
    // The items are read from a copy: nothing the load writes back reaches the user's file.
    QTemporaryFile copy;
    std::string documentType, application;
    bool customToolbar = false, customShortCut = false, marked = false;
    int foreignLine = 0;
    std::optional<std::vector<TRegistryValue>> toolbar;
    TFixedPhrases phrases;
    try {
        TMemIniFileW file(FileName);
        documentType = file.ReadString("DocumentType", "DocumentType", std::string());
        application = file.ReadString("DocumentType", "Application", std::string());
        customToolbar = file.ReadBool("MAIN", "FCustomToolbar2", false);
        customShortCut = file.ReadBool("MAIN", "FCustomShortCut", false);
        TStringList sections;
        file.ReadSections(sections);
        marked = sections.IndexOf("DocumentType") >= 0 || sections.IndexOf("MAIN") >= 0;
        if (customToolbar)
            toolbar = ReadToolbarLayoutFromIni(file);
        phrases = ReadFixedPhrasesFromIni(file);
        QFile source(FileName);
        if (!source.open(QIODevice::ReadOnly))
            return Fail(Error, QString::fromUtf8(kImportFailed));
        const QByteArray bytes = source.readAll();
        if (source.error() != QFileDevice::NoError || !copy.open() || copy.write(bytes) != bytes.size())
            return Fail(Error, QString::fromUtf8(kImportFailed));
        copy.close();
        foreignLine = FirstLineNotInCodePage932(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const std::exception&) {
        return Fail(Error, QString::fromUtf8(kImportFailed));
    }
    // A stray INI file carries neither mark: reading it would reset every setting to its default.
    if (!marked || (!documentType.empty() && documentType != "PREFS"))
        return Fail(Error, QStringLiteral("設定ファイルが異なります。読込に失敗しました。"));
    if (!application.empty() && cp932::ToUnicode(application) != SettingsApplicationName())
        return Fail(Error, QStringLiteral("異なるソフトの設定ファイルです。読込に失敗しました。"));
    // Read as code page 932, a file in another encoding would garble every value beyond ASCII.
    if (foreignLine > 0)
        return Fail(Error, QStringLiteral("設定ファイルの%1行目に Shift-JIS でない文字があります。読込に失敗しました。").arg(foreignLine));
    if (customToolbar && !toolbar)
        return Fail(Error, QString::fromUtf8(kImportFailed));

    const TImportUndo undo(host);
    TFountainLoader* const loaderBefore = CurrentFountainLoader();
    const std::vector<std::string> programsBefore = ProgramItemTexts();
    bool clean = false;
    {
        TTransferScope scope(host);
        try {
            UseIniStoreAndLoad(copy.fileName());
            clean = !PrefsReadFailed && host.UserProp->ReadIni(copy.fileName(), QStringLiteral("UserProp"), QStringLiteral("prop"));
            if (clean && customShortCut)
                clean = LoadShortcutListFromIni(copy.fileName());
            TFountainLoader* loader = CurrentFountainLoader();
            if (clean && loader)
                clean = loader->LoadFromIniFile(copy.fileName());
            if (clean)
                KeepProgramsUnlessConfirmed(programsBefore);
            // Last of the reads: the sets replace the list and reach the registry only when all of
            // them read cleanly.
            if (clean)
                clean = ImportExtPrefsObjects(copy.fileName());
            if (clean) {
                // One write of the registry for all of them, and none when a store fails.
                TRegistryTransaction Stores;
                if (loader) {
                    loader->LoadExtLists();
                    loader->SaveToRegistry();
                }
                if (toolbar)
                    StoreToolbarLayout(*toolbar);
                if (customShortCut)
                    SaveShortcutListToRegistry();
                StoreImportedPhrases(phrases);
                Stores.Commit();
            }
        } catch (const std::exception&) {
            clean = false;
        }
    }
    if (!clean) {
        undo.Restore(host);
        ApplyFileDialogSettings();
        // The colouring lists as the registry holds them, not as the file gave them. Without a loader
        // before the import there is none after it: a new loader would store its lists.
        if (loaderBefore)
            host.NewFountainLoader();
        else
            SetCurrentFountainLoader(nullptr);
        BroadcastToAllForms(WM_PREFSCHANGED);
        return Fail(Error, QString::fromUtf8(kImportFailed));
    }
    // The full save: back in the registry, with the file's two flags. Its failure loses nothing the
    // import already stored.
    Prefs.UserDefFlgEx = true;
    Prefs.FCustomToolbar2 = customToolbar;
    Prefs.FCustomShortCut = customShortCut;
    try {
        KeepRegItems = true;
        host.SaveSettings();
    } catch (const std::exception&) {
    }
    KeepRegItems = false;
    BroadcastToAllForms(WM_PREFSCHANGED);
    return true;
}
