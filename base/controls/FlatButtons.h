#pragma once
// The flat push button of dialogs and bars: it shows its themed face only while the mouse is over it
// (or always, with KeepHot), and draws a dotted frame while checked.
#include <QColor>
#include <QPushButton>

class QPainter;

class TSpTBXMorvaButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QColor Color MEMBER Color)
    Q_PROPERTY(bool OnThreeD MEMBER OnThreeD)
public:
    explicit TSpTBXMorvaButton(QWidget* Parent = nullptr);

    QColor Color;
    // Off, and without visual styles: the button is drawn flat in the toolbar colour.
    bool OnThreeD = true;
    bool CancelButton = false;
    bool DefaultButton() const { return FDefaultButton; }
    // Makes this the button the dialog presses on Enter.
    void SetDefaultButton(bool Value);
    // On: the button stays hot after the mouse leaves.
    bool KeepHot = false;
    bool Hot() const { return FHot; }

protected:
    // On desktops with an input method for their script the button keeps the input method closed.
    virtual void InitImeMode();
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    // The button's own painting, done before and after the glyph and caption.
    void PaintStage(QPainter& Canvas, const QRect& Rect);
    void DrawGlyphAndCaption(QPainter& Canvas);
    bool FDefaultButton = false;
    bool FHot = false;
};

// The button on the editor's left bar, which leaves the input method as it is.
class TSpTBXMorvaLeftbarButton : public TSpTBXMorvaButton {
    Q_OBJECT
public:
    explicit TSpTBXMorvaLeftbarButton(QWidget* Parent = nullptr) : TSpTBXMorvaButton(Parent) {}

protected:
    void InitImeMode() override {}
};
