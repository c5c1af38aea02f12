#pragma once
// The document page the windows make: its editors take file drops and drag their text out.
#include "mainwindow/TBXMorvaEditorBasicPanel.h"

class TTBXMorvaEditorPanel : public TTBXMorvaEditorBasicPanel {
    Q_OBJECT
public:
    explicit TTBXMorvaEditorPanel(QWidget* Parent = nullptr);

protected:
    TMorvaEditorSP* CreateEditor() override;
};
