/*
 * Supplies what the input method needs to convert a selection again: the text itself, the answers
 * to its queries drawn from that text, and the place for its window.
 */
#include "editor/ImeReconversion.h"

#include "engine/Editor.h"
#include "encoding/EncodingCodes.h"

#include <algorithm>

std::optional<QString> ReconvertText(const TEditor& Editor, bool Enabled) {
    if (!Enabled || Editor.ReadOnly() || !Editor.GetSelected())
        return std::nullopt;
    QString text = SJISToWide(Editor.GetSelText());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QVariant ReconvertQueryAnswer(const QString& Text, Qt::InputMethodQuery Query) {
    switch (Query) {
    case Qt::ImSurroundingText:
    case Qt::ImCurrentSelection:
        return Text;
    // Anchor 0 and cursor at the end mark all of the text as selected: for "漢字" they are 0 and 2.
    case Qt::ImAnchorPosition:
        return 0;
    case Qt::ImCursorPosition:
        return static_cast<int>(Text.size());
    default:
        return {};
    }
}

QRect ReconvertWindowRect(const TEditor& Editor) {
    // Scrolling is taken off first: column 12 with top column 2, width 8 and margin 4 gives x =
    // 84.
    const QPoint cell(Editor.GetLeftMargin() + (Editor.SelStartCol() - Editor.TopCol()) * Editor.CharWidth(),
                      Editor.GetTopMargin() + (Editor.SelStartRow() - Editor.TopRow()) * Editor.RowHeight());
    return {Editor.viewport()->geometry().topLeft() + cell,
            QSize(std::max(Editor.CharWidth(), 1), std::max(Editor.RowHeight(), 1))};
}
