/*
 * Offers a button under the colour dialog that puts the standard editor background among its
 * custom colours. Each show lines the button up with the dialog's own add button, and a click
 * hands the colour over. Both do nothing until Dialog is set.
 */
#include "base/dialogs/ColorDlgBottom.h"

#include "base/forms/DialogColors.h"
#include "engine/EditorProp.h"
#include "base/controls/FlatButtons.h"

#include <QColorDialog>

TFormColorDlgBottom::TFormColorDlgBottom(QWidget* Parent) : TFormBaseDialog(Parent) {
    setObjectName(QStringLiteral("FormColorDlgBottom"));
    resize(733, 38);
    // Laid out inside the colour dialog, the strip keeps the height of its button row.
    setMinimumHeight(38);
    setMaximumHeight(40);
    BtnEditorBack = new TSpTBXMorvaButton(this);
    BtnEditorBack->setObjectName(QStringLiteral("BtnEditorBack"));
    BtnEditorBack->setText(QStringLiteral("標準エディタ背景色追加"));
    BtnEditorBack->setGeometry(6, 6, 161, 25);
    connect(BtnEditorBack, &QPushButton::clicked, this, [this] { BtnEditorBackClick(); });
}

void TFormColorDlgBottom::showEvent(QShowEvent* Event) {
    TFormBaseDialog::showEvent(Event);
    FormShow();
}

void TFormColorDlgBottom::FormShow() {
    try {
        if (!Dialog || !isVisible())
            return;
        const QRect Add = GetColorAddButtonRect(*Dialog);
        if (Add.isEmpty())
            return;
        // The add button's left edge counts from the dialog, the strip's button from the strip, so
        // the strip's own offset comes off: 250 in a strip that starts at 10 gives 240.
        const int Left = Add.left() - mapTo(Dialog, QPoint(0, 0)).x();
        BtnEditorBack->setGeometry(std::max(0, Left), 6, Add.width(), Add.height());
    } catch (...) {
    }
}

void TFormColorDlgBottom::BtnEditorBackClick() {
    if (!Dialog)
        return;
    // White stands in when there is no standard editor setting.
    const TEditorProp* Standard = StandardEditorProp ? StandardEditorProp() : nullptr;
    SetColorDialogCustomColor(*Dialog, Standard ? Standard->Color() : QColor(Qt::white));
}
