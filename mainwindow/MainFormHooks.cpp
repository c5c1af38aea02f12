// Hooks of the base form that the main window answers for its two tab sets and its side panel.
#include "mainwindow/KestMainForm.h"

#include "base/windows/FormGuards.h"
#include "mainwindow/PageKinds.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "editor/MorvaEditorSP.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabItemRefresh.h"
#include "mainwindow/TabSets.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

namespace {

// The focused widget when it is a list rather than a document editor, scrolled one line.
bool ScrollFocusedList(int Step) {
    QWidget* Focus = QApplication::focusWidget();
    if (!Focus || qobject_cast<TMorvaEditorSP*>(Focus))
        return false;
    auto* List = qobject_cast<QAbstractScrollArea*>(Focus);
    if (!List)
        return false;
    List->verticalScrollBar()->triggerAction(Step > 0 ? QAbstractSlider::SliderSingleStepAdd
                                                      : QAbstractSlider::SliderSingleStepSub);
    return true;
}

} // namespace

void TKestMainForm::EraseFindMarks() {
    for (TTBXMorvaDragPanel* Page : FTabSets->Pages())
        Page->SetPageFindMarks(false);
}

void TKestMainForm::SwitchTabSetFocus() {
    TQuFormHidden::SwitchTabSetFocus();
    if (!FTabSets->HasSecondTabSet())
        return;
    TMorvaEditorSP* Target = EditorInSecondTabSet(GetActiveEditor()) ? GetFirstSetEditor() : GetSecondSetEditor(-1);
    if (Target)
        Target->setFocus();
}

bool TKestMainForm::MouseWheelDown(Qt::KeyboardModifiers Shift, const QPoint& Position) {
    return ScrollFocusedList(1) || TQuFormHidden::MouseWheelDown(Shift, Position);
}

bool TKestMainForm::MouseWheelUp(Qt::KeyboardModifiers Shift, const QPoint& Position) {
    return ScrollFocusedList(-1) || TQuFormHidden::MouseWheelUp(Shift, Position);
}

void TKestMainForm::CheckFirstSetTabItem(QAction* Item) {
    if (Item)
        Item->setChecked(Item->property("Tag").toInt() == FFirstTab->currentIndex());
}

void TKestMainForm::CheckTabSetItem(QAction* Item, bool Flag) {
    QTabWidget* Set = FTabSets->HasSecondTabSet() && !Flag ? FTabSets->SecondTabSet() : FFirstTab;
    if (Item)
        Item->setChecked(Item->property("Tag").toInt() == Set->currentIndex());
}

void TKestMainForm::FirstSetTabMenuClick(QAction* Item) {
    if (!Item)
        return;
    TTabRedrawLock Lock(*FTabSets);
    ActivateTabByIndex(Item->property("Tag").toInt());
}

void TKestMainForm::SecondSetTabMenuClick(QAction* Item) {
    if (!Item)
        return;
    TTabRedrawLock Lock(*FTabSets);
    ActivateTabByIndex2(Item->property("Tag").toInt());
}

void TKestMainForm::OpenedListClick(QAction* Item) {
    if (FTabSets->HasSecondTabSet() && FTabSets->EditorInSecondTabSet(GetActiveEditor()))
        SecondSetTabMenuClick(Item);
    else
        FirstSetTabMenuClick(Item);
}

int TKestMainForm::GetCaptionAreaHeight() {
    return FFirstTab->tabBar()->height() + style()->pixelMetric(QStyle::PM_TitleBarHeight) + PanelMenu->height();
}

bool TKestMainForm::HasSeveralPages() { return HasSeveralDocumentPages(); }

bool TKestMainForm::HasSeveralDocumentPages() {
    TMorvaEditorSP* Active = GetActiveEditor();
    if (!Active || IsDiffEditor(Active) || IsDummyEditor(Active))
        return false;
    int Count = 0;
    for (TTBXMorvaDragPanel* Page : FTabSets->Pages())
        if (!IsInSecondTabSet(Page) && Page->GetMainEditor() && !IsDiffEditor(Page->GetMainEditor()))
            ++Count;
    return Count > 1;
}

void TKestMainForm::EditorActivated(QTabWidget* TabSet, TMorvaEditorSP* Editor, int Index) {
    TQuFormHidden::EditorActivated(TabSet, Editor, Index);
    EditorActivatedImpl(TabSet, Editor, Index);
}

void TKestMainForm::EditorActivatedImpl(QTabWidget*, TMorvaEditorSP* Editor, int) {
    const TTabItem Item = FTabSets->GetEditorTabItem(Editor);
    if (!Item || IsFormDestroying(this))
        return;
    if (Item.TabSet->currentIndex() != Item.Index)
        Item.TabSet->setCurrentIndex(Item.Index);
    TBXTabItemDrawImage(Item);
    UpdateTabHint(Editor);
}

bool TKestMainForm::SelectSidePanelEntry(int Step) {
    QWidget* Focus = QApplication::focusWidget();
    if (!TBXToolWindowNeoLeftBar->isVisible() || !Focus || qobject_cast<TMorvaEditorSP*>(Focus))
        return false;
    // The focused list of the side panel, else the list its sheet shows first.
    QAbstractItemView* List = nullptr;
    for (QWidget* Widget = Focus; Widget && !List; Widget = Widget->parentWidget())
        if (SpTBXDockablePanelLeft->isAncestorOf(Widget))
            List = qobject_cast<QAbstractItemView*>(Widget);
    if (!List)
        List = SidePanelList(SpTBXDockablePanelLeft->currentIndex());
    if (!List)
        return false;
    // The list moves as it does for the arrow keys: a grid by rows, the folder tree through its
    // open folders.
    QKeyEvent Arrow(QEvent::KeyPress, Step > 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(List, &Arrow);
    return true;
}

void TKestMainForm::CheckWindowListItem(QAction* Item) {
    if (Item)
        Item->setChecked(false);
}

TMorvaEditorSP* TKestMainForm::GetActiveEditor() {
    if (TMorvaEditorSP* Editor = TQuFormHidden::GetActiveEditor())
        return Editor;
    return GetFirstSetEditor();
}

void TKestMainForm::UpdatePageCaption(TMorvaEditorSP* Editor) {
    TQuFormHidden::UpdatePageCaption(Editor);
    SyncTwinPage(Editor);
}

void TKestMainForm::ToggleNotSave(TMorvaEditorSP* Editor) {
    TQuFormHidden::ToggleNotSave(Editor);
    SyncTwinPage(Editor);
}

void TKestMainForm::ToggleReadOnly(TMorvaEditorSP* Editor) {
    TQuFormHidden::ToggleReadOnly(Editor);
    SyncTwinPage(Editor);
}

void TKestMainForm::SyncTwinPage(TMorvaEditorSP* Editor) {
    TTBXMorvaDragPanel* Page = FTabSets->GetEditorDragPanel(Editor);
    if (!Page)
        return;
    // The tab shows the page's caption, the modified mark and its colour by one rule wherever the
    // document was edited.
    FTabSets->RefreshPageTab(Page);
    TTBXMorvaDragPanel* Twin = FTabSets->FindPairedPanel(Page);
    if (!Twin)
        return;
    Twin->FDocumentPath = Page->FDocumentPath;
    Twin->SetFileName(Page->FFileName);
    Twin->SetHint(Page->Hint());
    // A compare pane's twin is the pane on the same side of the twin page.
    auto* Compare = qobject_cast<TTBXMorvaDiffBasicPanel*>(Page);
    auto* TwinCompare = qobject_cast<TTBXMorvaDiffBasicPanel*>(Twin);
    TMorvaEditorSP* Other = Twin->GetMainEditor();
    if (Compare && TwinCompare && Editor == Compare->LeftPane())
        Other = TwinCompare->LeftPane();
    if (Other) {
        Other->FFileName = Editor->FFileName;
        Other->FNotSave = Editor->FNotSave;
        Other->FOpenedReadOnly = Editor->FOpenedReadOnly;
        Other->SetReadOnly(Editor->ReadOnly());
    }
    // The twin holds its own editor: it takes the modified mark but is never cleared by its
    // partner, so that closing it still asks about changes made in it.
    if (Page->IsModified())
        Twin->SetModifiedState(true);
    if (Other)
        TQuFormHidden::UpdatePageCaption(Other);
    FTabSets->RefreshPageTab(Twin);
}
