/*
 * Ties a dialog to the window of its owner and centres it there the first time it is shown.
 * setVisible polishes the dialog before it reads OwnerForm, which AdjustWndParent fills in.
 */
#include "base/windows/NeoSDIDialog.h"

#include "base/windows/DialogPlacement.h"

TNeoSDIDialog::TNeoSDIDialog(QWidget* Owner, Qt::WindowFlags Flags) : TCreatedOnPolish<QDialog>(Owner, Flags) {
    SetFormFont(*this);
}

void TNeoSDIDialog::AdjustWndParent() {
    QWidget* Owner = parentWidget();
    if (!Owner)
        return;
    OwnerForm = Owner->window();
    // The flags are passed along because setParent without them would turn the dialog into an
    // embedded child widget.
    if (parentWidget() != OwnerForm)
        setParent(OwnerForm, windowFlags());
}

void TNeoSDIDialog::FormCreated() { AdjustWndParent(); }

void TNeoSDIDialog::setVisible(bool Visible) {
    if (Visible && !FPlaced) {
        // Set once, so a dialog the user has moved stays there when it is hidden and shown again.
        FPlaced = true;
        ensurePolished();
        // A dialog its caller has already placed keeps its place.
        if (OwnerForm && !testAttribute(Qt::WA_Moved)) {
            // Centring depends on the size, so the size is settled first.
            if (!testAttribute(Qt::WA_Resized))
                adjustSize();
            CenterOnForm(this, OwnerForm);
        }
    }
    QDialog::setVisible(Visible);
}
