#include "services/WindowAccess.h"

namespace {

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
