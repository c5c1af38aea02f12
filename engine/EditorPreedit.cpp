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
    FHeight = std::max(Height, QFontMetrics(Font).height());
    Place(At);
    show();
    raise();
    update();
}

void TEditorPreedit::Place(QPoint At) {
    if (FText.isEmpty())
        return;
    const QFontMetrics metrics(font());
    const int room = parentWidget() ? parentWidget()->width() - At.x() : metrics.horizontalAdvance(FText) + 2;
    // Each row takes whole characters while they fit, and always at least one.
    FRowStarts = {0};
    int widest = 0;
    for (qsizetype at = 0, start = 0; at < FText.size();) {
        const qsizetype size = FText.at(at).isHighSurrogate() && at + 1 < FText.size() ? 2 : 1;
        const int width = metrics.horizontalAdvance(FText.mid(start, at + size - start)) + 2;
        if (width > room && at > start) {
            FRowStarts.append(static_cast<int>(at));
            start = at;
            continue;
        }
        widest = std::max(widest, width);
        at += size;
    }
    setGeometry(At.x(), At.y(), widest, FHeight * RowCount());
    update();
}

void TEditorPreedit::Clear() {
    FText.clear();
    FAttributes.clear();
    FRowStarts.clear();
    hide();
}

void TEditorPreedit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), FBack);
    const QFontMetrics metrics(font());
    const int baseline = (FHeight - metrics.height()) / 2 + metrics.ascent();
    for (int row = 0; row < RowCount(); ++row) {
        const int first = FRowStarts[row];
        const int end = row + 1 < RowCount() ? FRowStarts[row + 1] : static_cast<int>(FText.size());
        const int top = row * FHeight;
        // The x of a character of the row.
        const auto xOf = [&](int Index) {
            return metrics.horizontalAdvance(FText.mid(first, std::clamp(Index, first, end) - first));
        };
        // The parts of the clauses the input method formats (the one being converted) on this row.
        const auto eachClause = [&](auto Draw) {
            for (const QInputMethodEvent::Attribute& a : FAttributes) {
                const int from = std::max(a.start, first), to = std::min(a.start + a.length, end);
                if (a.type == QInputMethodEvent::TextFormat && from < to)
                    Draw(a.value.value<QTextFormat>().toCharFormat(), from, to);
            }
        };
        eachClause([&](const QTextCharFormat& Format, int From, int To) {
            if (Format.hasProperty(QTextFormat::BackgroundBrush))
                painter.fillRect(QRect(xOf(From), top, xOf(To) - xOf(From), FHeight), Format.background());
        });
        painter.setPen(FFore);
        painter.drawText(0, top + baseline, FText.mid(first, end - first));
        eachClause([&](const QTextCharFormat& Format, int From, int To) {
            if (Format.hasProperty(QTextFormat::ForegroundBrush)) {
                painter.setPen(Format.foreground().color());
                painter.drawText(xOf(From), top + baseline, FText.mid(From, To - From));
            }
        });
        // The whole composition is underlined, and the input method's cursor drawn as a bar on the row
        // that holds it (the last row when it stands at the end).
        painter.setPen(FFore);
        painter.drawLine(0, top + FHeight - 1, xOf(end), top + FHeight - 1);
        if (FCursor >= first && (FCursor < end || row + 1 == RowCount()))
            painter.fillRect(QRect(xOf(FCursor), top, 1, FHeight), FFore);
    }
}
