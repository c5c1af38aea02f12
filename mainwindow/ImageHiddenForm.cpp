/*
 * Gives the form its command image list, owned as a child object.
 */
#include "mainwindow/ImageHiddenForm.h"

#include "platform/ImageList.h"

TImageHiddenForm::TImageHiddenForm(QWidget* Parent) : TFormQuilletHidden(Parent), ImageList1(new TImageList(this)) {}
