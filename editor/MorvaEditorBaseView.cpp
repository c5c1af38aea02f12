// The view side of the document editor's base: wrapping at the window width, the select-all that
// keeps the view, the redraw lock, the scrolling limits and the vertical lines over the rows.
#include "engine/EditorStrings.h"
#include "editor/MorvaEditorBase.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

// ---- Published properties with behaviour

void TMorvaEditorBase::SetUsePreview(bool Value) {
    FUsePreview = Value;
    SetWordWrap(!Value);
    // Must be set before the caret calls below, because ShowCaretNow does nothing while it is
    // true.
    AlwaysCaretHide = Value;
    if (Value)
        HideCaretNow();
    else
        ShowCaretNow();
    FExMarks->ParenMark()->SetVisible(!Value);
}

void TMorvaEditorBase::SetVerticalLineColor(const QColor& Value) {
    if (!Value.isValid())
        return;
    // Kept as well as applied: guide lines added later take this colour, and DrawAllLines paints
    // the guide lines with it. Of FVerticalLines only the first line is recoloured.
    FVerticalLineColor = Value;
    if (FVerticalLines->Count() > 0)
        FVerticalLines->Items(0)->SetColor(Value);
    if (FGuideLines) {
        FGuideLines->BeginUpdate();
        for (int i = 0; i < FGuideLines->Count(); ++i)
            FGuideLines->Items(i)->SetColor(Value);
        FGuideLines->EndUpdate();
    }
}

// Creates the collection on first use. Code that only recolours or paints tests FGuideLines
// itself, so that it does not create one.
TVerticalLines* TMorvaEditorBase::GuideLines() {
    if (!FGuideLines)
        FGuideLines = new TVerticalLines(this);
    return FGuideLines;
}

void TMorvaEditorBase::SetGuideLinesVisible(bool Visible) {
    TVerticalLines* lines = GuideLines();
    lines->BeginUpdate();
    // Fills in the missing lines at columns 10, 20 and so on to 10000, 1000 in all. Positions
    // already present are skipped, so a repeated call adds no duplicates.
    for (int col = 10; col <= 10000; col += 10) {
        bool present = false;
        for (int i = 0; i < lines->Count() && !present; ++i)
            present = lines->Items(i)->Position() == col;
        if (present)
            continue;
        TVerticalLine* line = lines->Add();
        line->SetPosition(col);
        line->SetColor(FVerticalLineColor);
        line->SetVisible(false);
    }
    lines->EndUpdate();
    if (Visible)
        lines->ShowAll();
    else
        lines->HideAll();
    FGuideLinesShown = Visible;
}

// ---- Wrapping at the window width

int TMorvaEditorBase::WindowWrapWidth() const {
    if (CharWidth() <= 0)
        return 0;
    // The scroll bar's width is taken off whether or not the bar is showing, so the wrap width
    // does not depend on it.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int room = width() - GetLeftMargin() - CharWidth() / 2 - scrollBar;
    const bool follows = (WordWrap() || FAutoWrap) &&
                         (WrapOption()->FollowRetMark() || WrapOption()->FollowPunctuation());
    // With width 800, left margin 40, character width 8 and a 16 pixel bar, room is 800 - 40 - 4 -
    // 16 = 740, or 92 columns. Two are held back, giving 90; a follow option under wrapping holds
    // back a third, giving 89.
    return room / CharWidth() - (follows ? 3 : 2);
}

// The horizontal bar is needed only when lines wrap beyond the window: a window width of 90
// against a wrap width of 100 gives both bars.
TEditor::TScrollStyle TMorvaEditorBase::ScrollStyleForWidth() const {
    return WindowWrapWidth() < WrapOption()->WrapByte() ? ssBoth : ssVertical;
}

void TMorvaEditorBase::SetAutoWrapMode(bool On) {
    if (!HandleAllocated())
        return;
    // Turning the mode off leaves word wrap and the last wrap width as they are; only the scroll
    // bars are chosen anew.
    FAutoWrap = On;
    if (On) {
        // The window's width first: wrapping at the old width and again at the new one would cut
        // every line twice.
        ApplyAutoWrap();
        SetWordWrap(true);
        UpdateEditorScrollBars();
    } else {
        ShowScrollBars(ScrollStyleForWidth());
    }
}

void TMorvaEditorBase::ApplyAutoWrap() {
    if (HandleAllocated() && FAutoWrap && CharWidth() > 0) {
        const int wrap = WindowWrapWidth();
        // A resize that changes only the height gives the same width and does not set it again.
        if (wrap != WrapOption()->WrapByte())
            WrapOption()->SetWrapByte(wrap);
    }
    UpdateEditorScrollBars();
}

void TMorvaEditorBase::UpdateEditorScrollBars() {
    if (!HandleAllocated() || ScrollBars() == ssNone)
        return;
    // Unwrapped text gets both bars, text wrapped at the window gets only the vertical one, and a
    // fixed wrap width is compared with the window. An editor set to ssNone has already returned.
    const TScrollStyle wanted = !WordWrap() ? ssBoth : FAutoWrap ? ssVertical : ScrollStyleForWidth();
    ShowScrollBars(wanted);
    UpdateRowCount();
    UpdateColCount();
}

bool TMorvaEditorBase::viewportEvent(QEvent* Event) {
    const bool handled = TEditor::viewportEvent(Event);
    if (Event->type() == QEvent::Resize)
        ApplyAutoWrap();
    return handled;
}

// ---- Select all and its undoing

void TMorvaEditorBase::SelectAll() {
    if (TextIsEmpty())
        return;
    // Done before the state below is set: if an earlier select-all is still active, this restores
    // its view first, and that view is the one saved next.
    if (HasSelection())
        CleanSelection();
    FSelectAllActive = true;
    FSavedViewPos = SaveViewPos();
    // While this is set, CleanSelection keeps FSelectAllActive and does not restore the view, so a
    // call to it during the steps below cannot end the select-all halfway.
    FSelectingAll = true;
    BeginCaretHide();
    BeginDrawLock();
    const int top = TopRow(), topCol = TopCol();
    SetRowCol(0, 0);
    SetSelStart(0);
    SetSelLength(GetTextLength());
    SetTopRow(top);
    SetTopCol(topCol);
    EndDrawLock();
    FSelectingAll = false;
    if (isVisible())
        setFocus();
    EndCaretHide();
}

void TMorvaEditorBase::CleanSelection() {
    TEditor::CleanSelection();
    if (FSelectingAll || !FSelectAllActive)
        return;
    // Cleared before the view is restored, so the saved position is used once and a nested call
    // returns early.
    FSelectAllActive = false;
    RestoreViewPos(FSavedViewPos, false);
}

// ---- Redraw lock

void TMorvaEditorBase::BeginDrawLock() {
    // The lock is one level deep: a second call does nothing, and the first EndDrawLock releases
    // it however many calls came before.
    if (FDrawLockCount > 0)
        return;
    viewport()->setUpdatesEnabled(false);
    FDrawLockCount = 1;
    Lines()->BeginUpdate();
}

void TMorvaEditorBase::EndDrawLock(bool Force) {
    if (FDrawLockCount == 0 && !Force)
        return;
    // Remembered so that EndUpdate is called only to match a BeginUpdate. Force turns the
    // viewport's updates back on even when no lock is held.
    const bool locked = FDrawLockCount > 0;
    FDrawLockCount = 0;
    if (locked)
        Lines()->EndUpdate();
    viewport()->setUpdatesEnabled(true);
    if (isVisible())
        viewport()->update();
}

// ---- Scrolling

void TMorvaEditorBase::ScrollCaretToCenter() {
    if (!HandleAllocated() || IsDestroying())
        return;
    const int half = VisibleRowCount() / 2;
    // With the caret in row 100 and 40 visible rows, the top row becomes 80; near the start it
    // stops at 0. The view stays put when fewer than half a window of rows follows the top row.
    if (GetRowCount() >= TopRow() + half)
        SetTopRow(std::clamp(Row() - half, 0, GetRowCount()));
}

int TMorvaEditorBase::FilterScrollRows(int Rows) {
    if (FUsePreview && Rows > 0 && GetRowCount() - TopRow() < VisibleRowCount())
        return 0;
    return TEditor::FilterScrollRows(Rows);
}

// With 100 rows and 30 visible, the preview stops at top row 70, and normal editing at 71, which
// leaves one row free below the text. The inner max keeps the upper bound from falling below 0 for
// a short text, as std::clamp requires.
int TMorvaEditorBase::ValidRow(int Row) {
    const int last = GetRowCount() - VisibleRowCount();
    if (FUsePreview)
        return std::clamp(Row, 0, std::max(0, last));
    if (FScrollBeyondEnd)
        return TEditor::ValidRow(Row);
    return std::clamp(Row, 0, std::max(0, last + 1));
}

int TMorvaEditorBase::GetVScrollMax() {
    return FScrollBeyondEnd ? TEditor::GetVScrollMax() : std::max(VisibleRowCount(), GetRowCount());
}

void TMorvaEditorBase::DoTopColChange() {
    InvalidateRows(TopRow(), TopRow() + VisibleRowCount());
    TEditor::DoTopColChange();
}

// ---- Marks and hooks

void TMorvaEditorBase::ClearAllRowMarks() {
    // Writes the whole mark mask of each row, so bookmarks go too.
    for (int row = 0; row < GetRowCount(); ++row)
        SetRowMarks(row, 0);
    Invalidate();
}

QColor TMorvaEditorBase::RowBkColor(int) { return Color(); }

bool TMorvaEditorBase::FindMarkStateDiffers(bool Visible) {
    return Visible != FExMarks->FindMark()->Visible();
}

void TMorvaEditorBase::FindMarkVisibleHook(bool Visible) {
    if (FExMarks->FindMark()->Visible() == Visible)
        return;
    FExMarks->FindMark()->SetVisible(Visible);
    if (OnFindMarkChanged)
        OnFindMarkChanged(this);
}

void TMorvaEditorBase::ImeNotifyHook() {
    TEditor::ImeNotifyHook();
    if (OnIMEChange)
        OnIMEChange(this);
}

void TMorvaEditorBase::ShowCaretNow() {
    if (!AlwaysCaretHide)
        TEditor::ShowCaretNow();
}

// ---- Vertical lines

void TMorvaEditorBase::DrawVerticalLine(QPainter& Painter, const TVerticalLine& Line) {
    const int x = ColumnX(Line.Position());
    // A column scrolled to the left of the text area is skipped, or its line would run through the
    // margin.
    if (!Line.Visible() || x < GetLeftMargin())
        return;
    Painter.fillRect(QRect(x, GetTopMargin(), 1, viewport()->height() - GetTopMargin()), Line.Color());
}

void TMorvaEditorBase::DrawVerticalLines(QPainter& Painter) {
    for (int i = 0; i < FVerticalLines->Count(); ++i)
        DrawVerticalLine(Painter, *FVerticalLines->Items(i));
}

void TMorvaEditorBase::DrawAllLines(QPainter& Painter) {
    DrawVerticalLines(Painter);
    const int top = GetTopMargin(), height = viewport()->height() - top, left = GetLeftMargin();
    if (CobolMode) {
        for (const int x : {ColumnX(kCobolIndicatorCol) - 1, ColumnX(kCobolEndCol)})
            if (x >= left)
                Painter.fillRect(QRect(x, top, 1, height), CobolColor);
    }
    // Guide lines differ from the other vertical lines: they start at the viewport's top edge
    // rather than below the top margin, stand one pixel left of their column, and ignore their own
    // colour.
    if (FGuideLines) {
        for (int i = 0; i < FGuideLines->Count(); ++i) {
            const TVerticalLine* line = FGuideLines->Items(i);
            const int x = ColumnX(line->Position()) - 1;
            if (line->Visible() && x >= left)
                Painter.fillRect(QRect(x, 0, 1, viewport()->height()), FVerticalLineColor);
        }
    }
}

void TMorvaEditorBase::DrawAllLinesNow() {
    if (QPainter* painter = Canvas().Painter)
        DrawAllLines(*painter);
}

void TMorvaEditorBase::paintEvent(QPaintEvent* Event) {
    // The pair is looked up before the rows are painted, so that they are drawn with current
    // bracket positions. The vertical lines come last, with a painter opened after the base class
    // has finished.
    FParenFound = Kakko() && FindBracketPairAtCaret();
    TEditor::paintEvent(Event);
    QPainter painter(viewport());
    DrawAllLines(painter);
}

void TMorvaEditorBase::DoCaretMoved() {
    TEditor::DoCaretMoved();
    RepaintCaretRowAfterMove();
    UpdateBracketPairAfterMove();
}

void TMorvaEditorBase::DrawUnderline(int Row) {
    TEditor::DrawUnderline(Row);
    DrawAllLinesNow();
}

void TMorvaEditorBase::DoDrawLine(const std::string& LineStr, int X, int Y, int Index, QRect& ARect, bool Selected) {
    // Drawn before the text so that the characters lie over the lines.
    DrawAllLinesNow();
    TEditor::DoDrawLine(LineStr, X, Y, Index, ARect, Selected);
    PaintRowDecorations(ARect, X, Selected, Index, GetExpandedRowString(Index), Y);
}
