#pragma once
// The two status bars of the editor windows: the status toolbar, a bar of toolbar items on the button
// face, and the themed status bar with the size grip in its bottom-right corner.
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QToolBar;

// A control that holds an inner toolbar and paints its background from a cache.
class TSpMorvaCustomStatusToolbar : public QWidget {
    Q_OBJECT
public:
    explicit TSpMorvaCustomStatusToolbar(QWidget* Parent = nullptr);
    QToolBar* Toolbar() const { return FToolbar; }
    // Drops the background cache and redraws, the child controls one by one when asked, else together.
    void InvalidateBackground(bool InvalidateChildren = true);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QToolBar* FToolbar;
    QPixmap FBackground;
};

class TSpMorvaStatusToolbar : public TSpMorvaCustomStatusToolbar {
    Q_OBJECT
    Q_PROPERTY(bool DockSite MEMBER DockSite)
public:
    using TSpMorvaCustomStatusToolbar::TSpMorvaCustomStatusToolbar;
    bool DockSite = false;
};

// Hit-test answers of the status bar.
inline constexpr int HTCLIENT = 1;
inline constexpr int HTBOTTOMRIGHT = 17;

// The themed status bar at the bottom of a form. Its spacer keeps the rightmost, grip-wide strip free
// for the size grip, which shows only while the form is in its normal state and the bar reaches the
// form's bottom-right corner; pressing there resizes the form.
class TTBXMorvaToolStatusBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool SizeGrip READ SizeGrip WRITE SetSizeGrip)
public:
    explicit TTBXMorvaToolStatusBar(QWidget* Parent = nullptr);

    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool Value);
    QWidget* Spacer() const { return FSpacer; }
    // Puts the spacer back at the right edge.
    void UpdateLayout();
    bool IsSizeGripShown() const;
    QRect GetSizeGripRect() const;
    // HTBOTTOMRIGHT for a client point in the shown grip, else HTCLIENT.
    int HitTest(const QPoint& Point) const;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;

private:
    QWidget* FSpacer;
    bool FSizeGrip = true;
};
