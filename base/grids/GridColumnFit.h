#pragma once
// A string grid's columns fitted to their texts.
class TStringGridCore;

// With more than one row, row 0 becomes the grid's one fixed row; then the columns fit their texts.
void FitGridColumns(TStringGridCore* Grid);
