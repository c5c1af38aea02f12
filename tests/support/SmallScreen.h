#pragma once
// Whether a dialog opens whole on a small screen: 1366 by 768 less a desktop panel leaves some 730
// pixels, of which the title bar takes its share, so no dialog may ask for more than 1366 by 700.
#include <QSize>

class QWidget;

inline constexpr QSize kSmallScreenRoom(1366, 700);

// Expects the dialog's size hint to fit that room with each page of each of its tab controls made
// current in turn; each failure names the dialog and the page.
void ExpectFitsASmallScreen(QWidget& Dialog);
