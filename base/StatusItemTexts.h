#pragma once
// Texts of the status items: a count shown only when positive and the input-method mode.
#include <QString>

QString PositiveNumberText(int Number);
// The input-method label and hint for a conversion mode (only its native, katakana and full-shape
// bits count); Open false gives "A" and no hint.
void GetImeModeText(bool Open, unsigned ConversionMode, QString& Label, QString& Hint);
