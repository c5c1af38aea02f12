#pragma once
// Reads the cell values of a spreadsheet file in the binary BIFF format: the "Workbook" or "Book"
// stream of a compound file, or a bare BIFF file. Every cell, column width and worksheet name is
// reported through the events, on the calling thread; text is Shift-JIS.
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class TByteReader;

// Carries the text the user is shown: the file cannot be opened, its format is unknown, or a record
// runs past the end of the stream.
class EXBiffError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TXBiff : public QObject {
    Q_OBJECT
public:
    using TOnProgressEvent = std::function<void(QObject* Sender, int Progress)>;
    using TOnReadCellEvent = std::function<void(QObject* Sender, int SheetNo, int Row, int Col, int rgbAttr,
                                                const std::string& Data, bool& Cancel)>;
    using TOnReadColWEvent = std::function<void(QObject* Sender, int SheetNo, int Col, int Width)>;
    using TOnReadSheetNameEvent = std::function<void(QObject* Sender, const std::string& SheetName)>;

    explicit TXBiff(QObject* Owner = nullptr);

    // Reads the workbook FileName, firing the events; throws EXBiffError.
    void ReadFile(const QString& FileName);

    QString FileName() const { return FFileName; }
    // Percent of the stream read so far; 0 again when a read has ended.
    int Progress() const { return FProgress; }

    TOnProgressEvent OnProgress;
    TOnReadCellEvent OnReadCell;
    TOnReadColWEvent OnReadColW;
    TOnReadSheetNameEvent OnReadSheetName;

private:
    // The record layout family in use: 2 a bare file (BIFF2 to BIFF4 records), 3 BIFF3, 4 a "Book"
    // stream, 5 a "Workbook" stream, 8 BIFF8.
    enum { vcBare = 2, vcBiff3 = 3, vcBook = 4, vcWorkbook = 5, vcBiff8 = 8 };

    QByteArray LoadWorkbookStream();
    // Finds the first BOF record and takes the version and the first sheet from it.
    void ScanFirstBof(TByteReader& Stream);
    void ReadRecords(TByteReader& Stream);
    void ReadRecord(std::uint16_t Type, TByteReader& Record, TByteReader& Stream);
    void ReadFormula(TByteReader& Record);
    void ReadFormulaString(TByteReader& Record);
    void ReadColumnInfo(TByteReader& Record);
    void ReadSheetName(TByteReader& Record);
    void ReadMulRk(TByteReader& Record);
    void ReadSharedStrings(TByteReader& Record, TByteReader& Stream);
    void ReadLabelSst(TByteReader& Record);
    void ReportCell(int Row, int Col, int Attr, const std::string& Data);
    void SetProgress(int Value);

    QString FFileName;
    int FProgress = 0;
    int FVersion = vcBare;
    int FSheetNo = 0;
    int FRow = 0, FCol = 0, FAttr = 0;
    bool FCancel = false;
    std::vector<std::string> FSharedStrings;
};
