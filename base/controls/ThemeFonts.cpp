/*
 * Looks the face up once, at first use, and puts it into a copy of the painter's or widget's font;
 * a font installed later is not noticed.
 */
#include "base/controls/ThemeFonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QWidget>

QString TahomaFaceName() {
    static const QString Face = [] {
        const QString Preferred = QStringLiteral("Noto Sans CJK JP");
        if (QFontDatabase::families().contains(Preferred))
            return Preferred;
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return Face;
}

void SetTahomaFont(QPainter& Canvas) {
    QFont Font = Canvas.font();
    Font.setFamily(TahomaFaceName());
    Canvas.setFont(Font);
}

void SetLabelTahomaFont(QWidget* Label) {
    QFont Font = Label->font();
    Font.setFamily(TahomaFaceName());
    Label->setFont(Font);
}

int SystemMenuFontSize() {
    const int Size = QApplication::font("QMenu").pointSize();
    // pointSize is -1 for a font whose size was set in pixels.
    return Size > 0 ? Size : 9;
}
