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
                              QPoint At, int Left, int Height, const QFont& Font, const QColor& Back,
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
    Place(At, Left);
    show();
    raise();
    update();
}

void TEditorPreedit::Place(QPoint At, int Left) {
    if (FText.isEmpty())
        return;
    const QFontMetrics metrics(font());
    const QWidget* parent = parentWidget();
    const int right = parent ? parent->width() : At.x() + metrics.horizontalAdvance(FText) + 2;
    Left = std::clamp(Left, 0, std::max(At.x(), 0));
    // Each row takes whole characters while they fit. The first row, at the caret, may take none when
    // not even one fits there; the rows from the left take at least one.
    FRowStarts = {0};
    int room = right - At.x();
    int firstWidth = 0;
    for (qsizetype at = 0, start = 0; at < FText.size();) {
        const qsizetype size = FText.at(at).isHighSurrogate() && at + 1 < FText.size() ? 2 : 1;
        const int width = metrics.horizontalAdvance(FText.mid(start, at + size - start)) + 2;
        const bool firstRow = RowCount() == 1;
        if (width > room && (at > start || (firstRow && At.x() > Left))) {
            FRowStarts.append(static_cast<int>(at));
            start = at;
            room = right - Left;
            continue;
        }
        if (firstRow)
            firstWidth = width;
        at += size;
    }
    // A view too low for the rows (a one-row box) shows the composition on one row, moved left as far
    // as needed to end inside the view.
    if (RowCount() > 1 && parent && FHeight * RowCount() > parent->height()) {
        FRowStarts = {0};
        firstWidth = metrics.horizontalAdvance(FText) + 2;
        At.setX(std::max(Left, std::min(At.x(), right - firstWidth)));
    }
    const int height = FHeight * RowCount();
    int top = At.y();
    if (parent && top + height > parent->height())
        top = std::max(0, parent->height() - height);
    if (RowCount() == 1) {
        FFirstRowX = 0;
        setGeometry(At.x(), top, firstWidth, height);
    } else {
        FFirstRowX = At.x() - Left;
        setGeometry(Left, top, std::max(right - Left, 1), height);
    }
    update();
}

int TEditorPreedit::RowEnd(int Row) const {
    return Row + 1 < RowCount() ? FRowStarts[Row + 1] : static_cast<int>(FText.size());
}

int TEditorPreedit::RowOf(int Index) const {
    for (int row = 0; row + 1 < RowCount(); ++row)
        if (Index < RowEnd(row))
            return row;
    return RowCount() - 1;
}

QRect TEditorPreedit::CursorRect() const {
    if (FText.isEmpty())
        return {};
    const int cursor = FCursor >= 0 ? FCursor : static_cast<int>(FText.size());
    const int row = RowOf(cursor);
    const int first = FRowStarts[row];
    const int x = (row == 0 ? FFirstRowX : 0) + QFontMetrics(font()).horizontalAdvance(FText.mid(first, cursor - first));
    return {pos() + QPoint(x, row * FHeight), QSize(1, FHeight * (RowCount() - row))};
}

void TEditorPreedit::Clear() {
    FText.clear();
    FAttributes.clear();
    FRowStarts.clear();
    hide();
}

void TEditorPreedit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int baseline = (FHeight - metrics.height()) / 2 + metrics.ascent();
    for (int row = 0; row < RowCount(); ++row) {
        const int first = FRowStarts[row];
        const int end = RowEnd(row);
        if (first == end)
            continue;
        const int top = row * FHeight;
        const int left = row == 0 ? FFirstRowX : 0;
        // The x of a character of the row.
        const auto xOf = [&](int Index) {
            return left + metrics.horizontalAdvance(FText.mid(first, std::clamp(Index, first, end) - first));
        };
        // The parts of the clauses the input method formats (the one being converted) on this row.
        const auto eachClause = [&](auto Draw) {
            for (const QInputMethodEvent::Attribute& a : FAttributes) {
                const int from = std::max(a.start, first), to = std::min(a.start + a.length, end);
                if (a.type == QInputMethodEvent::TextFormat && from < to)
                    Draw(a.value.value<QTextFormat>().toCharFormat(), from, to);
            }
        };
        // Only the row's own text is covered: the text around it stays readable.
        painter.fillRect(QRect(left, top, xOf(end) - left + 2, FHeight), FBack);
        eachClause([&](const QTextCharFormat& Format, int From, int To) {
            if (Format.hasProperty(QTextFormat::BackgroundBrush))
                painter.fillRect(QRect(xOf(From), top, xOf(To) - xOf(From), FHeight), Format.background());
        });
        painter.setPen(FFore);
        painter.drawText(left, top + baseline, FText.mid(first, end - first));
        eachClause([&](const QTextCharFormat& Format, int From, int To) {
            if (Format.hasProperty(QTextFormat::ForegroundBrush)) {
                painter.setPen(Format.foreground().color());
                painter.drawText(xOf(From), top + baseline, FText.mid(From, To - From));
            }
        });
        // The whole composition is underlined, and the input method's cursor drawn as a bar on the row
        // that holds it.
        painter.setPen(FFore);
        painter.drawLine(left, top + FHeight - 1, xOf(end), top + FHeight - 1);
        if (FCursor >= 0 && RowOf(FCursor) == row)
            painter.fillRect(QRect(xOf(FCursor), top, 1, FHeight), FFore);
    }
}
