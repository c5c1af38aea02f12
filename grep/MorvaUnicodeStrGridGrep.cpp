/*
 * Keeps search results as entries in FEntries, with file names and folders shared through FFiles,
 * and shows them as grid rows: entry n is row n + 1, below the header. Rows are appended first and
 * join the grid later through FlushRows, so FShownEntries may lag behind FEntries. Column widths
 * grow with the rows, from summed character advances and, where a text might be the new widest,
 * from a measure of the text as drawn. An export reads the rows through a callback, so code that
 * changes them stops it first.
 */
#include "grep/MorvaUnicodeStrGridGrep.h"

#include "platform/Cp932Buffers.h"
#include "platform/Cp932.h"
#include "grep/GrepExportProgress.h"
#include "grep/GrepResultExport.h"
#include "grep/GrepResultFormats.h"
#include "engine/HugePageHeapRoom.h"
#include "base/system/StringHelpers.h"
#include "base/controls/ThemeDrawing.h"
#include "base/controls/UnicodeTextOutput.h"

#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QtMath>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace {
// Split at the commas, this gives six titles, the first one empty for the marker column; the two
// equal titles stand over the full and the relative folder.
const QString kHeader = QStringLiteral(",ファイル名,場所,場所,行,文字列");
constexpr int kTextIndent = 2;
constexpr int kColumnSpare = 8;
constexpr int kShowInterval = 500;
// The texts a run measures as drawn (some 20 to 100 µs each) because each may be the widest of its
// column: enough for any run but one of many lines about as wide as its widest.
constexpr int kMostShapedTexts = 1024;
// The header keeps a record of a few bytes for every row in one list, which may grow to twice the
// rows at once. Rows joining in such numbers that it grows by megabytes get room for it on huge pages.
constexpr std::size_t kHeaderBytesPerRow = 16;
constexpr std::size_t kRowsJoiningInRoom = 65536;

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
    // With the header as the only row nothing is fixed; FlushRows fixes it once the first results
    // stand below it.
    ApplyFixedRows(0);
    SetResultHeader();
    SetColWidths(rcMarker, FBitmap.width());
    // A width of 0 hides a column, and AutoSizeColumns leaves it so. Its text can still be read
    // through Cells, which FullPath and the exports need.
    SetColWidths(rcFolder, 0);
    SetColWidths(rcColumn, 0);
    SetGridFontSize(9);
    FShowTimer.setSingleShot(true);
    FShowTimer.setInterval(kShowInterval);
    connect(&FShowTimer, &QTimer::timeout, this, [this] {
        try {
            FlushRows();
        } catch (...) {
        }
    });
}

TMorvaUnicodeStrGridGrep::~TMorvaUnicodeStrGridGrep() { StopExport(); }

void TMorvaUnicodeStrGridGrep::SetResultHeader() { SetRowTexts(0, kHeader.split(u',')); }

void TMorvaUnicodeStrGridGrep::ClearResults() {
    StopExport();
    LockRedraw();
    SetRowCount(1);
    FShownEntries = 0;
    FEntries.Clear();
    // Markers are keyed by entry index, so they must go together with the entries; a leftover one
    // would turn up on a new row of the same index.
    FOtherMarkers.clear();
    FFiles.clear();
    FLastPathFile = -1;
    ApplyFixedRows(0);
    SetResultHeader();
    ResetMeasures();
    FDragFile.clear();
    UnlockRedraw();
}

void TMorvaUnicodeStrGridGrep::ResetMeasures() {
    FWidest.fill(0);
    FMeasuredEntries = 0;
    FLowestLine = FHighestLine = FLongestColumn = 0;
    FHeaderMeasured = false;
    FMeasuredFiles = 0;
    FShapedTexts.fill(0);
}

void TMorvaUnicodeStrGridGrep::changeEvent(QEvent* Event) {
    TMorvaTBXUnicodeStrGrid::changeEvent(Event);
    if (Event->type() == QEvent::FontChange) {
        // The advances belong to the old font. A function from LineWidth keeps its own hold on the
        // old table, and AppendRow sees by the table's address that such widths no longer count.
        FAdvances.reset();
        ResetMeasures();
    }
}

// FSearchRoot ends with a slash, so with the root "/src/" the folder "/src/lib/" becomes "lib" and
// "/src/" itself becomes empty, while "/srcs/" does not pass as lying below it and becomes
// "../srcs".
QString TMorvaUnicodeStrGridGrep::RelativeFolder(const QString& Folder) const {
    QString relative = Folder.startsWith(FSearchRoot) ? Folder.mid(FSearchRoot.size())
                                                      : QDir(FSearchRoot).relativeFilePath(Folder);
    if (relative.endsWith(u'/'))
        relative.chop(1);
    return relative == u"." ? QString() : relative;
}

// Finds or adds the file of a coming row and notes its marker. The Append of that row must follow
// at once, because the marker is filed under FEntries.Size(), the index the row is about to get.
int TMorvaUnicodeStrGridGrep::PrepareRow(const QString& Path, const QString& Marker, bool& Failure) {
    StopExport();
    // Rows are appended below the rows the store holds: a hand-made row below them ends the store.
    if (RowCount() != int(FShownEntries) + 1) {
        FShownEntries = 0;
        FEntries.Clear();
        FOtherMarkers.clear();
        FFiles.clear();
        FLastPathFile = -1;
        ResetMeasures();
        SetRowCount(1);
    }
    // Comparing the buffers' addresses first saves comparing the texts for row after row. A new
    // root also forces a new file entry, as a stored relative folder was worked out against the
    // old root.
    const bool newRoot = SearchFolder.constData() != FSearchFolderText.constData() && SearchFolder != FSearchFolderText;
    if (newRoot) {
        FSearchFolderText = SearchFolder;
        FSearchRoot = WithDelimiter(TrimFullWidthW(SearchFolder));
    }
    Failure = !Marker.isEmpty() && Marker == u"1";
    if (!Failure && !Marker.isEmpty())
        FOtherMarkers[FEntries.Size()] = Marker;
    // The rows of one file share their path's text: the file of the last row is known without
    // comparing the texts.
    if (!newRoot && FLastPathFile >= 0 && Path.constData() == FLastPath.constData() && Path.size() == FLastPath.size())
        return FLastPathFile;
    // Only the last file is compared, by length first; a file that comes up again after another
    // one simply gets a second entry.
    if (FFiles.empty() || newRoot ||
        FFiles.back().Folder.size() + FFiles.back().Name.size() != Path.size() || !Path.endsWith(FFiles.back().Name) ||
        !Path.startsWith(FFiles.back().Folder)) {
        // For "/a/b.txt" the slash is at 2: the folder is "/a/" and the name "b.txt". Without a
        // slash the index is -1, the folder empty and the name the whole path.
        const qsizetype slash = Path.lastIndexOf(u'/');
        const QString folder = Path.left(slash + 1);
        FFiles.push_back({Path.mid(slash + 1), folder, RelativeFolder(folder)});
    }
    // Holding the text here keeps its buffer alive, so that an equal address and size in the check
    // above can only mean the same text.
    FLastPath = Path;
    FLastPathFile = int(FFiles.size()) - 1;
    return FLastPathFile;
}

void TMorvaUnicodeStrGridGrep::RowAdded() {
    if (RedrawLockCount() == 0)
        FlushRows();
}

void TMorvaUnicodeStrGridGrep::AddResultRow(const QString& Path, int Line, const QString& Text, int Column,
                                            const QString& Marker) {
    bool failure = false;
    const int file = PrepareRow(Path, Marker, failure);
    FEntries.Append(file, Line, Column, failure, Text);
    RowAdded();
}

void TMorvaUnicodeStrGridGrep::AddResultRow(const TGrepResultRow& Row) {
    AppendRow(Row);
    RowAdded();
}

void TMorvaUnicodeStrGridGrep::AddResultRows(const std::vector<TGrepResultRow>& Rows) {
    for (const TGrepResultRow& row : Rows)
        AppendRow(row);
    if (!Rows.empty())
        RowAdded();
}

void TMorvaUnicodeStrGridGrep::AppendRow(const TGrepResultRow& Row) {
    bool failure = false;
    const int file = PrepareRow(Row.Path, Row.Marker, failure);
    // A row without line bytes brings its text as a string and is sized later by AutoSizeColumns.
    // FMeasuredEntries counts an unbroken run from the first entry, so the rows behind it then
    // wait as well.
    if (Row.LineBytes.empty()) {
        FEntries.Append(file, Row.Line, Row.Column, failure, Row.Text);
        return;
    }
    const TGrepRowStore::TRow& entry = FEntries.Append(file, Row.Line, Row.Column, failure, Row.LineBytes, Row.Lines);
    // Sized as it arrives, while every row before it is, with the run's measure when that was the
    // grid's present one.
    if (FMeasuredEntries + 1 == FEntries.Size()) {
        // A width from another table was taken with other advances, so -1 asks SizeEntry to
        // measure here. A width of -1 from the same table, for a line with a character not
        // measured yet, ends the same way.
        const bool measured = FAdvances && Row.TextWidthBy == FAdvances->Shift.get();
        SizeEntry(entry, FMeasuredEntries, measured ? Row.TextWidth : -1, measured ? Row.TextUnsure : -1);
        ++FMeasuredEntries;
    }
}

void TMorvaUnicodeStrGridGrep::FlushRows() {
    FShowTimer.stop();
    FSinceShown.start();
    if (FShownEntries == FEntries.Size())
        return;
    const bool first = FShownEntries == 0;
    {
        const std::size_t joining = FEntries.Size() - FShownEntries;
        // The room has to last until SetRowCount has returned, as that call is what grows the
        // header's list.
        const THugePageHeapRoom room(joining >= kRowsJoiningInRoom ? (FEntries.Size() + 1) * kHeaderBytesPerRow : 0);
        SetRowCount(int(FEntries.Size()) + 1);
    }
    FShownEntries = FEntries.Size();
    if (first) {
        ApplyFixedRows(1);
        SetResultHeader();
    }
}

void TMorvaUnicodeStrGridGrep::FinishRows() {
    FEntries.ReleaseSpares();
    FlushRows();
}

// Waiting rows join here only when 500 ms have passed since the last flush, or when there was none
// yet. A release of the lock 200 ms after a flush starts the timer instead, so the rows show at
// 700 ms, or sooner if another release comes once the 500 ms are over.
void TMorvaUnicodeStrGridGrep::UnlockRedraw() {
    if (!FSinceShown.isValid() || FSinceShown.elapsed() >= kShowInterval)
        FlushRows();
    else if (!FShowTimer.isActive() && FShownEntries != FEntries.Size())
        FShowTimer.start();
    TMorvaTBXUnicodeStrGrid::UnlockRedraw();
}

QString TMorvaUnicodeStrGridGrep::MarkerOf(std::size_t Index) const {
    if (FEntries.Row(Index).Failure)
        return QStringLiteral("1");
    const auto other = FOtherMarkers.find(Index);
    return other == FOtherMarkers.end() ? QString() : other->second;
}

// Null for the header and for rows below the stored ones; Cells and SetCells then turn to the base
// grid's own texts.
const TGrepRowStore::TRow* TMorvaUnicodeStrGridGrep::Entry(int ARow) const {
    return ARow >= 1 && std::size_t(ARow) <= FEntries.Size() ? &FEntries.Row(std::size_t(ARow) - 1) : nullptr;
}

QString TMorvaUnicodeStrGridGrep::Cells(int Col, int Row) const {
    const TGrepRowStore::TRow* entry = Entry(Row);
    if (!entry)
        return TMorvaTBXUnicodeStrGrid::Cells(Col, Row);
    const TResultFile& file = FFiles[std::size_t(entry->File)];
    switch (Col) {
    case rcMarker: return MarkerOf(std::size_t(Row) - 1);
    case rcFileName: return file.Name;
    case rcFolder: return file.Folder;
    case rcRelative: return file.Relative;
    case rcLine: return QString::number(entry->Line);
    case rcText: return FEntries.Text(std::size_t(Row) - 1);
    case rcColumn: return QString::number(entry->Column);
    default: return QString();
    }
}

void TMorvaUnicodeStrGridGrep::SetCells(int Col, int Row, const QString& Text) {
    StopExport();
    if (!Entry(Row)) {
        TMorvaTBXUnicodeStrGrid::SetCells(Col, Row, Text);
        return;
    }
    TGrepRowStore::TRow& entry = FEntries.Row(std::size_t(Row) - 1);
    if (Col >= rcFileName && Col <= rcRelative) {
        // The file is copied and added as a new one, because other rows may share it and must keep
        // their texts.
        TResultFile file = FFiles[std::size_t(entry.File)];
        (Col == rcFileName ? file.Name : Col == rcFolder ? file.Folder : file.Relative) = Text;
        FFiles.push_back(std::move(file));
        entry.File = int(FFiles.size()) - 1;
    } else if (Col == rcMarker) {
        entry.Failure = Text == u"1";
        // The old marker is dropped first, so that a change to "1" or to an empty text leaves none
        // behind.
        FOtherMarkers.erase(std::size_t(Row) - 1);
        if (!entry.Failure && !Text.isEmpty())
            FOtherMarkers[std::size_t(Row) - 1] = Text;
    } else if (Col == rcLine || Col == rcColumn) {
        (Col == rcLine ? entry.Line : entry.Column) = Text.trimmed().toInt();
    } else if (Col == rcText) {
        FEntries.SetText(std::size_t(Row) - 1, Text);
    }
    viewport()->update();
}

bool TMorvaUnicodeStrGridGrep::HasResults() const {
    if (!FEntries.Empty())
        return true;
    if (RowCount() <= 1)
        return false;
    return !(RowCount() == 2 && Cells(rcFileName, 1).isEmpty());
}

QString TMorvaUnicodeStrGridGrep::FullPath(int ARow) const {
    return Cells(rcFolder, ARow) + Cells(rcFileName, ARow);
}

bool TMorvaUnicodeStrGridGrep::LineOfRow(int ARow, int& Line) const {
    bool number = false;
    // A text that is no number gives false and sets Line to 0; the -1 of a message row is a number
    // and gives true.
    Line = Cells(rcLine, ARow).trimmed().toInt(&number);
    return number;
}

void TMorvaUnicodeStrGridGrep::SetGridFontSize(int Size) {
    QFont gridFont = font();
    gridFont.setFamily(QStringLiteral("Tahoma"));
    // QFont takes only point sizes above 0. When setFont changes the font, changeEvent drops the
    // measures taken with the old one.
    gridFont.setPointSize(std::max(Size, 1));
    setFont(gridFont);
    SetDefaultRowHeight(QFontMetrics(gridFont).height() + 4);
}

char16_t TMorvaUnicodeStrGridGrep::ConvertedUnit(std::string_view Byte) {
    char16_t unit = 0;
    cp932::ToUnicodeInto(Byte.substr(0, 1), &unit);
    return unit;
}

std::uint16_t TMorvaUnicodeStrGridGrep::Advance(char16_t Unit) {
    std::uint16_t& advance = FAdvances->Units[Unit];
    // An entry holds the advance in 64ths of a pixel plus 1, since 0 means not measured yet: 7.5
    // pixels are 480 and stored as 481. The upper limit keeps the stored value below kNoPair,
    // which marks a pair that is not one character.
    if (advance == 0)
        advance = std::uint16_t(std::clamp(qRound(FAdvances->Metrics.horizontalAdvance(QChar(Unit)) * 64), 0,
                                           kNoPair - 2) + 1);
    return advance;
}

TMorvaUnicodeStrGridGrep::TAdvances& TMorvaUnicodeStrGridGrep::Advances() {
    if (!FAdvances) {
        // Set before the loop, since Advance writes to FAdvances. The ASCII entries are then
        // filled before a caller gets the table, and SumAdvances relies on that: it reads them
        // without testing for 0.
        FAdvances = std::make_unique<TAdvances>(TahomaFont());
        // Plain ASCII is measured without a look at whether a byte was measured before.
        for (int c = 0; c < 0x80; ++c) {
            const char byte = char(c);
            FAdvances->Shift->Bytes[std::size_t(c)].store(Advance(ConvertedUnit(std::string_view(&byte, 1))),
                                                   std::memory_order_relaxed);
        }
    }
    return *FAdvances;
}

// Each unit is measured alone, so what shaping does to the text as a whole is not in the sum. The
// result is rounded up to whole pixels: 960 units give 15, 961 give 16.
int TMorvaUnicodeStrGridGrep::MeasureText(QStringView Text) {
    TAdvances& advances = Advances();
    std::int64_t width = 0; // in 64ths of a pixel
    for (const QChar c : Text) {
        const std::uint16_t advance = advances.Units[c.unicode()];
        width += (advance != 0 ? advance : Advance(c.unicode())) - 1;
    }
    return int((width + 63) / 64);
}

// Adds up the advances of the bytes in 64ths of a pixel and counts the unsure characters in the
// same pass. Measure is asked for an entry outside ASCII that is still 0; if it answers 0 too, the
// result is -1 and Unsure stays -1.
template <class TMeasure>
std::int64_t TMorvaUnicodeStrGridGrep::SumAdvances(const TByteAdvances& Advances, std::string_view SJIS,
                                                   TMeasure&& Measure, int* Unsure) {
    const auto* in = reinterpret_cast<const unsigned char*>(SJIS.data());
    const auto* const end = in + SJIS.size();
    // Every entry is its advance plus 1: the sum of the entries less one for each character.
    std::int64_t sum = 0;
    // With entries 481 and 513 for two characters the sum is 994, less 2 gives 992, which is 15.5
    // pixels.
    std::int64_t characters = 0;
    // The unsure characters as UnsureCharacters counts them, while the characters are the same.
    int unsure = 0;
    bool afterWide = false;
    bool sameCharacters = true;
    if (Unsure)
        *Unsure = -1;
    // An entry's advance, measured first when it is not yet; 0 when it cannot be.
    const auto advanceOf = [&Measure](const std::atomic<std::uint16_t>& Entry, const unsigned char* At,
                                      std::size_t Length) {
        // Relaxed order is enough: an entry stands on its own, and a reader that comes too early
        // sees 0 and asks Measure.
        const std::uint16_t advance = Entry.load(std::memory_order_relaxed);
        return advance != 0 ? advance : Measure(std::string_view(reinterpret_cast<const char*>(At), Length));
    };
    while (in < end) {
        const unsigned c = *in;
        ++characters;
        // ASCII is measured with the table.
        if (c < 0x80) {
            sum += Advances.Bytes[c].load(std::memory_order_relaxed);
            unsure += c == ' ' && afterWide;
            afterWide = false;
            ++in;
            continue;
        }
        afterWide = true;
        // A lead byte at the very end has no partner and is taken as a single byte below.
        if (end - in > 1 && cp932::IsLeadByte(static_cast<unsigned char>(c))) {
            const std::uint16_t advance = advanceOf(Advances.Pairs[c << 8 | in[1]], in, 2);
            if (advance == 0)
                return -1;
            if (advance != kNoPair) {
                sum += advance;
                unsure += c >= 0xF0 && c <= 0xF9;
                in += 2;
                continue;
            }
            // The pair converts as two characters, where UnsureCharacters takes one.
            sameCharacters = false;
        }
        // Also reached with the lead byte of a pair that is not one character; the next turn then
        // starts at its second byte.
        const std::uint16_t advance = advanceOf(Advances.Bytes[c], in, 1);
        if (advance == 0)
            return -1;
        sum += advance;
        unsure += c == 0x80 || c == 0xA0 || c >= 0xFD;
        ++in;
    }
    if (Unsure)
        *Unsure = sameCharacters ? unsure : UnsureCharacters(SJIS);
    return sum - characters;
}

int TMorvaUnicodeStrGridGrep::MeasureText(std::string_view SJIS) {
    // What a byte or a byte pair converts to is asked of the converter itself, once for each.
    TByteAdvances& table = *Advances().Shift;
    const auto measure = [this, &table](std::string_view Bytes) {
        const auto lead = static_cast<unsigned char>(Bytes[0]);
        char16_t units[2];
        // Stays so for a pair that does not convert to exactly one unit. The value stored is never
        // 0, so SumAdvances does not return -1 in this use.
        std::uint16_t advance = kNoPair;
        if (Bytes.size() == 1)
            advance = Advance(ConvertedUnit(Bytes));
        else if (cp932::ToUnicodeInto(Bytes, units) == 1)
            advance = Advance(units[0]);
        (Bytes.size() == 1 ? table.Bytes[lead] : table.Pairs[std::size_t(lead) << 8 | static_cast<unsigned char>(Bytes[1])])
            .store(advance, std::memory_order_relaxed);
        return advance;
    };
    return int((SumAdvances(table, SJIS, measure) + 63) / 64);
}

TGrepLineWidth TMorvaUnicodeStrGridGrep::LineWidth() {
    std::shared_ptr<const TByteAdvances> advances = Advances().Shift;
    // Read before the pointer is moved into the function below. The function's share in the table
    // keeps this address from being used for another table while the function lives.
    const void* source = advances.get();
    // The function only reads the table and touches neither the grid nor its font, so it cannot
    // measure: at a character not met yet it gives -1. Once the grid has measured that line
    // itself, the entry is there for later lines.
    return {[advances = std::move(advances)](std::string_view SJIS, int& Unsure) {
                const std::int64_t width =
                    SumAdvances(*advances, SJIS, [](std::string_view) { return std::uint16_t(0); }, &Unsure);
                return width < 0 ? -1 : int((width + 63) / 64);
            },
            source};
}

int TMorvaUnicodeStrGridGrep::DrawnWidth(const QString& Text) {
    // The fonts that may draw an unsure character are loaded while a text holding it is shaped, and
    // that shaping may place it otherwise than every later one, the painting's included: such a text
    // is shaped again until two shapings agree.
    const QFontMetricsF& metrics = Advances().Metrics;
    qreal width = metrics.horizontalAdvance(Text);
    // Starting at 3 skips the loop for a text without unsure characters; the others are shaped at
    // most four times in all.
    for (int again = UnsureCharacters(Text) > 0 ? 0 : 3; again < 3; ++again) {
        const qreal next = metrics.horizontalAdvance(Text);
        if (next == width)
            break;
        width = next;
    }
    return qCeil(width);
}

// In the bytes 82 A0 20 41 the pair 82 A0 is one wide character and the space after it counts as
// unsure, while the A0, being a second byte, does not: the result is 1.
int TMorvaUnicodeStrGridGrep::UnsureCharacters(std::string_view SJIS) {
    const auto* in = reinterpret_cast<const unsigned char*>(SJIS.data());
    const auto* const end = in + SJIS.size();
    int unsure = 0;
    bool afterWide = false; // after a character outside ASCII
    while (in < end) {
        const unsigned char c = *in;
        if (c < 0x80) {
            unsure += c == ' ' && afterWide;
            afterWide = false;
            ++in;
        } else if (end - in > 1 && cp932::IsLeadByte(c)) {
            unsure += c >= 0xF0 && c <= 0xF9; // the user-defined characters
            afterWide = true;
            in += 2;
        } else {
            unsure += c == 0x80 || c == 0xA0 || c >= 0xFD;
            afterWide = true;
            ++in;
        }
    }
    return unsure;
}

// The count for UTF-16 text: 0x80 to 0x9F are control codes, and 0xE000 to 0xF8FF is the private
// use area.
int TMorvaUnicodeStrGridGrep::UnsureCharacters(QStringView Text) {
    int unsure = 0;
    bool afterWide = false;
    for (const QChar c : Text) {
        const char16_t unit = c.unicode();
        unsure += (unit == u' ' && afterWide) || (unit >= 0x80 && unit < 0xA0) || (unit >= 0xE000 && unit < 0xF900);
        afterWide = unit >= 0x80;
    }
    return unsure;
}

// Allows a quarter of the height as margin and half the height for each unsure character. At a
// height of 14, a sum of 100 gives 103 with none and 117 with two.
int TMorvaUnicodeStrGridGrep::WidestDrawn(int Sum, int Unsure) {
    return Sum + (2 * Unsure + 1) * Advances().Height / 4;
}

// A text whose widest drawing stays within FWidest is settled without shaping, and Text is not
// even called. At a height of 14 and a widest of 200, a sum of 190 is passed over (193), while 198
// is shaped (201).
template <class TText> void TMorvaUnicodeStrGridGrep::Widen(int Col, int Sum, int Unsure, TText&& Text) {
    // A text that may be drawn wider than the widest so far is measured as drawn; past the texts a
    // run may shape, it counts as wide as it may be drawn.
    if (const int most = WidestDrawn(Sum, Unsure); most > FWidest[Col])
        FWidest[Col] = std::max(FWidest[Col], FShapedTexts[Col] < kMostShapedTexts ? (++FShapedTexts[Col], DrawnWidth(Text())) : most);
}

void TMorvaUnicodeStrGridGrep::SizeEntry(const TGrepRowStore::TRow& Entry, std::size_t Index, int Width, int Unsure) {
    // An entry kept as bytes is measured as bytes; its string is made only if Widen has it shaped.
    if (Width < 0) {
        if (Entry.Narrow)
            Width = MeasureText(FEntries.Bytes(Index));
        else
            Width = MeasureText(FEntries.TextView(Index));
    }
    const int unsure = Width >= 0 && Unsure >= 0 ? Unsure
                       : Entry.Narrow          ? UnsureCharacters(FEntries.Bytes(Index))
                                               : UnsureCharacters(FEntries.TextView(Index));
    Widen(rcText, Width, unsure, [&] { return FEntries.Text(Index); });
    // The lowest line starts at 0, so it matters only when negative, where the minus sign adds
    // width.
    FLowestLine = std::min(FLowestLine, Entry.Line);
    FHighestLine = std::max(FHighestLine, Entry.Line);
    FLongestColumn = std::max(FLongestColumn, Entry.Column);
}

// Measures only what has come since the last call, by the counters FMeasuredFiles and
// FMeasuredEntries, so a call on each resize does not go through the old rows again.
void TMorvaUnicodeStrGridGrep::AutoSizeColumns() {
    // Hidden columns stay hidden: their texts are not measured.
    const auto widen = [this](int Col, const QString& Text) {
        if (!Text.isEmpty() && ColWidths(Col) > 0)
            Widen(Col, MeasureText(Text), UnsureCharacters(Text), [&Text] { return Text; });
    };
    if (!FHeaderMeasured) {
        FHeaderMeasured = true;
        for (int c = rcFileName; c < rcCount; ++c)
            widen(c, TMorvaTBXUnicodeStrGrid::Cells(c, 0));
        // Rows set up by hand rather than by AddResultRow.
        for (int r = 1 + int(FEntries.Size()); r < RowCount(); ++r)
            for (int c = rcFileName; c < rcCount; ++c)
                widen(c, Cells(c, r));
    }
    for (; FMeasuredFiles < int(FFiles.size()); ++FMeasuredFiles) {
        const TResultFile& file = FFiles[std::size_t(FMeasuredFiles)];
        widen(rcFileName, file.Name);
        widen(rcFolder, file.Folder);
        widen(rcRelative, file.Relative);
    }
    for (; FMeasuredEntries < FEntries.Size(); ++FMeasuredEntries)
        SizeEntry(FEntries.Row(FMeasuredEntries), FMeasuredEntries, -1);
    if (!FEntries.Empty()) {
        // Numbers in one font are as wide as their digits: the largest is the widest.
        for (const auto& [col, number] : {std::pair(rcLine, FLowestLine), std::pair(rcLine, FHighestLine),
                                          std::pair(rcColumn, FLongestColumn)})
            FWidest[col] = std::max(FWidest[col], MeasureText(QString::number(number)));
    }
    // A width set again as it is would still go through the header's layout.
    const auto setWidth = [this](int Col, int Width) {
        if (ColWidths(Col) != Width)
            SetColWidths(Col, Width);
    };
    setWidth(rcMarker, FBitmap.width());
    // A column in which nothing was measured gets the default width.
    for (int c = rcFileName; c < rcCount; ++c)
        if (ColWidths(c) > 0)
            setWidth(c, FWidest[c] > 0 ? FWidest[c] + kColumnSpare : DefaultColWidth);
}

void TMorvaUnicodeStrGridGrep::resizeEvent(QResizeEvent* Event) {
    TMorvaTBXUnicodeStrGrid::resizeEvent(Event);
    AutoSizeColumns();
}

QString TMorvaUnicodeStrGridGrep::DelimitedRow(int ARow, QChar Delimiter) const {
    QStringList cells;
    // Starts behind the marker column, so an export carries no marker, but the hidden columns are
    // written.
    for (int c = rcFileName; c < rcCount; ++c)
        cells << Cells(c, ARow);
    return DelimitedLine(cells, Delimiter, CSVEndComma);
}

bool TMorvaUnicodeStrGridGrep::SaveDelimited(const QString& FileName, QChar Delimiter) {
    FExportStopped = false;
    if (!HasResults())
        return false;
    StopExport();
    // The job counts rows from 0 without the header, hence RowCount() - 1 here and Row + 1 in the
    // callback.
    TGrepResultExport job(FileName, RowCount() - 1,
                          [this, Delimiter](int Row) { return DelimitedRow(Row + 1, Delimiter); });
    // The job lives in this call's stack frame, so FExport only points to it and must be cleared
    // before the call returns.
    FExport = &job;
    // The grid may end while the window waits: its end stops the export, and the grid is left alone.
    const QPointer<TMorvaUnicodeStrGridGrep> alive(this);
    WaitForExport(job, window());
    const bool written = job.Succeeded();
    if (alive) {
        // Lets a caller tell a stopped export from a failed one, as both return false.
        FExportStopped = !written && job.Cancelled();
        // An export started meanwhile has stopped this one and is done too.
        FExport = nullptr;
    }
    return written;
}

void TMorvaUnicodeStrGridGrep::StopExport() {
    if (FExport)
        FExport->Stop();
    FExport = nullptr;
}

bool TMorvaUnicodeStrGridGrep::SaveAsCSV(const QString& FileName) { return SaveDelimited(FileName, u','); }

bool TMorvaUnicodeStrGridGrep::SaveAsTSV(const QString& FileName) { return SaveDelimited(FileName, u'\t'); }

void TMorvaUnicodeStrGridGrep::BuildEditorList(QStringList& List) const {
    // Adds to List without clearing it. A stored folder ends with its slash, so folder and name
    // join into a path as they are.
    for (int r = 1; r < RowCount(); ++r)
        List << EditorListLine(TrimCell(Cells(rcFolder, r)) + TrimCell(Cells(rcFileName, r)),
                               TrimCell(Cells(rcLine, r)), TrimCell(Cells(rcText, r)));
}

void TMorvaUnicodeStrGridGrep::DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) {
    if (Destroying)
        return;
    Canvas.fillRect(Rect, palette().color(QPalette::Base));
    Canvas.setFont(TahomaFont());
    // A message row keeps its line -1 for the exports and the editor, but shows no number.
    const TGrepRowStore::TRow* entry = Entry(ARow);
    const QString text = ACol == rcLine && entry && entry->Line < 0 ? QString() : Cells(ACol, ARow);
    if (IsHeaderCell(ACol, ARow)) {
        DrawThemeFixedCellW(Canvas, Rect, text, 0);
        return;
    }
    // The header and the marker column come before the test for the selection, so they keep their
    // fixed look in a selected row. A selected failure row in turn never reaches the red pen
    // below.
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
    // While there are no results no row is fixed, and the header at row 0 would pass the row test;
    // FixedRows() > 0 keeps it out. A press on a mark is not passed to the base class.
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
        // Emptied before drag->exec, which handles events until the drop, so that no later release
        // finds the old path.
        const QString file = std::exchange(FDragFile, QString());
        if (file.isEmpty()) {
            TMorvaTBXUnicodeStrGrid::mouseReleaseEvent(Event);
            return;
        }
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        // The drag takes over the mime data, and Qt deletes the drag object itself, so neither is
        // deleted here.
        data->setUrls({QUrl::fromLocalFile(file)});
        drag->setMimeData(data);
        drag->setPixmap(FBitmap);
        drag->exec(Qt::CopyAction, Qt::CopyAction);
    } catch (...) {
    }
}

void TMorvaUnicodeStrGridGrep::EditCopy2Execute() {
    // After ClearResults only the header is left and no row is fixed; HasResults keeps its title
    // from being copied.
    if (HasResults() && Row() >= FixedRows())
        SetClipboardTextW(Cells(rcFileName, Row()));
}

void TMorvaUnicodeStrGridGrep::EditCopyPathExecute() {
    if (HasResults() && Row() >= FixedRows())
        SetClipboardTextW(FullPath(Row()));
}

bool IsOwnDrag(const QDropEvent& Event, const QWidget* Window) {
    // The source is null when the drag comes from another application. Comparing windows rather
    // than widgets also accepts a drag from another widget of the same window.
    const auto* source = qobject_cast<const QWidget*>(Event.source());
    return source && Window && source->window() == Window->window();
}
