#pragma once
// Texts and constants the editor's windows share: the separators of stored and exchanged texts, the
// names of the status-bar items, the wide texts of several dialogs, the dark-face theme test, the
// import filter and the built-in HTML skeleton.
#include "platform/HandOverFrame.h"

#include <QString>
#include <QStringList>

#include <array>
#include <string>

// Joins the entries of the find and replace histories in their stored form.
inline constexpr const char* kHistoryJoin = ">\\<";
// Ends each argument of the hand-over string; separates the fields of the grep tool's start text.
inline constexpr const char* kHandOverEnd = kHandOverArgumentEnd;
// Separates the fields of a "/G=" parameter.
inline constexpr const char* kJumpFieldSeparator = "->\\<-";
// Opens a jump's path field that is percent-encoded.
inline constexpr const char* kJumpEscapedPathPrefix = "file://";
// Stands for a double quote inside a "/H=" or "/S=" parameter.
inline constexpr const char* kQuoteStandIn = "-<\\>-";
// Prefix of the launcher field of the grep tool's start text.
inline constexpr const char* kLauncherFieldPrefix = "EXE=";
// The grep-only field of the grep tool's start text.
inline constexpr const char* kGrepOnlyFieldPrefix = "GREPONLY=";

// The dark-face themes.
inline constexpr std::array<const char*, 2> kSpecialDrawThemes = {"Eos", "Uista"};
// The name equals one of the dark-face themes, compared upper-cased.
bool IsSpecialDrawTheme(const QString& ThemeName);

// One item of the main window's status bar: its caption and the control that shows it.
struct TStatusBarItemName {
    const char* Caption;
    const char* Control;
};
// In the order the status-bar dialog and the labels use.
extern const std::array<TStatusBarItemName, 13> kStatusBarItems;

// The tab captions of the side panel.
QStringList SidePanelTabCaptions();

// Titles of the folder pickers of the preferences dialog.
QString OpenDialogFolderTitle();
QString BackupFolderTitle();
QString PromptFolderTitle();
// Instructions of the close-by-choice dialog.
QString SelectAndCloseText();
QString SelectAndKeepText();
// Header of the file-filter grids of the preferences dialog.
QString FilterGridHeader();
// The names of the twenty built-in colouring schemes by type index.
const QStringList& BuiltInSchemeNames();
// The standard entry of the per-file-type menu and status-bar item.
QString StandardEntryText();
// Lock-key labels and their hints.
QString NumLabelText();
QString CapsLabelText();
QString NumLockHint();
QString CapsLockHint();
// Hints of the line-break and encoding labels.
QString LineBreakHint();
QString EncodingHint();
// Insert and overwrite mode label.
QString InsertModeText();
QString OverwriteModeText();
// Share-mode label of a locked document, and the blank label (three full-width spaces).
QString ShareLockedText();
QString BlankLabelText();
// Between a scheme's short name and "強調ファイル" in long names.
QString SchemeNameJoin();
// Filters of the file dialogs.
QString WebDocumentFilter();
QString HtmlFileFilter();
QString RichTextFilter();
QString SpreadsheetFilter();
QString WordDocumentFilter();
QString AllFilesFilter();
QString SettingsFileFilter();
QString KeyMacroFilter();

// The filter of the documents the text-extraction import reads.
QString GetImportFilter();
// The basic text of new HTML documents when the user has set none: Shift-JIS, CR LF after every line.
std::string GetHTMLSkeleton();

// The side panel's folder tree has not been built yet; set at start, cleared on first use.
extern bool ShellTreeNotBuilt;
