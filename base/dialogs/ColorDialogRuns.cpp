/*
 * Runs a colour dialog for a control, taking the starting colour from it and handing the chosen
 * one back after OK. ExecuteColorDialog attaches the strip, gives the dialog its owner and passes
 * on to RunColorDialog, which also copies the custom colours into the text list. That list and the
 * strip are shared between runs.
 */
#include "base/dialogs/ColorDialogRuns.h"

#include "base/dialogs/ColorDlgBottom.h"
#include "base/filedialogs/UnitDialog.h"
#include "base/windows/TopMostWindows.h"

#include <QColorDialog>
#include <QLayout>
#include <QPointer>
#include <QWidget>

namespace {

// The strip is a child of the dialog it stands in and dies with it; the pointer then turns null
// and EnsureColorDlgBottom makes a new one.
QPointer<TFormColorDlgBottom> ColorDlgBottom;

QColor ControlColor(const QWidget* Control) {
    const QVariant Color = Control->property("Color");
    return Color.canConvert<QColor>() && Color.value<QColor>().isValid() ? Color.value<QColor>()
                                                                          : Control->palette().color(Control->backgroundRole());
}

void SetControlColor(QWidget* Control, const QColor& Color) {
    // The property only has to exist here, while ControlColor also wants a valid colour in it. A
    // control whose property is still unset is thus read from its palette but written to the
    // property.
    if (Control->property("Color").isValid()) {
        Control->setProperty("Color", Color);
        return;
    }
    QPalette Palette = Control->palette();
    Palette.setColor(Control->backgroundRole(), Color);
    Control->setPalette(Palette);
}

} // namespace

void SetDialogOwnerWindow(QWidget* Dialog, QWidget* Form) {
    if (!Dialog || !Form)
        return;
    try {
        SuspendTopMost();
        // The flags are passed along because setParent without them would turn the dialog into an
        // embedded child widget.
        Dialog->setParent(Form->window(), Dialog->windowFlags());
    } catch (...) {
    }
}

QStringList& CustomColorList() {
    static QStringList List;
    return List;
}

QColor CustomColorFromText(const QString& Value) {
    bool Ok = false;
    const uint Bgr = Value.trimmed().toUInt(&Ok, 16);
    if (!Ok || Bgr > 0xFFFFFF)
        return {};
    // Red is in the lowest byte: "FF8000" gives red 0, green 128, blue 255.
    return QColor(int(Bgr & 0xFF), int((Bgr >> 8) & 0xFF), int((Bgr >> 16) & 0xFF));
}

QString CustomColorToText(const QColor& Color) {
    if (!Color.isValid())
        return QStringLiteral("FFFFFFFF");
    const uint Bgr = uint(Color.red()) | uint(Color.green()) << 8 | uint(Color.blue()) << 16;
    // Padding to six digits keeps small values in form: pure red is "0000FF", not "FF".
    return QStringLiteral("%1").arg(Bgr, 6, 16, QLatin1Char('0')).toUpper();
}

void KeepCustomColors(QColorDialog*) {
    QStringList& List = CustomColorList();
    List.clear();
    // QColorDialog holds its custom colours statically for all its dialogs, so the dialog passed
    // in is not needed.
    for (int Slot = 0; Slot < kCustomColorCount; ++Slot)
        List << QStringLiteral("Color%1=%2").arg(QChar(u'A' + Slot), CustomColorToText(QColorDialog::customColor(Slot)));
}

QList<QRgb> CurrentCustomColors() {
    QList<QRgb> Colors;
    for (int Slot = 0; Slot < QColorDialog::customCount(); ++Slot)
        Colors << QColorDialog::customColor(Slot).rgba();
    return Colors;
}

bool RunColorDialog(QColorDialog* Dialog, QWidget* Control) {
    if (!Dialog || !Control)
        return false;
    Dialog->setCurrentColor(ControlColor(Control));
    // After a cancel both the control and the stored custom colours stay as they were.
    if (Dialog->exec() != QDialog::Accepted)
        return false;
    KeepCustomColors(Dialog);
    SetControlColor(Control, Dialog->selectedColor().isValid() ? Dialog->selectedColor() : Dialog->currentColor());
    return true;
}

bool ExecuteColorDialog(QColorDialog*, QColorDialog* Themed, QWidget* Owner, QWidget* Control) {
    // The desktop is always of the kind that has the themed dialog with the strip below it.
    try {
        // A failure here costs only the strip; the dialog still runs.
        EnsureColorDlgBottom(Themed);
    } catch (...) {
    }
    if (!Themed)
        return false;
    if (Owner)
        SetDialogOwnerWindow(Themed, Owner);
    BindColorDialogToForm(*Themed, Owner);
    return RunColorDialog(Themed, Control);
}

void EnsureColorDlgBottom(QColorDialog* Themed) {
    if (!Themed)
        return;
    // Only the dialog's own widgets can take the strip; a desktop's native dialog could not.
    Themed->setOption(QColorDialog::DontUseNativeDialog);
    if (!ColorDlgBottom)
        ColorDlgBottom = new TFormColorDlgBottom(Themed);
    ColorDlgBottom->Dialog = Themed;
    QLayout* Layout = Themed->layout();
    // A strip already in this layout is not added again; one that stood in another dialog moves
    // over.
    if (Layout && Layout->indexOf(ColorDlgBottom) < 0) {
        ColorDlgBottom->setParent(Themed);
        Layout->addWidget(ColorDlgBottom);
    }
    ColorDlgBottom->show();
}
