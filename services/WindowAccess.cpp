/*
 * Forwards each call to the one installed TWindowAccess through a file-local pointer, so callers
 * need not know the implementing layer.
 */
#include "services/WindowAccess.h"

namespace {

// Not owned: nothing here deletes it, so the installer must keep it alive until it installs null
// or another.
TWindowAccess* Installed = nullptr;

} // namespace

void InstallWindowAccess(TWindowAccess* Access) { Installed = Access; }

void ReloadDocument(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor, int Encoding, bool ResetPage) {
    if (Installed)
        Installed->ReloadDocument(Window, Editor, Encoding, ResetPage);
}

void ApplyFindState(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor) {
    if (Installed)
        Installed->ApplyFindState(Window, Editor);
}

bool OffersNextTab(QWidget* Window) { return Installed && Installed->OffersNextTab(Window); }

void TakeListSearch(QWidget* Owner, TMorvaEditorSP* Editor, const std::string& FindString,
                    TMorvaExSearchOptions Options) {
    if (Installed)
        Installed->TakeListSearch(Owner, Editor, FindString, Options);
}
