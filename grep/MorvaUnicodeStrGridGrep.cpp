#include "MorvaUnicodeStrGridGrep.h"

#include "GrepResultFormats.h"
#include "SafeFileWrite.h"
#include "StringHelpers.h"
#include "ThemeDrawing.h"
#include "UnicodeTextOutput.h"

#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include <algorithm>

namespace {
const QString kHeader = QStringLiteral(",ファイル名,場所,場所,行,文字列");
constexpr int kTextIndent = 2;
constexpr int kColumnSpare = 8;

// The row mark of the first column: a small page with a lens over it.
QPixmap MakeGrepBitmap() {
    QPixmap bitmap(16, 16);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(2.5, 1.5, 9, 12));
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    for (int y = 4; y <= 10; y += 2)
        painter.drawLine(QPointF(4.5, y + 0.5), QPointF(9.5, y + 0.5));
    painter.setPen(QPen(QColor(0x20, 0x50, 0xB0), 1.5));
    painter.setBrush(QColor(0xD0, 0xE4, 0xFF, 0xC0));
    painter.drawEllipse(QRectF(7.5, 7.5, 5, 5));
    painter.drawLine(QPointF(12, 12), QPointF(15, 15));
    return bitmap;
}

QString WithDelimiter(const QString& Folder) { return Folder.endsWith(u'/') ? Folder : Folder + u'/'; }
} // namespace

TMorvaUnicodeStrGridGrep::TMorvaUnicodeStrGridGrep(QWidget* Parent)
    : TMorvaTBXUnicodeStrGrid(Parent), FBitmap(MakeGrepBitmap()) {
    HeaderSort = false;
    SetRowSelect(true);
    SetColCount(rcCount);
    SetRowCount(1);
    ApplyFixedRows(0);
    SetResultHeader();
    SetColWidths(rcMarker, FBitmap.width());
    SetColWidths(rcFolder, 0);
    SetColWidths(rcColumn, 0);
    SetGridFontSize(9);
}

void TMorvaUnicodeStrGridGrep::SetResultHeader() { SetRowTexts(0, kHeader.split(u',')); }

void TMorvaUnicodeStrGridGrep::ClearResults() {
    LockRedraw();
    setRowCount(1);
    ApplyFixedRows(0);
    SetResultHeader();
    ResetMeasures();
    FDragFile.clear();
    UnlockRedraw();
}

void TMorvaUnicodeStrGridGrep::ResetMeasures() {
    FWidest.fill(0);
    FMeasuredRows = 0;
}

QString TMorvaUnicodeStrGridGrep::RelativeFolder(const QString& Folder) const {
    QString relative = Folder.startsWith(FSearchRoot) ? Folder.mid(FSearchRoot.size())
                                                      : QDir(FSearchRoot).relativeFilePath(Folder);
    if (relative.endsWith(u'/'))
        relative.chop(1);
    return relative == u"." ? QString() : relative;
}

void TMorvaUnicodeStrGridGrep::AddResultRow(const QString& Path, int Line, const QString& Text, int Column,
                                            const QString& Marker) {
    const int row = rowCount();
    if (row == 1) {
        setRowCount(2);
        ApplyFixedRows(1);
        SetResultHeader();
    } else {
        setRowCount(row + 1);
    }
    const int at = rowCount() - 1;
    FSearchRoot = WithDelimiter(TrimFullWidthW(SearchFolder));
    const qsizetype slash = Path.lastIndexOf(u'/');
    const QString folder = Path.left(slash + 1);
    const QString texts[rcCount] = {Marker,
                                    Path.mid(slash + 1),
                                    folder,
                                    RelativeFolder(folder),
                                    QString::number(Line),
                                    QString(Text).replace(u'\t', QStringLiteral("    ")),
                                    QString::number(Column)};
    for (int c = 0; c < rcCount; ++c)
        setItem(at, c, new QTableWidgetItem(texts[c]));
}

bool TMorvaUnicodeStrGridGrep::HasResults() const {
    if (rowCount() <= 1)
        return false;
    return !(rowCount() == 2 && Cells(rcFileName, 1).isEmpty());
}

QString TMorvaUnicodeStrGridGrep::FullPath(int ARow) const {
    return Cells(rcFolder, ARow) + Cells(rcFileName, ARow);
}

bool TMorvaUnicodeStrGridGrep::LineOfRow(int ARow, int& Line) const {
    bool number = false;
    Line = Cells(rcLine, ARow).trimmed().toInt(&number);
    return number;
}

void TMorvaUnicodeStrGridGrep::SetGridFontSize(int Size) {
    QFont gridFont = font();
    gridFont.setFamily(QStringLiteral("Tahoma"));
    gridFont.setPointSize(std::max(Size, 1));
    setFont(gridFont);
    SetDefaultRowHeight(QFontMetrics(gridFont).height() + 4);
    ResetMeasures();
}

void TMorvaUnicodeStrGridGrep::AutoSizeColumns() {
    const QFontMetrics metrics(TahomaFont());
    for (int r = FMeasuredRows; r < rowCount(); ++r)
        for (int c = rcFileName; c < rcCount; ++c)
            if (const QTableWidgetItem* cell = item(r, c); cell && !cell->text().isEmpty())
                FWidest[c] = std::max(FWidest[c], metrics.horizontalAdvance(cell->text()));
    FMeasuredRows = rowCount();
    SetColWidths(rcMarker, FBitmap.width());
    for (int c = rcFileName; c < rcCount; ++c)
        if (ColWidths(c) > 0)
            SetColWidths(c, FWidest[c] > 0 ? FWidest[c] + kColumnSpare : DefaultColWidth);
}

void TMorvaUnicodeStrGridGrep::resizeEvent(QResizeEvent* Event) {
    TMorvaTBXUnicodeStrGrid::resizeEvent(Event);
    AutoSizeColumns();
}

QStringList TMorvaUnicodeStrGridGrep::DelimitedLines(QChar Delimiter) const {
    QStringList lines;
    for (int r = 1; r < rowCount(); ++r) {
        QStringList cells = RowTexts(r);
        cells.removeFirst();
        lines << DelimitedLine(cells, Delimiter, CSVEndComma);
    }
    return lines;
}

bool TMorvaUnicodeStrGridGrep::SaveDelimited(const QString& FileName, QChar Delimiter) {
    if (!HasResults())
        return false;
    int error = 0;
    return WriteFileSafely(FileName, Utf16LeLines(DelimitedLines(Delimiter)), error);
}

bool TMorvaUnicodeStrGridGrep::SaveAsCSV(const QString& FileName) { return SaveDelimited(FileName, u','); }

bool TMorvaUnicodeStrGridGrep::SaveAsTSV(const QString& FileName) { return SaveDelimited(FileName, u'\t'); }

void TMorvaUnicodeStrGridGrep::BuildEditorList(QStringList& List) const {
    for (int r = 1; r < rowCount(); ++r)
        List << EditorListLine(TrimCell(Cells(rcFolder, r)) + TrimCell(Cells(rcFileName, r)),
                               TrimCell(Cells(rcLine, r)), TrimCell(Cells(rcText, r)));
}

void TMorvaUnicodeStrGridGrep::DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) {
    if (Destroying)
        return;
    Canvas.fillRect(Rect, palette().color(QPalette::Base));
    Canvas.setFont(TahomaFont());
    const QString text = Cells(ACol, ARow);
    if (IsHeaderCell(ACol, ARow)) {
        DrawThemeFixedCellW(Canvas, Rect, text, 0);
        return;
    }
    if (ACol == rcMarker) {
        DrawThemeFixedCellW(Canvas, Rect, QString(), 0);
        Canvas.drawPixmap(Rect.topLeft(), FBitmap);
        return;
    }
    if (IsHighlightedCell(ACol, ARow)) {
        DrawThemeSelectedCellW(Canvas, Rect, text, ACol != rcLine);
        return;
    }
    constexpr int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    Canvas.setPen(palette().color(QPalette::Text));
    if (ACol == rcLine) {
        Canvas.drawText(Rect.adjusted(0, 0, -kTextIndent, 0), flags | Qt::AlignRight, text);
    } else if (ACol == rcText && Cells(rcMarker, ARow) == u"1") {
        Canvas.setPen(Qt::red);
        Canvas.drawText(Rect, flags | Qt::AlignRight, text);
    } else {
        Canvas.drawText(Rect.adjusted(kTextIndent, 0, 0, 0), flags | Qt::AlignLeft, text);
    }
}

void TMorvaUnicodeStrGridGrep::mousePressEvent(QMouseEvent* Event) {
    int col = -1, row = -1;
    MouseToCell(Event->position().toPoint(), col, row);
    FDragFile.clear();
    if (Event->button() == Qt::LeftButton && col == rcMarker && row >= FixedRows() && FixedRows() > 0 &&
        !Cells(rcFileName, row).isEmpty()) {
        SetRow(row);
        FDragFile = FullPath(row);
        return;
    }
    TMorvaTBXUnicodeStrGrid::mousePressEvent(Event);
}

void TMorvaUnicodeStrGridGrep::mouseReleaseEvent(QMouseEvent* Event) {
    try {
        const QString file = std::exchange(FDragFile, QString());
        if (file.isEmpty()) {
            TMorvaTBXUnicodeStrGrid::mouseReleaseEvent(Event);
            return;
        }
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(file)});
        drag->setMimeData(data);
        drag->setPixmap(FBitmap);
        drag->exec(Qt::CopyAction, Qt::CopyAction);
    } catch (...) {
    }
}

void TMorvaUnicodeStrGridGrep::EditCopy2Execute() {
    if (HasResults() && Row() >= FixedRows())
        SetClipboardTextW(Cells(rcFileName, Row()));
}

void TMorvaUnicodeStrGridGrep::EditCopyPathExecute() {
    if (HasResults() && Row() >= FixedRows())
        SetClipboardTextW(FullPath(Row()));
}

bool IsOwnDrag(const QDropEvent& Event, const QWidget* Window) {
    const auto* source = qobject_cast<const QWidget*>(Event.source());
    return source && Window && source->window() == Window->window();
}
