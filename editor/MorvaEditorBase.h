#pragma once
// The document editor's first layer over the editor control: the document's file name, encoding and
// line end, the last error texts, a synchronous load of a whole file and the text and checks that
// saving uses.
#include "editor/DocumentDecode.h"
#include "engine/Editor.h"
#include "editor/MorvaEditorExMarks.h"
#include "editor/search/SearchInfo.h"
#include "platform/TStringList.h"
#include "editor/VerticalLines.h"

#include <QBuffer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The first ten lines of an editor's text (fewer when it has fewer), each followed by CR LF; empty
// for no editor.
std::string GetFirstLinesText(const TEditor* Editor);

struct TEditorViewPos {
    int Row = 0, Col = 0, TopRow = 0, TopCol = 0;
};

// One bracket of the pair matched at the caret: its row, its 1-based byte index in the row's text and
// the bracket itself.
struct TParenInfo {
    int Row = 0;
    int Index = 0;
    std::string Text;
};

class TMorvaEditorBase : public TEditor {
    Q_OBJECT
    Q_PROPERTY(bool AlwaysCaretHide MEMBER AlwaysCaretHide)
    Q_PROPERTY(bool AutoWrap READ AutoWrapActive WRITE SetAutoWrapMode)
    Q_PROPERTY(QColor CobolColor MEMBER CobolColor)
    Q_PROPERTY(bool CobolMode MEMBER CobolMode)
    Q_PROPERTY(bool DrawHitColor MEMBER DrawHitColor)
    Q_PROPERTY(bool DrawHitUnderLine MEMBER DrawHitUnderLine)
    Q_PROPERTY(TMorvaEditorExMarks* ExMarks READ ExMarks WRITE SetExMarks)
    Q_PROPERTY(bool Kakko READ Kakko WRITE SetKakko)
    Q_PROPERTY(bool KakkoBold MEMBER KakkoBold)
    Q_PROPERTY(QColor KakkoColor READ KakkoColor WRITE SetKakkoColor)
    Q_PROPERTY(bool NulltoSpace MEMBER NulltoSpace)
    Q_PROPERTY(bool ParenComment MEMBER ParenComment)
    Q_PROPERTY(QColor SeigyoBackColor MEMBER SeigyoBackColor)
    Q_PROPERTY(bool SmartIndent MEMBER SmartIndent)
    Q_PROPERTY(bool UsePreview READ UsePreview WRITE SetUsePreview)
    Q_PROPERTY(QColor VerticalLineColor READ VerticalLineColor WRITE SetVerticalLineColor)
    Q_PROPERTY(TVerticalLines* VerticalLines READ VerticalLines WRITE SetVerticalLines)
public:
    // The two COBOL column lines stand at these 0-based columns.
    static constexpr int kCobolIndicatorCol = 7, kCobolEndCol = 72;

    explicit TMorvaEditorBase(QWidget* Parent = nullptr);

    bool AlwaysCaretHide = false;
    QColor CobolColor = QColor(0xC0, 0xC0, 0xC0);
    bool CobolMode = false;
    bool DrawHitColor = true;
    bool DrawHitUnderLine = true;
    bool KakkoBold = false;
    bool NulltoSpace = true;   // NUL bytes of a loaded file become blanks before decoding
    bool ParenComment = true;
    QColor SeigyoBackColor = Qt::black;
    bool SmartIndent = true;
    bool CanTripleClick = true;
    bool ReconvertEnabled = true;   // the input method may reconvert the selection
    std::function<void(TMorvaEditorBase*)> OnChangedAfter, OnFindMarkChanged, OnIMEChange;
    std::function<void(TMorvaEditorBase*)> OnParenInfoChange, OnTripleClick;
    // Asked before the caret row is repainted; setting IsNeedDraw asks for the repaint.
    std::function<void(TMorvaEditorBase*, bool& IsNeedDraw)> OnAllDrawEvent;

    int FLineNumberBase = 1;     // with own line numbering, row i shows FLineNumberBase + i + 1
    bool FPlainRows = false;     // no caret-row background, no underline handling, no ruler clicks
    bool FZeroTopLine = false;   // a bar over every digit zero
    bool FRulerClickLines = true; // a click on the ruler toggles a guide line
    // The file-type settings applied to the document: their 1-based index (0: the standard settings),
    // and whether they were chosen by hand rather than by the extension. Kept for the main window.
    int FExtPrefsIndex = 0;
    bool FExtPrefsFixed = false;
    // A row carrying each numbered bookmark 0-9, -1 for none; filled by IndexBookmarks.
    std::array<int, 10> FBookmarkRows{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    // ---- Published property accessors
    TMorvaEditorExMarks* ExMarks() const { return FExMarks; }
    void SetExMarks(const TMorvaEditorExMarks* Value) { FExMarks->Assign(Value); }
    bool Kakko() const { return FExMarks->ParenMark()->Visible(); }
    void SetKakko(bool Value) { FExMarks->ParenMark()->SetVisible(Value); }
    QColor KakkoColor() const { return FExMarks->ParenMark()->Color(); }
    void SetKakkoColor(const QColor& Value) { FExMarks->ParenMark()->SetColor(Value); }
    bool UsePreview() const { return FUsePreview; }
    // Preview mode: no word wrap, no caret ever, no bracket mark; off gives the opposite of each.
    void SetUsePreview(bool Value);
    QColor VerticalLineColor() const { return FVerticalLineColor; }
    // Colours the first vertical line and every guide line; an invalid colour changes nothing.
    void SetVerticalLineColor(const QColor& Value);
    TVerticalLines* VerticalLines() const { return FVerticalLines; }
    void SetVerticalLines(const TVerticalLines* Value) { FVerticalLines->Assign(*Value); }
    // The guide lines: every tenth column and the columns clicked on the ruler; made on first use.
    TVerticalLines* GuideLines();
    void SetGuideLinesVisible(bool Visible);
    bool GuideLinesShown() const { return FGuideLinesShown; }

    // ---- Wrapping at the window width
    virtual bool AutoWrapActive() const { return FAutoWrap; }
    // Does nothing before the control has its window.
    virtual void SetAutoWrapMode(bool On);
    // Sets the wrap width to the window's and updates the scroll bars.
    virtual void ApplyAutoWrap();
    void UpdateEditorScrollBars();
    // The wrap width that fits the window, and the scroll bars that go with it.
    int WindowWrapWidth() const;
    TScrollStyle ScrollStyleForWidth() const;

    // ---- Select all that keeps the view; dropping the selection puts caret and view back
    void SelectAll() override;
    void CleanSelection() override;
    bool SelectAllActive() const { return FSelectAllActive; }

    // ---- Redraw lock: not counted, one end releases any number of begins
    void BeginDrawLock();
    void EndDrawLock(bool Force = false);
    bool DrawLocked() const { return FDrawLockCount > 0; }

    // Clears the row marks of every row.
    virtual void ClearAllRowMarks();
    // Fills FBookmarkRows: for each bookmark 0-9 the last row that carries it, -1 when none does.
    virtual void IndexBookmarks();
    // The rows the selection touches: 0 without one; a selection ending before the first byte of
    // its last row does not count that row.
    virtual int SelectedRowCount() const;

    // ---- Words under the mouse and at the caret
    // Selects the word under the mouse pointer; true when something got selected.
    virtual bool SelectWordAtMouse();
    // Drops a normal selection first, then selects the word at the caret.
    void SelectWordFromCaret() override;

    // ---- Bracket matching: the pair at the caret and the jump to the partner
    // Looks at the bracket right of the caret, then at the one left of it; fills the pair.
    bool FindBracketPairAtCaret();
    // The partner of the bracket at Index (1-based) of a row, at most 1000 rows away. A bracket
    // without a partner fires OnParenInfoChange.
    bool FindPartnerBracket(int Row, int Index);
    // Whether a bracket at a client point, or at Row and Col when UseRowCol, counts as code.
    virtual bool IsCodeBracketAt(QPoint Point);
    virtual bool IsCodeBracketAtPos(QPoint Point, int Row, int Col, bool UseRowCol);
    virtual bool IsCommentTokenKind(int Kind) const;
    // Moves the caret just left of the partner of the bracket at the caret.
    void JumpToMatchingBracket();
    virtual void DoParenInfoChange();
    bool ParenFound() const { return FParenFound; }
    const TParenInfo& OpenParen() const { return FOpenParen; }
    const TParenInfo& CloseParen() const { return FCloseParen; }

    // ---- Editing commands (each does nothing while its preconditions do not hold)
    virtual void SortSelection(bool Ascending);
    // The selection as logical lines; the last item ends at the selection end.
    virtual void GetSelectedLines(TStrings& Lines);
    // The selection row by row; an empty item more when it ends before the first byte of its last row.
    void GetSelectedRows(TStrings& Lines);
    virtual void SelTextToLines(TStrings& Lines);
    void TabsToSpacesInSelection();
    void SpacesToTabsInSelection();
    // Whole-text conversions; with CountOnly only the changed lines are written and their number returned.
    int TabsToSpacesAll(bool CountOnly);
    int IndentToTabsAll(bool CountOnly);
    void TrimSpacesBeforeCaret();
    void TrimSpacesAfterCaret();
    void DeleteToLineStart();
    void DeleteToLineEnd();
    void DeleteCurrentRow();
    void SelectCurrentRow();
    void SelectCurrentRowText();
    // Selects the word at the caret, stepping left over blanks and lone quote marks.
    void SelectTokenAtCaret();
    std::string GetTokenAtCaret();
    void SetBoxSelection(bool On, bool FreeCaret);
    int GetSelStartRow() const;
    // The items joined by CR LF replace the selection; as a box in box mode unless ForceNormal.
    void InsertStrings(const TStrings& Lines, bool ForceNormal);
    // Unicode and Shift-JIS text, and in box mode both box markers.
    void CopyToClipboard() override;
    void UndoAll();
    int FindFirstMarkedRow(int Mark) const;
    void GotoNextBookmark();
    void GotoPrevBookmark();
    void ClearRowMarkRange(int FirstMark, int LastMark);
    void ScrollToCaret();
    // Carries a caret position of a view without wrapping over to this view's rows.
    void SetCaretUnwrapped(int Row, int Col);
    // A row and 1-based byte index of its logical line to the row holding the byte and its column.
    void LineColToRowCol(int& Row, int& Col) const;
    void FocusEditorCaretNearBottom();
    bool CanStartSelDrag(bool Flag, Qt::KeyboardModifiers Modifiers, int X);
    bool IsInSelection(int Row, int Col) override;

    // ---- Scrolling
    void ScrollCaretToCenter();
    void SetScrollBeyondEnd(bool Value) { FScrollBeyondEnd = Value; }

    // ---- Drawing of the vertical lines, COBOL lines and guide lines over the text area
    virtual void DrawVerticalLine(QPainter& Painter, const TVerticalLine& Line);
    virtual void DrawVerticalLines(QPainter& Painter);
    // The x of a column in the text area, scrolled.
    int ColumnX(int Col) const { return GetLeftMargin() + Col * CharWidth() - HScrollPixels(); }

    // ---- What is painted over each row after the control drew its text. The painters draw only
    // during a paint and only inside the rectangle given; Text is the row's display text (tabs
    // expanded), X the x of its first column.
    virtual void PaintRowDecorations(const QRect& Rect, int X, bool Selected, int Row, const std::string& Text, int Y);
    // A full-width space's frame; without Whole only its right half (the left half is scrolled away).
    virtual void DrawDBSpaceMark(int X, int Y, bool Whole);
    virtual void DrawHitUnderline(int X1, int X2, int Y);
    virtual void DrawHitText(const QRect& Rect, int X, std::string_view Text);
    virtual void DrawLineNumber(int Row, const QRect& Rect, int Y, int X);
    virtual void DrawColoredChar(int X, int Y, const QColor& Colour, bool Selected, const QRect& Rect,
                                 std::string_view Text);
    virtual void PaintRowBackground(const QRect& Rect, int X, const QColor& Colour, int Row, const std::string& Text,
                                    int Y);
    virtual void PaintSelectedRow(const QRect& Rect, int X, const QColor& Colour, int Row, const std::string& Text,
                                  int Y);
    // One bracket of the pair at the caret; Index is its 1-based byte index in the row.
    virtual void DrawBracket(int Row, int X, int Index, bool Selected, std::string_view Text, int Y);
    virtual void DrawPlatformDependentChar(const QRect& Rect, int X, std::string_view Text);
    virtual void DrawSpaceMark(int X, int Y, int Row, bool Selected);
    virtual void DrawZeroTopLine(int X, int Y, bool Selected, const QRect& Rect, std::string_view Text);
    virtual void DrawDoubleByteChar(int X, int Y, bool Selected, const QRect& Rect, std::string_view Text);

    // Whether the 1-based byte Index of a row lies in a find hit (or a highlight hit) that is shown.
    virtual bool IsInFindHit(int Row, int Index);
    virtual bool IsInHighlightHit(int Row, int Index);

    // ---- Logical lines by row
    int FirstRowOfLine(int Row) const;
    int LastRowOfLine(int Row) const;
    // The text of the logical line that holds the row, without its line break.
    std::string LineTextOfRow(int Row) const;
    // Whether the logical line ends in a line break, the last line of a text that ends in one too.
    bool LineHasBreak(int Row) const { return GetRowAttribute(LastRowOfLine(Row)) == 0; }

    // ---- Hits of the find text and of the highlight text in one logical line, 1-based in the line.
    // The search layers fill them; the base finds none.
    virtual int CollectRowHits(int) { return 0; }
    virtual int CollectHighlightHits(int) { return 0; }
    virtual void ClearHits() {}
    std::vector<TSearchInfo> FHitList;
    std::vector<TSearchInfo> FHighlightHits;

    // ---- Document state
    QString FFileName;          // empty: untitled
    std::uint8_t FEncoding = 0; // editor encoding code
    std::uint8_t FDetectedEncoding = 0;
    int FLineEnd = 0;           // 1 CR LF, 2 CR, 3 LF, 0 none found
    JisKana FJisKana = JisKana::FullWidth; // how the JIS file carried half-width katakana
    std::size_t FLoadLossCount = 0;        // characters the load could not give as they were ("?")
    QString FErrorText, FShortErrorText;
    bool FLoading = false;
    int FLoadedLineCount = 0;
    // What the last load's decoding met: NUL characters turned into blanks, and characters without a
    // Shift-JIS form turned into "?". A text with either would not write back as the file it came from.
    std::size_t FLoadNullCount = 0;
    bool FLoadUnmappable = false;
    int FMaxReadSize = 0;
    bool FDelTabSpace = false;
    bool FDetectUTF7 = false;
    bool FCheckUnicode = true;
    int FFileAge = 0;
    bool FAutoWrap = false; // wrap at the window width

    // Free bytes on the storage of a file name; replaceable for tests. -1: unknown (the check passes).
    std::function<qint64(const QString& FileName)> FreeSpaceProbe;

    // Loads the file synchronously: at most Limit bytes (0: all), in encoding Encoding (9 detects).
    // False with FErrorText and FShortErrorText on failure; the text is then unchanged.
    virtual bool LoadFile(const QString& FileName, std::uint8_t Encoding, qint64 Limit);
    // A file's text in an encoding (9: by automatic detection), without touching the document or its
    // encoding and line end.
    bool ReadFileAsText(const QString& FileName, QString& Text, std::uint8_t Encoding = 9);

    // ---- Text as a whole
    // Replaces every line; a text not ending in a line break leaves its last row without a line end.
    void SetText(const std::string& Text);
    // The same, dropping a final CR LF when the present text ends without a line break.
    void SetTextFromReplace(std::string Text);
    bool EndsWithLineBreak() const;
    // The whole text with CR LF line breaks; a last line without a line end gets none.
    virtual std::string GetDocumentText(bool ForSaving) const;

    // ---- The text as streams and lists; the caller owns what is returned
    // Every line followed by CR LF, the last included; positioned at 0.
    virtual std::unique_ptr<QBuffer> CreateTextStream() const;
    // The same, but the last line gets its CR LF only when the text ends with a line break.
    virtual std::unique_ptr<QBuffer> CreateExactTextStream() const;
    // A new list of the lines.
    std::unique_ptr<TStringList> CreateLineList() const;
    // The file's bytes in a new stream at position 0; on failure Ok is false, the stream is empty and
    // Error, when given, receives the system's error code.
    virtual std::unique_ptr<QBuffer> LoadFileToStream(const QString& FileName, bool& Ok, int* Error = nullptr);

    // ---- Saving helpers
    // Replaces the contents of Stream (a buffer or a file) by the text with LineEnd line ends. False
    // with FErrorText when the storage of FileName lacks twice the text's size (the stream then keeps
    // its contents) or the write fails.
    bool SaveToStreamAnsi(QIODevice& Stream, const QString& FileName, int LineEnd, bool ForSaving);
    // Cuts the CR LF that ends a written stream of more than 2 bytes when the text itself does not
    // end with a line break (a stream written with a line end after every line).
    void TrimTrailingCRLF(QBuffer& Stream) const;
    // Enough free space for a write of Bytes bytes: at least twice as many, or a network file system.
    bool HasFreeSpaceFor(const QString& FileName, qint64 Bytes) const;
    virtual bool VerifySavedFile(const QString& FileName);
    QString GetSaveErrorText(const QString& FileName, int SystemError) const;
    void SetFileErrorText(const QString& FileName, int SystemError);
    // Expands the tabs of lines whose indentation ends in a tab, and trims trailing blanks.
    virtual void CleanLinesForSave(bool ExpandIndentTabs, bool TrimTrailing);

    QString GetLineEndNameW() const;
    QString GetEncodingNameW() const;
    TEditorViewPos SaveViewPos() const;
    void RestoreViewPos(const TEditorViewPos& Pos, bool CaretOnly);

protected:
    void DoChange() override;
    // The engine's event, then the caret-row repaint and the bracket-pair update.
    void DoCaretMoved() override;
    // Repaints the old and new caret rows (or their underline) as the marks in force need.
    void RepaintCaretRowAfterMove();
    // Own line numbers, the bookmark images and the marks the control draws at the ends of rows.
    bool UpdateLeftbarColumn() override;
    int UpdateLeftbarWidth() override;
    void InvalidateLeftbarRows(int StartRow, int EndRow) override;
    void DrawImagebar(int StartRow, int EndRow) override;
    // The marks the image bar draws for a row: all of its row marks.
    virtual TRowMarks ImagebarMarks(int Row) const;
    void DrawEofMark(int X, int Y) override;
    void DrawSelectedRetMark(int X, int Y) override;
    void DrawSelectedWrapMark(int X, int Y) override;
    // A press and release on the ruler toggle a guide line instead of moving the caret.
    bool MouseDownHook(int X, int Y) override;
    bool MouseUpHook(int X, int Y) override;
    void MouseUpAction(int X, int Y) override;
    void EraseRulerMark(int Col) override;
    // Finds the bracket pair at the caret again and repaints what it changed.
    void UpdateBracketPairAfterMove();
    void paintEvent(QPaintEvent* Event) override;
    bool viewportEvent(QEvent* Event) override;
    // Every vertical-line kind, in drawing order; with a painter from the paint or a painter of its own.
    void DrawAllLines(QPainter& Painter);
    void DrawAllLinesNow();
    void DrawUnderline(int Row) override;
    void DoDrawLine(const std::string& LineStr, int X, int Y, int Index, QRect& ARect, bool Selected) override;
    void DoTopColChange() override;
    QColor RowBkColor(int Row) override;
    bool FindMarkStateDiffers(bool Visible) override;
    void FindMarkVisibleHook(bool Visible) override;
    void ShowCaretNow() override;
    void ImeNotifyHook() override;
    QVariant inputMethodQuery(Qt::InputMethodQuery Query) const override;
    int FilterScrollRows(int Rows) override;
    int ValidRow(int Row) override;
    int GetVScrollMax() override;
    virtual TMorvaEditorExMarks* CreateExMarks();

    TMorvaEditorExMarks* FExMarks = nullptr;
    // The bracket pair shown at the caret, the rows of an earlier pair still to repaint (-1: none) and
    // the throttle of the full repaint after text changes.
    TParenInfo FOpenParen, FCloseParen;
    bool FParenFound = false;
    int FPrevParenRows[2] = {0, 0};
    int FParenRedrawCount = 0;
    bool FChangedSinceParen = false;
    int FLastCaretRow = 0;       // the row last painted as caret row
    TVerticalLines* FVerticalLines = nullptr;
    TVerticalLines* FGuideLines = nullptr;
    QColor FVerticalLineColor = QColor(0xC0, 0xC0, 0xC0);
    bool FGuideLinesShown = false;
    std::string FHighlightText;  // a second text shown in the syntax-word colours
    bool FHighlightEnabled = false;

    // ---- Steps of the row decorations
    QColor HitBackground() const;
    // The selection's background (the hit's while the selection is a search hit), else Fallback.
    QColor SelectionBackground(const QColor& Fallback) const;
    // Bytes of the row's logical line before the row.
    int RowLineOffset(int Row) const;
    // The hits of a list that overlap the row, in their colours (Highlight: the syntax-word colours)
    // when DrawText, underlined when Underline.
    // The row's find or highlight hits for painting: a search that gives up there finds nothing
    // (the find itself tells the user), so no exception reaches the paint.
    const std::vector<TSearchInfo>& PaintedFindHits(int Row);
    const std::vector<TSearchInfo>& PaintedHighlightHits(int Row);
    void PaintHits(const std::vector<TSearchInfo>& Hits, const QRect& Rect, int X, int Row, const std::string& Text,
                   bool DrawText, bool Highlight, bool Underline);
    void PaintByteMarks(const QRect& Rect, int X, bool Selected, int Row, int Y);
    void PaintUnderlineGap(const QRect& Rect, int X, int Row, const std::string& Text);
    void DrawTabMark(int X, int Y, const QRect& Rect);
    void DrawControlMark(int X, int Y, const QRect& Rect, char Code);
    void DrawHighlightText(const QRect& Rect, int X, std::string_view Text);
    void DrawCharCell(int X, int Y, const QRect& Rect, std::string_view Text, const QColor& Colour,
                      const QColor& Background, TFountainColor::TFontStyles Style);
    // The tokens of a row over what is already there, in their colours or all in Forced.
    void DrawRowTokensOver(const QRect& Rect, int X, int Row, const std::string& Text, int Y, const QColor* Forced);
    void FillSelectedMarkCell(int X, int Y);
    bool IsRulerClickPoint(int X, int Y) const;
    // Removes the visible guide line at a column, or adds one.
    void ToggleGuideLine(int Col);
    bool FUsePreview = false;
    bool FScrollBeyondEnd = false;
    bool FSelectAllActive = false;
    bool FSelectingAll = false;
    TEditorViewPos FSavedViewPos;
    int FDrawLockCount = 0;
    // The tolerance rectangle and time of the last double click (0: none), for the triple click.
    QRect FDblClickRect;
    qint64 FDblClickTick = 0;
    // Smart indent: Enter after "{" and "}" on a blank line; the key then needs no more handling.
    bool SmartIndentKey(QKeyEvent* Event);
    bool SmartIndentActive() const;
    bool OutdentClosingBrace();
    void InsertIndentLevel();
    // Scans from the bracket at byte Pos of Row for its partner, counting nested pairs, and records
    // the partner in Found.
    bool ScanForPartner(int Row, int Pos, char Bracket, char Partner, bool Forward, TParenInfo& Found);
    void RepaintParenRows();
    // Command helpers: each line of the selection converted in place; every line of the text
    // converted (with CountOnly only the changed lines written, their number returned); a byte range
    // of the caret row replaced; the caret to the next bookmarked row in Step's direction.
    void ConvertSelectedLines(const std::function<std::string(const std::string&)>& Convert);
    // A line converter appends the converted line to its second argument.
    using TLineConverter = std::function<void(std::string_view Line, std::string& Out)>;
    int ConvertAllLines(bool CountOnly, const TLineConverter& Convert);
    void ConvertEveryLine(const TLineConverter& Convert);
    // Every line of the text through Convert, into Lines: a line of one row that stays as it is as a
    // view of its row, the others as views into Buffer. Valid until the text or Buffer changes.
    void ConvertLinesOf(const TLineConverter& Convert, std::vector<std::string_view>& Lines, std::string& Buffer);
    int ConvertChangedLines(const TLineConverter& Convert);
    void ReplaceInCaretRow(int From, int To, const std::string& Text);
    void GotoBookmark(int Step);
    // The scratch list of the selection conversions.
    TStringList FScratchLines;
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    // Steps shared by LoadFile and ReadFileAsText: detection into FEncoding and FDetectedEncoding,
    // decoding into Text. False with the error texts set.
    bool DecodeFile(const QString& FileName, std::uint8_t Encoding, qint64 Limit, TDecodedDocument& Decoded);
};
