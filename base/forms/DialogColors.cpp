/*
 * Carries the main editor's colours, and on request its font size, over to the controls and small
 * editors of dialogs. DialogBackColor and DialogTextColor choose between the holder that
 * MainEditorProp returns and the application palette, and the control functions write the result
 * into each control. Embedded editors instead get a temporary TEditorProp that is filled, adjusted
 * and assigned to them. Colours are read at the moment of the call, so controls need another pass
 * after the setting changes. The last functions work the add button of Qt's colour dialog.
 */
#include "base/forms/DialogColors.h"

#include "engine/Editor.h"
#include "engine/EditorBars.h"
#include "engine/EditorCaret.h"
#include "engine/EditorFountain.h"
#include "engine/EditorMarks.h"
#include "engine/EditorProp.h"
#include "engine/EditorViewInfo.h"
#include "base/grids/MorvaStrGrid.h"
#include "base/grids/MorvaUnicodeStrGrid.h"
#include "base/controls/SJISComboBox.h"
#include "base/grids/ShellTreeViewQu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <memory>

bool DialogComponentColor = false;
bool SearchComboSelect = false;
std::function<const TEditorProp*()> MainEditorProp;
std::function<const TEditorProp*()> StandardEditorProp;

namespace {

// Null both while no callback is set and when the callback returns nothing, so callers test one
// pointer.
const TEditorProp* MainProp() { return MainEditorProp ? MainEditorProp() : nullptr; }

void SetTextColors(QWidget& Control) {
    QPalette Palette = Control.palette();
    Palette.setColor(QPalette::Text, DialogTextColor());
    Palette.setColor(QPalette::Base, DialogBackColor());
    Control.setPalette(Palette);
}

// Changes only the size and keeps the control's own font family; without a main editor the font
// stays as it is.
void SetEditorFontSize(QWidget& Control, bool WithFontSize) {
    const TEditorProp* Prop = MainProp();
    if (!WithFontSize || !Prop)
        return;
    QFont Font = Control.font();
    Font.setPointSize(Prop->Font()->Font().pointSize());
    Control.setFont(Font);
}

void ApplyControlColors(QWidget& Control, bool WithFontSize) {
    SetEditorFontSize(Control, WithFontSize);
    SetTextColors(Control);
}

// The policy doubles as the mark that a menu was given: after the first call it is no longer
// DefaultContextMenu, so a second pass over the same dialog connects nothing twice.
void GiveContextMenu(QWidget& Control, QMenu* Menu) {
    if (!Menu || Control.contextMenuPolicy() != Qt::DefaultContextMenu)
        return;
    Control.setContextMenuPolicy(Qt::CustomContextMenu);
    // Menu is the context object and Control the sender, so the connection ends when either is
    // destroyed and the captures are not used after that.
    QObject::connect(&Control, &QWidget::customContextMenuRequested, Menu, [Menu, &Control](const QPoint& At) {
        Menu->popup(Control.mapToGlobal(At));
    });
}

bool IsTextControl(QWidget* W) {
    return qobject_cast<QLineEdit*>(W) || qobject_cast<QPlainTextEdit*>(W) || qobject_cast<QTextEdit*>(W) ||
           qobject_cast<QComboBox*>(W);
}

// Qt reports a point size of -1 for a font set in pixels; the pixel size then stands in, so a 12
// pixel font gives 12.
int FontSizeOf(const QWidget& Control) {
    const QFont& Font = Control.font();
    return Font.pointSize() > 0 ? Font.pointSize() : Font.pixelSize();
}

// The item height of every item of a list box.
void SetItemHeight(QListWidget& Box, int Height) {
    // Only items already in the box get the height, so the box has to be filled first.
    for (int i = 0; i < Box.count(); ++i)
        Box.item(i)->setSizeHint(QSize(Box.item(i)->sizeHint().width(), Height));
    Box.setProperty("ItemHeight", Height);
}

} // namespace

QColor DialogBackColor() {
    const TEditorProp* Prop = MainProp();
    return DialogComponentColor && Prop ? Prop->Color() : QApplication::palette().color(QPalette::Base);
}

QColor DialogTextColor() {
    const TEditorProp* Prop = MainProp();
    return DialogComponentColor && Prop ? Prop->Font()->Color() : QApplication::palette().color(QPalette::Text);
}

void ApplyDialogColors(QWidget& Form, QMenu* Menu) { ApplyDialogColorsEx(Form, Menu, DialogComponentColor); }

void ApplyDialogColorsEx(QWidget& Form, QMenu* Menu, bool Colour) {
    // Controls inside panels and group boxes count as the dialog's too.
    for (QWidget* Child : Form.findChildren<QWidget*>()) {
        if (IsTextControl(Child)) {
            // The inner line edit of an editable combo box carries the menu. findChildren also
            // returns that line edit on its own, and the next test passes over it; a combo box
            // without one takes the menu itself.
            if (auto* Combo = qobject_cast<QComboBox*>(Child); Combo && Combo->lineEdit())
                GiveContextMenu(*Combo->lineEdit(), Menu);
            else if (!qobject_cast<QLineEdit*>(Child) || !qobject_cast<QComboBox*>(Child->parentWidget()))
                GiveContextMenu(*Child, Menu);
            if (Colour)
                SetTextColors(*Child);
        } else if (auto* Grid = qobject_cast<TStringGridCore*>(Child)) {
            if (Colour)
                SetTextColors(*Grid);
        } else if (auto* Editor = qobject_cast<TEditor*>(Child)) {
            if (Colour) {
                Editor->Ruler()->SetColor(DialogTextColor());
                Editor->SetColor(DialogBackColor());
            }
        }
    }
}

void ApplyTBXGridColors(TMorvaTBXStrGrid& Grid, bool WithFontSize) {
    ApplyControlColors(Grid, WithFontSize);
    Grid.viewport()->update();
}

void ApplyUnicodeGridColors(TMorvaUnicodeStrGrid& Grid, bool WithFontSize) {
    ApplyControlColors(Grid, WithFontSize);
    Grid.viewport()->update();
}

void ApplyComboColors(QComboBox& Box, bool WithFontSize) { ApplyControlColors(Box, WithFontSize); }

void ApplyEditableComboColors(QWidget& Box, bool WithFontSize) { ApplyControlColors(Box, WithFontSize); }

void ApplyShellTreeColors(TShellTreeViewQu& Tree, bool WithFontSize) {
    ApplyControlColors(Tree, WithFontSize);
    Tree.SetBackColor(DialogBackColor());
}

void ApplyListBoxColors(QListWidget& Box, bool WithFontSize) {
    // The font goes first because the height is taken from it: a 10 point font gives items 14
    // high.
    ApplyControlColors(Box, WithFontSize);
    SetItemHeight(Box, FontSizeOf(Box) + 4);
}

void ApplyCheckListBoxFont(QListWidget& Box, bool WithFontSize) {
    SetEditorFontSize(Box, WithFontSize);
    SetItemHeight(Box, FontSizeOf(Box) + 8);
}

void SetupComboSJIS(TMorvaSpTBXEditableComboBoxSJIS& Box) {
    Box.SelectAllOnSetText = SearchComboSelect;
    // The dialogs set their boxes up before the boxes are first shown: the editor is made here, so the
    // settings reach it whenever the box is set up.
    Box.CreateParts();
    ApplyOneRowEditorProps(*Box.Editor());
}

void ApplyDialogEditorColors(TEditorProp& Prop) {
    Prop.SetColor(DialogBackColor());
    Prop.Font()->SetColor(DialogTextColor());
    // With dialog colouring on, the selection colours already in Prop stay.
    if (!DialogComponentColor) {
        TEditorColor* Select = Prop.View()->Colors()->Select();
        Select->SetColor(QApplication::palette().color(QPalette::HighlightedText));
        Select->SetBkColor(QApplication::palette().color(QPalette::Highlight));
    }
}

void AssignEditorPropWithDialogColors(TEditorProp& Prop) {
    // Assigning comes first, so that the dialog colours replace those taken over from the main
    // editor.
    if (const TEditorProp* Main = MainProp())
        Prop.Assign(Main);
    ApplyDialogEditorColors(Prop);
}

void ApplyDialogEditorProps(TEditor& Editor) {
    std::unique_ptr<TEditorProp> Prop(TEditorProp::Create<TEditorProp>());
    AssignEditorPropWithDialogColors(*Prop);
    Prop->AssignTo(&Editor);
}

void ApplyOneRowEditorProps(TEditor& Editor) {
    // Works on a holder of its own, freed at the end of the call, so the trimming below leaves the
    // main editor's properties alone.
    std::unique_ptr<TEditorProp> Prop(TEditorProp::Create<TEditorProp>());
    if (const TEditorProp* Main = MainProp())
        Prop->Assign(Main);
    QFont Font = Prop->Font()->Font();
    Font.setPointSize(QApplication::font("QMenu").pointSize());
    Prop->Font()->SetFont(Font);
    Prop->Caret()->FreeCaret = false;
    Prop->Imagebar()->SetVisible(false);
    Prop->Leftbar()->SetVisible(false);
    Prop->Ruler()->SetVisible(false);
    TEditorMargin* Margin = Prop->Margin();
    Margin->SetCharacter(0);
    Margin->SetLeft(0);
    Margin->SetLine(0);
    Margin->SetTop(0);
    TEditorMarks* Marks = Prop->Marks();
    for (TEditorMark* Mark : {Marks->EofMark(), Marks->RetMark(), Marks->WrapMark(), Marks->HideMark(),
                              Marks->Underline()})
        Mark->SetVisible(false);
    Prop->SetWordWrap(false);
    Prop->SetScrollBars(TEditor::ssNone);
    Prop->AssignTo(&Editor);
    Editor.WantReturns = false;
    Editor.WantTabs = false;
}

namespace {
// The colour dialog's own button that adds the current colour to the custom colours, by its
// caption in the language the program's Qt texts are in.
QAbstractButton* ColorAddButton(QColorDialog& Dialog) {
    // Context and source text, ampersand included, have to match Qt's own, or the lookup returns
    // the English text unchanged. The test for Custom below then still finds an English caption.
    const QString Caption = QCoreApplication::translate("QColorDialog", "&Add to Custom Colors");
    for (QAbstractButton* Button : Dialog.findChildren<QAbstractButton*>())
        if (Button->text() == Caption || Button->text().contains(QLatin1String("Custom"), Qt::CaseInsensitive))
            return Button;
    return nullptr;
}
} // namespace

void SetColorDialogCustomColor(QColorDialog& Dialog, const QColor& Color) {
    // The button adds whatever colour is current, so the colour is set first. Rebuilding it from
    // red, green and blue drops any transparency.
    Dialog.setCurrentColor(QColor(Color.red(), Color.green(), Color.blue()));
    if (QAbstractButton* Add = ColorAddButton(Dialog))
        Add->click();
}

QRect GetColorAddButtonRect(QColorDialog& Dialog) {
    QAbstractButton* Add = ColorAddButton(Dialog);
    if (!Add)
        return {};
    return QRect(Add->mapTo(&Dialog, QPoint(0, 0)), Add->size());
}
