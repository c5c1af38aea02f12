/*
 * Runs a floating window that holds one page taken out of the main window and gives the page back
 * when it closes. FormClose lets ReturnPage move the page with its document and refuses the close
 * if that fails. The destructor then calls FormDestroy, which puts the lock, colour and modified
 * state on the page's tab in the main window. Lock and colour therefore have to be handed to
 * RememberTabState before the window closes, while ReturnPage takes the modified state itself. A
 * shared list in order of activation feeds the functions at the end that return the floating
 * windows, their pages and editors.
 */
#include "mainwindow/EditorForm.h"

#include "mainwindow/FloatingWindows.h"
#include "base/windows/FormGuards.h"
#include "mainwindow/KestMainForm.h"
#include "platform/KeyboardState.h"
#include "mainwindow/PageKinds.h"
#include "mainwindow/WindowFamily.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabSets.h"
#include "services/TaskbarTabs.h"
#include "base/windows/WindowHandles.h"
#include "base/windows/AppWindowStyle.h"
#include "mainwindow/WindowShadeToggle.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QWindow>

#include <utility>

namespace {

// The floating windows, the most recently active first.
QList<QPointer<TEditorForm>>& ActivationOrder() {
    // The entries turn null when their window is destroyed, so code that walks the list must skip
    // null ones.
    static QList<QPointer<TEditorForm>> Order;
    return Order;
}

// The old place goes before the new one is added, so a window is listed once: A, B, C becomes C,
// A, B when C is activated. Dead entries are dropped on the way.
void MoveToFront(TEditorForm* Form) {
    QList<QPointer<TEditorForm>>& Order = ActivationOrder();
    Order.removeIf([Form](const QPointer<TEditorForm>& Item) { return !Item || Item == Form; });
    Order.prepend(Form);
}

// The commands that make no sense in a window with one page.
constexpr const char* kSinglePageHidden[] = {"ActionNextEditor",    "ActionPrevEditor", "ActionFloatTab",
                                             "ActionCloseActiveTab", "ActionExit",       "ActionSeparateTab",
                                             "ActionSeparateTabJouge"};

} // namespace

// The window has no Qt parent, so its tie to the main window is the destroyed signal connected
// below. Until RememberTabState is called, the colour to give back is kNoTabColor.
TEditorForm::TEditorForm(TKestMainForm& Main) : TKestBasicForm(nullptr), FMain(&Main), FSavedColor(kNoTabColor) {
    setObjectName(QStringLiteral("EditorForm"));
    setWindowTitle(QStringLiteral("EditorForm"));
    // Closing frees the window, and it is the destructor that completes the page's return through
    // FormDestroy.
    setAttribute(Qt::WA_DeleteOnClose);
    MoveToFront(this);
    // The pages belong to the main window: without it the window has nothing to go back to.
    connect(&Main, &QObject::destroyed, this, [this] { delete this; });
}

// FormDestroy comes first, while the window's members are still whole. The own entry is removed by
// hand because the QPointer to this window becomes null only in a base destructor, after this
// body.
TEditorForm::~TEditorForm() {
    FormDestroy();
    ActivationOrder().removeIf([this](const QPointer<TEditorForm>& Item) { return !Item || Item == this; });
}

// Kept for FormDestroy, which applies both to the tab once the page is back in the main window.
void TEditorForm::RememberTabState(bool Locked, int Color) {
    FSavedLock = Locked;
    FSavedColor = Color;
}

// ---- hooks ------------------------------------------------------------------------------------------

void TEditorForm::ApplyToolbarCustomization() {
    // The base class goes first so that the hiding below has the last word.
    TKestBasicForm::ApplyToolbarCustomization();
    SpTBXVisibilityToggleItem4->setVisible(false);
    SpTBXVisibilityToggleItem5->setVisible(false);
    for (const char* Name : kSinglePageHidden)
        if (QAction* Item = Action(QString::fromLatin1(Name)))
            Item->setVisible(false);
}

// Without an active editor the title becomes empty rather than keeping the name of a document that
// is gone.
void TEditorForm::DocumentLoaded() {
    TMorvaEditorSP* Editor = GetActiveEditor();
    setWindowTitle(Editor ? GetDocumentName(Editor) : QString());
}

void TEditorForm::UpdatePageCaption(TMorvaEditorSP* Editor) {
    TKestBasicForm::UpdatePageCaption(Editor);
    DocumentLoaded();
}

bool TEditorForm::IsFloatingWindow() { return true; }

void TEditorForm::AdjustCreateParams() {
    TKestBasicForm::AdjustCreateParams();
    if (Prefs.FFloatingTaskbar)
        SetAppWindowStyle(this);
    else
        setWindowFlag(Qt::Tool, true); // a tool window has no taskbar button
    // Kept in front of the main window: the window manager keeps a transient window above its parent.
    if (Prefs.FFloatingFront && FMain) {
        // Both calls force the native windows into being; before that windowHandle() can be null,
        // and there would be nothing to tie together.
        create();
        FMain->winId();
        if (QWindow* Own = windowHandle())
            Own->setTransientParent(FMain->windowHandle());
    }
}

void TEditorForm::FormCreateSecond() {
    TKestBasicForm::FormCreateSecond();
    ShowDiffTools(false);
    // Opening the File menu brings the window's commands up to date through the floating command.
    if (auto* FileMenu = findChild<QMenu*>(QStringLiteral("SpTBXSubmenuItem2")))
        if (QAction* Floating = Action(QStringLiteral("ActionFloating")))
            connect(FileMenu, &QMenu::aboutToShow, Floating, [this, Floating] {
                // The refresh runs first, so the floating command ends up enabled whatever state
                // the refresh left it in.
                RefreshActions();
                Floating->setEnabled(true);
            });
}

TImageList* TEditorForm::GetImageList() { return FMain ? FMain->GetImageList() : nullptr; }

void TEditorForm::UpdateFileActions() {
    TKestBasicForm::UpdateFileActions();
    Action(QStringLiteral("ActionFloating"))->setEnabled(true);
    Action(QStringLiteral("ActionFileSave"))->setEnabled(IsEditorModified(GetActiveEditor()));
}

// There is one page, so the tab widget and index asked for make no difference.
QWidget* TEditorForm::GetPage(QTabWidget*, int) { return FPage; }

void TEditorForm::CheckFirstSetTabItem(QAction* Item) {
    if (Item)
        Item->setChecked(false);
}

TMorvaEditorSP* TEditorForm::GetActiveEditor() { return FPage ? FPage->GetFocusedEditor() : nullptr; }

void TEditorForm::CheckWindowListItem(QAction* Item) {
    if (!Item)
        return;
    // The tag is compared with this window's handle; a negative tag never matches.
    const qlonglong Tag = Item->property("Tag").toLongLong();
    Item->setChecked(Tag >= 0 && Tag == static_cast<qlonglong>(WindowHandleOf(this)));
}

// Once the base class is done, the item's Tag serves as a tab index of the main window, which is
// restored, switched to that tab and activated. An exception on the way is dropped, and the steps
// already taken stay.
void TEditorForm::OpenedListClick(QAction* Item) {
    TKestBasicForm::OpenedListClick(Item);
    if (!Item || !FMain)
        return;
    try {
        ShowFormRestoringApp(FMain);
        FMain->ActivateTabByIndex(Item->property("Tag").toInt());
        FMain->activateWindow();
        if (TMorvaEditorSP* Editor = FMain->GetActiveEditor())
            Editor->setFocus();
    } catch (const std::exception&) {
    }
}

// The base class has the first say, and the shade click is tried only when it declines. True makes
// changeEvent put the earlier window state back.
bool TEditorForm::HandleSysCommand(unsigned Command) {
    return TKestBasicForm::HandleSysCommand(Command) || HandleCaptionShadeClick(*this, Command);
}

void TEditorForm::WindowShadeChanged() {
    TKestBasicForm::WindowShadeChanged();
    ToggleWindowShade(*this);
}

void TEditorForm::SaveAll() {
    if (FMain)
        FMain->SaveAll();
}

// ---- closing ----------------------------------------------------------------------------------------

bool TEditorForm::ReturnPage() {
    // False means the page was not moved: there is none, the main window is gone or closing, or
    // the move failed. FormClose then keeps this window open.
    if (!FPage || !FMain || IsFormDestroying(FMain))
        return false;
    TMorvaEditorSP* Editor = GetEditor(-1);
    // Taken before the move, because FormDestroy later writes this value back to the editor and
    // its tab.
    FSavedModified = IsEditorModified(Editor);
    ConnectEditorEvents(Editor, false);
    bool Moved = false;
    // Tab events are off while the page changes windows, so the main window does not react to a
    // half-finished move. The catch below falls through so that they come back on after a failure
    // too.
    FMain->ConnectTabEvents(false);
    try {
        if (BeforePageReturns)
            BeforePageReturns();
        MovePageToForm(*this, FPage, *FMain);
        Moved = true;
    } catch (const std::exception&) {
    }
    FMain->ConnectTabEvents(true);
    if (!Moved) {
        // The page stays here with its document rather than being left in no window at all.
        if (FPage && FPage->window() == this)
            ConnectEditorEvents(Editor, true);
        return false;
    }
    AddTaskbarTab(*FMain, FPage);
    SyncActiveTaskbarTab(*FMain);
    return true;
}

void TEditorForm::closeEvent(QCloseEvent* Event) { FormClose(Event); }

void TEditorForm::FormClose(QCloseEvent* Event) {
    // Only a page that is still in this window has to go home first. If it has already left, the
    // close goes ahead without a move.
    if (FPage && FPage->window() == this && !ReturnPage()) {
        Event->ignore();
        return;
    }
    Event->accept();
    // Closed for good: the window lists no longer name it while it waits to be freed.
    MarkFormDestroying(this);
}

void TEditorForm::FormDestroy() {
    // The exchange lets the work run once, however often this is called. A page still in this
    // window was never returned, so it has no tab in the main window to restore.
    if (std::exchange(FDestroyed, true) || !FPage || !FMain || IsFormDestroying(FMain) || FPage->window() == this)
        return;
    TMorvaEditorSP* Editor = GetEditor(-1);
    if (!Editor)
        return;
    TTabSets& Sets = *FMain->FTabSets;
    // The saved state is set on the editor and page before the tab is refreshed and drawn, so the
    // tab shows the restored values.
    const auto GiveBack = [&](TTBXMorvaDragPanel* Page, TMorvaEditorSP* PageEditor) {
        if (!Page || !PageEditor)
            return;
        PageEditor->Modified = FSavedModified;
        Page->SetModifiedState(FSavedModified);
        const TTabItem Item = Sets.GetPanelTabItem(Page);
        SetTabItemLocked(Item, FSavedLock);
        Sets.RefreshPageTab(Page);
        FMain->TBXTabItemDrawImage(Item);
    };
    TTBXMorvaDragPanel* Page = Sets.GetEditorDragPanel(Editor);
    GiveBack(Page, Editor);
    // With a second tab set the document can have a paired panel there, which must show the same
    // modified and lock state.
    if (FMain->HasSecondTabSet())
        if (TTBXMorvaDragPanel* Partner = Sets.FindPairedPanelOfEditor(Editor))
            GiveBack(Partner, Partner->GetMainEditor());
    // The colour goes to the tab and its partner together.
    FMain->SetTabColor(Sets.GetPanelTabItem(Page), FSavedColor);
}

void TEditorForm::changeEvent(QEvent* Event) {
    TKestBasicForm::changeEvent(Event);
    // The event comes on losing activation as well, so isActiveWindow picks out the window that
    // gained it.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow())
        MoveToFront(this);
    // A caption double click reaches the program only as the maximize or restore it causes; with Ctrl
    // held it rolls the window up instead.
    if (Event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates Before = static_cast<QWindowStateChangeEvent*>(Event)->oldState();
        const bool Maximized = windowState().testFlag(Qt::WindowMaximized);
        // Only a change of the maximized flag counts, so minimising goes straight to the else
        // branch. Going from normal to maximized sends kCaptionMaximize, and if that is handled,
        // the window returns to normal.
        if (Maximized != Before.testFlag(Qt::WindowMaximized) &&
            HandleSysCommand(Maximized ? kCaptionMaximize : kCaptionRestore))
            setWindowState(Before);
        else
            HandleWindowStateChange(*this, Before);
    }
}

// ---- the floating windows -----------------------------------------------------------------------------

QList<TEditorForm*> FloatingEditorForms() {
    // The activation order is kept, so the first window returned is the one used last.
    QList<TEditorForm*> Forms;
    for (const QPointer<TEditorForm>& Form : ActivationOrder())
        if (Form && !IsFormDestroying(Form))
            Forms.append(Form);
    return Forms;
}

QList<TTBXMorvaDragPanel*> FloatingPages() {
    QList<TTBXMorvaDragPanel*> Pages;
    // A page already handed back belongs to another window and is passed over, as is one being
    // destroyed.
    for (TEditorForm* Form : FloatingEditorForms())
        if (TTBXMorvaDragPanel* Page = Form->Page(); Page && Page->window() == Form && !Page->FDestroying)
            Pages.append(Page);
    return Pages;
}

QList<TMorvaEditorSP*> FloatingPageEditors() {
    QList<TMorvaEditorSP*> Editors;
    // Pages without a main editor are skipped, so positions in this list need not match those in
    // FloatingPages.
    for (TTBXMorvaDragPanel* Page : FloatingPages())
        if (TMorvaEditorSP* Editor = Page->GetMainEditor())
            Editors.append(Editor);
    return Editors;
}
