#include "mainwindow/TabCaptionStyle.h"

#include <QCoreApplication>
#include <QStyleOptionTab>
#include <QTabBar>

namespace {

// The tab as it stands: without the room of a button the bar keeps hidden. The bar reports the size of
// a tab's buttons whether they show or not, and the caption would be cut for a button no one sees.
QStyleOptionTab ShownParts(const QStyleOptionTab& Tab, const QWidget* Widget) {
    QStyleOptionTab Shown(Tab);
    const auto* Bar = qobject_cast<const QTabBar*>(Widget);
    if (!Bar || Tab.tabIndex < 0 || Tab.tabIndex >= Bar->count())
        return Shown;
    if (const QWidget* Button = Bar->tabButton(Tab.tabIndex, QTabBar::RightSide); Button && Button->isHidden())
        Shown.rightButtonSize = QSize();
    if (const QWidget* Button = Bar->tabButton(Tab.tabIndex, QTabBar::LeftSide); Button && Button->isHidden())
        Shown.leftButtonSize = QSize();
    return Shown;
}

} // namespace

int TTabCaptionStyle::pixelMetric(PixelMetric Metric, const QStyleOption* Option, const QWidget* Widget) const {
    if (Metric == PM_TabBarTabHSpace)
        return kTabBlank;
    return QProxyStyle::pixelMetric(Metric, Option, Widget);
}

// The bar cuts its caption to this rectangle and the label is drawn in the same one.
QRect TTabCaptionStyle::subElementRect(SubElement Element, const QStyleOption* Option, const QWidget* Widget) const {
    if (const auto* Tab = qstyleoption_cast<const QStyleOptionTab*>(Option); Tab && Element == SE_TabBarTabText) {
        const QStyleOptionTab Shown = ShownParts(*Tab, Widget);
        return QProxyStyle::subElementRect(Element, &Shown, Widget);
    }
    return QProxyStyle::subElementRect(Element, Option, Widget);
}

void TTabCaptionStyle::drawControl(ControlElement Element, const QStyleOption* Option, QPainter* Painter,
                                   const QWidget* Widget) const {
    if (const auto* Tab = qstyleoption_cast<const QStyleOptionTab*>(Option); Tab && Element == CE_TabBarTabLabel) {
        const QStyleOptionTab Shown = ShownParts(*Tab, Widget);
        QProxyStyle::drawControl(Element, &Shown, Painter, Widget);
        return;
    }
    QProxyStyle::drawControl(Element, Option, Painter, Widget);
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
