#pragma once
// The temporary marks a page puts on its editors: blanks and tabs by a level, and the characters of
// one class in the class's own colour.
#include <QColor>

class TEditorMark;
class TMorvaEditorSP;

// The character classes a page can mark.
enum TCharClassKind : int {
    ccDoubleByte = 0,        // full-width characters
    ccHalfDoubleByte = 1,    // half-width katakana
    ccHalfAlpha = 2,         // A to Z, a to z
    ccHalfDigit = 3,         // 0 to 9
    ccPlatformDependent = 4, // machine-dependent characters
};

// The editor's mark of a kind; null for a kind out of range.
TEditorMark* CharClassMark(TMorvaEditorSP* Editor, int Kind);
// The colour a kind is shown in: the temporary emphasis setting of full-width characters, half-width
// katakana and machine-dependent characters. Letters and digits have no setting of their own and
// keep the colour their mark has; they (and a setting of clNone) answer an invalid colour.
QColor CharClassColour(int Kind);

// The whitespace marks of a level (see WhitespaceMarksOfLevel) in the mark colour; a mark not shown
// takes the visibility and colour of the user's editor properties (hidden when there are none).
void ShowWhitespaceMarksOn(TMorvaEditorSP* Editor, int Level, const QColor& MarkColor);
// Shows the marks of a kind in its colour on the emphasis background, or hides them.
void ShowCharClassMarkOn(TMorvaEditorSP* Editor, int Kind, bool Visible);
