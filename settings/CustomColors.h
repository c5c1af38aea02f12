#pragma once
// The colour dialogs' custom colours in the settings (FUserColorList): read into the dialogs, kept
// and written back when a dialog changed them.
#include "base/dialogs/ColorDialogRuns.h"

#include <QList>
#include <QRgb>

class QColorDialog;

void LoadCustomColors(QColorDialog* Dialog);
void SaveCustomColors();
// A closing dialog stores the custom colours only when they differ from those it started with:
// closing it unchanged leaves the stored settings as they were.
void StoreChangedCustomColors(QColorDialog* Dialog, const QList<QRgb>& AtStart);
