/*
 * Decides whether a form may still be touched during shutdown, from the global closing flag and a
 * property set on the dying form. The property is stored in the QObject base, so it stays readable
 * while the derived parts are being destroyed.
 */
#include "base/windows/FormGuards.h"

#include "base/hooks/NeighbourServices.h"
#include "base/windows/MonitorMoves.h"

#include <QVariant>
#include <QWidget>

bool ProgramClosing = false;
int MonitorNoSetting = 0;

namespace {

const char* const kDestroyingProperty = "QuilletFormDestroying";

// Reads the attribute because asking for winId() would create the window.
bool HasWindow(const QWidget* Form) { return Form->testAttribute(Qt::WA_WState_Created); }

} // namespace

void MarkFormDestroying(QObject* Form) {
    if (Form)
        Form->setProperty(kDestroyingProperty, true);
}

bool IsFormDestroying(const QObject* Form) { return Form && Form->property(kDestroyingProperty).toBool(); }

bool MainFormDestroying() { return !MainWindowForm || IsFormDestroying(MainWindowForm); }

bool IsFormUsable(const QWidget* Form) {
    if (!Form || MainFormDestroying() || ProgramClosing)
        return false;
    return HasWindow(Form) && !IsFormDestroying(Form) && Form->isVisible();
}

bool IsMainFormUsable() {
    // Visibility is not asked here, unlike in IsFormUsable, so a hidden main window passes.
    return MainWindowForm && HasWindow(MainWindowForm) && !ProgramClosing && !IsFormDestroying(MainWindowForm);
}

void MoveMainFormToMonitor(QWidget* Form, int Index) {
    MonitorNoSetting = MakeFullyVisibleOnMonitor(Form, Index);
}
