#pragma once
// Every dialog fits the screen it opens on: one larger than the screen's work area is made as large
// as the area and kept inside it; what no longer fits of its contents scrolls.
class QWidget;

// Makes Dialog, a window about to show, fit the work area of its screen; nothing for one that fits.
void FitDialogToScreen(QWidget& Dialog);
// Fits every dialog of the application as it shows, from now on.
void InstallDialogScreenFit();
