/*
 * Keeps the main window's document tabs, in one tab set or in two that show the same pages as
 * twins. A page and its twin are tied by their tags, which differ by kTagBase; closing and compare
 * results reach the other set through that number, while tab moves are mirrored by position. New
 * pages get their callbacks and tag first and their tab afterwards. Closing goes through
 * CloseDocumentTab, which asks, records and then removes page and twin. Larger changes run with
 * tab events disconnected and drawing locked, and both have to be switched on again at the end,
 * also after an exception.
 */
#include "mainwindow/TabSets.h"

#include "base/store/FindStoreComponent.h"
#include "mainwindow/FloatingWindows.h"
#include "base/windows/FormGuards.h"
#include "mainwindow/KestMainForm.h"
#include "mainwindow/MenuItemHelpers.h"
#include "base/messages/MessageDialogs.h"
#include "mainwindow/PageKinds.h"
#include "mainwindow/WindowFamily.h"
#include "editor/MorvaEditorSPQuDummy.h"
#include "mainwindow/PageNames.h"
#include "platform/PostedMessage.h"
#include "settings/PrefsVariables.h"
#include "settings/PageCounter.h"
#include "base/controls/Splitters.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TBXMorvaEditorPanel.h"
#include "mainwindow/TBXMorvaPreviewPanel.h"
#include "mainwindow/TabCaptionStyle.h"
#include "mainwindow/TabCaptionText.h"
#include "base/windows/WindowHandles.h"
#include "mainwindow/WindowRefresh.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <set>

namespace {

// Runs work whose failure leaves what was made so far in place.
template <class F> void Swallowing(F&& Work) {
    // Only exceptions derived from std::exception stop here; anything else passes on to the
    // caller.
    try {
        Work();
    } catch (const std::exception&) {
    }
}

// Tab heights of the taller settings; 0 leaves the style's own height.
constexpr int kMoreTabHeight = 26, kMostTabHeight = 32;
// Below this width a tab counts as narrow and may hide its close button.
constexpr int kNarrowTabWidth = 80;
// The close-button modes: none, the active tab, the tab under the mouse, both of these, every tab,
// the active tab while the mouse is over it.
enum TCloseButtons { cbNone, cbActive, cbHovered, cbActiveOrHovered, cbEvery, cbActiveHovered };

// The low byte is red, the order of a Windows COLORREF: 0x0000FF gives pure red and 0xFF0000 pure
// blue.
QColor ColorOfBgr(int Bgr) { return QColor(Bgr & 0xFF, (Bgr >> 8) & 0xFF, (Bgr >> 16) & 0xFF); }

// The style decides on which side of a tab the close button sits, so the side is looked up on each
// call. The result is null for a tab that has no button there.
QWidget* CloseButtonOf(QTabBar* Bar, int Index) {
    const auto Side = QTabBar::ButtonPosition(Bar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, Bar));
    return Bar->tabButton(Index, Side);
}

// The history and reopening records in CloseDocumentTab need a document with a name of its own: a
// null editor, an empty name, the untitled name and a dummy editor all give false.
bool IsSavedUnderName(const TMorvaEditorSP* Editor) {
    return Editor && !Editor->FFileName.isEmpty() && Editor->FFileName != UntitledName() && !IsDummyEditor(Editor);
}

} // namespace

// The form is both the QObject parent and the reference the methods work through, so this object
// must not outlive it. The first tab set has to exist already, because it is wired up here; the
// second gets the same wiring in ToggleSecondTabSet.
TTabSets::TTabSets(TKestMainForm& Form) : QObject(&Form), FForm(Form) {
    connect(FirstTabSet()->tabBar(), &QTabBar::tabMoved, this,
            [this](int From, int To) { MirrorTabMove(FirstTabSet(), From, To); });
    WatchTabSet(FirstTabSet());
    ApplyTabBarSettings();
}

void TTabSets::WatchTabSet(QTabWidget* TabSet) {
    QTabBar* Bar = TabSet->tabBar();
    // Without tracking, Qt reports mouse moves only while a button is held, and the close buttons
    // that follow the mouse would not react.
    Bar->setMouseTracking(true);
    Bar->installEventFilter(this);
    connect(Bar, &QTabBar::currentChanged, this, [this, Bar, TabSet] {
        RefreshCloseButtons(Bar);
        // The compare tools and the split commands follow the kind of page shown.
        if (QWidget* Page = TabSet->currentWidget())
            FForm.PageEntered(Page);
    });
    // The index is turned into a page at once, because it stops being valid as soon as tabs move
    // or close; the rest of the close works with the page's main editor.
    connect(TabSet, &QTabWidget::tabCloseRequested, this, [this, TabSet](int Index) {
        if (auto* Page = GetTabItemPage({TabSet, Index}))
            CloseTabKeepActive(Page->GetMainEditor());
    });
    // ApplyTabBarSettings posts this message instead of calling LayOutTabsAgain directly, so the
    // tabs are measured after the new style has been taken up.
    TMessageHandlers::Of(TabSet).SetGuarded(WM_TABSETUPDATE, [this, TabSet](TMessage&) { LayOutTabsAgain(TabSet); });
}

QTabWidget* TTabSets::FirstTabSet() const { return FForm.FFirstTab; }

// ---- identity -------------------------------------------------------------------------------------

int TTabSets::NextPageTag() {
    // Tags of the first set run from kTagBase + 1 to 2 * kTagBase - 1. With the counter at 4 the
    // next page gets kTagBase + 5, and its twin in the second set carries 2 * kTagBase + 5.
    if (FPageCounter < kTagBase - 1)
        return kTagBase + ++FPageCounter;
    // Past 9999 pages the numbers of closed pages are used again, so that a first-set page never
    // reads as one of the second set.
    std::set<int> Used;
    // Pages being destroyed are not in this list, so their numbers are free at once. Tags of
    // second-set pages are collected too but lie above the range searched.
    for (const TTBXMorvaDragPanel* Page : Pages())
        Used.insert(Page->Tag);
    for (int Tag = kTagBase + 2; Tag < 2 * kTagBase; ++Tag)
        if (!Used.count(Tag))
            return Tag;
    // CompareTwoPages turns this into a null result, because the exception comes before its page
    // pointer is assigned.
    throw std::runtime_error("no free page number");
}

// The tag alone decides, without a look at the tab widgets, so the answer also holds for a page
// that has no tab yet.
bool TTabSets::IsInSecondTabSet(const TTBXMorvaDragPanel* Page) { return Page && Page->Tag > 2 * kTagBase; }

bool TTabSets::EditorInSecondTabSet(TMorvaEditorSP* Editor) const {
    return HasSecondTabSet() && IsInSecondTabSet(GetEditorDragPanel(Editor));
}

// ---- lookups --------------------------------------------------------------------------------------

TTBXMorvaDragPanel* TTabSets::GetEditorDragPanel(TMorvaEditorSP* Editor) const {
    try {
        // An editor being destroyed no longer counts as part of a page, unless it is a dummy
        // editor. Callers get null for it, the same as for a null editor or a failed lookup.
        if (!Editor || (Editor->IsDestroying() && !IsDummyEditor(Editor)))
            return nullptr;
        return PageOfWidget(Editor);
    } catch (const std::exception&) {
        return nullptr;
    }
}

TTabItem TTabSets::GetPanelTabItem(const TTBXMorvaDragPanel* Page) const {
    // The first set is searched before the second. A page with no tab in either, such as one still
    // being built, gives an empty item, which callers must test before using it.
    if (!Page)
        return {};
    for (QTabWidget* TabSet : {FirstTabSet(), FSecondTab.data()})
        if (TabSet)
            if (const int Index = TabSet->indexOf(const_cast<TTBXMorvaDragPanel*>(Page)); Index >= 0)
                return {TabSet, Index};
    return {};
}

TTabItem TTabSets::GetEditorTabItem(TMorvaEditorSP* Editor) const { return GetPanelTabItem(GetEditorDragPanel(Editor)); }

TTBXMorvaDragPanel* TTabSets::GetTabItemPage(const TTabItem& Item) const {
    // An item can be older than the last close, so its index is checked against the present count.
    // A widget that is not a drag panel gives null through the cast.
    if (!Item || Item.Index >= Item.TabSet->count())
        return nullptr;
    return qobject_cast<TTBXMorvaDragPanel*>(Item.TabSet->widget(Item.Index));
}

QTabWidget* TTabSets::GetTabItemTabSet(const TTabItem& Item) const {
    if (!Item)
        return nullptr;
    // The pointer is compared with the present tab sets before count() is called through it, so an
    // item kept from a removed second set gives null.
    if (Item.TabSet == FirstTabSet() || (FSecondTab && Item.TabSet == FSecondTab))
        return Item.Index < Item.TabSet->count() ? Item.TabSet : nullptr;
    return nullptr;
}

QList<TTBXMorvaDragPanel*> TTabSets::Pages() const {
    QList<TTBXMorvaDragPanel*> List;
    // A closed page stays a child of the form until its deferred deletion runs, so FDestroying
    // filters it out here. The search follows the widget tree, so do not rely on the list being in
    // tab order.
    for (TTBXMorvaDragPanel* Page : FForm.findChildren<TTBXMorvaDragPanel*>())
        if (!Page->FDestroying)
            List.append(Page);
    return List;
}

TTBXMorvaDragPanel* TTabSets::FindPairedPanel(const TTBXMorvaDragPanel* Page) const {
    if (!Page || !HasSecondTabSet())
        return nullptr;
    // The distance is the same in both directions: kTagBase + 3 looks for 2 * kTagBase + 3 and the
    // other way round. Changing a page's tag after it was made would cut it off from its twin.
    const int Wanted = Page->Tag > 2 * kTagBase ? Page->Tag - kTagBase : Page->Tag + kTagBase;
    for (TTBXMorvaDragPanel* Other : Pages())
        if (Other != Page && Other->Tag == Wanted)
            return Other;
    return nullptr;
}

TTBXMorvaDragPanel* TTabSets::FindPairedPanelOfEditor(TMorvaEditorSP* Editor) const {
    return FindPairedPanel(GetEditorDragPanel(Editor));
}

TMorvaEditorSP* TTabSets::GetActiveEditorOfSet(QTabWidget* TabSet) const {
    // Anything but the present second set, null included, is taken as the first set.
    QTabWidget* Set = TabSet == FSecondTab && HasSecondTabSet() ? FSecondTab.data() : FirstTabSet();
    auto* Page = qobject_cast<TTBXMorvaDragPanel*>(Set->currentWidget());
    return Page ? Page->GetCurrentEditor() : nullptr;
}

QTabWidget* TTabSets::GetOtherTabSet(QTabWidget* TabSet) const {
    // From the first set this gives null while there is no second; any other argument gives the
    // first.
    return TabSet == FirstTabSet() ? FSecondTab.data() : FirstTabSet();
}

QTabWidget* TTabSets::GetCurrentTabSet() const {
    if (!HasSecondTabSet())
        return FirstTabSet();
    TMorvaEditorSP* Editor = FForm.GetActiveEditor();
    // With no active editor the last one used decides, provided it is not being destroyed and the
    // first set still has tabs. If that fails too, the null editor leads to the first set.
    if (!Editor && FirstTabSet()->count() > 0 && FForm.FLastEditor && !FForm.FLastEditor->IsDestroying())
        Editor = FForm.FLastEditor;
    return EditorInSecondTabSet(Editor) ? FSecondTab.data() : FirstTabSet();
}

TMorvaEditorSP* TTabSets::ResolvePanelEditor(TMorvaEditorSP* Editor) const {
    // Maps a second-set editor to the main editor of its twin in the first set, and a side editor
    // to the main editor of its own page. An editor without a page comes back unchanged.
    TTBXMorvaDragPanel* Page = GetEditorDragPanel(Editor);
    if (!Page)
        return Editor;
    if (EditorInSecondTabSet(Editor))
        if (TTBXMorvaDragPanel* Partner = FindPairedPanel(Page); Partner && Partner->GetMainEditor())
            return Partner->GetMainEditor();
    return Page->GetMainEditor() ? Page->GetMainEditor() : Editor;
}

// ---- making pages ---------------------------------------------------------------------------------

TTabSets::TNewPage TTabSets::CreateEditorPage(QTabWidget* CurrentTabSet, bool ForComparing, int Tag,
                                              TTBXMorvaDragPanel* Source, bool ForSecondSet, const QString& Caption,
                                              bool OpenedFile) {
    TNewPage Made;
    try {
        QTabWidget* Target = ForSecondSet && HasSecondTabSet() ? FSecondTab.data() : FirstTabSet();
        auto* Page = new TTBXMorvaEditorPanel(Target);
        // Made is filled as soon as the page exists, so a later failure still hands that page
        // back. A null Page tells the caller that not even the page could be made.
        Made.Page = Page;
        Made.Editor = Page->MainEditor();
        Page->OnTabChange = [this](TTBXMorvaDragPanel* Changed) { RefreshPageTab(Changed); };
        Page->OnCaptionDblClick = RequestFloatPage;
        SetPageBorderColors(Page);
        // Only a page without a caption in the first set draws a new number. A second-set view
        // takes over its source's number further down, and ForComparing leaves the counter
        // untouched.
        if (Caption.isEmpty() && !ForSecondSet && !ForComparing)
            Page->SetUntitledNumber(NextPageNumber());
        // A negative Tag asks for a fresh one. Otherwise Tag is the first-set number, which a
        // second-set page raises by kTagBase so that FindPairedPanel can match the two.
        Page->Tag = Tag < 0 ? NextPageTag() : (ForSecondSet ? Tag + kTagBase : Tag);
        Page->SetCaptionText(Caption.isEmpty() ? UntitledName() : Caption);
        Made.Editor->setContextMenuPolicy(Qt::CustomContextMenu);
        // The editor is the context object of the connection, so the connection ends with it and
        // the captured pointer is not used afterwards.
        connect(Made.Editor, &QWidget::customContextMenuRequested, Made.Editor, [this, Editor = Made.Editor](QPoint At) {
            FForm.TBPopupMenuMemo->popup(Editor->mapToGlobal(At));
        });
        auto* SourcePage = qobject_cast<TTBXMorvaEditorBasicPanel*>(Source);
        if (ForSecondSet && SourcePage && SourcePage->MainEditor()) {
            // The second set's view shows the same document as its source.
            CopyEditorSettings(SourcePage->MainEditor(), Made.Editor);
            Page->FDocumentPath = SourcePage->FDocumentPath;
            Page->FFileName = SourcePage->FFileName;
            Page->SetUntitledNumber(SourcePage->FUntitledNumber);
            if (Prefs.FIncFileNo && Caption == UntitledName()) {
                Page->SetCaptionText(SourcePage->GetCaptionText());
                Page->SetHint(SourcePage->Hint());
            }
        }
        if (Prefs.FShareSearch && Prefs.FShareSearchNewEditor && FForm.FindStoreComponent1)
            Page->SetFindString(FForm.FindStoreComponent1->FindString());
        // The tab comes after tag, caption and file name are set, because AddPageTab makes the
        // page current and shows these values. The editor's events are connected last, so the
        // set-up above does not reach their handlers.
        AddPageTab(Target, CurrentTabSet ? CurrentTabSet : GetCurrentTabSet(), Page, OpenedFile);
        FForm.ConnectEditorEvents(Made.Editor, true);
    } catch (const std::exception&) {
    }
    return Made;
}

TTBXMorvaDiffPanel* TTabSets::CreateDiffPage(bool InSecondSet, int Tag, TTBXMorvaDiffBasicPanel* Source) {
    QTabWidget* Target = InSecondSet && HasSecondTabSet() ? FSecondTab.data() : FirstTabSet();
    auto* Page = new TTBXMorvaDiffPanel(Target);
    Page->OnTabChange = [this](TTBXMorvaDragPanel* Changed) { RefreshPageTab(Changed); };
    // A new result is copied into the twin on the other tab bar, and both tabs show it.
    Page->OnResultShown = [this](TTBXMorvaDiffBasicPanel* Shown) {
        RefreshPageTab(Shown);
        // The twin is found by tag, so a result shown in either set reaches the other. Without a
        // second set there is no twin and only the page's own tab is refreshed.
        if (auto* Twin = qobject_cast<TTBXMorvaDiffBasicPanel*>(FindPairedPanel(Shown))) {
            CopyCompareState(Shown->GetMainEditor(), Twin->GetMainEditor());
            RefreshPageTab(Twin);
        }
    };
    // The sources' pages go once the page holds their documents; the documents come back when it
    // closes.
    Page->OnCompared = [this](TTBXMorvaDiffBasicPanel* Compared, TMorvaEditorSP* Left, TMorvaEditorSP* Right) {
        TakeOverComparedPages(Compared, Left, Right);
    };
    Page->OnDiffClose = [this](TTBXMorvaDiffBasicPanel* Closing, TMorvaEditorSP*, TMorvaEditorSP*) {
        GiveBackComparedDocuments(Closing);
    };
    Page->Tag = Tag < 0 ? NextPageTag() : (InSecondSet ? Tag + kTagBase : Tag);
    Page->SetCaptionText(kComparePageTitle);
    ApplyMainPropsToPage(Page, true);
    for (TMorvaEditorSP* Pane : {static_cast<TMorvaEditorSP*>(Page->LeftPane()), static_cast<TMorvaEditorSP*>(Page->RightPane())}) {
        Pane->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(Pane, &QWidget::customContextMenuRequested, Pane, [this, Pane](QPoint At) {
            FForm.TBPopupMenuMemo->popup(Pane->mapToGlobal(At));
        });
        FForm.ConnectEditorEvents(Pane, true);
    }
    // Filled before its tab shows it: a twin that became active empty would pass its empty names on.
    if (Source)
        Page->AssignFromPage(Source);
    const int Index = Target->addTab(Page, Page->GetCaptionText());
    // A new page of the first set is shown at once. In the second set only the very first tab is
    // made current, so filling the set does not switch to each compare page in turn.
    if (!InSecondSet || Target->count() == 1)
        Target->setCurrentIndex(Index);
    RefreshPageTab(Page);
    FForm.ShowDiffTools(true);
    return Page;
}

TTBXMorvaDiffPanel* TTabSets::CompareTwoPages(long long LeftHandle, long long RightHandle) {
    auto* Left = WindowFromHandle<TTBXMorvaDragPanel>(TWindowHandle(LeftHandle));
    auto* Right = WindowFromHandle<TTBXMorvaDragPanel>(TWindowHandle(RightHandle));
    // Both pages must exist and have a main editor; otherwise no compare page is made and the
    // result is null.
    if (!Left || !Right || !Left->GetMainEditor() || !Right->GetMainEditor())
        return nullptr;
    TTBXMorvaDiffPanel* Page = nullptr;
    TTabsUpdate Update(*this);
    // Tab events stay off until the compare is done, because making the page already switches
    // tabs. If CompareEditors throws, the page made by then is still returned and the events come
    // back on.
    FForm.ConnectTabEvents(false);
    try {
        Page = CreateDiffPage(false, -1);
        Page->CompareEditors(Left, Right);
    } catch (const std::exception&) {
    }
    FForm.ConnectTabEvents(true);
    return Page;
}

void TTabSets::AddPageTab(QTabWidget* Target, QTabWidget* Current, TTBXMorvaDragPanel* Page, bool OpenedFile) {
    // The shown tab and its focus are noted first, because adding the page changes both. They are
    // needed below when the new page is not to stay in front.
    const int Before = Target->currentIndex();
    TMorvaEditorSP* BeforeEditor = GetActiveEditorOfSet(Target);
    const bool BeforeFocused = BeforeEditor && BeforeEditor->hasFocus();
    const int Index = Target->addTab(Page, Page->GetCaptionText());
    Target->setCurrentIndex(Index);
    FForm.SetupTabItemImage(TTabItem{Target, Index});
    RefreshPageTab(Page);
    if (Target == FirstTabSet() && FForm.FirstTabOnAddDockClient) {
        // The handler runs from a local copy, so replacing the form's member during the call does
        // not disturb the running one.
        const auto AfterDock = FForm.FirstTabOnAddDockClient;
        AfterDock(Page);
    }
    // With two tab sets, rule 2 leaves the new page in front, rule 0 does so only if the target is
    // the current set, and rule 1 only if it is the other one. Under rule 0, a page added to the
    // second set while the first is current gets its tab, but the second set returns to the tab it
    // showed. With one set the new page stays in front whatever the rule.
    const int Rule = OpenedFile ? Prefs.FSeparateFileOpen : Prefs.FSeparateFileNew;
    const bool SameSet = Target == Current;
    bool StaysActive = true;
    if (HasSecondTabSet())
        StaysActive = Rule == 2 || (Rule == 0 && SameSet) || (Rule == 1 && !SameSet);
    if (StaysActive) {
        if (Rule != 1 && SameSet)
            PostMessage(Page, WM_PAGEDOCKED);
    } else if (Before >= 0) {
        // Before is -1 when the target had no tabs; the new page is then the only one and stays
        // shown.
        Target->setCurrentIndex(Before);
        if (BeforeFocused && BeforeEditor)
            BeforeEditor->setFocus();
    }
}

void TTabSets::RefreshPageTab(TTBXMorvaDragPanel* Page) {
    // Callbacks are hooked up before a page gets its tab, so a call for a page without one must do
    // nothing.
    const TTabItem Item = GetPanelTabItem(Page);
    if (!Item)
        return;
    const QString Caption = Page->GetCaptionText();
    SetTabTextIfChanged(*Item.TabSet, Item.Index, Page->IsModified() ? Caption + QStringLiteral(" *") : Caption);
    Item.TabSet->setTabToolTip(Item.Index, Page->Hint());
    // An invalid QColor gives the tab back the bar's normal text colour once the document is no
    // longer modified.
    Item.TabSet->tabBar()->setTabTextColor(Item.Index,
                                           Page->IsModified() ? ColorOfBgr(Prefs.FTabModifyFontColor) : QColor());
    FForm.TBXTabItemDrawImage(Item);
}

// ---- tab-set options ------------------------------------------------------------------------------

void TTabSets::ApplyTabBarSettings() {
    // The first set gets its width rules at once. The second gets them only after
    // FinishSecondTabSet has set FSecondReady.
    ApplyTabBarSettings(FirstTabSet(), true);
    if (FSecondTab)
        ApplyTabBarSettings(FSecondTab, FSecondReady);
}

void TTabSets::ApplyTabBarSettings(QTabWidget* TabSet, bool WithWidths) {
    QTabBar* Bar = TabSet->tabBar();
    TTabCaptionStyle::Apply(Bar);
    TabSet->setMovable(true);
    // A stored mode outside the enum falls back to cbNone. With any other mode Qt gives all tabs a
    // close button, and RefreshCloseButtons then hides those the mode does not want.
    const int Mode = Prefs.FActiveBatsuTab >= cbNone && Prefs.FActiveBatsuTab <= cbActiveHovered ? Prefs.FActiveBatsuTab
                                                                                                   : cbNone;
    TabSet->setTabsClosable(Mode != cbNone);
    // FTabMostHeight counts only together with FTabMoreHeight. With both of these, FShrinkTab and
    // FWideTab on, the tab rule becomes "min-height: 32px; min-width: 100px; max-width: 300px;".
    const int Height = Prefs.FTabMoreHeight ? (Prefs.FTabMostHeight ? kMostTabHeight : kMoreTabHeight) : 0;
    QString Sheet = Height > 0 ? QStringLiteral("min-height: %1px;").arg(Height) : QString();
    if (WithWidths) {
        Bar->setExpanding(Prefs.FWideTab);
        Bar->setElideMode(Prefs.FShrinkTab ? Qt::ElideRight : Qt::ElideNone);
        // Tabs shrink to their least width first (when they may) and scroll beyond it: without the
        // buttons the bar would ask for the width of every tab and widen the window with each one.
        Bar->setUsesScrollButtons(true);
        if (Prefs.FShrinkTab) {
            Sheet += QStringLiteral(" min-width: %1px;").arg(Prefs.FWideTab ? 100 : 0);
            if (Prefs.FWideTab)
                Sheet += QStringLiteral(" max-width: 300px;");
        }
    }
    // An empty sheet is set too, which takes away the sizes left by earlier settings.
    Bar->setStyleSheet(Sheet.isEmpty() ? QString() : QStringLiteral("QTabBar::tab { %1 }").arg(Sheet.trimmed()));
    for (int Index = 0; Index < TabSet->count(); ++Index)
        if (auto* Page = qobject_cast<TTBXMorvaDragPanel*>(TabSet->widget(Index)))
            RefreshPageTab(Page);
    RefreshCloseButtons(Bar);
    // The new sizes apply once the bar has taken its new style: the tabs are laid out again then.
    PostTabSetUpdate(TabSet);
}

void TTabSets::LayOutTabsAgain(QTabWidget* TabSet) {
    QTabBar* Bar = TabSet->tabBar();
    // Setting the icon size marks the bar's tab layout stale, so that it measures every tab again.
    Bar->setIconSize(Bar->iconSize());
    Bar->updateGeometry();
    TabSet->updateGeometry();
    // Comes after the new layout, because the wide-only setting is judged by the tab widths.
    RefreshCloseButtons(Bar);
}

void TTabSets::RefreshCloseButtons(QTabBar* Bar) {
    bool Changed = false;
    const int Mode = Prefs.FActiveBatsuTab;
    // The hovered tab is kept as a property of the bar, so each tab set has its own. Until the
    // mouse first moves over the bar it is unset and reads as -1, which matches no tab.
    const int Hovered = Bar->property("HoveredTab").isValid() ? Bar->property("HoveredTab").toInt() : -1;
    for (int Index = 0; Index < Bar->count(); ++Index) {
        QWidget* Button = CloseButtonOf(Bar, Index);
        if (!Button)
            continue;
        const bool Active = Index == Bar->currentIndex(), Over = Index == Hovered;
        bool Shown = Mode == cbEvery || (Mode == cbActive && Active) || (Mode == cbHovered && Over) ||
                     (Mode == cbActiveOrHovered && (Active || Over)) || (Mode == cbActiveHovered && Active && Over);
        // This overrides the mode, even for the active tab: at 79 pixels the button is hidden, at
        // 80 the mode decides.
        if (Prefs.FShowTabBatsuWideOnly && Bar->tabRect(Index).width() < kNarrowTabWidth)
            Shown = false;
        // Both flags being equal means the button is in the wrong state. isHidden() is asked
        // because isVisible() is also false while the whole bar is off screen. Layout events lead
        // back here, so a button already in the right state is left alone.
        if (Button->isHidden() == Shown) {
            Button->setVisible(Shown);
            Changed = true;
        }
    }
    // A caption takes the room of a hidden button and gives it back when the button shows.
    if (Changed)
        Bar->update();
}

bool TTabSets::eventFilter(QObject* Watched, QEvent* Event) {
    if (auto* Bar = qobject_cast<QTabBar*>(Watched)) {
        switch (Event->type()) {
        case QEvent::MouseMove:
            // tabAt gives -1 beside the tabs, the same value that Leave stores.
            Bar->setProperty("HoveredTab", Bar->tabAt(static_cast<QMouseEvent*>(Event)->position().toPoint()));
            RefreshCloseButtons(Bar);
            break;
        case QEvent::Leave:
            Bar->setProperty("HoveredTab", -1);
            RefreshCloseButtons(Bar);
            break;
        // A new layout can carry a tab across the narrow limit or change which tab is active, so
        // the buttons are checked again.
        case QEvent::Resize:
        case QEvent::LayoutRequest:
            RefreshCloseButtons(Bar);
            break;
        default:
            break;
        }
    }
    // The filter only watches: the bar still receives the event.
    return QObject::eventFilter(Watched, Event);
}

// ---- redraw locks ---------------------------------------------------------------------------------

void TTabSets::SetRedraw(bool On) {
    for (QTabWidget* TabSet : {FirstTabSet(), FSecondTab.data()})
        if (TabSet) {
            TabSet->tabBar()->setUpdatesEnabled(On);
            if (On)
                TabSet->tabBar()->update();
        }
}

void TTabSets::LockTabRedraw(bool Deferred) {
    // The lock is a flag and not a count, so a second call changes nothing and one unlock can
    // release it. Deferred makes the lock outlast plain unlocks until one comes with Final set.
    if (!FTabRedrawLocked) {
        SetRedraw(false);
        FTabRedrawLocked = true;
    }
    if (Deferred)
        FUnlockDeferred = true;
}

void TTabSets::UnlockTabRedraw(bool Final) {
    // While a tabs update runs, an inner unlock has no effect; EndTabsUpdate releases the lock.
    if (FTabsUpdating)
        return;
    if (FTabRedrawLocked && (!FUnlockDeferred || Final)) {
        SetRedraw(true);
        FTabRedrawLocked = false;
    }
    if (Final)
        FUnlockDeferred = false;
}

void TTabSets::BeginTabsUpdate() {
    // Like the lock, this is a flag: a nested call does not start a second update, and the first
    // EndTabsUpdate ends the whole of it.
    if (!FTabsUpdating) {
        for (QTabWidget* TabSet : {FirstTabSet(), FSecondTab.data()})
            if (TabSet)
                TabSet->setUpdatesEnabled(false);
        FTabsUpdating = true;
    }
    LockTabRedraw(true);
}

void TTabSets::PaintWhileAsking(bool Asking) {
    if (!FTabsUpdating)
        return;
    for (QTabWidget* TabSet : {FirstTabSet(), FSecondTab.data()})
        if (TabSet) {
            // Asking switches drawing on for the time of a question, and a second call with false
            // puts it back. The tab bar follows its own lock, so it stays undrawn afterwards while
            // that lock is held.
            TabSet->setUpdatesEnabled(Asking);
            TabSet->tabBar()->setUpdatesEnabled(Asking || !FTabRedrawLocked);
        }
}

void TTabSets::EndTabsUpdate() {
    if (FTabsUpdating) {
        for (QTabWidget* TabSet : {FirstTabSet(), FSecondTab.data()})
            if (TabSet) {
                TabSet->setUpdatesEnabled(true);
                TabSet->updateGeometry();
            }
        // Must be cleared before UnlockTabRedraw below, which returns at once while the flag is
        // set and would leave the bars frozen.
        FTabsUpdating = false;
        if (FForm.isVisible())
            ActivateEditorWindow(&FForm);
    }
    UnlockTabRedraw(true);
    FForm.RefreshActions();
}

// ---- closing pages --------------------------------------------------------------------------------

bool TTabSets::AskSaveBeforeClose(TMorvaEditorSP* Editor) {
    switch (FForm.AskSaveDocument(Editor)) {
    case mrYes:
        FForm.SaveDocument(Editor);
        // Success is read from the document itself: if it is still marked modified after the save,
        // the close is refused and its text stays open.
        return !Editor->Modified;
    case mrNo:
        return true;
    default:
        return false;
    }
}

bool TTabSets::CloseDocumentTab(TMorvaEditorSP* Editor, bool ClosePartner, bool WithoutQuestion, bool IgnoreLock,
                                bool Record) {
    // True means that a caller may go on, not that a tab is gone: a null editor and a locked tab
    // return it without closing anything. Only a cancelled question gives false.
    if (!Editor)
        return true;
    const TTabItem Item = GetEditorTabItem(Editor);
    if (!IgnoreLock && Item && IsTabItemLocked(Item))
        return true;
    TTBXMorvaDragPanel* Page = GetEditorDragPanel(Editor);
    FForm.ConnectEditorEvents(Editor, false);
    // Both flags are noted because the question below may release the lock, and it has to be taken
    // again in the same form.
    const bool WasLocked = FTabRedrawLocked;
    const bool Deferral = FUnlockDeferred;
    bool Result = true;
    const QList<TMorvaEditorSP*> Asked = WithoutQuestion ? QList<TMorvaEditorSP*>() : EditorsToAskBeforeClose(Editor);
    if (!Asked.isEmpty()) {
        // The question is asked with the tabs drawn as they stand.
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        // EndTabsUpdate releases the redraw lock as well. Without a running update, a deferred
        // lock opens only to a final unlock, hence Deferral as the argument.
        if (FTabsUpdating)
            EndTabsUpdate();
        else
            UnlockTabRedraw(Deferral);
        // Lets the released tabs paint before the question appears; other waiting events are
        // delivered here too.
        QCoreApplication::processEvents();
        FForm.ActivateItemTab(Editor);
        // After the first refusal the remaining documents are not asked about.
        for (TMorvaEditorSP* Document : Asked)
            if (Result)
                Result = AskSaveBeforeClose(Document);
    }
    // This happens only while FClosing is set and questions are allowed, and only for documents
    // with a name of their own.
    if ((Record || Prefs.FSetLastFiles) && FClosing && !WithoutQuestion && IsSavedUnderName(Editor) &&
        OnRecordForReopening)
        OnRecordForReopening(Editor); // recorded even when the close is then cancelled
    if (!Result) {
        FForm.ConnectEditorEvents(Editor, true);
        return false;
    }
    // Caret and bookmarks are written only once the close is certain, and while the editor still
    // holds its document.
    if (IsSavedUnderName(Editor)) {
        if (Prefs.FSaveRowCol && OnWriteCaretHistory)
            OnWriteCaretHistory(Editor);
        if (Prefs.FSaveShiori && OnWriteBookmarkHistory)
            OnWriteBookmarkHistory(Editor);
    }
    // A compare page is told of the close while it is still in its tab and its panes exist, so
    // documents can still be handed back from them.
    if (auto* Compare = qobject_cast<TTBXMorvaDiffBasicPanel*>(Page))
        Compare->NotifyClose(WithoutQuestion);
    if (ClosePartner && HasSecondTabSet())
        if (TTBXMorvaDragPanel* Partner = FindPairedPanel(Page))
            if (const TTabItem PartnerItem = GetPanelTabItem(Partner)) {
                if (PartnerItem.TabSet == FirstTabSet())
                    PartnerItem.TabSet->setCurrentIndex(PartnerItem.Index);
                // The flag is set before removeTab, because removing a tab can switch the current
                // one, and whatever runs then must not find this page through Pages(). removeTab
                // does not delete the page; deleteLater does so later, when callbacks from the
                // page have returned.
                Partner->FDestroying = true;
                PartnerItem.TabSet->removeTab(PartnerItem.Index);
                Partner->deleteLater();
            }
    if (const TTabItem Own = GetPanelTabItem(Page)) {
        Page->FDestroying = true;
        Own.TabSet->removeTab(Own.Index);
        Page->hide();
        Page->deleteLater();
    }
    // The first set is not left empty after a normal close: a new untitled page takes the place of
    // the last one. Closing without question, as RemoveSecondTabSet does, and closing the window
    // skip this.
    if (!WithoutQuestion && FirstTabSet()->count() == 0 && !FClosing)
        FForm.NewEditor(QString());
    // If the question released the lock, it is taken again here with a wait cursor, which
    // CloseActiveTabOfSet and CloseTabKeepActive take off at their end.
    if (WasLocked && !FTabRedrawLocked) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        LockTabRedraw(Deferral);
    }
    return true;
}

bool TTabSets::CloseActiveTabOfSet(QTabWidget* TabSet, TMorvaEditorSP* Editor, bool IgnoreLock) {
    QTabWidget* Set = TabSet ? TabSet : FirstTabSet();
    const int FirstCount = FirstTabSet()->count();
    QTabWidget* Other = HasSecondTabSet() ? GetOtherTabSet(Set) : nullptr;
    TTBXMorvaDragPanel* ClosedPage = GetEditorDragPanel(Editor);
    // Held in a QPointer because the page may be deleted during the close; it then reads as null
    // and is not brought back.
    QPointer<TTBXMorvaDragPanel> OtherActive = Other ? qobject_cast<TTBXMorvaDragPanel*>(Other->currentWidget()) : nullptr;
    // If the other set shows the twin of the closing page, that tab goes as well and there is
    // nothing to return to.
    const bool OtherNotPartner = OtherActive && OtherActive != FindPairedPanel(ClosedPage);
    const bool ClosedInSecond = EditorInSecondTabSet(Editor);
    bool Closed = false;
    {
        // The lock lives only in this inner block, so it is gone before the cursor is restored.
        TTabRedrawLock Lock(*this);
        FForm.ConnectTabEvents(false);
        try {
            Closed = CloseDocumentTab(Editor, true, false, IgnoreLock, false);
            if (Set->count() > 0 && !IsFormDestroying(&FForm) && OtherNotPartner && OtherActive && Other)
                if (const int Index = Other->indexOf(OtherActive); Index >= 0)
                    Other->setCurrentIndex(Index);
            // FirstCount was taken before the close, so this is the case of the last first-set tab
            // having been asked to close. The second set is then put on its first tab, and gets
            // the focus if the close came from there.
            if (FirstCount == 1 && HasSecondTabSet() && FSecondTab->count() > 0) {
                FSecondTab->setCurrentIndex(0);
                if (ClosedInSecond)
                    if (TMorvaEditorSP* Active = GetActiveEditorOfSet(FSecondTab))
                        Active->setFocus();
            }
        } catch (const std::exception&) {
        }
        FForm.ConnectTabEvents(true);
    }
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    return Closed;
}

bool TTabSets::CloseTabKeepActive(TMorvaEditorSP* Editor) {
    // A tab in front goes to CloseActiveTabOfSet; the rest of the method is for a tab in the
    // background. Both ways ignore the tab lock, so a locked tab closes here too.
    const TTabItem Item = GetEditorTabItem(Editor);
    if (Item && Item.TabSet->currentIndex() == Item.Index)
        return CloseActiveTabOfSet(Item.TabSet, Editor, true);
    QTabWidget* Current = GetCurrentTabSet();
    TTBXMorvaDragPanel* Closing = GetEditorDragPanel(Editor);
    TTBXMorvaDragPanel* Partner = FindPairedPanel(Closing);
    // Gives the page a set shows, or null if that page is the closing one or its twin and so
    // cannot be shown again.
    const auto KeepIfOther = [&](QTabWidget* Set) -> QPointer<TTBXMorvaDragPanel> {
        auto* Active = Set ? qobject_cast<TTBXMorvaDragPanel*>(Set->currentWidget()) : nullptr;
        return Active == Closing || Active == Partner ? nullptr : Active;
    };
    const QPointer<TTBXMorvaDragPanel> FirstActive = KeepIfOther(FirstTabSet());
    const QPointer<TTBXMorvaDragPanel> SecondActive = KeepIfOther(FSecondTab);
    bool Closed = false;
    FForm.ConnectTabEvents(false);
    {
        TTabRedrawLock Lock(*this);
        try {
            Closed = CloseDocumentTab(Editor, true, false, true, false);
            if (FirstTabSet()->count() > 0) {
                // Removing tabs may have changed what is in front, so each set is put back on its
                // noted page, and the set that was current gets the focus.
                if (FirstActive)
                    FirstTabSet()->setCurrentWidget(FirstActive);
                if (SecondActive && FSecondTab)
                    FSecondTab->setCurrentWidget(SecondActive);
                if (TMorvaEditorSP* Active = GetActiveEditorOfSet(Current))
                    Active->setFocus();
            }
        } catch (const std::exception&) {
        }
    }
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    FForm.ConnectTabEvents(true);
    return Closed;
}

void TTabSets::AbandonTabLoad(TMorvaEditorSP* Editor) {
    TTBXMorvaDragPanel* Page = GetEditorDragPanel(Editor);
    if (!Page)
        return;
    // A reused page existed before this load, so it is emptied and kept. A page made for the load
    // goes with its tab.
    if (Page->FReused) {
        Page->ClearPageState();
        RefreshPageTab(Page);
    } else {
        CloseTabKeepActive(Editor);
    }
}

// ---- the second tab set ---------------------------------------------------------------------------

void TTabSets::SetWindowRedraw(bool On) {
    FForm.setUpdatesEnabled(On);
    if (On) {
        FForm.update();
        FirstTabSet()->updateGeometry();
        if (FSecondTab)
            FSecondTab->updateGeometry();
    }
}

void TTabSets::ToggleSecondTabSet(bool SideBySide) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // There are three cases. Asking for the arrangement already shown removes the second set,
        // asking for the other one moves it, and without a second set one is made. With the sets
        // side by side, true closes the second and false puts it below.
        if (HasSecondTabSet() && FSideBySide == SideBySide) {
            SetWindowRedraw(false);
            RemoveSecondTabSet(true);
            SetWindowRedraw(true);
            if (SideBySide)
                for (TTBXMorvaDragPanel* Page : Pages())
                    if (TMorvaEditorSP* Editor = Page->GetMainEditor())
                        Editor->update();
        } else if (HasSecondTabSet()) {
            TTabsUpdate Update(*this);
            FSideBySide = SideBySide;
            ArrangeSecondTabSet();
            FinishSecondTabSet();
        } else {
            SetWindowRedraw(false);
            FSideBySide = SideBySide;
            FSecondTab = new QTabWidget(FForm.PanelTabBase);
            FSecondTab->setObjectName(QStringLiteral("SecondTab"));
            FSecondTab->setMovable(true);
            FSecondTab->setDocumentMode(true);
            ArrangeSecondTabSet();
            AddSecondSetButtons();
            WatchTabSet(FSecondTab);
            ApplyTabBarSettings(FSecondTab, false);
            // A failure while filling leaves the second set open with the pages made so far.
            Swallowing([this] {
                connect(FSecondTab, &QTabWidget::currentChanged, this, [this](int Index) {
                    auto* Page = qobject_cast<TTBXMorvaDragPanel*>(FSecondTab->widget(Index));
                    if (TMorvaEditorSP* Editor = Page ? Page->GetMainEditor() : nullptr)
                        FForm.EditorActivated(FSecondTab, Editor, Index);
                });
                connect(FSecondTab->tabBar(), &QTabBar::tabMoved, this,
                        [this](int From, int To) { MirrorTabMove(FSecondTab, From, To); });
                FillSecondTabSet();
                // The same index shows the twin of the first set's page, because FillSecondTabSet
                // goes through the tabs in order.
                FSecondTab->setCurrentIndex(FirstTabSet()->currentIndex());
            });
            FSecondTab->show();
            FinishSecondTabSet();
            SetWindowRedraw(true);
        }
    } catch (const std::exception&) {
        // Drawing was switched off above; without this a failure would leave the whole window
        // frozen.
        SetWindowRedraw(true);
    }
    QApplication::restoreOverrideCursor();
}

// After its tabs the second set's bar carries the list of all tabs and its three buttons.
void TTabSets::AddSecondSetButtons() {
    auto* Corner = new QWidget(FSecondTab);
    auto* Row = new QHBoxLayout(Corner);
    Row->setContentsMargins(0, 0, 0, 0);
    Row->setSpacing(0);
    auto* AllTabs = new QToolButton(Corner);
    AllTabs->setObjectName(QStringLiteral("SpTBXItemTabAllB"));
    AllTabs->setArrowType(Qt::DownArrow);
    AllTabs->setPopupMode(QToolButton::InstantPopup);
    auto* List = new QMenu(AllTabs);
    AllTabs->setMenu(List);
    // The menu is filled each time it opens, so it follows tabs opened, closed or moved since.
    connect(List, &QMenu::aboutToShow, this, [this, List] { FForm.SpTBXItemTabAllPopup2(List); });
    Row->addWidget(AllTabs);
    const std::pair<const char*, const char*> Buttons[] = {
        {"SecondTab_Item1", "ActionSPTab2Left"}, {"SecondTab_Item2", "ActionSPTab2right"}, {"SecondTab_Item3", "ActionCloseSecondTab"}};
    for (const auto& [Name, Command] : Buttons) {
        auto* Button = new QToolButton(Corner);
        Button->setObjectName(QString::fromLatin1(Name));
        // The default action gives the button its icon, text and enabled state. For an unknown
        // command the button is still added, without an action.
        if (QAction* Action = FForm.Action(QString::fromLatin1(Command)))
            Button->setDefaultAction(Action);
        Row->addWidget(Button);
    }
    FSecondTab->setCornerWidget(Corner, Qt::TopRightCorner);
}

// The second set stands right of the first or below it, half its size, with the splitter between.
void TTabSets::ArrangeSecondTabSet() {
    auto* Layout = qobject_cast<QBoxLayout*>(FForm.PanelTabBase->layout());
    if (!Layout || !FSecondTab)
        return;
    Layout->setDirection(FSideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // When only the arrangement changes, the splitter is already there and is used again.
    if (!FSplitter) {
        auto* Bar = new TTBXMorvaSplitter(FForm.PanelTabBase);
        Bar->setObjectName(QStringLiteral("SecondTabSplitter"));
        Bar->SetEdge(true);
        FSplitter = Bar;
    }
    auto* Bar = static_cast<TTBXMorvaSplitter*>(FSplitter.data());
    Bar->SetResizeControl(FSecondTab, FSideBySide ? TSplitterSide::Right : TSplitterSide::Bottom);
    Bar->MinSize = 30;
    // Taking both out and adding them again puts them at the end of the layout in this order:
    // first set, splitter, second set.
    Layout->removeWidget(Bar);
    Layout->removeWidget(FSecondTab);
    Layout->addWidget(Bar);
    Layout->addWidget(FSecondTab);
    Layout->setStretchFactor(FirstTabSet(), 1);
    // The fixed width or height of the earlier arrangement has to be lifted first; otherwise a set
    // moved from the right to below would keep its old width.
    FSecondTab->setMinimumSize(0, 0);
    FSecondTab->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    Bar->setMinimumSize(0, 0);
    Bar->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (FSideBySide) {
        // Half is taken from the first set's size at this moment: 1000 pixels give a second set of
        // 500, and the first gives up the room.
        FSecondTab->setFixedWidth(FirstTabSet()->contentsRect().width() / 2);
        Bar->setFixedWidth(6);
    } else {
        FSecondTab->setFixedHeight(FirstTabSet()->contentsRect().height() / 2);
        Bar->setFixedHeight(6);
    }
    Bar->show();
}

void TTabSets::FinishSecondTabSet() {
    // Set before the settings are applied, because ApplyTabBarSettings reads it to decide whether
    // the second bar gets its width rules.
    FSecondReady = true;
    ApplyTabBarSettings();
}

void TTabSets::FillSecondTabSet() {
    if (!HasSecondTabSet())
        return;
    for (int Index = 0; Index < FirstTabSet()->count(); ++Index) {
        QWidget* Page = FirstTabSet()->widget(Index);
        if (IsDiffPanel(Page)) {
            auto* Compare = static_cast<TTBXMorvaDiffBasicPanel*>(Page);
            // Passing the source's tag makes the new page its twin, and passing the source itself
            // fills it before its tab appears.
            TTBXMorvaDiffPanel* Twin = CreateDiffPage(true, Compare->Tag, Compare);
            const TTabItem From{FirstTabSet(), Index};
            const TTabItem To = GetPanelTabItem(Twin);
            SetTabItemLocked(To, IsTabItemLocked(From));
            SetTabItemColorIndex(To, TabItemColorIndex(From));
            continue;
        }
        if (IsPreviewPanel(Page)) {
            FillSecondPreviewPage(static_cast<TTBXMorvaPreviewPanel*>(Page));
            continue;
        }
        auto* Source = qobject_cast<TTBXMorvaEditorBasicPanel*>(Page);
        // A page of another kind gets no twin. The tab counts then differ, and MirrorTabMove stops
        // mirroring.
        if (!Source)
            continue;
        const TNewPage Made =
            CreateEditorPage(FSecondTab, false, Source->Tag, Source, true, Source->GetCaptionText());
        if (!Made.Page)
            continue;
        const TTabItem From{FirstTabSet(), Index};
        const TTabItem To = GetPanelTabItem(Made.Page);
        SetTabItemLocked(To, IsTabItemLocked(From));
        SetTabItemColorIndex(To, TabItemColorIndex(From));
        // The view starts at the same row and column as its source.
        if (TMorvaEditorSP* Editor = Source->MainEditor())
            Made.Editor->SetRowCol(Editor->Row(), Editor->Col());
    }
}

void TTabSets::RemoveSecondTabSet(bool Focus) {
    FSecondReady = false;
    FForm.ConnectTabEvents(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        TTabRedrawLock Lock(*this);
        // Going from the last tab down keeps the indexes still to come valid while tabs are
        // removed.
        for (int Index = FSecondTab ? FSecondTab->count() - 1 : -1; Index >= 0; --Index) {
            // Each page is closed on its own, so one failure does not stop the rest. The twin in
            // the first set stays, nothing is asked and locked tabs close as well.
            Swallowing([&] {
                if (auto* Page = qobject_cast<TTBXMorvaDragPanel*>(FSecondTab->widget(Index)))
                    CloseDocumentTab(Page->GetMainEditor(), false, true, true, false);
            });
            // Switched off again after each page, so that the next close starts with tab events
            // off even if something turned them on.
            FForm.ConnectTabEvents(false);
        }
    }
    Swallowing([this] {
        // A page whose close failed goes with the tab set, which owns its child widgets.
        delete FSecondTab.data();
        delete FSplitter.data();
    });
    QApplication::restoreOverrideCursor();
    FForm.ConnectTabEvents(true);
    if (Focus)
        if (TMorvaEditorSP* Editor = GetActiveEditorOfSet(FirstTabSet()))
            Editor->setFocus();
}

void TTabSets::MirrorTabMove(QTabWidget* TabSet, int From, int To) {
    // moveTab below makes the other bar report a move of its own, which comes back here;
    // FMirroring stops that second round.
    if (FMirroring || !HasSecondTabSet())
        return;
    QTabWidget* Other = GetOtherTabSet(TabSet);
    // An index names the same page in both sets only while they hold the same tabs. With different
    // counts, a mirrored move would shift an unrelated tab.
    if (!Other || Other->count() != TabSet->count() || From < 0 || To < 0 || From >= Other->count() ||
        To >= Other->count())
        return;
    FMirroring = true;
    Other->tabBar()->moveTab(From, To);
    FMirroring = false;
}

void TTabSets::ReorderTabsByHandles(const QStringList& Handles) {
    const bool HadSecond = HasSecondTabSet();
    const bool WasSideBySide = FSideBySide;
    TTabsUpdate Update(*this);
    FForm.ConnectTabEvents(false);
    try {
        if (HadSecond)
            RemoveSecondTabSet(true);
        // RemoveSecondTabSet switches the tab events on when it ends, so they have to go off again
        // before the moves.
        FForm.ConnectTabEvents(false);
        QTabBar* Bar = FirstTabSet()->tabBar();
        // Positions are settled from left to right. For tabs A B C and the order C A B, C moves
        // from 2 to 0, and A and B are then already in place.
        for (int Position = 0; Position < Handles.size() && Position < Bar->count(); ++Position) {
            bool Number = false;
            const qlonglong Handle = Handles[Position].toLongLong(&Number);
            // The index is looked up anew for each handle, because earlier moves have shifted the
            // tabs. Text that is not a number, or a page outside the first set, is passed over.
            const TTabItem Item = Number ? GetPanelTabItem(WindowFromHandle<TTBXMorvaDragPanel>(Handle)) : TTabItem{};
            if (Item && Item.TabSet == FirstTabSet() && Item.Index != Position)
                Bar->moveTab(Item.Index, Position);
        }
        // No second set exists at this point, so the toggle builds one, and its twins follow the
        // new order.
        if (HadSecond)
            ToggleSecondTabSet(WasSideBySide);
    } catch (const std::exception&) {
    }
    FForm.ConnectTabEvents(true);
}
