#include "mainwindow/TabCaptionStyle.h"

#include <QCoreApplication>
#include <QTabBar>

int TTabCaptionStyle::pixelMetric(PixelMetric Metric, const QStyleOption* Option, const QWidget* Widget) const {
    if (Metric == PM_TabBarTabHSpace)
        return kTabBlank;
    return QProxyStyle::pixelMetric(Metric, Option, Widget);
}

void TTabCaptionStyle::Apply(QTabBar* Bar) {
    // The style outlives every window: the application owns it.
    static TTabCaptionStyle* const Shared = [] {
        auto* Style = new TTabCaptionStyle;
        Style->setParent(QCoreApplication::instance());
        return Style;
    }();
    // Under a style sheet the bar's style is the sheet's, which draws on this one.
    if (Bar->property("CaptionStyle").value<QObject*>() == Shared)
        return;
    Bar->setStyle(Shared);
    Bar->setProperty("CaptionStyle", QVariant::fromValue<QObject*>(Shared));
}
