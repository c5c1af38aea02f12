#pragma once
// Caption strips: a thin bar in the status-bar colours with a centred (or left-aligned, bold)
// caption, used above panels and tool windows.
#include <QWidget>

class QPainter;

class TTBXMorvaToolCaption : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    explicit TTBXMorvaToolCaption(QWidget* Parent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    // The DT_* flags the caption is drawn with.
    unsigned TextFormat() const { return FTextFormat; }

    QSize sizeHint() const override;

protected:
    // Draws the caption over the client rectangle in the theme's text colour.
    virtual void DrawCaption(QPainter& Canvas);
    // Sets the caption format (and whatever else a kind of strip draws differently).
    virtual void InitTextFormat();
    void paintEvent(QPaintEvent* Event) override;
    // Prepares the painter for the caption: the control's font in the theme's text colour.
    void PrepareCaptionFont(QPainter& Canvas) const;

    unsigned FTextFormat = 0;

private:
    QString FCaption;
};

// The strip with a wide caption, which follows the "utf8=" rule.
class TSpTBXMorvaToolCaption : public TTBXMorvaToolCaption {
    Q_OBJECT
public:
    explicit TSpTBXMorvaToolCaption(QWidget* Parent = nullptr) : TTBXMorvaToolCaption(Parent) {}

protected:
    void DrawCaption(QPainter& Canvas) override;
};

// Left-aligned and bold.
class TSpTBXMorvaToolLeftCaption : public TSpTBXMorvaToolCaption {
    Q_OBJECT
public:
    explicit TSpTBXMorvaToolLeftCaption(QWidget* Parent = nullptr);

protected:
    void InitTextFormat() override;
};

// The strip at the top of a preference panel: as wide as the panel, 14 pixels high (more when the
// font needs it).
class TSpTBXMorvaToolCaptionOnPanel : public TSpTBXMorvaToolCaption {
    Q_OBJECT
public:
    explicit TSpTBXMorvaToolCaptionOnPanel(QWidget* Parent = nullptr);
    // The height the strip takes at the top of its panel.
    int StripHeight() const;
};
