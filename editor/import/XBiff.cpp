/*
 * Turns a stream of BIFF records into calls of the event handlers. ReadFile picks the stream,
 * takes the layout version and the first sheet number from the first BOF record, then walks the
 * records after it, handing each one over as a reader of its own. Cell values end in ReportCell,
 * whose FRow, FCol and FAttr also tell a later STRING record which cell it belongs to. FVersion
 * must be settled before formulas, strings and sheet names are decoded, and the shared string
 * table must be read before the cells that index it.
 */
#include "editor/import/XBiff.h"

#include "editor/import/ByteReader.h"
#include "editor/import/BiffValues.h"
#include "platform/CompoundFile.h"
#include "encoding/EncodingCodes.h"

#include <QFile>
#include <QStringView>

#include <algorithm>

namespace {

const char* const kOpenFailed = "ファイルを開くことに失敗しました";
const char* const kUnknownFormat = "未知のフォーマット.";
const char* const kReadError = "ストリーム読込みエラー.";

// LABEL, RSTRING and the older STRING records go through a text buffer of 2049 bytes (the text and
// a closing NUL); the BIFF8 strings through buffers of 0xFFFF bytes. Longer texts are cut.
constexpr std::size_t kTextBufferChars = 2048;
constexpr std::size_t kWideBufferBytes = 0xFFFF;
// Holds for the SST record and for each CONTINUE record joined to it; a longer one ends the read
// with kUnknownFormat.
constexpr std::size_t kMaxSstRecord = 8224;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kWorksheet = 0x0010;

// The BOF record types of BIFF2, BIFF3, BIFF4 and, last, of BIFF5 and BIFF8 together.
bool IsBof(std::uint16_t Type) { return Type == 0x0009 || Type == 0x0209 || Type == 0x0409 || Type == 0x0809; }

// The characters of a record taken into the text buffer: cut to the buffer, then at the first NUL.
std::string BufferText(std::string_view Bytes) {
    Bytes = Bytes.substr(0, kTextBufferChars);
    // Without a NUL, find gives npos and substr keeps the whole text.
    return std::string(Bytes.substr(0, Bytes.find('\0')));
}

// Count characters of a BIFF8 string, 16-bit or 8-bit (Latin-1), as far as the record and the buffer
// hold them, in Shift-JIS.
std::string Biff8Text(TByteReader& Record, std::size_t Count, bool Wide) {
    std::u16string text;
    // Count is in characters, so 16-bit text takes twice as many bytes; the buffer has room for
    // 32767 whole 16-bit characters or 65535 8-bit ones.
    AppendBiff8Chars(text, Record.TakeUpTo(std::min(Wide ? Count * 2 : Count, kWideBufferBytes)), Wide);
    return WideToSJIS(QStringView(text));
}

} // namespace

TXBiff::TXBiff(QObject* Owner) : QObject(Owner) {}

void TXBiff::ReadFile(const QString& FileName) {
    FFileName = FileName;
    // The object can be used for several files, so nothing of the last read may remain: an old
    // cancel flag, for one, would stop ReadRecords before its first record.
    FSheetNo = 0;
    FRow = FCol = FAttr = 0;
    FCancel = false;
    FSharedStrings.clear();
    const QByteArray stream = LoadWorkbookStream();
    TByteReader reader(stream.constData(), static_cast<std::size_t>(stream.size()));
    // A length that points past the end of the data surfaces here as EXBiffError; cells already
    // reported by then are not taken back.
    try {
        ScanFirstBof(reader);
        ReadRecords(reader);
    } catch (const EShortRead&) {
        throw EXBiffError(kReadError);
    }
    SetProgress(0);
}

// "Workbook" wins when a file holds both streams. A file that is no compound file, or has neither
// stream, is taken whole as bare BIFF. FVersion set here is provisional: ScanFirstBof may still
// change it to BIFF3 or BIFF8.
QByteArray TXBiff::LoadWorkbookStream() {
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EXBiffError(kOpenFailed);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EXBiffError(kOpenFailed);
    TCompoundFile storage;
    if (storage.Open(bytes)) {
        try {
            if (std::optional<QByteArray> workbook = storage.ReadRootStream(u"Workbook")) {
                FVersion = vcWorkbook;
                return *workbook;
            }
            if (std::optional<QByteArray> book = storage.ReadRootStream(u"Book")) {
                FVersion = vcBook;
                return *book;
            }
        } catch (const ECompoundFileError&) {
            throw EXBiffError(kReadError);
        }
    }
    FVersion = vcBare;
    return bytes;
}

void TXBiff::ScanFirstBof(TByteReader& Stream) {
    std::uint16_t type;
    // Searches in steps of two bytes, not record by record, so leading data need not be valid
    // records. Without a BOF the reader runs out and the read fails with kReadError.
    do
        type = Stream.U16();
    while (!IsBof(type));
    TByteReader bof = Stream.Sub(Stream.U16());
    const std::uint16_t version = bof.U16();
    const std::uint16_t kind = bof.U16();
    if (type == 0x0209)
        FVersion = vcBiff3;
    if (version == 0x0600)
        FVersion = vcBiff8;
    // This BOF is consumed here and not seen by ReadRecord, so a stream that opens with a
    // worksheet must start at 1. Otherwise the count starts at 0 and the first worksheet BOF met
    // later makes it 1.
    FSheetNo = kind == kWorksheet ? 1 : 0;
}

void TXBiff::ReadRecords(TByteReader& Stream) {
    while (Stream.Remaining() > 0 && !FCancel) {
        const std::uint16_t type = Stream.U16();
        const std::uint16_t length = Stream.U16();
        if (type == 0x00FC && length > kMaxSstRecord)
            throw EXBiffError(kUnknownFormat);
        // Handlers may leave part of a record unread, since Stream already stands at the next one.
        TByteReader record = Stream.Sub(length);
        ReadRecord(type, record, Stream);
        // Widened to 64 bits first, as the position times 100 passes 32 bits from about 43 MB on.
        SetProgress(static_cast<int>(static_cast<std::uint64_t>(Stream.Position()) * 100 / Stream.Size()));
    }
}

void TXBiff::ReadRecord(std::uint16_t Type, TByteReader& Record, TByteReader& Stream) {
    switch (Type) {
    case 0x0002: { // INTEGER
        // The declarators are evaluated from left to right, so the reads follow the order of the
        // fields in the record.
        const int row = Record.U16(), col = Record.U16(), attr = static_cast<int>(Record.U24());
        ReportCell(row, col, attr, std::to_string(Record.U16()));
        break;
    }
    case 0x0003: { // NUMBER, 3 attribute bytes
        const int row = Record.U16(), col = Record.U16(), attr = static_cast<int>(Record.U24());
        ReportCell(row, col, attr, FormatBiffNumber(Record.F64()));
        break;
    }
    case 0x0203: { // NUMBER
        const int row = Record.U16(), col = Record.U16(), attr = Record.U16();
        ReportCell(row, col, attr, FormatBiffNumber(Record.F64()));
        break;
    }
    case 0x027E: { // RK
        const int row = Record.U16(), col = Record.U16(), attr = Record.U16();
        ReportCell(row, col, attr, FormatBiffNumber(RkValue(Record.U32())));
        break;
    }
    case 0x0004:
    case 0x0204: { // LABEL
        const int row = Record.U16(), col = Record.U16(), attr = static_cast<int>(Record.U24());
        Record.Skip(1);
        ReportCell(row, col, attr, BufferText(Record.Take(Record.Remaining())));
        break;
    }
    case 0x00D6: { // RSTRING
        const int row = Record.U16(), col = Record.U16(), attr = Record.U16();
        const std::size_t length = Record.U16();
        // The stored length keeps the formatting runs behind the text out of it.
        ReportCell(row, col, attr, BufferText(Record.TakeUpTo(length)));
        break;
    }
    case 0x0006:
    case 0x0206:
    case 0x0406:
        ReadFormula(Record);
        break;
    case 0x0007:
    case 0x0207:
        ReadFormulaString(Record);
        break;
    case 0x0009:
    case 0x0209:
    case 0x0409:
    case 0x0809:
        Record.Skip(2);
        // Only worksheets are counted; a chart or macro sheet leaves the number as it is.
        if (Record.U16() == kWorksheet)
            ++FSheetNo;
        break;
    case 0x007D:
        ReadColumnInfo(Record);
        break;
    case 0x0085:
        ReadSheetName(Record);
        break;
    case 0x00BD:
        ReadMulRk(Record);
        break;
    case 0x00FC:
        ReadSharedStrings(Record, Stream);
        break;
    case 0x00FD:
        ReadLabelSst(Record);
        break;
    default: // EOF and every record without cell text
        break;
    }
}

void TXBiff::ReadFormula(TByteReader& Record) {
    const int row = Record.U16(), col = Record.U16();
    const int attr = static_cast<int>(FVersion == vcBare ? Record.U24() : Record.U16());
    const std::string_view bytes = Record.Take(8);
    // FF FF in the top bytes marks a result that is not a number: 1 a Boolean (its value in the third
    // byte), 0 a text that the next STRING record carries, else an error or an empty result.
    if (static_cast<unsigned char>(bytes[6]) == 0xFF && static_cast<unsigned char>(bytes[7]) == 0xFF) {
        // Only a Boolean can be reported at once. Otherwise the cell's place is kept until
        // ReadFormulaString brings the text; an error, which has no STRING record, gives no cell.
        if (bytes[0] == 1)
            ReportCell(row, col, attr, bytes[2] ? "TRUE" : "FALSE");
        else
            FRow = row, FCol = col, FAttr = attr;
        return;
    }
    // With FF FF on top these bytes would be a NaN, so the test above withholds no real number.
    TByteReader number(bytes.data(), bytes.size());
    ReportCell(row, col, attr, FormatBiffNumber(number.F64()));
}

void TXBiff::ReadFormulaString(TByteReader& Record) {
    std::string text;
    // The length takes one byte in bare files and two in the others; BIFF8 counts characters and
    // adds an option byte.
    if (FVersion == vcBare) {
        text = BufferText(Record.TakeUpTo(Record.U8()));
    } else if (FVersion != vcBiff8) {
        text = BufferText(Record.TakeUpTo(Record.U16()));
    } else {
        const std::size_t count = Record.U16();
        const std::uint8_t options = Record.U8();
        // Rich text and phonetic text put their size fields before the characters: options 0x0D
        // skip six bytes and then read 16-bit text. The data those sizes describe follows the
        // characters and stays unread.
        if (options & 0x08)
            Record.Skip(2);
        if (options & 0x04)
            Record.Skip(4);
        text = Biff8Text(Record, count, options & 0x01);
    }
    ReportCell(FRow, FCol, FAttr, text);
}

void TXBiff::ReadColumnInfo(TByteReader& Record) {
    const int first = Record.U16(), last = Record.U16(), width = Record.U16();
    if (!OnReadColW)
        return;
    // Both ends are included: columns 2 to 4 give three calls.
    for (int col = first; col <= last; ++col)
        OnReadColW(this, FSheetNo, col, width);
}

void TXBiff::ReadSheetName(TByteReader& Record) {
    Record.Skip(4);
    // The high byte is the sheet type, the low byte the visibility: 0x0001, a hidden worksheet, is
    // reported, 0x0200, a chart, is not.
    if (Record.U16() >> 8 != 0) // not a worksheet
        return;
    const std::size_t length = Record.U8();
    // Only BIFF8 names carry an option byte; older names are bytes of the code page.
    const std::string name = FVersion == vcBiff8 ? Biff8Text(Record, length, Record.U8() & 0x01)
                                                 : std::string(Record.TakeUpTo(length));
    if (OnReadSheetName)
        OnReadSheetName(this, name);
}

void TXBiff::ReadMulRk(TByteReader& Record) {
    const int row = Record.U16(), first = Record.U16();
    // Row, first column and the closing last column take 6 bytes, each pair another 6, so a record
    // of 24 bytes holds 3 cells. The size test keeps the unsigned subtraction from wrapping.
    const std::size_t pairs = Record.Size() >= 6 ? (Record.Size() - 6) / 6 : 0;
    for (std::size_t i = 0; i < pairs && !FCancel; ++i) {
        const int attr = Record.U16();
        ReportCell(row, first + static_cast<int>(i), attr, FormatBiffNumber(RkValue(Record.U32())));
    }
}

void TXBiff::ReadSharedStrings(TByteReader& Record, TByteReader& Stream) {
    // The table and the CONTINUE records after it, joined, with the end of each record remembered:
    // a string crossing one goes on with an option byte of its own.
    std::string table(Record.Take(Record.Size()));
    std::vector<std::size_t> recordEnds{table.size()};
    while (Stream.Remaining() >= 4) {
        // Looks ahead on a copy, so a record that is not a CONTINUE stays in Stream for
        // ReadRecords.
        TByteReader peek = Stream;
        if (peek.U16() != kContinue)
            break;
        const std::size_t length = peek.U16();
        if (length > kMaxSstRecord)
            throw EXBiffError(kUnknownFormat);
        Stream.Skip(4);
        table.append(Stream.Take(length));
        // A table of 8224 bytes with a CONTINUE of 100 gives the ends 8224 and 8324.
        recordEnds.push_back(table.size());
    }
    FSharedStrings = ReadSharedStringTable(table, recordEnds, kWideBufferBytes);
}

void TXBiff::ReadLabelSst(TByteReader& Record) {
    const int row = Record.U16(), col = Record.U16(), attr = Record.U16();
    const std::uint32_t index = Record.U32();
    // An index beyond the table, or one met before a table was read, gives no cell.
    if (index < FSharedStrings.size())
        ReportCell(row, col, attr, FSharedStrings[index]);
}

void TXBiff::ReportCell(int Row, int Col, int Attr, const std::string& Data) {
    FRow = Row;
    FCol = Col;
    FAttr = Attr;
    // The handler gets FCancel by reference; once it is set, the loops in ReadRecords and
    // ReadMulRk stop before their next item.
    if (OnReadCell)
        OnReadCell(this, FSheetNo, Row, Col, Attr, Data, FCancel);
}

void TXBiff::SetProgress(int Value) {
    FProgress = Value;
    if (OnProgress)
        OnProgress(this, Value);
}
