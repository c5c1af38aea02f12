#pragma once
// The dress of the editor control in the viewer and the paint benchmark: coloured tokens, the ruler,
// both bars and the end marks, as a document window shows them.
#include "engine/Editor.h"
#include "engine/EditorFountain.h"

inline void DressForShow(TEditor& Editor) {
    TEditorColors& colours = *Editor.View()->Colors();
    colours.DBCS()->SetColor(QColor(0, 0, 160));
    colours.Int()->SetColor(QColor(200, 0, 0));
    colours.Str()->SetColor(QColor(0, 128, 0));
    colours.Symbol()->SetColor(QColor(128, 0, 128));
    colours.Comment()->SetColor(QColor(0, 128, 128));
    Editor.View()->SetCommenter("//");
    Editor.Ruler()->SetVisible(true);
    Editor.Leftbar()->SetVisible(true);
    Editor.Marks()->RetMark()->SetVisible(true);
    Editor.Marks()->EofMark()->SetVisible(true);
    Editor.Marks()->WrapMark()->SetVisible(true);
}
