/*
 * Turns lines of text into recorded pages and sends them to a print queue, a PDF file or the
 * preview. Print and Preview take the same path: CountPagesWhenNeeded first, as the total it
 * leaves in FTotalPages is what ExpandHeaderText writes for %P, then RenderPages, then the choice
 * of pages. Lengths are in pixels of the printer, or of the screen while no printer is set. File
 * names and header text are held as CP932 bytes and become Unicode where Qt needs them.
 */
#include "print/StringsPrinter.h"

#include "platform/Cp932.h"
#include "platform/PrintServer.h"
#include "base/sjistext/SjisLineRewrite.h"
#include "engine/Fountain.h"
#include "engine/FountainColor.h"
#include "engine/FountainParser.h"
#include "engine/PublishedProps.h"
#include "base/messages/MessageBoxes.h"
#include "base/filedialogs/PatternFileDialog.h"
#include "print/PrintJob.h"
#include "print/StringsPrinterInfo.h"
#include "print/StringsPrinterPreview.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPicture>
#include <QPrinter>

#include <algorithm>
#include <cmath>

TStringsPrinter::TStringsPrinter(QObject* Owner)
    : TStoreComponent(Owner), FInfo(std::make_unique<TStringsPrinterInfo>()) {
    // FFileName is read when the dialog opens, not here, so a name set later counts.
    // "/docs/a.b.txt" offers "/docs/a.b.pdf", as completeBaseName drops only the last extension.
    ChoosePdfFile = [this] {
        // The document's name with ".pdf" is offered; the dialog asks before replacing a file.
        const QString document = cp932::ToUnicode(FFileName.toStdString()).replace(u'\\', u'/');
        const QString suggested = document.isEmpty() ? QString() : QFileInfo(document).path() + u'/' +
                                                                        QFileInfo(document).completeBaseName() +
                                                                        QStringLiteral(".pdf");
        return ChooseSaveFileName(qobject_cast<QWidget*>(parent()), PdfWriterName(), suggested,
                                  QStringLiteral("PDF (*.pdf)"));
    };
}

TStringsPrinter::~TStringsPrinter() = default;

TFountain* TStringsPrinter::Fountain() const { return static_cast<TFountain*>(FFountain.data()); }

void TStringsPrinter::SetFountain(TFountain* Value) { FFountain = Value; }

void TStringsPrinter::SetPrinter(QPrinter* Value) {
    // FInfo has to follow the same printer, as PageSizePixels and UnprintableOffsets take the
    // paper size from it.
    FPrinter = Value;
    FInfo->SetPrinter(Value);
}

// Copies the settings only: the printer, FInfo and ChoosePdfFile stay this object's own, and the
// fountain is shared with Source, not duplicated. A new setting has to be added here by hand or
// assignment loses it.
void TStringsPrinter::Assign(const TStringsPrinter& Source) {
    FBkColor = Source.FBkColor;
    FColumnCount = Source.FColumnCount;
    FColumnSpace = Source.FColumnSpace;
    FFileName = Source.FFileName;
    FFirstLineNumber = Source.FFirstLineNumber;
    FFirstPageNumber = Source.FFirstPageNumber;
    FFont = Source.FFont;
    FFontColor = Source.FFontColor;
    FFooter = Source.FFooter;
    FFooterAlign = Source.FFooterAlign;
    FFountain = Source.FFountain;
    FHeader = Source.FHeader;
    FHeaderAlign = Source.FHeaderAlign;
    FHeaderColor = Source.FHeaderColor;
    FLastLine = Source.FLastLine;
    FLastPage = Source.FLastPage;
    FLineNumber = Source.FLineNumber;
    FLineRangeOption = Source.FLineRangeOption;
    FMarginBottom = Source.FMarginBottom;
    FMarginLeft = Source.FMarginLeft;
    FMarginRight = Source.FMarginRight;
    FMarginTop = Source.FMarginTop;
    FMarginLine = Source.FMarginLine;
    FPageOption = Source.FPageOption;
    FPrintMode = Source.FPrintMode;
    FRangeOption = Source.FRangeOption;
    FStartLine = Source.FStartLine;
    FStartPage = Source.FStartPage;
    FTabSpaceCount = Source.FTabSpaceCount;
    FWordBreak = Source.FWordBreak;
}

// ---- Units and page geometry

namespace {

int ScreenDpi() { return QPicture().logicalDpiX(); }

// Halves to even, as the device conversion rounds.
int MmToPixels(int Mm, int Dpi) { return static_cast<int>(std::nearbyint(Mm * Dpi / 25.4)); }

} // namespace

// 210 mm at 600 dpi is 210 * 600 / 25.4 = 4960.6, so 4961 pixels.
int TStringsPrinter::MmToPixelsX(int Mm) const { return MmToPixels(Mm, FPrinter ? FPrinter->logicalDpiX() : ScreenDpi()); }

int TStringsPrinter::MmToPixelsY(int Mm) const {
    return MmToPixels(Mm, FPrinter ? FPrinter->logicalDpiY() : QPicture().logicalDpiY());
}

QSize TStringsPrinter::PageSizePixels() const {
    // The printer's paintable area comes first; when it is empty, or there is no printer, the
    // whole paper stands in for it.
    if (FPrinter) {
        const QRect page = FPrinter->pageLayout().paintRectPixels(FPrinter->resolution());
        if (!page.isEmpty())
            return page.size();
    }
    QSize paper = FInfo->PaperSize();
    if (FPrinter && FPrinter->pageLayout().orientation() == QPageLayout::Landscape)
        paper.transpose();
    return {MmToPixelsX(paper.width()), MmToPixelsY(paper.height())};
}

// The paper left over around the printable area, which is taken to be centred. With 4961 pixels of
// paper and 4800 printable, 161 are left: 80 on the left by integer division and the remaining 81
// on the right. Where rounding makes the paper come out smaller than the area, the margin is 0 and
// not negative.
QMargins TStringsPrinter::UnprintableOffsets() const {
    if (!FPrinter)
        return {};
    QSize paper = FInfo->PaperSize();
    if (FPrinter->pageLayout().orientation() == QPageLayout::Landscape)
        paper.transpose();
    const int paperWidth = MmToPixelsX(paper.width()), paperHeight = MmToPixelsY(paper.height());
    const QSize page = PageSizePixels();
    const int left = std::max(0, (paperWidth - page.width()) / 2);
    const int top = std::max(0, (paperHeight - page.height()) / 2);
    return {left, top, std::max(0, paperWidth - page.width() - left), std::max(0, paperHeight - page.height() - top)};
}

void TStringsPrinter::SetFont(const QFont& Value) {
    FFont = Value;
    // A font set by pixels has a point size of -1, which ScaledFont could not scale; 16 pixels on
    // a 96 dpi screen become 12 points.
    if (FFont.pointSizeF() <= 0 && FFont.pixelSize() > 0)
        FFont.setPointSizeF(FFont.pixelSize() * 72.0 / ScreenDpi());
}

QFont TStringsPrinter::ScaledFont() const {
    QFont font = FFont;
    // Characters are drawn one glyph each, as the font maps them: a glyph that the shaping puts in
    // for several characters (the joined "――", "ffi") has no character of its own, and the PDF's text
    // layer would lose them or say something else.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    if (FPrinter) {
        // The point size scaled by the printer's resolution over the screen's, held as pixels: a
        // recorded page keeps pixel sizes as they are when it is played onto the printer.
        const double ratio = static_cast<double>(ScreenDpi()) / FPrinter->logicalDpiX();
        // With 96 dpi on screen and 600 on the printer, 12 points become 12 / 0.16 = 75, then 75 *
        // 96 / 72 = 100 pixels, which is 12 points at 600 dpi. The lower bound of 1 keeps a tiny
        // font from ending at size 0.
        const long points = std::max(1L, std::lround(FFont.pointSizeF() / ratio));
        font.setPixelSize(static_cast<int>(std::lround(points * ScreenDpi() / 72.0)));
    }
    return font;
}

// ---- Keywords

void TStringsPrinter::ExpandHeaderText(const std::string& Text, std::string& Result) {
    // Result is emptied before Text is read, so the two must not be the same string. The clock is
    // asked once, so that date and time in one header agree.
    Result.clear();
    const QDateTime now = Clock();
    const QDate date = now.date();
    // Pads with zeros up to Width and never cuts: 7 gives "07" for width 2 and "7" for width 0.
    const auto number = [&](int Value, int Width) {
        std::string digits = std::to_string(Value);
        if (static_cast<int>(digits.size()) < Width)
            digits.insert(0, static_cast<std::size_t>(Width) - digits.size(), '0');
        Result += digits;
    };
    // Going byte by byte is enough: the second byte of a CP932 character is 0x40 or higher and
    // cannot be taken for "%" (0x25).
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (c != '%') {
            Result += c;
            continue;
        }
        if (++i >= Text.size())
            break; // a "%" at the very end is dropped
        switch (Text[i]) {
        case 'p': number(FCurrentPage, 0); break;
        case 'P': number(FTotalPages, 0); break;
        case 'f': Result += FFileName.toStdString(); break;
        case 'F': {
            // The name after the last separator; a 0x5C that trails a double-byte character is part of it.
            const std::string path = FFileName.toStdString();
            std::size_t name = 0;
            for (std::size_t at = 0; at < path.size(); at += sjis_lines::CharLength(path, at))
                if (path[at] == '\\' || path[at] == '/')
                    name = at + 1;
            Result += path.substr(name);
            break;
        }
        case 'y': number(date.year(), 4); break;
        case 'm': number(date.month(), 0); break;
        case 'd': number(date.day(), 0); break;
        case 'M': number(date.month(), 2); break;
        case 'D': number(date.day(), 2); break;
        case 't': Result += cp932::FromUnicode(QLocale::system().toString(now.time(), QLocale::LongFormat)); break;
        // "%%" comes here and gives one "%"; an unknown letter is written without its "%".
        default: Result += Text[i]; break;
        }
    }
}

// Has to pair up "%" the way ExpandHeaderText does: in "%%P" the first two characters are a
// literal "%" and the P is plain text, so no total is needed.
bool TStringsPrinter::HeaderNeedsTotal() const {
    for (const QByteArray* text : {&FHeader, &FFooter})
        for (qsizetype i = 0; i + 1 < text->size(); ++i)
            if (text->at(i) == '%') {
                if (text->at(i + 1) == 'P')
                    return true;
                ++i; // the character after any other "%" is skipped
            }
    return false;
}

bool TStringsPrinter::CountPagesWhenNeeded(const TStrings& Lines) {
    FTotalPages = 0;
    if (!HeaderNeedsTotal())
        return true;
    // The total comes from a full trial rendering whose pages are thrown away, hence only when %P
    // is used. FCountingPages is cleared before the result is looked at, so a failed count does
    // not leave it set.
    TMetaFileList scratch;
    FCountingPages = true;
    const bool counted = RenderPages(Lines, scratch, false, QStringLiteral("ページ数取得中"));
    FCountingPages = false;
    if (!counted)
        return false;
    FTotalPages = static_cast<int>(scratch.size());
    return true;
}

// ---- Styles and colouring

bool TStringsPrinter::UsesFontStyles() {
    if (FFont.bold() || FFont.italic())
        return true;
    bool styled = false;
    if (TFountain* fountain = Fountain())
        WalkPublishedProps(fountain, TTypeKinds(TTypeKind::tkClass), [&](QObject* Instance, const QMetaProperty& Property, TTypeKind) {
            if (const auto* colour = qobject_cast<const TFountainColor*>(Property.read(Instance).value<QObject*>()))
                styled = styled || (colour->Style() & (TFountainColor::fsBold | TFountainColor::fsItalic));
        });
    return styled;
}

void TStringsPrinter::ScanColouring(TStringsPrinterRows& Rows) {
    TFountain* fountain = Fountain();
    if (!fountain)
        return;
    const std::unique_ptr<TFountainParser> parser = fountain->CreateParser();
    TRowAttributeData data;
    // The parser's state travels in data from row to row, so the scan starts at the top and skips
    // no row. Each row gets data as the rows above left it, before the parser moves it on for the
    // row below.
    for (int k = 0; k < Rows.List.Count(); ++k) {
        Rows.List.SetRowAttributeData(k, data);
        const auto attribute = static_cast<unsigned char>(Rows.List.GetRowAttribute(k));
        data.RowAttribute = attribute;
        parser->UpdateRowAttributeData(k, Rows.List, data);
        data.PrevRowAttribute = attribute;
    }
}

// ---- Page choice, printing and preview

int TStringsPrinter::PageNumberOf(int PageIndex) const {
    // Under a limited range the numbering starts at the range's first page: with FFirstPageNumber
    // 1 and FStartPage 3, index 2 gets 1 - 3 + 1 + 2 = 1.
    return FRangeOption == roWhole ? FFirstPageNumber + PageIndex : FFirstPageNumber - FStartPage + 1 + PageIndex;
}

bool TStringsPrinter::PagePrinted(int PageIndex) const {
    // The range counts rendered pages from 1, whatever number they carry; the odd or even choice
    // below goes by that number.
    if (FRangeOption == roLimited && (PageIndex + 1 < FStartPage || PageIndex + 1 > FLastPage))
        return false;
    const int number = PageNumberOf(PageIndex);
    if (number <= 0)
        return false;
    return FPageOption == poBoth || (FPageOption == poOdd) == (number % 2 == 1);
}

bool TStringsPrinter::Print(const TStrings& Lines, int Copies) {
    if (!FPrinter)
        return false;
    // A queue that cannot take the job is told before the pages are made.
    const bool toQueue = FPrinter->outputFormat() == QPrinter::NativeFormat;
    if (toQueue && !QueueTookJob(PrintQueueRefusal(FPrinter->printerName())))
        return false;
    if (!CountPagesWhenNeeded(Lines))
        return false;
    TMetaFileList pages;
    if (!RenderPages(Lines, pages, true, QStringLiteral("印刷中")))
        return false;
    const TPagePrinted printed = [this](int PageIndex) { return PagePrinted(PageIndex); };
    // Checked before a file is asked for or a job sent, so a choice that leaves no page leads to
    // neither.
    bool any = false;
    for (int k = 0; k < static_cast<int>(pages.size()) && !any; ++k)
        any = printed(k);
    if (!any) {
        ShowErrorAbort(qobject_cast<QWidget*>(parent()), NoPageToPrint(static_cast<int>(pages.size())));
        return false;
    }
    if (toQueue) {
        // Each copy is a job of its own; the first the queue refuses ends the print.
        for (int copy = 0; copy < Copies; ++copy)
            if (!QueueTookJob(PrintPagesOnQueue(*FPrinter, pages, printed, DocumentTitle())))
                return false;
        return true;
    }
    // A name already set on the printer is used without asking; an empty answer from the dialog
    // ends the print with no message.
    if (FPrinter->outputFileName().isEmpty()) {
        const QString file = ChoosePdfFile ? ChoosePdfFile() : QString();
        if (file.isEmpty())
            return false;
        FPrinter->setOutputFileName(file);
    }
    FPrinter->setDocName(DocumentTitle());
    // A PDF file holds every copy, one after the other.
    if (!WritePdfPages(*FPrinter, pages, printed, Copies)) {
        ReportPdfFailure();
        // The next print asks for a file again instead of failing on this one unasked.
        ForgetPdfFile(*FPrinter);
        return false;
    }
    return true;
}

// Adds the reason where there is one to tell: pages 5 to 8 asked of a 3-page document name the
// range, since 5 > 3, and otherwise an odd or even choice is named. With neither, as when every
// page number is 0 or below, the first sentence stands alone.
QString TStringsPrinter::NoPageToPrint(int PageCount) const {
    QString message = QStringLiteral("印刷するページがありません。");
    if (FRangeOption == roLimited && (FStartPage > PageCount || FLastPage < FStartPage))
        message += QStringLiteral("\n印刷ページの指定範囲 %1～%2 ページに当たるページが、%3 ページの文書にはありません。")
                       .arg(FStartPage)
                       .arg(FLastPage)
                       .arg(PageCount);
    else if (FPageOption != poBoth)
        message += FPageOption == poOdd ? QStringLiteral("\n奇数ページがありません。")
                                        : QStringLiteral("\n偶数ページがありません。");
    return message;
}

QString TStringsPrinter::DocumentTitle() const {
    // Backslashes are replaced after the conversion, because in CP932 the byte 0x5C can also be
    // the second half of a character.
    const QString document = cp932::ToUnicode(FFileName.toStdString()).replace(u'\\', u'/');
    return document.isEmpty() ? QStringLiteral("無題") : QFileInfo(document).fileName();
}

bool TStringsPrinter::QueueTookJob(const QString& Refusal) {
    if (Refusal.isEmpty())
        return true;
    ShowErrorAbort(qobject_cast<QWidget*>(parent()),
                   QStringLiteral("プリンター「%1」で印刷できませんでした。\n").arg(FPrinter->printerName()) + Refusal);
    return false;
}

void TStringsPrinter::ReportPdfFailure() {
    // WritePdfPages tells only that it failed, so the file is opened again, without truncating it,
    // to learn the system's reason. If it opens this time, the message gives none.
    QFile file(FPrinter->outputFileName());
    const QString reason = file.open(QIODevice::ReadWrite) ? QString() : file.errorString();
    QString message = QStringLiteral("PDF ファイル「%1」に書き込めませんでした。").arg(FPrinter->outputFileName());
    if (!reason.isEmpty())
        message += QStringLiteral("\n") + reason;
    ShowErrorAbort(qobject_cast<QWidget*>(parent()), message);
}

int TStringsPrinter::Preview(const TStrings& Lines, int& Result) {
    Result = 0;
    if (!CountPagesWhenNeeded(Lines))
        return 0;
    TMetaFileList pages;
    if (!RenderPages(Lines, pages, true, QStringLiteral("プレビューを作成中")))
        return 0;
    int first = 0, last = static_cast<int>(pages.size()) - 1;
    // The range is fitted to the pages there are, and the fitted values stay in the settings. With
    // 5 pages and a range of 8 to 9, FStartPage becomes 5 and page 5 alone is shown. A single page
    // is shown whatever the range.
    if (FRangeOption == roLimited && pages.size() > 1) {
        if (FStartPage > static_cast<int>(pages.size()))
            FStartPage = static_cast<int>(pages.size());
        if (FLastPage < FStartPage)
            FLastPage = FStartPage;
        first = FStartPage - 1;
        last = std::min(last, FLastPage - 1);
    }
    // These pointers are borrowed from pages, which has to outlive the preview; the preview lives
    // inside the try block and so goes first. The odd or even choice is not applied to them.
    std::vector<const TMetafile*> shown;
    for (int k = first; k <= last; ++k)
        shown.push_back(pages[static_cast<std::size_t>(k)].get());
    try {
        TFormStringsPrinterPreview preview(qobject_cast<QWidget*>(parent()), *this, &Lines, shown);
        Result = TFormStringsPrinterPreview::Run(preview);
    } catch (...) {
        // A failure inside the preview ends it; the pages go with this call.
    }
    return 0;
}
