#include "CommandGroups.h"

#include "TabEditorBasicForm.h"

QAction* CommandNamed(TTabEditorBasicForm& Form, const char* Name) {
    return Form.Action(QString::fromLatin1(Name));
}
