// The editor window's side of find and replace: the requests the base form relays, the start of a
// search across the tabs and the search step with the incremental-search box.
#include "mainwindow/TabEditorBasicForm.h"

#include "encoding/EncodingCodes.h"
#include "mainwindow/FindReplace.h"
#include "mainwindow/SharedFindState.h"
#include "mainwindow/PageKinds.h"

#include <QComboBox>

bool TTabEditorBasicForm::IsDialogOpen() const { return OwnerLocked() || CommonDialogShowing; }

bool TTabEditorBasicForm::SearchActiveString(TMorvaEditorSP* Editor) {
    const bool Found = FindNextOrPrev(*this, Editor);
    if (auto* Box = findChild<QComboBox*>(QStringLiteral("TBXComboBoxISelect")))
        Box->setEditText(SJISToWide(FindString));
    return Found;
}

void TTabEditorBasicForm::FindRequested(const TMessage& Message) {
    StoreFindState(this);
    FindFromDialog(*this, EditorOfWindowHandle(Message.WParam));
}

void TTabEditorBasicForm::ReplaceRequested(const TMessage& Message) {
    ReplaceFromDialog(*this, EditorOfWindowHandle(Message.WParam), static_cast<int>(Message.LParam));
}

void TTabEditorBasicForm::RememberSearchStart(WPARAM Target) {
    SetSearchStartEditor(ExSearchOptions.testFlag(moNextEditor) ? EditorOfWindowHandle(Target) : nullptr);
}
