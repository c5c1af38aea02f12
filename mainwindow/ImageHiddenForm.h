#pragma once
// The layer that supplies the command images, and the layer of this program's own captions.
#include "mainwindow/QuilletHidden.h"

class TImageHiddenForm : public TFormQuilletHidden {
    Q_OBJECT
public:
    explicit TImageHiddenForm(QWidget* Parent = nullptr);

    TImageList* ImageList1;
    TImageList* GetImageList() override { return ImageList1; }
};

class TQuFormHidden : public TImageHiddenForm {
    Q_OBJECT
public:
    using TImageHiddenForm::TImageHiddenForm;
};
