/*
 * Fills a compare pane's rows, tells its own lines from the filler rows by their mark bits, and
 * gives numbering, saving, copying and stepping a view of the text without filler. LoadRows
 * replaces text and codes together and overwrites the marks, so bookmarks have to be recorded as
 * line numbers beforehand, by CreateTextStream(false) or CopyBookmarks, and set again afterwards
 * by ReapplyDiffBookmarks. Line numbers come from a per-row count that is rebuilt on demand once
 * FRealLinesDirty is set or the row count differs. Rows count from 0, while LineToRow and GoToLine
 * take lines from 1 and FBookmarkLines holds lines from 0.
 */
#include "tools/MorvaEditorSPQuDiff.h"

#include "editor/DiffEditorClasses.h"
#include "engine/EditorClipboard.h"
#include "engine/EditorScreenStrings.h"
#include "engine/EditorStrings.h"
#include "encoding/EncodingCodes.h"
#include "editor/RowMarkRules.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace {

// The items joined by CR LF, with none after the last.
std::string JoinPaneLines(const TStrings& Lines) {
    // Text() puts CR LF after the last item too, so two bytes go: items "a" and "b" give six
    // bytes, of which the four of "a", CR LF, "b" stay. The size test covers an empty list.
    std::string Text = Lines.Text();
    if (Text.size() >= 2)
        Text.resize(Text.size() - 2);
    return Text;
}

} // namespace

TMorvaEditorSPQuDiff::TMorvaEditorSPQuDiff(QWidget* Parent, bool DragDrop)
    : TMorvaEditorSPQuOLE(Parent, DragDrop), FWrapOption(std::make_unique<TEditorWrapOption>()) {
    // Own numbers: the left bar's width follows the row count (DrawLineNumber draws real lines).
    OwnLineNumbering = true;
    SetWordWrap(false);
    // The base class's own flag stays off, while AutoWrapActive answers from FSourceAutoWrap: the
    // source's setting can be shown without this pane wrapping.
    FAutoWrap = false;
}

TMorvaEditorSPQuDiff::~TMorvaEditorSPQuDiff() = default;

// A filler row the user typed into holds text of this pane: it counts, so nothing typed is lost.
bool TMorvaEditorSPQuDiff::IsRealRow(int Row) const { return IsDiffTextRow(ScreenStrings(), Row, FFillerCode); }

int TMorvaEditorSPQuDiff::RowCode(int Row) const { return DiffStepCode(GetRowMarks(Row)); }

// Each code becomes a single bit, so code 13 stores 1 << 13 = 8192 and any bookmark bit on the row
// is overwritten. The codes must be in place before the last row is tested, because
// LastRowHasAttribute reads them.
void TMorvaEditorSPQuDiff::LoadRows(const std::string& Text, const std::vector<std::uint8_t>& Codes,
                                    bool EndsWithBreak) {
    SetText(Text);
    // The smaller count bounds the loop: surplus codes are ignored, and surplus rows keep the
    // marks SetText left them.
    const int Count = std::min(GetRowCount(), static_cast<int>(Codes.size()));
    for (int Row = 0; Row < Count; ++Row)
        SetRowMarks(Row, static_cast<TRowMarks>(1u << Codes[static_cast<std::size_t>(Row)]));
    // The source did not end with a line break: its last line, when the last row is one, has none.
    if (!EndsWithBreak && LastRowHasAttribute(this))
        ScreenStrings().SetRowAttribute(GetRowCount() - 1, 2);
    // New text may have as many rows as the old, which the size test in RealLineNumbers would not
    // notice.
    FRealLinesDirty = true;
}

std::vector<std::string> TMorvaEditorSPQuDiff::RealLines() const {
    std::vector<std::string> Lines;
    Lines.reserve(static_cast<std::size_t>(GetRowCount()));
    for (int Row = 0; Row < GetRowCount(); ++Row)
        if (IsRealRow(Row))
            Lines.push_back(GetRowString(Row));
    // An empty last row without a line end is no line of its own.
    const int Last = GetRowCount() - 1;
    // Attribute 2 is what LoadRows sets on a last row without a line end. With rows "a" and an
    // empty one so marked, the result is just "a".
    if (Last >= 0 && IsRealRow(Last) && GetRowAttribute(Last) == 2 && GetRowString(Last).empty() && !Lines.empty())
        Lines.pop_back();
    return Lines;
}

std::unique_ptr<QBuffer> TMorvaEditorSPQuDiff::CreateTextStream(bool All) {
    if (All)
        return TMorvaEditorSPQuOLE::CreateTextStream();
    // Old records are cleared first, so a bookmark no longer in the pane ends as -1. One that sits
    // on a skipped filler row is not recorded either.
    FBookmarkLines.fill(-1);
    std::string Text;
    int Line = 0;
    for (int Row = 0; Row < GetRowCount(); ++Row) {
        if (!IsRealRow(Row))
            continue;
        // Line still counts only the real lines above this row, so the record is zero-based:
        // bookmark 3 (bit 8) on the third real line stores 2. If two rows carry the same bookmark,
        // the lower one wins.
        for (int Mark = 0; Mark < 10; ++Mark)
            if (GetRowMarks(Row) & (1u << Mark))
                FBookmarkLines[static_cast<std::size_t>(Mark)] = Line;
        Text += GetRowString(Row);
        Text += "\r\n";
        ++Line;
    }
    if (!FEndsWithBreak && Text.size() >= 2)
        Text.resize(Text.size() - 2);
    // The data goes in before the buffer is opened, as QBuffer ignores setData while open. The
    // caller owns the stream and reads from its start.
    auto Stream = std::make_unique<QBuffer>();
    Stream->setData(QByteArray(Text.data(), static_cast<qsizetype>(Text.size())));
    Stream->open(QIODevice::ReadWrite);
    return Stream;
}

// The result is the same whether or not it is meant for saving. Unlike CreateTextStream, it leaves
// the recorded bookmarks alone.
std::string TMorvaEditorSPQuDiff::GetDocumentText(bool) const {
    std::string Text;
    for (const std::string& Line : RealLines()) {
        Text += Line;
        Text += "\r\n";
    }
    if (!FEndsWithBreak && Text.size() >= 2)
        Text.resize(Text.size() - 2);
    return Text;
}

// The rows as they stand hold filler rows too: the text is joined from the pane's own lines instead.
bool TMorvaEditorSPQuDiff::SaveToFileInEncoding(const QString& FileName, std::uint8_t Encoding, int LineEnd,
                                                bool ExpandTabs) {
    return WriteDocument(FileName, Encoding, LineEnd, BuildSaveText(ExpandTabs));
}

// A running count, so a filler row repeats the number of the line above it: real, filler, real
// gives 1, 1, 2. A row without any mark does not advance the count either. The reference stays
// good only until the next rebuild, so don't hold it across an edit.
const std::vector<int>& TMorvaEditorSPQuDiff::RealLineNumbers() const {
    if (FRealLinesDirty || static_cast<int>(FRealLineNumbers.size()) != GetRowCount()) {
        FRealLineNumbers.resize(static_cast<std::size_t>(GetRowCount()));
        int Line = 0;
        for (int Row = 0; Row < GetRowCount(); ++Row) {
            if (IsRealRow(Row) && GetRowMarks(Row) != 0)
                ++Line;
            FRealLineNumbers[static_cast<std::size_t>(Row)] = Line;
        }
        FRealLinesDirty = false;
    }
    return FRealLineNumbers;
}

int TMorvaEditorSPQuDiff::LineToRow(int N) const {
    // There are never more real lines than rows, so a larger N can be refused without a scan.
    if (N < 1 || N > GetRowCount())
        return 0;
    int Line = 0;
    for (int Row = 0; Row < GetRowCount(); ++Row)
        if (IsRealRow(Row) && ++Line == N)
            return Row;
    return 0;
}

// Reads the count at the row above, which covers the lines up to and including that row. With
// counts 1, 1, 2 and the caret on row 2, the answer is 1. On row 0 nothing lies above, hence 0.
int TMorvaEditorSPQuDiff::GetCaretLine() const {
    const std::vector<int>& Numbers = RealLineNumbers();
    return Row() > 0 && Row() <= static_cast<int>(Numbers.size()) ? Numbers[static_cast<std::size_t>(Row() - 1)] : 0;
}

int TMorvaEditorSPQuDiff::GetTopLine() const {
    const std::vector<int>& Numbers = RealLineNumbers();
    return TopRow() > 0 && TopRow() <= static_cast<int>(Numbers.size())
               ? Numbers[static_cast<std::size_t>(TopRow() - 1)]
               : 0;
}

void TMorvaEditorSPQuDiff::GoToLine(int N) {
    Lines()->BeginUpdate();
    if (isVisible() && isEnabled() && focusPolicy() != Qt::NoFocus)
        setFocus();
    const int Row = LineToRow(N);
    SetRowCol(Row, 0);
    SetTopRow(std::max(1, Row - 3));
    Lines()->EndUpdate();
}

// Zero and negative codes leave the present one standing, so a source document without a usable
// code does not wipe the pane's.
void TMorvaEditorSPQuDiff::SetLineBreakCode(int Code) {
    if (Code > 0)
        FLineEnd = Code;
}

// The pane takes a source document's name and state, its lock, settings, colouring and wrap state.
void TMorvaEditorSPQuDiff::CopyDocumentState(TMorvaEditorSP* Source, TMorvaEditorSP* PageEditor) {
    if (!Source)
        return;
    FFileName = Source->FFileName;
    // A pane passes on what it once took from its document, since its own Modified and ReadOnly
    // describe the pane. From a plain document the state is read directly, and the pane keeps its
    // row colours.
    if (auto* Pane = AsDiffPane(Source)) {
        FCompareFileName = Pane->FCompareFileName;
        FSourceModified = Pane->FSourceModified;
        FSourceReadOnly = Pane->FSourceReadOnly;
        FEndsWithBreak = Pane->FEndsWithBreak;
        FRowColors = Pane->FRowColors;
        FEncoding = Pane->FEncoding;
        FLineEnd = Pane->FLineEnd;
    } else {
        FCompareFileName = Source->FFileName;
        FSourceModified = Source->Modified;
        FSourceReadOnly = Source->ReadOnly();
        FEndsWithBreak = Source->EndsWithLineBreak();
        FEncoding = Source->FEncoding;
        SetLineBreakCode(Source->FLineEnd);
    }
    if (PageEditor)
        FLockMode = PageEditor->FLockMode;
    // The source gives up its lock before this pane locks the same file, so the two don't hold it
    // at once. FFileName has to be set by then; afterwards the lock is the pane's.
    if (Source->IsLocked()) {
        Source->Unlock();
        Relock(FFileName);
    }
    FExtPrefsIndex = Source->FExtPrefsIndex;
    FExtPrefsFixed = Source->FExtPrefsFixed;
    SetFountain(Source->Fountain());
    FStoredFileTime = Source->FStoredFileTime;
    FStoredFileSize = Source->FStoredFileSize;
    FSourceAutoWrap = Source->AutoWrapActive();
    FSourceWordWrap = Source->WordWrap();
    FWrapOption->Assign(Source->WrapOption());
    update();
}

void TMorvaEditorSPQuDiff::SelectedRealRows(TStrings& Lines) {
    GetSelectedRows(Lines);
    // GetSelectedRows gives one item per row from the selection's first row on; an item more stands
    // for a selection that ends before the first byte of its last row.
    const int First = SelStrStartRow();
    // Runs from the end, because deleting an item shifts those after it and would break the match
    // between item i and row First + i.
    for (int i = Lines.Count() - 1; i >= 0; --i) {
        const int Row = First + i;
        // The empty end item is kept even on a filler row, as it stands for the line break before
        // it: "a" and an empty item join to "a" with CR LF, while "a" alone would lose the break.
        // Deletions shrink the count, so the test against the end row ties this to the selection's
        // true end.
        if (Row < GetRowCount() && !IsRealRow(Row) && !(i == Lines.Count() - 1 && Lines.Get(i).empty() &&
                                                        SelStrEndIndex() < 0 && Row == SelStrEndRow()))
            Lines.Delete(i);
    }
}

void TMorvaEditorSPQuDiff::CopyToClipboard() {
    if (!GetSelected())
        return;
    if (SelectionMode() == 1) {
        TMorvaEditorSPQuOLE::CopyToClipboard();
        return;
    }
    TStringList Lines;
    SelectedRealRows(Lines);
    const std::string Text = JoinPaneLines(Lines);
    // A selection of nothing but filler rows leaves the clipboard as it was.
    if (Text.empty())
        return;
    auto* Data = new QMimeData;
    PutSJISText(*Data, Text);
    Data->setText(SJISToWide(Text));
    // The clipboard takes ownership of Data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(Data);
}

void TMorvaEditorSPQuDiff::KeyUpHook() {
    TMorvaEditorSPQuOLE::KeyUpHook();
    viewport()->update();
}

void TMorvaEditorSPQuDiff::PasteFromClipboard() {
    // The pasted-over rows lose their codes and bookmarks until the next comparison.
    if (GetSelected())
        for (int Row = SelStrStartRow(); Row <= SelStrEndRow() && Row < GetRowCount(); ++Row)
            SetRowMarks(Row, 0);
    // Clearing marks changes which rows are numbered, even where the row count stays the same.
    FRealLinesDirty = true;
    TMorvaEditorSPQuOLE::PasteFromClipboard();
}

void TMorvaEditorSPQuDiff::GetSelectedLines(TStrings& Lines) {
    if (GetSelected() && SelectionMode() == 1) {
        TMorvaEditorSPQuOLE::GetSelectedLines(Lines);
        return;
    }
    SelectedRealRows(Lines);
}

// Rows before the end row count when real; the end row adds one only if the selection reaches a
// byte of it. For rows 4 to 6 with 5 a filler, the result is 2, or 1 when the end index is
// negative.
int TMorvaEditorSPQuDiff::SelectedRowCount() const {
    if (!GetSelected())
        return 0;
    int Count = 0;
    for (int Row = SelStrStartRow(); Row < SelStrEndRow() && Row < GetRowCount(); ++Row)
        if (IsRealRow(Row))
            ++Count;
    return Count + (SelStrEndIndex() >= 0 ? 1 : 0);
}

void TMorvaEditorSPQuDiff::SelTextToLines(TStrings& Lines) {
    if (GetSelected() && SelectionMode() == 1) {
        GetSelectedRows(Lines);
        return;
    }
    SelectedRealRows(Lines);
}

// Built afresh from the marks on each call, one entry per row, so an index in the result is a row
// number.
std::vector<int> TMorvaEditorSPQuDiff::StepCodes() const {
    std::vector<int> Codes(static_cast<std::size_t>(GetRowCount()));
    for (int Row = 0; Row < GetRowCount(); ++Row)
        Codes[static_cast<std::size_t>(Row)] = RowCode(Row);
    return Codes;
}

void TMorvaEditorSPQuDiff::PutCaretOnRow(int Row) {
    Lines()->BeginUpdate();
    SetRowCol(Row, 0);
    Lines()->EndUpdate();
}

void TMorvaEditorSPQuDiff::GotoNextDifference() {
    // The new variable Row already hides the method of that name in its own initializer, hence
    // this->. A negative answer means no further difference, and the caret stays.
    if (const int Row = NextDifferenceRow(StepCodes(), this->Row()); Row >= 0)
        PutCaretOnRow(Row);
}

void TMorvaEditorSPQuDiff::GotoPrevDifference() {
    if (GetRowCount() > 0)
        PutCaretOnRow(PrevDifferenceRow(StepCodes(), Row()));
}

void TMorvaEditorSPQuDiff::DrawLineNumber(int Row, const QRect&, int Y, int) {
    const std::vector<int>& Numbers = RealLineNumbers();
    // Filler rows and rows that lost their marks, as after a paste, stay blank instead of
    // repeating the number above.
    if (Row < 0 || Row >= static_cast<int>(Numbers.size()) || !IsRealRow(Row) || GetRowMarks(Row) == 0)
        return;
    const bool BarShown = Leftbar()->Visible();
    if (!isVisible() || !Canvas().Painter || !(BarShown || ForceLeftbarArea) || LeftbarWidth() <= 0)
        return;
    // Right-aligned in as many places as the row count has digits, or the bar's column setting.
    const int Places = OwnNumberDigits(GetRowCount(), Leftbar()->Column());
    const QRect Area(ImagebarWidth(), Y, LeftbarWidth(), FontHeight());
    TEditorCanvas& Painter = Canvas();
    Painter.BrushClear = true;
    Painter.FontColor = Leftbar()->Color().isValid() ? Leftbar()->Color() : FontColor();
    Painter.Style = {};
    DrawTextRun(Area, Area.left() + (BarShown ? Leftbar()->LeftMargin() : 0), kEtoClipped,
                LineNumberText(Numbers[static_cast<std::size_t>(Row)], Places), Y);
    Painter.BrushClear = false;
}

QColor TMorvaEditorSPQuDiff::RowBkColor(int Row) {
    const TRowMarks Marks = GetRowMarks(Row);
    for (const int Code : {drEqual, drRightOnly, drLeftOnly, drChanged})
        if (Marks & (1u << Code)) {
            // Codes 10 to 13 map to entries 0 to 3, so a changed row (13) takes entry 3. An unset
            // colour falls back to the editor's background.
            const QColor& Colour = FRowColors[static_cast<std::size_t>(Code - drEqual)];
            return Colour.isValid() ? Colour : Color();
        }
    return TMorvaEditorSPQuOLE::RowBkColor(Row);
}

// On a filler row this is the number of the next real line, as the count covers only the lines
// above.
int TMorvaEditorSPQuDiff::CaretLineNumber() { return GetCaretLine() + 1; }

// Goes by the mark alone: a filler row the user typed into stays exempt, though IsRealRow counts
// it as text.
bool TMorvaEditorSPQuDiff::IsRowExemptFromIndent(int Row) { return GetRowMarks(Row) & (1u << FFillerCode); }

void TMorvaEditorSPQuDiff::DoChange() {
    // Set before the base class reacts, so numbers asked for during its handling are already
    // rebuilt. Typing into a filler row makes it a line without changing the row count.
    FRealLinesDirty = true;
    TMorvaEditorSPQuOLE::DoChange();
}

void CopyBookmarks(const TMorvaEditorSP* Source, TMorvaEditorSPQuDiff* Pane) {
    const auto* SourcePane = qobject_cast<const TMorvaEditorSPQuDiff*>(Source);
    for (int Mark = 0; Mark < 10; ++Mark) {
        int Line = -1, Real = 0;
        // Stops at the first row with the bookmark. In a pane, Real holds the real lines above the
        // row, as it is raised after the test; in a document RowToLine gives the line. A bookmark
        // not found stores -1 over the old record.
        for (int Row = 0; Row < Source->GetRowCount() && Line < 0; ++Row) {
            const bool IsLine = !SourcePane || SourcePane->IsRealRow(Row);
            if (IsLine && (Source->GetRowMarks(Row) & (1u << Mark)))
                Line = SourcePane ? Real : Source->RowToLine(Row);
            Real += IsLine ? 1 : 0;
        }
        Pane->FBookmarkLines[static_cast<std::size_t>(Mark)] = Line;
    }
}

bool LastRowHasAttribute(const TMorvaEditorSPQuDiff* Pane) {
    // A null pane and an empty one both end up at -1 and answer false.
    const int Last = Pane ? Pane->GetRowCount() - 1 : -1;
    if (Last < 0)
        return false;
    const TRowMarks Marks = Pane->GetRowMarks(Last);
    return Marks && !(Marks & (1u << Pane->FFillerCode));
}

void ReapplyDiffBookmarks(TMorvaEditorSPQuDiff* Pane) {
    for (int Mark = 0; Mark < 10; ++Mark)
        if (const int Line = Pane->FBookmarkLines[static_cast<std::size_t>(Mark)]; Line >= 0) {
            const int Row = Pane->LineToRow(Line + 1);
            Pane->SetRowMarks(Row, static_cast<TRowMarks>(Pane->GetRowMarks(Row) | (1u << Mark)));
        }
}
