#pragma once
// The print engine: lays a list of Shift-JIS lines out on pages of the current printer (margins in
// millimetres, header and footer with keywords, line numbers, one to three columns, wrapping, tab
// expansion, the document's colouring in four print modes). Every page is first recorded as a
// QPicture in printer pixels; printing plays the pictures onto the printer, the preview shows them.
// The settings are the published properties, stored as one component stream.
#include "engine/EdStringList.h"
#include "print/PrintMetafile.h"
#include "engine/RowAttributeStringList.h"
#include "engine/StoreComponent.h"
#include "platform/TStrings.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QFontMetricsF;
class QPrinter;
class TFountain;
class TStringsPrinterInfo;

// The rows that laying out produces: the tab-expanded row texts with their attributes (0 the source
// line ends on the row, 1 it goes on) and colouring states, and the source line (from 0) of each row.
struct TStringsPrinterRows {
    TEditorStringList List;
    std::vector<int> SourceLines;
};

class TStringsPrinter : public TStoreComponent {
    Q_OBJECT
public:
    enum TStringsPrinterHeaderAlign { haNone, haLeft, haCenter, haRight };
    Q_ENUM(TStringsPrinterHeaderAlign)
    enum TStringsPrinterPageOption { poBoth, poOdd, poEven };
    Q_ENUM(TStringsPrinterPageOption)
    enum TStringsPrinterRangeOption { roWhole, roLimited };
    Q_ENUM(TStringsPrinterRangeOption)
    enum TStringsPrinterPrintMode { pmBW, pmBWFontStyle, pmColorToken, pmThreeColor };
    Q_ENUM(TStringsPrinterPrintMode)

private:
    Q_PROPERTY(QColor BkColor READ BkColor WRITE SetBkColor)
    Q_PROPERTY(int ColumnCount READ ColumnCount WRITE SetColumnCount)
    Q_PROPERTY(int ColumnSpace READ ColumnSpace WRITE SetColumnSpace)
    Q_PROPERTY(QByteArray FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(int FirstLineNumber READ FirstLineNumber WRITE SetFirstLineNumber)
    Q_PROPERTY(int FirstPageNumber READ FirstPageNumber WRITE SetFirstPageNumber)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(QByteArray Footer READ Footer WRITE SetFooter)
    Q_PROPERTY(TStringsPrinterHeaderAlign FooterAlign READ FooterAlign WRITE SetFooterAlign)
    // Fountain, the colouring scheme, comes next; it is a reference to a scheme that another part
    // owns, set afresh before every print, and so has no stream form (see Fountain()).
    Q_PROPERTY(QByteArray Header READ Header WRITE SetHeader)
    Q_PROPERTY(TStringsPrinterHeaderAlign HeaderAlign READ HeaderAlign WRITE SetHeaderAlign)
    Q_PROPERTY(QColor HeaderColor READ HeaderColor WRITE SetHeaderColor)
    Q_PROPERTY(int LastLine READ LastLine WRITE SetLastLine)
    Q_PROPERTY(int LastPage READ LastPage WRITE SetLastPage)
    Q_PROPERTY(bool LineNumber READ LineNumber WRITE SetLineNumber)
    Q_PROPERTY(TStringsPrinterRangeOption LineRangeOption READ LineRangeOption WRITE SetLineRangeOption)
    Q_PROPERTY(int MarginBottom READ MarginBottom WRITE SetMarginBottom)
    Q_PROPERTY(int MarginLeft READ MarginLeft WRITE SetMarginLeft)
    Q_PROPERTY(int MarginRight READ MarginRight WRITE SetMarginRight)
    Q_PROPERTY(int MarginTop READ MarginTop WRITE SetMarginTop)
    Q_PROPERTY(int MarginLine READ MarginLine WRITE SetMarginLine)
    Q_PROPERTY(TStringsPrinterPageOption PageOption READ PageOption WRITE SetPageOption)
    Q_PROPERTY(TStringsPrinterPrintMode PrintMode READ PrintMode WRITE SetPrintMode)
    Q_PROPERTY(TStringsPrinterRangeOption RangeOption READ RangeOption WRITE SetRangeOption)
    Q_PROPERTY(int StartLine READ StartLine WRITE SetStartLine)
    Q_PROPERTY(int StartPage READ StartPage WRITE SetStartPage)
    Q_PROPERTY(int TabSpaceCount READ TabSpaceCount WRITE SetTabSpaceCount)
    Q_PROPERTY(bool WordBreak READ WordBreak WRITE SetWordBreak)
    Q_PROPERTY(bool PrintHeader MEMBER PrintHeader)
    Q_PROPERTY(bool PrintFooter MEMBER PrintFooter)
    Q_PROPERTY(int PrintHeaderInt MEMBER PrintHeaderInt)

public:
    explicit TStringsPrinter(QObject* Owner = nullptr);
    ~TStringsPrinter() override;

    QColor BkColor() const { return FBkColor; }
    void SetBkColor(const QColor& Value) { FBkColor = Value; }
    int ColumnCount() const { return FColumnCount; }
    void SetColumnCount(int Value) { FColumnCount = Clamped(Value, 1, 3); }
    int ColumnSpace() const { return FColumnSpace; }
    void SetColumnSpace(int Value) { FColumnSpace = Clamped(Value, 0, 100); }
    QByteArray FileName() const { return FFileName; }
    void SetFileName(const QByteArray& Value) { FFileName = Value; }
    int FirstLineNumber() const { return FFirstLineNumber; }
    void SetFirstLineNumber(int Value) { FFirstLineNumber = Clamped(Value, 1, 32767); }
    int FirstPageNumber() const { return FFirstPageNumber; }
    void SetFirstPageNumber(int Value) { FFirstPageNumber = Clamped(Value, 1, 32767); }
    // The printing font (name, size in points, style); its colour is FontColor. A font sized in
    // pixels, as the editor's is, is taken at the same size in points on the screen.
    QFont Font() const { return FFont; }
    void SetFont(const QFont& Value);
    QColor FontColor() const { return FFontColor; }
    void SetFontColor(const QColor& Value) { FFontColor = Value; }
    QByteArray Footer() const { return FFooter; }
    void SetFooter(const QByteArray& Value) { FFooter = Value; }
    TStringsPrinterHeaderAlign FooterAlign() const { return FFooterAlign; }
    void SetFooterAlign(TStringsPrinterHeaderAlign Value) { FFooterAlign = Value; }
    // The colouring scheme; cleared when the scheme goes.
    TFountain* Fountain() const;
    void SetFountain(TFountain* Value);
    QByteArray Header() const { return FHeader; }
    void SetHeader(const QByteArray& Value) { FHeader = Value; }
    TStringsPrinterHeaderAlign HeaderAlign() const { return FHeaderAlign; }
    void SetHeaderAlign(TStringsPrinterHeaderAlign Value) { FHeaderAlign = Value; }
    QColor HeaderColor() const { return FHeaderColor; }
    void SetHeaderColor(const QColor& Value) { FHeaderColor = Value; }
    int LastLine() const { return FLastLine; }
    void SetLastLine(int Value) { FLastLine = Clamped(Value, 1, 32767); }
    int LastPage() const { return FLastPage; }
    void SetLastPage(int Value) { FLastPage = Clamped(Value, 1, 32767); }
    bool LineNumber() const { return FLineNumber; }
    void SetLineNumber(bool Value) { FLineNumber = Value; }
    TStringsPrinterRangeOption LineRangeOption() const { return FLineRangeOption; }
    void SetLineRangeOption(TStringsPrinterRangeOption Value) { FLineRangeOption = Value; }
    int MarginBottom() const { return FMarginBottom; }
    void SetMarginBottom(int Value) { FMarginBottom = Clamped(Value, 0, 100); }
    int MarginLeft() const { return FMarginLeft; }
    void SetMarginLeft(int Value) { FMarginLeft = Clamped(Value, 0, 100); }
    int MarginRight() const { return FMarginRight; }
    void SetMarginRight(int Value) { FMarginRight = Clamped(Value, 0, 100); }
    int MarginTop() const { return FMarginTop; }
    void SetMarginTop(int Value) { FMarginTop = Clamped(Value, 0, 100); }
    int MarginLine() const { return FMarginLine; }
    void SetMarginLine(int Value) { FMarginLine = Clamped(Value, 0, 100); }
    TStringsPrinterPageOption PageOption() const { return FPageOption; }
    void SetPageOption(TStringsPrinterPageOption Value) { FPageOption = Value; }
    TStringsPrinterPrintMode PrintMode() const { return FPrintMode; }
    void SetPrintMode(TStringsPrinterPrintMode Value) { FPrintMode = Value; }
    TStringsPrinterRangeOption RangeOption() const { return FRangeOption; }
    void SetRangeOption(TStringsPrinterRangeOption Value) { FRangeOption = Value; }
    int StartLine() const { return FStartLine; }
    void SetStartLine(int Value) { FStartLine = Clamped(Value, 1, 32767); }
    int StartPage() const { return FStartPage; }
    void SetStartPage(int Value) { FStartPage = Clamped(Value, 1, 32767); }
    int TabSpaceCount() const { return FTabSpaceCount; }
    // 2 to 8, an odd value lowered to the even one below.
    void SetTabSpaceCount(int Value) { FTabSpaceCount = Clamped(Value, 2, 8) & ~1; }
    bool WordBreak() const { return FWordBreak; }
    void SetWordBreak(bool Value) { FWordBreak = Value; }
    // Kept with the settings; the engine does not read them.
    bool PrintHeader = false;
    bool PrintFooter = false;
    int PrintHeaderInt = 0;

    // Copies the settings of another printer (not PrintHeader, PrintFooter, PrintHeaderInt).
    void Assign(const TStringsPrinter& Source);

    // The printer the pages are laid out for and printed on; null when there is none to ask.
    QPrinter* Printer() const { return FPrinter; }
    void SetPrinter(QPrinter* Value);
    TStringsPrinterInfo* PrinterInfo() const { return FInfo.get(); }

    // Renders every page and prints the chosen ones Copies times, as a job named after the document
    // for each copy, or all of them in one PDF file; false when the user cancelled, nothing was
    // printed or the print failed (which a box says, with why). A PDF file that could not be written
    // is asked for again at the next print.
    virtual bool Print(const TStrings& Lines, int Copies = 1);
    // Renders every page, trims them to the page range and shows them in the preview window; its
    // modal result goes to Result. Always answers 0.
    virtual int Preview(const TStrings& Lines, int& Result);
    // Lays Lines out into Pages (replaced); false when the user cancelled.
    virtual bool RenderPages(const TStrings& Lines, TMetaFileList& Pages, bool ProgressPerRow, const QString& Caption);
    // Header and footer keywords replaced.
    virtual void ExpandHeaderText(const std::string& Text, std::string& Result);
    // Lays the source lines out in rows no wider than Width pixels as Metrics measure them.
    virtual void WrapLines(const TStrings& Lines, TStringsPrinterRows& Rows, double Width, const QFontMetricsF& Metrics);
    // The colouring state of every row, from the top.
    virtual void ScanColouring(TStringsPrinterRows& Rows);
    // The printing font or the colouring scheme uses bold or italic.
    virtual bool UsesFontStyles();

    // The page numbers of the pages of one rendering (k from 0), as %p prints them.
    int PageNumberOf(int PageIndex) const;
    // The rendered page (k from 0) of PageCount pages is sent to the printer.
    bool PagePrinted(int PageIndex) const;
    // The total for %P: 0 until counted.
    int TotalPageCount() const { return FTotalPages; }
    // Keyword dates come from here; tests put a fixed clock in.
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };
    // Asks where a PDF goes when the printer writes PDF and has no file yet; empty cancels.
    std::function<QString()> ChoosePdfFile;

    // Millimetres in device pixels across and down; the screen's resolution without a printer.
    int MmToPixelsX(int Mm) const;
    int MmToPixelsY(int Mm) const;
    // Page (printable area) size in printer pixels, and the unprintable offsets around it.
    QSize PageSizePixels() const;
    QMargins UnprintableOffsets() const;
    // The printing font scaled for the pages' recording.
    QFont ScaledFont() const;

private:
    static int Clamped(int Value, int Low, int High) { return Value < Low ? Low : (Value > High ? High : Value); }
    // Counts the pages for %P when the header or the footer asks for it; false when cancelled.
    bool CountPagesWhenNeeded(const TStrings& Lines);
    bool HeaderNeedsTotal() const;
    // The name a print job carries: the document's file name.
    QString DocumentTitle() const;
    // True when Refusal is empty; else says in a box that the printer did not take the job, and why.
    bool QueueTookJob(const QString& Refusal);
    // Says in a box that the PDF file could not be written, and why.
    void ReportPdfFailure();
    // Why a rendering of PageCount pages has no page to print: the page range lies beyond them, or
    // none has the odd or even number asked for.
    QString NoPageToPrint(int PageCount) const;

    QColor FBkColor = QColor(0xFF, 0xFF, 0xFF);
    int FColumnCount = 1;
    int FColumnSpace = 4;
    QByteArray FFileName;
    int FFirstLineNumber = 1;
    int FFirstPageNumber = 1;
    QFont FFont;
    QColor FFontColor = QColor(0, 0, 0);
    QByteArray FFooter;
    TStringsPrinterHeaderAlign FFooterAlign = haNone;
    QPointer<QObject> FFountain;
    QByteArray FHeader;
    TStringsPrinterHeaderAlign FHeaderAlign = haNone;
    QColor FHeaderColor = QColor(0, 0, 0);
    int FLastLine = 0;
    int FLastPage = 32767;
    bool FLineNumber = false;
    TStringsPrinterRangeOption FLineRangeOption = roWhole;
    int FMarginBottom = 0;
    int FMarginLeft = 0;
    int FMarginRight = 0;
    int FMarginTop = 0;
    int FMarginLine = 0;
    TStringsPrinterPageOption FPageOption = poBoth;
    TStringsPrinterPrintMode FPrintMode = pmColorToken;
    TStringsPrinterRangeOption FRangeOption = roWhole;
    int FStartLine = 1;
    int FStartPage = 1;
    int FTabSpaceCount = 4;
    bool FWordBreak = true;

    QPrinter* FPrinter = nullptr;
    std::unique_ptr<TStringsPrinterInfo> FInfo;
    int FTotalPages = 0;
    int FCurrentPage = 0;
    // While the pages are only counted, nothing is drawn on them.
    bool FCountingPages = false;
};
