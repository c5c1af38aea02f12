/*
 * Looks a command up through the window's Action, by Latin-1 name.
 */
#include "mainwindow/CommandGroups.h"

#include "mainwindow/TabEditorBasicForm.h"

QAction* CommandNamed(TTabEditorBasicForm& Form, const char* Name) {
    return Form.Action(QString::fromLatin1(Name));
}
