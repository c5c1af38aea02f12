/*
 * Answers the etched-text hint itself and passes the others to the base style; installing it a
 * second time does nothing because the cast finds it.
 */
#include "base/controls/ThemeStyle.h"

#include <QApplication>

int TThemeStyle::styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                           QStyleHintReturn* ReturnData) const {
    if (Hint == SH_EtchDisabledText)
        return 0;
    return QProxyStyle::styleHint(Hint, Option, Widget, ReturnData);
}

void UseThemeStyle() {
    if (!qobject_cast<TThemeStyle*>(QApplication::style()))
        QApplication::setStyle(new TThemeStyle); // the application owns it
}
