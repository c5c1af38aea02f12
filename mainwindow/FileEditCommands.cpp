#include "CommandGroups.h"

#include "KestWindowHelpers.h"
#include "MorvaEditorSP.h"
#include "TabEditorBasicForm.h"

#include <QAction>
#include <QMenu>

namespace {

template <class Work> void Run(TTabEditorBasicForm& Form, const char* Name, Work&& Do) {
    QObject::connect(Form.Action(QString::fromLatin1(Name)), &QAction::triggered, &Form, std::forward<Work>(Do));
}

} // namespace

void ConnectFileEditCommands(TTabEditorBasicForm& Form) {
    TTabEditorBasicForm* F = &Form;
    Run(Form, "ActionNewEditor", [F] { F->NewEditor(QString()); });
    Run(Form, "ActionFileSaveAll", [F] { F->SaveAll(); });
    Run(Form, "ActionBackupFileSave", [F] { ManualBackupCopy(F, F->GetActiveEditor()); });
    Run(Form, "ActionNotSave", [F] { F->ToggleNotSave(F->GetActiveEditor()); });
    Run(Form, "ActionReadOnly", [F] { F->ToggleReadOnly(F->GetActiveEditor()); });
    Run(Form, "ActionFileBytes", [F] { F->ShowFileBytes(); });
    Run(Form, "ActionCloseActiveTab", [F] { F->CloseActiveTab(); });
    Run(Form, "ActionExit", [F] { F->close(); });
    Run(Form, "EditCut1", [F] { F->EditCut(); });
    Run(Form, "EditCopy1", [F] { F->EditCopy(); });
    Run(Form, "EditPaste1", [F] { F->EditPaste(); });
    Run(Form, "EditSelectAll1", [F] { F->EditSelectAll(); });
    Run(Form, "ActionComment", [F] { F->CommentLines(); });
    Run(Form, "ActionUnComment", [F] { F->UncommentLines(); });
    Run(Form, "ActionToggleTab", [F] { F->SwitchTabSetFocus(); });
    QObject::connect(Form.findChild<QMenu*>(QStringLiteral("mnuHistory")), &QMenu::aboutToShow, F,
                     [F] { BuildFileHistoryMenu(F, false); });
    QObject::connect(Form.TBPopupMenuMemo, &QMenu::aboutToShow, F, [F] { F->RefreshPopupActions(); });
}
