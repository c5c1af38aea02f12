#include "ImeReconversion.h"

#include "Editor.h"
#include "EncodingCodes.h"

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
    case Qt::ImAnchorPosition:
        return 0;
    case Qt::ImCursorPosition:
        return static_cast<int>(Text.size());
    default:
        return {};
    }
}
