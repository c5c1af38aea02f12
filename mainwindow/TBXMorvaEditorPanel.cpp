/*
 * A document page whose editors come from its own factory, run from its own constructor.
 */
#include "mainwindow/TBXMorvaEditorPanel.h"

#include "editor/MorvaEditorSPQuOLE.h"

TTBXMorvaEditorPanel::TTBXMorvaEditorPanel(QWidget* Parent) : TTBXMorvaEditorBasicPanel(Parent, false) {
    CreateContent();
}

TMorvaEditorSP* TTBXMorvaEditorPanel::CreateEditor() { return new TMorvaEditorSPQuOLE(GetClientPanel()); }
