/*
 * Turns a form into a normal top-level window through its Qt flags.
 */
#include "base/windows/AppWindowStyle.h"

#include <QWidget>

void SetAppWindowStyle(QWidget* Form) {
    if (!Form)
        return;
    // Qt::Tool includes the Qt::Window bit, so clearing it drops that bit too; the next call has
    // to come second to set it again.
    Form->setWindowFlag(Qt::Tool, false);
    Form->setWindowFlag(Qt::Window, true);
}
