#pragma once
// The cells of the status bar: centred texts with a separator line at their right, and the cells
// that size themselves for a fixed sample text (the key-macro and selection-mode marks).
#include <QFont>
#include <QLabel>

#include <optional>

class TSpTBXMorvaStatusLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool ShowRightLine READ ShowRightLine WRITE SetShowRightLine)
public:
    explicit TSpTBXMorvaStatusLabel(QWidget* Parent = nullptr);

    bool ShowRightLine() const { return FShowRightLine; }
    void SetShowRightLine(bool Value);
    // On: the cell keeps its own text colour; off: it takes the theme's.
    bool KeepFontColor = false;

    // The text's width plus 8 pixels.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // The text the cell is sized for.
    virtual QString SizingText() const { return text(); }
    void paintEvent(QPaintEvent* Event) override;

private:
    bool FShowRightLine = true;
    // The last text measured, in which font, and its size: the layouts ask for the size far more
    // often than the text or the font changes.
    mutable QString FMeasuredText;
    mutable QFont FMeasuredFont;
    mutable std::optional<QSize> FMeasured;
};

// A cell sized for the text GetSizingText gives, whatever it shows.
class TSpTBXMorvaStatusConstLabel : public TSpTBXMorvaStatusLabel {
    Q_OBJECT
public:
    using TSpTBXMorvaStatusLabel::TSpTBXMorvaStatusLabel;
    virtual QString GetSizingText() const { return QString(); }

protected:
    QString SizingText() const override { return GetSizingText(); }
};

// The key-macro mark, in green.
class TSpTBXMorvaStatusMacroLabel : public TSpTBXMorvaStatusConstLabel {
    Q_OBJECT
public:
    explicit TSpTBXMorvaStatusMacroLabel(QWidget* Parent = nullptr);
    QString GetSizingText() const override;
};

// The selection-mode mark, in blue.
class TSpTBXMorvaStatusSelectionLabel : public TSpTBXMorvaStatusConstLabel {
    Q_OBJECT
public:
    explicit TSpTBXMorvaStatusSelectionLabel(QWidget* Parent = nullptr);
    QString GetSizingText() const override;
};
