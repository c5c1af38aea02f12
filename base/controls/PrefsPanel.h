#pragma once
// The panel that groups the settings of a preference page: a caption strip along its top, a bevelled
// frame, and the theme's toolbar colour. It repaints itself and its children when the theme changes.
#include <QColor>
#include <QPointer>
#include <QWidget>

#include "base/controls/SystemPaint.h"
#include "base/controls/ToolCaptions.h"

class TSpTBXMorvaPrefsPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool CaptionVisible READ CaptionVisible WRITE SetCaptionVisible)
    Q_PROPERTY(bool NoFrame READ NoFrame WRITE SetNoFrame)
    Q_PROPERTY(bool ParentBackground MEMBER ParentBackground)
public:
    explicit TSpTBXMorvaPrefsPanel(QWidget* Parent = nullptr);
    ~TSpTBXMorvaPrefsPanel() override;

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    bool CaptionVisible() const;
    void SetCaptionVisible(bool Value);
    bool NoFrame() const { return FNoFrame; }
    // On: no bevels and no border; turning it off again leaves them off.
    void SetNoFrame(bool Value);
    // Hands the panel's direction (and, without visual styles, its colour) to its child controls and
    // repaints them.
    void UpdateChildControls();

    TBevelCut BevelInner() const { return FBevelInner; }
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelInner(TBevelCut Value);
    void SetBevelOuter(TBevelCut Value);
    int BevelWidth() const { return FBevelWidth; }
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value);
    // The frame colour, and the background when the parent's does not show through.
    QColor Color;
    // On: the parent's background shows through the panel.
    bool ParentBackground = true;

    // The caption strip, while it exists.
    TSpTBXMorvaToolCaptionOnPanel* CaptionStrip() const { return FCaptionStrip; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    // Width of the frame: border and bevels.
    int FrameInset() const;

private:
    void ThemeChanged(bool Repaint);
    // Keeps the strip at the top and the children's area below it.
    void LayoutCaption();
    void ApplyChildColors();

    QPointer<TSpTBXMorvaToolCaptionOnPanel> FCaptionStrip;
    QString FCaption;
    bool FNoFrame = false;
    TBevelCut FBevelInner = bvRaised;
    TBevelCut FBevelOuter = bvLowered;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
};
