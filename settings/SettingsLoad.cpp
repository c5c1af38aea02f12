/*
 * Loads the settings from the registry store into Prefs, the user's editor properties and a few
 * run-time switches. A reload registers the items afresh, reads the recent lists when asked, then
 * runs the general, tab-window, printer and HTML steps and ends by copying values to the file
 * dialogs. Prefs.UserDefFlgEx steers many of the steps: when it is set the stored values are read,
 * otherwise built-in defaults are applied. An item that fails to read is noted by name and the
 * load carries on. The order of the steps matters, since later ones override or copy what earlier
 * ones set.
 */
#include "settings/SettingsLoad.h"

#include "platform/Cp932.h"
#include "settings/DialogHooks.h"
#include "base/hooks/FileDialogSettings.h"
#include "colouring/FountainSettings.h"
#include "base/greptool/GrepFontSizes.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsValues.h"
#include "base/controls/ThemeColors.h"
#include "settings/PrefsItems.h"
#include "settings/ProgramTitle.h"
#include "settings/ImportReaders.h"
#include "settings/PageCounter.h"
#include "settings/SettingsStoreCheck.h"
#include "platform/RegistryStartCheck.h"
#include "base/sjistext/HtmlSkeleton.h"
#include "settings/ShortcutLists.h"
#include "base/system/SpecialFolders.h"
#include "encoding/Utf7.h"

#include "engine/EditorBars.h"
#include "engine/EditorCaret.h"
#include "engine/EditorViewInfo.h"
#include "engine/EditorWrap.h"

#include <QPalette>

bool ClipboardHookActive = true;
bool DeleteTrailingBlanksOnSave = false;
int RunTimeWrapByte = 80;
std::string NewDocumentName;

namespace {

TQuilletSettingsParts& Host() { return *MainSettingsForm(); }
TRegManager& Store() { return *Host().RegManager1; }

void Read(const TPrefItem& Item) {
    if (!ReadPrefItem(Store(), Item)) {
        PrefsReadFailed = true;
        UnreadablePrefs << QString::fromUtf8(Item.Name);
    }
}

// Name must be an entry of the preference table, because the lookup result is dereferenced
// unchecked.
void Read(const char* Name) { Read(*FindPrefItem(QString::fromUtf8(Name))); }

void ReadGroup(TPrefRead Group) {
    for (const TPrefItem& item : PrefItems())
        if (item.Read == Group)
            Read(item);
}

void ApplyBuiltInGroup(TPrefRead Group) {
    for (const TPrefItem& item : PrefItems())
        if (item.Read == Group)
            ApplyBuiltInDefault(item);
}

void RemoveEmptyEntries(TStringList& List) {
    // Backwards, so that a deletion shifts only entries already looked at.
    for (int i = List.Count() - 1; i >= 0; --i)
        if (List.Get(i).empty())
            List.Delete(i);
}

void FixThemeName() {
    if (Prefs.FThemeString == "AthenX")
        Prefs.FThemeString = "Athen";
    if (!InstalledThemeNames().contains(QString::fromStdString(Prefs.FThemeString)))
        Prefs.FThemeString = GetDefaultThemeName().toStdString();
}

// One recent list: the values Prefix1 to Prefix10 of the section, empty ones left out.
void ReadRecentList(const QString& Section, const QString& Prefix, TTntStringList& List) {
    // The filer is fetched through the first name only; the reads below give the section and value
    // name themselves.
    TRegFiler& filer = Store().GetFiler(Prefix + QStringLiteral("1"));
    // "1" means the entries are stored as UTF-7, otherwise as code page 932; LoadHistories
    // therefore reads UnicodeHistory before calling this.
    const bool wide = Prefs.UnicodeHistory == "1";
    List.Clear();
    // Each value on its own: one that cannot be read is left out.
    for (int n = 1; n <= 10; ++n) {
        try {
            const std::string stored = filer.ReadStringAt(Section, Prefix + QString::number(n), std::string());
            if (!stored.empty())
                List.Add(wide ? UTF7ToWide(stored) : cp932::ToUnicode(stored));
        } catch (const std::exception&) {
        }
    }
}

void FillFilters(TStringList& List) {
    List.Clear();
    for (const char* text : {"テキストファイル(*.txt)", "*.TXT", "HTMLファイル(*.htm*)", "*.htm;*.html;*.shtml",
                             "すべてのファイル(*.*)", "*.*"})
        List.Add(cp932::FromUnicode(QString::fromUtf8(text)));
}

} // namespace

void StartupDefaults() {
    SetMainCaption(false);
    Prefs.FLessSysRes = 10;
    ResetPageCounter();
}

void LoadSettingsAtStartup() {
    StartupDefaults();
    CreateGlobalLists();
    ConnectDialogHooks();
    CheckSettingsStore();
    ReloadSettings(true);
    if (Host().LoadTeikei)
        Host().LoadTeikei();
    EndSettingsFilesStart();
    // A copy taken once here, so a later reload that changes FFirstName leaves the names of new
    // documents alone.
    NewDocumentName = Prefs.FFirstName;
}

void FreeGlobalLists() {
    if (TGlobalLists* lists = GlobalLists()) {
        lists->RecentFiles.Clear();
        lists->RecentFolders.Clear();
        lists->FavoriteFolders.Clear();
    }
    for (TStringList* list : {&Prefs.FFindStrList, &Prefs.FReplaceStrList, &Prefs.FVisibleBtnList,
                              &Prefs.FStatusBtnList, &Prefs.FDialogExtList, &Prefs.FDialogExtList2})
        list->Clear();
    for (TTntStringList* list : {&Prefs.FFavoriteList, &Prefs.FSpecialDocList2})
        list->Clear();
    ShortcutLists.Raw.Clear();
    ShortcutLists.Keys.Clear();
    ShortcutLists.Values.Clear();
    FreeXlsReader();
    FreeDocReader();
}

void ResetPreferencesToDefaults(const std::function<void()>& ReloadUserFountains) {
    // Cleared before SaveSettings runs, so the save already sees a user who has no saved
    // preferences.
    Prefs.UserDefFlgEx = false;
    // The save, the values reset by name and the font sizes share one transaction, which is
    // committed before the reload reads the store again.
    TRegManager::TTransaction transaction(Store());
    Host().SaveSettings();
    TRegManager& store = Store();
    store.GetFiler(QStringLiteral("ErrorRow")).WriteString("1");
    store.GetFiler(QStringLiteral("ErrorRowColor")).WriteString("clYellow");
    store.GetFiler(QStringLiteral("FKidoExplorer")).WriteString("0");
    store.GetFiler(QStringLiteral("FWorryCheck")).WriteString("0");
    store.GetFiler(QStringLiteral("FSameFileDialog")).WriteString("1");
    store.GetFiler(QStringLiteral("FClicktatesen")).WriteString("1");
    ResetGrepFontSizes();
    transaction.Commit();
    if (ReloadUserFountains)
        ReloadUserFountains();
    ReloadSettings(false);
}

void SetDefaultOpenFilters() { FillFilters(Prefs.FDialogExtList); }

void SetDefaultSaveFilters() { FillFilters(Prefs.FDialogExtList2); }

void ReloadSettings(bool WithRecentLists) {
    UseRegistryStore(Store());
    // Clearing comes first because RegisterSettings does nothing while items are registered. While
    // KeepRegItems is set, both calls leave the existing items in place.
    Host().ClearRegItems();
    Host().RegisterSettings();
    if (WithRecentLists)
        LoadHistories();
    ReadAndApplySettings(WithRecentLists);
}

void LoadHistories() {
    Read("UnicodeHistory");
    TGlobalLists* lists = GlobalLists() ? GlobalLists() : &CreateGlobalLists();
    ReadRecentList(QStringLiteral("Main\\RECENTDOC"), QStringLiteral("DOC"), lists->RecentFiles);
    ReadRecentList(QStringLiteral("Main\\RECENTDIR"), QStringLiteral("DIR"), lists->RecentFolders);
    Read("FFavoriteList");
    Read("FSpecialDocList2");
    Read("FGFILE");
    Read("FOtherProcessList");
}

void ReadAndApplySettings(bool ReadBasicHtml) {
    PrefsReadFailed = false;
    UnreadablePrefs.clear();
    ReadMainSettings();
    ReadHTMLItems(ReadBasicHtml);
    ApplyFileDialogSettings();
    // An import judges its own file; any other load tells the user here.
    if (PrefsReadFailed && !KeepRegItems && ReportUnreadablePrefs)
        ReportUnreadablePrefs(UnreadablePrefs);
}

void ReadMainSettings() {
    ReadMiscSettings();
    ReadTabEditorSettings();
    // Without saved preferences these two values are forced here, after the item groups, so
    // whatever the groups set is replaced.
    if (!Prefs.UserDefFlgEx) {
        FDefParser = 18;
        Prefs.FStrExtention = "txt";
    }
    // Set before the load reaches ApplyFileDialogSettings, which copies it into FDelEndTabSP.
    DeleteTrailingBlanksOnSave = false;
    ReadPrinterAndCaretSettings();
}

void ApplyFileDialogSettings() {
    TFileDialogSettings& Dialogs = FileDialogSettings;
    Dialogs.FPreView = Prefs.FPreView;
    Dialogs.FPreSize = Prefs.FPreSize;
    Dialogs.FPreLeftbar = Prefs.FPreLeftbar;
    Dialogs.FPreRuler = Prefs.FPreRuler;
    Dialogs.FPreFountain = Prefs.FPreFountain;
    Dialogs.FBoolExtention = Prefs.FBoolExtention;
    // The dialogs hold Unicode text, while this setting and FOpenDefMoji are kept as code page 932
    // bytes, hence the conversions.
    Dialogs.FStrExtention = cp932::ToUnicode(Prefs.FStrExtention);
    Dialogs.FAsPossibleCenter = Prefs.FAsPossibleCenter;
    Dialogs.FTabSP = Prefs.FTabSP;
    Dialogs.FDelEndTabSP = DeleteTrailingBlanksOnSave;
    Dialogs.FLastDialogDir = Prefs.FLastDialogDir;
    Dialogs.DefaultEncodingName = cp932::ToUnicode(Prefs.FOpenDefMoji);
}

void ReadMiscSettings() {
    FixedInitialFolder = GetSpecialFolderPathW(CSIDL_PERSONAL);
    ReadGroup(TPrefRead::Misc);
    RemoveEmptyEntries(Prefs.FFindStrList);
    // A second flag, separate from UserDefFlgEx: the colouring items can come from the store while
    // the preferences are built-in, and the other way round.
    if (UserDefFlgFountain)
        ReadGroup(TPrefRead::Fountain);
    else
        ApplyBuiltInGroup(TPrefRead::Fountain);
    // Made after the Fountain group is in place, on every load; editors showing the old loader's
    // schemes are moved to the new one.
    Host().NewFountainLoader();
    // Both are read again with the general items.
    Prefs.ShareMode = 0;
    Prefs.FSystemRecentDoc = false;
    FixThemeName();
    LoadShortcutList();
}

void ReadPrefsItems() {
    if (Prefs.UserDefFlgEx) {
        if (!Host().UserProp->ReadReg(QString::fromLatin1(kProgramRegDir), QStringLiteral("MAIN"),
                                      QStringLiteral("USERProp"))) {
            PrefsReadFailed = true;
            UnreadablePrefs << QStringLiteral("USERProp");
        }
        ReadGroup(TPrefRead::FlagEx);
        // An empty filter list counts as missing and gets the built-in filters.
        if (Prefs.FDialogExtList.Count() == 0)
            SetDefaultOpenFilters();
        if (Prefs.FDialogExtList2.Count() == 0)
            SetDefaultSaveFilters();
        LoadGrepFontSizes();
    } else {
        SetDefaultPrefs();
    }
    // Placed after both branches, so these values and the imagebar margins hold whatever was
    // stored or defaulted.
    Prefs.FTrayIcon = false;
    Prefs.FTaskbarWindows = false;
    Prefs.FOverlayIcon = false;
    TEditorImagebar* imagebar = Host().UserProp->Imagebar();
    imagebar->SetLeftMargin(0);
    imagebar->SetRightMargin(0);
    imagebar->SetDigitWidth(8);
    imagebar->SetMarkWidth(0);
    ClipboardHookActive = Prefs.FClipboardHook;
    ShareDialogSettings();
}

void SetDefaultPrefs() {
    TMorvaEditorExProp& def = *Host().DefProp;
    const QColor cream(0xFF, 0xFB, 0xF0); // clCream
    def.SetColor(cream);
    def.Leftbar()->SetBkColor(cream);
    def.Ruler()->SetBkColor(cream);
    def.Caret()->SelMove = true;
    def.Caret()->SelDragMode = TEditorCaret::dmManual;
    def.Caret()->RowSelect = true;
    def.bHScrollMax = true;
    def.MaxReadSize = 5;
    def.Margin()->SetTop(0);
    // UserProp takes over the defaults built up in DefProp, so the settings above have to precede
    // this call. The selection colours below go into UserProp alone.
    Host().UserProp->Assign(&def);
    ApplyBuiltInGroup(TPrefRead::FlagEx);
    SetDefaultOpenFilters();
    SetDefaultSaveFilters();
    TEditorColors* colors = Host().UserProp->View()->Colors();
    // The system's caption colours: here the palette's selection colours.
    const QPalette palette;
    colors->Select()->SetBkColor(palette.color(QPalette::Highlight));
    colors->Select()->SetColor(palette.color(QPalette::HighlightedText));
    GrepGridFontSize = 9;
    GrepPreviewFontSize = 9;
}

void ReadTabEditorSettings() {
    ReadPrefsItems();
    if (!Prefs.UserDefFlgEx) {
        ApplyBuiltInGroup(TPrefRead::TabWindow);
        return;
    }
    for (const TPrefItem& item : PrefItems()) {
        if (item.Read != TPrefRead::TabWindow)
            continue;
        // FTabMostHeight is read only while FTabMoreHeight is on; otherwise it is forced off.
        // FTabMoreHeight counts as it stands when the loop gets here, so if it belongs to this
        // group it has to come earlier in the table.
        if (QLatin1String(item.Name) == QLatin1String("FTabMostHeight") && !Prefs.FTabMoreHeight)
            Prefs.FTabMostHeight = false;
        else
            Read(item);
    }
}

void ReadPrinterAndCaretSettings() {
    TMorvaEditorExProp& user = *Host().UserProp;
    // Needs UserProp already filled by ReadPrefsItems, which ReadMainSettings runs first through
    // ReadTabEditorSettings.
    RunTimeWrapByte = user.WrapOption()->WrapByte();
    // The cast gives null when there is no printer or it is not a TStoreComponent, and the read is
    // then skipped.
    if (auto* printer = qobject_cast<TStoreComponent*>(Host().StringsPrinter1))
        printer->ReadReg(QString::fromLatin1(kProgramRegDir), QStringLiteral("MAIN"), QStringLiteral("PRINTER"));
    // Soft tabs win: with both options stored as on, TabIndent ends up off.
    if (user.Caret()->SoftTab)
        user.Caret()->TabIndent = false;
    user.Caret()->SelDragMode = TEditorCaret::dmManual;
    user.Caret()->RowSelect = true;
    Read("FBeforeMacro");
    if (!Prefs.FBeforeMacro.isEmpty() && Host().LoadKeyMacro) {
        try {
            Host().LoadKeyMacro(Prefs.FBeforeMacro);
        } catch (const std::exception&) {
            // A macro that cannot be loaded is left out; the rest of the load goes on.
        }
    }
}

void ReadHTMLItems(bool ReadBasicHtml) {
    Read("FIEPath");
    if (Prefs.FIEPath.empty())
        Prefs.FIEPath = cp932::FromUnicode(GetIEPath());
    Read("FNNPath");
    Read("FLittleTag");
    if (QObject* printer = Host().StringsPrinter1) {
        // In a full load this runs after ReadPrinterAndCaretSettings has read the printer's stored
        // state, so these two values replace any read for them.
        printer->setProperty("LineRangeOption", QStringLiteral("roWhole"));
        printer->setProperty("PageOption", QStringLiteral("poBoth"));
    }
    // On a reload ReadBasicHtml is the WithRecentLists argument, so start-up reads the stored text
    // and a reset of the preferences takes the built-in one.
    if (ReadBasicHtml)
        Read("FKihonHTML");
    else
        Prefs.FKihonHTML = GetHTMLSkeleton();
    if (Prefs.UserDefFlgEx)
        ReadGroup(TPrefRead::HtmlEx);
    else
        ApplyBuiltInGroup(TPrefRead::HtmlEx);
}
