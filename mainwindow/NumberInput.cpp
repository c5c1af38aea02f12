#include "mainwindow/NumberInput.h"

#include "base/menus/KeyMacro.h"
#include "editor/EditorFocus.h"
#include "editor/MorvaEditorSP.h"
#include "engine/EditorStrings.h"
#include "engine/EditorWrap.h"
#include "mainwindow/PageKinds.h"
#include "mainwindow/QuilletHidden.h"
#include "mainwindow/QuotedPaste.h"
#include "tools/MorvaEditorSPQuDiff.h"

#include <QElapsedTimer>
#include <QProgressDialog>

#include <algorithm>

namespace {

// The main window's key macro, when it was set to this editor, plays Times times over. A run that
// takes a while shows how far it is, and Esc (or 中止) stops it after the round being played.
void PlayKeyMacroTimes(TMorvaEditorSP* Editor, int Times) {
    TMorvaKeyMacro* Macro = MainKeyMacro();
    if (!Macro || Macro->Control() != Editor)
        return;
    QProgressDialog Progress(QStringLiteral("キーマクロを実行しています。Esc で中止します。"), QStringLiteral("中止"), 0,
                             Times, Editor->window());
    Progress.setWindowTitle(QStringLiteral("キーマクロ連続実行"));
    Progress.setWindowModality(Qt::WindowModal);
    Progress.setMinimumDuration(500);
    // Esc rejects the dialog without cancelling it.
    bool Stopped = false;
    QObject::connect(&Progress, &QProgressDialog::canceled, [&Stopped] { Stopped = true; });
    QObject::connect(&Progress, &QDialog::rejected, [&Stopped] { Stopped = true; });
    QElapsedTimer SinceShown;
    SinceShown.start();
    Editor->Lines()->BeginUpdate();
    try {
        for (int Round = 0; Round < Times && Macro->State() == TKeyMacro::ksRecorded; ++Round) {
            // The window and the keys are looked at a few times a second, not at every round.
            if (Round == 0 || SinceShown.hasExpired(50)) {
                Progress.setValue(Round);
                SinceShown.restart();
            }
            if (Stopped)
                break;
            Macro->Execute();
        }
    } catch (...) {
        Editor->Lines()->EndUpdate();
        throw;
    }
    Editor->Lines()->EndUpdate();
    FocusControlSafe(Editor);
    Editor->viewport()->update();
}

// The row of line Line (from 1). A compare pane's rows hold filler rows besides its lines: its own
// map gives the row, a line past its last giving the last.
int NumberInputLineRow(TMorvaEditorSP* Editor, int Line) {
    if (const TMorvaEditorSPQuDiff* Pane = AsDiffPane(Editor)) {
        const int Count = int(Pane->RealLines().size());
        return Pane->LineToRow(std::clamp(Line, 1, std::max(1, Count)));
    }
    return Editor->LineToRow(std::max(0, Line - 1));
}

} // namespace

void ApplyNumberInput(TMorvaEditorSP* Editor, int Kind, int Value) {
    if (!Editor || Value < 0)
        return;
    try {
        switch (Kind) {
        case 1:
            Editor->SetSelText(WrapTextAtWidth(Editor->GetSelText(), Value));
            break;
        case 2:
        case 4: {
            const int Row = NumberInputLineRow(Editor, Value);
            Editor->SetRowCol(Row, 0);
            // Three rows of context above the caret, never more than the view leaves room for.
            const int Context = std::clamp(Editor->VisibleRowCount() - 1, 0, 3);
            Editor->SetTopRow(std::max(0, Row - Context));
            break;
        }
        case 3:
            if (IsDiffEditor(Editor))
                break;
            // Auto wrap off first: it would put the window's width back at the next resize.
            Editor->SetAutoWrapMode(false);
            Editor->WrapOption()->SetWrapByte(Value);
            Editor->SetWordWrap(true);
            Editor->UpdateEditorScrollBars();
            break;
        case 5:
            PlayKeyMacroTimes(Editor, Value);
            break;
        default:
            break;
        }
    } catch (const std::exception&) {
    }
}
