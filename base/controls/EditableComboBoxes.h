#pragma once
// The editable combo boxes: a themed panel holding a text part and, as its drop-down list, the hidden
// list part. Until the parts are made (when the box is first shown, or by CreateParts) the box keeps
// its text, items, item index, item height and sort flag itself; afterwards it passes them on.
#include "base/controls/ControlBasics.h"
#include "platform/TStringList.h"
#include "base/controls/ThemedComboBoxes.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class TMorvaEditableComboPanel : public QWidget {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit TMorvaEditableComboPanel(QWidget* Parent = nullptr);
    ~TMorvaEditableComboPanel() override;

    TTntStringList& Items() { return FItems; }
    void SetItems(const TTntStringList& Value) { FItems.Assign(Value); }
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    // Stores the index; with the parts, an index below the item count is chosen in the list and, when
    // 0 or more, its item becomes the text.
    void SetItemIndex(int Value);
    QString Text() const;
    void SetText(const QString& Value);
    void Clear();
    void SetFocus();
    bool Focused() const;
    bool DroppedDown() const;
    void SetDroppedDown(bool Value);
    // Focuses the box, then opens the list, or closes it when it is open.
    void ToggleDropDown();
    // The screen point lies on the button strip at the right edge.
    bool IsOverButton(const QPoint& ScreenPoint) const;

    // Makes the text part and the list part; nothing when they exist.
    void CreateParts();
    // The box has a parent and both parts.
    bool PartsReady() const;
    TMorvaSpTBXComboComboBox* ListPart() const { return FList; }
    QWidget* TextPart() const { return FTextPart; }
    bool FrameHot() const;

    TNotifyEvent OnChange, OnDropDown;
    TKeyEvent OnKeyDown, OnKeyUp;
    TKeyPressEvent OnKeyPress;

protected:
    // The text part the box holds, made with the box as parent and holding the stored text; its
    // change reports begin after that.
    virtual QWidget* CreateTextPart() = 0;
    virtual QString TextPartText() const = 0;
    // Puts a text into the text part, as typing in it would.
    virtual void SetTextPartText(const QString& Value) = 0;
    // Puts the chosen item's text into the text part.
    virtual void TakeChosenText(const QString& Value) { SetTextPartText(Value); }
    void FireChange();
    // The panel's own key handling, run for the keys of the text part: false when swallowed.
    bool KeyDown(int& Key, TShiftState Shift);
    bool KeyPress(QChar& Key);
    int StoredItemIndex() const { return FItemIndex; }
    const QString& StoredText() const { return FText; }
    void LayoutParts();
    void PaintFrame(QPainter& Canvas);

    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CopyItemsToList();
    void ListDropDown();
    void ListCloseUp(int Index);
    void SetMouseInside(bool Value);

    QPointer<TMorvaSpTBXComboComboBox> FList;
    QPointer<QWidget> FTextPart;
    int FItemHeight = 15;
    int FItemIndex = -1;
    bool FMouseInside = false;
    TTntStringList FItems;
    bool FSorted = false;
    QString FText;
};

// The edit part: a borderless wide edit whose keys go through the box first.
class TMorvaCoboBoxEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMorvaCoboBoxEdit(QWidget* Parent = nullptr);
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
};

class TMorvaSpTBXEditableComboBox2 : public TMorvaEditableComboPanel {
    Q_OBJECT
public:
    explicit TMorvaSpTBXEditableComboBox2(QWidget* Parent = nullptr) : TMorvaEditableComboPanel(Parent) {}
    int ItemIndex() const { return StoredItemIndex(); }
    TMorvaCoboBoxEdit* EditPart() const { return static_cast<TMorvaCoboBoxEdit*>(TextPart()); }

protected:
    QWidget* CreateTextPart() override;
    QString TextPartText() const override;
    void SetTextPartText(const QString& Value) override;
};
