#pragma once
// Moving forms onto a monitor, wholly inside its work area.
class QWidget;

// Moves the form so that it lies wholly in the work area of monitor ValidMonitorIndex(Index).
int MakeFullyVisibleOnMonitor(QWidget* Form, int Index);
// Shows the form wholly on the monitor (nothing for an index that names none), keeping its state.
void MoveFormToMonitor(QWidget* Form, int Index);
void MoveFormToPrimary(QWidget* Form);
// The form and every form it owns.
void MoveFormAndOwnedToPrimary(QWidget* Form);
