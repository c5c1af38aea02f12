// The commands that open the status-bar items dialog, the per-file-type display set dialog, the
// preferences dialog, the two colouring dialogs, the theme chooser and the about box.
#include "settings/dialogs/About.h"
#include "mainwindow/CommandGroups.h"
#include "platform/Guarded.h"
#include "mainwindow/ThemeChange.h"
#include "mainwindow/KestrinTeBasicOLEForm.h"
#include "settings/dialogs/QuPrefs.h"
#include "settings/dialogs/colouring/UnitFountain.h"
#include "settings/dialogs/UnitTheme.h"
#include "settings/dialogs/colouring/UnitUserFountain.h"

#include <functional>

namespace {

// Shows the dialog Make makes, modeless and deleted on close; nothing while the window is locked. One
// of a kind at a time: while the window has one shown, that one comes to the front instead.
template <class TDialog> void OpenModeless(TTabEditorBasicForm* Form, const std::function<TDialog*()>& Make) {
    RunGuarded([Form, &Make] {
        if (Form->OwnerLocked())
            return;
        for (TDialog* Shown : Form->findChildren<TDialog*>(Qt::FindDirectChildrenOnly))
            if (Shown->isVisible() && Shown->metaObject() == &TDialog::staticMetaObject) {
                Shown->raise();
                Shown->activateWindow();
                return;
            }
        QWidget* Dialog = Make();
        Dialog->setAttribute(Qt::WA_DeleteOnClose);
        Dialog->show();
    });
}

} // namespace

void ConnectDisplaySettingsCommands(TTabEditorBasicForm& Form) {
    TTabEditorBasicForm* F = &Form;
    ConnectCommand(Form, "ActionStatusbar", [F] { RunGuarded([F] { F->ShowStatusBarSettings(); }); });
    ConnectCommand(Form, "ActionExtPrefs", [F] {
        if (auto* Window = dynamic_cast<TKestrinTeBasicOLEForm*>(F))
            RunGuarded([Window] { Window->ActionExtPrefsExecute(); });
    });
    ConnectCommand(Form, "ActionPrefs", [F] { OpenModeless<TQuPrefsForm>(F, [F] { return new TQuPrefsForm(F); }); });
    ConnectCommand(Form, "SpTBXItem26", [F] { OpenModeless<TFormFountain>(F, [F] { return new TFormFountain(F); }); });
    // Opened from the menu, the user dialog does not offer the HTML toolbar switch.
    ConnectCommand(Form, "SpTBXItem27",
                   [F] { OpenModeless<TFormUserFountain>(F, [F] { return new TFormUserFountain(F, false); }); });
    ConnectCommand(Form, "ActionTheme",
                   [F] { OpenModeless<TFormTheme>(F, [F] { return new TFormTheme(F, [] { ApplyTheme(true); }); }); });
    ConnectCommand(Form, "SpTBXItem25", [F] { OpenModeless<TAboutBox>(F, [F] { return new TAboutBox(F); }); });
}
