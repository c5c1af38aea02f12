// The walk of a find or a replacement from tab to tab, until it comes back to the start editor.
#include "mainwindow/FindReplace.h"

#include "base/forms/BasicForm.h"
#include "mainwindow/WindowFamily.h"
#include "base/messages/MessageDialogs.h"
#include "base/messages/MessageTexts.h"
#include "editor/MorvaEditorSP.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "base/windows/WindowHandles.h"

#include <QTabWidget>

namespace {

constexpr std::size_t kSearchedToEndText = 157;  // "ファイルの最後まで検索しました。"
constexpr std::size_t kSearchNextTabText = 159;  // "次のタブも検索しますか？"
using notice_codes::kInformation;
using notice_codes::kWarning;
constexpr int kYesCancelButtons = 9, kOKButton = 4;
const QString CRLF = QStringLiteral("\r\n");

QTabWidget* TabSetOfPage(QWidget* Page) {
    // A QTabWidget keeps its pages inside an inner stacked widget, so the page's direct parent is
    // not the tab set; the climb goes on until a QTabWidget turns up. A null page gives null.
    for (QWidget* Parent = Page ? Page->parentWidget() : nullptr; Parent; Parent = Parent->parentWidget())
        if (auto* TabSet = qobject_cast<QTabWidget*>(Parent))
            return TabSet;
    return nullptr;
}

TMorvaEditorSP* MainEditorOf(QWidget* Page) {
    // The cast gives null for a null page and for a widget of another class, so a caller can pass
    // what a tab holds without testing it first.
    auto* DragPanel = qobject_cast<TTBXMorvaDragPanel*>(Page);
    return DragPanel ? DragPanel->GetMainEditor() : nullptr;
}

// The page takes a moNextEditor-less copy of its options: the step to the next tab is asked once.
void ClearNextEditorOption(TTBXMorvaDragPanel* Page) {
    if (Page)
        Page->SetExSearchOptions(Page->FExSearchOptions & ~TMorvaExSearchOptions(moNextEditor));
}

} // namespace

TMorvaEditorSP* SearchStartEditor() { return WindowFromHandle<TMorvaEditorSP>(SearchStartWindow); }

// What is kept is a window handle, not a pointer: once the start editor is gone, looking it up
// gives null instead of a dangling pointer.
void SetSearchStartEditor(TMorvaEditorSP* Editor) { SearchStartWindow = WindowHandleOf(Editor); }

void EndSearchAcrossTabs(TTabEditorBasicForm& Window, bool AllSearched) {
    // The start editor and the option are reset before the message, so anything that runs while it
    // shows already finds the run over.
    SetSearchStartEditor(nullptr);
    Window.ExSearchOptions &= ~TMorvaExSearchOptions(moNextEditor);
    Window.ShowSearchEndMessage(AllSearched);
}

TMorvaEditorSP* NextEditorForSearch(TTabEditorBasicForm&, TMorvaEditorSP* Editor) {
    TTBXMorvaDragPanel* Page = PageOfWidget(Editor);
    QTabWidget* TabSet = TabSetOfPage(Page);
    if (!TabSet)
        return nullptr;
    const int Count = TabSet->count();
    // Counting wraps round: with 3 tabs and Index 2 the steps visit 0, 1 and then 2, the page
    // itself. The last step lets a lone document come back as its own successor, which is why
    // callers compare Next with Editor.
    const int Index = TabSet->indexOf(Page);
    // Pages without a document (compare views, previews) are passed over.
    for (int Step = 1; Step <= Count; ++Step)
        if (TMorvaEditorSP* Next = MainEditorOf(TabSet->widget((Index + Step) % Count)))
            return Next;
    return nullptr;
}

bool AskSearchNextTab(TTabEditorBasicForm& Window, TTBXMorvaDragPanel* Page, TMorvaEditorSP* Editor,
                      TMorvaEditorSP*& Next) {
    // Only the page loses the option here. The window keeps its own copy, which
    // ActivateTabAndContinueSearch hands to the next page so that a miss there can ask again.
    ClearNextEditorOption(Page);
    Next = HasSeveralDocuments() ? NextEditorForSearch(Window, Editor) : nullptr;
    // With tabs A, B, C and a run begun in B, the walk goes to C and A; from A the successor is B,
    // the start editor, so it ends there without a question.
    if (!Next || Next == Editor || Next == SearchStartEditor()) {
        EndSearchAcrossTabs(Window, true);
        return false;
    }
    return Window.ShowNotice(MessageText(kSearchedToEndText) + CRLF + MessageText(kSearchNextTabText), kWarning,
                             kYesCancelButtons) == mrYes;
}

bool AskReplaceNextTab(TTabEditorBasicForm& Window, TTBXMorvaDragPanel* Page, TMorvaEditorSP* Editor, int Count,
                       int Total, TMorvaEditorSP*& Next) {
    ClearNextEditorOption(Page);
    // A single document needs no test of its own here: the walk then returns Editor itself, and
    // the comparison below ends the run.
    Next = NextEditorForSearch(Window, Editor);
    if (!Next || Next == Editor || Next == SearchStartEditor()) {
        // These are the steps of EndSearchAcrossTabs, except that the replacement counts are shown
        // in place of the end-of-search message.
        SetSearchStartEditor(nullptr);
        Window.ExSearchOptions &= ~TMorvaExSearchOptions(moNextEditor);
        Window.ShowNotice(BuildReplaceAllTabsText(Count, Total), kInformation, kOKButton);
        return false;
    }
    return Window.ShowNotice(BuildReplaceNextTabQuestion(Count), kWarning, kYesCancelButtons) == mrYes;
}

bool ActivateTabAndContinueSearch(TTabEditorBasicForm& Window, TSearchRunKind Kind, int Count, TMorvaEditorSP* Next) {
    if (!Next)
        return false;
    if (Next == SearchStartEditor()) {
        if (Kind == TSearchRunKind::Find)
            EndSearchAcrossTabs(Window, true);
        else
            Window.ShowNotice(BuildReplaceCountText(Count), kInformation, kOKButton);
        return false;
    }
    TTBXMorvaDragPanel* Page = PageOfWidget(Next);
    if (QTabWidget* TabSet = TabSetOfPage(Page))
        TabSet->setCurrentWidget(Page);
    if (Page) {
        // The page must hold the text and options before the posted request arrives, because the
        // search reads them from the page and its editor.
        Page->SetFindString(Window.FindString);
        Page->SetExSearchOptions(Window.ExSearchOptions);
        Page->FPendingSearch = true;
    }
    // The tab's caret may stand anywhere from earlier work; without this step a forward search
    // would miss the hits above it.
    Next->SetCaretUnwrapped(0, 0);
    // Posting lets the search in this tab return before the next one starts, so a run over many
    // tabs does not nest calls. For a replacement, Count travels along and reaches
    // ReplaceFromDialog as CountSoFar.
    if (Kind == TSearchRunKind::Find)
        PostMessage(&Window, WM_DEFERREDFIND, WindowParam(Next), 0);
    else
        PostMessage(&Window, WM_DEFERREDREPLACE, WindowParam(Next), Count);
    return true;
}
