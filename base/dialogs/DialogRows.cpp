/*
 * Builds radio groups, buttons and button rows for dialogs to place in their own layouts.
 */
#include "base/dialogs/DialogRows.h"

#include "base/controls/FlatButtons.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

QGroupBox* AddRadioGroup(QWidget* Parent, const QString& Title, QButtonGroup* Buttons,
                         std::initializer_list<std::pair<const char16_t*, int>> Items) {
    auto* Group = new QGroupBox(Title, Parent);
    auto* Layout = new QVBoxLayout(Group);
    for (const auto& [Caption, Id] : Items) {
        auto* Radio = new QRadioButton(QString::fromUtf16(Caption), Group);
        Buttons->addButton(Radio, Id);
        Layout->addWidget(Radio);
    }
    // Checks the first button held by the whole group, so Items must not be empty while Buttons is
    // empty: front() needs an element.
    Buttons->buttons().front()->setChecked(true);
    return Group;
}

TSpTBXMorvaButton* NewButton(QWidget* Parent, const QString& Caption) {
    auto* Button = new TSpTBXMorvaButton(Parent);
    Button->setText(Caption);
    return Button;
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> Buttons) {
    auto* Row = new QHBoxLayout;
    // The stretch goes in first and takes the spare width, which pushes the buttons to the right.
    Row->addStretch();
    for (QWidget* Button : Buttons)
        Row->addWidget(Button);
    return Row;
}
