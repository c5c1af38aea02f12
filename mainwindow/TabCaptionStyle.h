#pragma once
// The style of the main tab bars: a tab keeps little blank beside its icon, caption and close button,
// so that a caption is cut only when the tab has no room left for it. A close button that the tab does
// not show at the moment (it shows on the active or the hovered tab only) leaves its room to the caption.
#include <QProxyStyle>

class QTabBar;

class TTabCaptionStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The blank across a tab, on both sides together.
    static constexpr int kTabBlank = 8;

    int pixelMetric(PixelMetric Metric, const QStyleOption* Option, const QWidget* Widget) const override;
    QRect subElementRect(SubElement Element, const QStyleOption* Option, const QWidget* Widget) const override;
    void drawControl(ControlElement Element, const QStyleOption* Option, QPainter* Painter,
                     const QWidget* Widget) const override;

    // Gives Bar the one style of this kind the program keeps for its tab bars.
    static void Apply(QTabBar* Bar);
};
