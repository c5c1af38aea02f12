#pragma once
// The editor control: one view of a Shift-JIS text held in a row store that several controls may
// share (the two panes of a split document). It owns its option objects, the logical-line face of
// the store (Lines) and the repainter of its rows; descendants extend it only through its virtual
// operations and a few switches.
//
// A control works the same with or without a window on screen: HandleAllocated() tells which, and
// every step that needs the window's geometry checks it, so headless code runs the same paths.
#include "engine/ByteOffsetIndex.h"
#include "engine/EditorBars.h"
#include "engine/EditorCanvas.h"
#include "engine/EditorCaret.h"
#include "engine/EditorMarks.h"
#include "engine/EditorPopupMenu.h"
#include "engine/EditorRuler.h"
#include "engine/EditorScreenStrings.h"
#include "engine/EditorSpeed.h"
#include "engine/EditorView.h"
#include "engine/EditorViewInfo.h"
#include "engine/EditorWrap.h"
#include "engine/EngineSearchOptions.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QByteArrayList>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QMimeData;
class QTimer;
class TEditorScreen;
class TFountainParser;
class TEditorStrings;
class TEditorPreedit;

class TEditor : public QAbstractScrollArea, public TEditorView {
    Q_OBJECT
public:
    enum TBorderStyle { bsNone, bsSingle };
    Q_ENUM(TBorderStyle)
    enum TEditorHitStyle { hsSelect, hsDraw, hsCaret };
    Q_ENUM(TEditorHitStyle)
    enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
    Q_ENUM(TScrollStyle)
    enum TScrollbarSumOption { mvFixSize, mvAutoSize };
    Q_ENUM(TScrollbarSumOption)

private:
    Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(TEditorCaret* Caret READ Caret WRITE SetCaret)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TFountain* Fountain READ Fountain WRITE SetFountain)
    Q_PROPERTY(QFont Font READ font WRITE SetEditorFont)
    Q_PROPERTY(TEditorHitStyle HitStyle READ HitStyle WRITE SetHitStyle)
    Q_PROPERTY(TEditorImagebar* Imagebar READ Imagebar WRITE SetImagebar)
    Q_PROPERTY(QObject* ImageDigits READ ImageDigits WRITE SetImageDigits)
    Q_PROPERTY(QObject* ImageMarks READ ImageMarks WRITE SetImageMarks)
    Q_PROPERTY(QByteArrayList Lines READ LinesList WRITE SetLinesList)
    Q_PROPERTY(TEditorMarks* Marks READ Marks WRITE SetMarks)
    Q_PROPERTY(TEditorMargin* Margin READ Margin WRITE SetMargin)
    Q_PROPERTY(TEditorLeftbar* Leftbar READ Leftbar WRITE SetLeftbar)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QByteArrayList ReserveWordList READ ReserveWordList WRITE SetReserveWordList)
    Q_PROPERTY(TEditorRuler* Ruler READ Ruler WRITE SetRuler)
    Q_PROPERTY(TScrollStyle ScrollBars READ ScrollBars WRITE ShowScrollBars)
    Q_PROPERTY(TEditorSpeed* Speed READ Speed WRITE SetSpeed)
    Q_PROPERTY(int UndoListMax READ UndoListMax WRITE SetUndoListMax)
    Q_PROPERTY(TEditorViewInfo* View READ View WRITE SetView)
    Q_PROPERTY(bool WantReturns MEMBER WantReturns)
    Q_PROPERTY(bool WantTabs MEMBER WantTabs)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(TEditorWrapOption* WrapOption READ WrapOption WRITE SetWrapOption)
    Q_PROPERTY(int RowMargin MEMBER RowMargin)
    Q_PROPERTY(TScrollbarSumOption ScrollbarSumOption READ ScrollbarSumOption WRITE SetScrollbarSumOption)

public:
    // Event handlers: each fires only when assigned.
    using TNotifyHandler = std::function<void(TEditor* Sender)>;
    using TDrawLineEvent = std::function<void(TEditor* Sender, const std::string& LineStr, int X, int Y,
                                              int Index, QRect& ARect, bool Selected)>;
    using TSelectionChangeEvent = std::function<void(TEditor* Sender, bool Selected)>;
    using TRowChangeEvent = std::function<void(TEditor* Sender, int OldRow, int NewRow)>;
    // After the control has handled a mouse move over its text area (X, Y in the text area), so
    // that the owner's cursor rule wins over the control's own.
    using TMouseMoveEvent =
        std::function<void(TEditor* Sender, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y)>;

    static constexpr int MaxCol = 32769;        // the caret column never passes this
    static constexpr int MaxLineColumns = 32768; // column attribute strings stop here without wrap

    explicit TEditor(QWidget* Parent = nullptr);
    ~TEditor() override;

    // ---- Window state
    // True once the control has its window; until then property changes only store values.
    bool HandleAllocated() const;
    // Makes the window now (what showing the control does), and with it the metrics and scroll bars.
    void CreateHandle();
    bool IsLoading() const override { return FLoading; }
    bool IsDestroying() const override { return FDestroying; }
    bool Focused() const override;
    // Streaming brackets: while loading, wrap changes only record their values; Loaded applies them.
    void BeginLoading() { FLoading = true; }
    virtual void Loaded();

    // ---- Published properties
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TEditorCaret* Caret() const { return FCaret; }
    void SetCaret(const TEditorCaret* Value) { FCaret->Assign(Value); }
    QColor Color() const { return FColor; }
    void SetColor(const QColor& Value);
    void SetEditorFont(const QFont& Value);
    TFountain* Fountain() const { return FFountain; }
    void SetFountain(TFountain* Value);
    TEditorHitStyle HitStyle() const { return FHitStyle; }
    void SetHitStyle(TEditorHitStyle Value);
    TEditorImagebar* Imagebar() const { return FImagebar; }
    void SetImagebar(const TEditorImagebar* Value) { FImagebar->Assign(Value); }
    QObject* ImageDigits() const { return FImageDigits; }
    void SetImageDigits(QObject* Value) { SetImageList(FImageDigits, Value); }
    QObject* ImageMarks() const { return FImageMarks; }
    void SetImageMarks(QObject* Value) { SetImageList(FImageMarks, Value); }
    TEditorStrings* Lines() const { return FLines.get(); }
    // Assigns the given lines into the store (not through Lines), then refreshes every view.
    void SetLines(const TStrings& Value);
    TEditorMarks* Marks() const { return FMarks; }
    void SetMarks(const TEditorMarks* Value) { FMarks->Assign(Value); }
    TEditorMargin* Margin() const { return FMargin; }
    void SetMargin(const TEditorMargin* Value) { FMargin->Assign(Value); }
    TEditorLeftbar* Leftbar() const { return FLeftbar; }
    void SetLeftbar(const TEditorLeftbar* Value) { FLeftbar->Assign(Value); }
    TEditorPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TEditorPopupMenu* Value) { FPopupMenu = Value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    // The reserved words of View's own scheme (never of an assigned Fountain), as the bytes they are.
    QByteArrayList ReserveWordList() const;
    void SetReserveWordList(const QByteArrayList& Value);
    TEditorRuler* Ruler() const { return FRuler; }
    void SetRuler(const TEditorRuler* Value) { FRuler->Assign(Value); }
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void ShowScrollBars(TScrollStyle Value);
    TEditorSpeed* Speed() const { return FSpeed; }
    void SetSpeed(const TEditorSpeed* Value) { FSpeed->Assign(Value); }
    int UndoListMax() const;
    void SetUndoListMax(int Value);
    TEditorViewInfo* View() const { return FView; }
    // Assigns into the owned view info, then scrolls to the caret.
    void SetView(const TEditorViewInfo* Value);
    bool WordWrap() const { return FScreenStrings->WordWrap(); }
    void SetWordWrap(bool Value) { FScreenStrings->SetWordWrap(Value); }
    TEditorWrapOption* WrapOption() const { return &FScreenStrings->WrapOption(); }
    void SetWrapOption(const TEditorWrapOption* Value) { FScreenStrings->WrapOption().Assign(Value); }
    TScrollbarSumOption ScrollbarSumOption() const { return FScrollbarSumOption; }
    void SetScrollbarSumOption(TScrollbarSumOption Value);

    bool WantReturns = true;
    bool WantTabs = true;
    // Inside a dialog the editor is one control among others: Tab is text only in an editor the user
    // can write in, Ctrl+Tab and Ctrl+Shift+Tab always move on, and Esc goes to the dialog.
    bool InDialog() const;
    bool TabIsText() const;
    int RowMargin = 0; // rows kept between the caret and the top or bottom edge when scrolling to it

    TNotifyHandler OnCaretMoved, OnChange, OnSelectionModeChange, OnTopColChange, OnTopRowChange,
        OnWordWrapChanged;
    TDrawLineEvent OnDrawLine;
    TSelectionChangeEvent OnSelectionChange;
    TRowChangeEvent OnRowChange;
    TMouseMoveEvent OnMouseMove;

    // ---- Switches the owner or a descendant sets
    bool SmartHome = false;
    // Milliseconds a press on the selection must last before a move drags the selection.
    int SelDragDelay = 0;
    bool CopyIndent = false;
    int SpaceIndentMode = 0;
    bool SkipEmptyLineIndent = true;
    bool IgnoreFocusClick = false;
    bool ForceLeftbarArea = false;  // the left bar takes its width even when hidden
    bool WrapEndToNextRow = false;  // the end of a wrapping row counts as the start of the next
    bool DblClickSelecting = false; // a double click selected something (set by descendants)
    bool OwnLineNumbering = false;  // the left bar's numbers are drawn by a descendant, not here

    // ---- Run-time state
    int Row() const override { return FRow; }
    int Col() const override { return FCol; }
    int TopRow() const override { return FTopRow; }
    int TopCol() const { return FTopCol; }
    int PrevRow() const { return FPrevRow; }
    void SetRow(int Value) override;
    void SetCol(int Value) override;
    void SetTopRow(int Value) override;
    bool Modified = false;
    bool OverWrite() const { return FOverWrite; }
    void SetOverWrite(bool Value);
    int SelectionMode() const { return FSelectionMode; }
    void SetSelectionMode(int Value);
    int SelectionState() const { return FSelectionState; }
    int SelDragState() const { return FSelDragState; }
    // The pointer state over the text area: 0 over the text, 1 over the left margin, 2 over the top
    // margin, 3 over a selection that may be dragged, 4 dragging a selection, 5 dragging a copy.
    int CursorKind() const { return FCursorKind; }
    void SetCursorKind(int Kind);
    // The control's own cursor for a pointer state.
    QCursor KindCursor(int Kind) const;
    const TDelimiterSet& Delimiters() const { return FDelimiters; }
    int CharWidth() const { return FCharWidth; }
    int FontHeight() const { return FFontHeight; }
    int RowHeight() const override { return FRowHeight; }
    int VisibleRowCount() const { return FVisibleRowCount; }
    int HitCaretWidth() const { return FHitCaretWidth; }
    bool HitAsSelection = false;

    // Selection range in display rows and columns, and in store terms (byte indexes inclusive; the end
    // index is -1 when the selection ends at the start of its end row).
    int SelStartRow() const { return FSel.StartRow; }
    int SelEndRow() const { return FSel.EndRow; }
    int SelStartCol() const { return FSel.StartCol; }
    int SelEndCol() const { return FSel.EndCol; }
    int SelStrStartRow() const { return FSel.StrStartRow; }
    int SelStrEndRow() const { return FSel.StrEndRow; }
    int SelStrStartIndex() const { return FSel.StrStartIndex; }
    int SelStrEndIndex() const { return FSel.StrEndIndex; }

    // ---- Store
    TEditorScreenStrings& ScreenStrings() const { return *FScreenStrings; }
    std::shared_ptr<TEditorScreenStrings> SharedScreenStrings() const { return FScreenStrings; }
    TEditorScreen* Screen() const { return FScreen.get(); }

    // ---- Row queries (neutral values outside the store)
    int GetRowCount() const { return FScreenStrings->Count(); }
    int GetRows(int Row) const { return GetRowAttribute(Row); }
    std::string GetListString(int Row) const { return GetRowString(Row); }
    void GetRowAttributeData(int Row, TRowAttributeData& Data) const;
    TRowMarks GetRowMarks(int Row) const;
    void SetRowMarks(int Row, TRowMarks Marks);
    int GetRowHeight() const { return FRowHeight; }
    bool GetSelected() const { return FSelectionState == 2; }
    bool HasSelection() const override { return FSelectionState == 2 || FSelectionState == 3; }
    bool GetSelectedDraw() const;
    bool GetHitSelected() const { return FSelectionState == 3; }
    bool IsSelDragging() const { return FSelDragState == 2; }
    TEditorUndoObj& GetUndoObj() const { return FScreenStrings->UndoObj(); }
    // Shows a search hit of Length bytes from the caret, by HitStyle.
    void SetHitSelLength(int Length);

    // ---- Text positions
    std::string GetRowString(int Row) const;
    int GetRowAttribute(int Row) const;
    std::string GetExpandedRowString(int Row) const;
    int ExpandedRowLength(int Row) const;
    int LineToRow(int Line) const;
    int RowToLine(int Row) const;
    int LineStrIndex(int Row, int Col) const;
    int GetCaretStrIndex() const { return LineStrIndex(FRow, FCol); }
    int GetTextLength() const;
    // GetTextLength() == 0 without counting the whole text: stops at the first byte or line end.
    bool TextIsEmpty() const;
    std::string ExpandTabs(std::string_view Text) const;
    int ExpandedLength(std::string_view Text) const;
    std::string StrToAttributes(std::string_view Text) const;
    void StrToAttributes(std::string_view Text, std::string& Attributes) const override;
    static int StartColToIndex(std::string_view Attributes, int Position);
    static int EndColToIndex(std::string_view Attributes, int Position);
    int RowColToStrIndex(int Row, int Col) const;
    int LeadingBlankWidth(std::string_view Text) const;
    static std::string GetLeadingBlanks(std::string_view Text);
    std::string PrevLineIndent(int Row) const;
    // The column rule of this control: its tab width, its delimiters and, with word wrap, WrapByte.
    TColumnRule ColumnRule() const;

    // ---- Tokens and words at a point or at the caret (the caret's pixel place). Tokens come from the
    // colouring scheme's parser, words from the plain word scanner.
    std::string TokenFromPos(int X, int Y);
    int TokenKindFromPos(int X, int Y);
    std::string TokenFromCaret();
    int TokenKindFromCaret();
    int TokenKindFromPosNoBracket(int X, int Y);
    std::string WordFromPos(int X, int Y);
    std::string WordFromCaret();
    void SelectTokenFromPos(int X, int Y) { SelectTokenAtPos(X, Y, true, false); }
    void SelectTokenFromCaret();
    void SelectWordFromPos(int X, int Y) { SelectTokenAtPos(X, Y, false, false); }

    // ---- Byte offsets and selection text
    int GetSelStart() const;
    int GetSelLength() const;
    std::string GetSelText() const;
    void SelTextToStrings(TStrings& Strings) const;
    void SetSelStart(int Offset);
    void SetSelLength(int Length);
    void SetSelText(const std::string& Text) { SetSelTextBuf(Text); }
    int RowColToOffset(int FromRow, int Row, int Col) const;
    void MoveCaretByOffset(int Row, int Offset);
    // The caret's byte index in its row: Col less the tab filler before it, at most the row length.
    int CaretByteIndex(int Row, int Col) const;
    // Tells every control of the store of an edit just made through it: inside an update of the
    // store the edit is reported only when the update ends, and offsets asked for before then must
    // already know of it. Code that edits the store directly inside an update of its own calls it too.
    void StoreEdited();
    // Text of the rows, CR LF after each row that ends its line.
    std::string RowsToText() const { return FScreenStrings->GetRowsText(0, GetRowCount()).Text; }

    // ---- Selection (anchored at the caret, stretched to the caret)
    void InitSelection();
    void UpdateSelection();
    void SelectToCaret();
    void EndSelection();
    void CommitHitSelection();
    // Whole rows from the left margin: a click selects one, a drag extends over more.
    void SelectRow(int Row);
    void ExtendRowSelection(int Row);
    bool RowSelecting() const { return FRowSelecting; }
    // Dragging the selection with the mouse: armed by a press inside it, running after the first move.
    void ArmSelDrag();
    bool SelDragDelayPassed() const;
    void StartSelDrag(bool Copy);
    void EndSelDrag(bool InsideClient, bool Copy);
    void CancelSelDrag(bool EscDown);
    // Gives up an armed drag and keeps the selection: the text leaves the editor another way.
    void DisarmSelDrag();
    void DragSelectionTo(int Row, int Col);

    // ---- Editing: each operation is one replacement of rows and hence one undo step
    void InsertString(const std::string& Text);
    void ReplaceSelText(const std::string& Text) { SetSelText(Text); }
    void DeleteSelection();
    void DeleteRow(int Row);
    void Clear();
    // Tab (Space false) or Space (true) over a block of rows indents it; Force treats any caret as one.
    void InsertTab(bool Space, bool Force);
    void IndentBlockSoftTab();
    void IndentBlockBySpace();
    void IndentBlockByTab();
    void UnIndentBlock();
    void SetSkipEmptyLineIndent(bool Value) { SkipEmptyLineIndent = Value; }
    void MarkModified();
    // The selected rows with the selection cut out; each item's data word is the 1-based place of the cut.
    void SelectionRemainder(TEditorStringList& Rows) const;
    static std::string RowsToText(const TEditorStringList& Rows);

    // ---- Keyboard (Qt key events stand for the key-down and character messages)
    bool KeyRepeating = false;
    void WMKeyDown(int Key, Qt::KeyboardModifiers Modifiers, bool Repeat);
    void WMKeyUp();
    // Character codes 8 (Backspace), 9 (Tab), 13 (Enter), 32 (Space); other text goes to TypeText.
    void WMChar(int Code, Qt::KeyboardModifiers Modifiers);
    // Typed text: whole characters in code page 932; one without a code becomes "?" with a beep.
    void TypeText(const QString& Text);
    // One typed character as its Shift-JIS bytes; a lone lead byte is dropped.
    void TypeChar(std::string_view Bytes);
    // The beep for a typed character that the text cannot hold.
    virtual void Beep();

    // ---- Mouse
    QPoint MouseDownPoint() const { return FMouseDownPoint; }
    bool FocusClickPending() const { return FFocusClickPending; }
    void SetIgnoreFocusClick(bool Value);

    // ---- Virtual operations, in the order of the control's table
    virtual int UpdateImagebarWidth();
    virtual void CreateBarBitmaps();
    virtual void FreeBarBitmaps();
    virtual bool UpdateLeftbarColumn();
    virtual int UpdateLeftbarWidth();
    virtual int UpdateRulerHeight();
    virtual void DrawRulerNumbers();
    virtual void DrawRulerMark(int Col);
    virtual void EraseRulerMark(int Col);
    virtual void DrawLeftbarEdge();
    void DrawBarBackground() override;
    virtual void SizeRulerBitmaps();
    virtual void InitRuler();
    virtual void LoadRulerDigits();
    virtual void MakeRulerDigits();
    virtual void DrawRulerEdge();
    virtual void DrawRulerGauge();
    virtual void InvalidateLeftbarRows(int StartRow, int EndRow);
    virtual void DrawLeftbar(int StartRow, int EndRow);
    virtual void DrawRuler();
    virtual void DrawImagebar(int StartRow, int EndRow);
    // A row mark's image from List (image Index), or the control's own image of Mark when List lacks it.
    static void DrawRowMarkImage(QPainter& Canvas, const QObject* List, int X, int Y, int Index, int Mark);
    virtual int RulerBitmapWidth();
    virtual void ScrollLeftbarWidth(int OldWidth, int NewWidth);
    virtual bool PosToRowStrIndex(int X, int Y, int& ARow, int& AIndex);
    virtual void TokenInfoFromPos(int X, int Y, bool UseFountain, bool KeepBracketState, std::string& Token,
                                  int& Kind);
    virtual void SelectTokenAtPos(int X, int Y, bool UseFountain, bool KeepBracketState);
    // Scroll is the rectangle to scroll, or null for Clip.
    virtual void ScrollClient(int DX, int DY, const QRect& Clip, const QRect* Scroll = nullptr);
    virtual void DrawEofMark(int X, int Y);
    virtual void DrawRetMark(int X, int Y);
    virtual void DrawSelectedRetMark(int X, int Y);
    virtual void DrawWrapMark(int X, int Y);
    virtual void DrawSelectedWrapMark(int X, int Y);
    virtual void DrawHideMark(int X, int Y);
    virtual void DrawSelectedHideMark(int X, int Y);
    virtual void DrawUnderline(int Row);
    virtual void EraseUnderline(int Row);
    virtual void DrawRow(const QRect& Rect, int X, TFountainParser* Parser, int Row, const std::string& Text, int Y);
    virtual void DrawSelectedRow(const QRect& Rect, int X, TFountainParser* Parser, int Row, const std::string& Text,
                                 int Y);
    virtual void HideUnderline();
    virtual void ShowUnderline();
    virtual int UnderlinePos(int Row);
    void BeginCaretHide() override;
    void EndCaretHide() override;
    virtual void HideCaretNow();
    virtual void ShowCaretNow();
    // Direction 1 forward, otherwise backward; true when the position changed.
    virtual bool NextTokenPos(int& Row, int& Col, int Direction);
    virtual bool CaretOutOfView();
    virtual void UpdateCaretPos();
    virtual void InitCaret();
    virtual void ScrollCaret();
    // Brings the caret into view, RowMargin rows from the top or bottom edge: with FollowMove only
    // on the side the caret last went towards (as the caret's own scrolling does), else on either.
    void ScrollCaretIntoView(bool FollowMove);
    virtual QPoint CaretPos();
    virtual void RefreshCaret();
    virtual TFountain* GetFountain() const;
    virtual void CopyToClipboard();
    // The selected text as clipboard data; a box selection carries the box marker.
    std::unique_ptr<QMimeData> SelectionMimeData() const;
    virtual void KeyUpHook();
    virtual void PasteFromClipboard();
    virtual void InitDelimiters();
    virtual TEditorCaret* CreateCaret();
    virtual TEditorImagebar* CreateImagebar();
    virtual TEditorLeftbar* CreateLeftbar();
    virtual TEditorMarks* CreateMarks();
    virtual TEditorMargin* CreateMargin();
    virtual TEditorRuler* CreateRuler();
    virtual TEditorSpeed* CreateSpeed();
    virtual TEditorPopupMenu* CreatePopupMenu();
    virtual std::unique_ptr<TEditorScreen> CreateScreen();
    virtual std::shared_ptr<TEditorScreenStrings> CreateScreenStrings();
    virtual std::unique_ptr<TEditorStrings> CreateStrings();
    virtual TEditorViewInfo* CreateViewInfo();
    virtual void DoCaretMoved();
    void DoChange() override;
    virtual void DoDrawLine(const std::string& LineStr, int X, int Y, int Index, QRect& ARect, bool Selected);
    virtual void DoSelectionChange(bool Selected);
    virtual void DoSelectionModeChange();
    virtual void DoTopColChange();
    virtual void DoTopRowChange();
    virtual void PropertyChanged(QObject* Sender);
    virtual QColor RowBkColor(int Row);
    virtual int CaretLineNumber();
    virtual bool IsRowExemptFromIndent(int Row);
    // Whether the find mark's visibility differs from Visible; Esc without a selection asks it with false.
    virtual bool FindMarkStateDiffers(bool Visible);
    virtual bool MouseDownHook(int X, int Y);
    virtual bool MouseUpHook(int X, int Y);
    virtual int FilterScrollRows(int Rows);
    virtual int ValidRow(int Row);
    virtual int GetVScrollMax();
    virtual bool IsSelectionClean();
    virtual void SpareHook();
    void DoWordWrapChanged() override;
    virtual void DoRowChange(int NewRow);
    virtual void FindMarkVisibleHook(bool Visible);
    virtual void DrawRowPlain(const QRect& Rect, int X, int Row, const std::string& Text, int Y);
    virtual void MouseUpAction(int X, int Y);
    virtual void DoSetTopRow(int Value);
    virtual bool CanDragSelection();
    void CleanSelection() override;
    virtual void CopySelectionTo(int Row, int Col);
    virtual bool IsInSelection(int Row, int Col);
    virtual void PutRowMark(int Row, int Mark);
    virtual void RemoveRowMark(int Row, int Mark);
    virtual void GotoRowMark(int Mark);
    virtual bool CanRedo();
    virtual bool CanUndo();
    // Options: kEtoClipped, or with kEtoOpaque the rectangle is filled first.
    virtual void DrawTextRun(const QRect& Rect, int X, int Options, std::string_view Text, int Y);
    virtual void AttachScreenStrings(TEditor* Other);
    virtual void Redo();
    // Finds SearchText (Shift-JIS) from the caret or the selection and shows the hit by HitStyle.
    virtual bool Search(const std::string& SearchText, TSearchOptions Options);
    void SetFindMarkVisible(bool Visible);
    virtual void SelectAll();
    virtual void SelectWordFromCaret();
    virtual void Undo();
    virtual void ImeNotifyHook();
    // Whether the last input-method result came with its reading (ImeReading not empty).
    virtual bool HasImeReading();
    // Takes the reading of the result being committed into ImeReading; empty when none is known.
    // Input methods here hand over no reading with a result: it is the composition as last seen in
    // kana (and the romaji still being typed), before it was converted.
    virtual void ReadImeReading();
    // The reading of the last input-method result, Shift-JIS.
    std::string ImeReading;
    // The string being composed in the input method, shown at the caret until it is committed.
    TEditorPreedit* Preedit() const { return FPreedit; }
    virtual void RepaintLeftbar(int StartRow, int EndRow);
    virtual void MoveCaretLeft(int Flags);
    virtual void MoveCaretRight(int Flags);
    virtual void MoveCaretUp(int Flags);
    virtual void MoveCaretDown(int Flags);

    // ---- Operations the table's operations use (filled in by painting, editing and clipboard)
    void InvalidateRow(int Row) override;
    void Invalidate() override { viewport()->update(); }
    void UpdateFontMetrics() override;
    void InitScroll() override;
    int GetLeftMargin() const;
    int GetTopMargin() const;
    void SetSelTextBuf(const std::string& Text);
    void SetSelTextBox(const std::string& Text);
    void CutToClipboard();
    void ClearSelection();
    void ScrollRowsBelow(int Row, int Rows);
    void ScrollTextRowsBelow(int Row, int Rows);
    // Repaints the whole width from the top margin down, bars included, at once.
    void RepaintTextArea();
    void SetHScrollMax(bool ByLongestRow);
    bool HScrollByLongestRow() const { return FHScrollByLongestRow; }

    // ---- Screen metrics, caret placement and scrolling
    static constexpr int kEtoClipped = 4, kEtoOpaque = 2;
    int VisibleColCount() const { return FVisibleColCount; }
    int HScrollPixels() const { return FHScrollPixels; }
    int HScrollMax() const { return FHScrollMax; }
    int VScrollMax() const { return FVScrollMax; }
    bool PerTokenDrawing() const { return FPerTokenDrawing; }
    int ImagebarWidth() const { return FImagebarWidth; }
    int LeftbarWidth() const { return FLeftbarWidth; }
    int LeftbarDigits() const { return FLeftbarDigits; }
    int RulerHeight() const { return FRulerHeight; }
    int ScreenWidth() const;
    void SetRowCol(int Row, int Col);
    void AdjustCol(bool Vertical, int Direction);
    void SetTopCol(int Value);
    void ScrollRows(int Rows);
    void ScrollPage(int Rows);
    int LongestVisibleRowWidth();
    int HScrollRange();
    int HScrollLimit();
    void PosToRowCol(int X, int Y, bool Nearest, int& ACol, int& ARow);
    void SetImeWindowPos();
    int PrevIndentWidth(int Row);
    // Scroll-bar requests by the system's codes (0 line up or left .. 7 bottom or right edge).
    void WMVScroll(int Code, int Pos);
    void WMHScroll(int Code, int Pos);
    // The caret is on screen now (shown and not blinked off is not asked).
    bool CaretVisible() const { return FCaretShown; }
    QRect CaretRect() const { return FCaretRect; }

    // ---- Painting
    void PaintRect(const QRect& Clip);
    void DrawRowWithSelection(const QRect& Rect, int X, TFountainParser* Parser, int Row, const std::string& Text,
                              int Y);
    QRect RangeRect(const std::string& Text, int Row, int EndCol, int StartCol);
    void RepaintSelection();
    void InvalidateRows(int A, int B);
    void UpdateColCount();
    void UpdateRowCount();
    void UpdateMetricsAndRepaint();
    // Count -1: up to the terminating zero byte.
    void TextOutClipped(int X, int Y, int Count, std::string_view Text, const QRect& Clip, int Options);
    TEditorCanvas& Canvas() { return FCanvas; }

    // ---- The store asks
    std::unique_ptr<TRowScanner> CreateRowScanner() override;
    bool InitBracketsFull() const override { return FSpeed->InitBracketsFull; }

protected:
    // For descendants whose factories must take part: C++ calls only this class's own factories from
    // its constructor, so such a descendant constructs with Deferred and calls Construct() at the end
    // of its own constructor.
    struct TDeferred {};
    TEditor(QWidget* Parent, TDeferred);
    void Construct();

    struct TSelectionRange {
        int StartRow = 0, EndRow = 0, StartCol = 0, EndCol = 0;
        int StrStartRow = 0, StrEndRow = 0, StrStartIndex = 0, StrEndIndex = -1;
    };

    void changeEvent(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    // Binds a new property object's change notification to PropertyChanged.
    template <class T> T* Bound(T* Object);
    // The caret's place when the walk from FromRow goes Offset bytes on.
    void PlaceCaretAfterWalk(int FromRow, std::int64_t Offset);
    std::int64_t RowStartOffset(int Row) const { return FOffsets.RowStart(*FScreenStrings, Row); }
    // Bytes from the start of row From to the start of row To (negative when To lies above From).
    std::int64_t BytesBetweenRows(int From, int To) const { return FOffsets.Between(*FScreenStrings, From, To); }
    // Columns of the first Bytes bytes of a row.
    int PrefixWidth(int Row, int Bytes) const;
    // Keeps the caret off a trail byte and, unless Caret.InTab, off tab filler.
    int SnapCol(int Row, int Col) const;
    void SetImageList(QPointer<QObject>& Field, QObject* Value);
    // The token under a point: the first row of its logical line, its start in that line, its length,
    // text and kind. False when the point holds none.
    struct TTokenHit {
        int LineTop = 0, Start = 0, Length = 0, Kind = 0;
        std::string Text;
    };
    bool TokenAtPos(int X, int Y, bool UseFountain, bool KeepBracketState, TTokenHit& Hit);
    // The same for the byte at Index (0-based) of a row's text.
    bool TokenAtRowIndex(int Row, int Index, bool UseFountain, bool KeepBracketState, TTokenHit& Hit);

    TSelectionRange FSel;
    int FSelectionState = 0;
    int FSelectionMode = 0;
    int FSelDragState = 0;
    std::chrono::steady_clock::time_point FSelDragArmedAt;
    int FAnchorRow = 0, FAnchorCol = 0, FAnchorIndex = 0;
    int FCharWidth = 0, FFontHeight = 0, FRowHeight = 0, FVisibleRowCount = 0, FVisibleColCount = 0;
    int FCaretHideCount = 0, FUnderlineHideCount = 0;
    bool FCaretRefreshSuppressed = false;
    // Screen metrics, caret and painting state.
    int FHScrollPixels = 0, FHScrollMax = 0x8000, FVScrollMax = 0;
    int FImagebarWidth = 0, FLeftbarDigits = 0, FRulerHeight = 0;
    bool FPerTokenDrawing = false, FFillLineGap = false, FCleaningSelection = false, FPlainPassFillOnly = false;
    int FRememberedCol = 0;
    bool FRememberedColValid = false, FImePosPending = false;
    bool FCaretShown = false, FCaretBlinkOn = true;
    QRect FCaretRect;
    QTimer* FCaretTimer = nullptr;
    TSelectionRange FDrawnSel;
    TEditorBarBitmaps FBarBitmaps;
    TEditorCanvas FCanvas;
    bool FScrollBarsWired = false;
    bool viewportEvent(QEvent* Event) override;
    // The caret comes with the focus and goes with it.
    bool event(QEvent* Event) override;
    // The bars move only through the control's own scrolling.
    void scrollContentsBy(int, int) override {}
    // The caret's shape and place, and turning it on screen on or off: turned off, painted out at
    // once, or with PaintNow false in the next paint of the area; turned on, in the next paint.
    void SetCaretOnScreen(bool Shown, bool PaintNow = true);
    void BlinkCaret();
    // The composition window follows the caret; while a key repeats, only once the key is released.
    void ImeFollowCaret();
    // Moves a running composition to the caret's cell.
    void PlacePreedit();
    // The focused editor reports every switch of the input method as it reports a composition
    // starting or ending (ImeNotifyHook).
    void FollowInputMethodSwitches();
    void DrawCaret(QPainter& Painter);
    // Scroll-bar actions of the user.
    void ScrollBarAction(bool Vertical, int Action);
    // The row painters' shared token pass.
    void DrawTokens(const QRect& Rect, int X, TFountainParser* Parser, int Row, const TRowAttributeData& State,
                    const std::string& Text, bool Selected, std::string& ParsedText);
    void DrawEndOfRowMark(const QRect& Rect, int X, int Row, const std::string& Text, bool Selected);
    void PaintRowPart(const QRect& Rect, int X, TFountainParser* Parser, int Row, const std::string& Text, int Y,
                      bool Selected);
    int RowGap() const;
    int PaintedRowHeight() const;
    QColor FontColor() const;
    // The styles of the control's font, as token styles.
    TFountainColor::TFontStyles FontStyles() const;
    bool FRowSelecting = false, FRowSelAnchorOpen = false;
    int FRowSelAnchor = 0, FRowSelCurrent = 0;
    QPoint FMouseDownPoint;
    bool FFocusClickPending = false, FFocusReturned = false;
    qint64 FFocusReturnTick = 0;

    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void inputMethodEvent(QInputMethodEvent* Event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery Query) const override;
    // Selects the characters From..From + Count - 1 of the caret row, counted from the caret.
    void SelectAroundCaret(int From, int Count);
    TEditorPreedit* FPreedit = nullptr;
    // The reading of the composition in progress, and whether the last result had one.
    QString FComposingReading;
    bool FResultHadReading = false;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    // The wheel scrolls and the right button opens PopupMenu, neither while the left button is held
    // or a drag of the selection is armed or running.
    void wheelEvent(QWheelEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    bool focusNextPrevChild(bool Next) override;
    // Keys and mouse messages are held back while the mouse is busy (a drag or a held button).
    bool MouseBusy() const;
    // Editing helpers: the base row whose start a replacement does not move, and one replacement
    // of rows followed by the caret's walk from that base.
    int CaretBaseRow(int FirstRow) const;
    void ReplaceRowsAndPlace(int FirstRow, int LastRow, const std::string& Text, int BaseRow, int Offset);
    // The rows and the logical-line start of a block operation; false when no block exists.
    bool BlockRows(int& First, int& Last) const;
    void ReplaceSelectionBy(const std::string& Text);
    // Inserts at the caret: typed text honours OverWrite and the free-caret options, other text is
    // padded with spaces up to a caret beyond the row's end.
    void InsertAtCaret(const std::string& Text, bool Typed);
    // The text after Count columns overwritten from the caret, through the wrapped rows of its line.
    std::string OverwrittenRest(int Row, int Count, int& LastRow) const;
    static int FillersBefore(std::string_view Attributes, int Col);
    void IndentBlock(int Kind);
    void IndentBox(int Kind);
    // The cell under a client point (x column, y row), columns rounded to the nearer boundary when Rounded.
    QPoint CellAt(QPoint Point, bool Rounded);
    bool PastDragThreshold(QPoint Point) const;
    bool FLeftDown = false;
    void EnterKey(bool Shift);
    void BackspaceKey();
    void DeleteKey();
    void HomeKey(bool Ctrl);
    void TabKey(bool Shift);
    friend class TEditorStrings;

private:
    void Detach();
    // The store was replaced or refilled: metrics, scroll bars and bars of every view.
    void RefreshAfterStoreChange();

    std::shared_ptr<TEditorScreenStrings> FScreenStrings;
    std::unique_ptr<TEditorStrings> FLines;
    std::unique_ptr<TEditorScreen> FScreen;
    TEditorViewInfo* FView = nullptr;
    TEditorCaret* FCaret = nullptr;
    TEditorMarks* FMarks = nullptr;
    TEditorMargin* FMargin = nullptr;
    TEditorImagebar* FImagebar = nullptr;
    TEditorLeftbar* FLeftbar = nullptr;
    TEditorRuler* FRuler = nullptr;
    TEditorSpeed* FSpeed = nullptr;
    QPointer<TEditorPopupMenu> FPopupMenu;
    QPointer<TFountain> FFountain;
    QPointer<QObject> FImageDigits, FImageMarks;
    mutable TByteOffsetIndex FOffsets;

    TBorderStyle FBorderStyle = bsNone;
    QColor FColor = QColor(Qt::white);
    TEditorHitStyle FHitStyle = hsSelect;
    bool FReadOnly = false;
    TScrollStyle FScrollBars = ssNone;
    TScrollbarSumOption FScrollbarSumOption = mvAutoSize;
    TDelimiterSet FDelimiters;
    int FRow = 0, FCol = 0, FTopRow = 0, FTopCol = 0, FPrevRow = 0;
    bool FOverWrite = false;
    int FCursorKind = 0;
    int FHitCaretWidth = 0;
    bool FHScrollByLongestRow = true;
    bool FLoading = false;
    bool FDestroying = false;
    bool FOverrideCursor = false; // a drag cursor is set as the application's cursor
    int FLeftbarWidth = 0;

    // The logical lines as streamed, byte for byte.
    QByteArrayList LinesList() const;
    void SetLinesList(const QByteArrayList& Value);
};
