#pragma once
// Undo and redo of a row store. A record holds the text that a range of rows had before a change;
// undoing and redoing are one step: put the recorded text back and keep what it replaced as the
// record for the opposite direction.
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TEditorScreenStrings;

// One row of a recorded range: its bytes in the range's text and its row attribute.
struct TUndoRow {
    int Length = 0;
    unsigned char Attribute = 0;
};

struct TUndoData {
    int CaretRow = 0;
    int CaretCol = 0;
    int FirstRow = -1;
    int RowCount = 0;                // rows the range occupies in the store now
    unsigned char LastAttribute = 3; // attribute of the last row of Text; 3 = the range had no text
    std::string Text;                // the rows joined, CR LF after each row that ended its line
    // The shape of those rows, so that a step puts back the very rows it took: wrapping Text anew
    // could cut it elsewhere than the rows that stood there (rows before an edit are not re-wrapped),
    // and later records would then name the wrong rows. Empty: Text is wrapped anew.
    std::vector<TUndoRow> Rows;
    // A step that rewrote some rows' texts in place, each row a line of its own and staying so: the
    // texts those rows had, by row, in place of Text and Rows (the range's other rows kept theirs).
    std::vector<std::pair<int, std::string>> RowTexts;
};

class TUndoDataList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TUndoData* Items(int Index) const { return FItems.at(static_cast<std::size_t>(Index)).get(); }
    TUndoData* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }
    TUndoData* Add(std::unique_ptr<TUndoData> Data);
    void Clear() { FItems.clear(); }
    void DeleteItem(int Index);
    // Makes room for one more record, so that a following Add cannot fail.
    void Reserve() { FItems.reserve(FItems.size() + 1); }

private:
    std::vector<std::unique_ptr<TUndoData>> FItems;
};

class TEditorUndoObj {
public:
    explicit TEditorUndoObj(TEditorScreenStrings* Owner) : FOwner(Owner) {}
    virtual ~TEditorUndoObj() = default;
    TEditorUndoObj(const TEditorUndoObj&) = delete;
    TEditorUndoObj& operator=(const TEditorUndoObj&) = delete;

    // A new record on the undo list, with the focused view's caret; the oldest goes beyond
    // UndoListMax, and any edit (outside a redo) empties the redo list. May give null when a
    // subclass does not record.
    virtual TUndoData* NewUndoData();
    virtual bool CanRedo() const { return FRedoList.Count() > 0; }
    virtual bool CanUndo() const { return FUndoList.Count() > 0; }
    // One step each; nothing on an empty list. A step that fails changes nothing and leaves its
    // record where it was.
    virtual void Redo();
    virtual void Undo();
    // A redo record with Data's range and text, taken over, and the focused view's caret.
    virtual void AddRedoData(TUndoData&& Data);
    virtual void Clear();
    // Hooks for a subclass that suspends recording or clearing; empty here.
    virtual void SuspendRecording() {}
    virtual void ResumeRecording() {}
    virtual void LockClear() {}
    virtual void UnlockClear() {}

    static constexpr int MinUndoListMax = 64;
    int UndoListMax() const { return FUndoListMax; }
    // Never below MinUndoListMax.
    void SetUndoListMax(int Value) { FUndoListMax = Value < MinUndoListMax ? MinUndoListMax : Value; }
    bool RecordingSuspended() const { return FRecordingSuspended; }

    const TUndoDataList& UndoList() const { return FUndoList; }
    const TUndoDataList& RedoList() const { return FRedoList; }

protected:
    TEditorScreenStrings* FOwner;
    int FUndoListMax = MinUndoListMax;
    bool FBusy = false;
    TUndoDataList FRedoList;
    TUndoDataList FUndoList;
    bool FRecordingSuspended = false;
    bool FClearLocked = false;

private:
    std::unique_ptr<TUndoData> MakeRecord(TUndoData&& Range) const;
};
