#pragma once
// The grep window's own themed controls: the hint window, the toolbar spacer that takes the room
// its toolbar has left, the label drawn in the theme's text colours, and the status line.
#include "base/controls/HintWindows.h"

#include <QLabel>
#include <QWidget>

class QToolBar;

// A hint: the text centred on a themed caption strip, as large as the text plus 6 pixels each way.
// It shows the hint text it is given rather than the shared hint texts.
class TThemeHintWindow : public TNormalHintWindow {
    Q_OBJECT
public:
    using TNormalHintWindow::TNormalHintWindow;
    void MeasureHint(const QString& Hint, QFont& CanvasFont, int& Width, int& Height) override;
};

// An item without image that takes the room left on its docked toolbar (along the toolbar's
// direction) and none while the toolbar floats. Added with QToolBar::addWidget.
class TTBXMorvaAutoWidthItem : public QWidget {
    Q_OBJECT
public:
    explicit TTBXMorvaAutoWidthItem(QToolBar* ToolBar);
    QSize sizeHint() const override { return {0, 0}; }

private:
    void FollowToolBar();
    QToolBar* FToolBar;
};

// A transparent label. With TBXColorCaption it draws in the theme's text colour, a disabled one
// embossed in the disabled and shadow colours, and an empty one keeps the height of one blank.
class TTBXMorvaLabel : public QLabel {
    Q_OBJECT
public:
    explicit TTBXMorvaLabel(QWidget* Parent = nullptr);

    bool TBXColorCaption() const { return FTBXColorCaption; }
    void SetTBXColorCaption(bool Value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    // The text drawn: one blank in place of an empty text or a lone access-key "&".
    QString DrawnText() const;
    bool FTBXColorCaption = true;
};

// The status line: a label as wide as its place and one line high, whatever it says. A run changes
// its text many times a second; in a box of its own a new text repaints the line and lays out
// nothing else of the window.
class TGrepStatusLine : public QWidget {
    Q_OBJECT
public:
    explicit TGrepStatusLine(QWidget* Parent = nullptr);
    QLabel* Label() const { return FLabel; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    QLabel* FLabel;
};
