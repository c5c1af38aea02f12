/*
 * Creates the layouts and controls of the preference pages, so that a page can be written as a run
 * of short calls. A column comes first, then a group in it, then controls placed by row and column
 * in the grid that EdGroup installs on the group. Controls get the group as parent, which owns
 * them; a group gets its parent through the column it is added to.
 */
#include "settings/dialogs/PrefsLayout.h"

#include "settings/dialogs/PrefsControls.h"
#include "base/controls/ThemedEdits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

QString EdText(const char* Text) { return QString::fromUtf8(Text); }

TEdColumns EdColumns(QWidget* Page) {
    auto* Grid = new QHBoxLayout(Page);
    auto* Left = new QVBoxLayout;
    auto* Right = new QVBoxLayout;
    Grid->addLayout(Left, 1);
    Grid->addLayout(Right, 1);
    return {Left, Right};
}

// Row joins Rows before the columns are filled, so once Rows is installed on a page, groups added
// to the columns become children of that page.
TEdColumns EdColumnsRow(QVBoxLayout* Rows) {
    auto* Row = new QHBoxLayout;
    auto* Left = new QVBoxLayout;
    auto* Right = new QVBoxLayout;
    Row->addLayout(Left, 1);
    Row->addLayout(Right, 1);
    Rows->addLayout(Row);
    return {Left, Right};
}

QGroupBox* EdGroup(QVBoxLayout* Column, const char* Caption) {
    auto* Group = new QGroupBox(EdText(Caption));
    auto* Layout = new QGridLayout(Group);
    Layout->setHorizontalSpacing(8);
    Layout->setVerticalSpacing(4);
    Column->addWidget(Group);
    return Group;
}

// The cast is unchecked: Group must carry a QGridLayout, as those from EdGroup do. A group with a
// vertical layout must not reach the Ed functions.
QGridLayout* EdGrid(QGroupBox* Group) { return static_cast<QGridLayout*>(Group->layout()); }

QCheckBox* EdCheck(QGroupBox* Group, const char* Caption, int Row, int Column, int Span) {
    auto* Box = new QCheckBox(EdText(Caption), Group);
    EdGrid(Group)->addWidget(Box, Row, Column, 1, Span);
    return Box;
}

QRadioButton* EdRadio(QGroupBox* Group, const char* Caption, int Row, int Column) {
    auto* Button = new QRadioButton(EdText(Caption), Group);
    EdGrid(Group)->addWidget(Button, Row, Column);
    return Button;
}

void EdLabel(QGroupBox* Group, const char* Caption, int Row, int Column) {
    EdGrid(Group)->addWidget(new QLabel(EdText(Caption), Group), Row, Column);
}

QComboBox* EdList(QGroupBox* Group, std::initializer_list<const char*> Items, int Row, int Column) {
    auto* Box = new QComboBox(Group);
    for (const char* Item : Items)
        Box->addItem(EdText(Item));
    EdGrid(Group)->addWidget(Box, Row, Column);
    return Box;
}

QLineEdit* EdEdit(QGroupBox* Group, int Row, int Column, int Span) {
    auto* Edit = new TTBXMorvaEdit(Group);
    // Only the family changes; the point size is taken over from the edit's own font.
    Edit->setFont(QFont(QStringLiteral("Tahoma"), Edit->font().pointSize()));
    EdGrid(Group)->addWidget(Edit, Row, Column, 1, Span);
    return Edit;
}

// A number field with its caption after it.
TPrefsNumberField* EdNumberBefore(QGroupBox* Group, int Min, int Max, const char* Caption, int Row) {
    auto* Field = new TPrefsNumberField(Group, Min, Max, EdText(Caption));
    EdGrid(Group)->addWidget(Field, Row, 0);
    EdLabel(Group, Caption, Row, 1);
    return Field;
}

