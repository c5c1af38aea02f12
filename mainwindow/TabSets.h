#pragma once
// The main window's two tab sets and their pages: page identity by Tag, the pairing of a first-set
// page with its view in the second set, the lookups between editors, pages, tab items and tab sets,
// the making of document pages, the redraw locks every multi-tab operation holds, and closing a page.
//
// A tab item is a tab of one tab set, named by the set and its index. The page is the tab's widget.
#include "services/TabItems.h"

#include <QObject>
#include <QPointer>
#include <QTabWidget>

#include <functional>

class TKestMainForm;
class TMorvaEditorSP;
class TTBXMorvaDragPanel;
class TTBXMorvaEditorPanel;
class TTBXMorvaDiffPanel;
class TTBXMorvaDiffBasicPanel;
class TTBXMorvaPreviewPanel;

class TTabSets : public QObject {
    Q_OBJECT
public:
    // Tags of the first set start above this, those of the second set above twice this.
    static constexpr int kTagBase = 10000;

    explicit TTabSets(TKestMainForm& Form);

    QTabWidget* FirstTabSet() const;
    QTabWidget* SecondTabSet() const { return FSecondTab; }
    bool HasSecondTabSet() const { return !FSecondTab.isNull(); }

    // ---- identity
    // The Tag of a new first-set page: 10000 plus the page counter, counted up before use. Once the
    // counter would reach the second set's range the lowest number no page carries is used instead.
    int NextPageTag();
    int PageCounter() const { return FPageCounter; }
    void SetPageCounter(int Value) { FPageCounter = Value; }
    static bool IsInSecondTabSet(const TTBXMorvaDragPanel* Page);
    bool EditorInSecondTabSet(TMorvaEditorSP* Editor) const;

    // ---- lookups: nothing when the thing is missing
    TTBXMorvaDragPanel* GetEditorDragPanel(TMorvaEditorSP* Editor) const;
    TTabItem GetPanelTabItem(const TTBXMorvaDragPanel* Page) const;
    TTabItem GetEditorTabItem(TMorvaEditorSP* Editor) const;
    TTBXMorvaDragPanel* GetTabItemPage(const TTabItem& Item) const;
    QTabWidget* GetTabItemTabSet(const TTabItem& Item) const;
    TTBXMorvaDragPanel* FindPairedPanel(const TTBXMorvaDragPanel* Page) const;
    TTBXMorvaDragPanel* FindPairedPanelOfEditor(TMorvaEditorSP* Editor) const;
    TMorvaEditorSP* GetActiveEditorOfSet(QTabWidget* TabSet) const;
    QTabWidget* GetOtherTabSet(QTabWidget* TabSet) const;
    QTabWidget* GetCurrentTabSet() const;
    TMorvaEditorSP* ResolvePanelEditor(TMorvaEditorSP* Editor) const;
    // The pages of the main window in the order they were made.
    QList<TTBXMorvaDragPanel*> Pages() const;

    // ---- making pages
    struct TNewPage {
        TTBXMorvaEditorPanel* Page = nullptr;
        TMorvaEditorSP* Editor = nullptr;
    };
    // A document page. Tag -1 gives a new number; a page for the second set gets Tag + 10000 and, made
    // from a source page, shows the source's document. OpenedFile: the page is for a file being opened
    // (FSeparateFileOpen decides whether it stays active), else for a new document (FSeparateFileNew).
    TNewPage CreateEditorPage(QTabWidget* CurrentTabSet, bool ForComparing, int Tag, TTBXMorvaDragPanel* Source,
                              bool ForSecondSet, const QString& Caption, bool OpenedFile = false);
    // A compare page in the first set, or in the second (Tag then that of its first-set twin); Tag -1
    // gives a new number. The compare tools are shown. Made from a Source page, it shows the source's
    // documents before its tab is added.
    TTBXMorvaDiffPanel* CreateDiffPage(bool InSecondSet, int Tag, TTBXMorvaDiffBasicPanel* Source = nullptr);
    // A new compare page in the first set comparing the documents of two pages, found by their
    // window handles; null when either is missing.
    TTBXMorvaDiffPanel* CompareTwoPages(long long LeftHandle, long long RightHandle);
    // The preview page of a set: the one made earlier in this run when it still stands in that set,
    // else a new one (Tag as for compare pages) whose browser shows an empty page until a source comes.
    TTBXMorvaPreviewPanel* GetOrCreatePreviewPage(bool InSecondSet, int Tag);
    // The browser-preview command: the active document is shown in the preview page; with two sets,
    // one set shows the document and the other its preview.
    void TogglePreviewPage();
    // Hands the preview page its list of documents: the editor of every document page outside the
    // second set, the first set's in tab order, then the floating windows'.
    void CollectPreviewEditors(TTBXMorvaPreviewPanel* Page) const;
    // Puts the page into a new tab of the set and decides which tab stays active.
    void AddPageTab(QTabWidget* Target, QTabWidget* Current, TTBXMorvaDragPanel* Page, bool OpenedFile);
    // The tab shows the page's caption, hint and modified mark.
    void RefreshPageTab(TTBXMorvaDragPanel* Page);

    // ---- the second tab set
    // Separates the tabs into two sets, side by side or stacked; the same orientation again joins them.
    void ToggleSecondTabSet(bool SideBySide);
    // Gives every page of the first set its partner in the second.
    void FillSecondTabSet();
    // Closes the second set's pages (no question, partners untouched) and frees the set; with Focus
    // the first set's active editor takes the focus.
    void RemoveSecondTabSet(bool Focus);
    bool SecondTabSetReady() const { return FSecondReady; }
    bool SideBySide() const { return FSideBySide; }
    QWidget* TabSetSplitter() const { return FSplitter; }
    // A tab dragged from one place to another in one set moves in the other set too.
    void MirrorTabMove(QTabWidget* TabSet, int From, int To);
    // Puts the first set's tabs into the order of the page handles (decimal texts); the second set is
    // built again afterwards in its orientation.
    void ReorderTabsByHandles(const QStringList& Handles);

    // ---- tab-set options from the settings: dragging, heights, widths, close buttons
    void ApplyTabBarSettings();

    // ---- redraw locks: re-entrant, released on every path by their callers
    void LockTabRedraw(bool Deferred = false);
    void UnlockTabRedraw(bool Final = false);
    void BeginTabsUpdate();
    void EndTabsUpdate();
    bool TabRedrawLocked() const { return FTabRedrawLocked; }
    bool TabsUpdating() const { return FTabsUpdating; }
    // A question asked inside an update lets the tab sets paint until it is answered: a page shown for
    // the first time would otherwise stand unpainted behind it.
    void PaintWhileAsking(bool Asking);

    // ---- closing pages
    // Closes the page of the editor: the save question unless WithoutQuestion, the tab lock unless
    // IgnoreLock, the partner with ClosePartner. True when the page is gone or there was nothing to
    // close (a locked tab counts as closed); false when the user kept the document.
    bool CloseDocumentTab(TMorvaEditorSP* Editor, bool ClosePartner, bool WithoutQuestion, bool IgnoreLock,
                          bool Record);
    // Asks whether a modified document is saved: true when it may close.
    bool AskSaveBeforeClose(TMorvaEditorSP* Editor);
    // Closes the active page of a tab set and puts the other set's active page back.
    bool CloseActiveTabOfSet(QTabWidget* TabSet, TMorvaEditorSP* Editor, bool IgnoreLock);
    // Closes any page and keeps the active tabs of both sets where they were.
    bool CloseTabKeepActive(TMorvaEditorSP* Editor);
    // After a load that failed or was cancelled: a page chosen for reuse goes back to its empty state,
    // a page made for the load is closed.
    void AbandonTabLoad(TMorvaEditorSP* Editor);

    // Set by the exit while it closes the documents: no new empty document after the last tab, and
    // closed documents are recorded for reopening.
    bool FClosing = false;
    // What closing tells the parts that remember documents: the reopen lists and the caret memory.
    std::function<void(TMorvaEditorSP*)> OnRecordForReopening, OnWriteCaretHistory, OnWriteBookmarkHistory;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The documents whose save question a close asks: a modified document; of a compare page, each
    // modified pane when its documents will not come back as pages (filled from files, or the exit).
    QList<TMorvaEditorSP*> EditorsToAskBeforeClose(TMorvaEditorSP* Editor) const;
    // After a comparison: the tab state of the two source pages kept on the compare page, the source
    // pages closed, the compare page's partner made in the second set.
    void TakeOverComparedPages(TTBXMorvaDiffBasicPanel* Compare, TMorvaEditorSP* Left, TMorvaEditorSP* Right);
    // A compare page that closes (outside the exit) gives each pane's document a document page again.
    void GiveBackComparedDocuments(TTBXMorvaDiffBasicPanel* Compare);
    void ApplyTabBarSettings(QTabWidget* TabSet, bool WithWidths);
    // WM_TABSETUPDATE: the tab set measures and places its tabs again.
    void LayOutTabsAgain(QTabWidget* TabSet);
    void WatchTabSet(QTabWidget* TabSet);
    // Shows each tab's close button as the close-button setting asks.
    void RefreshCloseButtons(QTabBar* Bar);
    void SetRedraw(bool On);

    TKestMainForm& FForm;
    void ArrangeSecondTabSet();
    void AddSecondSetButtons();
    void FinishSecondTabSet();
    void SetWindowRedraw(bool On);
    // Gives a preview page the window's document list and the way back to a document.
    void ConnectPreviewPage(TTBXMorvaPreviewPanel* Page, QTabWidget* TabSet);
    // The second set's partner of a first-set preview page, showing the same document.
    void FillSecondPreviewPage(TTBXMorvaPreviewPanel* Source);
    bool FPreviewMade = false;
    bool FFillingPreview = false; // the preview command fills and activates the preview pages

    QPointer<QTabWidget> FSecondTab;
    QPointer<QWidget> FSplitter;
    bool FSecondReady = false;
    bool FSideBySide = true;
    bool FMirroring = false;
    int FPageCounter = 1;
    bool FTabRedrawLocked = false;
    bool FUnlockDeferred = false;
    bool FTabsUpdating = false;
};

// Holds a tab redraw lock for a scope.
class TTabRedrawLock {
public:
    explicit TTabRedrawLock(TTabSets& Sets, bool Deferred = false) : FSets(Sets) { FSets.LockTabRedraw(Deferred); }
    ~TTabRedrawLock() { FSets.UnlockTabRedraw(); }
    TTabRedrawLock(const TTabRedrawLock&) = delete;
    TTabRedrawLock& operator=(const TTabRedrawLock&) = delete;

private:
    TTabSets& FSets;
};

// Holds the tab-set update lock for a scope.
class TTabsUpdate {
public:
    explicit TTabsUpdate(TTabSets& Sets) : FSets(Sets) { FSets.BeginTabsUpdate(); }
    ~TTabsUpdate() { FSets.EndTabsUpdate(); }
    TTabsUpdate(const TTabsUpdate&) = delete;
    TTabsUpdate& operator=(const TTabsUpdate&) = delete;

private:
    TTabSets& FSets;
};
