#pragma once
// The row store: the display rows of a text, shared by every editor that shows it. Every edit goes
// through UpdateRows, which records one undo step, re-wraps the touched logical lines, rescans the
// scanner states after them and tells every view once what changed.
#include "engine/EditorUndo.h"
#include "engine/EditorView.h"
#include "engine/EditorWrap.h"
#include "engine/RowAttributeStringList.h"

#include <functional>
#include <memory>

class QTimer;
#include <string>
#include <string_view>
#include <vector>

// The rows that the latest edit replaced, for the views to repaint.
struct TLastChange {
    int FirstRow = 0;
    int OldRowCount = 0;
    int NewRowCount = 0;
    int RescannedRowCount = 0;
    bool Valid = false;
};

// The text of a range of rows: CR LF after every row that ends its line.
struct TRowsText {
    std::string Text;
    int RowCount = 0;
    int LastAttribute = 3;      // attribute of the last row taken; 3 when no row was taken
    std::vector<TUndoRow> Rows; // the shape of each row taken
};

// Views keep the store they show alive (std::shared_ptr); it goes when the last of them lets it go.
class TEditorScreenStrings : public TEditorStringList {
public:
    TEditorScreenStrings();
    ~TEditorScreenStrings() override;

    void AttachEditor(TEditorView* Editor);
    void DetachEditor(TEditorView* Editor);
    int EditorCount() const { return static_cast<int>(FEditors.size()); }
    TEditorView* Editors(int Index) const { return FEditors.at(static_cast<std::size_t>(Index)); }
    // The view that made the store; its rules (columns, row height, scanner) hold for the store.
    TEditorView* FirstEditor() const { return FEditors.empty() ? nullptr : FEditors.front(); }
    // The first view with the input focus, else the first view.
    TEditorView* FocusedEditor() const;

    // Replaces Count rows from Row by Text (CR LF, CR or LF line breaks; an empty Text with a Count
    // deletes). Row may be the row count when Count is 0. An invalid range does nothing.
    void UpdateRows(int Row, int Count, std::string_view Text);
    // Replaces Count (at least 1) rows from Row, which hold whole logical lines, by Lines: each wrapped
    // to rows and ended by a line break, the last one only when LastBreak, which only a range that
    // ends the text may leave off. One edit as UpdateRows makes it, without a joined text. False, and
    // nothing done, for any other range.
    bool ReplaceLines(int Row, int Count, const std::vector<std::string_view>& Lines, bool LastBreak);
    // Count -1: from Row to the end of its logical line. An invalid Row gives no rows.
    TRowsText GetRowsText(int Row, int Count) const;
    // Deletes Count rows from Row and returns the union of their marks; an invalid range does nothing.
    TRowMarks DeleteRows(int Row, int Count);
    int LineTopRow(int Row) const;
    int LineBottomRow(int Row) const;
    // Appends CR LF to Text when Row exists and ends its line.
    void AppendLineBreak(int Row, std::string& Text) const;

    // Brings the scanner states from Row on up to date, at most two screens past Row; returns the
    // number of rows rewritten (counted only with Repaint, which repaints them in every view).
    int RescanFrom(int Row, bool Repaint);
    // After an edit from Row: RescanFrom(Row, true); but where the rows above Row hold no state for
    // more than kScanNowRows rows and no row from Row on holds one, the rows are left to the paint
    // and to the scan between events that PaintState starts (0 rows rescanned).
    int RescanEdited(int Row);
    void RescanAll();
    // The scanner state to paint Row with. A row without a state is first brought up to date as
    // RescanFrom does when that scans at most kScanNowRows rows; beyond that reach the row is painted
    // in the state that a scan of the kGuessRows rows above it from the start state gives (stored
    // nowhere), while a scan in slices between events stores the states up to the row and then
    // repaints every view.
    TRowAttributeData PaintState(int Row);
    static constexpr int kScanNowRows = 20000;
    static constexpr int kGuessRows = 128;

    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    void WrapAll();
    void UnwrapAll();
    // Fills Rows (emptied first) with the rows of Text; an empty Text gives one empty row.
    virtual void WrapText(std::string_view Text, TEditorStringList& Rows);
    // The number of rows WrapText makes of one line.
    virtual int CountWrappedRows(std::string_view Line);
    // A property of the wrap option changed.
    void WrapOptionChanged();

    void Undo();
    void Redo();
    // Puts a record's text back in place of the rows it names and hands the text it replaced, as the
    // record for the opposite direction, to Keep. All or nothing: when anything fails, Keep included,
    // the rows are as before. False (and nothing done) when the record does not fit the store.
    bool ApplyUndoData(const TUndoData& Record, const std::function<void(TUndoData& Inverse)>& Keep);

    TRowMarks RowMarkUnion() const { return FRowMarkUnion; }
    TRowMarks UsedRowMarks() const { return FRowMarkUnion; }
    void IncludeRowMarks(TRowMarks Marks) { FRowMarkUnion |= Marks; }
    void ExcludeRowMarks(TRowMarks Marks) { FRowMarkUnion &= static_cast<TRowMarks>(~Marks); }

    void Clear() override;
    void SetLastChange(int Row, int OldCount, int Rescanned, int NewCount);
    const TLastChange& LastChange() const { return FLastChange; }

    // For every view.
    void CleanSelections();
    void ClampEditorRows();
    void ResetEditorCols();
    void RefreshEditors();

    TEditorUndoObj& UndoObj();
    TEditorWrapOption& WrapOption();

protected:
    virtual std::unique_ptr<TEditorUndoObj> CreateUndoObj();
    // The option's change handler must be WrapOptionChanged (or the subclass's own).
    virtual std::unique_ptr<TEditorWrapOption> CreateWrapOption();
    // Height of the screen in pixels: two of them bound a rescan.
    virtual int ScreenHeight() const;
    void SetUpdateState(bool Updating) override;
    void NotifyEditors();

private:
    // A replacement of rows, kept until it is known to stand so that it can be taken back.
    struct TSplice {
        int First = 0;
        int NewCount = 0;
        TRows OldRows; // the store's rows until the splice is kept or undone
        TRowMarks DeletedMarks = 0; // marks of the old rows when no new row takes them
        int MarkedRow = -1;         // a row outside the range that received the marks of deleted rows
        std::uint32_t MarkedRowWord2 = 0;
        TRowMarks OldUnion = 0;
    };
    // New rows take the marks of the rows they replace; without new rows the marks are left in
    // DeletedMarks for the caller.
    TSplice SpliceRows(int First, int OldCount, TItems NewItems);
    void Unsplice(TSplice& Splice) noexcept;
    // The splice stands: the rows it replaced go for good.
    void KeepSplice(TSplice& Splice) noexcept;
    // Deleted marks go to the row at First (or the last row); with no row left they are out of use.
    void KeepDeletedMarks(TSplice& Splice, TRowMarks Marks);
    // Replaces rows and records the step; all or nothing.
    void ReplaceAndRecord(int First, int OldCount, TItems NewItems, TRowsText OldText);

    // Row's text becomes Text, or the stretch Ref, Size of the text space when InSpace. A row without
    // a record takes only a text that lies in the text space.
    void SetTextOf(TRowSlot& Row, TRowText&& Text, bool InSpace, std::uint32_t Ref, std::uint32_t Size) noexcept;

    // Rebuilds the rows line by line: MakeRows gives the new rows of one logical line.
    using TRowEmitter = std::function<void(std::string_view Text, int Attribute)>;
    void RebuildLines(const std::function<void(std::string_view, const TRowEmitter&)>& MakeRows);
    void AppendRowsText(int From, int To, std::string& Text) const;
    // The rows a record's text came from, as they stood; empty when the record has no row shapes or
    // they do not match its text.
    static TItems RowsOfRecord(const TUndoData& Record);
    // ApplyUndoData for a record of rows rewritten in place (RowTexts).
    bool ApplyRewrittenRows(const TUndoData& Record, const std::function<void(TUndoData& Inverse)>& Keep);
    // An undo or redo step: Change inside one update with the focused view's caret hidden, that caret
    // then at CaretRow, CaretCol.
    void StepWithCaret(int CaretRow, int CaretCol, const std::function<void()>& Change);
    // After the texts of Count rows from First were rewritten in place, the rows keeping their shape:
    // their scanner states go, the rescan follows and the change is noted.
    void RowsRewritten(int First, int Count);
    TAttributeRule AttributeRule();
    int RescanSpan() const;
    void ResetRowStates(int From, int To);
    // Where a rescan of Row starts: the row after the nearest row with a state above the rows whose
    // scan reads into Row (AfterStored), or else the top of Row's line, where every line starts
    // afresh, or row 0, in the start state.
    struct TScanStart {
        int Row = 0;
        bool AfterStored = false;
    };
    TScanStart FindScanStart(int Row, const TRowScanner& Scanner) const;
    // The state at the start of Start.Row.
    TRowAttributeData StartState(const TScanStart& Start, TRowScanner& Scanner) const;
    // The state of Row from a scan of the kGuessRows rows above it from the start state.
    TRowAttributeData GuessedState(int Row, TRowScanner& Scanner) const;
    // The state of Row lies more than kScanNowRows rows past the nearest stored state.
    bool BeyondScanReach(int Row, const TRowScanner& Scanner) const;
    // Starts the scan between events, or widens it, to bring the stored states up to Row.
    void ScanAhead(int Row);
    // One slice of the scan that PaintState starts: stores states for a few milliseconds; once they
    // reach the row asked for, repaints every view.
    void ScanAheadSlice();
    void StopScanAhead();
    template <class Visit> void ForEachEditor(Visit&& visit);

    std::vector<TEditorView*> FEditors;
    TLastChange FLastChange;
    TRowMarks FRowMarkUnion = 0;
    std::unique_ptr<TEditorUndoObj> FUndoObj;
    bool FWordWrap = false;
    std::unique_ptr<TEditorWrapOption> FWrapOption;
    // The scan in slices that PaintState starts: the row it is to reach, and its timer.
    int FScanAheadTarget = -1;
    std::unique_ptr<QTimer> FScanAheadTimer;
};
