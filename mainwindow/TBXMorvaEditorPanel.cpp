#include "TBXMorvaEditorPanel.h"

#include "MorvaEditorSPQuOLE.h"

TTBXMorvaEditorPanel::TTBXMorvaEditorPanel(QWidget* Parent) : TTBXMorvaEditorBasicPanel(Parent, false) {
    CreateContent();
}

TMorvaEditorSP* TTBXMorvaEditorPanel::CreateEditor() { return new TMorvaEditorSPQuOLE(GetClientPanel()); }
