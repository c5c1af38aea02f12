// The list commands of the editor windows: the matches of the current file, the bookmark list, the
// four path-list dialogs, and the input method's word registration, which no input method here
// takes from a program.
#include "CommandGroups.h"
#include "FindReplace.h"
#include "Guarded.h"
#include "TabEditorBasicForm.h"
#include "UnitSearchShiori.h"
#include "Unitgaibu.h"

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
    if (QAction* Register = CommandNamed(Form, "ActionIMMWordRegist")) {
        const QString Reason = QStringLiteral("この環境の入力メソッドには、プログラムから単語登録を開く方法がありません。");
        Register->setEnabled(false);
        Register->setToolTip(Reason);
        Register->setStatusTip(Reason);
    }
}
