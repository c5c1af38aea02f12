#pragma once
// The document tab bar: a control around an inner tab toolbar that reports presses, releases and
// double clicks over its tabs, and reorders tabs by dragging, either at once (TabDragSort) or after
// the left button has been held still on a tab for a second (TabTimerDragSort).
//
// Tab items are named by their index; -1 stands for "no tab item".
#include "base/controls/ControlBasics.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QTabBar>
#include <QWidget>

#include <functional>
#include <set>

class QTimer;

// The inner tab toolbar: draws the tabs in the theme's colours, runs the drags and passes its mouse
// notifications to whoever hooks them.
class TSpTBXTabToolbar : public QTabBar {
    Q_OBJECT
public:
    explicit TSpTBXTabToolbar(QWidget* Parent = nullptr);

    bool TabDragSort = false;
    bool TabTimerDragSort = false;
    std::function<void(TMouseButton Button, TShiftState Shift, int X, int Y)> OnMouseDown, OnMouseUp;
    std::function<void()> OnMouseLeave;
    // A tab was moved by a drag: its new index, then its old one.
    std::function<void(int NewIndex, int PrevIndex)> OnTabMoved;
    std::function<void()> OnCaptionChange;

    // The tab under a client point, or -1.
    int TabAt(const QPoint& Point) const { return tabAt(Point); }
    // Starts dragging the tab under the client point; nothing when no tab lies there.
    void BeginTabDrag(const QPoint& Point);
    bool Dragging() const { return FDragTab >= 0; }
    // Where a tab dragged from From and dropped at the client point lands: the drop gap, one less when
    // that lies right of the tab, at most the last tab.
    int DropIndex(int From, const QPoint& Point) const;
    // Drops the dragged tab at the point: moves and activates it and reports the move; nothing when its
    // place does not change.
    void DropTab(const QPoint& Point);

    // Changes a tab's caption and reports the change.
    void SetTabCaption(int Index, const QString& Caption);
    void SetTabMarked(int Index, bool Marked);
    bool TabMarked(int Index) const { return FMarked.count(Index) != 0; }
    QColor MarkedTabFontColor() const { return FMarkedColor; }
    void SetMarkedTabFontColor(const QColor& Color);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    // Wide enough for the caption in the bold face the current tab is drawn in.
    QSize tabSizeHint(int Index) const override;
    void tabInserted(int Index) override;
    void tabRemoved(int Index) override;

private:
    void ShiftMarks(int From, int Delta);
    int FDragTab = -1;
    QPoint FPressPoint;
    bool FPressArmed = false;
    QPoint FDropPoint;
    std::set<int> FMarked;
    QColor FMarkedColor = QColor(255, 0, 0);
};

class TTBXMorvaTabControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool TabDragSort READ TabDragSort WRITE SetTabDragSort)
    Q_PROPERTY(bool TabTimerDragSort READ TabTimerDragSort WRITE SetTabTimerDragSort)
public:
    using TTabDBLClickEvent = std::function<void(QObject* Sender, int ATabItem, bool AOnItem)>;
    using TTabMouseDownEvent =
        std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y, int ATabItem)>;
    using TTabItemMovedEvent = std::function<void(QObject* Sender, int OrigPos, int DestPos)>;
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    static constexpr int DragSortDelay = 1000;

    explicit TTBXMorvaTabControl(QWidget* Parent = nullptr);
    ~TTBXMorvaTabControl() override;

    TSpTBXTabToolbar* Toolbar() const { return FToolbar; }
    bool TabDragSort() const { return FTabDragSort; }
    void SetTabDragSort(bool Value);
    bool TabTimerDragSort() const { return FTabTimerDragSort; }
    void SetTabTimerDragSort(bool Value);
    // Connects the control to its inner toolbar's notifications.
    void HookToolbar();

    int GetTabItemAtScreenPos(const QPoint& ScreenPoint) const;
    int GetTabItemAt(const QPoint& ClientPoint) const;
    int GetItemAt(const QPoint& ClientPoint) const { return GetTabItemAt(ClientPoint); }
    // The largest right edge of the visible tabs, in client coordinates; 0 without tabs.
    int GetTabsRight() const;
    void SetMarkedTabFontColor(const QColor& Color);

    // The active tab: kept for later while loading; an index outside the tabs changes nothing, since
    // the bar always shows one tab active while it holds any.
    int ActiveTabIndex() const;
    void SetActiveTabIndex(int Index);
    void BeginLoading() { FLoading = true; }
    void Loaded();

    // Stops the drag-sort timer and forgets the press.
    void ResetDragSortTimer();
    bool DragSortArmed() const;
    QRect PressRect() const { return FPressRect; }

    TTabDBLClickEvent OnTabDblClick;
    TTabMouseDownEvent OnTabMouseDown, OnTabMouseUp;
    TTabItemMovedEvent OnTabItemMoved;
    TNotifyEvent OnTabCaptionChange, OnTabItemClick;

protected:
    // The timer's expiry: starts the drag when the left button alone is still held inside the press
    // rectangle.
    void DragSortTimerExpired();
    // The keyboard and mouse state and the cursor, asked at the timer's expiry.
    virtual TShiftState CurrentShiftState() const;
    virtual QPoint CurrentCursorPos() const;

private:
    void ToolbarMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void ToolbarMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);

    TSpTBXTabToolbar* FToolbar;
    QTimer* FDragSortTimer;
    bool FTabDragSort = false;
    bool FTabTimerDragSort = false;
    QRect FPressRect;
    bool FCancelled = true;
    bool FHooked = false;
    bool FLoading = false;
    int FPendingIndex = -1;
};
