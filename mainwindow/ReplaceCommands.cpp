// The window's replacement: hit by hit with a question before each, or every hit at once.
#include "base/controls/InputMethodControl.h"
#include "base/messages/MessageSounds.h"
#include "mainwindow/FindReplace.h"

#include "mainwindow/DocumentSave.h"
#include "editor/EditorFindText.h"
#include "editor/EditorFocus.h"
#include "encoding/EncodingCodes.h"
#include "base/messages/MessageDialogs.h"
#include "base/messages/MessageTexts.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "services/RecentLists.h"
#include "services/ReplaceSteps.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "services/CaretPlacement.h"

#include <QApplication>

namespace {

using notice_codes::kInformation;
constexpr int kOKButton = 4;
constexpr int kReplaceQuestionSound = 3;

void TellReplaceCount(TTabEditorBasicForm& Window, int Count) {
    Window.ShowNotice(BuildReplaceCountText(Count), kInformation, kOKButton);
}

// Holds the wait cursor, the page's drawing and the editor's events for a replace-all, and gives
// them back on every path.
class TReplaceAllScope {
public:
    // The hit style and view are read in the initializers, before the run can change them, for the
    // destructor to put back.
    TReplaceAllScope(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor)
        : FWindow(Window), FEditor(Editor), FPage(PageOfWidget(Editor)), FHitStyle(Editor->HitStyle()),
          FView(Editor->SaveViewPos()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (FPage)
            FPage->LockDraw();
        FWindow.ConnectEditorEvents(FEditor, false);
    }
    // A destructor that throws would end the program, so exceptions from the editor or window stop
    // here. The cursor is restored outside the try block, because Qt keeps override cursors on a
    // stack and one left there would show the wait cursor for good.
    ~TReplaceAllScope() {
        try {
            FWindow.ConnectEditorEvents(FEditor, true);
            if (FPage)
                FPage->UnlockDraw();
            FEditor->SetHitStyle(FHitStyle);
            FEditor->RestoreViewPos(FView, false);
            FocusEditor(FEditor);
        } catch (...) {
        }
        QApplication::restoreOverrideCursor();
    }
    // A copy would unlock the page and pop the cursor a second time.
    TReplaceAllScope(const TReplaceAllScope&) = delete;
    TReplaceAllScope& operator=(const TReplaceAllScope&) = delete;

private:
    TTabEditorBasicForm& FWindow;
    TMorvaEditorSP* FEditor;
    TTBXMorvaDragPanel* FPage;
    TEditor::TEditorHitStyle FHitStyle;
    TEditorViewPos FView;
};

// Shared body of both replace-all entry points. Returns the hits replaced in this editor alone,
// without CountSoFar; the caller adds the two.
int RunReplaceAll(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor, bool FromTop, bool Fast, bool ShowMessage,
                  int CountSoFar) {
    if (!Editor)
        return 0;
    int Count = 0;
    {
        // Lives only in this block, so that drawing, events and the normal cursor are back before
        // the count is shown in a box.
        TReplaceAllScope Scope(Window, Editor);
        const bool Regexp = Editor->ExSearchOptions().testFlag(moRegexp);
        Count = Fast ? Editor->ReplaceAll(Window.ReplaceString, Regexp, FromTop)
                     : Editor->ReplaceAllForward(Window.ReplaceString, Regexp, FromTop);
        // The editor's events are disconnected during the run, so the change is reported to the
        // window by hand, once for all hits.
        if (Count > 0) {
            Editor->MarkModified();
            Window.EditorChange(Editor);
        }
    }
    // The count is told here only for a run that stands alone: not when earlier replacements are
    // already counted, nor while a search start editor is set.
    if (ShowMessage && CountSoFar < 1 && !SearchStartEditor())
        TellReplaceCount(Window, Count);
    return Count;
}

// The caret goes one whole character past the start of the selected match.
void StepPastMatchStart(TMorvaEditorSP* Editor) {
    const int Start = Editor->GetSelStart();
    Editor->SetSelStart(Start);
    const int Row = Editor->Row();
    // The offset is counted from the first row of the line, not from the caret's row, because one
    // line can cover several rows and CharacterStepAt is given the whole line's text.
    const int LineOffset = Editor->RowColToOffset(Editor->FirstRowOfLine(Row), Row, Editor->Col());
    const int Step = CharacterStepAt(Editor->LineTextOfRow(Row), LineOffset);
    Editor->SetSelStart(Start + Step);
    // Where the caret did not move, it is sent one position further; otherwise the next search
    // could find the same match again and the question would never end. From 10 with a step of 1,
    // the second try goes to 12.
    if (Editor->GetSelStart() == Start)
        Editor->SetSelStart(Start + Step + 1);
}

// The replacement hit by hit from the caret; how many were made. Cancelled: the user stopped the run.
int ReplaceStepwise(TTabEditorBasicForm& Window, const std::string& FindText, const std::string& ReplaceText,
                    TMorvaEditorSP* Editor, bool Regexp, TSearchOptions& Options, bool& Cancelled) {
    int Count = 0;
    // The question box's last place, carried from one hit to the next; both zero means it has not
    // been shown yet.
    int Top = 0, Left = 0;
    try {
        while (Editor->FindNext(FindText)) {
            // Read anew for each hit. Without confirmation and without sfrReplaceAll, one hit is
            // replaced and the loop ends.
            if (!Options.testFlag(sfrReplaceConfirm)) {
                if (!Editor->ReplaceHit(ReplaceText, Regexp))
                    break;
                ++Count;
                if (!Options.testFlag(sfrReplaceAll))
                    break;
                continue;
            }
            Editor->update();
            ContinueSearchInNextTab(Window, Editor, true);
            const int Answer = AskReplaceConfirm(Window, Editor, Top, Left);
            if (Answer == kReplaceYes) {
                // A hit that could not be replaced ends the loop; searching on might only bring it
                // up again.
                if (!Editor->ReplaceHit(ReplaceText, Regexp))
                    break;
                ++Count;
            } else if (Answer == kReplaceNo) {
                StepPastMatchStart(Editor);
            } else if (Answer == kReplaceAll) {
                // The hit being asked about is replaced on its own first, then the rest of the
                // text is done forward from there, not from the top.
                if (Editor->ReplaceHit(ReplaceText, Regexp))
                    ++Count;
                // Options belongs to the caller, which reads these two flags after the run to see
                // that the user switched to replacing all.
                Options &= ~TSearchOptions(sfrReplaceConfirm);
                Options |= sfrReplaceAll;
                // Asked to stay silent, as the caller tells the sum: two hits confirmed, the
                // current one and five more are told once as 8.
                Count += ReplaceAllInEditor(Window, Editor, false, false, Count);
                break;
            } else {
                // Cancel, and any other way of leaving the box without one of the three answers
                // above.
                Cancelled = true;
                break;
            }
        }
    } catch (...) {
        // A replacement that fails ends the loop; what was replaced so far is told.
    }
    return Count;
}

} // namespace

int AskReplaceConfirm(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor, int& Top, int& Left) {
    // The input method's state is taken before the box gets the focus, so that it can be opened
    // again afterwards.
    const bool ImeOpen = FocusAndGetImeOpen(Editor);
    const std::string Question =
        BuildReplaceQuestion(Editor->GetSelText(), Editor->ExpandReplacement(Window.ReplaceString));
    std::unique_ptr<TMorvaMessageForm> Form = CreateMessageFormW(
        SJISToWide(Question), TMsgDlgType::mtConfirmation,
        ButtonBit(mbYes) | ButtonBit(mbNo) | ButtonBit(mbCancel) | ButtonBit(mbAll), &Window);
    // With the fixed-place setting the box returns to where the user left it. A place of exactly
    // 0, 0 counts as none yet, and the box is then put at the caret.
    if (Prefs.FFixReplaceDialog && (Top != 0 || Left != 0))
        Form->move(Left, Top);
    else
        PlaceFormAtCaret(Form.get(), Editor, true);
    BeepForMessage(kReplaceQuestionSound);
    const int Result = Form->exec();
    // Read while the form still exists, for the next question of the same run.
    Top = Form->y();
    Left = Form->x();
    Form.reset();
    if (ImeOpen)
        OpenImeOfWindow(&Window);
    return Result;
}

int ReplaceAllInEditor(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor, bool FromTop, bool ShowMessage,
                       int CountSoFar) {
    return RunReplaceAll(Window, Editor, FromTop, false, ShowMessage, CountSoFar);
}

// Uses the editor's fast replacement and asks for the count message, which RunReplaceAll still
// holds back within a longer run.
int FastReplaceAllInEditor(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor, bool FromTop, int CountSoFar) {
    return RunReplaceAll(Window, Editor, FromTop, true, true, CountSoFar);
}

void ReplaceInEditor(TTabEditorBasicForm& Window, const std::string& FindText, const std::string& ReplaceText,
                     int CountSoFar, TMorvaEditorSP* Editor, TMorvaExSearchOptions ExOptions, TSearchOptions Options) {
    if (!Editor || Editor->ReadOnly() || IsEditorBusy(Editor))
        return;
    TTBXMorvaDragPanel* Page = PageOfWidget(Editor);
    Window.EraseFindMarks();
    if (!Page)
        return;
    // Saved before any search moves the caret, so the view can be put back after a run without
    // questions.
    const TEditorViewPos View = Editor->SaveViewPos();
    Page->SetPageFindMarks(true);
    AddFindHistory(Window.FindHistoryText);
    AddReplaceHistory(ReplaceText);
    Page->SetFindString(FindText);
    Page->SetExSearchOptions(ExOptions);
    // Replacing within the selection is a run of its own: it neither goes on to the next tab nor
    // tells a count here.
    if (ExOptions.testFlag(moFindArea)) {
        ReplaceInSelection(Editor, ReplaceText);
        return;
    }
    const bool FromTop = Options.testFlag(sfrReplaceAllFile);
    // Everything but a plain replace-all goes hit by hit: a single replacement, and a replace-all
    // that asks before each hit.
    const bool Stepwise = !Options.testFlag(sfrReplaceAll) || Options.testFlag(sfrReplaceConfirm);
    int Count = 0;
    if (Stepwise) {
        // Kept apart from Options, which the run may change when the user answers "all"; the lock
        // and unlock below must go by the same value or the page would stay locked or be unlocked
        // without a lock.
        const bool Confirm = Options.testFlag(sfrReplaceConfirm);
        const TEditor::TEditorHitStyle HitStyle = Editor->HitStyle();
        if (HitStyle == TEditor::hsCaret)
            Editor->SetHitStyle(TEditor::hsDraw);
        // Drawing is held back only when nothing is asked, since the user has to see the hit in
        // question.
        if (!Confirm)
            Page->LockDraw();
        if (FromTop)
            Editor->SetRowCol(0, 0);
        bool Cancelled = false;
        Count = ReplaceStepwise(Window, FindText, ReplaceText, Editor, ExOptions.testFlag(moRegexp), Options,
                                Cancelled);
        Editor->SetHitStyle(HitStyle);
        if (!Confirm) {
            Page->UnlockDraw();
            FocusEditor(Editor);
            Editor->RestoreViewPos(View, false);
        }
        if (Cancelled) {
            // Cancel ends the whole run: nothing more is asked in this tab or the next.
            SetSearchStartEditor(nullptr);
            // Cleared in the window's own options, not just in the local copy, so that the run
            // across tabs does not carry on from them.
            Window.ExSearchOptions &= ~TMorvaExSearchOptions(moNextEditor);
            return;
        }
    } else {
        Count = ExOptions.testFlag(moFastReplace) ? FastReplaceAllInEditor(Window, Editor, FromTop, CountSoFar)
                                                  : ReplaceAllInEditor(Window, Editor, FromTop, true, CountSoFar);
    }
    // A run across the tabs goes on from either kind of replacement, and its question tells the count.
    if (ExOptions.testFlag(moNextEditor)) {
        // Count is for this tab and Total for the whole run: 3 from earlier tabs and 4 here are
        // passed on as 7, which becomes the next tab's CountSoFar.
        const int Total = Count + CountSoFar;
        TMorvaEditorSP* Next = nullptr;
        if (AskReplaceNextTab(Window, Page, Editor, Count, Total, Next))
            ActivateTabAndContinueSearch(Window, TSearchRunKind::Replace, Total, Next);
        return;
    }
    // True only when the user answered "all" during the questions: a stepwise run starts either
    // with confirmation or without sfrReplaceAll, and only that answer turns both around. A plain
    // replace-all has already told its count.
    if (Stepwise && !Options.testFlag(sfrReplaceConfirm) && Options.testFlag(sfrReplaceAll))
        TellReplaceCount(Window, Count);
}
