#pragma once
// The application's style under every theme: the toolkit's own style, except that disabled text is
// drawn flat in the palette's disabled colour. An etched light shadow under it, as the toolkit draws
// disabled menu items, cannot be read on the dark faces of some themes.
#include <QProxyStyle>

class TThemeStyle : public QProxyStyle {
    Q_OBJECT
public:
    int styleHint(StyleHint Hint, const QStyleOption* Option = nullptr, const QWidget* Widget = nullptr,
                  QStyleHintReturn* ReturnData = nullptr) const override;
};

// Makes TThemeStyle the application's style, once.
void UseThemeStyle();
