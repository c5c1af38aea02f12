// Opening the find and replace dialogs over an editor window.
#include "mainwindow/FindReplace.h"

#include "mainwindow/DocumentSave.h"
#include "services/FirstFindWord.h"
#include "encoding/EncodingCodes.h"
#include "mainwindow/GrepToolStart.h"
#include "editor/MorvaEditorSP.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "services/RecentLists.h"
#include "tools/SQLFormReplaces.h"
#include "tools/SQLFormSearchs.h"
#include "platform/TStringList.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "tools/UnitSearchAll.h"

namespace {

// Fill is the history's own getter, so the find and the replace history share this conversion. The
// result keeps the getter's order, and an empty history gives an empty list.
QStringList WideList(void (*Fill)(TStrings&)) {
    TStringList Items;
    Fill(Items);
    QStringList Wide;
    for (int Index = 0; Index < Items.Count(); ++Index)
        Wide.append(SJISToWide(Items.Get(Index)));
    return Wide;
}

} // namespace

void ShowFindDialog(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor) {
    if (Window.IsDialogOpen() || !Editor || IsEditorBusy(Editor))
        return;
    // The word and the selection state are read first, because the selection is removed below and
    // could no longer supply them.
    const std::string Initial = GetFirstFindWord(Editor);
    const bool Selected = Editor->GetSelected();
    if (Editor->HasSelection()) {
        // The selection goes, but "selection only" still searches where it was.
        if (Selected)
            Editor->StoreSearchArea();
        // The start is noted before the selection goes and set again afterwards, so the search
        // begins in front of the formerly selected text, not behind it.
        const int Start = Editor->GetSelStart();
        Editor->CleanSelection();
        Editor->SetSelStart(Start);
    }
    Window.SearchOptions = TSearchOptions();
    // show() returns at once, so no result is available here; the dialog sends its request to the
    // window later.
    auto* Dialog = new TSQLFormSearch(&Window, Editor, Selected, QString::fromLatin1(kProgramRegDir),
                                      WideList(&GetFindHistory), Initial);
    Dialog->show();
}

void ShowReplaceDialog(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor) {
    if (Window.IsDialogOpen() || !Editor || Editor->ReadOnly() || IsEditorBusy(Editor))
        return;
    Window.EraseFindMarks();
    // Unlike ShowFindDialog, this leaves the selection in place; the dialog receives the caret
    // offset and the selection state instead.
    const int CaretOffset = Editor->GetSelStart();
    const std::string Initial = GetFirstFindWord(Editor);
    Window.SearchOptions = TSearchOptions();
    // The extended options are emptied too, which ShowFindDialog does not do: a moNextEditor left
    // from an earlier find would otherwise carry into the replacement.
    Window.ExSearchOptions = TMorvaExSearchOptions();
    auto* Dialog = new TSQLFormReplace(&Window, Editor, CaretOffset, Editor->GetSelected(),
                                       QString::fromLatin1(kProgramRegDir), WideList(&GetFindHistory),
                                       WideList(&GetReplaceHistory), Initial);
    Dialog->show();
}

void FileGrepCommand(TTabEditorBasicForm& Window) {
    TMorvaEditorSP* Editor = Window.GetActiveEditor();
    if (Window.IsDialogOpen() || !Editor)
        return;
    // The grep tool takes only the editor; the find history and the first word are gathered just
    // for the match list.
    if (Prefs.FFileGrepUseGrep) {
        GrepThisFileNewWindow(Editor, true);
        return;
    }
    ShowSearchAll(&Window, Editor, WideList(&GetFindHistory), GetFirstFindWord(Editor));
}
