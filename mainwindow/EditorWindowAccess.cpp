/*
 * Connects the service-side window interface to the editor windows: one shared object is
 * registered, and its methods turn generic widgets into editor windows before acting on them.
 */
#include "mainwindow/EditorWindowAccess.h"

#include "base/store/FindStoreComponent.h"
#include "mainwindow/WindowFamily.h"
#include "mainwindow/TabEditorBasicForm.h"

void InstallEditorWindowAccess() {
    // Static because the registered pointer must outlive this call; calling again hands over the
    // same object.
    static TEditorWindowAccess Access;
    InstallWindowAccess(&Access);
}

bool TEditorWindowAccess::OffersNextTab(QWidget* Window) { return HasSeveralDocuments() && IsTabbedWindow(Window); }

void TEditorWindowAccess::TakeListSearch(QWidget* Owner, TMorvaEditorSP* Editor, const std::string& FindString,
                                         TMorvaExSearchOptions Options) {
    auto* Window = qobject_cast<TTabEditorBasicForm*>(Owner);
    if (!Window)
        return;
    // The search fields must be filled before ApplyFindState, which is given only the window and
    // the editor.
    Window->FindString = FindString;
    Window->FindHistoryText = FindString;
    Window->ExSearchOptions = Options;
    Window->SearchOptions = TSearchOptions(sfrDown);
    ApplyFindState(*Window, Editor);
}
