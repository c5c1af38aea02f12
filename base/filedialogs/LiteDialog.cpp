/*
 * Finds panel forms by object name among the top-level widgets, and moves a dialog over the
 * rectangle its position setting chooses, held within that area.
 */
#include "base/filedialogs/LiteDialog.h"

#include "base/windows/DialogPlacement.h"

#include <QApplication>
#include <QScreen>

QWidget* TApCustDlgParams::FindForm(const QString& Name) {
    if (Name.isEmpty())
        return nullptr;
    // An embedded form is no longer top-level, so it cannot be found again until it is taken out.
    for (QWidget* Top : QApplication::topLevelWidgets())
        if (Top->objectName() == Name)
            return Top;
    return nullptr;
}

void TApCustDlgParams::PlaceDialog(QWidget& Dialog, QWidget* Owner) const {
    QRect Over;
    switch (Position) {
    case dpFormCenter:
        if (PositionForm)
            Over = PositionForm->frameGeometry();
        break;
    case dpOwnerCenter:
        if (Owner)
            Over = Owner->window()->frameGeometry();
        break;
    case dpMainFormCenter:
        if (QWidget* Active = QApplication::activeWindow())
            Over = Active->frameGeometry();
        break;
    case dpScrCenter:
        if (QScreen* Screen = QApplication::primaryScreen())
            Over = Screen->availableGeometry();
        break;
    case dpDefault:
    case dpCustom:
        return;
    }
    // A missing form, owner or active window leaves Over invalid, and the dialog then stays where
    // it is.
    if (Over.isValid())
        Dialog.move(PlaceWithinArea(Dialog.frameGeometry().size(), Over, WorkAreaOf(Over)));
}
