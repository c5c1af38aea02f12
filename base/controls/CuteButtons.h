#pragma once
// The small panel push button of the dialogs: bevels that rise under the pointer or with the focus and
// sink while pressed, an optional menu opened at once or after the button has been held a while, and
// an option to drop clicks that arrive while the click handler still runs. The themed form fills
// itself with its colour and shows the theme's hot face under the pointer.
#include "base/controls/SystemPaint.h"

#include <QColor>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QPainter;
class TCuteButton;

enum TTextLayout { tlTop, tlCenter, tlBottom };

// The drop-down delay timer, which knows its button.
class TCuteButtonTimer : public QTimer {
    Q_OBJECT
public:
    explicit TCuteButtonTimer(TCuteButton* Button);
    TCuteButton* FCuteButton;
};

class TCuteButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;
    using TMouseMoveEvent = std::function<void(QObject* Sender, unsigned Shift, int X, int Y)>;

    explicit TCuteButton(QWidget* Parent = nullptr);
    ~TCuteButton() override;

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& Value);
    QColor BevelHighlightColor() const { return FBevelHighlightColor; }
    void SetBevelHighlightColor(const QColor& Value);
    QColor BevelShadowColor() const { return FBevelShadowColor; }
    void SetBevelShadowColor(const QColor& Value);
    QColor DisabledColor() const { return FDisabledColor; }
    void SetDisabledColor(const QColor& Value);
    bool UseDisabledColor() const { return FUseDisabledColor; }
    void SetUseDisabledColor(bool Value);
    QMenu* DropDownMenu() const { return FDropDownMenu; }
    void SetDropDownMenu(QMenu* Value) { FDropDownMenu = Value; }
    // 0 or less: a press opens the menu at once; otherwise after this many milliseconds held.
    int DropDownDelay = 0;
    bool EgnoreContClick = false;
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment Value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    int MarginX() const { return FMarginX; }
    void SetMarginX(int Value);
    int MarginY() const { return FMarginY; }
    void SetMarginY(int Value);
    bool ShowFocusRect() const { return FShowFocusRect; }
    void SetShowFocusRect(bool Value);
    bool TabFocusUp = true;
    int BevelWidth() const { return FBevelWidth; }
    TBevelCut BevelOuter() const { return FBevelOuter; }
    TBevelCut BevelInner() const { return FBevelInner; }

    TNotifyEvent OnClick;
    TMouseMoveEvent OnMouseEnter, OnMouseLeave;

    // Opens the menu at once or starts the delay timer.
    virtual void StartDropDown();
    // Opens the menu below the button; the click that would follow is dropped.
    virtual void DropDown();
    // What a click does: the handler, unless the click is dropped.
    void Click();
    bool DropDownPending() const { return FTimer != nullptr; }

    QSize sizeHint() const override { return {75, 25}; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override { mousePressEvent(Event); }
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    bool event(QEvent* Event) override;

    void SetBevelOuter(TBevelCut Value);
    // The fill colour: the disabled colour when asked for and disabled, else the colour.
    QColor FillColor() const;
    // Draws the caption (and the focus frame) in the text rectangle.
    void PaintCaption(QPainter& Canvas, QRect TextRect);
    // The client rectangle inside the bevels.
    QRect BevelTextRect() const;
    void PaintBevels(QPainter& Canvas);
    // The pointer is over the button while the owning form's active control is being dragged.
    bool ActiveControlDragging() const;
    // Shift state from the keyboard and mouse, cursor in client coordinates.
    void FireMouseHook(const TMouseMoveEvent& Hook);

private:
    void DropDownTimer();
    void FreeTimer();
    void RestoreBevel();
    void EnterKey();
    void UpdateAccelerator();

    QString FCaption;
    QColor FColor;
    QColor FBevelHighlightColor;
    QColor FBevelShadowColor;
    QColor FDisabledColor = QColor(0x80, 0x80, 0x80);
    bool FUseDisabledColor = false;
    QPointer<QMenu> FDropDownMenu;
    bool FFlat = false;
    Qt::Alignment FAlignment = Qt::AlignHCenter;
    TTextLayout FLayout = tlCenter;
    int FMarginX = -1;
    int FMarginY = -1;
    bool FShowFocusRect = false;
    int FBevelWidth = 1;
    TBevelCut FBevelOuter = bvNone;
    TBevelCut FBevelInner = bvRaised;
    TCuteButtonTimer* FTimer = nullptr;
    bool FSuppressNextClick = false;
    bool FSpacePressed = false;
    bool FOpenedByKeyboard = false;
    bool FMouseHeld = false;
    int FShortcutId = 0;
};

// The themed face: under the pointer the theme's hot button, otherwise the plain bevels.
class TTBXCuteButton : public TCuteButton {
    Q_OBJECT
public:
    explicit TTBXCuteButton(QWidget* Parent = nullptr);
    bool Hot() const { return FHot; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    bool FHot = false;
};
