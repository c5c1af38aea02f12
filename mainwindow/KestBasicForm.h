#pragma once
// The layer shared by the main window and the floating windows that trims the command set for this
// program: the images of six commands and the removal of two menu items it does not offer.
#include "mainwindow/KestrinTeBasicOLEForm.h"

class TKestBasicForm : public TKestrinTeBasicOLEForm {
    Q_OBJECT
public:
    explicit TKestBasicForm(QWidget* Parent = nullptr);

    void FormCreateSecond() override;
    void RefreshPopupActions() override;
    // Removes "一時単語強調にセット" from the hidden submenu and "各行末+ := (&P)" from the joined-paste
    // submenu, each only where it is present.
    void RemoveUnusedMenuItems() override;
};

// The edit commands follow the form's active editor, and so do the commands its popup shows.
void RefreshEditActionsForPopup(TTabEditorBasicForm& Form);
// Removes the item named ItemName from the submenu named MenuName of Form, when both exist.
void RemoveMenuItem(QWidget* Form, const QString& MenuName, const QString& ItemName);
