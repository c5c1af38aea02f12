#pragma once
// The editor's one main window: the two tab sets of document pages, the tab popup and the tab
// commands, the side panel's sheets, the caption by which a second start recognises it, the close
// question and the close work that runs once, and the window's own messages.
#include "mainwindow/ImageHiddenForm.h"
#include "services/TabItems.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <map>
#include <memory>

class QAbstractItemView;
class QComboBox;
class QDialog;
class QPrinter;
class QLabel;
class QListWidget;
class QMenu;
class QToolBar;
class QToolButton;
class QTreeView;
class QFileSystemModel;
class TFindStoreComponent;
class TMorvaUnicodeStrGridShell;
class TTBXMorvaDragPanel;
class TTabSets;
class TOwnedHint;
class THtmlColorPalette;
class TMorvaUnicodeFolderDialog;
enum class THintKind;

// The colour value that clears a tab's colour.
inline constexpr int kNoTabColor = 0x1FFFFFFF;

class TKestMainForm : public TQuFormHidden {
    Q_OBJECT
public:
    explicit TKestMainForm(QWidget* Parent = nullptr);
    ~TKestMainForm() override;

    QTabWidget* FFirstTab;
    // The tab sets' pages, lookups, locks and closing.
    TTabSets* FTabSets;
    // The find string and options the windows share.
    TFindStoreComponent* FindStoreComponent1;
    // The window is fully up, not closing and not recording: a second start hands its names over.
    bool IsReadyForHandOver() const;
    // How many times the close work was asked for; it runs on the first.
    int CloseCount() const { return FCloseCount; }
    // Set when an exit closed every document: whether they reopen at the next start. The exit's store
    // writes it, with the documents' list, among the rest of its settings.
    std::optional<bool> PendingExitReopen;

    // Asks whether a modified document is saved before its page closes: mrYes, mrNo or mrCancel;
    // replaceable for tests.
    std::function<int(TMorvaEditorSP* Editor)> AskSaveDocument;
    // Asks whether the documents changed by another program are read again: mrYes reloads them;
    // replaceable for tests.
    std::function<int(const QString& Question)> AskReloadChangedDocuments;
    // The file-age tick: every page whose document changed on disk is listed in one question, then
    // reloads (keeping the caret) or keeps its text and takes the file's new time.
    void CheckFileAges() override;
    void CheckChangedDocuments();
    // The close-style question (TFormTaskTrayConfirm): 0 exit, 2 store, 3 close and store, 4 cancel;
    // replaceable for tests.
    std::function<int()> AskExitStyle;
    // The exit question with the reopen choice (TFormConfirmExit): true for yes, which sets Reopen to
    // the check box; replaceable for tests.
    std::function<bool(bool& Reopen)> AskConfirmExit;
    // Saves the document under its name, or asks for one.
    void SaveDocument(TMorvaEditorSP* Editor);

    void FormCreateFirst() override;
    void FormCreateSecond() override;
    // The main window's own creation steps, after the base's first and second steps.
    void MainFormCreateFirst();
    void MainFormCreateSecond();
    // The window's placement is written at shutdown: section Oya.
    void SaveWindowPlacement() override;
    // Section Oya: the window state (2 maximised, else 0) and, for a normal window, its place and size;
    // a rolled-up window writes the height it rolls down to.
    void SaveMainWindowGeometry();
    void AfterShow() override;
    // The theme of the settings, told to every editor window.
    void ApplyThemeOnShow() override;
    void CloseActiveTab() override;
    void SaveAll() override;
    // Every modified document is saved, each once: the second set's pages show their twins' documents.
    void SaveAllDocuments();
    TMorvaEditorSP* NewEditor(const TOpenRequest& Request) override;
    // The stored bookmarks of the document once its load has ended.
    void EditorReadEnd(TMorvaEditorSP* Editor) override;
    QWidget* GetPage(QTabWidget* TabSet, int Index) override;
    QTabWidget* GetItemTabSet(const TTabItem& TabItem) override;
    void ConnectTabEvents(bool On) override;
    void SeparateTabSets(bool SideBySide) override;
    // Joins the tab sets when they are split in that arrangement, else splits them.
    void SeparateTabSetsImpl(bool SideBySide);
    // The tab-sorting dialog's order: page handles as decimal texts.
    void ApplyTabOrder(const QStringList& Handles) override;
    void BuildOpenedListMenu() override;
    // The settings also decide how the tab sets look and behave, and whether the side panel shows.
    void RefreshAfterPrefs() override;
    // A favourites list dialog closed: the side panel takes its width again.
    void RestoreLeftBarWidth() override;
    // The colouring settings changed: the colouring menu, then every editor's colouring.
    void RefreshColouring() override;
    // The compare menu is built while a compare page shows, emptied otherwise.
    void ShowDiffTools(bool Visible) override;
    // Opens a compare page of the documents of the two pages; pages gone by now open nothing.
    void CompareDocuments(TWindowHandle First, TWindowHandle Second) override;
    void AbandonTabLoad(TMorvaEditorSP* Editor) override;
    void PaintPagesWhileAsking(bool Asking) override;
    void ActivateTabInFirstSet(int TabItem, int Index) override;
    bool CanSwitchEditor() override;
    void NextEditor() override;
    void PrevEditor() override;
    // The next or previous entry of the side panel's list when the panel shows and the focus is not
    // in a document editor; else the next or previous page of the first set.
    void SelectNextEditor();
    void SelectPrevEditor();
    // The editor's page comes forward in its tab set and its tab shows its state.
    void EditorActivated(QTabWidget* TabSet, TMorvaEditorSP* Editor, int Index) override;
    void EditorActivatedImpl(QTabWidget* TabSet, TMorvaEditorSP* Editor, int Index);
    bool FormCloseQuery() override;
    // The key macro's state: 0 none, 1 recording, 2 recorded, 3 playing.
    int KeyMacroState() override;
    bool CloseChosenPage(QWidget* Page) override;
    // The shade message shades the window or brings it back.
    void WindowShadeChanged() override;
    // The session may end once the documents were asked about: the close work saves the settings.
    bool QueryEndSession() override;

    // The close question: the close style (Shift held or the tray menu's exit skip it), the exit and
    // reopen questions, then every document. False keeps the window.
    bool MainWindowCloseQuery();
    // The close work, once: caption back to not ready, tray icon removed, histories and window state
    // written.
    void MainFormClose();

    // ---- hooks of the base form answered for both tab sets and the side panel ---------------------
    void EraseFindMarks() override;
    void SwitchTabSetFocus() override;
    // Over a side-panel list the wheel scrolls that list one line; over an editor, the editor.
    bool MouseWheelDown(Qt::KeyboardModifiers Shift, const QPoint& Position) override;
    bool MouseWheelUp(Qt::KeyboardModifiers Shift, const QPoint& Position) override;
    void CheckFirstSetTabItem(QAction* Item) override;
    void CheckTabSetItem(QAction* Item, bool Flag) override;
    // The tab lists: the tab whose index is the item's Tag, in the set the list stands for; the list of
    // open documents takes the second set when the active editor is there.
    void FirstSetTabMenuClick(QAction* Item) override;
    void SecondSetTabMenuClick(QAction* Item) override;
    void OpenedListClick(QAction* Item) override;
    int GetCaptionAreaHeight() override;
    bool HasSeveralPages() override;
    // The active editor is a document editor and more than one document page of the first set counts.
    bool HasSeveralDocumentPages();
    void CheckWindowListItem(QAction* Item) override;
    // The base's caption; then the twin page in the other tab set takes the page's state.
    void UpdatePageCaption(TMorvaEditorSP* Editor) override;
    // The base's toggle; then the tab is redrawn and the twin takes the editor's state.
    void ToggleNotSave(TMorvaEditorSP* Editor) override;
    void ToggleReadOnly(TMorvaEditorSP* Editor) override;
    // The page's partner in the other tab set takes its name, caption, a set modified mark and the
    // editor's protection and read-only state; both tabs are redrawn.
    void SyncTwinPage(TMorvaEditorSP* Editor);
    TMorvaEditorSP* GetActiveEditor() override;

    // ---- the tab sets ----------------------------------------------------------------------------
    // The editor of the page at Index of the second set (-1: the active page); null when none.
    virtual TMorvaEditorSP* GetSecondSetEditor(int Index);
    TMorvaEditorSP* GetFirstSetEditor() override;
    bool HasSecondTabSet() override;
    void JoinTabSets() override;
    void UnlockAllTabs() override;
    void ToggleTabLock() override;
    int TabItemIndex(const TTabItem& Item) const { return Item ? Item.Index : -1; }
    void ActivateTabByIndex(int Index);
    void ActivateTabByIndex2(int Index);
    void ActivateTabInSecondSet(int TabItem, int Index) override;
    static bool IsInSecondTabSet(const TTBXMorvaDragPanel* Page);
    bool EditorInSecondTabSet(TMorvaEditorSP* Editor) const;
    // The editor's tab becomes the active tab of its set.
    void ActivateItemTab(TMorvaEditorSP* Editor);
    // A page's entering and leaving mark it active or inactive.
    void SetPanelEvents(TTBXMorvaDragPanel* Page);
    void PanelEnter(TTBXMorvaDragPanel* Page);
    void PanelExit(TTBXMorvaDragPanel* Page);
    // The focus moved from one widget to another: the pages left and entered hear of it.
    void FocusMoved(QWidget* Old, QWidget* Now);
    // The colour of a tab and of its twin in the other set; kNoTabColor clears it.
    void SetTabColor(const TTabItem& Item, int Color);
    int TabColour(const TTabItem& Item) const;
    // The image index of a tab's page: its kind and state (locked, modified, read-only ...).
    int GetTabItemImageIndex(const TTabItem& Item) const;
    // The tab shows the image of its page, with its colour under it.
    void TBXTabItemDrawImage(const TTabItem& Item);
    // A new tab item shows its page's image.
    void SetupTabItemImage(const TTabItem& Item);
    // The first set's after-dock event: null unless armed; the tab sets run it for a page docked there.
    std::function<void(TTBXMorvaDragPanel* Page)> FirstTabOnAddDockClient;
    // A page docked into the first set takes the focus by message; the event is cleared again.
    void FFirstTabAfterAddDockClient(TTBXMorvaDragPanel* Page);
    // On: the first set's after-dock event is FFirstTabAfterAddDockClient; off: none.
    void ArmAfterAddDockClient(bool On);
    // The compare actions' images: top and bottom 114, side by side 113.
    void SetDiffActionImages() override;
    // Once the window was shown, a hint goes to the status bar's message item, ended by an ellipsis.
    void ApplicationEvents1Hint(const QString& Hint);
    // The program brought back from the taskbar restores a minimised main window.
    void ApplicationEvents1Restore();
    // The program became active in another of its windows: this window's activation work runs too.
    void ApplicationEvents1Activate();
    // With FWatchAcitive the open documents are compared with the disk when the program is activated.
    void CheckFileAgesOnActivate();
    // After the first showing: the status bar's message item shows the hint, ended by an ellipsis.
    void ShowApplicationHint(const QString& Hint);
    // The application's hint requests of this window's controls come to ApplicationEvents1ShowHint.
    void InstallHintRouter();
    // A control asks for its hint at a screen point: true when this window showed (or withheld) it.
    bool ApplicationEvents1ShowHint(QWidget* Control, const QPoint& ScreenPoint);
    // The hint of tabs, side lists, grids and page caption strips in the rich hint windows, and of
    // other controls in the normal one; over a tab the status bar's message item names the page.
    bool ShowTabHint(QWidget* Control, const QPoint& ScreenPoint);
    void HideTabHint();
    // The hint window now showing, or null.
    TOwnedHint* ShownHintWindow() const;
    // The control is a tab bar of one of the tab sets.
    bool IsTabControl(const QWidget* Control) const;
    // The stored find string and search options changed: this window's follow them.
    void FindStoreComponent1FindStringChange();

    // ---- the dialogs' show and close handlers ----------------------------------------------------
    // Each dialog appears over this window, wholly on this window's screen.
    void SaveDialog1Show(QWidget* Dialog);
    // The folder dialog also starts in the remembered folder when it was given none.
    void FolderDlg1Show(TMorvaUnicodeFolderDialog* Dialog);
    // After the folder dialog: the stay-on-top state it suspended comes back.
    void FolderDlg1Close();
    // The page set-up of the printer the print commands use, modal over this window.
    void ActionPrinterSetupExecute();
    void PrinterSetupDialogShow(QWidget* Dialog);
    // After the page set-up: the window takes the focus back, with its active page.
    void PrinterSetupDialogClose();
    // Runs the page set-up dialog modally and answers its result; replaceable for tests.
    std::function<int(QDialog& Dialog)> RunPrinterSetupDialog;
    // The printer whose page the set-up chooses; made on first use.
    QPrinter* Printer();

    // ---- the browser preview and the colour palette ----------------------------------------------
    void UpdateBrowserActions(bool HasEditor, bool IsHiddenEditor, bool HasFile) override;
    int ShowBrowserPreview(bool Flag) override;
    void ActionIEExecute();
    void ActionNNExecute();
    THtmlColorPalette* MorvaColorPalette1 = nullptr; // made when first shown
    void MorvaColorPalette1MouseMove(const QPoint& At);
    void MorvaColorPalette1MouseUp(Qt::MouseButton Button);
    // The palette opens for the active editor under its toolbar button, or beside the window.
    void ShowHTMLColorPalette();

    // ---- the HTML menu and toolbar -------------------------------------------------------------------
    QMenu* mnuHTML;
    QToolBar* SpTBXDockHTML;
    QMenu* SpTBXSubmenuItemUserTag;
    // Shown exactly when FShowHTMLMenu is 0; the toolbar toggle shows or hides it by hand.
    void UpdateHTMLToolbar() override;
    // The ten user tags as items of the user tag submenu, with the user's shortcuts.
    void BuildUserTagMenu() override;
    void HTMLOperation(int Number) override;
    // Runs the HTML command of that name on the window's document.
    void RunHtmlCommand(const QString& Name);

    // ---- the tab popup and the tab commands ---------------------------------------------------------
    QMenu* TBXPopupSPTab;
    QMenu* SpTBXTabColor;
    QWidget* TBXColorPalette1;
    QMenu* mnuPopReOpen;
    QToolButton* SpTBXItemTabAll;
    QToolButton* SpTBXItemTabLeft;
    QToolButton* SpTBXItemTabRight;
    // Remembers the tab the popup opens on and enables the file items for a page with a file.
    void TBXPopupSPTabPopup(QTabWidget* TabSet, int Index);
    // For the remembered popup tab: its editor, and the file items enabled only for a page with a file.
    void PrepareTabPopup();
    void TabMiddleClick(QTabWidget* TabSet, int Index);
    // The tab, tab set and editor the popup was opened on.
    TTabItem PopupTabItem() const;
    void ActionCloseFirstTabExecute();
    void ActionCloseSecondTabExecute();
    void ActionPopCloseExecute();
    void ActionTabCloseOtherTabExecute();
    void ActionTabRightCloseExecute();
    void ActionTabLefttCloseExecute();
    void ActionTabCloseNoEditTabExecute();
    void ActionAllTabCloseExecute();
    void ActionAllTabCloseMenuExecute();
    // The tab bars' scroll items: the previous or next tab of the first set, or of the second.
    void ActionSPTab1LeftExecute();
    void ActionSPTab1RightExecute();
    void ActionSPTab2LeftExecute();
    void ActionSPTab2rightExecute();
    // The tab-colour submenu opens: the palette marks the popup tab's colour.
    void SpTBXTabColorPopup();
    void ActionNextTabExecute();
    void ActionPrevTabExecute();
    void ActionPopFileInfoExecute();
    void ActionFilePopNameCopyExecute();
    void ActionFilePopPathCopyExecute();
    void ActionPopFileFolderExecute();
    void ActionAddFavoriteDocExecute();
    void TBXColorPalette1Change(int Color);
    void SpTBXItemNoTabColorClick();
    // The list of all tabs: the pages of the first set, a separator, the floating windows.
    void SpTBXItemTabAllPopup(QMenu* Menu);
    // The second set's list of all tabs: the same pages, chosen in the second set.
    void SpTBXItemTabAllPopup2(QMenu* Menu);

    // ---- the side panel ---------------------------------------------------------------------------
    // The sheets, their captions and what they hold are built by PrepareSidePanel before the panel
    // first shows, and until then the pointers to them are null.
    QWidget* SpTBXTabSheetFile = nullptr;
    QWidget* SpTBXTabSheetRireki = nullptr;
    QWidget* SpTBXTabSheetDrive = nullptr;
    TMorvaUnicodeStrGridShell* ListBoxFavFile = nullptr;
    QComboBox* SpTBXComboFav = nullptr;
    QComboBox* SpTBXComboFilter2 = nullptr;
    QLabel* TBXMorvaLabelFavDir = nullptr;
    QToolButton* TBXButtonShellListViewFavUp = nullptr;
    QToolButton* TBXButtonShellListViewFavReload = nullptr;
    TMorvaUnicodeStrGridShell* ShellListViewFav = nullptr;
    TMorvaUnicodeStrGridShell* ListViewOneTime = nullptr;
    TMorvaUnicodeStrGridShell* ListViewHistory = nullptr;
    QTreeView* ShellTreeViewQu1 = nullptr;
    QFileSystemModel* ShellTreeModel = nullptr;
    QComboBox* SpTBXComboFilter = nullptr;
    TMorvaUnicodeStrGridShell* ShellListView1 = nullptr;
    QToolButton* TBXButton2 = nullptr;
    QToolButton* TBXButton1 = nullptr;
    // The documents of this run, newest first, each once.
    QStringList OneTimeList;
    void ShellTreeViewQu1Change();
    // The filter or the reload button of the drive sheet: the folder is remembered, its files listed.
    void SpTBXComboFilterChange();
    void TBXButton2Click();
    // Reloads the folder tree.
    void TBXButton1Click();
    void RefreshShellFileList();
    void ReloadShellTree();
    // Enter in a side list opens like the double click; Enter in a filter combo is swallowed.
    bool ShellListView1KeyPress(TMorvaUnicodeStrGridShell* Grid, int Key);
    bool ShellListViewFavKeyPress(int Key);
    bool SpTBXComboFilterKeyPress(int Key);
    bool SpTBXComboFilter2KeyPress(int Key);
    void OpenShellListItem(TMorvaUnicodeStrGridShell* Grid);
    void ShellListViewFavDblClick();
    void ShowFavouriteFolder(const QString& Folder);
    void SpTBXComboFavChange();
    void SpTBXComboFilter2Change();
    void TBXButtonShellListViewFavReloadClick();
    void TBXButtonShellListViewFavUpClick();
    // The favourite folders pane changed size: the folder label is shortened to its new width.
    void TBXToolWindowFavPnlResize();
    void ShellListViewFavChangeFileDir();
    void HideSidePanel();
    void FocusSidePanelTab(int Index);
    // The list that the side panel's sheet shows and focuses.
    QAbstractItemView* SidePanelList(int Sheet) const;
    void AddOneTimeEntry(const QString& Path);
    void ShowHistory(const QString& Path);
    void FillFavouriteFiles();
    void FillFilterCombos();
    // The side panel's lists, combos and tree in the editor colours; its fonts.
    void ApplySidePanelLook();
    // While the side panel shows: its look, the favourite files, the history and the filter combos
    // again (after the settings changed).
    void RefreshSidePanel();
    void FillFavouriteFolderCombo();
    void ShowSidePanel();
    // Builds the sheets' lists, combos and tree once, filled from the settings and this run's lists.
    void PrepareSidePanel() override;
    void RestoreSidePanelWidth() override;
    void StoreSidePanelSizes() override;
    void LayOutSidePanelHeights() override;
    void DropFilesAt(const QStringList& Files, const QPoint& GlobalPoint) override;
    // Names dropped on the favourite files grid become favourite files, on the favourite folders combo
    // favourite folders; false when the point is over neither.
    bool DropOnSidePanel(const QPoint& GlobalPoint, const QStringList& Files);
    bool HasFloatingLeftBar() override { return true; }
    // The first showing lays the tab bars out, opens the side panel on its stored sheet and unlocks
    // tab updates; every showing refreshes the window.
    void ShowMainWindowFirstTime();
    // Once, at the first showing: the side panel opens on its stored sheet (prepared when it is the
    // drive sheet).
    void SelectStartSidePanelTab();
    // Makes Sheet the panel's current sheet; before the sheets are made, the one they open on.
    void SelectSidePanelSheet(int Sheet);

    // ---- close and destroy --------------------------------------------------------------------------
    // The close handler: the close work once, then the drop target withdrawn.
    void FormClose();
    // Once: the instance lock released, the tray window gone, the watcher stopped, the program ended.
    void FormDestroy();
    // The close work, once: the tray icon, the side panel's sizes, the settings, histories and window
    // placement written.
    void MainFormClosing();
    // The settings, histories and window geometry as the program ends; failures are ignored.
    void StoreExitSettings();
    // The instance lock released, the tray window gone, the watcher stopped, the program ended.
    void MainFormDestroyed();
    void StartFileWatcher();
    void StopFileWatcher();
    // The clipboard changed while this window watches it: every ready editor window refreshes its
    // paste commands.
    void HandleDrawClipboard();

protected:
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void BuildTabCommands();
    void BuildTabPopup();
    // Empties the menu and lists every page, then every floating window; a choice activates it in
    // the first set or the second.
    void FillAllTabsMenu(QMenu* Menu, bool FirstSet);
    void BuildColorPalette();
    void BuildHTMLMenu();
    void BuildPrinterSetup();
    std::shared_ptr<QPrinter> FPrinter;
    void BuildFileSheet();
    void BuildHistorySheet();
    void BuildDriveSheet();
    void BuildSidePanelCorner();
    // The first-set index of the popup tab (a second-set tab stands for its partner).
    int PopupFirstSetIndex() const;
    void WatchTabBar(QTabWidget* TabSet);
    void ScrollTabBar(QTabWidget* TabSet, int Step);
    // The next (Step 1) or previous (-1) entry of the focused side-panel list; false when the side
    // panel is hidden or the focus is not in one of its lists.
    bool SelectSidePanelEntry(int Step);
    void SelectPage(int Step);

    TTabItem FPopupItem;
    QPointer<TMorvaEditorSP> FPopupEditor;
    QPointer<TTBXMorvaDragPanel> FPopupPage;
    bool FMainWindowShown = false;
    bool FDestroyed = false;
    bool FShellTreeBuilt = false;
    bool FSidePanelBuilt = false;
    int FSidePanelSheet = 0;
    int FCloseCount = 0;
    bool FSettingsSavedAtClose = false;
    bool FCloseQueryRunning = false;
    bool FTabEventsConnected = true;
    // The hint windows by kind, made when first needed, and the one showing.
    std::map<THintKind, QPointer<TOwnedHint>> FHintWindows;
    QPointer<TOwnedHint> FShownHint;
    TOwnedHint* HintWindow(THintKind Kind);
};
