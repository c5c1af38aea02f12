#pragma once
// A plain dialog that lives in the window family of the form that owns it and opens centred over
// that form, unless it was placed before it was first shown.
#include "base/windows/FormCreation.h"

#include <QDialog>
#include <QPointer>

class TNeoSDIDialog : public TCreatedOnPolish<QDialog> {
    Q_OBJECT
public:
    explicit TNeoSDIDialog(QWidget* Owner, Qt::WindowFlags Flags = Qt::Dialog);

    // The form that owns the dialog, once known.
    QPointer<QWidget> OwnerForm;

    // Remembers the owning form and makes its window the parent of the dialog's window.
    virtual void AdjustWndParent();

    void setVisible(bool Visible) override;

protected:
    void FormCreated() override;

private:
    bool FPlaced = false;
};
