#include "ImageHiddenForm.h"

#include "ImageList.h"

TImageHiddenForm::TImageHiddenForm(QWidget* Parent) : TFormQuilletHidden(Parent), ImageList1(new TImageList(this)) {}
