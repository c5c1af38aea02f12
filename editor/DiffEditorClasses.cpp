/*
 * Puts the compare editor's own undo object and wrap option into the engine's row store through
 * its two factory methods, and tests rows by their mark bits. Suspended recording and locked
 * clearing are separate flags, so either can be held without the other.
 */
#include "editor/DiffEditorClasses.h"

void TEditorWrapOptionDiff::ApplyWrapByte(int) {
    Store(FWrapByte, static_cast<int>(MaxWrapByte));
}

TUndoData* TDiffEditorUndoObj::NewUndoData() {
    // Null stands for an edit that is not recorded, so a caller has to test the result.
    return FRecordingSuspended ? nullptr : TEditorUndoObj::NewUndoData();
}

void TDiffEditorUndoObj::Clear() {
    if (!FClearLocked)
        TEditorUndoObj::Clear();
}

std::unique_ptr<TEditorUndoObj> TDiffEditorScreenStrings::CreateUndoObj() {
    return std::make_unique<TDiffEditorUndoObj>(this);
}

std::unique_ptr<TEditorWrapOption> TDiffEditorScreenStrings::CreateWrapOption() {
    auto option = std::make_unique<TEditorWrapOptionDiff>();
    option->OnChange = [this](QObject*) { WrapOptionChanged(); };
    return option;
}

namespace {

bool RowExists(const TRowAttributeStringList& Rows, int Row) {
    return Row >= 0 && Row < Rows.Count();
}

bool CarriesMark(const TRowAttributeStringList& Rows, int Row, int Mark) {
    constexpr int markBits = 16;
    // The range test comes first because a shift by a negative count is undefined. For mark 12 the
    // bits move right by 12 and the lowest one is tested.
    return Mark >= 0 && Mark < markBits && (Rows.GetRowMarks(Row) >> Mark) & 1u;
}

} // namespace

bool IsDiffTextRow(const TRowAttributeStringList& Rows, int Row, int FillerMark) {
    if (!RowExists(Rows, Row))
        return false;
    return !CarriesMark(Rows, Row, FillerMark) || !Rows.Text(Row).empty();
}

bool IsDiffChangedRow(const TRowAttributeStringList& Rows, int Row) {
    if (!RowExists(Rows, Row))
        return false;
    for (int mark : DiffChangedMarks)
        if (CarriesMark(Rows, Row, mark))
            return true;
    return false;
}
