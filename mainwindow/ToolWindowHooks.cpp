/*
 * Assigns the two callbacks through which the search tools reach the editor windows: one decides
 * whether the next tab may be offered, the other copies a search into its owner window.
 */
#include "mainwindow/ToolWindowHooks.h"

#include "base/FindStoreComponent.h"
#include "mainwindow/MainUnit.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "mainwindow/FindReplace.h"
#include "tools/SQLOwnedForm.h"
#include "tools/UnitSearchAll.h"

void ConnectToolWindowHooks() {
    NextTabOffered = [](QWidget* Window) { return HasSeveralDocuments() && IsTabbedWindow(Window); };
    TakeListSearch = [](QWidget* Owner, TMorvaEditorSP* Editor, const std::string& FindString,
                        TMorvaExSearchOptions Options) {
        // An owner that is not an editor window yields null and is left alone.
        auto* Window = qobject_cast<TTabEditorBasicForm*>(Owner);
        if (!Window)
            return;
        Window->FindString = FindString;
        Window->FindHistoryText = FindString;
        Window->ExSearchOptions = Options;
        Window->SearchOptions = TSearchOptions(sfrDown);
        // Comes last, since it is handed the window whose search fields are filled above.
        ApplyFindState(*Window, Editor);
    };
}
