// The main window's tab commands: the tab popup and its items, the close commands of both tab sets,
// the list of all tabs and the scroll buttons of the tab bar, tab colours and locks.
#include "mainwindow/KestMainForm.h"
#include "mainwindow/WindowListMenus.h"

#include "mainwindow/DocumentOpening.h"
#include "base/grids/MorvaUnicodeStrGridShell.h"
#include "settings/PrefsVariables.h"
#include "services/ShellServices.h"
#include "base/system/FileProperties.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabClosing.h"
#include "mainwindow/TabImages.h"
#include "mainwindow/TabSets.h"
#include "base/controls/UnicodeTextOutput.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QGridLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// The colours of the tab-colour palette, as colour values (blue, green, red from the high byte down).
constexpr int kPaletteColors[] = {0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0x808000, 0xFF0000, 0xFF0080, 0x800080,
                                  0x8080FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF8080, 0xFF80FF, 0xC0C0C0, 0x808080};

// The encodings the popup's reopen submenu offers, with their codes.
constexpr std::pair<const char*, int> kReopenCaptions[] = {{"SJIS", 0}, {"UTF8", 1},     {"UTF8N", 10},
                                                        {"UNICODE", 2}, {"UNICODE(BE)", 3}, {"JIS", 6},
                                                        {"EUC", 8},   {"UTF7", 11}};

// The lowest byte is red and the highest of the three is blue, the reverse of Qt's own RGB order.
// So 0x0080FF gives red 255, green 128 and blue 0, an orange. Reading a palette value as 0xRRGGBB
// would swap red and blue.
QColor ColorOfValue(int Value) { return QColor(Value & 0xFF, (Value >> 8) & 0xFF, (Value >> 16) & 0xFF); }

QIcon Swatch(int Value) {
    QPixmap Square(12, 12);
    Square.fill(ColorOfValue(Value));
    return QIcon(Square);
}

// Runs a command with its action's handler detached, so that a repeated key press cannot re-enter it.
template <class F> void Detached(QAction* Item, F&& Work) {
    // While the blocker lives the action emits no signal, so a second trigger reaches no slot. Its
    // destructor puts the former state back on every way out of Work, early returns and exceptions
    // included.
    const QSignalBlocker Blocked(Item);
    Work();
}

} // namespace

// Registers the tab actions by name, then builds the corner buttons and the popup, which fetch
// those actions back through Action(). The registrations must therefore stay ahead of both.
// FFirstTab must already exist, as it becomes the parent of the corner widget.
void TKestMainForm::BuildTabCommands() {
    const auto Make = [this](const char* Name, const char* Caption, const QKeySequence& Keys, auto Work) {
        QAction* Item = AddAction(QString::fromLatin1(Name), QString::fromUtf8(Caption), Keys, nullptr);
        Item->setShortcutContext(Qt::WindowShortcut);
        // The form is the context object of the connection, so Qt drops the connection when the
        // form is destroyed and Work cannot run on a dead form.
        connect(Item, &QAction::triggered, this, Work);
        return Item;
    };
    Make("ActionCloseFirstTab", "閉じる", {}, [this] { ActionCloseFirstTabExecute(); });
    Make("ActionCloseSecondTab", "閉じる", {}, [this] { ActionCloseSecondTabExecute(); });
    Make("ActionPopClose", "閉じる(&C)", {}, [this] { ActionPopCloseExecute(); });
    Make("ActionTabCloseOtherTab", "アクティブなタブ以外を閉じる", {}, [this] { ActionTabCloseOtherTabExecute(); });
    Make("ActionTabRightClose", "このタブの右のタブすべて閉じる", {}, [this] { ActionTabRightCloseExecute(); });
    Make("ActionTabLefttClose", "このタブの左のタブをすべて閉じる", {}, [this] { ActionTabLefttCloseExecute(); });
    Make("ActionTabCloseNoEditTab", "未編集のタブを閉じる(&N)", {}, [this] { ActionTabCloseNoEditTabExecute(); });
    Make("ActionAllTabClose", "すべてのタブを閉じる(&A)", QKeySequence(QStringLiteral("Ctrl+Shift+F4")),
         [this] { ActionAllTabCloseExecute(); });
    // Same caption and same effect as ActionAllTabClose, but without the key, so the popup entry
    // shows no shortcut and Ctrl+Shift+F4 belongs to one action only.
    Make("ActionAllTabCloseMenu", "すべてのタブを閉じる(&A)", {}, [this] { ActionAllTabCloseMenuExecute(); });
    Make("ActionNextTab", "下のエディタ(レフトバー・タブ分割)にフォーカス", QKeySequence(QStringLiteral("Alt+Right")),
         [this] { ActionNextTabExecute(); });
    Make("ActionPrevTab", "上のエディタ(レフトバー・タブ分割)にフォーカス", QKeySequence(QStringLiteral("Alt+Left")),
         [this] { ActionPrevTabExecute(); });
    Make("ActionPopFileInfo", "ファイル情報(&I)", {}, [this] { ActionPopFileInfoExecute(); });
    Make("ActionFilePopNameCopy", "ファイル名をコピー(&N)", {}, [this] { ActionFilePopNameCopyExecute(); });
    Make("ActionFilePopPathCopy", "フルパスをコピー(&P)", {}, [this] { ActionFilePopPathCopyExecute(); });
    Make("ActionPopFileFolder", "ファイルの存在するフォルダを開く(&O)", {}, [this] { ActionPopFileFolderExecute(); });
    Make("ActionAddFavoriteDoc", "お気に入りファイルに登録(&A)", {}, [this] { ActionAddFavoriteDocExecute(); });
    Make("ActionSPTab1Left", "<", {}, [this] { ActionSPTab1LeftExecute(); });
    Make("ActionSPTab1Right", ">", {}, [this] { ActionSPTab1RightExecute(); });
    Make("ActionSPTab2Left", "<", {}, [this] { ActionSPTab2LeftExecute(); });
    Make("ActionSPTab2right", ">", {}, [this] { ActionSPTab2rightExecute(); });

    // The tab bar's own buttons: the list of all tabs and the two scroll buttons.
    auto* Corner = new QWidget(FFirstTab);
    auto* Row = new QHBoxLayout(Corner);
    Row->setContentsMargins(0, 0, 0, 0);
    Row->setSpacing(0);
    SpTBXItemTabLeft = new QToolButton(Corner);
    SpTBXItemTabLeft->setObjectName(QStringLiteral("SpTBXItemTabLeft"));
    // The default action supplies the button's text, tooltip, enabled state and click handling.
    // The arrow type is set afterwards and replaces the "<" of the caption on screen.
    SpTBXItemTabLeft->setDefaultAction(Action(QStringLiteral("ActionSPTab1Left")));
    SpTBXItemTabLeft->setArrowType(Qt::LeftArrow);
    SpTBXItemTabRight = new QToolButton(Corner);
    SpTBXItemTabRight->setObjectName(QStringLiteral("SpTBXItemTabRight"));
    SpTBXItemTabRight->setDefaultAction(Action(QStringLiteral("ActionSPTab1Right")));
    SpTBXItemTabRight->setArrowType(Qt::RightArrow);
    SpTBXItemTabAll = new QToolButton(Corner);
    SpTBXItemTabAll->setObjectName(QStringLiteral("SpTBXItemTabAll"));
    SpTBXItemTabAll->setText(QStringLiteral("6"));
    SpTBXItemTabAll->setFont(QFont(QStringLiteral("Marlett")));
    SpTBXItemTabAll->setArrowType(Qt::DownArrow);
    SpTBXItemTabAll->setToolTip(QStringLiteral("画面一覧"));
    SpTBXItemTabAll->setPopupMode(QToolButton::InstantPopup);
    auto* AllTabs = new QMenu(SpTBXItemTabAll);
    AllTabs->setObjectName(QStringLiteral("SpTBXItemTabAllPopup"));
    SpTBXItemTabAll->setMenu(AllTabs);
    // The menu starts out empty and is filled each time it is about to open, so it lists the tabs
    // as they are at that moment and needs no upkeep when tabs come and go.
    connect(AllTabs, &QMenu::aboutToShow, this, [this, AllTabs] { SpTBXItemTabAllPopup(AllTabs); });
    for (QToolButton* Button : {SpTBXItemTabLeft, SpTBXItemTabRight, SpTBXItemTabAll})
        Row->addWidget(Button);
    FFirstTab->setCornerWidget(Corner, Qt::TopRightCorner);
    BuildTabPopup();
    WatchTabBar(FFirstTab);
}

// Builds the one popup that serves the tabs of both sets. Nothing here depends on a particular
// tab: PrepareTabPopup and the aboutToShow handlers of the submenus set the enabled and checked
// states before each showing.
void TKestMainForm::BuildTabPopup() {
    TBXPopupSPTab = new QMenu(this);
    TBXPopupSPTab->setObjectName(QStringLiteral("TBXPopupSPTab"));
    SpTBXTabColor = TBXPopupSPTab->addMenu(QStringLiteral("タブの色(&C)"));
    SpTBXTabColor->setObjectName(QStringLiteral("SpTBXTabColor"));
    auto* PaletteItem = new QWidgetAction(SpTBXTabColor);
    TBXColorPalette1 = new QWidget(SpTBXTabColor);
    TBXColorPalette1->setObjectName(QStringLiteral("TBXColorPalette1"));
    auto* Grid = new QGridLayout(TBXColorPalette1);
    Grid->setContentsMargins(4, 4, 4, 4);
    Grid->setSpacing(2);
    int Cell = 0;
    for (const int Color : kPaletteColors) {
        auto* Button = new QToolButton(TBXColorPalette1);
        Button->setObjectName(QStringLiteral("TBXColorPalette1_%1").arg(Cell));
        Button->setIcon(Swatch(Color));
        Button->setAutoRaise(true);
        Button->setCheckable(true);
        // SpTBXTabColorPopup reads this property back to find the button that matches the tab's
        // colour.
        Button->setProperty("ColorValue", Color);
        // A click on a widget embedded in a menu does not close the menu as a click on a plain
        // item does, so the handler closes the popup itself once the colour is applied.
        connect(Button, &QToolButton::clicked, this, [this, Color] {
            TBXColorPalette1Change(Color);
            TBXPopupSPTab->close();
        });
        // Eight buttons to a row, so the sixteen colours fill two rows: cell 9 lands at row 1,
        // column 1.
        Grid->addWidget(Button, Cell / 8, Cell % 8);
        ++Cell;
    }
    connect(SpTBXTabColor, &QMenu::aboutToShow, this, [this] { SpTBXTabColorPopup(); });
    PaletteItem->setDefaultWidget(TBXColorPalette1);
    SpTBXTabColor->addAction(PaletteItem);
    QAction* NoColor = SpTBXTabColor->addAction(QStringLiteral("タブの色解除(&K)"));
    NoColor->setObjectName(QStringLiteral("SpTBXItemNoTabColor"));
    connect(NoColor, &QAction::triggered, this, [this] { SpTBXItemNoTabColorClick(); });

    QAction* Lock = TBXPopupSPTab->addAction(QStringLiteral("タブのロック(&L)"));
    Lock->setObjectName(QStringLiteral("SpTBXItemDontCloseTab"));
    Lock->setCheckable(true);
    connect(Lock, &QAction::triggered, this, [this] { ToggleTabLock(); });
    QAction* UnlockAll = TBXPopupSPTab->addAction(QStringLiteral("すべてのタブのロックを解除(&K)"));
    UnlockAll->setObjectName(QStringLiteral("SpTBXItemDontCloseTabAllKaijo"));
    connect(UnlockAll, &QAction::triggered, this, [this] { UnlockAllTabs(); });
    TBXPopupSPTab->addSeparator();
    // This action is not among those made in BuildTabCommands. If it is not registered by now, the
    // popup simply goes without the item.
    if (QAction* Sort = Action(QStringLiteral("ActionSortTab")))
        TBXPopupSPTab->addAction(Sort);
    TBXPopupSPTab->addAction(Action(QStringLiteral("ActionAddFavoriteDoc")));
    mnuPopReOpen = TBXPopupSPTab->addMenu(QStringLiteral("文字コードを指定して開き直す(&E)"));
    mnuPopReOpen->setObjectName(QStringLiteral("mnuPopReOpen"));
    for (const auto& [Caption, Code] : kReopenCaptions) {
        QAction* Item = mnuPopReOpen->addAction(QString::fromLatin1(Caption));
        Item->setCheckable(true);
        // Code is copied into the capture by name because a structured binding cannot be captured
        // directly before C++20. FPopupEditor is read when the item is chosen, so the reload
        // applies to the tab the popup was last opened on.
        connect(Item, &QAction::triggered, this, [this, Code = Code] {
            if (FPopupEditor)
                ReloadDocument(*this, FPopupEditor, Code, true);
        });
    }
    // The items are matched to kReopenCaptions by position, so the submenu must hold exactly the
    // table's entries in the table's order; one extra item would read past the end of the table.
    // An editor with FEncoding 10 checks the third item, UTF8N, and a code outside the table
    // leaves them all unchecked. Setting every item also undoes the toggle that a click leaves on
    // a checkable item.
    connect(mnuPopReOpen, &QMenu::aboutToShow, this, [this] {
        int Index = 0;
        for (QAction* Item : mnuPopReOpen->actions())
            Item->setChecked(FPopupEditor && FPopupEditor->FEncoding == kReopenCaptions[Index++].second);
    });
    QAction* Info = Action(QStringLiteral("ActionPopFileInfo"));
    TBXPopupSPTab->addAction(Info);
    TBXPopupSPTab->actions().back()->setObjectName(QStringLiteral("ActionPopFileInfo"));
    QMenu* Copy = TBXPopupSPTab->addMenu(QStringLiteral("コピー(&Y)"));
    Copy->addAction(Action(QStringLiteral("ActionFilePopNameCopy")));
    Copy->addAction(Action(QStringLiteral("ActionFilePopPathCopy")));
    TBXPopupSPTab->addAction(Action(QStringLiteral("ActionPopFileFolder")));
    TBXPopupSPTab->addSeparator();
    QMenu* Others = TBXPopupSPTab->addMenu(QStringLiteral("他のタブを閉じる(&T)"));
    Others->setObjectName(QStringLiteral("mnuPopCloseOthers"));
    // Actions are found by string, so these spellings must agree with BuildTabCommands letter for
    // letter, including the double t in ActionTabLefttClose.
    for (const char* Name : {"ActionTabCloseOtherTab", "ActionTabLefttClose", "ActionTabRightClose",
                             "ActionTabCloseNoEditTab", "ActionAllTabCloseMenu"})
        Others->addAction(Action(QString::fromLatin1(Name)));
    TBXPopupSPTab->addAction(Action(QStringLiteral("ActionPopClose")));
}

// The popup (a context menu on the tab bar) and the middle click belong to the tab under the mouse.
void TKestMainForm::WatchTabBar(QTabWidget* TabSet) {
    // The property marks a bar that is already watched, so this may be called again for the same
    // set without effect. A null set is accepted. A tab bar that was never passed here gets
    // neither the popup nor the middle click from eventFilter.
    if (TabSet && !TabSet->tabBar()->property("MainWatched").toBool()) {
        TabSet->tabBar()->installEventFilter(this);
        TabSet->tabBar()->setProperty("MainWatched", true);
    }
}

// Returning true ends the event here, while false or the base call lets it go on to the watched
// object. Keys inside the left panel are handed to the handler of the watched control, whose
// result decides; mouse and context menu events on the two tab bars are consumed.
bool TKestMainForm::eventFilter(QObject* Watched, QEvent* Event) {
    // The panel is tested for null first because events can arrive while the form is still being
    // built. A watched object that is not a widget casts to null, for which isAncestorOf answers
    // false.
    if (Event->type() == QEvent::KeyPress && SpTBXDockablePanelLeft &&
        SpTBXDockablePanelLeft->isAncestorOf(qobject_cast<QWidget*>(Watched))) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        // This list is matched by identity before the cast by type below. In the other order, a
        // list of that grid type would end up in ShellListView1KeyPress.
        if (Watched == ShellListViewFav)
            return ShellListViewFavKeyPress(Key);
        if (auto* Grid = qobject_cast<TMorvaUnicodeStrGridShell*>(Watched))
            return ShellListView1KeyPress(Grid, Key);
        if (Watched == SpTBXComboFilter->lineEdit())
            return SpTBXComboFilterKeyPress(Key);
        if (Watched == SpTBXComboFilter2->lineEdit())
            return SpTBXComboFilter2KeyPress(Key);
    }
    // No return here: the handler only reacts to the new size, and the widget still has to receive
    // its own resize event.
    if (Event->type() == QEvent::Resize && Watched->objectName() == QStringLiteral("TBXToolWindowFavPnl"))
        TBXToolWindowFavPnlResize();
    if (Event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::MiddleButton) {
        auto* Bar = qobject_cast<QTabBar*>(Watched);
        auto* TabSet = Bar ? qobject_cast<QTabWidget*>(Bar->parentWidget()) : nullptr;
        if (TabSet && (TabSet == FFirstTab || TabSet == FTabSets->SecondTabSet())) {
            // tabAt gives -1 beside the tabs, which TabMiddleClick turns away. The release is
            // consumed either way, whether or not a tab closes.
            TabMiddleClick(TabSet, Bar->tabAt(static_cast<QMouseEvent*>(Event)->position().toPoint()));
            return true;
        }
    }
    if (Event->type() == QEvent::ContextMenu) {
        auto* Bar = qobject_cast<QTabBar*>(Watched);
        auto* TabSet = Bar ? qobject_cast<QTabWidget*>(Bar->parentWidget()) : nullptr;
        if (TabSet && (TabSet == FFirstTab || TabSet == FTabSets->SecondTabSet())) {
            const auto* Menu = static_cast<QContextMenuEvent*>(Event);
            // The position relative to the bar finds the tab, while the global one places the
            // popup. Beside the tabs nothing opens, yet the event is still consumed, so no other
            // context menu appears there.
            const int Index = Bar->tabAt(Menu->pos());
            if (Index >= 0) {
                TBXPopupSPTabPopup(TabSet, Index);
                TBXPopupSPTab->popup(Menu->globalPos());
            }
            return true;
        }
    }
    return TQuFormHidden::eventFilter(Watched, Event);
}

void TKestMainForm::TBXPopupSPTabPopup(QTabWidget* TabSet, int Index) {
    // The index is only good for preparing the popup. PrepareTabPopup derives the page from it,
    // and the commands work from that page, since an index goes stale as soon as tabs are moved or
    // closed.
    FPopupItem = TTabItem{TabSet, Index};
    PrepareTabPopup();
}

// Works out page and editor from FPopupItem and stores them for the popup's commands, then sets
// the item states. It has to run before the popup is shown, or the commands would act on the tab
// of the previous popup.
void TKestMainForm::PrepareTabPopup() {
    QTabWidget* TabSet = FPopupItem.TabSet;
    const int Index = FPopupItem.Index;
    FPopupPage = FTabSets->GetTabItemPage(FPopupItem);
    FPopupEditor = FPopupPage ? FPopupPage->GetMainEditor() : nullptr;
    // A page without an editor and a document without a file name are treated alike: the commands
    // that need a path, and the reopen submenu, are disabled.
    const bool HasFile = FPopupEditor && !FPopupEditor->FFileName.isEmpty();
    for (const char* Name : {"ActionPopFileInfo", "ActionPopFileFolder", "ActionAddFavoriteDoc", "ActionFilePopNameCopy",
                             "ActionFilePopPathCopy"})
        Action(QString::fromLatin1(Name))->setEnabled(HasFile);
    mnuPopReOpen->setEnabled(HasFile);
    // A locked tab closes from here only while it is the active tab.
    const bool Locked = IsTabItemLocked(FPopupItem);
    // The lock counts here only while FTabMiddleBtnCloseTab is on; with it off the item is enabled
    // for every tab. With it on, tab 3 locked and tab 1 current, both !Locked and 1 == 3 are
    // false, so the item is disabled.
    Action(QStringLiteral("ActionPopClose"))
        ->setEnabled(Prefs.FTabMiddleBtnCloseTab ? !Locked || TabSet->currentIndex() == Index : true);
    if (auto* Lock = TBXPopupSPTab->findChild<QAction*>(QStringLiteral("SpTBXItemDontCloseTab")))
        Lock->setChecked(Locked);
}

// A middle click closes the tab when the setting asks for it; a locked tab only while it is active.
void TKestMainForm::TabMiddleClick(QTabWidget* TabSet, int Index) {
    const TTabItem Item{TabSet, Index};
    // The index is tested before the lock, so IsTabItemLocked is not asked about a click beside
    // the tabs.
    if (!Prefs.FTabMiddleBtnCloseTab || Index < 0 || (IsTabItemLocked(Item) && TabSet->currentIndex() != Index))
        return;
    if (TTBXMorvaDragPanel* Page = FTabSets->GetTabItemPage(Item))
        FTabSets->CloseTabKeepActive(Page->GetMainEditor());
}

// Looks the tab up again from the remembered page at each call, so the result holds the page's
// present set and index. It converts to false when the page has no tab, which the callers test.
TTabItem TKestMainForm::PopupTabItem() const { return FTabSets->GetPanelTabItem(FPopupPage); }


// The commands that close the other, left or right tabs count in the first set. A popup opened on
// a second-set tab is translated to the tab of its paired page: if that one is first-set tab 4,
// the result is 4. Without a tab, or without a partner in the first set, the result is -1 and the
// callers do nothing.
int TKestMainForm::PopupFirstSetIndex() const {
    const TTabItem Item = PopupTabItem();
    if (!Item)
        return -1;
    if (Item.TabSet == FFirstTab)
        return Item.Index;
    const TTabItem Partner = FTabSets->GetPanelTabItem(FTabSets->FindPairedPanel(FPopupPage));
    return Partner && Partner.TabSet == FFirstTab ? Partner.Index : -1;
}

// ---- closing ----------------------------------------------------------------------------------------

void TKestMainForm::ActionCloseFirstTabExecute() {
    Detached(Action(QStringLiteral("ActionCloseFirstTab")), [this] {
        FTabSets->CloseActiveTabOfSet(FFirstTab, FTabSets->GetActiveEditorOfSet(FFirstTab), false);
    });
}

void TKestMainForm::ActionCloseSecondTabExecute() {
    QTabWidget* Second = FTabSets->SecondTabSet();
    if (!Second)
        return;
    Detached(Action(QStringLiteral("ActionCloseSecondTab")), [this, Second] {
        FTabSets->CloseActiveTabOfSet(Second, FTabSets->GetActiveEditorOfSet(Second), false);
    });
}

// Needs both an editor and a page that still sits in a tab. The lock is not tested here, because
// PrepareTabPopup disables the action instead and a disabled QAction does not trigger.
void TKestMainForm::ActionPopCloseExecute() {
    if (FPopupEditor && PopupTabItem())
        FTabSets->CloseTabKeepActive(FPopupEditor);
}

void TKestMainForm::ActionTabCloseOtherTabExecute() {
    if (const int Index = PopupFirstSetIndex(); Index >= 0)
        CloseOtherTabs(*this, Index);
}

void TKestMainForm::ActionTabRightCloseExecute() {
    if (const int Index = PopupFirstSetIndex(); Index >= 0)
        CloseTabsRightOf(*this, Index);
}

void TKestMainForm::ActionTabLefttCloseExecute() {
    if (const int Index = PopupFirstSetIndex(); Index >= 0)
        CloseTabsLeftOf(*this, Index);
}

// The lower editor: the second set's after the first's, the side panel after the second's.
void TKestMainForm::ActionNextTabExecute() {
    auto* Focused = qobject_cast<TMorvaEditorSP*>(QApplication::focusWidget());
    // An editor counts as part of a document only if a drag panel holds it. Focus in any other
    // editor or control is treated as being outside both tab sets.
    const bool InDocument = Focused && FTabSets->GetEditorDragPanel(Focused);
    if (InDocument && !EditorInSecondTabSet(Focused)) {
        // Without a second set, or without an editor on its current page, the step goes straight
        // on to the side panel.
        if (TMorvaEditorSP* Second = GetSecondSetEditor(-1))
            Second->setFocus();
        else
            FocusSidePanelTab(-1);
    } else if (InDocument) {
        FocusSidePanelTab(-1);
    } else if (TMorvaEditorSP* First = GetFirstSetEditor()) {
        First->setFocus();
    }
}

// The upper editor: the side panel before the first set's, the first set's before the second's.
void TKestMainForm::ActionPrevTabExecute() {
    auto* Focused = qobject_cast<TMorvaEditorSP*>(QApplication::focusWidget());
    const bool InDocument = Focused && FTabSets->GetEditorDragPanel(Focused);
    TMorvaEditorSP* Target = nullptr;
    if (InDocument && !EditorInSecondTabSet(Focused))
        FocusSidePanelTab(-1);
    else if (InDocument)
        Target = GetFirstSetEditor();
    else
        Target = GetSecondSetEditor(-1) ? GetSecondSetEditor(-1) : GetFirstSetEditor();
    // Target is still null after the side panel branch, which moves the focus on its own, and also
    // when no editor was found.
    if (Target)
        Target->setFocus();
}

void TKestMainForm::ActionTabCloseNoEditTabExecute() { CloseUnmodifiedTabs(*this); }

void TKestMainForm::ActionAllTabCloseExecute() { CloseAllTabs(*this); }

void TKestMainForm::ActionAllTabCloseMenuExecute() { ActionAllTabCloseExecute(); }

// ---- the tab bars' scroll items -----------------------------------------------------------------

void TKestMainForm::ScrollTabBar(QTabWidget* TabSet, int Step) {
    // Moves the current tab by Step and stops at the ends instead of wrapping: with five tabs and
    // tab 4 current, a step of 1 gives 5, clamped back to 4. The count test is required, since an
    // empty set would call std::clamp with an upper bound of -1 below the lower bound 0, which is
    // undefined. A null set, as when there is no second one, is ignored.
    if (TabSet && TabSet->count() > 0)
        TabSet->setCurrentIndex(std::clamp(TabSet->currentIndex() + Step, 0, TabSet->count() - 1));
}

void TKestMainForm::ActionSPTab1LeftExecute() { ScrollTabBar(FFirstTab, -1); }

void TKestMainForm::ActionSPTab1RightExecute() { ScrollTabBar(FFirstTab, 1); }

void TKestMainForm::ActionSPTab2LeftExecute() { ScrollTabBar(FTabSets->SecondTabSet(), -1); }

void TKestMainForm::ActionSPTab2rightExecute() { ScrollTabBar(FTabSets->SecondTabSet(), 1); }

// ---- the popup page's file ----------------------------------------------------------------------

void TKestMainForm::ActionPopFileInfoExecute() {
    if (FPopupEditor && !FPopupEditor->FFileName.isEmpty())
        ShowFilePropertiesW(this, FPopupEditor->FFileName);
}

void TKestMainForm::ActionFilePopNameCopyExecute() {
    if (FPopupEditor && !FPopupEditor->FFileName.isEmpty())
        SetClipboardTextW(QFileInfo(FPopupEditor->FFileName).fileName());
}

void TKestMainForm::ActionFilePopPathCopyExecute() {
    if (FPopupEditor && !FPopupEditor->FFileName.isEmpty())
        SetClipboardTextW(FPopupEditor->FFileName);
}

void TKestMainForm::ActionPopFileFolderExecute() {
    if (!FPopupEditor || FPopupEditor->FFileName.isEmpty())
        return;
    // absolutePath drops the file name, so a file C:/a/b.txt opens C:/a.
    OpenFolderInThread(QFileInfo(FPopupEditor->FFileName).absolutePath(), true);
}

void TKestMainForm::ActionAddFavoriteDocExecute() {
    if (!FPopupEditor || FPopupEditor->FFileName.isEmpty())
        return;
    // A path already in the list is not added twice. The display is refilled in either case.
    if (Prefs.FSpecialDocList2.IndexOf(FPopupEditor->FFileName) < 0)
        Prefs.FSpecialDocList2.Add(FPopupEditor->FFileName);
    FillFavouriteFiles();
}

// ---- colours and locks ----------------------------------------------------------------------------

int TKestMainForm::TabColour(const TTabItem& Item) const {
    // The store marks an uncoloured tab with a negative value, while the rest of the form works
    // with kNoTabColor. This method and SetTabColor are the two ends of that translation and must
    // change together.
    const int Value = TabItemColorIndex(Item);
    return Value < 0 ? kNoTabColor : Value;
}

void TKestMainForm::SetTabColor(const TTabItem& Item, int Color) {
    const auto Apply = [this, Color](const TTabItem& Target) {
        if (!Target)
            return;
        SetTabItemColorIndex(Target, Color == kNoTabColor ? -1 : Color);
        TBXTabItemDrawImage(Target);
    };
    Apply(Item);
    // The tab of the paired page takes the same colour, so both halves of a pair look alike. If
    // the page has no partner with a tab, Apply gets an empty item and returns.
    if (FTabSets->HasSecondTabSet())
        Apply(FTabSets->GetPanelTabItem(FTabSets->FindPairedPanel(FTabSets->GetTabItemPage(Item))));
}

void TKestMainForm::SpTBXTabColorPopup() {
    // Every button is set, not just the matching one. That clears the mark left by the previous
    // tab as well as the toggle a click makes on a checkable button. The palette values are all
    // different, so at most one button ends up checked.
    const int Color = TabColour(PopupTabItem());
    for (auto* Button : TBXColorPalette1->findChildren<QToolButton*>())
        Button->setChecked(Button->property("ColorValue").toInt() == Color);
}

void TKestMainForm::TBXColorPalette1Change(int Color) { SetTabColor(PopupTabItem(), Color); }

void TKestMainForm::SpTBXItemNoTabColorClick() { SetTabColor(PopupTabItem(), kNoTabColor); }

void TKestMainForm::ToggleTabLock() {
    const TTabItem Item = PopupTabItem();
    if (!Item)
        return;
    // The new state comes from the tab itself, not from the menu item's check mark. The twin is
    // given the same value rather than being toggled, so a pair that differed agrees afterwards:
    // popup tab unlocked and twin locked ends with both locked.
    const bool Locked = !IsTabItemLocked(Item);
    SetTabItemLocked(Item, Locked);
    TBXTabItemDrawImage(Item);
    if (const TTabItem Twin = FTabSets->GetPanelTabItem(FTabSets->FindPairedPanel(FPopupPage))) {
        SetTabItemLocked(Twin, Locked);
        TBXTabItemDrawImage(Twin);
    }
}

int TKestMainForm::GetTabItemImageIndex(const TTabItem& Item) const {
    if (!Item)
        return tiOtherPage;
    return GetPageImageIndex(FTabSets->GetTabItemPage(Item), IsTabItemLocked(Item));
}

void TKestMainForm::TBXTabItemDrawImage(const TTabItem& Item) {
    // The item may carry an index from before a tab was removed, so it is checked against the
    // present count before use.
    if (!Item || Item.Index >= Item.TabSet->count())
        return;
    // Setting an icon lays the tab bar out again, even the icon it shows.
    const QIcon Icon = TabImageIcon(GetTabItemImageIndex(Item), TabColour(Item), kNoTabColor);
    // Copies of one QIcon share a cache key, while icons built separately have different ones. The
    // update is thus skipped only if TabImageIcon returns the very icon the tab already holds.
    if (Item.TabSet->tabIcon(Item.Index).cacheKey() != Icon.cacheKey())
        Item.TabSet->setTabIcon(Item.Index, Icon);
}

void TKestMainForm::SetupTabItemImage(const TTabItem& Item) { TBXTabItemDrawImage(Item); }

// Walks the tabs of both sets directly, so pairs need no lookup here, and redraws each tab because
// its image depends on the lock.
void TKestMainForm::UnlockAllTabs() {
    for (int Index = 0; Index < FFirstTab->count(); ++Index) {
        SetTabItemLocked(TTabItem{FFirstTab, Index}, false);
        TBXTabItemDrawImage(TTabItem{FFirstTab, Index});
    }
    if (QTabWidget* Second = FTabSets->SecondTabSet())
        for (int Index = 0; Index < Second->count(); ++Index) {
            SetTabItemLocked(TTabItem{Second, Index}, false);
            TBXTabItemDrawImage(TTabItem{Second, Index});
        }
}

// ---- the list of all tabs ---------------------------------------------------------------------------

void TKestMainForm::SpTBXItemTabAllPopup(QMenu* Menu) { FillAllTabsMenu(Menu, true); }

void TKestMainForm::SpTBXItemTabAllPopup2(QMenu* Menu) { FillAllTabsMenu(Menu, false); }

void TKestMainForm::FillAllTabsMenu(QMenu* Menu, bool FirstSet) {
    // Entries from the last opening are removed first; otherwise the list would grow at each
    // showing and keep tabs that have since closed.
    Menu->clear();
    FillTabListMenu(*this, *Menu, 2, FirstSet);
    FillEditorWindowMenu(*this, *Menu, 0);
}

// ---- the tab sets -----------------------------------------------------------------------------------

TMorvaEditorSP* TKestMainForm::GetSecondSetEditor(int Index) {
    QTabWidget* Second = FTabSets->SecondTabSet();
    if (!Second)
        return nullptr;
    auto* Page = qobject_cast<TTBXMorvaDragPanel*>(Index < 0 ? Second->currentWidget() : Second->widget(Index));
    return Page ? Page->GetFocusedEditor() : nullptr;
}

TMorvaEditorSP* TKestMainForm::GetFirstSetEditor() {
    auto* Page = qobject_cast<TTBXMorvaDragPanel*>(FFirstTab->currentWidget());
    return Page ? Page->GetFocusedEditor() : nullptr;
}

// A second set that exists but is hidden does not count. isVisible is also false while a parent is
// hidden, so the answer is false before the window is first shown.
bool TKestMainForm::HasSecondTabSet() { return FTabSets->SecondTabSet() && FTabSets->SecondTabSet()->isVisible(); }

void TKestMainForm::JoinTabSets() {
    // Declared before the removal so that it lives through the whole of it and is destroyed only
    // on return.
    TTabsUpdate Update(*FTabSets);
    FTabSets->RemoveSecondTabSet(true);
}

void TKestMainForm::ActivateTabByIndex(int Index) { ActivateTabInFirstSet(Index, Index); }

void TKestMainForm::ActivateTabByIndex2(int Index) { ActivateTabInSecondSet(Index, Index); }

// The first parameter is ignored. A missing set, an index out of range, the tab already current
// and a disabled tab all leave the selection as it is.
void TKestMainForm::ActivateTabInSecondSet(int, int Index) {
    QTabWidget* Second = FTabSets->SecondTabSet();
    if (Second && Index >= 0 && Index < Second->count() && Index != Second->currentIndex() &&
        Second->isTabEnabled(Index))
        Second->setCurrentIndex(Index);
}

bool TKestMainForm::IsInSecondTabSet(const TTBXMorvaDragPanel* Page) { return TTabSets::IsInSecondTabSet(Page); }

bool TKestMainForm::EditorInSecondTabSet(TMorvaEditorSP* Editor) const { return FTabSets->EditorInSecondTabSet(Editor); }

void TKestMainForm::ActivateItemTab(TMorvaEditorSP* Editor) {
    if (const TTabItem Item = FTabSets->GetEditorTabItem(Editor))
        Item.TabSet->setCurrentIndex(Item.Index);
}

void TKestMainForm::SetPanelEvents(TTBXMorvaDragPanel* Page) {
    if (!Page)
        return;
    // TrackedPageOf looks for this mark. Until a page has been through here, focus moving in or
    // out of it is ignored and its indicator is not touched.
    Page->setProperty("PanelEvents", true);
    Page->OnColouringRequest = [this](TTBXMorvaDragPanel* Asking) { ApplyHTMLColouringToPage(Asking); };
}

// The page that holds a widget and follows the focus, or null.
static TTBXMorvaDragPanel* TrackedPageOf(QWidget* Widget) {
    // Climbs from the widget to its nearest enclosing page and stops there. If that page is
    // unmarked the result is null, even if a marked page lies further up.
    for (; Widget; Widget = Widget->parentWidget())
        if (auto* Page = qobject_cast<TTBXMorvaDragPanel*>(Widget))
            return Page->property("PanelEvents").toBool() ? Page : nullptr;
    return nullptr;
}

void TKestMainForm::FocusMoved(QWidget* Old, QWidget* Now) {
    TTBXMorvaDragPanel* Left = TrackedPageOf(Old);
    TTBXMorvaDragPanel* Entered = TrackedPageOf(Now);
    // Focus moving between two controls of one page, or between two places outside all tracked
    // pages, is no change of page. Without this test the indicator would go off and on at each
    // such move.
    if (Left == Entered)
        return;
    // The old page is left before the new one is entered, so two indicators are never lit by this
    // move. A page being destroyed is skipped on either side. When the focus goes nowhere, Now is
    // null and only the exit runs.
    if (Left && !Left->FDestroying)
        PanelExit(Left);
    if (Entered && !Entered->FDestroying)
        PanelEnter(Entered);
}

void TKestMainForm::PanelEnter(TTBXMorvaDragPanel* Page) {
    Page->SetIndicator(true);
    PageEntered(Page);
}

void TKestMainForm::PanelExit(TTBXMorvaDragPanel* Page) { Page->SetIndicator(false); }

// Serves a single docking: it posts the message to the page and then clears the hook, so
// ArmAfterAddDockClient must be called again before the next docking that should be reported.
void TKestMainForm::FFirstTabAfterAddDockClient(TTBXMorvaDragPanel* Page) {
    PostMessage(Page, WM_PAGEDOCKED);
    FirstTabOnAddDockClient = nullptr;
}

// Passing false cancels a hook that was armed but has not fired yet.
void TKestMainForm::ArmAfterAddDockClient(bool On) {
    if (On)
        FirstTabOnAddDockClient = [this](TTBXMorvaDragPanel* Page) { FFirstTabAfterAddDockClient(Page); };
    else
        FirstTabOnAddDockClient = nullptr;
}

void TKestMainForm::SetDiffActionImages() {
    // Either action may be absent, in which case its image index is simply not set.
    if (QAction* Item = Action(QStringLiteral("ActionDiffJoge")))
        Item->setProperty("ImageIndex", 114);
    if (QAction* Item = Action(QStringLiteral("ActionDiffSayu")))
        Item->setProperty("ImageIndex", 113);
}
