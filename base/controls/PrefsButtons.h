#pragma once
// The check box and radio button of the preference pages: the box drawn by the desktop style in the
// theme's colours, the caption in the theme's text colour. The wide-caption kinds draw their caption
// through the "utf8=" rule, closer to the box.
#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeDrawing.h"

#include <QCheckBox>
#include <QColor>
#include <QPainter>
#include <QRadioButton>

#include <type_traits>

inline constexpr unsigned PrefsCaptionFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
// The gap the themed box leaves between itself and its caption beyond the style's own spacing.
inline constexpr int ThemedCaptionGap = 6;

// Paints background (without visual styles), box and focus frame of a check box or radio button,
// prepares the painter for the caption, and returns the caption rectangle.
QRect PaintPrefsButtonFrame(QAbstractButton& Button, QPainter& Canvas, const QColor& Color, bool Radio, int Indent);
QSize PrefsButtonSizeHint(const QAbstractButton& Button, bool Radio, int Indent);
// The caption through the theme's caption painter.
void DrawThemedPrefsCaption(QPainter& Canvas, const QRect& Rect, const QString& Text, unsigned Format);

template <class TButton> class TThemedPrefsButton : public TButton {
public:
    explicit TThemedPrefsButton(QWidget* Parent = nullptr) : TButton(Parent) { RepaintOnThemeChange(this); }
    // The background without visual styles; invalid: none.
    QColor Color;
    QSize sizeHint() const override { return PrefsButtonSizeHint(*this, Radio, CaptionIndent()); }

protected:
    static constexpr bool Radio = std::is_base_of_v<QRadioButton, TButton>;
    // Draws the caption in Rect with the control's DT_* flags.
    virtual void DrawCaption(QPainter& Canvas, const QRect& Rect, unsigned Format) {
        DrawThemedPrefsCaption(Canvas, Rect, this->text(), Format);
    }
    // How far the caption starts right of the style's text area.
    virtual int CaptionIndent() const { return ThemedCaptionGap; }
    void paintEvent(QPaintEvent*) override {
        QPainter Canvas(this);
        DrawCaption(Canvas, PaintPrefsButtonFrame(*this, Canvas, Color, Radio, CaptionIndent()), PrefsCaptionFormat);
    }
};

// A wide caption, 6 pixels further left.
template <class TBase> class TWidePrefsCaption : public TBase {
public:
    using TBase::TBase;

protected:
    void DrawCaption(QPainter& Canvas, const QRect& Rect, unsigned Format) override {
        DrawWideText(Canvas, this->text(), Rect, Format);
    }
    int CaptionIndent() const override { return TBase::CaptionIndent() - 6; }
};

class TTBXMorvaPrefsCheckBox : public TThemedPrefsButton<QCheckBox> {
    Q_OBJECT
    Q_PROPERTY(QColor Color MEMBER Color)
public:
    explicit TTBXMorvaPrefsCheckBox(QWidget* Parent = nullptr) : TThemedPrefsButton(Parent) {}
};

class TTBXMorvaPrefsRadioButton : public TThemedPrefsButton<QRadioButton> {
    Q_OBJECT
    Q_PROPERTY(QColor Color MEMBER Color)
public:
    explicit TTBXMorvaPrefsRadioButton(QWidget* Parent = nullptr) : TThemedPrefsButton(Parent) {}
};

class TSpTBXMorvaPrefsCheckBox : public TWidePrefsCaption<TTBXMorvaPrefsCheckBox> {
    Q_OBJECT
public:
    explicit TSpTBXMorvaPrefsCheckBox(QWidget* Parent = nullptr) : TWidePrefsCaption(Parent) {}
};

class TSpTBXMorvaPrefsRadioButton : public TWidePrefsCaption<TTBXMorvaPrefsRadioButton> {
    Q_OBJECT
public:
    explicit TSpTBXMorvaPrefsRadioButton(QWidget* Parent = nullptr) : TWidePrefsCaption(Parent) {}
};
