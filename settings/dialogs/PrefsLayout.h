#pragma once
// Building blocks of the preference pages: groups with a grid layout in two columns of a page, and the
// check boxes, radio buttons, labels, lists, edits and number fields placed in a group's grid.
#include <QString>

#include <initializer_list>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;
class QWidget;
class TPrefsNumberField;

QString EdText(const char* Text);

// Two columns of groups on a page.
struct TEdColumns {
    QVBoxLayout* Left;
    QVBoxLayout* Right;
};
TEdColumns EdColumns(QWidget* Page);
// Two columns side by side in a new row at the end of a page laid out in rows (the page keeps its
// vertical layout, to which rows below and other forms' additions go).
TEdColumns EdColumnsRow(QVBoxLayout* Rows);

// A group with a grid layout at the end of a column.
QGroupBox* EdGroup(QVBoxLayout* Column, const char* Caption);
QGridLayout* EdGrid(QGroupBox* Group);
QCheckBox* EdCheck(QGroupBox* Group, const char* Caption, int Row, int Column = 0, int Span = 1);
QRadioButton* EdRadio(QGroupBox* Group, const char* Caption, int Row, int Column = 0);
void EdLabel(QGroupBox* Group, const char* Caption, int Row, int Column = 0);
QComboBox* EdList(QGroupBox* Group, std::initializer_list<const char*> Items, int Row, int Column = 1);
QLineEdit* EdEdit(QGroupBox* Group, int Row, int Column = 0, int Span = 1);
// A number field with its caption after it.
TPrefsNumberField* EdNumberBefore(QGroupBox* Group, int Min, int Max, const char* Caption, int Row);
