#pragma once
// Where a dialog stands over a form: centred over it, then moved so that the whole dialog lies in
// the work area of the screen that holds the form; or centred over its owner where that lies on a
// monitor.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner for a dialog of Size centred over Over and kept inside Area. A dialog larger
// than the area keeps its top-left corner in the area, so that its caption and close button stay
// reachable.
QPoint PlaceWithinArea(const QSize& Size, const QRect& Over, const QRect& Area);
// The work area of the screen that holds the rectangle's centre (the primary screen when none does).
QRect WorkAreaOf(const QRect& Over);
// Moves the dialog over the form's window, wholly on that window's screen.
void PlaceDialogOverForm(QWidget& Dialog, const QWidget* Form);
// Centres the dialog on its owner when the dialog's place over the owner lies on a monitor, else on
// the screen.
void PlaceOverOwnerForm(QWidget* Dialog, QWidget* Owner);

// Centres Dialog on Form (halves rounded towards zero); nothing when either is null.
void CenterOnForm(QWidget* Dialog, QWidget* Form);
