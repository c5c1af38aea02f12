#pragma once
// Waiting for an export of the result grid while the window goes on: past a moment a progress window
// over the window shows how far it got, and its cancel stops it.
class QWidget;
class TGrepResultExport;

// Returns once Export is done, running the window's events meanwhile; the progress window is
// modal to Owner.
void WaitForExport(TGrepResultExport& Export, QWidget* Owner);
