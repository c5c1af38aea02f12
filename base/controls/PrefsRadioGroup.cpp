/*
 * Turns a list of strings into a grid of radio buttons, with FItemIndex as the group's choice and
 * -1 for none. A change to the items passes through ItemsChange, which pulls the index into range,
 * and UpdateButtons, which matches button count, captions and checks before ArrangeButtons places
 * them. Buttons enter and leave FButtons in their own constructor and destructor. A click reaches
 * ButtonClick, which moves the index and then calls OnClick; setting the index directly does not
 * call it.
 */
#include "base/controls/PrefsRadioGroup.h"

#include "base/system/SystemLocale.h"

#include <QDebug>
#include <QEvent>
#include <QFontMetrics>

#include <algorithm>
#include <exception>

TSpTBXMorvaGroupButton::TSpTBXMorvaGroupButton(TCustomSpTBXMorvaPrefsRadioGroup* Group)
    : TSpTBXMorvaPrefsRadioButton(Group), FGroup(Group) {
    setVisible(false);
    setAutoExclusive(false); // the group keeps one button checked itself
    FGroup->FButtons.append(this);
    connect(this, &QAbstractButton::clicked, this, &TSpTBXMorvaGroupButton::Clicked);
}

TSpTBXMorvaGroupButton::~TSpTBXMorvaGroupButton() { FGroup->FButtons.removeOne(this); }

void TSpTBXMorvaGroupButton::Clicked() {
    // While the handler runs, a further click of the same button is ignored.
    if (FInClick)
        return;
    FInClick = true;
    try {
        FGroup->ButtonClick(this);
    } catch (const std::exception& Error) {
        // Logged here so that the exception does not travel on through Qt's signal code and
        // FInClick is still cleared.
        qWarning("%s", Error.what());
    }
    FInClick = false;
}

TCustomSpTBXMorvaPrefsRadioGroup::TCustomSpTBXMorvaPrefsRadioGroup(QWidget* Parent) : TSpTBXMorvaPrefsPanel(Parent) {
    FItems.OnChange = [this] { ItemsChange(); };
}

TCustomSpTBXMorvaPrefsRadioGroup::~TCustomSpTBXMorvaPrefsRadioGroup() {
    FItems.OnChange = nullptr;
    // The buttons must go while FButtons still exists: each removes itself from it, and the base
    // widget's destructor would delete them only after the list is gone.
    SetButtonCount(0);
}

void TCustomSpTBXMorvaPrefsRadioGroup::ItemsChange() {
    // Shrinking from 5 items to 3 moves an index of 4 to 2; an emptied list gives -1.
    if (FItemIndex >= FItems.Count())
        FItemIndex = FItems.Count() - 1;
    UpdateButtons();
}

void TCustomSpTBXMorvaPrefsRadioGroup::UpdateButtons() {
    SetButtonCount(FItems.Count());
    for (int i = 0; i < ButtonCount(); ++i)
        FButtons[i]->setText(FItems.Get(i));
    for (int i = 0; i < ButtonCount(); ++i)
        FButtons[i]->setChecked(i == FItemIndex);
    ArrangeButtons();
    update();
}

void TCustomSpTBXMorvaPrefsRadioGroup::SetButtonCount(int Count) {
    while (ButtonCount() < Count)
        new TSpTBXMorvaGroupButton(this);
    while (ButtonCount() > Count)
        delete FButtons.last();
}

void TCustomSpTBXMorvaPrefsRadioGroup::ArrangeButtons() {
    // With no buttons Rows would be 0, and the code below divides by it.
    if (FButtons.isEmpty())
        return;
    const int Margin = !IsJapaneseSystemLocale() ? 2 : FSmallTopMargin ? 4 : 8;
    const int TextHeight = QFontMetrics(font()).height();
    const int Count = ButtonCount();
    // Rounded up, and filled column by column: 5 buttons in 2 columns make 3 rows, so button 4
    // lands in column 1, row 1.
    const int Rows = (Count + FColumns - 1) / FColumns;
    const int ButtonWidth = (width() - 10) / FColumns;
    int Usable, Top;
    if (CaptionVisible()) {
        // With height 102, text height 15, margin 8 and 3 rows, Usable is 71; half its remainder
        // of 2 goes above the buttons, so Top is 25 and each row is 23 high.
        Usable = height() - TextHeight - 2 * Margin;
        Top = (Usable % Rows) / 2 + TextHeight + 1 + Margin;
    } else {
        Usable = height() - Margin;
        Top = 4;
    }
    const int RowHeight = std::max(0, Usable / Rows);
    for (int i = 0; i < Count; ++i) {
        TSpTBXMorvaGroupButton* Button = FButtons[i];
        int X = (i / Rows) * ButtonWidth + 8;
        Button->setLayoutDirection(layoutDirection());
        if (layoutDirection() == Qt::RightToLeft)
            X = width() - X - ButtonWidth;
        Button->setGeometry(X, (i % Rows) * RowHeight + Top, std::max(0, ButtonWidth), RowHeight);
        Button->setVisible(true);
    }
}

void TCustomSpTBXMorvaPrefsRadioGroup::SetItemIndex(int Value) {
    // The range comes from the existing buttons, so the items have to be filled in first: with
    // none, every value becomes -1.
    Value = std::clamp(Value, -1, ButtonCount() - 1);
    if (Value == FItemIndex)
        return;
    // Automatic exclusivity is off, so the old button has to be unchecked here.
    if (FItemIndex >= 0)
        FButtons[FItemIndex]->setChecked(false);
    FItemIndex = Value;
    if (FItemIndex >= 0)
        FButtons[FItemIndex]->setChecked(true);
}

void TCustomSpTBXMorvaPrefsRadioGroup::SetColumns(int Value) {
    // At least 1, because ArrangeButtons divides by it.
    Value = std::clamp(Value, 1, 16);
    if (Value == FColumns)
        return;
    FColumns = Value;
    ArrangeButtons();
    update();
}

void TCustomSpTBXMorvaPrefsRadioGroup::SetSmallTopMargin(bool Value) {
    if (Value == FSmallTopMargin)
        return;
    FSmallTopMargin = Value;
    update();
}

void TCustomSpTBXMorvaPrefsRadioGroup::ButtonClick(TSpTBXMorvaGroupButton* Button) {
    SetItemIndex(static_cast<int>(FButtons.indexOf(Button)));
    if (OnClick)
        OnClick();
}

// Takes over a check made without a click. A newly found button goes through ButtonClick, so
// OnClick runs; when none is checked the index drops to -1 silently.
void TCustomSpTBXMorvaPrefsRadioGroup::UpdateItemIndex() {
    const auto Checked = std::find_if(FButtons.begin(), FButtons.end(), [](auto* B) { return B->isChecked(); });
    if (Checked == FButtons.end())
        FItemIndex = -1;
    else if (Checked - FButtons.begin() != FItemIndex)
        ButtonClick(*Checked);
}

void TCustomSpTBXMorvaPrefsRadioGroup::SetFocus() {
    if (isEnabled() && FItemIndex >= 0)
        FButtons[FItemIndex]->setFocus();
}

void TCustomSpTBXMorvaPrefsRadioGroup::resizeEvent(QResizeEvent* Event) {
    TSpTBXMorvaPrefsPanel::resizeEvent(Event);
    ArrangeButtons();
}

void TCustomSpTBXMorvaPrefsRadioGroup::changeEvent(QEvent* Event) {
    TSpTBXMorvaPrefsPanel::changeEvent(Event);
    // The font changes the text height used for the rows, and the direction mirrors the columns.
    if (Event->type() == QEvent::FontChange || Event->type() == QEvent::LayoutDirectionChange)
        ArrangeButtons();
}

TSpTBXMorvaPrefsRadioGroup::TSpTBXMorvaPrefsRadioGroup(QWidget* Parent) : TCustomSpTBXMorvaPrefsRadioGroup(Parent) {
    setFocusPolicy(Qt::NoFocus);
}

QStringList TSpTBXMorvaPrefsRadioGroup::ItemList() {
    QStringList List;
    for (int i = 0; i < Items().Count(); ++i)
        List << Items().Get(i);
    return List;
}

void TSpTBXMorvaPrefsRadioGroup::SetItemList(const QStringList& Value) {
    // Filled apart from the group's own items, so adding entries does not rebuild the buttons one
    // by one.
    TTntStringList List;
    for (const QString& Item : Value)
        List.Add(Item);
    SetItems(List);
}
