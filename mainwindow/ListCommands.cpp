// The list commands of the editor windows: the matches of the current file, the bookmark list, the
// four path-list dialogs.
#include "mainwindow/CommandGroups.h"
#include "mainwindow/FindReplace.h"
#include "platform/Guarded.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "tools/UnitSearchShiori.h"
#include "tools/Unitgaibu.h"

void ConnectListCommands(TTabEditorBasicForm& Form) {
    TTabEditorBasicForm* F = &Form;
    ConnectCommand(Form, "ActionSearchALL", [F] { RunGuarded([F] { FileGrepCommand(*F); }); });
    ConnectCommand(Form, "ActionShioriView", [F] {
        if (TMorvaEditorSP* Editor = F->GetActiveEditor(); Editor && !F->IsDialogOpen())
            ShowSearchShiori(F, Editor);
    });
    const std::pair<const char*, int> Lists[] = {
        {"ActionGFile", 0}, {"ActionFavoritePrefs", 1}, {"SpTBXItemFavFilePrefs", 2}, {"SpTBXItemGaibuPrefs", 3}};
    for (const auto& [Name, Mode] : Lists)
        ConnectCommand(Form, Name, [F, Mode = Mode] {
            if (!F->OwnerLocked())
                ShowGaibuDialog(F, Mode);
        });
}
