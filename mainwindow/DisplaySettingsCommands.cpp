// The commands that open the status-bar items dialog and the per-file-type display set dialog.
#include "CommandGroups.h"
#include "Guarded.h"
#include "KestrinTeBasicOLEForm.h"

void ConnectDisplaySettingsCommands(TTabEditorBasicForm& Form) {
    TTabEditorBasicForm* F = &Form;
    ConnectCommand(Form, "ActionStatusbar", [F] { RunGuarded([F] { F->ShowStatusBarSettings(); }); });
    ConnectCommand(Form, "ActionExtPrefs", [F] {
        if (auto* Window = dynamic_cast<TKestrinTeBasicOLEForm*>(F))
            RunGuarded([Window] { Window->ActionExtPrefsExecute(); });
    });
}
