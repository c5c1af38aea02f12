/*
 * Copies the global preferences onto an editor and later puts its caret where the opening asked
 * for it. ApplyEditorSettings is the full pass and includes ApplyBracketPrefs, which can also be
 * called alone. ApplyPendingCaret works from fields stored on the document and clears them, so it
 * takes effect once per request. Both longer functions change the editor between BeginUpdate and
 * EndUpdate, and all of them accept a null editor.
 */
#include "mainwindow/EditorSetup.h"

#include "editor/FirstVerticalLine.h"
#include "editor/MorvaEditorSP.h"
#include "editor/MorvaEditorSPQuBasic.h"
#include "engine/EditorStrings.h"
#include "engine/StreamIdents.h"
#include "mainwindow/PageKinds.h"
#include "services/ImeSwitching.h"
#include "settings/ExtPrefsObj.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsParts.h"

#include <algorithm>

void ApplyBracketPrefs(TMorvaEditorSP* Editor) {
    if (!Editor)
        return;
    Editor->SetKakko(Prefs.FKakko);
    // A number that yields no colour leaves the bracket colour as it was, unlike the Colour helper
    // in ApplyEditorSettings, which puts a default in its place.
    if (const auto Colour = NumberToColor(Prefs.FKakkoColor))
        Editor->SetKakkoColor(*Colour);
    Editor->KakkoBold = Prefs.FKakkoBold;
    Editor->ParenComment = Prefs.FParenComment;
}

void ApplyEditorSettings(TMorvaEditorSP* Editor) {
    if (!Editor)
        return;
    // Diff and dummy editors are the two kinds that must not wrap; every other editor follows the
    // wrap preference.
    const bool Plain = !IsDiffEditor(Editor) && !IsDummyEditor(Editor);
    const auto Colour = [](int Number, QColor Default) { return NumberToColor(Number).value_or(Default); };
    Editor->Lines()->BeginUpdate();
    // The try block sits inside the update bracket so that a standard exception from any setter
    // still reaches EndUpdate below.
    try {
        // There are three cases. Diff and dummy editors have both wrap switches turned off,
        // ordinary documents within the size limit get the preference, and a document over the
        // limit keeps the wrap mode it already has.
        if (!Plain) {
            Editor->SetAutoWrapMode(false);
            Editor->SetWordWrap(false);
        } else if (!Editor->IsOverSizeLimit()) {
            // Window-width wrapping only where the document wraps at all.
            Editor->SetAutoWrapMode(Prefs.FAutoWrap && Editor->WordWrap());
        }
        Editor->WrapMode = Prefs.FWrap;
        Editor->CobolColor = Colour(Prefs.FCobolColor, QColor(0xC0, 0xC0, 0xC0));
        ApplyBracketPrefs(Editor);
        Editor->RowMargin = Prefs.FRowMargin;
        Editor->SmartHome = Prefs.FSmartHome;
        Editor->SmartIndent = Prefs.FSmartIndent;
        Editor->SetUndoListMax(Prefs.FUndoMax);
        // The wrap colour is borrowed from the end-of-file mark of the main settings form; while
        // that form or its UserProp does not exist, the editor keeps its current colour.
        if (const TQuilletSettingsParts* Main = MainSettingsForm(); Main && Main->UserProp)
            Editor->WrapColor = Main->UserProp->Marks()->EofMark()->Color();
        ApplyFocusImeMode(Editor);
        Editor->SetScrollBeyondEnd(Prefs.FScrollEOF);
        Editor->UpdateEditorScrollBars();
        Editor->ReconvertEnabled = Prefs.FSaiHenkan;
        Editor->DrawHitUnderLine = Prefs.FDrawHitUnderLine;
        Editor->DrawHitColor = Prefs.FDrawHitColor;
        Editor->FRulerClickLines = Prefs.FClicktatesen;
        SetFirstVerticalLine(Editor, Prefs.FStandardLineVisible, Prefs.FStandardLinePosition,
                             Colour(Prefs.FStandardLineColor, QColor(0xC0, 0xC0, 0xC0)));
        Editor->FZeroTopLine = Prefs.FZeroTopLine;
        Editor->FDetectUTF7 = Prefs.FAutoUTF7;
        Editor->CanTripleClick = CanTripleClick();
        Editor->SetFindLineFeedCount(Prefs.FRegExpRange);
        // The display set chosen for the document wins over the general settings.
        ApplyExtPrefs(Editor);
    } catch (const std::exception&) {
        // Whatever was set stays; the editor keeps working with the rest as it was.
    }
    Editor->Lines()->EndUpdate();
    Editor->viewport()->update();
}

void HideFindMarks(TMorvaEditorSP* Editor) {
    if (Editor)
        Editor->SetFindMarkVisible(false);
}

void ApplyPendingCaret(TMorvaEditorSP* Editor) {
    auto* Document = qobject_cast<TMorvaEditorSPQuBasic*>(Editor);
    if (!Document)
        return;
    // References, so the reset at the end of the function clears the document's own fields and not
    // copies.
    int& Row = Document->FRestoreRow;
    int& Row2 = Document->FRestoreRow2;
    if (Row <= 0 && Row2 <= 0 && Document->FRestoreCol <= 0 && Document->FRestoreTopRow <= 0 &&
        Document->FRestoreTopCol <= 0)
        return;
    // Kept at 0 or above so that the clamps below have a valid range even when the editor reports
    // no rows.
    const int LastRow = std::max(Editor->GetRowCount() - 1, 0);
    Editor->Lines()->BeginUpdate();
    try {
        // Two different rows mean a selection, in either order. With Row 12, Row2 5 and ten rows,
        // LastRow is 9, From is 5 and To is 12 clamped to 9, so the selection runs from the offset
        // of row 5 to that of row 9. If Row2 is 0 or equals Row, only a caret is placed.
        if (Row2 > 0 && Row2 != Row) {
            const int From = std::clamp(std::min(Row, Row2), 0, LastRow);
            const int To = std::clamp(std::max(Row, Row2), 0, LastRow);
            const int Start = Editor->RowColToOffset(0, From, 0);
            Editor->SetSelStart(Start);
            Editor->SetSelLength(Editor->RowColToOffset(0, To, 0) - Start);
        } else {
            Editor->RestoreViewPos({std::clamp(Row, 0, LastRow), std::max(Document->FRestoreCol, 0), -1, -1}, true);
        }
        // The view goes last and in a call of its own: the caret call above passes -1 for the top
        // row and left column, and this one passes -1 for the caret.
        Editor->RestoreViewPos({-1, -1, std::clamp(Document->FRestoreTopRow, 0, LastRow),
                                std::max(Document->FRestoreTopCol, 0)},
                               false);
    } catch (const std::exception&) {
        // The document shows from its start.
    }
    Editor->Lines()->EndUpdate();
    // Cleared after a failure as well, so a request that could not be applied is not tried again
    // on the next call.
    Row = Row2 = Document->FRestoreCol = Document->FRestoreTopRow = Document->FRestoreTopCol = 0;
}
