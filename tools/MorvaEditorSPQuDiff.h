#pragma once
// A pane of the compare view: a document editor whose rows are its own lines and, opposite lines
// that exist only on the other side, empty filler rows. Every row carries one row code (bit 10 to
// 13 of its mark set, beside the ten bookmarks); the code colours the row and tells the filler rows
// apart. Whatever works on the pane's text (numbers, copying, saving, counting, stepping) skips the
// filler rows, so that the pane behaves as an editor of its own text.
#include "tools/DiffRows.h"
#include "engine/EditorWrap.h"
#include "editor/MorvaEditorSPQuOLE.h"

#include <QColor>

#include <array>
#include <memory>
#include <vector>

class TMorvaEditorSPQuDiff : public TMorvaEditorSPQuOLE {
    Q_OBJECT
public:
    explicit TMorvaEditorSPQuDiff(QWidget* Parent = nullptr) : TMorvaEditorSPQuDiff(Parent, false) {}
    ~TMorvaEditorSPQuDiff() override;

    // 11 in the left pane, 12 in the right pane.
    std::uint8_t FFillerCode = drRightOnly;
    // Row colours of codes 10 (equal), 11 (right only), 12 (left only) and 13 (changed).
    std::array<QColor, 4> FRowColors;
    // The source's state as copied in: shown and reported, never applied (a pane never wraps).
    bool FSourceModified = false;
    bool FSourceReadOnly = false;
    bool FEndsWithBreak = true;
    bool FSourceWordWrap = false;
    bool FSourceAutoWrap = false;
    // The real line of each bookmark as last taken out of the pane, -1 for none.
    std::array<int, 10> FBookmarkLines{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // The compared file's name, which the page matches documents by besides the file name.
    QString FCompareFileName;

    // Whether a row is a line of this pane's own text: every row but an empty filler row.
    bool IsRealRow(int Row) const;
    // The code that stepping between differences sees: 11, 12 or 13, else 0.
    int RowCode(int Row) const;
    // Replaces the rows: Text holds one row per line with CR LF after each, Codes one code per row.
    // With EndsWithBreak false a last real row gets no line end.
    void LoadRows(const std::string& Text, const std::vector<std::uint8_t>& Codes, bool EndsWithBreak);
    // The pane's own lines, filler rows left out.
    std::vector<std::string> RealLines() const;

    // The text as a stream: with All every row followed by CR LF; otherwise the real lines only, the
    // last followed by CR LF only when the text ends with a line break (bookmarks are recorded).
    std::unique_ptr<QBuffer> CreateTextStream(bool All);
    using TMorvaEditorSPQuOLE::CreateTextStream;
    // Row of real line N (from 1); 0 when there is none.
    int LineToRow(int N) const;
    // Real lines above the caret row, or above the top row.
    int GetCaretLine() const;
    int GetTopLine() const;
    // Caret to the start of real line N, three rows of context above it.
    void GoToLine(int N);
    void SetLineBreakCode(int Code);
    TEditorWrapOption* GetWrapOption() const { return FWrapOption.get(); }
    // The whole state of a source document, as the compare view takes it (see the .cpp).
    void CopyDocumentState(TMorvaEditorSP* Source, TMorvaEditorSP* PageEditor);

    // ---- overridden editor operations
    void CopyToClipboard() override;
    void PasteFromClipboard() override;
    std::string GetDocumentText(bool ForSaving) const override;
    // Writes the pane's own lines, filler rows left out, as the document editor writes its text.
    bool SaveToFileInEncoding(const QString& FileName, std::uint8_t Encoding, int LineEnd, bool ExpandTabs) override;
    bool AutoWrapActive() const override { return FSourceAutoWrap; }
    void SetAutoWrapMode(bool On) override { FSourceAutoWrap = On; }
    void ApplyAutoWrap() override {}
    void GetSelectedLines(TStrings& Lines) override;
    int SelectedRowCount() const override;
    void SelTextToLines(TStrings& Lines) override;
    void GotoNextDifference() override;
    void GotoPrevDifference() override;

protected:
    TMorvaEditorSPQuDiff(QWidget* Parent, bool DragDrop);
    void DrawLineNumber(int Row, const QRect& Rect, int Y, int X) override;
    void KeyUpHook() override;
    QColor RowBkColor(int Row) override;
    int CaretLineNumber() override;
    bool IsRowExemptFromIndent(int Row) override;
    void DoChange() override;

private:
    // Real lines up to and including each row; kept until the text or the codes change.
    const std::vector<int>& RealLineNumbers() const;
    // The selected rows, one item a row, filler rows dropped.
    void SelectedRealRows(TStrings& Lines);
    std::vector<int> StepCodes() const;
    void PutCaretOnRow(int Row);

    std::unique_ptr<TEditorWrapOption> FWrapOption;
    mutable std::vector<int> FRealLineNumbers;
    mutable bool FRealLinesDirty = true;
};

// Whether an editor is a compare pane.
inline TMorvaEditorSPQuDiff* AsDiffPane(QObject* Editor) { return qobject_cast<TMorvaEditorSPQuDiff*>(Editor); }

// Records the real line of each bookmark of Source (a document or another pane) in the pane.
void CopyBookmarks(const TMorvaEditorSP* Source, TMorvaEditorSPQuDiff* Pane);
// Sets each recorded bookmark again on the row of its real line.
void ReapplyDiffBookmarks(TMorvaEditorSPQuDiff* Pane);
// The pane's last row carries a compare code other than its filler mark: it is a line of the pane.
bool LastRowHasAttribute(const TMorvaEditorSPQuDiff* Pane);
