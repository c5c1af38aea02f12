// Guide lines set from the ruler: a click on the ruler adds a guide line at the column, or takes
// away the one standing there, instead of moving the caret.
#include "editor/MorvaEditorBase.h"

#include <QPainter>

bool TMorvaEditorBase::IsRulerClickPoint(int X, int Y) const {
    return Ruler()->Visible() && !FPlainRows && !FUsePreview && FRulerClickLines && X > GetLeftMargin() &&
           Y < GetTopMargin();
}

bool TMorvaEditorBase::MouseDownHook(int X, int Y) {
    return IsRulerClickPoint(X, Y);
}

bool TMorvaEditorBase::MouseUpHook(int X, int Y) {
    return IsRulerClickPoint(X, Y);
}

void TMorvaEditorBase::MouseUpAction(int X, int Y) {
    if (!IsRulerClickPoint(X, Y))
        return;
    if (const int col = CellAt(QPoint(X, GetTopMargin()), true).x(); col > 0)
        ToggleGuideLine(col);
}

void TMorvaEditorBase::ToggleGuideLine(int Col) {
    TVerticalLines* lines = GuideLines();
    for (int i = 0; i < lines->Count(); ++i) {
        if (lines->Items(i)->Position() == Col && lines->Items(i)->Visible()) {
            lines->Delete(i);
            return;
        }
    }
    lines->BeginUpdate();
    TVerticalLine* line = lines->Add();
    line->SetPosition(Col);
    line->SetColor(FVerticalLineColor);
    line->SetVisible(true);
    lines->EndUpdate();
}

// The ruler's cell is drawn over a guide line at its column: the line goes back over the ruler.
void TMorvaEditorBase::EraseRulerMark(int Col) {
    TEditor::EraseRulerMark(Col);
    if (!Ruler()->Visible() || !FGuideLines)
        return;
    const int x = ColumnX(Col) - 1;
    if (x < GetLeftMargin())
        return;
    for (int i = 0; i < FGuideLines->Count(); ++i) {
        const TVerticalLine* line = FGuideLines->Items(i);
        if (line->Position() != Col || !line->Visible())
            continue;
        const QRect onRuler(x, 0, 1, RulerHeight());
        if (QPainter* painter = Canvas().Painter)
            painter->fillRect(onRuler, FVerticalLineColor);
        else
            viewport()->update(onRuler);
        return;
    }
}
