#pragma once
// Start-up and shut-down of the editor engine, run once on the UI thread after the GUI application
// exists and before any editor window.

// The width in pixels of the virtual screen (all monitors), read at start-up.
extern int VirtualScreenWidth;

// Reads the virtual screen's width again (at start-up and on a display change).
void ReadVirtualScreenWidth();

void InitializeEngine();
void FinalizeEngine();
