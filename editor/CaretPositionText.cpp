#include "editor/CaretPositionText.h"

#include "engine/Editor.h"

QString CaretPositionText(TEditor* Editor) {
    if (!Editor)
        return {};
    // The line as the editor numbers it (rows or lines as its left bar counts, real lines in a compare
    // pane); the byte position counts from 1 already.
    return QStringLiteral("%1 : %2").arg(Editor->CaretLineNumber()).arg(Editor->GetCaretStrIndex());
}
