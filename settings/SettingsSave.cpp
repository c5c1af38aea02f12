/*
 * Copies the settings from memory to the store that the host's settings manager currently uses,
 * mostly item by item through the item's name. The full save and the exit save each select the
 * registry, open a transaction, register the items and commit last. The routines between them
 * write to whatever store is selected, which lets an export run some of them against an INI file.
 * SaveHistories, SavePanelSizes and SaveHTMLItems register nothing themselves, so the caller does
 * that first.
 */
#include "settings/SettingsSave.h"

#include "platform/Cp932.h"
#include "base/windows/FormGuards.h"
#include "base/greptool/GrepFontSizes.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsValues.h"
#include "settings/SettingsParts.h"
#include "base/sjistext/HtmlSkeleton.h"
#include "encoding/Utf7.h"

std::optional<TRunOnlyExitStyle> RunOnlyExitStyle;

namespace {

void Write(TQuilletSettingsParts& Host, const char* Name) { WriteNamedPrefItem(*Host.RegManager1, Name); }

void WriteAll(TQuilletSettingsParts& Host, std::initializer_list<const char*> Names) {
    for (const char* name : Names)
        Write(Host, name);
}

// Writes the list as Prefix1, Prefix2, ... and only then removes the values past its end.
void WriteRecentList(TQuilletSettingsParts& Host, const QString& Section, const QString& Prefix, const TTntStringList* List) {
    // The filer of the first entry serves the whole list, as each call below names its own section
    // and value.
    TRegFiler& filer = Host.RegManager1->GetFiler(Prefix + QStringLiteral("1"));
    // A null list counts as empty, so nothing is written and all ten values are removed. With
    // three entries, 1 to 3 are written and 4 to 10 removed; entries past the tenth are not
    // stored.
    const int count = List ? std::min(List->Count(), 10) : 0;
    for (int i = 0; i < count; ++i)
        filer.WriteStringAt(Section, Prefix + QString::number(i + 1), WideToUTF7(List->Get(i)));
    for (int n = count + 1; n <= 10; ++n)
        filer.DeleteKeyAt(Section, Prefix + QString::number(n));
}

// A close style set for one run only is stored as the user's own while it is still in force.
class TRunExitStyle {
public:
    // With RunValue 2 and StoredValue 0, an FExitStyle of 2 becomes 0 while the items are written.
    // If the user has chosen 1, the pair is dropped for good and 1 is stored, and a later return
    // to 2 is stored as 2.
    TRunExitStyle() : FRunValue(Prefs.FExitStyle) {
        if (RunOnlyExitStyle && Prefs.FExitStyle == RunOnlyExitStyle->RunValue)
            Prefs.FExitStyle = RunOnlyExitStyle->StoredValue;
        else
            RunOnlyExitStyle.reset();
    }
    // Runs also when a write throws, so the style in force for this run survives a failed save.
    ~TRunExitStyle() { Prefs.FExitStyle = FRunValue; }

private:
    int FRunValue;
};

void WriteGroup(TQuilletSettingsParts& Host, TPrefSave Save) {
    const TRunExitStyle exitStyle;
    // Save is a bit mask: an item is written when it shares a bit with it. FStatusBtnList is
    // passed over here because SavePrefsItems writes it by name.
    for (const TPrefItem& item : PrefItems())
        if ((item.Save & Save) && QLatin1String(item.Name) != QLatin1String("FStatusBtnList"))
            WritePrefItem(*Host.RegManager1, item);
}

} // namespace

void SaveAllSettings(TQuilletSettingsParts& Host) {
    UseRegistryStore(*Host.RegManager1);
    // One transaction: a save that fails halfway leaves the stored settings as they were.
    TRegManager::TTransaction transaction(*Host.RegManager1);
    Host.RegisterSettings();
    // A successful import calls this with KeepRegItems set, having just put the file's two flags
    // into Prefs; only then are they stored here.
    if (KeepRegItems)
        WriteAll(Host, {"FCustomToolbar2", "FCustomShortCut"});
    SaveHistories(Host);
    SaveKihonHTML(Host);
    SaveAllSettingsItems(Host);
    SaveHTMLItems(Host);
    transaction.Commit();
}

void SaveHistories(TQuilletSettingsParts& Host) {
    const TGlobalLists* lists = GlobalLists();
    const bool clear = Prefs.FClearHistoryOnExit;
    Prefs.UnicodeHistory = "1";
    // With FClearHistoryOnExit set, null is passed instead of the list, which removes the stored
    // values but leaves the list in memory alone. Testing lists first also keeps a null pointer
    // from being dereferenced.
    WriteRecentList(Host, QStringLiteral("Main\\RECENTDOC"), QStringLiteral("DOC"), clear || !lists ? nullptr : &lists->RecentFiles);
    WriteRecentList(Host, QStringLiteral("Main\\RECENTDIR"), QStringLiteral("DIR"), clear || !lists ? nullptr : &lists->RecentFolders);
    WriteAll(Host, {"FFavoriteList", "FSpecialDocList2", "UnicodeHistory"});
    SavePanelSizes(Host);
    try {
        // Goes to a registry path of its own and not through RegManager1; an export writes these
        // properties with WriteIni instead.
        Host.UserProp->WriteReg(QString::fromLatin1(kProgramRegDir), QStringLiteral("MAIN"), QStringLiteral("USERProp"));
    } catch (const std::exception&) {
        // The editor properties are written again at the next save; the rest goes on.
    }
}

void SavePanelSizes(TQuilletSettingsParts& Host) {
    WriteAll(Host, {"FLeftBarWidth", "FListBoxFavFileHeight", "FListViewHistoryHeight", "FShellTreeViewUn1Height",
                    "FOutlineBarWidth"});
}

void SaveKihonHTML(TQuilletSettingsParts& Host) {
    try {
        // The built-in text is put into Prefs as well, so it is also the value in memory after the
        // save.
        if (Prefs.FKihonHTML.empty())
            Prefs.FKihonHTML = GetHTMLSkeleton();
        Write(Host, "FKihonHTML");
    } catch (const std::exception&) {
        // As with the editor properties: the rest of the save goes on.
    }
}

void SaveTabEditorSettings(TQuilletSettingsParts& Host) {
    // Must come first: it registers the items that the tab group is then written with.
    SavePrefsItems(Host);
    WriteGroup(Host, svTab);
}

void SaveAllSettingsItems(TQuilletSettingsParts& Host) {
    // RegisterSettings acts only when nothing is registered, so the items are emptied first to get
    // them afresh. While KeepRegItems is set, both calls leave them as they are.
    Host.ClearRegItems();
    Host.RegisterSettings();
    SaveTabEditorSettings(Host);
}

void SavePrefsItems(TQuilletSettingsParts& Host) {
    Host.ClearRegItems();
    Host.RegisterSettings();
    // An export must leave the histories in memory as they are.
    SaveWindowAndHistorySettings(Host, !KeepRegItems);
    WriteGroup(Host, svGeneral);
    Prefs.UnicodeDirectory = "1";
    WriteAll(Host, {"UnicodeDirectory", "FDefaultDirectoryPath", "FBackupDir", "FStatusBtnList"});
    SaveGrepFontSizes();
}

void SaveWindowAndHistorySettings(TQuilletSettingsParts& Host, bool ClearInMemory) {
    WriteAll(Host, {"ChildLeft", "ChildTop", "ChildWidth", "ChildHeight", "ChildState", "FSystemRecentDoc",
                    "FMonitorNo", "StdDir"});
    if (Prefs.FClearHistoryOnExit) {
        if (ClearInMemory) {
            Prefs.FFindStrList.Clear();
            Prefs.FReplaceStrList.Clear();
            if (TGlobalLists* lists = GlobalLists()) {
                // Only the lists in memory are emptied here; their stored values are removed by
                // SaveHistories.
                lists->RecentFiles.Clear();
                lists->RecentFolders.Clear();
            }
            WriteAll(Host, {"FFindStrList", "FReplaceStrList"});
        } else {
            TStringList empty;
            for (const char* name : {"FFindStrList", "FReplaceStrList"}) {
                // Works on a copy of the table entry aimed at an empty list, so the store gets an
                // empty value while the user's list stays in memory. The list has to outlive the
                // write, hence its place outside the loop.
                TPrefItem item = *FindPrefItem(QString::fromUtf8(name));
                item.Target = &empty;
                WritePrefItem(*Host.RegManager1, item);
            }
        }
    } else {
        WriteAll(Host, {"FFindStrList", "FReplaceStrList"});
    }
    Write(Host, "FLastDialogDir");
    if (Host.SaveKeyMacro) {
        const QByteArray macro = Host.SaveKeyMacro();
        // With no macro, neither FBeforeMacro nor its stored value is touched here.
        if (!macro.isEmpty()) {
            Prefs.FBeforeMacro = macro;
            Write(Host, "FBeforeMacro");
        }
    }
    Write(Host, "FLastDirW");
}

void SaveHTMLItems(TQuilletSettingsParts& Host) {
    WriteAll(Host, {"FRelativePath", "FShowHTMLMenu", "FDropImage", "FIEPath", "FNNPath", "FLittleTag", "FDosFolder",
                    "FDosFolderSelect", "FDiffEmptyRow"});
}

void SaveExitSettings(TQuilletSettingsParts& Host, int MonitorNo) {
    UseRegistryStore(*Host.RegManager1);
    TRegManager::TTransaction transaction(*Host.RegManager1);
    // The exit save does not go through WriteGroup. Histories are cleared in memory as well when
    // FClearHistoryOnExit is set, as the last argument below is true.
    Host.ClearRegItems();
    Host.RegisterSettings();
    MonitorNoSetting = MonitorNo;
    Write(Host, "FMonitorNo");
    SaveWindowAndHistorySettings(Host, true);
    SaveHistories(Host);
    transaction.Commit();
}
