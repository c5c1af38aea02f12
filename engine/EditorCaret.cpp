/*
 * Holds the caret options of an editor control together with the mouse cursors it shows, and
 * copies either set from another object of the same class. The options object creates its cursor
 * set as a child when it is constructed, and copying options writes cursor values into that set,
 * so two editors never share one. Each copy reads from the source through AssignSource and reports
 * the change only after the last field is written.
 */
#include "engine/EditorCaret.h"

#include "engine/EngineCursors.h"

#include <algorithm>

// The editor's own cursors are numbered when the engine starts, so they are read at creation.
TEditorCursors::TEditorCursors(QObject* Parent)
    : TNotifyPersistent(Parent), DragSelCopyCursor(crDragSelCopy), LeftMarginCursor(crRightArrow) {}

void TEditorCursors::Assign(const QObject* Source) {
    const auto& source = AssignSource<TEditorCursors>(Source, this);
    DefaultCursor = source.DefaultCursor;
    DragSelCursor = source.DragSelCursor;
    DragSelCopyCursor = source.DragSelCopyCursor;
    InSelCursor = source.InSelCursor;
    LeftMarginCursor = source.LeftMarginCursor;
    TopMarginCursor = source.TopMarginCursor;
    Changed();
}

TEditorCaret::TEditorCaret(QObject* Parent) : TNotifyPersistent(Parent), FCursors(new TEditorCursors(this)) {}

// Out-of-range values are pulled in before they are stored: 1 becomes 2 and 12 becomes 8.
void TEditorCaret::SetTabSpaceCount(int Value) { SetSignalling(*this, FTabSpaceCount, std::clamp(Value, 2, 8)); }

void TEditorCaret::Assign(const QObject* Source) {
    const auto& source = AssignSource<TEditorCaret>(Source, this);
    BeginUpdate();
    AutoCursor = source.AutoCursor;
    AutoIndent = source.AutoIndent;
    BackSpaceUnIndent = source.BackSpaceUnIndent;
    FCursors->Assign(source.FCursors);
    FreeCaret = source.FreeCaret;
    FreeRow = source.FreeRow;
    InTab = source.InTab;
    KeepCaret = source.KeepCaret;
    LockScroll = source.LockScroll;
    NextLine = source.NextLine;
    PrevSpaceIndent = source.PrevSpaceIndent;
    RowSelect = source.RowSelect;
    SelDragMode = source.SelDragMode;
    SelMove = source.SelMove;
    SoftTab = source.SoftTab;
    FStyle = source.FStyle;
    TabIndent = source.TabIndent;
    // Needs no clamp, since the source's own value has only ever come from the default, the
    // clamping setter or this copy.
    FTabSpaceCount = source.FTabSpaceCount;
    TokenEndStop = source.TokenEndStop;
    EndUpdate();
}
