#pragma once
// The grid of the 216 web-safe colours, 18 to a row in 12 rows, with a foreground and a background
// selection driven by the keyboard and the mouse, and the pop-up panel that shows it in a borderless
// window closing when that window loses activation.
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

class TMorvaColorPalette : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int ForegroundIndex READ ForegroundIndex WRITE SetForegroundIndex)
    Q_PROPERTY(int BackgroundIndex READ BackgroundIndex WRITE SetBackgroundIndex)
    Q_PROPERTY(bool ForegroundEnabled READ ForegroundEnabled WRITE SetForegroundEnabled)
    Q_PROPERTY(bool BackgroundEnabled READ BackgroundEnabled WRITE SetBackgroundEnabled)
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;
    static constexpr int ColorCount = 216;
    static constexpr int NoneIndex = 216;
    static constexpr int Columns = 18;
    static constexpr int Rows = 12;

    explicit TMorvaColorPalette(QWidget* Parent = nullptr);

    int FocusIndex() const { return FFocusIndex; }
    void SetFocusIndex(int Index);
    int ForegroundIndex() const { return FForegroundIndex; }
    void SetForegroundIndex(int Value);
    int BackgroundIndex() const { return FBackgroundIndex; }
    void SetBackgroundIndex(int Value);
    bool ForegroundEnabled() const { return FForegroundEnabled; }
    void SetForegroundEnabled(bool Value);
    bool BackgroundEnabled() const { return FBackgroundEnabled; }
    void SetBackgroundEnabled(bool Value);

    // Makes every index whose colour is Colour the foreground (an invalid colour stands for none).
    void SetForegroundColor(const QColor& Colour);
    QColor ForegroundColor() const { return ColorAt(FForegroundIndex); }
    // The table colour of an index; invalid (none) outside 0-215.
    static QColor ColorAt(int Index);
    // The cell under a client point, the point first clamped into the control.
    int IndexAt(int X, int Y) const;

    TNotifyEvent OnChange, OnClick;

    QSize sizeHint() const override { return {288, 192}; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    void PaintCells(QPainter& Canvas);
    void PaintCell(QPainter& Canvas, int Index, bool WithFocus);
    QRect CellRect(int Index) const;
    // Stores a selection index (outside 0-215: none), moving the focus to it, and tells of the change.
    void SetSelection(int& Field, int Value);
    void Changed();

    int FFocusIndex = 0;
    int FForegroundIndex = 0;
    int FBackgroundIndex = 0;
    bool FForegroundEnabled = true;
    bool FBackgroundEnabled = true;
};

class TPopupPanel : public QWidget {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit TPopupPanel(QWidget* Parent = nullptr);
    ~TPopupPanel() override;

    // Shows the panel alone in a borderless pop-up window at the screen point.
    void Popup(int X, int Y);
    // Takes the panel out of the pop-up window, releases the window and fires OnExit with it as sender.
    void ClosePopup();
    bool PoppedUp() const { return FPoppedUp; }
    QWidget* PopupForm() const { return FForm; }

    TNotifyEvent OnExit, OnResize;

protected:
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    bool FPoppedUp = false;
    QPointer<QWidget> FForm;
    QPointer<QWidget> FHome; // the parent the panel returns to
};
