/*
 * Differs from its base only in the constructor argument true.
 */
#include "mainwindow/MorvaEditorSPQuDiffOLE.h"

TMorvaEditorSpQuDiffOLE::TMorvaEditorSpQuDiffOLE(QWidget* Parent) : TMorvaEditorSPQuDiff(Parent, true) {}
