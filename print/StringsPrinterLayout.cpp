// Laying the lines out: wrapping into rows and recording the pages.
#include "print/StringsPrinter.h"

#include "platform/Cp932.h"
#include "engine/Fountain.h"
#include "engine/FountainColor.h"
#include "engine/FountainParser.h"
#include "print/StringsPrinterProgress.h"

#include <QFontMetricsF>
#include <QPicture>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// Widths of Shift-JIS text, one character at a time, each character measured once.
class TPrintAdvances {
public:
    // The cache has one place for each 16-bit code, and -1 means not measured yet. Metrics is kept
    // by reference and must outlive this object.
    explicit TPrintAdvances(const QFontMetricsF& Metrics) : FMetrics(Metrics), FCache(0x10000, -1.0f) {}

    // Bytes of the character at Text[Pos]: two for a lead byte with a second byte after it.
    static int CharBytes(std::string_view Text, std::size_t Pos) {
        return cp932::IsLeadByte(static_cast<unsigned char>(Text[Pos])) && Pos + 1 < Text.size() ? 2 : 1;
    }
    // Pos must be the first byte of a character. Wrapping and drawing add up the same cached
    // values, so both arrive at the same width for the same text.
    double CharWidth(std::string_view Text, std::size_t Pos) {
        const auto lead = static_cast<unsigned char>(Text[Pos]);
        const char16_t code = CharBytes(Text, Pos) == 2
                                  ? cp932::DecodePair(lead, static_cast<unsigned char>(Text[Pos + 1]))
                                  : cp932::DecodeSingle(lead);
        float& width = FCache[code];
        if (width < 0)
            width = static_cast<float>(FMetrics.horizontalAdvance(QChar(code)));
        return width;
    }
    double Width(std::string_view Text) {
        double width = 0;
        for (std::size_t pos = 0; pos < Text.size(); pos += static_cast<std::size_t>(CharBytes(Text, pos)))
            width += CharWidth(Text, pos);
        return width;
    }

private:
    const QFontMetricsF& FMetrics;
    std::vector<float> FCache;
};

// Fills up to the next tab stop, counted in bytes, so a double-byte character takes two places.
// With TabWidth 8, "ab" and a tab gives six blanks, and a tab already on a stop gives eight.
// TabWidth must be above zero, as it is the divisor.
std::string ExpandPrintTabs(const std::string& Line, int TabWidth) {
    if (Line.find('\t') == std::string::npos)
        return Line;
    std::string expanded;
    expanded.reserve(Line.size() + 16);
    for (const char c : Line) {
        if (c == '\t')
            expanded.append(static_cast<std::size_t>(TabWidth - static_cast<int>(expanded.size()) % TabWidth), ' ');
        else
            expanded += c;
    }
    return expanded;
}

// A place where a word may end: after a blank or control byte, or after a double-byte character.
bool BreaksAfter(std::string_view Text, std::size_t CharPos) {
    // CharPos must be the start of a character, since a second byte looked at alone could be taken
    // for something else.
    const auto c = static_cast<unsigned char>(Text[CharPos]);
    return c < 33 || TPrintAdvances::CharBytes(Text, CharPos) == 2;
}

// Cuts one line into rows no wider than Width where the characters allow it. With room for five
// equal characters and word break on, "foo barbaz" first takes "foo b", goes back to "foo ", then
// gives "barba", which has no blank to go back to, and "z". An empty Text adds no row, so the
// caller handles empty lines.
void WrapOneLine(const std::string& Text, int Source, double Width, bool WordBreak, TPrintAdvances& Advances,
                 TStringsPrinterRows& Rows) {
    const std::string_view text(Text);
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos, lastChar = pos;
        double used = 0;
        while (end < text.size()) {
            const double next = used + Advances.CharWidth(text, end);
            if (next > Width && end > pos)
                break;
            used = next;
            lastChar = end;
            end += static_cast<std::size_t>(TPrintAdvances::CharBytes(text, end));
            if (used > Width)
                break; // a text area narrower than one character still takes one character a row
        }
        if (WordBreak && end < text.size() && !BreaksAfter(text, lastChar)) {
            // Back to just after the nearest blank or double-byte character of the piece.
            std::size_t breakAt = 0;
            // Walks forward from the start of the piece because, going backwards, a second byte
            // cannot be told from a first one. The last break found wins.
            for (std::size_t p = pos; p < lastChar; p += static_cast<std::size_t>(TPrintAdvances::CharBytes(text, p)))
                if (BreaksAfter(text, p))
                    breakAt = p + static_cast<std::size_t>(TPrintAdvances::CharBytes(text, p));
            if (breakAt > pos)
                end = breakAt;
        }
        // Attribute 1 marks a row whose line goes on in the next row, and 0 the last row of a
        // line. The line numbering relies on this.
        Rows.List.AddRow(text.substr(pos, end - pos), end < text.size() ? 1 : 0);
        Rows.SourceLines.push_back(Source);
        pos = end;
    }
}

// All four styles are set outright, so whatever the base font had is replaced. A token style
// without bold prints plain even when the printing font is bold.
QFont StyledFont(QFont Font, TFountainColor::TFontStyles Style) {
    Font.setBold(Style.testFlag(TFountainColor::fsBold));
    Font.setItalic(Style.testFlag(TFountainColor::fsItalic));
    Font.setUnderline(Style.testFlag(TFountainColor::fsUnderline));
    Font.setStrikeOut(Style.testFlag(TFountainColor::fsStrikeOut));
    return Font;
}

// A stretch of a row drawn in one font style and colour.
struct TPrintRun {
    int Start = -1; // byte offsets in the row; Start -1: no run
    int End = 0;
    double X = 0;
    TFountainColor::TFontStyles Style;
    QColor Fg, Bk;
    bool Filled = false;
};

// The metrics of the styled variants of the printing font, each made once.
class TStyleMetrics {
public:
    // The metrics sit behind pointers, so a reference handed out stays valid when the list grows.
    explicit TStyleMetrics(QPaintDevice* Device) : FDevice(Device) {}
    const QFontMetricsF& Of(const QFont& Font) {
        for (const auto& [font, metrics] : FMetrics)
            if (font == Font)
                return *metrics;
        FMetrics.emplace_back(Font, std::make_unique<QFontMetricsF>(Font, FDevice));
        return *FMetrics.back().second;
    }

private:
    QPaintDevice* FDevice;
    std::vector<std::pair<QFont, std::unique_ptr<QFontMetricsF>>> FMetrics;
};

// Zero and negative values count as one digit; 250 gives 3.
int DecimalDigits(int Value) {
    int digits = 1;
    while (Value >= 10) {
        Value /= 10;
        ++digits;
    }
    return digits;
}

} // namespace

// Rows.List and Rows.SourceLines grow in step, one source index for each row, and RenderPages
// looks up the source by row number. Tabs are expanded before measuring, since the blanks decide
// whether the line fits. An empty line still gets its row and so keeps its height on paper.
void TStringsPrinter::WrapLines(const TStrings& Lines, TStringsPrinterRows& Rows, double Width, const QFontMetricsF& Metrics) {
    Rows.List.Clear();
    Rows.SourceLines.clear();
    TPrintAdvances advances(Metrics);
    for (int i = 0; i < Lines.Count(); ++i) {
        const std::string expanded = ExpandPrintTabs(Lines.Get(i), FTabSpaceCount);
        if (expanded.empty() || advances.Width(expanded) <= Width) {
            Rows.List.AddRow(expanded, 0);
            Rows.SourceLines.push_back(i);
        } else {
            WrapOneLine(expanded, i, Width, FWordBreak, advances, Rows);
        }
    }
}

// Wraps the lines, then places the rows down the columns and records one metafile a page. While
// FCountingPages is set it takes the same steps without drawing text, so the number of pages
// agrees with a real run. False means cancelled, with Pages left empty.
bool TStringsPrinter::RenderPages(const TStrings& Lines, TMetaFileList& Pages, bool ProgressPerRow, const QString& Caption) {
    Pages.clear();
    const QSize page = PageSizePixels();
    const QMargins offsets = UnprintableOffsets();
    // Margins count from the paper's edge but coordinates from the printable area, so the
    // unprintable strip is taken off. A margin of 100 pixels with a strip of 30 starts at 70, and
    // a margin smaller than the strip starts at 0.
    const int left = std::max(0, MmToPixelsX(FMarginLeft) - offsets.left());
    const int top = std::max(0, MmToPixelsY(FMarginTop) - offsets.top());
    const int right = std::min(page.width(), page.width() + offsets.right() - MmToPixelsX(FMarginRight));
    const int bottom = std::min(page.height(), page.height() + offsets.bottom() - MmToPixelsY(FMarginBottom));

    const QFont font = ScaledFont();
    QPicture measure;
    const QFontMetricsF metrics(font, &measure);
    const int h = static_cast<int>(std::ceil(metrics.height() + metrics.leading()));
    const int w = std::max(1, static_cast<int>(std::lround(metrics.averageCharWidth())));
    const double ascent = metrics.ascent();

    const bool hasHeader = FHeaderAlign != haNone && !FHeader.isEmpty();
    const bool hasFooter = FFooterAlign != haNone && !FFooter.isEmpty();
    // The band takes one and a half row heights: the text, the rule below it and some space. A row
    // height of 20 moves the body down by 30.
    const int headerBottom = top + (hasHeader ? (3 * h) / 2 : 0);
    const int footerTop = bottom - (hasFooter ? (3 * h) / 2 : 0);

    // Room for the digits of the line count, the colon and some space: 250 lines take five average
    // characters.
    const int numberWidth = FLineNumber ? w * (DecimalDigits(Lines.Count()) + 2) : 0;
    const int gap = MmToPixelsX(FColumnSpace);
    // Each column has its own number strip. With left 40, right 1000, strip 50, gap 20 and two
    // columns, the text width is (1000 - 90 - 70) / 2 = 420 and the step 490, so the second
    // column's text runs from 580 to 1000.
    const int columnWidth = (right - (left + numberWidth) - (gap + numberWidth) * (FColumnCount - 1)) / FColumnCount;
    const int columnStep = numberWidth + columnWidth + gap;
    const bool styled = UsesFontStyles();
    const int rowGap = MmToPixelsY(FMarginLine);

    const bool colourMode = FPrintMode == pmColorToken || FPrintMode == pmThreeColor;
    const QColor white(0xFF, 0xFF, 0xFF), black(0, 0, 0);
    const QColor pageBk = colourMode ? FBkColor : white;
    const QColor headerFg = colourMode ? FHeaderColor : black;
    const QColor bodyFg = colourMode ? FFontColor : black;

    TFormStringsPrinterProgress progress(qobject_cast<QWidget*>(parent()));
    progress.show();

    TStringsPrinterRows rows;
    // Styled text can run wider than the plain font that the wrapping measures, so one average
    // character is kept free.
    WrapLines(Lines, rows, columnWidth - (styled ? w : 0), metrics);
    if (!FCountingPages)
        ScanColouring(rows);
    // Without a parser the rows are drawn whole in the body colour, as they are in pmThreeColor.
    std::unique_ptr<TFountainParser> parser;
    if (Fountain() && (FPrintMode == pmBWFontStyle || FPrintMode == pmColorToken))
        parser = Fountain()->CreateParser();
    TPrintAdvances advances(metrics);
    TStyleMetrics styleMetrics(&measure);
    // The printing font's own bold and italic, used for tokens without a colour entry and to
    // recognise runs that need no other metrics.
    TFountainColor::TFontStyles fontStyle;
    if (FFont.bold())
        fontStyle |= TFountainColor::fsBold;
    if (FFont.italic())
        fontStyle |= TFountainColor::fsItalic;

    TMetafile* painter = nullptr;
    int pageIndex = 0;
    const auto drawBand = [&](const QByteArray& Text, TStringsPrinterHeaderAlign Align, int TextTop) {
        std::string expanded;
        ExpandHeaderText(Text.toStdString(), expanded);
        const int flags = Align == haLeft ? Qt::AlignLeft : (Align == haCenter ? Qt::AlignHCenter : Qt::AlignRight);
        painter->SetPen(headerFg);
        painter->DrawText(QRectF(left, TextTop, right - left, h), flags | Qt::AlignTop | Qt::TextSingleLine,
                         cp932::ToUnicode(expanded));
    };
    const auto startPage = [&] {
        Pages.push_back(std::make_unique<TMetafile>());
        painter = Pages.back().get();
        painter->SetFont(font);
        if (colourMode)
            painter->FillRect(QRect(0, 0, page.width(), page.height()), pageBk);
        // Set before the header is expanded and left alone until the footer is done, so both bands
        // of a page are expanded under the same page number.
        FCurrentPage = PageNumberOf(pageIndex);
        if (hasHeader && !FCountingPages) {
            drawBand(FHeader, FHeaderAlign, top);
            painter->FillRect(QRect(left, top + h, right - left, 2), black);
        }
    };
    const auto endPage = [&] {
        if (hasFooter && !FCountingPages) {
            painter->FillRect(QRect(left, footerTop, right - left, 2), black);
            drawBand(FFooter, FFooterAlign, footerTop + 4);
        }
    };

    // The first page is started before any row is looked at, so an empty text still gives one
    // page.
    startPage();
    int column = 0, y = headerBottom, counter = FFirstLineNumber - 1;
    const int rowCount = rows.List.Count();
    for (int i = 0; i < rowCount; ++i) {
        progress.Update(Caption, ProgressPerRow ? i : 0, rowCount - 1);
        if (progress.Cancelled()) {
            Pages.clear();
            return false;
        }
        const int source = rows.SourceLines[static_cast<std::size_t>(i)];
        if (FLineRangeOption == roLimited && (source < FStartLine - 1 || source > FLastLine - 1))
            continue;
        // A column always takes at least one row, even when the area is lower than a row;
        // otherwise such a row would leave the column empty. With the body from 30 to 100 and 25 a
        // row, rows stand at 30 and 55, and the third goes to the next column.
        if (y + h + rowGap > footerTop && y > headerBottom) {
            y = headerBottom;
            if (++column == FColumnCount) {
                endPage();
                ++pageIndex;
                startPage();
                column = 0;
            }
        }
        if (FCountingPages) {
            y += h + rowGap; // the count needs the places of the rows only
            continue;
        }
        const int numberLeft = left + column * columnStep;
        const int textLeft = numberLeft + numberWidth;
        // Only the first row of a source line gets a number, which is the row after one with
        // attribute 0. Continuation rows leave the strip blank.
        if (FLineNumber && (i == 0 || rows.List.GetRowAttribute(i - 1) == 0)) {
            ++counter;
            painter->SetPen(headerFg);
            painter->DrawText(QRectF(numberLeft, y, numberWidth, h), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                             QString::number(counter) + u':');
        }
        const std::string text = rows.List.Get(i);
        // A row can still be too wide when the column cannot hold even one character; clipping
        // keeps it out of its neighbour.
        const bool clip = advances.Width(text) > columnWidth;
        if (clip)
            painter->SetClipRect(QRect(textLeft, y, columnWidth, h + rowGap));
        if (!parser) {
            painter->SetPen(bodyFg);
            painter->DrawText(QPointF(textLeft, y + ascent), cp932::ToUnicode(text));
        } else {
            // Scanned with the rows the scheme reads ahead, so that a token running over keeps its colour.
            std::string parsed = text;
            for (int k = 1, ahead = parser->RowsReadAhead(rows.List, i); k <= ahead; ++k)
                parsed += rows.List.Get(i + k);
            parser->NewData(parsed.c_str(), rows.List.GetRowAttributeData(i));
            const std::string_view row(text);
            // Neighbouring tokens of one look, with nothing filled under them, are drawn as one run.
            TPrintRun run;
            // Here previousEnd is where the last drawn run ended, and before is the plain-font
            // width of the first measured bytes of the row.
            double previousEnd = textLeft, before = 0;
            std::size_t measured = 0;
            const auto flush = [&] {
                if (run.Start < 0)
                    return;
                const std::string_view bytes =
                    row.substr(static_cast<std::size_t>(run.Start), static_cast<std::size_t>(run.End - run.Start));
                const QString runText = cp932::ToUnicode(bytes);
                const QFont runFont = StyledFont(font, run.Style);
                // The printing font's own runs are measured as the wrapping measured them.
                const double width = run.Style == fontStyle ? advances.Width(bytes)
                                                            : styleMetrics.Of(runFont).horizontalAdvance(runText);
                if (run.Filled)
                    painter->FillRect(QRectF(run.X, y, width, h), run.Bk);
                painter->SetFont(runFont);
                painter->SetPen(run.Fg);
                painter->DrawText(QPointF(run.X, y + ascent), runText);
                previousEnd = run.X + width;
                run.Start = -1;
            };
            const int length = static_cast<int>(text.size());
            while (parser->NextToken() != 0) {
                const int start = parser->SourcePos();
                // Tokens from here on belong to the rows read ahead and are drawn when their own
                // row comes. One that crosses the end is cut: in a row of 10 bytes, a token at 8
                // with length 6 keeps 2.
                if (start >= length)
                    break;
                const int tokenLength = std::min(parser->TokenLength(), length - start);
                QColor bk = FBkColor, fg = FFontColor;
                TFountainColor::TFontStyles style = fontStyle;
                if (const TFountainColor* colour = parser->TokenToFountainColor()) {
                    bk = colour->BkColor().isValid() ? colour->BkColor() : FBkColor;
                    fg = colour->Color().isValid() ? colour->Color() : FFontColor;
                    style = colour->Style();
                }
                // Black and white printing drops the token's colours and keeps only its style.
                if (FPrintMode == pmBWFontStyle) {
                    bk = white;
                    fg = black;
                }
                const bool filled = bk != (FPrintMode == pmBWFontStyle ? white : FBkColor);
                if (run.Start >= 0 && !filled && !run.Filled && run.Fg == fg && run.Style == style) {
                    // The end is set, not lengthened, so bytes the parser passed over between two
                    // tokens are drawn with the run.
                    run.End = start + tokenLength;
                    continue;
                }
                // Must come before the new run is set up, because it draws the old one and updates
                // previousEnd, which the new position needs.
                flush();
                for (; measured < static_cast<std::size_t>(start);
                     measured += static_cast<std::size_t>(TPrintAdvances::CharBytes(row, measured)))
                    before += advances.CharWidth(row, measured);
                // A run starts at its plain-font place unless the one before ran past it. With
                // textLeft 100 and before 60, a previous end of 166 moves it to 166, while 158
                // leaves it at 160.
                run = {start, start + tokenLength, std::max(textLeft + before, previousEnd), style, fg, bk, filled};
            }
            // The last run has no following token to draw it.
            flush();
            // Line numbers and the footer use the painter's font as it stands, so the last run's
            // style must not stay.
            painter->SetFont(font);
        }
        if (clip)
            painter->ClearClip();
        y += h + rowGap;
    }
    // The loop ends a page only when another one follows, so the last page gets its footer here.
    endPage();
    return true;
}
