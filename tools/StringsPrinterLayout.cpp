// Laying the lines out: wrapping into rows and recording the pages.
#include "StringsPrinter.h"

#include "Cp932.h"
#include "Fountain.h"
#include "FountainColor.h"
#include "FountainParser.h"
#include "StringsPrinterProgress.h"

#include <QFontMetricsF>
#include <QPicture>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// Widths of Shift-JIS text, one character at a time, each character measured once.
class TPrintAdvances {
public:
    // One entry for each 16-bit character code, with -1 for not measured yet. The metrics are held
    // by reference and must outlive this object.
    explicit TPrintAdvances(const QFontMetricsF& Metrics) : FMetrics(Metrics), FCache(0x10000, -1.0f) {}

    // Bytes of the character at Text[Pos]: two for a lead byte with a second byte after it.
    static int CharBytes(std::string_view Text, std::size_t Pos) {
        // A lead byte that ends the text counts as one byte, so stepping by this size never runs
        // past the end.
        return cp932::IsLeadByte(static_cast<unsigned char>(Text[Pos])) && Pos + 1 < Text.size() ? 2 : 1;
    }
    double CharWidth(std::string_view Text, std::size_t Pos) {
        const auto lead = static_cast<unsigned char>(Text[Pos]);
        const char16_t code = CharBytes(Text, Pos) == 2
                                  ? cp932::DecodePair(lead, static_cast<unsigned char>(Text[Pos + 1]))
                                  : cp932::DecodeSingle(lead);
        // The reference lets the measured width land in the cache directly. The key is the decoded
        // character, not its bytes.
        float& width = FCache[code];
        if (width < 0)
            width = static_cast<float>(FMetrics.horizontalAdvance(QChar(code)));
        return width;
    }
    // The plain sum of the single widths. Wrapping and the placing of tokens both use these sums,
    // so a row measures the same in both.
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

// Tab stops are counted in bytes of the expanded text, so a double-byte character takes two
// columns. With TabWidth 4, "ab" and a tab gives two blanks, "abcd" and a tab gives four. TabWidth
// is a divisor and must not be zero.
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
    // Codes below 33 are the blank and the control bytes. CharPos must be the start of a
    // character; on a second byte the answer would mean nothing.
    const auto c = static_cast<unsigned char>(Text[CharPos]);
    return c < 33 || TPrintAdvances::CharBytes(Text, CharPos) == 2;
}

// Fills rows greedily up to Width, then, with WordBreak, moves the cut back to a place where a
// word may end. With room for five equal characters, "aa bbb" is first cut after "aa bb", moved
// back to "aa ", and the next row holds "bbb". An empty text adds no row, so the caller handles
// that case.
void WrapOneLine(const std::string& Text, int Source, double Width, bool WordBreak, TPrintAdvances& Advances,
                 TStringsPrinterRows& Rows) {
    const std::string_view text(Text);
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos, lastChar = pos;
        double used = 0;
        while (end < text.size()) {
            const double next = used + Advances.CharWidth(text, end);
            // The test on end lets the first character in whatever its width. Without it a narrow
            // column would give empty pieces and the outer loop would never advance.
            if (next > Width && end > pos)
                break;
            used = next;
            lastChar = end;
            end += static_cast<std::size_t>(TPrintAdvances::CharBytes(text, end));
            if (used > Width)
                break; // a text area narrower than one character still takes one character a row
        }
        // Nothing is moved when the text ends here or when the last character taken already allows
        // a break.
        if (WordBreak && end < text.size() && !BreaksAfter(text, lastChar)) {
            // Back to just after the nearest blank or double-byte character of the piece.
            std::size_t breakAt = 0;
            // The search runs forward from the row's start because Shift-JIS cannot be read
            // backwards reliably: a second byte may look like a lead byte or a plain letter. The
            // last match found is the nearest to the cut.
            for (std::size_t p = pos; p < lastChar; p += static_cast<std::size_t>(TPrintAdvances::CharBytes(text, p)))
                if (BreaksAfter(text, p))
                    breakAt = p + static_cast<std::size_t>(TPrintAdvances::CharBytes(text, p));
            // Without a break place in the piece breakAt stays 0 and the word is cut at the width.
            if (breakAt > pos)
                end = breakAt;
        }
        // Attribute 1 means the source line goes on in the next row, 0 that it ends here.
        // RenderPages relies on this for the line numbers and for joining rows before parsing.
        Rows.List.AddRow(text.substr(pos, end - pos), end < text.size() ? 1 : 0);
        // SourceLines runs parallel to the row list, one entry for each row, so both must grow
        // together.
        Rows.SourceLines.push_back(Source);
        pos = end;
    }
}

// All four styles are set from Style, so a bold or italic of the given font survives only if Style
// carries it.
QFont StyledFont(QFont Font, TFountainColor::TFontStyles Style) {
    Font.setBold(Style.testFlag(TFountainColor::fsBold));
    Font.setItalic(Style.testFlag(TFountainColor::fsItalic));
    Font.setUnderline(Style.testFlag(TFountainColor::fsUnderline));
    Font.setStrikeOut(Style.testFlag(TFountainColor::fsStrikeOut));
    return Font;
}

// 9 gives 1, 10 gives 2 and 250 gives 3; zero still counts as one digit.
int DecimalDigits(int Value) {
    int digits = 1;
    while (Value >= 10) {
        Value /= 10;
        ++digits;
    }
    return digits;
}

} // namespace

// Rebuilds Rows from nothing. One width cache serves all the lines, so a character is measured
// once for the whole text.
void TStringsPrinter::WrapLines(const TStrings& Lines, TStringsPrinterRows& Rows, double Width, const QFontMetricsF& Metrics) {
    Rows.List.Clear();
    Rows.SourceLines.clear();
    TPrintAdvances advances(Metrics);
    for (int i = 0; i < Lines.Count(); ++i) {
        const std::string expanded = ExpandPrintTabs(Lines.Get(i), FTabSpaceCount);
        // An empty line must get its row here, since WrapOneLine would add none and the blank line
        // would vanish from the print.
        if (expanded.empty() || advances.Width(expanded) <= Width) {
            Rows.List.AddRow(expanded, 0);
            Rows.SourceLines.push_back(i);
        } else {
            WrapOneLine(expanded, i, Width, FWordBreak, advances, Rows);
        }
    }
}

// Wraps the lines, then records one metafile for each page, filling column after column. False
// means the user cancelled, and Pages is empty then. The geometry is in printer pixels and is
// worked out once, before the first page.
bool TStringsPrinter::RenderPages(const TStrings& Lines, TMetaFileList& Pages, bool ProgressPerRow, const QString& Caption) {
    Pages.clear();
    const QSize page = PageSizePixels();
    const QMargins offsets = UnprintableOffsets();
    // Margins count from the paper's edge, drawing from the offset origin. A margin of 100 pixels
    // with an offset of 30 starts at 70, and one smaller than the offset starts at 0. On the far
    // sides the limit is the page size in the same way.
    const int left = std::max(0, MmToPixelsX(FMarginLeft) - offsets.left());
    const int top = std::max(0, MmToPixelsY(FMarginTop) - offsets.top());
    const int right = std::min(page.width(), page.width() + offsets.right() - MmToPixelsX(FMarginRight));
    const int bottom = std::min(page.height(), page.height() + offsets.bottom() - MmToPixelsY(FMarginBottom));

    const QFont font = ScaledFont();
    QPicture measure;
    // The metrics are taken against a QPicture, the same device the token widths use further down,
    // so both kinds of width fit together.
    const QFontMetricsF metrics(font, &measure);
    // Rounded up, so that rows set h apart do not cut into each other.
    const int h = static_cast<int>(std::ceil(metrics.height() + metrics.leading()));
    const int w = std::max(1, static_cast<int>(std::lround(metrics.averageCharWidth())));
    const double ascent = metrics.ascent();

    const bool hasHeader = FHeaderAlign != haNone && !FHeader.isEmpty();
    const bool hasFooter = FFooterAlign != haNone && !FFooter.isEmpty();
    // A header or footer band takes one and a half row heights: with h 40 it is 60 pixels, which
    // leaves room for the rule and some air.
    const int headerBottom = top + (hasHeader ? (3 * h) / 2 : 0);
    const int footerTop = bottom - (hasFooter ? (3 * h) / 2 : 0);

    // Two character widths more than the digits of the line count leave room for the colon and a
    // space: 250 lines with w 10 give 50 pixels.
    const int numberWidth = FLineNumber ? w * (DecimalDigits(Lines.Count()) + 2) : 0;
    const int gap = MmToPixelsX(FColumnSpace);
    // Every column has its own number area. With left 0, right 1000, numberWidth 50, gap 20 and
    // two columns, columnWidth is (1000 - 50 - 70) / 2 = 440 and columnStep is 510, so the second
    // column ends exactly at 1000. FColumnCount must not be zero.
    const int columnWidth = (right - (left + numberWidth) - (gap + numberWidth) * (FColumnCount - 1)) / FColumnCount;
    const int columnStep = numberWidth + columnWidth + gap;
    const bool styled = UsesFontStyles();
    const int rowGap = MmToPixelsY(FMarginLine);

    // Outside these two modes the page is black on white whatever colours are set.
    const bool colourMode = FPrintMode == pmColorToken || FPrintMode == pmThreeColor;
    const QColor white(0xFF, 0xFF, 0xFF), black(0, 0, 0);
    const QColor pageBk = colourMode ? FBkColor : white;
    const QColor headerFg = colourMode ? FHeaderColor : black;
    const QColor bodyFg = colourMode ? FFontColor : black;

    TFormStringsPrinterProgress progress(qobject_cast<QWidget*>(parent()));
    progress.show();

    TStringsPrinterRows rows;
    // With font styles one average character width is held back, because bold or italic tokens can
    // run wider than the plain widths used for wrapping.
    WrapLines(Lines, rows, columnWidth - (styled ? w : 0), metrics);
    // Works on the wrapped rows, so it has to follow WrapLines.
    ScanColouring(rows);
    std::unique_ptr<TFountainParser> parser;
    // Without a parser, which includes pmThreeColor, a row is drawn in one piece in the body
    // colour.
    if (Fountain() && (FPrintMode == pmBWFontStyle || FPrintMode == pmColorToken))
        parser = Fountain()->CreateParser();
    TPrintAdvances advances(metrics);

    TMetafile* painter = nullptr;
    int pageIndex = 0;
    // Draws through the current painter, so a page must have been started.
    const auto drawBand = [&](const QByteArray& Text, TStringsPrinterHeaderAlign Align, int TextTop) {
        std::string expanded;
        ExpandHeaderText(Text.toStdString(), expanded);
        const int flags = Align == haLeft ? Qt::AlignLeft : (Align == haCenter ? Qt::AlignHCenter : Qt::AlignRight);
        painter->SetPen(headerFg);
        painter->DrawText(QRectF(left, TextTop, right - left, h), flags | Qt::AlignTop | Qt::TextSingleLine,
                         cp932::ToUnicode(expanded));
    };
    // The background is filled first, or it would cover the header. The painter pointer stays good
    // as Pages grows, because the vector moves only the owning pointers.
    const auto startPage = [&] {
        Pages.push_back(std::make_unique<TMetafile>());
        painter = Pages.back().get();
        painter->SetFont(font);
        if (colourMode)
            painter->FillRect(QRect(0, 0, page.width(), page.height()), pageBk);
        FCurrentPage = PageNumberOf(pageIndex);
        if (hasHeader) {
            drawBand(FHeader, FHeaderAlign, top);
            painter->FillRect(QRect(left, top + h, right - left, 2), black);
        }
    };
    const auto endPage = [&] {
        if (hasFooter) {
            painter->FillRect(QRect(left, footerTop, right - left, 2), black);
            drawBand(FFooter, FFooterAlign, footerTop + 4);
        }
    };

    // The first page is opened before any row is looked at, so a text without printed rows still
    // gives one page with its header and footer.
    startPage();
    // The counter stands one below the first number because it is raised before it is printed.
    int column = 0, y = headerBottom, counter = FFirstLineNumber - 1;
    const int rowCount = rows.List.Count();
    for (int i = 0; i < rowCount; ++i) {
        // Called for each row even when the position shown stays 0, so that a cancel is noticed.
        progress.Update(Caption, ProgressPerRow ? i : 0, rowCount - 1);
        if (progress.Cancelled()) {
            Pages.clear();
            return false;
        }
        const int source = rows.SourceLines[static_cast<std::size_t>(i)];
        // FStartLine and FLastLine count from 1, source from 0. Skipped rows move neither y nor
        // the counter, so the first printed line gets FFirstLineNumber.
        if (FLineRangeOption == roLimited && (source < FStartLine - 1 || source > FLastLine - 1))
            continue;
        // A row that ends exactly at footerTop still fits: with footerTop 1000 and steps of 40, y
        // 960 stays and y 1000 moves on. The second test accepts a row at the top of a column even
        // when it is too tall, since another column would offer no more room.
        if (y + h + rowGap > footerTop && y > headerBottom) {
            y = headerBottom;
            // A new page is due only after the last column; until then only the column changes.
            if (++column == FColumnCount) {
                endPage();
                ++pageIndex;
                startPage();
                column = 0;
            }
        }
        const int numberLeft = left + column * columnStep;
        const int textLeft = numberLeft + numberWidth;
        // Only the first row of a source line gets a number: the row before it must have ended its
        // own line, which attribute 0 says.
        if (FLineNumber && (i == 0 || rows.List.GetRowAttribute(i - 1) == 0)) {
            ++counter;
            painter->SetPen(headerFg);
            painter->DrawText(QRectF(numberLeft, y, numberWidth, h), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                             QString::number(counter) + u':');
        }
        const std::string text = rows.List.Get(i);
        // Wrapping keeps rows within the column unless a single character is wider than the space.
        // Clipping keeps such a row out of the next column.
        const bool clip = advances.Width(text) > columnWidth;
        if (clip)
            painter->SetClipRect(QRect(textLeft, y, columnWidth, h + rowGap));
        if (!parser) {
            painter->SetPen(bodyFg);
            painter->DrawText(QPointF(textLeft, y + ascent), cp932::ToUnicode(text));
        } else {
            // The following row of the same line is added so that a token cut by the wrapping is
            // still recognised. The parser gets a pointer into this string, which therefore has to
            // live until the last token is read.
            std::string parsed = text;
            if (rows.List.GetRowAttribute(i) == 1 && i + 1 < rowCount)
                parsed += rows.List.Get(i + 1);
            parser->NewData(parsed.c_str(), rows.List.GetRowAttributeData(i));
            double previousEnd = textLeft;
            const int length = static_cast<int>(text.size());
            while (parser->NextToken() != 0) {
                const int start = parser->SourcePos();
                // Tokens that begin in the added row belong to that row's own turn.
                if (start >= length)
                    break;
                // A token running over the row's end is cut to it: in a row of 10 bytes, a token
                // of 5 starting at 8 draws 2.
                const int tokenLength = std::min(parser->TokenLength(), length - start);
                // The place follows from the plain widths, but never before the end of the
                // previous token, which a bold font may have pushed to the right.
                const double x = std::max(textLeft + advances.Width(std::string_view(text).substr(0, static_cast<std::size_t>(start))),
                                          previousEnd);
                QColor bk = FBkColor, fg = FFontColor;
                TFountainColor::TFontStyles style;
                if (const TFountainColor* colour = parser->TokenToFountainColor()) {
                    // A colour left unset in the token's entry falls back to the printer's own.
                    bk = colour->BkColor().isValid() ? colour->BkColor() : FBkColor;
                    fg = colour->Color().isValid() ? colour->Color() : FFontColor;
                    style = colour->Style();
                } else {
                    // For a token without an entry the base font's bold and italic are put into
                    // the flags, because StyledFont would otherwise switch them off.
                    style = TFountainColor::TFontStyles();
                    if (FFont.bold())
                        style |= TFountainColor::fsBold;
                    if (FFont.italic())
                        style |= TFountainColor::fsItalic;
                }
                if (FPrintMode == pmBWFontStyle) {
                    bk = white;
                    fg = black;
                }
                const QFont tokenFont = StyledFont(font, style);
                const QString token = cp932::ToUnicode(std::string_view(text).substr(static_cast<std::size_t>(start),
                                                                                     static_cast<std::size_t>(tokenLength)));
                const double width = QFontMetricsF(tokenFont, &measure).horizontalAdvance(token);
                // A background equal to the page's needs no filling; in pmBWFontStyle bk is white
                // by now, so nothing is filled there.
                if (bk != (FPrintMode == pmBWFontStyle ? white : FBkColor))
                    painter->FillRect(QRectF(x, y, width, h), bk);
                painter->SetFont(tokenFont);
                painter->SetPen(fg);
                painter->DrawText(QPointF(x, y + ascent), token);
                previousEnd = x + width;
            }
            // The next line number and the footer are drawn with the plain font again.
            painter->SetFont(font);
        }
        if (clip)
            painter->ClearClip();
        y += h + rowGap;
    }
    // The last page has not been closed in the loop, which ends a page only when another one
    // follows.
    endPage();
    return true;
}
