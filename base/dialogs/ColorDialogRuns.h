#pragma once
// The colour dialog as the settings and colouring dialogs run it: owned by their window, with the
// strip below it, the chosen colour handed to the control; and the dialog's custom colours as the
// "ColorA=BBGGRR" items (A to P) the settings store.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QColorDialog;
class QWidget;

// The custom colour slots of the colour dialogs.
inline constexpr int kCustomColorCount = 16;

// The custom colours as "ColorA=BBGGRR" items, A to P.
QStringList& CustomColorList();
// The custom colours of the colour dialogs go into the list, slot by slot.
void KeepCustomColors(QColorDialog* Dialog);
// The custom colours of the colour dialogs as they are now, slot by slot.
QList<QRgb> CurrentCustomColors();
// The colour of one "ColorX=BBGGRR" value; invalid for an unused slot ("FFFFFFFF") or bad text.
QColor CustomColorFromText(const QString& Value);
QString CustomColorToText(const QColor& Color);

// The dialog is owned by the form's window; a topmost window lets go of that state first.
void SetDialogOwnerWindow(QWidget* Dialog, QWidget* Form);
// The dialog starts at the control's colour ("Color" property, else its background); on OK the
// control takes the chosen one.
bool RunColorDialog(QColorDialog* Dialog, QWidget* Control);
// Runs the themed dialog, with its strip below, owned by and placed over Owner.
bool ExecuteColorDialog(QColorDialog* Classic, QColorDialog* Themed, QWidget* Owner, QWidget* Control);
// The strip (made once) is bound to the dialog and stands in its layout under its own controls.
void EnsureColorDlgBottom(QColorDialog* Themed);
