#pragma once
// The document editor's first layer over the editor control: the document's file name, encoding and
// line end, the last error texts, a synchronous load of a whole file and the text and checks that
// saving uses.
#include "Editor.h"
#include "MorvaEditorExMarks.h"
#include "VerticalLines.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <string>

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

    // ---- Scrolling
    void ScrollCaretToCenter();
    void SetScrollBeyondEnd(bool Value) { FScrollBeyondEnd = Value; }

    // ---- Drawing of the vertical lines, COBOL lines and guide lines over the text area
    virtual void DrawVerticalLine(QPainter& Painter, const TVerticalLine& Line);
    virtual void DrawVerticalLines(QPainter& Painter);
    // The x of a column in the text area, scrolled.
    int ColumnX(int Col) const { return GetLeftMargin() + Col * CharWidth() - HScrollPixels(); }

    // ---- Document state
    QString FFileName;          // empty: untitled
    std::uint8_t FEncoding = 0; // editor encoding code
    std::uint8_t FDetectedEncoding = 0;
    int FLineEnd = 0;           // 1 CR LF, 2 CR, 3 LF, 0 none found
    QString FErrorText, FShortErrorText;
    bool FLoading = false;
    int FLoadedLineCount = 0;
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
    // A file's text by automatic detection, without touching the document or its encoding and line end.
    bool ReadFileAsText(const QString& FileName, QString& Text);

    // ---- Text as a whole
    // Replaces every line; a text not ending in a line break leaves its last row without a line end.
    void SetText(const std::string& Text);
    // The same, dropping a final CR LF when the present text ends without a line break.
    void SetTextFromReplace(std::string Text);
    bool EndsWithLineBreak() const;
    // The whole text with CR LF line breaks; a last line without a line end gets none.
    virtual std::string GetDocumentText(bool ForSaving) const;
    std::string GetDocumentTextWithLineEnd(int LineEnd) const;

    // ---- Saving helpers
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
    bool FUsePreview = false;
    bool FScrollBeyondEnd = false;
    bool FSelectAllActive = false;
    bool FSelectingAll = false;
    TEditorViewPos FSavedViewPos;
    int FDrawLockCount = 0;
    // Steps shared by LoadFile and ReadFileAsText: detection into FEncoding and FDetectedEncoding,
    // decoding into Text. False with the error texts set.
    bool DecodeFile(const QString& FileName, std::uint8_t Encoding, qint64 Limit, std::string& Text, int& LineEnd);
};
