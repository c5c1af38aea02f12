#pragma once
// The editor windows' side of services/WindowAccess.h: what the tool dialogs below the windows ask
// of a window, done on the window itself. Installed by every editor window as it is made.
#include "services/WindowAccess.h"

class TEditorWindowAccess final : public TWindowAccess {
public:
    // Defined with the document opening (mainwindow/DocumentOpening.cpp).
    void ReloadDocument(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor, int Encoding, bool ResetPage) override;
    // Defined with the find and replace (mainwindow/FindReplace.cpp).
    void ApplyFindState(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor) override;
    bool OffersNextTab(QWidget* Window) override;
    void TakeListSearch(QWidget* Owner, TMorvaEditorSP* Editor, const std::string& FindString,
                        TMorvaExSearchOptions Options) override;
};

// Installs the one access of the program; again is harmless.
void InstallEditorWindowAccess();
