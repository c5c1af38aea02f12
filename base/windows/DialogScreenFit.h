#pragma once
// Every window and dialog fits the screen it opens on, whatever size it was given or remembers: one
// larger than the screen's work area is made as large as the area and kept inside it; what no longer
// fits of a dialog's contents scrolls.
class QWidget;

// Makes Dialog, a window about to show, fit the work area of its screen; nothing for one that fits.
void FitDialogToScreen(QWidget& Dialog);
// Fits every window and dialog of the application as it shows, from now on.
void InstallDialogScreenFit();
