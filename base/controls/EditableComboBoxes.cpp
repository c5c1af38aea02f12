/*
 * Builds an editable combo box from a panel that paints the frame and the button, a text child
 * made by the derived class, and a one-pixel-wide combo box that supplies the popup list. The
 * children are made on the first show, so values set earlier wait in the panel's fields, and
 * PartsReady() tells whether the children can be used yet. A choice goes from the list through
 * ListCloseUp() to the text part, after which the list's index returns to -1: the text is the
 * value, not the index. Keys typed in the text part pass the panel's handlers before the editor
 * acts on them.
 */
#include "base/controls/EditableComboBoxes.h"

#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeColors.h"
#include "base/controls/ThemeDrawing.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

TMorvaEditableComboPanel::TMorvaEditableComboPanel(QWidget* Parent) : QWidget(Parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    FItems.OnChange = [this] { CopyItemsToList(); };
    RepaintOnThemeChange(this);
}

TMorvaEditableComboPanel::~TMorvaEditableComboPanel() {
    // FItems and the child widgets are destroyed after this body has run, so their links back to
    // the panel are cut first.
    FItems.OnChange = nullptr;
    if (FTextPart)
        FTextPart->removeEventFilter(this);
}

bool TMorvaEditableComboPanel::PartsReady() const { return parentWidget() && FList && FTextPart; }

void TMorvaEditableComboPanel::CreateParts() {
    // Each show comes through here, but the parts are built only once.
    if (FList || FTextPart)
        return;
    // A virtual call, which a base-class constructor could not route to the derived class; this is
    // one reason the parts cannot be made there.
    FTextPart = CreateTextPart();
    FTextPart->installEventFilter(this);
    // The box takes the focus through its text part, in the box's place in the Tab order: so a
    // label's access key and Tab reach the text.
    setFocusPolicy(FTextPart->focusPolicy());
    QWidget::setTabOrder(this, FTextPart);
    setFocusProxy(FTextPart);
    FList = new TMorvaSpTBXComboComboBox(this);
    FList->SetItemHeight(FItemHeight);
    CopyItemsToList();
    // An index set before the first show is looked up in the filled list, so with sorting on it
    // counts in sorted order. Its text replaces the stored text.
    if (FItemIndex >= 0 && FItemIndex < FList->count())
        SetTextPartText(FList->itemText(FItemIndex));
    FList->setCurrentIndex(-1);
    FList->OnDropDown = [this](QObject*) { ListDropDown(); };
    FList->OnChoose = [this](int Index) { ListCloseUp(Index); };
    // A choice made in the list is reported after it closes; the choice itself never outlives it.
    FList->OnCloseUp = [this](QObject*) {
        FList->setCurrentIndex(-1);
        update();
    };
    FList->show();
    FTextPart->show();
    LayoutParts();
}

void TMorvaEditableComboPanel::CopyItemsToList() {
    if (!FList)
        return;
    // Clearing and refilling changes the combo box's current index, which must not be reported as
    // a choice.
    const QSignalBlocker Quiet(FList);
    FList->clear();
    QStringList Texts;
    for (int i = 0; i < FItems.Count(); ++i)
        Texts << FItems.Get(i);
    // Only the copy is sorted; FItems keeps its own order.
    if (FSorted)
        Texts.sort();
    FList->addItems(Texts);
    // Qt selects the first item when an empty combo box is filled, so the selection is taken off
    // again.
    FList->setCurrentIndex(-1);
}

void TMorvaEditableComboPanel::LayoutParts() {
    if (!FList || !FTextPart)
        return;
    // One pixel wide at x = -1, the list lies just outside the panel and is clipped from view,
    // while its height still matches the panel's.
    FList->setGeometry(-1, 0, 1, height());
    // Leaves a 2-pixel frame and the button free: in a panel of 120 by 22 with a 17-pixel scroll
    // bar the text part gets 99 by 18.
    FTextPart->setGeometry(2, 2, width() - ScrollBarWidth() - 4, height() - 4);
}

void TMorvaEditableComboPanel::SetItemHeight(int Value) {
    FItemHeight = Value;
    if (PartsReady())
        FList->SetItemHeight(Value);
}

void TMorvaEditableComboPanel::SetSorted(bool Value) {
    FSorted = Value;
    if (PartsReady())
        CopyItemsToList();
}

void TMorvaEditableComboPanel::SetItemIndex(int Value) {
    FItemIndex = Value;
    // Before the parts exist the index is only stored, and CreateParts() applies it. One past the
    // end of the list is stored but changes neither list nor text; a negative one clears the
    // list's selection and leaves the text.
    if (!PartsReady() || Value >= FList->count())
        return;
    FList->setCurrentIndex(Value);
    if (Value >= 0)
        SetTextPartText(FList->itemText(Value));
}

// Once the parts exist the text part is asked, since typing does not update FText.
QString TMorvaEditableComboPanel::Text() const { return PartsReady() ? TextPartText() : FText; }

void TMorvaEditableComboPanel::SetText(const QString& Value) {
    FText = Value;
    if (PartsReady())
        SetTextPartText(Value);
}

void TMorvaEditableComboPanel::Clear() {
    FItems.Clear();
    if (FList)
        FList->clear();
}

void TMorvaEditableComboPanel::SetFocus() {
    if (PartsReady())
        FTextPart->setFocus();
    else
        setFocus();
}

bool TMorvaEditableComboPanel::Focused() const { return PartsReady() ? FTextPart->hasFocus() : hasFocus(); }

bool TMorvaEditableComboPanel::DroppedDown() const { return PartsReady() && FList->DroppedDown(); }

void TMorvaEditableComboPanel::SetDroppedDown(bool Value) {
    if (!PartsReady() || Value == FList->DroppedDown())
        return;
    if (Value)
        FList->showPopup();
    else
        FList->hidePopup();
}

void TMorvaEditableComboPanel::ToggleDropDown() {
    SetFocus();
    SetDroppedDown(!DroppedDown());
}

bool TMorvaEditableComboPanel::IsOverButton(const QPoint& ScreenPoint) const {
    const QPoint Point = mapFromGlobal(ScreenPoint);
    // The button is a painted strip at the right edge, not a widget, so presses are told apart by
    // position: at a width of 120 and a 17-pixel scroll bar it covers x from 103 to 119.
    return QRect(width() - ScrollBarWidth(), 0, ScrollBarWidth(), height()).contains(Point);
}

// The owner may refill the items as the list opens; the item equal to the text is then chosen.
void TMorvaEditableComboPanel::ListDropDown() {
    if (OnDropDown)
        OnDropDown(this);
    // The text is compared only after OnDropDown has had its chance to change the items. Without
    // an equal item findText() gives -1 and nothing is selected.
    if (FList)
        FList->setCurrentIndex(FList->findText(Text(), Qt::MatchExactly));
}

void TMorvaEditableComboPanel::ListCloseUp(int Index) {
    // An index that names no item leaves the text and the focus alone.
    if (PartsReady() && FList->count() > 0 && Index >= 0 && Index < FList->count()) {
        TakeChosenText(FList->itemText(Index));
        FTextPart->setFocus();
    }
    if (FList)
        FList->setCurrentIndex(-1);
    update();
}

void TMorvaEditableComboPanel::FireChange() {
    if (OnChange)
        OnChange(this);
}

// The handler may change or zero the key in place; false tells the caller that it was swallowed.
bool TMorvaEditableComboPanel::KeyDown(int& Key, TShiftState Shift) {
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
    return Key != 0;
}

bool TMorvaEditableComboPanel::KeyPress(QChar& Key) {
    if (OnKeyPress)
        OnKeyPress(this, Key);
    return !Key.isNull();
}

bool TMorvaEditableComboPanel::FrameHot() const {
    return FMouseInside || hasFocus() || (FTextPart && FTextPart->hasFocus()) || (FList && FList->hasFocus());
}

void TMorvaEditableComboPanel::PaintFrame(QPainter& Canvas) {
    const int Button = ScrollBarWidth();
    if (CurrentTheme().Name() == "Default" && !UsingVisualStyles()) {
        qDrawShadePanel(&Canvas, rect(), palette(), true, 2);
        QStyleOptionComboBox Option;
        Option.initFrom(this);
        Option.rect = QRect(width() - Button - 2, 2, Button, height() - 4);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &Option, &Canvas, this);
    }
    DrawThemeComboFrame(Canvas, rect(), isEnabled(), FrameHot(), DroppedDown(), Button);
}

void TMorvaEditableComboPanel::paintEvent(QPaintEvent*) {
    QPainter Canvas(this);
    // The parent's window colour goes under the frame, so that pixels the frame does not cover
    // blend with the form.
    if (parentWidget())
        Canvas.fillRect(rect(), parentWidget()->palette().color(QPalette::Window));
    PaintFrame(Canvas);
}

void TMorvaEditableComboPanel::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    LayoutParts();
}

void TMorvaEditableComboPanel::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    CreateParts();
}

void TMorvaEditableComboPanel::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton && IsOverButton(Event->globalPosition().toPoint()))
        ToggleDropDown();
    else
        QWidget::mousePressEvent(Event);
}

// Key-ups of the text part are not passed on; only the box's own reach OnKeyUp.
void TMorvaEditableComboPanel::keyReleaseEvent(QKeyEvent* Event) {
    int Key = Event->key();
    if (OnKeyUp)
        OnKeyUp(this, Key, ShiftStateOf(Event->modifiers(), Qt::NoButton));
}

void TMorvaEditableComboPanel::SetMouseInside(bool Value) {
    if (FMouseInside == Value)
        return;
    FMouseInside = Value;
    update();
}

void TMorvaEditableComboPanel::enterEvent(QEnterEvent* Event) {
    QWidget::enterEvent(Event);
    SetMouseInside(true);
}

void TMorvaEditableComboPanel::leaveEvent(QEvent* Event) {
    QWidget::leaveEvent(Event);
    SetMouseInside(false);
}

bool TMorvaEditableComboPanel::eventFilter(QObject* Watched, QEvent* Event) {
    // The panel draws the frame, but its hot look depends on the text part's focus, so a focus
    // change there has to repaint the panel. The event itself still goes on to the text part.
    if (Watched == FTextPart) {
        switch (Event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::EnabledChange:
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

TMorvaCoboBoxEdit::TMorvaCoboBoxEdit(QWidget* Parent) : QLineEdit(Parent) { setFrame(false); }

void TMorvaCoboBoxEdit::keyPressEvent(QKeyEvent* Event) {
    // A key that a handler swallowed never reaches QLineEdit, so it neither types nor moves the
    // cursor.
    if (RunKeyHandlers(this, *Event, OnKeyDown, OnKeyPress))
        QLineEdit::keyPressEvent(Event);
}

QWidget* TMorvaSpTBXEditableComboBox2::CreateTextPart() {
    auto* Edit = new TMorvaCoboBoxEdit(this);
    // Set before textChanged is connected, so the stored text does not fire OnChange; an index
    // that CreateParts() applies afterwards does if it changes the text.
    Edit->setText(StoredText());
    // The result can be dropped because Key is a reference: a zero left by the panel's handler is
    // what RunKeyHandlers() tests.
    Edit->OnKeyDown = [this](QObject*, int& Key, TShiftState Shift) { KeyDown(Key, Shift); };
    Edit->OnKeyPress = [this](QObject*, QChar& Key) { KeyPress(Key); };
    connect(Edit, &QLineEdit::textChanged, this, [this] { FireChange(); });
    return Edit;
}

QString TMorvaSpTBXEditableComboBox2::TextPartText() const { return EditPart()->text(); }

// QLineEdit emits textChanged for changes made by code too, so setting a different text or
// choosing an item also reaches OnChange.
void TMorvaSpTBXEditableComboBox2::SetTextPartText(const QString& Value) { EditPart()->setText(Value); }
