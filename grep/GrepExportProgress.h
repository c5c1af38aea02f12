#pragma once
// Waiting for an export of the result grid while the window goes on: past a moment a progress window
// over the window shows how far it got, and its cancel stops it.
class QWidget;
class TGrepResultExport;

// How long an export runs before its progress window shows (ms). A test of the window's cancel sets
// it to 0, so that the window is up long before even a fast build has written a long result.
extern int ExportProgressDelayMs;

// Returns once Export is done, running the window's events meanwhile; the progress window is
// modal to Owner.
void WaitForExport(TGrepResultExport& Export, QWidget* Owner);
