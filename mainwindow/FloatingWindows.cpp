#include "mainwindow/FloatingWindows.h"

#include "mainwindow/EditorForm.h"
#include "base/windows/FormGuards.h"
#include "mainwindow/KestMainForm.h"
#include "mainwindow/KestrinTeBasicForm.h"
#include "mainwindow/PageKinds.h"
#include "mainwindow/WindowFamily.h"
#include "editor/MorvaEditorSP.h"
#include "platform/PostedMessage.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/TBXMorvaEditorPanel.h"
#include "mainwindow/TabClosing.h"
#include "mainwindow/TabSets.h"

#include <QLayout>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace {

// A floating window opens this far left of the main window, but never off the screen's left edge.
constexpr int kFloatingLeftShift = 100;

// The page leaves the tab set or the window it was in.
void UndockPage(TTBXMorvaDragPanel* Page) {
    QWidget* Stack = Page->parentWidget();
    if (auto* TabSet = qobject_cast<QTabWidget*>(Stack ? Stack->parentWidget() : nullptr))
        if (const int Index = TabSet->indexOf(Page); Index >= 0)
            TabSet->removeTab(Index);
    if (Page->parentWidget() && Page->parentWidget()->layout())
        Page->parentWidget()->layout()->removeWidget(Page);
}

// The editor the window reports as active once a page came or went; none for an empty window.
void ReportActiveEditor(TTabEditorBasicForm& Window) {
    TMorvaEditorSP* Editor = Window.GetActiveEditor();
    Window.EditorActivated(nullptr, Editor, -1);
}

// A document page in one of the main window's tab sets, while the first set holds two tabs or more.
bool IsFloatablePage(TKestMainForm& Main, TTBXMorvaDragPanel* Page) {
    return Page && !Page->FDestroying && Main.FTabSets->GetPanelTabItem(Page) && Main.FFirstTab->count() >= 2 &&
           !IsCompareOrPreviewPage(Page) && Page->GetMainEditor();
}

} // namespace

void FloatActivePage(TTabEditorBasicForm& Window) {
    auto* Main = qobject_cast<TKestMainForm*>(&Window);
    if (!Main)
        return;
    auto* Page = qobject_cast<TTBXMorvaDragPanel*>(Main->GetPage(nullptr, -1));
    const TTabItem Item = Main->FTabSets->GetPanelTabItem(Page);
    if (QTabWidget* TabSet = Main->GetItemTabSet(Item))
        FloatPageToWindow(*Main, TabSet, Page);
}

TEditorForm* FloatPageToWindow(TKestMainForm& Main, QTabWidget* TabSet, TTBXMorvaDragPanel* Page) {
    if (!TabSet || !IsFloatablePage(Main, Page))
        return nullptr;
    TTabSets& Sets = *Main.FTabSets;
    const QPointer<TMorvaEditorSP> Editor = Page->GetMainEditor();
    const bool Modified = Editor->Modified;
    QPointer<TEditorForm> Window;
    Main.ConnectTabEvents(false);
    Main.ConnectEditorEvents(Editor, false);
    try {
        const int Index = TabSet->indexOf(Page);
        TabSet->setCurrentIndex(Index);
        QTabWidget* Other = Sets.HasSecondTabSet() ? Sets.GetOtherTabSet(TabSet) : nullptr;
        if (Other)
            Other->setCurrentIndex(Index);
        Main.UpdateStatusLabels(Editor, 0);
        const TTabItem Item{TabSet, Index};
        const bool Locked = IsTabItemLocked(Item);
        const int Color = Main.TabColour(Item);
        const QPointer<TTBXMorvaDragPanel> Partner = Other ? Sets.FindPairedPanel(Page) : nullptr;

        Window = new TEditorForm(Main);
        Window->ensurePolished();
        const QRect Frame = Main.frameGeometry();
        Window->resize(Main.GetTabAreaWidth(), Main.GetMenuAreaHeight() + Main.PanelTabBase->height());
        Window->move(std::max(0, Frame.left() - kFloatingLeftShift), Frame.top());
        Window->show();

        Window->RememberTabState(Locked, Color);
        MovePageToForm(Main, Page, *Window);
        Window->SetPage(Page);
        Window->DocumentLoaded();
        if (Partner) {
            Main.ConnectEditorEvents(Partner->GetMainEditor(), false);
            Sets.CloseDocumentTab(Partner->GetMainEditor(), false, true, true, false);
        }
        if (Editor && AsEditorWindow(Editor->window()))
            Window->ApplyFountainIndex(Editor, ChosenFountainIndex(Page, Editor));
    } catch (const std::exception&) {
    }
    if (Editor)
        Editor->Modified = Modified;
    if (Window)
        Window->show();
    Main.ConnectTabEvents(true);
    PostMessage(&Main, WM_RECOLOURALL);
    return Window;
}

void RequestFloatPage(TTBXMorvaDragPanel* Page) {
    auto* Main = qobject_cast<TKestMainForm*>(GetMainForm());
    if (!Main || !Page || Page->window() != Main)
        return;
    if (const TTabItem Item = Main->FTabSets->GetPanelTabItem(Page))
        FloatPageToWindow(*Main, Item.TabSet, Page);
}

void MovePageToForm(TTabEditorBasicForm& From, TTBXMorvaDragPanel* Page, TTabEditorBasicForm& To) {
    TMorvaEditorSP* Editor = Page->GetFocusedEditor();
    From.ConnectEditorEvents(Editor, false);
    From.ConnectTabEvents(false);
    To.ConnectTabEvents(false);
    // Both windows take up their page handling again, also when the move fails.
    struct TResume {
        TTabEditorBasicForm &Source, &Target;
        ~TResume() {
            Source.ConnectTabEvents(true);
            Target.ConnectTabEvents(true);
        }
    } Resume{From, To};
    auto* Main = qobject_cast<TKestMainForm*>(&To);
    // A page comes back into the first set under a first-set number; its partner is numbered from it.
    if (Main && TTabSets::IsInSecondTabSet(Page))
        Page->Tag -= TTabSets::kTagBase;
    const QRect Landing = PageDockRect(To, *Page);
    MovePageToWindow(Page, To);
    // The page arrives where it lands and in that size, so that its editor is not laid out for a
    // passing size; the target's layout then fills its place with it.
    if (QWidget* Holder = Page->parentWidget())
        Page->setGeometry(QRect(Holder->mapFromGlobal(Landing.topLeft()), Landing.size()));
    if (Main && Main->FTabSets->HasSecondTabSet()) {
        const TTabSets::TNewPage Made = Main->FTabSets->CreateEditorPage(
            Main->FTabSets->SecondTabSet(), false, Page->Tag, Page, true, Page->GetCaptionText());
        Main->SetPanelEvents(Made.Page);
    } else if (!Main) {
        To.setWindowTitle(GetDocumentName(Page->GetMainEditor()));
    }
    ReportActiveEditor(From);
    To.ConnectEditorEvents(Editor, true);
    ReportActiveEditor(To);
}

QRect PageDockRect(TTabEditorBasicForm& To, const TTBXMorvaDragPanel& Page) {
    const QRect Frame = To.frameGeometry();
    const int Top = Frame.top() + To.GetCaptionAreaHeight();
    if (auto* Main = qobject_cast<TKestMainForm*>(&To)) {
        const QTabWidget* TabSet = Main->FFirstTab;
        const int TabHeight = TabSet->tabBar()->height();
        return QRect(Frame.left() + TabSet->mapTo(&To, QPoint()).x(), Top, TabSet->width(),
                     std::max(0, TabSet->height() - TabHeight));
    }
    return QRect(Frame.left(), Top, Page.width(), Page.height());
}

void MovePageToWindow(TTBXMorvaDragPanel* Page, TTabEditorBasicForm& To) {
    UndockPage(Page);
    if (auto* Main = qobject_cast<TKestMainForm*>(&To)) {
        AddPageToTabSet(*Main, Page, false, true, Main->FFirstTab);
        Main->SetupTabItemImage(Main->FTabSets->GetPanelTabItem(Page));
        Page->SetCaptionVisible(Prefs.FShowFullPath);
    } else {
        Page->setParent(To.PanelTabBase);
        To.PanelTabBase->layout()->addWidget(Page);
        Page->SetCaptionVisible(false);
        Page->show();
    }
}

void AddPageToTabSet(TKestMainForm& Main, TTBXMorvaDragPanel* Page, bool SecondSet, bool Activate,
                     QTabWidget* TabSet) {
    TTabSets& Sets = *Main.FTabSets;
    QTabWidget* Set = TabSet ? TabSet : (SecondSet && Sets.HasSecondTabSet() ? Sets.SecondTabSet() : Main.FFirstTab);
    const int Before = Set->currentIndex();
    const QPointer<TMorvaEditorSP> BeforeEditor = Sets.GetActiveEditorOfSet(Set);
    const bool BeforeFocused = BeforeEditor && BeforeEditor->hasFocus();
    const int Index = Set->addTab(Page, Page->GetCaptionText());
    Sets.RefreshPageTab(Page);
    if (Activate) {
        Set->setCurrentIndex(Index);
        PostMessage(Page, WM_PAGEDOCKED);
    } else if (Before >= 0) {
        Set->setCurrentIndex(Before);
        if (BeforeFocused && BeforeEditor)
            BeforeEditor->setFocus();
    }
}

bool ReturnFloatingPages(TKestMainForm& Main) {
    for (const QPointer<TEditorForm> Form : FloatingEditorForms()) {
        if (!Form || Form->MainForm() != &Main || Form->close() || !Form)
            continue;
        // The page could not come back: its document is asked about where it is, so that the exit
        // never drops it unasked.
        TMorvaEditorSP* Editor = Form->GetActiveEditor();
        if (IsEditorModified(Editor) && !Main.FTabSets->AskSaveBeforeClose(Editor))
            return false;
    }
    return true;
}
