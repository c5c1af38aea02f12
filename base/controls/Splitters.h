#pragma once
// Splitter bars: dragging one resizes the control beside it. Hints are off while a bar is dragged;
// the themed bar paints itself in the theme's colours.
#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

// Where the resized control lies, seen from the splitter.
enum class TSplitterSide { Left, Top, Right, Bottom };

class TMorvaSplitter : public QWidget {
    Q_OBJECT
public:
    explicit TMorvaSplitter(QWidget* Parent = nullptr);
    ~TMorvaSplitter() override;

    // The control the splitter resizes and on which side of it that control lies.
    void SetResizeControl(QWidget* Control, TSplitterSide Side);
    // The smallest width or height the control is given.
    int MinSize = 30;
    std::function<void()> OnDblClick;
    // After each step of a drag that resized the control.
    std::function<void()> OnMoved;

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    bool Horizontal() const { return FSide == TSplitterSide::Left || FSide == TSplitterSide::Right; }
    QPointer<QWidget> FControl;
    TSplitterSide FSide = TSplitterSide::Left;
    bool FDragging = false;
    QPoint FDragStart;
    int FStartSize = 0;
    bool FSavedShowHint = true;
};

class TTBXMorvaSplitter : public TMorvaSplitter {
    Q_OBJECT
    Q_PROPERTY(bool Edge READ Edge WRITE SetEdge)
public:
    explicit TTBXMorvaSplitter(QWidget* Parent = nullptr);
    ~TTBXMorvaSplitter() override;

    // An etched edge around the bar.
    bool Edge() const { return FEdge; }
    void SetEdge(bool Value);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QColor FEffectiveColor; // none: the theme's toolbar colour
    bool FEdge = true;
};
