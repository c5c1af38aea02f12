/*
 * Turns the editor into a fixed result view in its constructor, on top of what the parent class
 * has set up.
 */
#include "editor/MorvaEditorExGrepLight.h"

TMorvaEditorExGrepLight::TMorvaEditorExGrepLight(QWidget* Parent) : TMorvaEditorEx(Parent) {
    OwnLineNumbering = true;
    // With base 0, DrawLineNumber shows row 0 as number 1.
    FLineNumberBase = 0;
    AlwaysCaretHide = true;
    SetKakko(false);
    SetWordWrap(false);
    FAutoWrap = false;
    SetReadOnly(true);
    RowMargin = 0;
    SetHScrollMax(true);
    DrawHitUnderLine = true;
    ExMarks()->FindMark()->SetVisible(true);
    ExMarks()->Hit()->SetBkColor(Qt::red);
    SetUsePreview(true);
    FPlainRows = true;
}

void TMorvaEditorExGrepLight::Loaded() {
    TMorvaEditorEx::Loaded();
    SetKakko(false);
}

QColor TMorvaEditorExGrepLight::RowBkColor(int) {
    return Color();
}
