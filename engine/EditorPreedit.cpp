#include "engine/EditorPreedit.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextCharFormat>
#include <algorithm>

TEditorPreedit::TEditorPreedit(QWidget* Parent) : QWidget(Parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void TEditorPreedit::ShowText(const QString& Text, const QList<QInputMethodEvent::Attribute>& Attributes,
                              QPoint At, int Height, const QFont& Font, const QColor& Back,
                              const QColor& Fore) {
    if (Text.isEmpty()) {
        Clear();
        return;
    }
    FText = Text;
    FAttributes = Attributes;
    FBack = Back;
    FFore = Fore;
    FCursor = -1;
    for (const QInputMethodEvent::Attribute& a : Attributes)
        if (a.type == QInputMethodEvent::Cursor)
            FCursor = a.length > 0 ? a.start : -1;
    setFont(Font);
    const QFontMetrics metrics(Font);
    const int width = metrics.horizontalAdvance(Text) + 2;
    int x = At.x();
    if (parentWidget() && x + width > parentWidget()->width())
        x = std::max(0, parentWidget()->width() - width);
    setGeometry(x, At.y(), width, std::max(Height, metrics.height()));
    show();
    raise();
    update();
}

void TEditorPreedit::Clear() {
    FText.clear();
    FAttributes.clear();
    hide();
}

void TEditorPreedit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), FBack);
    const QFontMetrics metrics(font());
    const int baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    const auto xOf = [&](int Index) {
        return metrics.horizontalAdvance(FText.left(std::clamp<int>(Index, 0, FText.size())));
    };
    // The clauses the input method formats (the one being converted) in their own colours.
    for (const QInputMethodEvent::Attribute& a : FAttributes) {
        if (a.type != QInputMethodEvent::TextFormat || a.length <= 0)
            continue;
        const QTextCharFormat format = a.value.value<QTextFormat>().toCharFormat();
        if (format.hasProperty(QTextFormat::BackgroundBrush))
            painter.fillRect(QRect(xOf(a.start), 0, xOf(a.start + a.length) - xOf(a.start), height()),
                             format.background());
    }
    painter.setPen(FFore);
    painter.drawText(0, baseline, FText);
    for (const QInputMethodEvent::Attribute& a : FAttributes) {
        if (a.type != QInputMethodEvent::TextFormat || a.length <= 0)
            continue;
        const QTextCharFormat format = a.value.value<QTextFormat>().toCharFormat();
        if (format.hasProperty(QTextFormat::ForegroundBrush)) {
            painter.setPen(format.foreground().color());
            painter.drawText(xOf(a.start), baseline, FText.mid(a.start, a.length));
        }
    }
    // The whole composition is underlined, and the input method's cursor drawn as a bar.
    painter.setPen(FFore);
    painter.drawLine(0, height() - 1, xOf(FText.size()), height() - 1);
    if (FCursor >= 0)
        painter.fillRect(QRect(xOf(FCursor), 0, 1, height()), FFore);
}
