#pragma once
// The editor windows' find and replace. The find and replace dialogs only fill in the window's find
// state (find text, replace text, history text, search options and extended options) and post their
// request; the window runs it here on the editor the request names: the find with its step to the
// next tab, the replacement hit by hit with a question before each, replace-all, and the walk across
// the tabs that stops when it comes back to the editor where it began (the start editor).
//
// Requests name editors by window handle, so one whose tab closed before it arrived finds no editor
// and is dropped.
#include "engine/EngineSearchOptions.h"
#include "platform/PostedMessage.h"
#include "encoding/SearchOptions.h"
#include "services/WindowAccess.h"

#include <string>

class QWidget;
class TMorvaEditorSP;
class TTabEditorBasicForm;
class TTBXMorvaDragPanel;

// The answers of the replace question.
inline constexpr int kReplaceYes = 6;
inline constexpr int kReplaceNo = 7;
inline constexpr int kReplaceCancel = 2;
inline constexpr int kReplaceAll = 8;

// What a run across the tabs goes on with in the next tab.
enum class TSearchRunKind { Find, Replace };

// ---- the dialogs
// Opens the find dialog for the editor: nothing while a tool dialog holds the window, without an
// editor or while it loads or saves.
void ShowFindDialog(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor);
// Opens the replace dialog: nothing while a tool dialog holds the window, for a read-only or busy
// editor.
void ShowReplaceDialog(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor);

// "このファイルをGrep": nothing while a tool dialog holds the window or without an editor; with
// FFileGrepUseGrep the grep tool searches the document's file, otherwise the match list opens.
void FileGrepCommand(TTabEditorBasicForm& Window);

// ---- the window's requests
// WM_DEFERREDFIND: the window's find on the editor (none: the request is dropped).
void FindFromDialog(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor);
// WM_DEFERREDREPLACE: the window's replacement on the editor; CountSoFar is what other tabs of the
// run replaced.
void ReplaceFromDialog(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor, int CountSoFar);

// ---- find
// One search step with the window's find state from the caret (from the top with
// sfrReplaceAllFile), forwards with sfrDown; then the step to the next tab. Whether a hit was found.
bool FindNextOrPrev(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor);
// After every find: a hit is centred when the settings ask for it; no hit ends the run or, with
// moNextEditor on the editor's page, offers the next tab.
void ContinueSearchInNextTab(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor, bool Found);

// ---- replace
void ReplaceInEditor(TTabEditorBasicForm& Window, const std::string& FindText, const std::string& ReplaceText,
                     int CountSoFar, TMorvaEditorSP* Editor, TMorvaExSearchOptions ExOptions,
                     TSearchOptions Options);
// The question before one replacement, placed where the last one of the run was left (Top, Left not
// both 0, FFixReplaceDialog) or beside the caret; Top and Left receive where it was. Answers
// kReplaceYes, kReplaceNo, kReplaceCancel or kReplaceAll.
int AskReplaceConfirm(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor, int& Top, int& Left);
// Every hit at once from the caret (from the top with FromTop): hit by hit, or as one new text in
// the fast variant. The count is told when it is not added to an earlier count and no run across
// the tabs is going on (ShowMessage for the first; the fast variant always). The count.
int ReplaceAllInEditor(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor, bool FromTop, bool ShowMessage,
                       int CountSoFar = 0);
int FastReplaceAllInEditor(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor, bool FromTop, int CountSoFar = 0);

// ---- find state
// The editor's page takes the window's find text and extended options.
void SetEditorFindState(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor);
// ApplyFindState (services/WindowAccess.h) is TEditorWindowAccess::ApplyFindState here.
// Both editors of the editor's page show or hide their find marks (the editor alone off a page).
void SetFindMarkVisible(TMorvaEditorSP* Editor, bool Visible);
// The window's current editor takes the text and options, shows the marks and gets the focus.
void SetFindStringOfWindowEditor(TTabEditorBasicForm& Window, const std::string& Text,
                                 TMorvaExSearchOptions Options);

// ---- across the tabs
// The editor where the run across the tabs began; null while none runs or when it has gone.
TMorvaEditorSP* SearchStartEditor();
void SetSearchStartEditor(TMorvaEditorSP* Editor);
// The run ends: no start editor, moNextEditor off in the window's options, the window's end-of-search
// message (AllSearched: every tab was searched).
void EndSearchAcrossTabs(TTabEditorBasicForm& Window, bool AllSearched);
// The editor of the tab after the editor's one in its tab set, the first after the last.
TMorvaEditorSP* NextEditorForSearch(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor);
// Whether the find goes on in Next: asked unless the walk is back at the start editor or only one
// document is open (both end the run).
bool AskSearchNextTab(TTabEditorBasicForm& Window, TTBXMorvaDragPanel* Page, TMorvaEditorSP* Editor,
                      TMorvaEditorSP*& Next);
// Whether the replacement goes on in Next; back at the start editor the counts are told instead.
bool AskReplaceNextTab(TTabEditorBasicForm& Window, TTBXMorvaDragPanel* Page, TMorvaEditorSP* Editor, int Count,
                       int Total, TMorvaEditorSP*& Next);
// Activates Next's tab, hands its page the window's find state from the top of its text and posts
// the find (WM_DEFERREDFIND) or the replacement (WM_DEFERREDREPLACE, lParam Count) to the window.
// False when Next is the start editor (the run ends there).
bool ActivateTabAndContinueSearch(TTabEditorBasicForm& Window, TSearchRunKind Kind, int Count, TMorvaEditorSP* Next);

// ---- window services
// Brings the window to the front when Force is set or it is not the active window; the main window
// also shows its hidden floating windows again and leaves the tray. Nothing while the tabs update.
void ActivateEditorWindow(QWidget* Window, bool Force);
// The focused editor among the window's shown pages and its floating windows; Count receives how
// many of those were looked at. Null when none has the focus.
TMorvaEditorSP* FindFocusedEditor(TTabEditorBasicForm& Window, int& Count);
// Clears the diff submenu and the diff items of the document popup; with Build fills both again.
void BuildDiffMenu(TTabEditorBasicForm& Window, bool Build);
