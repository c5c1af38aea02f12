#pragma once
// The pieces the line tools' dialogs are laid out from.
#include <QString>

#include <initializer_list>
#include <utility>

class QButtonGroup;
class QGroupBox;
class QHBoxLayout;
class QWidget;
class TSpTBXMorvaButton;

// A titled group of radio buttons, each registered in Buttons under its id; the first is checked.
QGroupBox* AddRadioGroup(QWidget* Parent, const QString& Title, QButtonGroup* Buttons,
                         std::initializer_list<std::pair<const char16_t*, int>> Items);
TSpTBXMorvaButton* NewButton(QWidget* Parent, const QString& Caption);
// The buttons side by side at the right.
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> Buttons);
