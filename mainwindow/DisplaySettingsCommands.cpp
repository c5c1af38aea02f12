// The commands that open the status-bar items dialog, the per-file-type display set dialog and the
// preferences dialog.
#include "CommandGroups.h"
#include "Guarded.h"
#include "KestrinTeBasicOLEForm.h"
#include "QuPrefs.h"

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
}
