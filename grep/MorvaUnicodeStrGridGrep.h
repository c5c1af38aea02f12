#pragma once
// The grep window's result grid: one row per hit or per message about a file, under the header
// ",ファイル名,場所,場所,行,文字列". Besides showing the rows it sizes its columns as rows arrive,
// writes them as comma- or tab-separated text, builds the detail lines of the editor list and lets
// a file be dragged out of its first column.
#include "GrepResultRow.h"
#include "MorvaUnicodeStrGrid.h"

#include <QPixmap>
#include <QString>
#include <QStringList>

#include <array>

class QDropEvent;

class TMorvaUnicodeStrGridGrep : public TMorvaTBXUnicodeStrGrid {
    Q_OBJECT
public:
    // The columns: marker ("1" on a failure), file name, folder with its delimiter (hidden), folder
    // relative to the search folder, line from 1 (-1 on a message), text, column in Shift-JIS bytes
    // from 1 (hidden, 0 on a message).
    enum TResultColumn { rcMarker, rcFileName, rcFolder, rcRelative, rcLine, rcText, rcColumn, rcCount };

    explicit TMorvaUnicodeStrGridGrep(QWidget* Parent = nullptr);

    // A delimiter after the last cell of every exported line.
    bool CSVEndComma = false;
    // The folder text of the run; the relative folder column is taken from it.
    QString SearchFolder;

    void SetResultHeader();
    // Back to the header row alone.
    void ClearResults();
    void AddResultRow(const QString& Path, int Line, const QString& Text, int Column, const QString& Marker);
    void AddResultRow(const TGrepResultRow& Row) { AddResultRow(Row.Path, Row.Line, Row.Text, Row.Column, Row.Marker); }
    // False while the grid holds only its header, or one blank row under it.
    bool HasResults() const;
    // Folder + file name of a row.
    QString FullPath(int ARow) const;
    // The line cell of a row as a number; false when it holds none.
    bool LineOfRow(int ARow, int& Line) const;

    // Column 0 as wide as the bitmap; every shown column as wide as its widest text + 8, or the
    // default width while it holds no text. Each row is measured once, when it is first sized.
    void AutoSizeColumns();
    // "Tahoma" at Size points; the rows as high as the font + 4.
    void SetGridFontSize(int Size);

    // The data rows as lines of columns 1 to 6 separated by Delimiter.
    QStringList DelimitedLines(QChar Delimiter) const;
    // Writes the data rows as comma- or tab-separated UTF-16 text, whole or not at all; false when
    // there is nothing to write or the file could not be written.
    bool SaveAsCSV(const QString& FileName);
    bool SaveAsTSV(const QString& FileName);
    // Appends the detail line of every data row.
    void BuildEditorList(QStringList& List) const;

    // The current data row's file name, or its folder and file name, on the clipboard.
    void EditCopy2Execute();
    void EditCopyPathExecute();

    const QPixmap& GrepBitmap() const { return FBitmap; }
    // The path a press on column 0 prepared for dragging out; empty when none is.
    const QString& PreparedDragFile() const { return FDragFile; }

    void DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) override;

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    bool SaveDelimited(const QString& FileName, QChar Delimiter);
    QString RelativeFolder(const QString& Folder) const;
    void ResetMeasures();

    QPixmap FBitmap;
    QString FDragFile;
    // The widest text of each column among the rows sized so far, and how many rows that is.
    std::array<int, rcCount> FWidest{};
    int FMeasuredRows = 0;
    QString FSearchRoot; // SearchFolder with its delimiter, as last used
};

// Whether a drop comes from a drag that started in Window itself (a file dragged out of the grid):
// the grep window refuses those and takes files from anywhere else.
bool IsOwnDrag(const QDropEvent& Event, const QWidget* Window);
