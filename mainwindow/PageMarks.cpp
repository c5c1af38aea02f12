/*
 * Marks blanks and tabs by a level, and the characters of one class by a kind. Both ways change
 * the colour and visibility of mark objects the editor itself holds and then ask for a repaint; no
 * state is kept here, so a mark stays until another call changes it.
 */
#include "mainwindow/PageMarks.h"

#include "editor/MorvaEditorSP.h"
#include "mainwindow/PageSplitRules.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsParts.h"
#include "engine/StreamIdents.h"

namespace {

// A colour setting; clNone gives an invalid colour, so that the editor's own colour stays.
QColor SettingColour(int Value) { return NumberToColor(Value).value_or(QColor()); }

} // namespace

TEditorMark* CharClassMark(TMorvaEditorSP* Editor, int Kind) {
    TMorvaEditorExMarks* Marks = Editor->ExMarks();
    switch (Kind) {
    case ccDoubleByte: return Marks->DoubleByte();
    case ccHalfDoubleByte: return Marks->HalfDoubleByte();
    case ccHalfAlpha: return Marks->HalfAlpha();
    case ccHalfDigit: return Marks->HalfInteger();
    case ccPlatformDependent: return Marks->PlatformDependent();
    default: return nullptr;
    }
}

QColor CharClassColour(int Kind) {
    switch (Kind) {
    case ccDoubleByte: return SettingColour(Prefs.FZenkaku);
    case ccHalfDoubleByte: return SettingColour(Prefs.FHankaku);
    case ccPlatformDependent: return SettingColour(Prefs.FPlatformDependent);
    default: return {};
    }
}

void ShowWhitespaceMarksOn(TMorvaEditorSP* Editor, int Level, const QColor& MarkColor) {
    const TWhitespaceMarks Shown = WhitespaceMarksOfLevel(Level);
    const TQuilletSettingsParts* Parts = MainSettingsForm();
    // User is null when either the settings form or its editor properties are missing.
    const TMorvaEditorExMarks* User = Parts && Parts->UserProp ? Parts->UserProp->ExMarks() : nullptr;
    const TMorvaEditorExMarks* Marks = Editor->ExMarks();
    const struct {
        TEditorMark* Mark;
        const TEditorMark* UserMark;
        bool On;
    } Rows[] = {{Marks->DBSpaceMark(), User ? User->DBSpaceMark() : nullptr, Shown.DBSpace},
                {Marks->SpaceMark(), User ? User->SpaceMark() : nullptr, Shown.Space},
                {Marks->TabMark(), User ? User->TabMark() : nullptr, Shown.Tab}};
    // When a level shows only tabs, the tab mark takes MarkColor while both space marks return to
    // the user's own look. A call with a lower level therefore undoes the colours of a higher one.
    for (const auto& Row : Rows) {
        if (Row.On) {
            Row.Mark->SetColor(MarkColor);
            Row.Mark->SetVisible(true);
        } else if (Row.UserMark) {
            Row.Mark->SetColor(Row.UserMark->Color());
            Row.Mark->SetVisible(Row.UserMark->Visible());
        } else {
            Row.Mark->SetVisible(false);
        }
    }
    Editor->update();
}

void ShowCharClassMarkOn(TMorvaEditorSP* Editor, int Kind, bool Visible) {
    TEditorMark* Mark = CharClassMark(Editor, Kind);
    // An unknown kind leaves the editor untouched.
    if (!Mark)
        return;
    if (Visible) {
        // Letters and digits arrive here with an invalid colour, which must be skipped so that
        // their mark keeps its own.
        if (const QColor Colour = CharClassColour(Kind); Colour.isValid())
            Mark->SetColor(Colour);
        // This colour belongs to the editor rather than to one mark, so the kinds share it, and
        // hiding a mark does not reset it.
        if (const QColor Back = SettingColour(Prefs.FShiftCodeBack); Back.isValid())
            Editor->SeigyoBackColor = Back;
    }
    Mark->SetVisible(Visible);
    Editor->update();
}
