/*
 * Sets the fixed row, then the column widths; a null grid is ignored.
 */
#include "base/grids/GridColumnFit.h"

#include "base/grids/StringGridCore.h"

void FitGridColumns(TStringGridCore* Grid) {
    if (!Grid)
        return;
    if (Grid->RowCount() > 1)
        Grid->SetFixedRows(1);
    Grid->AutoColWidths(false);
}
