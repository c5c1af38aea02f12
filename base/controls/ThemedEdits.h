#pragma once
// The themed single-line edits and memo: a 2-pixel frame drawn through the current theme, lit while
// the pointer is over the control or it has the focus. And the helper that cuts an accelerator suffix
// such as "(&F)" off a caption.
#include <QLineEdit>
#include <QPlainTextEdit>

class TTBXMorvaEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool HotTrack MEMBER HotTrack)
public:
    explicit TTBXMorvaEdit(QWidget* Parent = nullptr);
    // Stored with the form; the painting does not consult it.
    bool HotTrack = true;
    bool Hot() const { return FHot; }
    // Hot only while enabled.
    void SetHot(bool Value);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    bool FHot = false;
};

class TTBXMorvaMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(bool HotTrack MEMBER HotTrack)
public:
    explicit TTBXMorvaMemo(QWidget* Parent = nullptr);
    bool HotTrack = true;
    bool Hot() const { return FHot; }

protected:
    bool event(QEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    bool FHot = false;
};

// The edit of the toolbar pack with the same frame.
class TSpMorvaTBXEdit : public TTBXMorvaEdit {
    Q_OBJECT
public:
    using TTBXMorvaEdit::TTBXMorvaEdit;
};

// Paints the outer 2-pixel ring of a control as a themed edit frame: lit when enabled and hot or
// focused, plain otherwise.
void PaintThemedEditRing(QWidget& Control, bool Lit);

// The text cut before its first "(&"; unchanged without one.
QString StripAcceleratorSuffix(const QString& Text);
