#include "engine/EditorScreen.h"

#include "engine/Editor.h"

#include <algorithm>
#include <cstdlib>

void TEditorScreen::Update() {
    const TEditorScreenStrings& store = FEditor->ScreenStrings();
    const TLastChange& change = store.LastChange();
    if (!change.Valid)
        return;
    const int first = change.FirstRow;
    const int oldCount = change.OldRowCount;
    const int newCount = change.NewRowCount;
    if (std::abs(newCount - oldCount) > FEditor->VisibleRowCount()) {
        RepaintAll();
        return;
    }
    // The first row after everything that changed or was rescanned.
    const int after = first + newCount + std::max(0, change.RescannedRowCount - newCount);
    const bool pastEnd = after >= store.Count();
    // An empty range (rows went and none came) repaints nothing.
    const auto repaint = [this](int from, int to) {
        if (from <= to)
            RepaintRows(from, to);
    };
    if (oldCount == newCount) {
        repaint(first, pastEnd ? after + 1 : after - 1);
    } else {
        // The rows below move first: a repaint already pending in the moved area would move with
        // them, and the changed rows would be left as they were.
        ScrollRowsBelow(after, newCount - oldCount);
        repaint(first, after - 1);
        if (pastEnd)
            repaint(after, after + 1);
    }
    const TEditorLeftbar& bar = *FEditor->Leftbar();
    if (!bar.Visible() || !(bar.ShowNumber() || FEditor->ForceLeftbarArea))
        return;
    const int bottom = FEditor->TopRow() + FEditor->VisibleRowCount();
    if (bar.ShowNumberMode() == TEditorLeftbar::nmLine || (oldCount != newCount && bottom >= store.Count()))
        RepaintLeftbar(after, bottom);
}

void TEditorScreen::RepaintRows(int FirstRow, int LastRow) {
    for (int row = FirstRow; row <= LastRow; ++row)
        FEditor->InvalidateRow(row);
}

void TEditorScreen::RepaintAll() {
    FEditor->RepaintTextArea();
}

void TEditorScreen::ScrollRowsBelow(int Row, int Rows) {
    if (FEditor->Imagebar()->Visible())
        FEditor->ScrollRowsBelow(Row, Rows);
    FEditor->ScrollTextRowsBelow(Row, Rows);
}

void TEditorScreen::RepaintLeftbar(int FirstRow, int LastRow) {
    FEditor->InvalidateLeftbarRows(FirstRow, LastRow);
}
