#pragma once
// The owner-drawn combo boxes that follow the toolbar theme: the base one, its right-aligned form for
// numbers, the font-size list, the hidden list part of the editable combo boxes, and the plain wide
// combo box whose drop-down list is as wide as its longest item.
#include <QComboBox>
#include <QString>

#include <functional>
#include <vector>

class QStyleOptionViewItem;

class TMorvaSPTBXComboBox : public QComboBox {
    Q_OBJECT
public:
    using TDrawItemEvent = std::function<void(QComboBox* Sender, int Index, const QRect& Rect, bool Selected)>;
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit TMorvaSPTBXComboBox(QWidget* Parent = nullptr);

    // The DT_* flags the items are drawn with (DT_NOPREFIX is always added).
    unsigned FormatFlags() const { return FFormatFlags; }
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value);
    // Fired after each item is drawn.
    TDrawItemEvent OnDrawItem;
    TNotifyEvent OnDropDown;

    // Draws one item of the list.
    void DrawItem(QPainter& Canvas, int Index, const QRect& Rect, bool Selected);
    void showPopup() override;

protected:
    // The drop-down list's width, set just before it opens.
    virtual void FitDropDownWidth();
    // The width the longest item needs, with the scroll bar and a margin.
    int LongestItemDropWidth() const;
    void paintEvent(QPaintEvent* Event) override;
    unsigned FFormatFlags = 0;

private:
    void FollowTheme();
    int FItemHeight = 18;
};

class TMorvaSPTBXRightComboBox : public TMorvaSPTBXComboBox {
    Q_OBJECT
public:
    explicit TMorvaSPTBXRightComboBox(QWidget* Parent = nullptr);
};

// One font of a family as the enumeration reports it.
struct TFontSizeRecord {
    bool TrueType = false;
    int Height = 0;          // logical height in pixels
    int InternalLeading = 0; // pixels
};

// The sizes of FontName: the sixteen usual sizes for a scalable face, else each size the face has.
class TMorvaSpTBXFontSizeComboBox : public TMorvaSPTBXRightComboBox {
    Q_OBJECT
public:
    explicit TMorvaSpTBXFontSizeComboBox(QWidget* Parent = nullptr);

    QString FontName() const { return FFontName; }
    void SetFontName(const QString& Value);
    void FillFontSizes();
    // Takes one font of the family; false stops the enumeration.
    bool EnumFontSizeProc(const TFontSizeRecord& Font);
    TNotifyEvent OnClick;

protected:
    // The fonts of the family, as the font database gives them.
    virtual std::vector<TFontSizeRecord> FamilyFonts(const QString& Family) const;
    // Vertical pixels per inch of the screen.
    virtual int ScreenPixelsPerInch() const;

private:
    QString FFontName;
    int FPixelsPerInch = 96;
};

// The list part of the editable combo boxes: 1 pixel wide, only its drop-down list is ever seen, and
// that is at least as wide as the box around it.
class TMorvaSpTBXComboComboBox : public TMorvaSPTBXComboBox {
    Q_OBJECT
public:
    explicit TMorvaSpTBXComboComboBox(QWidget* Parent = nullptr);
    TNotifyEvent OnCloseUp;
    // An item was chosen in the open list.
    std::function<void(int Index)> OnChoose;
    // The list opens under the box that holds this part; the release of the press that opened it
    // does not close it again where it falls on the box.
    void showPopup() override;
    void hidePopup() override;
    bool DroppedDown() const;
    int DropDownWidth() const;

protected:
    void FitDropDownWidth() override;
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool FOpenedByPress = false;
};

// The wide combo box whose list is as wide as its longest item in 8-bit form.
class TMorvaTntComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TMorvaTntComboBox(QWidget* Parent = nullptr);
    void showPopup() override;
    int DropDownWidth() const;
};

// The width of a list that shows Text whole: scroll bar + text + 10.
int DropDownWidthFor(const QFontMetrics& Metrics, const QString& Text);
// The item whose Shift-JIS form is longest; of equal lengths the first. Empty without items.
QString LongestAnsiItem(const QComboBox& Combo);
