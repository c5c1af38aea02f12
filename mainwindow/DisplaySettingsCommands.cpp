// The commands that open the status-bar items dialog, the per-file-type display set dialog, the
// preferences dialog and the two colouring dialogs.
#include "CommandGroups.h"
#include "Guarded.h"
#include "KestrinTeBasicOLEForm.h"
#include "QuPrefs.h"
#include "UnitFountain.h"
#include "UnitUserFountain.h"

void ConnectDisplaySettingsCommands(TTabEditorBasicForm& Form) {
    TTabEditorBasicForm* F = &Form;
    ConnectCommand(Form, "ActionStatusbar", [F] { RunGuarded([F] { F->ShowStatusBarSettings(); }); });
    ConnectCommand(Form, "ActionExtPrefs", [F] {
        if (auto* Window = dynamic_cast<TKestrinTeBasicOLEForm*>(F))
            RunGuarded([Window] { Window->ActionExtPrefsExecute(); });
    });
    ConnectCommand(Form, "ActionPrefs", [F] {
        RunGuarded([F] {
            if (F->OwnerLocked())
                return;
            auto* Dialog = new TQuPrefsForm(F);
            Dialog->setAttribute(Qt::WA_DeleteOnClose);
            Dialog->show();
        });
    });
    ConnectCommand(Form, "SpTBXItem26", [F] {
        RunGuarded([F] {
            if (F->OwnerLocked())
                return;
            auto* Dialog = new TFormFountain(F);
            Dialog->setAttribute(Qt::WA_DeleteOnClose);
            Dialog->show();
        });
    });
    // Opened from the menu, the user dialog does not offer the HTML toolbar switch.
    ConnectCommand(Form, "SpTBXItem27", [F] {
        RunGuarded([F] {
            if (F->OwnerLocked())
                return;
            auto* Dialog = new TFormUserFountain(F, false);
            Dialog->setAttribute(Qt::WA_DeleteOnClose);
            Dialog->show();
        });
    });
}
