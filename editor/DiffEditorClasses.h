#pragma once
// The row store of the compare editors: the compare logic rewrites the rows with undo recording and
// clearing held off, and the wrap width never cuts a row. Also the row tests of the compare view.
#include "engine/EditorScreenStrings.h"

// A wrap option that keeps the largest wrap width, whatever width is asked for.
class TEditorWrapOptionDiff : public TEditorWrapOption {
public:
    using TEditorWrapOption::TEditorWrapOption;

protected:
    void ApplyWrapByte(int Value) override;
};

// An undo object whose recording and clearing can be suspended.
class TDiffEditorUndoObj : public TEditorUndoObj {
public:
    using TEditorUndoObj::TEditorUndoObj;

    TUndoData* NewUndoData() override;
    void Clear() override;
    void SuspendRecording() override { FRecordingSuspended = true; }
    void ResumeRecording() override { FRecordingSuspended = false; }
    void LockClear() override { FClearLocked = true; }
    void UnlockClear() override { FClearLocked = false; }
};

class TDiffEditorScreenStrings : public TEditorScreenStrings {
protected:
    std::unique_ptr<TEditorUndoObj> CreateUndoObj() override;
    std::unique_ptr<TEditorWrapOption> CreateWrapOption() override;
};

// Row marks of changed rows in the compare view.
inline constexpr int DiffChangedMarks[] = {11, 12, 13};

// False for an empty row that carries FillerMark (a filler row); true for any other existing row.
bool IsDiffTextRow(const TRowAttributeStringList& Rows, int Row, int FillerMark);
// True when the row exists and carries one of the changed-row marks.
bool IsDiffChangedRow(const TRowAttributeStringList& Rows, int Row);
