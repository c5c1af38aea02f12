/*
 * Runs the find and replace requests on their editor and keeps the find text and options in step
 * between window, page and editor. The window's state is the source: SetEditorFindState copies it
 * to the editor's page, and FindNextOrPrev then searches for the text the editor holds, so the
 * copy has to come first. Each completed search step ends in ContinueSearchInNextTab, which shows
 * a hit or, after a miss, ends the run or moves it to the next tab. Replacements are passed on to
 * ReplaceInEditor with the count reached so far.
 */
#include "mainwindow/FindReplace.h"

#include "mainwindow/DocumentSave.h"
#include "mainwindow/EditorWindowAccess.h"
#include "editor/EditorFindText.h"
#include "editor/EditorFocus.h"
#include "base/windows/FormGuards.h"
#include "mainwindow/WindowFamily.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "services/RecentLists.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabEditorBasicForm.h"

#include <QTabWidget>

namespace {

// The window exists, is shown and not being destroyed, and the program is not closing.
bool IsWindowUsable(TTabEditorBasicForm& Window) { return IsReadyEditorWindow(&Window) && !MainFormDestroying(); }

// In the main window the editor's tab becomes the active one.
void ActivateEditorTab(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor) {
    if (&Window != GetMainForm())
        return;
    TTBXMorvaDragPanel* Page = PageOfWidget(Editor);
    for (QWidget* Parent = Page ? Page->parentWidget() : nullptr; Parent; Parent = Parent->parentWidget())
        if (auto* TabSet = qobject_cast<QTabWidget*>(Parent)) {
            if (TabSet->currentWidget() != Page)
                TabSet->setCurrentWidget(Page);
            // The nearest tab set around the page is the one that holds it, so the climb stops
            // there even when its tab was already active.
            return;
        }
}

} // namespace

// ---- the window's requests

void FindFromDialog(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor) {
    // The request comes from a posted message, and Qt does not support exceptions that leave an
    // event handler, so none may get past this function.
    try {
        if (!Editor || !IsWindowUsable(Window))
            return;
        ActivateEditorTab(Window, Editor);
        SetEditorFindState(Window, Editor);
        Window.UpdateFindActions(); // F3 and Shift+F3 go on from the dialog's text
        // After a miss no selection stays behind that could be taken for a hit.
        if (!Window.SearchActiveString(Editor))
            Editor->CleanSelection();
    } catch (...) {
        // A request that fails leaves the window as it was.
    }
}

void ReplaceFromDialog(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor, int CountSoFar) {
    try {
        if (!Editor || !IsWindowUsable(Window))
            return;
        Window.UpdateFindActions();
        // The window's texts and options are passed as arguments, and CountSoFar lets the total go
        // on from the tabs already done.
        ReplaceInEditor(Window, Window.FindString, Window.ReplaceString, CountSoFar, Editor, Window.ExSearchOptions,
                        Window.SearchOptions);
    } catch (...) {
    }
}

// ---- find

bool FindNextOrPrev(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor) {
    if (!Editor)
        return false;
    // Saved before sfrReplaceAllFile can move the caret to the top, so both failing paths below
    // give back the place the user was at.
    const TEditorViewPos View = Editor->SaveViewPos();
    if (Window.SearchOptions.testFlag(sfrReplaceAllFile))
        Editor->SetRowCol(0, 0);
    // An empty find text returns before the history, the focus and the step to the next tab are
    // touched: no message appears and a run across the tabs is not ended.
    if (Editor->FindString().empty()) {
        Editor->RestoreViewPos(View, false);
        return false;
    }
    SetFindMarkVisible(Editor, true);
    AddFindHistory(Window.FindHistoryText);
    FocusEditor(Editor);
    const std::string& Text = Editor->FindString();
    const bool Found =
        Window.SearchOptions.testFlag(sfrDown) ? Editor->FindNext(Text) : Editor->FindPrevious(Text);
    // The view is restored before the next step, which may show a message or a question, so the
    // text behind it stands where it was before the search.
    if (!Found)
        Editor->RestoreViewPos(View, false);
    ContinueSearchInNextTab(Window, Editor, Found);
    return Found;
}

void ContinueSearchInNextTab(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor, bool Found) {
    if (!Editor)
        return;
    if (Found) {
        // The hit is shown whether or not the editor has the focus (a find from a dialog leaves it
        // there): a hit out of sight would be overwritten by the next key unseen.
        if (Prefs.FSearchRowAjustCenter || Prefs.FDiffRowAjustCenter)
            Editor->ScrollCaretToCenter();
        else
            Editor->ScrollCaretIntoView(false);
        return;
    }
    TTBXMorvaDragPanel* Page = PageOfWidget(Editor);
    // While a jump is armed on the page, a miss neither ends the run nor asks about the next tab.
    if (Page && Page->FPendingJump.Armed)
        return;
    // AskSearchNextTab takes moNextEditor off the page, so a second miss there ends the run here
    // unless the options were handed to the page again.
    if (!Page || !Page->FExSearchOptions.testFlag(moNextEditor)) {
        EndSearchAcrossTabs(Window, false);
        return;
    }
    TMorvaEditorSP* Next = nullptr;
    // False covers both a run that has ended and a question not answered with yes; in either case
    // the current tab stays active. The 0 is the replacement count, which a find does not use.
    if (AskSearchNextTab(Window, Page, Editor, Next))
        ActivateTabAndContinueSearch(Window, TSearchRunKind::Find, 0, Next);
}

// ---- find state

void SetEditorFindState(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor) {
    if (TTBXMorvaDragPanel* Page = PageOfWidget(Editor)) {
        Page->SetFindString(Window.FindString);
        Page->SetExSearchOptions(Window.ExSearchOptions);
    } else if (Editor) {
        // An editor without a page has no page to pass the state on, so it receives the text and
        // options directly.
        SetEditorFindString(Editor, Window.FindString, Window.ExSearchOptions);
    }
}

void TEditorWindowAccess::ApplyFindState(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor) {
    if (!Editor)
        return;
    // The new text is in place before the marks are switched on, so they are not turned on for the
    // previous one.
    SetEditorFindState(Window, Editor);
    SetFindMarkVisible(Editor, true);
    AddFindHistory(Window.FindHistoryText);
    Window.RefreshActions();
}

void SetFindMarkVisible(TMorvaEditorSP* Editor, bool Visible) {
    if (!Editor)
        return;
    if (TTBXMorvaDragPanel* Page = PageOfWidget(Editor))
        Page->SetPageFindMarks(Visible);
    else
        Editor->SetFindMarkVisible(Visible);
}

void SetFindStringOfWindowEditor(TTabEditorBasicForm& Window, const std::string& Text,
                                 TMorvaExSearchOptions Options) {
    TMorvaEditorSP* Editor = Window.GetEditor(-1);
    if (!Editor)
        return;
    // Text and Options go to the page alone; the window's own FindString and ExSearchOptions stay
    // unchanged, so a later SetEditorFindState replaces what is set here.
    if (TTBXMorvaDragPanel* Page = PageOfWidget(Editor)) {
        Page->SetFindString(Text);
        Page->SetExSearchOptions(Options);
    } else {
        SetEditorFindString(Editor, Text, Options);
    }
    SetFindMarkVisible(Editor, true);
    FocusEditor(Editor);
}
