/*
 * Copies view and file settings one way, from the given editor to the main editor of the paired
 * panel in the other tab set; the text itself is not touched.
 */
#include "mainwindow/TwinPageSync.h"

#include "editor/MorvaEditorSP.h"
#include "mainwindow/KestMainForm.h"
#include "mainwindow/WindowFamily.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabSets.h"

void SyncTwinPageEditor(TMorvaEditorSP* Editor) {
    auto* Main = qobject_cast<TKestMainForm*>(GetMainForm());
    TTBXMorvaDragPanel* Twin = Main && Editor ? Main->FTabSets->FindPairedPanelOfEditor(Editor) : nullptr;
    TMorvaEditorSP* Other = Twin ? Twin->GetMainEditor() : nullptr;
    // No main form, no editor, no twin, or a twin that is the same editor all end here.
    if (!Other || Other == Editor)
        return;
    Other->SetWordWrap(Editor->WordWrap());
    Other->SetFountain(Editor->Fountain());
    Other->SetPopupMenu(Editor->PopupMenu());
    Other->ShowScrollBars(Editor->ScrollBars());
    Other->FFileName = Editor->FFileName;
    Other->SetReadOnly(Editor->ReadOnly());
    Other->FEncoding = Editor->FEncoding;
    Other->FLineEnd = Editor->FLineEnd;
}
