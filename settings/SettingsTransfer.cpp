#include "SettingsTransfer.h"

#include "Cp932.h"
#include "ExtPrefsObj.h"
#include "FormBroadcast.h"
#include "GrepFontSizes.h"
#include "MemIniFileW.h"
#include "PrefsStandIns.h"
#include "PrefsValues.h"
#include "ProfileIni.h"
#include "SettingsParts.h"
#include "SettingsLoad.h"
#include "SettingsSave.h"
#include "ShortcutLists.h"
#include "SystemHelpers.h"
#include "UnicodeFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <memory>

std::function<void(const QString&)> ExportSettingsExtras;
std::function<bool(const QString&)> ImportSettingsExtras;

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

QString ProgramName() { return ExtractFileNameW(GetProgramFileName()); }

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
        if (Prefs.FCustomShortCut)
            SaveShortcutListToIni(work);
        UseIniStoreAndSave(work);
        host.UserProp->WriteIni(work, QStringLiteral("UserProp"), QStringLiteral("prop"));
        ExportExtPrefsObjects(work);
        if (ExportSettingsExtras)
            ExportSettingsExtras(work);
        TMemIniFileW marks(work);
        marks.WriteString("DocumentType", "DocumentType", "PREFS");
        marks.WriteString("DocumentType", "Application", cp932::FromUnicode(ProgramName()));
        marks.WriteBool("MAIN", "FCustomToolbar2", Prefs.FCustomToolbar2);
        marks.WriteBool("MAIN", "FCustomShortCut", Prefs.FCustomShortCut);
        if (!marks.UpdateFile())
            throw EIniFileException("cannot write the settings file");
        QFile::remove(FileName);
        if (!QFile::rename(work, FileName))
            throw EIniFileException("cannot write the settings file");
        return true;
    } catch (const std::exception& Failure) {
        QFile::remove(work);
        return Fail(Error, QString::fromStdString(Failure.what()));
    }
}

bool ImportSettingsFile(const QString& FileName, QString* Error) {
    TQuilletSettingsParts& host = *MainSettingsForm();
    // The items are read from a copy: nothing the load writes back reaches the user's file.
    QTemporaryFile copy;
    std::string documentType, application;
    bool customShortCut = false;
    try {
        TMemIniFileW file(FileName);
        documentType = file.ReadString("DocumentType", "DocumentType", std::string());
        application = file.ReadString("DocumentType", "Application", std::string());
        customShortCut = file.ReadBool("MAIN", "FCustomShortCut", false);
        QFile source(FileName);
        if (!source.open(QIODevice::ReadOnly) || !copy.open() || copy.write(source.readAll()) != source.size())
            return Fail(Error, QString::fromUtf8(kImportFailed));
        copy.close();
    } catch (const std::exception&) {
        return Fail(Error, QString::fromUtf8(kImportFailed));
    }
    if (!documentType.empty() && documentType != "PREFS")
        return Fail(Error, QStringLiteral("設定ファイルが異なります。読込に失敗しました。"));
    if (!application.empty() && cp932::ToUnicode(application) != ProgramName())
        return Fail(Error, QStringLiteral("異なるソフトの設定ファイルです。読込に失敗しました。"));

    const TImportUndo undo(host);
    bool clean = false;
    {
        TTransferScope scope(host);
        try {
            UseIniStoreAndLoad(copy.fileName());
            clean = !PrefsReadFailed && host.UserProp->ReadIni(copy.fileName(), QStringLiteral("UserProp"), QStringLiteral("prop"));
            if (clean && customShortCut)
                clean = LoadShortcutListFromIni(copy.fileName());
            if (clean && ImportSettingsExtras)
                clean = ImportSettingsExtras(copy.fileName());
            if (clean)
                clean = ImportExtPrefsObjects(copy.fileName());
        } catch (const std::exception&) {
            clean = false;
        }
        if (clean) {
            if (customShortCut)
                SaveShortcutListToRegistry();
            host.SaveSettings();
        }
    }
    if (!clean) {
        undo.Restore(host);
        ApplyFileDialogSettings();
        // The colouring lists as the registry holds them, not as the file gave them.
        host.NewFountainLoader();
        return Fail(Error, QString::fromUtf8(kImportFailed));
    }
    Prefs.UserDefFlgEx = true;
    host.SaveSettings();
    BroadcastToAllForms(0x8004);
    return true;
}
