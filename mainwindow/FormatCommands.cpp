#include "CommandGroups.h"

#include "TabEditorBasicForm.h"

#include <QAction>
#include <QMenu>

void ConnectFormatCommands(TTabEditorBasicForm& Form) { (void)Form; }

void UpdateSelectionActions(TTabEditorBasicForm& Form, bool Selection) {
    for (const char* Name : {"ActionUpper", "Actionlower", "ActionSingle", "ActionDouble", "ActionKata", "ActionHira",
                             "ActionTabtoSP", "ActionSPtoTab", "ActionDSPtoSP", "Action2SPtoSP", "ActionSort",
                             "ActionSort2", "ActionShiteiCRLF", "ActionDoubleTrim", "ActionFrontTrim", "ActionDeleteCRLF",
                             "ActionDeleteCRLFCRLF", "ActionInsertGyoTop", "ActionDelGyoTop", "ActionWraptoCRLF"})
        Form.Action(QString::fromLatin1(Name))->setEnabled(Selection);
    for (const char* Name : {"mnuSelectChange", "mnuSelectDelete"})
        Form.findChild<QMenu*>(QString::fromLatin1(Name))->setEnabled(Selection);
}
