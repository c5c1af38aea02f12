#pragma once
// The grep window's result grid: one row per hit or per message about a file, under the header
// ",ファイル名,場所,場所,行,文字列". Besides showing the rows it sizes its columns as rows arrive,
// writes them as comma- or tab-separated text, builds the detail lines of the editor list and lets
// a file be dragged out of its first column.
#include "grep/GrepResultRow.h"
#include "grep/GrepRowStore.h"
#include "base/grids/MorvaUnicodeStrGrid.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPixmap>
#include <QTimer>
#include <QtMath>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <map>
#include <string_view>
#include <memory>
#include <vector>

class QDropEvent;
class TGrepResultExport;

class TMorvaUnicodeStrGridGrep : public TMorvaTBXUnicodeStrGrid {
    Q_OBJECT
public:
    // The columns: marker ("1" on a failure), file name, folder with its delimiter (hidden), folder
    // relative to the search folder, line from 1 (-1 on a message), text, column in Shift-JIS bytes
    // from 1 (hidden, 0 on a message).
    enum TResultColumn { rcMarker, rcFileName, rcFolder, rcRelative, rcLine, rcText, rcColumn, rcCount };

    explicit TMorvaUnicodeStrGridGrep(QWidget* Parent = nullptr);
    ~TMorvaUnicodeStrGridGrep() override;

    // A delimiter after the last cell of every exported line.
    bool CSVEndComma = false;
    // The folder text of the run; the relative folder column is taken from it.
    QString SearchFolder;

    void SetResultHeader();
    // Back to the header row alone.
    void ClearResults();
    // Appends a row. While the redraw lock is held (around each file of a run) the rows gather in
    // the store; they join the grid's rows when the lock ends, at most about every 500 ms during a
    // run so that a long list is not laid out again after every file, and at once on FlushRows.
    void AddResultRow(const QString& Path, int Line, const QString& Text, int Column, const QString& Marker);
    void AddResultRow(const TGrepResultRow& Row);
    // The rows of one file at once.
    void AddResultRows(const std::vector<TGrepResultRow>& Rows);
    void FlushRows();
    // The run has ended: the store lets go of the blocks it readied for more rows, and the rows
    // join the grid's rows. The system hands the memory just given back to the header's record of
    // the rows, which thus needs no memory the system must first find.
    void FinishRows();
    // False while the grid holds only its header, or one blank row under it.
    bool HasResults() const;
    // Folder + file name of a row.
    QString FullPath(int ARow) const;
    // The line cell of a row as a number; false when it holds none.
    bool LineOfRow(int ARow, int& Line) const;

    // Column 0 as wide as the bitmap; every shown column as wide as its widest text as drawn + 8, or
    // the default width while it holds no text. Each row is measured once, as it arrives; a hit's
    // line may come with the sum of its characters' advances from the run (LineWidth).
    void AutoSizeColumns();
    // Sums the advances of a hit line's characters in the grid font on any thread, from those of the
    // characters the grid has met so far: a line holding another character is left to the grid (-1).
    TGrepLineWidth LineWidth();
    // "Tahoma" at Size points; the rows as high as the font + 4.
    void SetGridFontSize(int Size);

    // Writes the data rows as comma- or tab-separated UTF-16 text, whole or not at all, on a thread
    // of its own while the window goes on; an export that takes a while shows its progress in a
    // window over the grid's window, whose cancel stops it. True when the file holds every row;
    // false when there is nothing to write, the file could not be written or the export was stopped
    // (ExportStopped), and then the file is as it was. The rows stay as they are meanwhile: a change
    // to them (a new run, a row set by hand) stops the export first, and so does the grid's end.
    bool SaveAsCSV(const QString& FileName);
    bool SaveAsTSV(const QString& FileName);
    // Whether the last export was stopped before it ended, by its cancel or a change to the rows.
    bool ExportStopped() const { return FExportStopped; }
    // Appends the detail line of every data row.
    void BuildEditorList(QStringList& List) const;

    // The current data row's file name, or its folder and file name, on the clipboard.
    void EditCopy2Execute();
    void EditCopyPathExecute();

    const QPixmap& GrepBitmap() const { return FBitmap; }
    // The path a press on column 0 prepared for dragging out; empty when none is.
    const QString& PreparedDragFile() const { return FDragFile; }

    void DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) override;
    // The result rows live in the grid's own store (a run may list a million hits); the header row
    // and any row set up by hand are ordinary cells.
    QString Cells(int Col, int Row) const override;
    void SetCells(int Col, int Row, const QString& Text) override;
    void UnlockRedraw() override;
    // Rows added under the lock wait in the store, so the lock need not stop the painting: what is
    // shown changes only when they join the grid's rows.
    bool LockStopsPainting() const override { return false; }

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    // A new font is measured anew.
    void changeEvent(QEvent* Event) override;

private:
    // The folder columns of one file, shared by all its rows.
    struct TResultFile {
        QString Name, Folder, Relative;
    };
    const TGrepRowStore::TRow* Entry(int ARow) const;
    QString MarkerOf(std::size_t Index) const;
    // Readies the store for a row of Path with Marker: the index of its file and whether it is a failure.
    int PrepareRow(const QString& Path, const QString& Marker, bool& Failure);
    // Adds a row to the store, sized when the rows before it are.
    void AppendRow(const TGrepResultRow& Row);
    void RowAdded();
    // The width of a text in the grid font, from the advances of its characters; the Shift-JIS form
    // gives the width of the text it converts to.
    int MeasureText(QStringView Text);
    int MeasureText(std::string_view SJIS);
    // The advance of a character in 64ths of a pixel, plus 1.
    std::uint16_t Advance(char16_t Unit);
    // The width of a text as the cell draws it: shaped as one line in the grid font, so that kerning,
    // the characters taken from fallback fonts and the blanks that follow them count as drawn.
    // Costly: taken only for a text that may be the widest of its column.
    int DrawnWidth(const QString& Text);
    // The characters of a text that may be drawn wider than their own advance says: a blank after a
    // character outside ASCII, which the drawing takes from that character's font, and the control
    // and private-use characters that bytes without a character of their own and the user-defined
    // characters convert to, drawn as whatever box or sign the font at hand has for them.
    static int UnsureCharacters(std::string_view SJIS);
    static int UnsureCharacters(QStringView Text);
    // The most a text whose characters' advances sum to Sum, Unsure of them unsure, may be drawn
    // wide: the drawing departs from the sum by less than half a line's height for each unsure
    // character, and by less than a quarter of it for the kerning of the rest.
    int WidestDrawn(int Sum, int Unsure);
    // Widens Col for a text whose characters' advances sum to Sum, Unsure of them unsure; Text()
    // gives the text when it must be measured as drawn.
    template <class TText> void Widen(int Col, int Sum, int Unsure, TText&& Text);
    // Widens the text, line and column columns for Entry, the entry Index added since the last
    // sizing; Width is the sum of its text's advances when known, else -1, and Unsure its unsure
    // characters when counted with the width, else -1. A line that may be the widest is measured as
    // drawn.
    void SizeEntry(const TGrepRowStore::TRow& Entry, std::size_t Index, int Width, int Unsure = -1);
    // The character a single Shift-JIS byte converts to.
    static char16_t ConvertedUnit(std::string_view Byte);
    bool SaveDelimited(const QString& FileName, QChar Delimiter);
    // The line of data row ARow (from 1) for the exports.
    QString DelimitedRow(int ARow, QChar Delimiter) const;
    // Stops an export that still reads the rows, and waits for its thread to end.
    void StopExport();
    QString RelativeFolder(const QString& Folder) const;
    void ResetMeasures();

    QPixmap FBitmap;
    QString FDragFile;
    std::vector<TResultFile> FFiles;
    QString FLastPath;      // the path of the last row added
    int FLastPathFile = -1; // and its file; -1 when there is none
    TGrepRowStore FEntries; // row n + 1; Failure is the marker "1"
    std::map<std::size_t, QString> FOtherMarkers; // markers other than "" and "1", by entry
    std::size_t FShownEntries = 0;     // those among the grid's rows
    QElapsedTimer FSinceShown;
    QTimer FShowTimer;
    // The widest text of each column among the rows and files sized so far, and how many of each.
    std::array<int, rcCount> FWidest{};
    std::size_t FMeasuredEntries = 0;
    int FMeasuredFiles = 0;
    bool FHeaderMeasured = false;
    int FLowestLine = 0, FHighestLine = 0, FLongestColumn = 0; // among the entries sized
    std::array<int, rcCount> FShapedTexts{}; // texts of each column measured as drawn since the last reset
    // The advances of the grid font in 64ths of a pixel, plus 1; 0 while not measured: of each
    // single Shift-JIS byte and each byte pair that makes one character. Only the grid's own thread
    // measures; the run's threads read them too, and may hold them past a change of font.
    struct TByteAdvances {
        std::array<std::atomic<std::uint16_t>, 0x100> Bytes{};
        std::array<std::atomic<std::uint16_t>, 0x10000> Pairs{}; // kNoPair: converts as two characters
    };
    static constexpr std::uint16_t kNoPair = 0xFFFF;
    // The same of each character, and the font they are measured in.
    struct TAdvances {
        explicit TAdvances(const QFont& Font) : Metrics(Font), Height(qCeil(Metrics.height())) {}
        QFontMetricsF Metrics;
        int Height; // of a line, whole pixels: asked of the font once, not for every row sized
        std::array<std::uint16_t, 0x10000> Units{};
        std::shared_ptr<TByteAdvances> Shift = std::make_shared<TByteAdvances>();
    };
    // The width of Shift-JIS text in 64ths of a pixel; Measure(Bytes) gives the advance of a byte or
    // byte pair not yet measured (kNoPair for a pair that converts as two characters), or 0, and then
    // the width is -1. With Unsure, counts the text's unsure characters into it in the same pass (-1
    // with a width of -1).
    template <class TMeasure>
    static std::int64_t SumAdvances(const TByteAdvances& Advances, std::string_view SJIS, TMeasure&& Measure,
                                    int* Unsure = nullptr);
    std::unique_ptr<TAdvances> FAdvances;
    TAdvances& Advances(); // made and its ASCII bytes measured on first use
    QString FSearchFolderText; // SearchFolder as last used
    QString FSearchRoot;       // the same trimmed, with its delimiter
    TGrepResultExport* FExport = nullptr; // the export that reads the rows, while it runs
    bool FExportStopped = false;
};

// Whether a drop comes from a drag that started in Window itself (a file dragged out of the grid):
// the grep window refuses those and takes files from anywhere else.
bool IsOwnDrag(const QDropEvent& Event, const QWidget* Window);
