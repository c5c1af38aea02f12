#include "editor/FirstVerticalLine.h"

#include "editor/MorvaEditorBase.h"
#include "editor/VerticalLines.h"

#include <QColor>

void SetFirstVerticalLine(TMorvaEditorBase* Editor, bool Visible, int Position, const QColor& Color) {
    if (!Editor || Editor->VerticalLines()->Count() == 0)
        return;
    TVerticalLine* Line = Editor->VerticalLines()->Items(0);
    Line->SetPosition(Position);
    Line->SetColor(Color);
    Line->SetVisible(Visible);
}

void CopyFirstVerticalLine(const TMorvaEditorBase* Source, TMorvaEditorBase* Target) {
    if (!Source || Source->VerticalLines()->Count() == 0)
        return;
    const TVerticalLine* Line = Source->VerticalLines()->Items(0);
    // Target needs no check here, since the setter returns on null.
    SetFirstVerticalLine(Target, Line->Visible(), Line->Position(), Line->Color());
}
