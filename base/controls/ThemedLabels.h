#pragma once
// Labels that take their text colour from the theme: the on/off indicator, the theme-following
// label of dialogs and preference pages, its menu-font variant that sizes itself, and the status
// message label.
#include <QColor>
#include <QLabel>

// A coloured box without a caption: green while on, the button face while off.
class TTIndicatorLabel : public QLabel {
    Q_OBJECT
public:
    explicit TTIndicatorLabel(QWidget* Parent = nullptr);

    bool On() const { return FOn; }
    QColor OnColor() const { return FOnColor; }
    QColor OffColor() const { return FOffColor; }
    void SetOn(bool Value);
    // A new colour shows at once only while the label is in that state.
    void SetOnColor(const QColor& Value);
    void SetOffColor(const QColor& Value);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    bool FOn = false;
    QColor FOnColor;
    QColor FOffColor;
};

// A transparent label, left-aligned and vertically centred, drawn in the theme's text colour. Its
// caption follows the "utf8=" rule of wide captions.
class TSpTBXMorvaLabel : public QLabel {
    Q_OBJECT
public:
    explicit TSpTBXMorvaLabel(QWidget* Parent = nullptr);
    ~TSpTBXMorvaLabel() override;

    QString Caption() const { return text(); }
    void SetCaption(const QString& Value);
    // Off: an "&" in the caption is drawn as it is rather than marking an accelerator.
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    bool WordWrap() const { return wordWrap(); }
    void SetWordWrap(bool Value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // Called when the caption, the word wrap or the font changes.
    virtual void TextChanged() {}
    // Sets the font before the text is measured or drawn.
    virtual void PrepareFont() {}
    // The DT_* flags the caption is measured and drawn with.
    unsigned TextFormat() const;
    void paintEvent(QPaintEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    void FollowTheme();
    bool FShowAccelChar = true;
};

// A label in the desktop's menu font size that, with AutoSize, fits its bounds to its caption,
// growing to the left when it is right-aligned.
class TSpTBXMorvaFixSizeLabel : public TSpTBXMorvaLabel {
    Q_OBJECT
public:
    explicit TSpTBXMorvaFixSizeLabel(QWidget* Parent = nullptr);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);

protected:
    void TextChanged() override { AdjustBounds(); }
    void PrepareFont() override;

private:
    void AdjustBounds();
    bool FAutoSize = false;
};

class TSpTBXMorvaStatusMessagenLabel : public TSpTBXMorvaLabel {
    Q_OBJECT
public:
    using TSpTBXMorvaLabel::TSpTBXMorvaLabel;
};
