/*
 * Keeps the vertical lines of an editor and has it repainted when they change. A setter reports a
 * change only when the value differs, and edits of the whole list run between BeginUpdate and
 * EndUpdate.
 */
#include "editor/VerticalLines.h"

#include "editor/MorvaEditorBase.h"

#include <memory>

void TVerticalLine::SetColor(const QColor& Value) {
    if (FColor == Value)
        return;
    FColor = Value;
    Changed();
}

void TVerticalLine::SetPosition(int Value) {
    // A negative position is ignored and the line stays where it was.
    if (Value < 0 || FPosition == Value)
        return;
    FPosition = Value;
    Changed();
}

void TVerticalLine::SetVisible(bool Value) {
    if (FVisible == Value)
        return;
    FVisible = Value;
    Changed();
}

TVerticalLine* TVerticalLines::Add() {
    return static_cast<TVerticalLine*>(AddItem(std::make_unique<TVerticalLine>()));
}

void TVerticalLines::Assign(const TVerticalLines& Source) {
    // Without this, Clear would empty the source before it is copied.
    if (&Source == this)
        return;
    BeginUpdate();
    Clear();
    for (int i = 0; i < Source.Count(); ++i) {
        const TVerticalLine* from = Source.Items(i);
        TVerticalLine* line = Add();
        line->SetColor(from->Color());
        line->SetPosition(from->Position());
        line->SetVisible(from->Visible());
    }
    EndUpdate();
}

void TVerticalLines::SetAllVisible(bool Visible) {
    BeginUpdate();
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetVisible(Visible);
    EndUpdate();
}

void TVerticalLines::Update(TCollectionItem*) {
    // With no owner, or one of another type, the cast gives null and nothing is repainted.
    if (auto* editor = qobject_cast<TMorvaEditorBase*>(GetOwner()))
        editor->Invalidate();
}
