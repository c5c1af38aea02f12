/*
 * Turns the first row into a fixed header when rows follow it, then fits the column widths.
 */
#include "base/GridColumnFit.h"

#include "base/StringGridCore.h"

void FitGridColumns(TStringGridCore* Grid) {
    if (!Grid)
        return;
    if (Grid->RowCount() > 1)
        Grid->SetFixedRows(1);
    Grid->AutoColWidths(false);
}
