/*
 * Holds an editor down to a single Shift-JIS row and makes it the text part of an editable combo
 * box. Wide text is converted to Shift-JIS on its way into the editor and back when the combo
 * reads it. Keys reach the combo's handlers first, and the editor gets what they leave. One flag
 * marks the time in which surplus rows are cut, another the time in which the combo itself sets
 * the text, so that such a set is reported once, at its end.
 */
#include "base/controls/SJISComboBox.h"

#include "engine/EditorClipboard.h"
#include "engine/EditorStrings.h"
#include "encoding/EncodingCodes.h"
#include "encoding/InputText.h"
#include "platform/FontSubstitutes.h"
#include "engine/NoneFountain.h"
#include "base/controls/ThemeColors.h"
#include "base/controls/ThemeFonts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QWheelEvent>

TMorvaEditorBaseOneRow::TMorvaEditorBaseOneRow(QWidget* Parent) : TEditor(Parent) {
    resize(100, 20);
    WantReturns = false;
    WantTabs = false;
    Lines()->Clear();
    SetFountain(nullptr);
}

std::string TMorvaEditorBaseOneRow::Text() const { return Lines()->Text(); }

void TMorvaEditorBaseOneRow::SetText(const std::string& Value) { Lines()->SetText(Value); }

void TMorvaEditorBaseOneRow::PasteFromClipboard() {
    if (ReadOnly())
        return;
    std::string Text;
    if (!GetSJISText(QGuiApplication::clipboard()->mimeData(), Text))
        return;
    // With no line break find_first_of gives npos and the full size wins, so nothing is cut;
    // "ab\r\ncd" is cut at 2 to "ab". Searching bytes is sound here, since CR and LF never occur
    // inside a two-byte Shift-JIS character.
    Text.resize(std::min(Text.find_first_of("\r\n"), Text.size()));
    SetSelTextBuf(Text);
    MarkModified();
}

void TMorvaEditorBaseOneRow::DoChange() {
    TEditor::DoChange();
    // While FTrimming is set a nested call runs only the inherited part, so the SetText below
    // cannot start another trim.
    if (FTrimming || GetRowCount() <= 1)
        return;
    FTrimming = true;
    try {
        Lines()->SetText(GetRowString(0));
    } catch (...) {
        // Left set, the flag would stop every later change from being trimmed.
        FTrimming = false;
        throw;
    }
    FTrimming = false;
}

void TMorvaEditorBaseOneRow::DoTopRowChange() {
    // The inherited setter is named outright because the override below ignores its argument and
    // would leave the row scrolled away.
    if (TopRow() != 0)
        TEditor::DoSetTopRow(0);
}

void TMorvaEditorBaseOneRow::DoSetTopRow(int) {}

void TMorvaEditorBaseOneRow::keyPressEvent(QKeyEvent* Event) {
    // The handler gets this copy by reference and sets it to 0 to swallow the key. Any other new
    // value has no effect, as the original event is what goes on to the editor.
    int Key = Event->key();
    if (OnKeyDown) {
        OnKeyDown(this, Key, ShiftStateOf(Event->modifiers(), Qt::NoButton));
        if (Key == 0)
            return;
    }
    QChar Char = KeyCharOf(*Event);
    // Enter and Esc are dealt with before OnKeyPress, so a handler can catch them only in
    // OnKeyDown.
    if (Char == u'\r')
        return;
    if (Char == QChar(0x1B)) {
        Clear();
        MarkModified();
        return;
    }
    if (!Char.isNull() && OnKeyPress) {
        OnKeyPress(this, Char);
        if (Char.isNull())
            return;
    }
    TEditor::keyPressEvent(Event);
}

// Accepting the event keeps Qt from offering it to the parent widget, which might scroll instead.
void TMorvaEditorBaseOneRow::wheelEvent(QWheelEvent* Event) { Event->accept(); }

void TMorvaEditorBaseOneRow::mouseDoubleClickEvent(QMouseEvent* Event) {
    TEditor::mouseDoubleClickEvent(Event);
    if (OnDblClick)
        OnDblClick(this);
    SelectWordFromCaret();
}

TMorvaEditorBaseOneRowInternal::TMorvaEditorBaseOneRowInternal(QWidget* Parent) : TMorvaEditorBaseOneRow(Parent) {
    SetFountain(nullptr);
}

TMorvaSpTBXEditableComboBoxSJIS::TMorvaSpTBXEditableComboBoxSJIS(QWidget* Parent)
    : TMorvaEditableComboPanel(Parent) {
    setFont(SubstituteFont(QFont(QString::fromUtf8("ＭＳ ゴシック"), SystemMenuFontSize())));
}

TMorvaSpTBXEditableComboBoxSJIS::~TMorvaSpTBXEditableComboBoxSJIS() { DestroyParts(); }

// The editor goes before the colouring scheme it draws with.
void TMorvaSpTBXEditableComboBoxSJIS::DestroyParts() {
    // Parts that were not created yet are null, and deleting null does nothing.
    delete TextPart();
    delete FFountain;
    delete ListPart();
}

TMorvaEditorBaseOneRowInternal* TMorvaSpTBXEditableComboBoxSJIS::Editor() const {
    // The cast holds because CreateTextPart builds the text part as this very type. Before that
    // the result is null, which callers have to test.
    return static_cast<TMorvaEditorBaseOneRowInternal*>(TextPart());
}

QWidget* TMorvaSpTBXEditableComboBoxSJIS::CreateTextPart() {
    auto* Editor = new TMorvaEditorBaseOneRowInternal(this);
    // The stored text goes in before OnChange is attached, so filling a new editor reports no
    // change.
    Editor->SetText(InputToSJIS(StoredText()));
    // The theme's edit interior with the theme's text, so that the text reads on a dark theme's interior.
    Editor->SetColor(QColor::fromRgb(CurrentTheme().Colors().Window));
    Editor->SetEditorFont(font());
    QPalette Colours = Editor->palette();
    Colours.setColor(QPalette::Text, QColor::fromRgb(CurrentTheme().Colors().Text));
    Editor->setPalette(Colours);
    Editor->Imagebar()->SetVisible(false);
    Editor->Leftbar()->SetVisible(false);
    Editor->Ruler()->SetVisible(false);
    Editor->Margin()->SetCharacter(0);
    Editor->Margin()->SetLeft(0);
    Editor->Margin()->SetLine(0);
    Editor->Margin()->SetTop(0);
    TEditorMarks* Marks = Editor->Marks();
    for (TEditorMark* Mark : {Marks->EofMark(), Marks->RetMark(), Marks->WrapMark(), Marks->HideMark(),
                              Marks->Underline()})
        Mark->SetVisible(false);
    // Without wrapping a long text stays on one row, the row that DoChange keeps.
    Editor->SetWordWrap(false);
    Editor->ShowScrollBars(TEditor::ssNone);
    Editor->Caret()->FreeCaret = false;
    Editor->OnChange = [this](TEditor*) {
        if (!FSettingText)
            FireChange();
    };
    Editor->OnKeyDown = [this](QObject*, int& Key, TShiftState Shift) { KeyDown(Key, Shift); };
    Editor->OnKeyPress = [this](QObject*, QChar& Key) { KeyPress(Key); };
    FFountain = TFileExtComponent::Create<TNoneFountain>(this);
    Editor->SetFountain(FFountain);
    return Editor;
}

QString TMorvaSpTBXEditableComboBoxSJIS::TextPartText() const { return SJISToWide(Editor()->Text()); }

int TMorvaSpTBXEditableComboBoxSJIS::ItemIndex() const { return PartsReady() ? ListPart()->currentIndex() : -1; }

void TMorvaSpTBXEditableComboBoxSJIS::SetSelStart(int Pos) {
    if (Editor())
        Editor()->SetSelStart(Pos);
}

void TMorvaSpTBXEditableComboBoxSJIS::SelectAll() {
    if (Editor())
        Editor()->SelectAll();
}

void TMorvaSpTBXEditableComboBoxSJIS::SetEditorText(const QString& Value) {
    TMorvaEditorBaseOneRowInternal* Edit = Editor();
    if (!Edit)
        return;
    // Mutes the editor's OnChange handler during the steps below; the single report is the
    // FireChange at the end, which comes even when the text stays the same.
    FSettingText = true;
    try {
        Edit->SetText(InputToSJIS(Value));
        Edit->SetSelStart(Edit->GetTextLength());
        if (SelectAllOnSetText)
            Edit->SelectAll();
    } catch (...) {
        FSettingText = false;
        throw;
    }
    FSettingText = false;
    FireChange();
}

// The item at the stored index; when that names no item, the one chosen in the list.
void TMorvaSpTBXEditableComboBoxSJIS::TakeListItem() {
    if (!PartsReady())
        return;
    TMorvaSpTBXComboComboBox* List = ListPart();
    QString Taken;
    if (List->count() > 0 && List->currentIndex() >= 0) {
        // A stored index outside the list gives way to the list's own choice: with 5 items, 7
        // stored and 2 current, item 2 is taken. If the list is empty or has no current item,
        // Taken stays empty and the editor is emptied.
        const int Index = StoredItemIndex() >= 0 && StoredItemIndex() < List->count() ? StoredItemIndex()
                                                                                       : List->currentIndex();
        Taken = List->itemText(Index);
    }
    SetDroppedDown(false);
    // The item's text has been copied by now; from here on ItemIndex() answers -1.
    List->setCurrentIndex(-1);
    SetEditorText(Taken);
    Editor()->setFocus();
}
