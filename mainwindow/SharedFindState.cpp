// The shared find state: a window stores its find text and options in the main window's store, and
// the main window takes a change of the store as its own find state.
#include "mainwindow/SharedFindState.h"

#include "base/store/FindStoreComponent.h"
#include "base/windows/WindowHandles.h"
#include "mainwindow/KestMainForm.h"
#include "mainwindow/WindowFamily.h"
#include "settings/PrefsVariables.h"

void StoreFindState(TTabEditorBasicForm* Form) {
    auto* Main = qobject_cast<TKestMainForm*>(GetMainForm());
    if (!Form || !Main || !Prefs.FShareSearch)
        return;
    Main->FindStoreComponent1->setProperty("Tag", QVariant::fromValue<qlonglong>(WindowHandleOf(Form)));
    Main->FindStoreComponent1->SetSearchState(Form->FindString, Form->SearchOptions, Form->ExSearchOptions);
}

void TKestMainForm::FindStoreComponent1FindStringChange() {
    FindString = FindStoreComponent1->FindString();
    SearchOptions = FindStoreComponent1->SearchOptions();
    ExSearchOptions = FindStoreComponent1->ExSearchOptions();
}
