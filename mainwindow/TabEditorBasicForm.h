#pragma once
// The base of every editor window (the main window and the floating windows): the menu bar, the
// toolbars, the popups and the panel that holds the pages; the commands that the window family shares;
// the hooks through which the layers above add tab sets, the side panel, the hidden settings layers
// and the floating window's single page; creation, first show, activation, editor events, the
// window's private messages, the settings-changed handling and the task-tray callback.
//
// Pages are the widgets in PanelTabBase's tab sets; a page's editor is the document editor inside it.
#include "base/forms/BasicForm.h"
#include "base/forms/GyoInfo.h"
#include "platform/MessageNumbers.h"
#include "services/OpenRequest.h"
#include "services/TabItems.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <string>

#include <map>

// The kinds of ShowNotice and its button sets (11 is Yes, No and Cancel).
namespace notice_codes {
inline constexpr int kWarning = 0, kError = 1, kInformation = 2, kConfirmation = 3;
inline constexpr int kOK = 4, kCancel = 8, kYesCancel = 9, kAbort = 16;
} // namespace notice_codes

class QAction;
class QMenu;
class QMenuBar;
class QTabWidget;
class QToolBar;
class TImageList;
class TMorvaEditorSP;
class TTBXMorvaDragPanel;

// Process-wide flags of the window family.
extern bool StartupPending;  // until the start-up command line has been handled
extern bool ShutdownPending; // the desktop session asked whether it may end
extern bool SessionEndAgreed; // the program told the desktop session that it may end
extern bool ForcedExit;      // the tray menu's exit runs

// The toolbar theme changed: the window takes its colours and redraws.
inline constexpr unsigned WM_THEMECHANGED = 0x031A;
// The desktop session ends (WParam non-zero: it really does).
inline constexpr unsigned WM_ENDSESSION = 0x0016;

// Mouse messages the tray callback carries in lParam.
inline constexpr LPARAM WM_LBUTTONUP = 0x0202;
inline constexpr LPARAM WM_LBUTTONDBLCLK = 0x0203;
inline constexpr LPARAM WM_RBUTTONUP = 0x0205;
inline constexpr LPARAM WM_RBUTTONDBLCLK = 0x0206;

class TTabEditorBasicForm : public TPinlBasicForm {
    Q_OBJECT
public:
    explicit TTabEditorBasicForm(QWidget* Parent = nullptr);
    ~TTabEditorBasicForm() override;

    // ---- contents ---------------------------------------------------------------------------
    QWidget* PanelMenu;
    QMenuBar* SpTBXToolbar1; // the menu bar
    QToolBar* SpTBXToolbar2; // the main toolbar
    QToolBar* SpTBXToolbarDiff;
    QWidget* PanelTabBase;
    QMenu* TBPopupMenuMemo;
    QMenu* TBXPopupMenuTaskTray;
    QMenu* TBXPopupToolbar;
    QMenu* SpTBXSubmenuItemOthers; // the commands that no menu shows, so that keys can be given to them
    QMenu* mnuWindow;
    QMenu* TBXSubmenuItemOpenMyFolder;

    // The window's commands by name; null for a name it does not have.
    QAction* Action(const QString& Name) const;

    // ---- state ------------------------------------------------------------------------------
    bool FFirstShow = false;
    bool FShowWasFirst = false;
    bool FAfterShowDone = false;
    int FTemplateItemCount = 0;
    bool FFileAgeCheckBusy = false;
    QPointer<TMorvaEditorSP> FLastEditor;

    // ---- the hooks, in their order ----------------------------------------------------------
    virtual QTabWidget* GetItemTabSet(const TTabItem& TabItem);
    virtual void CloseActiveTab();
    virtual void BuildFountainMenu();
    virtual void ToggleSplit(TMorvaEditorSP* Editor);
    virtual void UpdatePageCaption(TMorvaEditorSP* Editor);
    virtual void ActivateTabInFirstSet(int TabItem, int Index);
    virtual void ActivateTabInSecondSet(int TabItem, int Index);
    virtual void SetEditorFountain(TMorvaEditorSP* Editor, int FountainIndex, bool Flag);
    virtual void SaveWindowPlacement();
    virtual void ConnectTabEvents(bool On);
    virtual void ApplyStatusBarItems();
    virtual void ApplyToolbarCustomization();
    virtual void RefreshPopupActions();
    virtual void UpdateSubPrefsLabel(TMorvaEditorSP* Editor);
    virtual void EditorMouseDown(TMorvaEditorSP* Editor, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                 int Y);
    virtual void EditorDragEnterTime(TMorvaEditorSP* Editor);
    virtual void EditorReadEnd(TMorvaEditorSP* Editor);
    virtual void EditorSelectionModeChange(TMorvaEditorSP* Editor);
    virtual QWidget* GetDiffPage(TMorvaEditorSP* Editor);
    virtual bool IsDiffPageActive(TMorvaEditorSP* Editor);
    virtual void EraseFindMarks();
    virtual void SwitchTabSetFocus();
    virtual void UpdateMacroState();
    virtual void AfterShow();
    virtual void DropFiles(const QStringList& Files, const QPoint& GlobalPoint);
    virtual void ToggleNotSave(TMorvaEditorSP* Editor);
    virtual void ToggleReadOnly(TMorvaEditorSP* Editor);
    virtual void SeparateTabSets(bool Horizontal);
    virtual void SetTopMost(bool On);
    virtual void RefreshAfterPrefs();
    virtual void RestoreLeftBarWidth();
    virtual void SaveAll();
    virtual void CheckFileAges();
    virtual void DocumentLoaded();
    virtual bool MouseWheelDown(Qt::KeyboardModifiers Shift, const QPoint& Position);
    virtual bool MouseWheelUp(Qt::KeyboardModifiers Shift, const QPoint& Position);
    virtual void UpdateBrowserActions(bool HasEditor, bool IsHiddenEditor, bool HasFile);
    virtual void ShowFileBytes();
    virtual void ShowStatusBarSettings();
    virtual void RefreshActiveEditor();
    virtual void CopyFromEditor(TMorvaEditorSP* Editor);
    virtual void BuildOpenedListMenu();
    virtual void ActivatePage(QWidget* Control);
    virtual void SetupOnShow();
    virtual void ApplyThemeOnShow();
    virtual void DiffMenuPopup(QMenu* Submenu, bool FromLink);
    virtual void UnlockAllTabs();
    virtual void ToggleTabLock();
    virtual void UpdateTopMostIndicator();
    virtual TImageList* GetImageList();
    virtual int OpenFileSearch(const QString& Folder);
    virtual void UpdateHTMLToolbar();
    virtual bool IsFloatingWindow();
    virtual void BuildWindowMenu(QMenu* ForMenu);
    virtual void PageEntered(QWidget* Page);
    virtual void SetDiffActionImages();
    virtual void SendMail();
    virtual void BuildUserTagMenu();
    // The HTML operations 1 to 22 of the HTML commands; the base does nothing.
    virtual void HTMLOperation(int Number);
    virtual void EditCopy();
    virtual void EditCut();
    virtual void EditPaste();
    virtual void EditSelectAll();
    virtual void SetTemporaryWordHighlight(QObject* Sender);
    virtual void AdjustCreateParams();
    virtual void FormCreateFirst();
    virtual void FormCreateSecond();
    virtual void CommentLines();
    virtual void UncommentLines();
    virtual void UpdateFileActions();
    virtual void FormResized();
    // Whether the desktop session may end; the session-end handling asks it after the close question.
    virtual bool QueryEndSession();
    virtual void UpdateSaveActions(TMorvaEditorSP* Editor);
    // Opens a page: an empty untitled one for an empty name; none when the file was open already and
    // has been dealt with there.
    virtual TMorvaEditorSP* NewEditor(const TOpenRequest& Request);
    virtual void StartFileCompare(int First, int Second);
    virtual int ShowBrowserPreview(bool Flag);
    virtual TMorvaEditorSP* GetEditor(int Index);
    virtual TMorvaEditorSP* GetPartnerEditor(TMorvaEditorSP* Editor);
    virtual TMorvaEditorSP* GetMainEditor(TMorvaEditorSP* Editor);
    virtual void EditorActivated(QTabWidget* TabSet, TMorvaEditorSP* Editor, int Index);
    virtual void UpdateShareLabel();
    virtual QWidget* ConnectEditorEvents(TMorvaEditorSP* Editor, bool On);
    virtual QWidget* GetPage(QTabWidget* TabSet, int Index);
    virtual int GetMenuAreaHeight();
    virtual void CheckFirstSetTabItem(QAction* Item);
    virtual void CheckTabSetItem(QAction* Item, bool Flag);
    virtual void AddWindowMenuForm(QWidget* Form, QMenu* Submenu, int Mode, int State);
    virtual void EditorSelectionChange(TMorvaEditorSP* Editor);
    virtual int GetCaptionAreaHeight();
    virtual int GetTabAreaWidth();
    virtual bool HasSeveralPages();
    virtual bool CanSwitchEditor();
    virtual void ResetPageToUntitled(TMorvaEditorSP* Editor);
    virtual void CloseFailedPage(TMorvaEditorSP* Editor);
    virtual void ApplyFountainIndex(TMorvaEditorSP* Editor, int Index);
    virtual TMorvaEditorSP* GetActiveEditor();
    virtual void UpdateLockKeyLabels();
    virtual void OpenDroppedFiles(TMorvaEditorSP* Target, const QStringList& Files);
    virtual void CheckWindowListItem(QAction* Item);
    virtual void ShowDiffTools(bool Visible);
    virtual void FirstSetTabMenuClick(QAction* Item);
    virtual void SecondSetTabMenuClick(QAction* Item);
    virtual void OpenedListClick(QAction* Item);
    virtual void WindowListClick(QAction* Item);
    virtual void OpenedListClickFromOther(QAction* Item);
    virtual void WindowListClickFromOther(QAction* Item);
    virtual void SetFountainByIndex(TMorvaEditorSP* Editor, int Index);
    virtual void UpdateStatusLabels(TMorvaEditorSP* Editor, int Flag);
    // The edit-mode label shows the editor's insert or overwrite mode.
    virtual void ShowInsertModeLabel(TMorvaEditorSP* Editor);
    virtual void WindowShadeClick();
    virtual void UpdateSplitActions(QWidget* Page, bool IsComparePage, bool IsPreviewPage);
    virtual void RemoveUnusedMenuItems();
    virtual bool IsLeftBarVisible();
    virtual void ShowDocumentInLeftBar(TMorvaEditorSP* Editor, bool Flag);
    virtual void NextEditor();
    virtual void PrevEditor();

    // ---- what the handlers run --------------------------------------------------------------
    void FormCreate();
    void FormShow();
    void FormActivate();
    // The desktop session wants to end: ShutdownPending, the close question of every document
    // (MayInteract: the user may be asked), then QueryEndSession. False keeps the program running.
    bool AnswerSessionEnd(bool MayInteract);
    // The end of the session the program agreed to (the session manager's quit): nothing more is
    // asked and no window closes, the program ends at once (HaltAtShutdown).
    void WMEndSession(TMessage& Message);
    // The close question of the window; the layers that hold documents ask about them.
    virtual bool FormCloseQuery();
    // The settings-changed handling of WM_PREFSCHANGED.
    void PrefsChanged();
    // The number-input result of WM_GYOINFO (kind, value) on the editor Target names (none: the
    // active editor).
    void NumberInputReceived(WPARAM Target, const TGyoInfo& Info);
    // The tray callback of WM_TRAYNOTIFY with the mouse message.
    void TrayNotify(LPARAM MouseMessage);
    // The main window's caption says " - 記録中" while a key macro is recorded, once it is up.
    void UpdateMacroCaption();
    // Find next and previous are enabled exactly when the window has a find text.
    void UpdateFindActions();
    // Text becomes the window's find text, matching case, and is searched for in the editor.
    void SetQuickFind(TMorvaEditorSP* Editor, const std::string& Text);
    // The editor takes the colouring of the index.
    void SetEditorFountainIndex(TMorvaEditorSP* Editor, int Index, bool Flag);
    // The bookmark items show which of the ten bookmarks the editor's document has.
    void CheckBookmarkMenus(TMorvaEditorSP* Editor);
    // Commands that depend on the active editor refresh their state.
    void RefreshActions();
    // The base of EditorActivated: the status cells, the edit commands and the document commands
    // follow the editor (none: those commands are off).
    void RefreshActiveState(TMorvaEditorSP* Editor);
    // Splits or joins the page, then the split commands follow it.
    void ApplySplitState(TTBXMorvaDragPanel* Page);
    // The form's wheel and resize events: the wheel hooks with a copy of the position, FormResized.
    bool FormMouseWheelDown(Qt::KeyboardModifiers Shift, QPoint Position);
    bool FormMouseWheelUp(Qt::KeyboardModifiers Shift, QPoint Position);
    void TntFormResize();
    // The key-macro recorder works on the editor.
    void TargetKeyMacro(TMorvaEditorSP* Editor);
    void EditorChange(TMorvaEditorSP* Editor);
    void EditorEnter(TMorvaEditorSP* Editor);
    void EditorKeyUp(TMorvaEditorSP* Editor, int Key, Qt::KeyboardModifiers Shift);
    void EditorKeyDown(TMorvaEditorSP* Editor, int Key, Qt::KeyboardModifiers Shift);
    // Runs after the editor has handled the move (X, Y in its text area), only for the active editor:
    // a drag with the left button selects a box while Shift or Ctrl is held, else the normal way; the
    // pointer is the hand over a link that a double click opens (FKidoBrowser for a URL, FKidoMailer
    // for a mail address), else the editor's own cursor for its pointer state.
    void EditorMouseMove(TMorvaEditorSP* Editor, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y);
    void UpdateSelectionDependentActions();
    // The edit commands follow the focused one-row editor, else the editor: undo, redo, selection,
    // read-only state and a URL at the caret.
    void UpdateEditActions(TMorvaEditorSP* Editor);
    // The paste commands follow what the clipboard offers.
    void UpdatePasteActions();
    void ApplyMainToolbarVisibility();
    void FitMenuPanel();
    void ApplyCaptionButtons();

    // The editors of the window's pages, first tab set first.
    QList<TMorvaEditorSP*> PageEditors();

    // ---- find and replace
    // A tool dialog holds the window, or a file dialog runs over it.
    bool IsDialogOpen() const;
    // Searches the editor with the window's find state and shows the find text in the
    // incremental-search box; whether a hit was found.
    bool SearchActiveString(TMorvaEditorSP* Editor);
    // The window's find (WM_DEFERREDFIND) and replacement (WM_DEFERREDREPLACE) on the editor whose
    // handle wParam is.
    void FindRequested(const TMessage& Message) override;
    void ReplaceRequested(const TMessage& Message) override;
    // A search across the tabs starts at the editor the request names.
    using TPinlBasicForm::RememberSearchStart;
    void RememberSearchStart(WPARAM Target) override;

    // ---- loading a document into a tab
    // Whether the editor's page is an untouched empty document that may take the file being opened;
    // a page it accepts is marked, so that a second file does not take it too.
    bool MayReuseActiveTab(TMorvaEditorSP* Editor);
    // The same-file check, the remembered caret, then LoadChecked.
    bool OpenFileInEditor(TMorvaEditorSP* Editor, const QString& FileName, int Line, int Column,
                          const std::string& SearchText, int OptionCode, int GrepLine, int StoredEncoding, int Encoding,
                          int OpenMode, int Quiet);
    // The checks before a load (existence, read-only, other programs' locks, size) and its start.
    bool LoadChecked(TMorvaEditorSP* Editor, const QString& FileName, int Line, const std::string& SearchText,
                     int OptionCode, int Column, int StoredEncoding, int Encoding, int OpenMode, int Quiet);
    bool StartLoad(TMorvaEditorSP* Editor, const QString& FileName, int Quiet, int Encoding);
    // Kinds and button sets of notice_codes. Answers a modal result.
    int ShowNotice(const QString& Text, int Kind, int Buttons);
    // A question of the window (a notice of ShowNotice, the same-file choice) waits for its answer
    // (hand-overs wait with it).
    bool NoticeShown() const { return FNoticesShown > 0; }
    // Held while a question of the window waits for its answer: the pages paint meanwhile, even
    // inside a tab-set update, and NoticeShown holds.
    class TQuestionScope {
    public:
        explicit TQuestionScope(TTabEditorBasicForm& Window);
        ~TQuestionScope();
        TQuestionScope(const TQuestionScope&) = delete;
        TQuestionScope& operator=(const TQuestionScope&) = delete;

    private:
        TTabEditorBasicForm& FWindow;
    };
    // The notice a load left pending: the reopen dialog after a failed conversion, the encoding
    // choice after an undecided detection (both modeless), else the text in an information box.
    void ShowLoadNotice(TMorvaEditorSP* Editor);
    // Opens dropped files, the first into Target when it may be reused.
    void OpenFileList(TMorvaEditorSP* Target, const QStringList& Names);
    // The active editor when it may take a file, else the editor of a new empty tab.
    TMorvaEditorSP* GetImportTargetEditor();
    // A file chosen from a menu (history, favourites).
    void OpenChosenFile(const QString& FileName);
    // After a load that failed or was cancelled.
    virtual void AbandonTabLoad(TMorvaEditorSP* Editor);
    // The pages paint while a question waits for its answer (Asking), even inside a tab-set update.
    virtual void PaintPagesWhileAsking(bool Asking);
    // The folder and the document go to the top of the recent lists.
    virtual void AddRecentFolder(const QString& Folder);
    virtual void AddRecentDocumentAndRefresh(const QString& FileName);

    // The message box of ShowNotice; replaceable for tests.
    std::function<int(const QString& Text, int Kind, int Buttons)> ShowNoticeBox;
    // The document services' same-file check: true when the file was open already and that was
    // handled. None: every file is loaded.
    std::function<bool(TMorvaEditorSP* Editor, const QString& FileName, int Encoding, int GrepLine, int Line,
                       int OpenMode, int OptionCode)>
        ActivateOpenDocument;
    // How another program lets the file be opened (0 freely, 1 not for writing, 9 not at all);
    // replaceable for tests.
    std::function<int(const QString& FileName)> FileOpenModeProbe;
    // The remembered caret and view of a file; false when none is remembered.
    std::function<bool(const QString& FileName, int& Row, int& Col, int& TopRow, int& TopCol)> ReadCaretHistory;

protected:
    void FormCreated() override;
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    // Adds a command under its name to a menu (none: to the window only).
    QAction* AddAction(const QString& Name, const QString& Caption, const QKeySequence& Shortcut, QMenu* Menu);

private:
    // A wheel turn over a document editor, in the steps of the settings; false leaves it to the
    // editor.
    bool EditorWheel(TMorvaEditorSP* Editor, const QWheelEvent& Event);
    int FWheelRemainder = 0;
    int FNoticesShown = 0;

    void BuildContents();
    void BuildCommands();
    void InstallMessageHandlers();

    std::map<QString, QAction*> FActions;
};

// The window family: the main window and the forms of TTabEditorBasicForm's descendants.
TTabEditorBasicForm* AsEditorWindow(QObject* Form);
// A new tab page in the main window for the request; null when none was made.
TMorvaEditorSP* OpenInNewTab(const TOpenRequest& Request);
