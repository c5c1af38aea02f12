#include "CommandGroups.h"

#include "MainUnit.h"
#include "TabEditorBasicForm.h"

#include <QAction>
#include <QMenu>

namespace {

template <class Work> void Run(TTabEditorBasicForm& Form, const char* Name, Work&& Do) {
    QObject::connect(Form.Action(QString::fromLatin1(Name)), &QAction::triggered, &Form, std::forward<Work>(Do));
}

} // namespace

void ConnectSearchViewCommands(TTabEditorBasicForm& Form) {
    TTabEditorBasicForm* F = &Form;
    Run(Form, "ActionFindErase", [F] { F->EraseFindMarks(); });
    Run(Form, "ActionSplit", [F] { F->ToggleSplit(F->GetActiveEditor()); });
    QAction* TopMost = Form.Action(QStringLiteral("ActionSetTopMost"));
    Run(Form, "ActionSetTopMost", [F, TopMost] { F->SetTopMost(TopMost->isChecked()); });
    Run(Form, "ActionIntoTaskTray", [] { GoToTray(); });
    Run(Form, "ActionNextEditor", [F] { F->NextEditor(); });
    Run(Form, "ActionPrevEditor", [F] { F->PrevEditor(); });
    Run(Form, "ActionDiff", [F] { F->StartFileCompare(0, 0); });
    Run(Form, "SpTBXItemTaskbarExit", [F] {
        ForcedExit = true;
        if (!F->close())
            ForcedExit = false;
    });
    QObject::connect(F->mnuWindow, &QMenu::aboutToShow, F, [F] { F->BuildWindowMenu(F->mnuWindow); });
}
