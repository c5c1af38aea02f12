/*
 * Checks the text printer end to end, from its header keywords and row wrapping to the pages it
 * renders, previews and writes as PDF. The fixtures fix the font and the clock and stub the
 * preview dialog, so a test sets options on one shared printer and then reads back what comes out.
 * Results are read at several levels: wrapped rows, recorded header expansions, the texts drawn on
 * a page, pixels of a page played onto an image, and page objects in a PDF. The last tests cover
 * paper lookup and the question whether there is anything to print to, both fed by replaceable
 * functions in place of real printers.
 */
#include "print/StringsPrinter.h"

#include "platform/Cp932.h"
#include "engine/EditorFountain.h"
#include "engine/FountainColor.h"
#include "tests/print/PageRecorder.h"
#include "print/StringsPrinterInfo.h"
#include "print/StringsPrinterPreview.h"
#include "platform/TStringList.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

QFont PrintTestFont() { return QFont(QStringLiteral("Noto Sans Mono CJK JP"), 10); }

// Lines "line 1" to "line Count".
class TNumberedLines : public TStringList {
public:
    explicit TNumberedLines(int Count) {
        for (int i = 1; i <= Count; ++i)
            Add("line " + std::to_string(i));
    }
};

// The rows of one text as the printer wraps it in Width pixels of the test font.
std::vector<std::string> RowsOf(TStringsPrinter& Printer, const std::string& Text, double Width) {
    // The metrics are taken on a QPicture, as in WidthOf. Text measures differently at another
    // device resolution, so a width from WidthOf fits here only because both use the same kind of
    // device and the same font.
    TStringList lines;
    lines.Add(Text);
    TStringsPrinterRows rows;
    QPicture device;
    const QFontMetricsF metrics(PrintTestFont(), &device);
    Printer.WrapLines(lines, rows, Width, metrics);
    std::vector<std::string> result;
    for (int i = 0; i < rows.List.Count(); ++i)
        result.push_back(rows.List.Get(i));
    return result;
}

// Text is in code page 932 and is converted before measuring; otherwise a double-byte character
// would be measured as two unrelated ones.
double WidthOf(const std::string& Text) {
    QPicture device;
    return QFontMetricsF(PrintTestFont(), &device).horizontalAdvance(cp932::ToUnicode(Text));
}

// A printer whose header expansions are kept, and which answers the preview at once.
class TRecordingPrinter : public TStringsPrinter {
public:
    std::vector<std::string> Expanded;
    // Catches the expansions that printing makes by itself, through the virtual call. The base
    // runs first because it fills Result; the copies stay in the order of the calls, which the
    // page number test depends on.
    void ExpandHeaderText(const std::string& Text, std::string& Result) override {
        TStringsPrinter::ExpandHeaderText(Text, Result);
        Expanded.push_back(Result);
    }
};

class StringsPrinterTest : public testing::Test {
protected:
    // The clock stands at 2024-03-07 09:05:04, with one-digit month, day and hour, so that padded
    // and unpadded keywords give different texts. The stub for Run ends a preview at once with 1,
    // the value Preview then hands back through its result argument.
    void SetUp() override {
        Printer.SetFont(PrintTestFont());
        Printer.Clock = [] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5, 4)); };
        TFormStringsPrinterPreview::Run = [](TFormStringsPrinterPreview&) { return 1; };
    }
    // The number of lines that fill exactly Pages pages.
    int LinesForPages(int Pages) {
        // The capacity of a page is worked out from a trial run, so it follows the font and header
        // set at that moment: set those before calling. With 17 pages, 1000 / 16 gives 62 lines a
        // page, and three pages then need 62 * 2 + 1 = 125 lines, the last one alone on page 3.
        // The trial must give at least two pages, or the division is by zero.
        TMetaFileList pages;
        EXPECT_TRUE(Printer.RenderPages(TNumberedLines(1000), pages, false, QString()));
        const int perPage = static_cast<int>(1000 / (pages.size() - 1)); // the last page is partial
        return perPage * (Pages - 1) + 1;
    }
    TRecordingPrinter Printer;
};

// A doubled percent gives one, a percent before an unknown letter or at the end of the text
// vanishes, and capital %M and %D pad to two digits where %m and %d do not.
TEST_F(StringsPrinterTest, KeywordsExpandAndStrayPercentsFollowTheRules) {
    Printer.SetFileName("C:\\docs\\memo.txt");
    const struct {
        const char* Text;
        const char* Expected;
    } cases[] = {{"%%", "%"},
                 {"%x", "x"},
                 {"end%", "end"},
                 {"%y/%m/%d", "2024/3/7"},
                 {"%M-%D", "03-07"},
                 {"%f", "C:\\docs\\memo.txt"},
                 {"[%F]", "[memo.txt]"},
                 {"plain", "plain"}};
    for (const auto& c : cases) {
        std::string result;
        Printer.ExpandHeaderText(c.Text, result);
        EXPECT_EQ(result, c.Expected) << c.Text;
    }
    std::string time;
    Printer.ExpandHeaderText("%t", time);
    // Looks just for the hour, so that the layout of the time stays free: both "9:05:04" and
    // "09:05" pass.
    EXPECT_NE(time.find("9"), std::string::npos);
}

TEST_F(StringsPrinterTest, TheFileNameKeywordKeepsDoubleByteCharactersWhole) {
    // 0x5C trails 表, ソ, 能 and 予 in Shift-JIS: a separator only where a character starts.
    for (const QString& path : {QStringLiteral("C:\\docs\\表示ソース.txt"), QStringLiteral("/home/u/表示ソース.txt"),
                                QStringLiteral("/能"), QStringLiteral("予定\\機能表.txt"), QStringLiteral("表")}) {
        // The name goes in as code page 932 bytes, while the expected value is cut from the
        // Unicode path, where no character hides a separator. In "表示ソース.txt" the last 0x5C byte is
        // the second half of ソ, so a plain byte search would leave "ース.txt".
        Printer.SetFileName(QByteArray::fromStdString(cp932::FromUnicode(path)));
        std::string result;
        Printer.ExpandHeaderText("%F", result);
        EXPECT_EQ(cp932::ToUnicode(result), path.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1))
            << path.toStdString();
    }
}

TEST_F(StringsPrinterTest, AFontSizedInPixelsPrintsAtItsSizeInPoints) {
    QFont font = PrintTestFont();
    // A QFont sized in pixels reports a point size of -1, so the printer has to convert it by the
    // device resolution. At 96 dots per inch, 16 pixels become 16 * 72 / 96 = 12 points.
    font.setPixelSize(16);
    Printer.SetFont(font);
    EXPECT_NEAR(Printer.Font().pointSizeF(), 16 * 72.0 / QPicture().logicalDpiY(), 0.01);
    EXPECT_EQ(Printer.Font().family(), font.family());
}

// %p counts on from the first page number, while %P stays the number of pages: starting at 5,
// three pages read 5/3, 6/3 and 7/3.
TEST_F(StringsPrinterTest, PageAndTotalNumbersFollowTheFirstPageNumber) {
    Printer.SetHeader("%p/%P");
    Printer.SetHeaderAlign(TStringsPrinter::haCenter);
    const TNumberedLines lines(LinesForPages(3));
    for (const auto& [first, expected] : {std::pair{1, std::vector<std::string>{"1/3", "2/3", "3/3"}},
                                          std::pair{5, std::vector<std::string>{"5/3", "6/3", "7/3"}}}) {
        Printer.SetFirstPageNumber(first);
        Printer.Expanded.clear();
        // Starts at a value the stub never returns, so the 1 checked below must have come through
        // Preview.
        int result = -1;
        EXPECT_EQ(Printer.Preview(lines, result), 0);
        EXPECT_EQ(result, 1);
        // Expansions may also happen before the pages are finally drawn, so the last three are
        // compared. The size has to be asserted first, since end() - 3 would otherwise point
        // before the start of the vector.
        ASSERT_GE(Printer.Expanded.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(Printer.Expanded.end() - 3, Printer.Expanded.end()), expected);
        EXPECT_EQ(Printer.TotalPageCount(), 3);
    }
}

TEST_F(StringsPrinterTest, PageRangeAndParityChooseThePrintedPages) {
    // Positions k count from 0, and PageNumberOf turns them into the numbers the reader sees.
    // Eight positions reach past the range under test, so pages after its end would show up in the
    // result.
    const auto printed = [&] {
        std::vector<int> numbers;
        for (int k = 0; k < 8; ++k)
            if (Printer.PagePrinted(k))
                numbers.push_back(Printer.PageNumberOf(k));
        return numbers;
    };
    Printer.SetRangeOption(TStringsPrinter::roLimited);
    Printer.SetStartPage(3);
    Printer.SetLastPage(5);
    Printer.SetFirstPageNumber(3);
    // The range is held against page numbers, not positions. If it were held against positions
    // counted from 1, the third to fifth pages would pass, and with a first number of 3 they would
    // read 5, 6 and 7.
    EXPECT_EQ(printed(), (std::vector<int>{3, 4, 5}));
    Printer.SetPageOption(TStringsPrinter::poOdd);
    EXPECT_EQ(printed(), (std::vector<int>{3, 5}));

    // The limits 3 and 5 are still set, but a whole range must ignore them; if they still applied,
    // page 4 would be the one even page left.
    Printer.SetRangeOption(TStringsPrinter::roWhole);
    Printer.SetFirstPageNumber(1);
    Printer.SetPageOption(TStringsPrinter::poEven);
    std::vector<int> even;
    for (int k = 0; k < 5; ++k)
        if (Printer.PagePrinted(k))
            even.push_back(Printer.PageNumberOf(k));
    EXPECT_EQ(even, (std::vector<int>{2, 4}));
}

TEST_F(StringsPrinterTest, EvenPagesOfFivePrintTwoSheetsAndNoBlankOne) {
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("even.pdf")));
    Printer.SetPrinter(&printer);
    Printer.SetPageOption(TStringsPrinter::poEven);
    // Five pages hold two even ones, 2 and 4. A skipped page that still started a new sheet would
    // raise the count of page objects above 2.
    const TNumberedLines lines(LinesForPages(5));
    ASSERT_TRUE(Printer.Print(lines));
    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Latin-1 maps each byte to one character, so the binary parts of the PDF cannot upset the
    // search. The [^s] in the pattern leaves out the "/Pages" nodes, which group pages and are not
    // sheets.
    const QString bytes = QString::fromLatin1(pdf.readAll());
    EXPECT_EQ(bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 2);
}

TEST_F(StringsPrinterTest, SettersClampIntoTheirRanges) {
    // Setter and getter are held as member pointers so that one loop serves all the properties.
    // The tab width is also kept even: 5 becomes 4 and 3 becomes 2, while 9 and 1 are pulled to
    // the ends of the range, 8 and 2.
    const struct {
        void (TStringsPrinter::*Set)(int);
        int (TStringsPrinter::*Get)() const;
        int Given, Expected;
    } cases[] = {{&TStringsPrinter::SetTabSpaceCount, &TStringsPrinter::TabSpaceCount, 5, 4},
                 {&TStringsPrinter::SetTabSpaceCount, &TStringsPrinter::TabSpaceCount, 9, 8},
                 {&TStringsPrinter::SetTabSpaceCount, &TStringsPrinter::TabSpaceCount, 1, 2},
                 {&TStringsPrinter::SetTabSpaceCount, &TStringsPrinter::TabSpaceCount, 3, 2},
                 {&TStringsPrinter::SetColumnCount, &TStringsPrinter::ColumnCount, 0, 1},
                 {&TStringsPrinter::SetColumnCount, &TStringsPrinter::ColumnCount, 5, 3},
                 {&TStringsPrinter::SetMarginLeft, &TStringsPrinter::MarginLeft, 150, 100},
                 {&TStringsPrinter::SetMarginBottom, &TStringsPrinter::MarginBottom, -3, 0},
                 {&TStringsPrinter::SetMarginLine, &TStringsPrinter::MarginLine, 101, 100},
                 {&TStringsPrinter::SetColumnSpace, &TStringsPrinter::ColumnSpace, 1000, 100},
                 {&TStringsPrinter::SetFirstPageNumber, &TStringsPrinter::FirstPageNumber, 0, 1},
                 {&TStringsPrinter::SetLastPage, &TStringsPrinter::LastPage, 40000, 32767},
                 {&TStringsPrinter::SetStartLine, &TStringsPrinter::StartLine, 0, 1}};
    for (const auto& c : cases) {
        (Printer.*c.Set)(c.Given);
        EXPECT_EQ((Printer.*c.Get)(), c.Expected) << c.Given;
    }
}

TEST_F(StringsPrinterTest, SettingsSurviveTheStoredStreamAndAssign) {
    Printer.SetHeader("%p/%P");
    Printer.SetHeaderAlign(TStringsPrinter::haRight);
    Printer.SetPrintMode(TStringsPrinter::pmBW);
    Printer.SetMarginTop(15);
    Printer.SetBkColor(QColor(0x10, 0x20, 0x30));
    Printer.PrintHeaderInt = 7;
    Printer.WriteReg(QStringLiteral("\\Software\\PrintTest"), QStringLiteral("MAIN"), QStringLiteral("PRINTER"));
    // A new object, so the values checked can only come from its defaults or the stored stream;
    // the values set above are read back through the same key, section and name.
    TStringsPrinter read;
    ASSERT_TRUE(read.ReadReg(QStringLiteral("\\Software\\PrintTest"), QStringLiteral("MAIN"), QStringLiteral("PRINTER")));
    EXPECT_EQ(read.Header(), QByteArray("%p/%P"));
    EXPECT_EQ(read.HeaderAlign(), TStringsPrinter::haRight);
    EXPECT_EQ(read.PrintMode(), TStringsPrinter::pmBW);
    EXPECT_EQ(read.MarginTop(), 15);
    EXPECT_EQ(read.BkColor(), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(read.Font().family(), PrintTestFont().family());
    EXPECT_EQ(read.PrintHeaderInt, 7);

    TStringsPrinter copy;
    copy.Assign(Printer);
    EXPECT_EQ(copy.MarginTop(), 15);
    EXPECT_EQ(copy.Header(), QByteArray("%p/%P"));
    // PrintHeaderInt goes through the stream but is not copied by Assign: the source holds 7 and
    // the copy keeps its 0.
    EXPECT_EQ(copy.PrintHeaderInt, 0);
}

TEST_F(StringsPrinterTest, WordBreakCutsAfterBlanksAndBetweenDoubleByteCharacters) {
    const std::string kana = cp932::FromUnicode(u"あいうえお");
    const std::string threeKana = cp932::FromUnicode(u"あいう");
    // "hello wo" would fit, but the cut moves back to just after the blank, which stays on the
    // first row. Kana may be cut between two characters, and the extra pixel keeps rounding from
    // pushing the third one out. A word without blanks is cut at the width, 4 + 4 + 2 letters, and
    // an empty text still gives one empty row.
    const struct {
        std::string Text;
        double Width;
        std::vector<std::string> Rows;
    } cases[] = {
        {"hello world", WidthOf("hello wo"), {"hello ", "world"}},
        {kana, WidthOf(threeKana) + 1, {threeKana, cp932::FromUnicode(u"えお")}},
        {"abcdefghij", WidthOf("abcd"), {"abcd", "efgh", "ij"}},
        {"short", 1000, {"short"}},
        {"", 10, {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowsOf(Printer, c.Text, c.Width), c.Rows) << c.Text;
    // Without word breaking the row is simply filled: eight characters fit, and the word is cut in
    // the middle.
    Printer.SetWordBreak(false);
    EXPECT_EQ(RowsOf(Printer, "hello world", WidthOf("hello wo")), (std::vector<std::string>{"hello wo", "rld"}));
}

TEST_F(StringsPrinterTest, TabsExpandToTheTabWidth) {
    Printer.SetTabSpaceCount(4);
    // Tabs run to the next multiple of 4: "a" stands in column 0, "b" in column 4, and the two
    // tabs after it lead through column 8 to "c" in column 12.
    EXPECT_EQ(RowsOf(Printer, "a\tb\t\tc", 1000), (std::vector<std::string>{"a   b       c"}));
}

TEST_F(StringsPrinterTest, AnAreaNarrowerThanOneCharacterStillEnds) {
    // Each row takes at least one character even when none fits; a row that took nothing would
    // leave the wrapping at the same place for ever.
    EXPECT_EQ(RowsOf(Printer, "abc", 0), (std::vector<std::string>{"a", "b", "c"}));
    // Both margins stand at their upper limit and the line numbers take room as well, the tightest
    // layout for the text area. Rendering still has to finish and give a page.
    Printer.SetMarginLeft(100);
    Printer.SetMarginRight(100);
    Printer.SetLineNumber(true);
    TMetaFileList pages;
    ASSERT_TRUE(Printer.RenderPages(TNumberedLines(3), pages, true, QString()));
    EXPECT_FALSE(pages.empty());
}

TEST_F(StringsPrinterTest, LineRangePrintsOnlyItsLinesNumberedFromTheFirstLineNumber) {
    Printer.SetLineNumber(true);
    Printer.SetLineRangeOption(TStringsPrinter::roLimited);
    Printer.SetStartLine(10);
    Printer.SetLastLine(20);
    Printer.SetFirstLineNumber(10);
    TMetaFileList pages;
    ASSERT_TRUE(Printer.RenderPages(TNumberedLines(40), pages, true, QString()));
    ASSERT_EQ(pages.size(), 1u);
    std::vector<QString> numbers, texts;
    // Line numbers are drawn as texts of their own ending in a colon, and no line of the sample
    // ends so, which is enough to tell the two apart.
    for (const TDrawnText& drawn : TPageRecorder::TextsOf(*pages[0]))
        (drawn.Text.endsWith(u':') ? numbers : texts).push_back(drawn.Text);
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts.front(), QStringLiteral("line 10"));
    EXPECT_EQ(texts.back(), QStringLiteral("line 20"));
    ASSERT_EQ(numbers.size(), 11u);
    EXPECT_EQ(numbers.front(), QStringLiteral("10:"));
    EXPECT_EQ(numbers.back(), QStringLiteral("20:"));
}

class StringsPrinterModeTest : public StringsPrinterTest {
protected:
    void SetUp() override {
        // Has to run first: it sets the 10 point font, which would otherwise replace the 24 point
        // one set at the end.
        StringsPrinterTest::SetUp();
        Scheme.reset(TFountain::Create<TEditorFountain>());
        TStringList words;
        words.Add("int");
        Scheme->SetReserveWordList(words);
        Scheme->Reserve()->SetColor(QColor(0xFF, 0, 0));
        Scheme->Reserve()->SetStyle(TFountainColor::fsBold);
        // The printer is given a plain pointer while Scheme keeps the ownership, so the scheme has
        // to stay alive as long as pages are rendered.
        Printer.SetFountain(Scheme.get());
        Printer.SetFont(QFont(PrintTestFont().family(), 24));
    }
    // The first page played onto an image, and the texts drawn on it.
    QImage FirstPage(const std::string& Text, std::vector<TDrawnText>& Drawn) {
        TStringList lines;
        lines.Add(Text);
        TMetaFileList pages;
        EXPECT_TRUE(Printer.RenderPages(lines, pages, true, QString()));
        Drawn = TPageRecorder::TextsOf(*pages.at(0));
        QImage image(600, 200, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, and stray colours among them would mislead
        // HasColour. The image shows just the top left 600 by 200 pixels of the page, where the
        // short sample text lies.
        image.fill(Qt::white);
        QPainter painter(&image);
        pages[0]->Play(painter);
        return image;
    }
    static bool HasColour(const QImage& Image, const std::function<bool(QColor)>& Test) {
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                if (Test(Image.pixelColor(x, y)))
                    return true;
        return false;
    }
    std::unique_ptr<TEditorFountain> Scheme;
};

TEST_F(StringsPrinterModeTest, BlackAndWhiteWithStylesPrintsBoldKeywordsInBlack) {
    Printer.SetPrintMode(TStringsPrinter::pmBWFontStyle);
    std::vector<TDrawnText> drawn;
    const QImage page = FirstPage("int value", drawn);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].Text, QStringLiteral("int"));
    EXPECT_TRUE(drawn[0].Bold);
    for (const TDrawnText& text : drawn)
        EXPECT_EQ(text.Colour, QColor(Qt::black)) << text.Text.toStdString();
    // Smoothed edges of black text on white are grey, with equal red, green and blue, so a pixel
    // with unequal parts means that a colour got through.
    EXPECT_FALSE(HasColour(page, [](QColor c) { return c.red() != c.green() || c.green() != c.blue(); }));

    // The same text in colour mode proves that the scheme's red does reach the page, so its
    // absence above is the work of the print mode and not of a scheme that was never applied.
    Printer.SetPrintMode(TStringsPrinter::pmColorToken);
    const QImage coloured = FirstPage("int value", drawn);
    EXPECT_TRUE(HasColour(coloured, [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }));
}

TEST_F(StringsPrinterModeTest, ThreeColourPrintsAllTextInTheFontColourOnTheBackground) {
    Printer.SetPrintMode(TStringsPrinter::pmThreeColor);
    Printer.SetFontColor(QColor(0, 0x80, 0));
    Printer.SetBkColor(QColor(0xFF, 0xFF, 0xC0));
    std::vector<TDrawnText> drawn;
    const QImage page = FirstPage("int value", drawn);
    // The keyword is not split off in this mode: the whole line is drawn as one text, in one
    // colour and without the scheme's bold.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].Colour, QColor(0, 0x80, 0));
    EXPECT_FALSE(drawn[0].Bold);
    EXPECT_EQ(page.pixelColor(2, 2), QColor(0xFF, 0xFF, 0xC0));
    // Looks for the keyword's red. The background has a high red part too, but its green of 0xFF
    // keeps it out of the test.
    EXPECT_FALSE(HasColour(page, [](QColor c) { return c.red() > 200 && c.green() < 60; }));
}

// A token that runs over more than the next row (an address is known only at the "." after its "@")
// keeps its colour on every row it is printed on.
TEST_F(StringsPrinterModeTest, ATokenRunningOverSeveralRowsKeepsItsColourOnEachRow) {
    Scheme->Mail = true;
    Scheme->Colors()->Mail()->SetColor(QColor(0, 0, 0xFF));
    Printer.SetPrintMode(TStringsPrinter::pmColorToken);
    // 70 + 1 + 70 + 3 = 144 characters without a blank, so the address has to be cut across rows,
    // and its "." comes only after the first 141.
    const std::string address = std::string(70, 'a') + "@" + std::string(70, 'b') + ".jp";
    std::vector<TDrawnText> drawn;
    FirstPage("to " + address, drawn);
    QString printed;
    int rows = 0;
    double lastY = -1;
    for (const TDrawnText& text : drawn) {
        // Leaves out the "to" in front and the blanks. No piece of the address can be lost here,
        // as it contains neither a "t" nor a blank.
        if (text.Text.startsWith(u't') || text.Text.trimmed().isEmpty())
            continue;
        printed += text.Text;
        // Several texts may share a row, so a row is counted when the height changes; the start
        // value of -1 makes the first text count.
        rows += text.At.y() != lastY;
        lastY = text.At.y();
        EXPECT_EQ(text.Colour, QColor(0, 0, 0xFF)) << text.Text.toStdString();
    }
    // The pieces joined together must give the address again, which shows that nothing is dropped
    // or printed twice where a row ends.
    EXPECT_EQ(printed, QString::fromStdString(address));
    EXPECT_GE(rows, 3);
}

TEST(StringsPrinterInfoTest, PapersComeFromThePrinterListElseTheFixedTable) {
    QPrinter printer;
    printer.setPageSize(QPageSize(QPageSize::JisB4));
    TStringsPrinterInfo info(&printer);
    info.LoadPaperList = [](QPrinter*) { return TPaperItemList{{QStringLiteral("A4 sheet"), 210, 297, 9}}; };
    EXPECT_EQ(info.CurrentPaperId(), 12);
    // A paper the printer does not list goes by its own name, not a constant's.
    EXPECT_EQ(info.PaperName(), QPageSize(QPageSize::JisB4).name());
    // The size comes from the fixed table: Qt itself gives JIS B4 as 257 by 364 millimetres.
    EXPECT_EQ(info.PaperSize(), QSize(250, 354));

    printer.setPageSize(QPageSize(QPageSize::A4));
    EXPECT_EQ(info.PaperName(), QStringLiteral("A4 sheet"));

    // Without a printer the object falls back to paper 9, which is A4 with 210 by 297 millimetres,
    // and to a fixed printer name.
    TStringsPrinterInfo none;
    EXPECT_EQ(none.CurrentPaperId(), 9);
    EXPECT_EQ(none.PrinterName(), QStringLiteral("不明"));
    EXPECT_EQ(none.PaperSize(), QSize(210, 297));
    EXPECT_EQ(QString::fromLatin1(PaperTableEntry(43)->Name), QStringLiteral("DMPAPER_JAPANESE_POSTCARD"));
    EXPECT_EQ(PaperTableEntry(48)->Width, 100);
    EXPECT_EQ(QString::fromLatin1(PaperTableEntry(68)->Name), QStringLiteral("DMPAPER_A3_EXTRA_TRANSVERSE"));
    // The table ends at 68 and has no entry 0. A number outside it gives a null pointer, so
    // callers have to test the result before using it.
    EXPECT_EQ(PaperTableEntry(69), nullptr);
    EXPECT_EQ(PaperTableEntry(0), nullptr);
}

// Whether the toolkit's printer support (the print system's libraries) is mapped into this process.
bool PrintSupportLoaded() {
    // Linux lists the files mapped into a process here, and Qt keeps its print plugins in a
    // directory named "printsupport". If the list cannot be opened, the answer is false.
    QFile Maps(QStringLiteral("/proc/self/maps"));
    return Maps.open(QIODevice::ReadOnly) && Maps.readAll().contains("/printsupport/");
}

// The print commands are enabled at start from HasPrintTarget: with the system's answer it holds
// without asking for the printers, which would load the print system. Run in a fresh process, so
// that no earlier test has loaded it.
TEST(StringsPrinterInfoDeathTest, TheSystemsTargetNeedsNoPrinterQuery) {
    // In this style the child process starts the test program anew and does not merely fork, so it
    // inherits no libraries loaded by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The order inside matters: the state is noted right after HasPrintTarget and before the probe
    // is called. Exit code 0 needs a target, nothing loaded at that point, and the print system
    // loaded after the probe; the last part shows that the check can notice loading at all.
    EXPECT_EXIT(
        {
            const bool Target = HasPrintTarget();
            const bool LoadedForTarget = PrintSupportLoaded();
            PrintTargetsProbe();
            std::exit(Target && !LoadedForTarget && PrintSupportLoaded() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(StringsPrinterInfoTest, PdfOutputIsAlwaysATarget) {
    // The probe is shared by the whole process, so it is put back at the end. The checks between
    // are EXPECT, which go on after a failure, so the restoring line is still reached.
    const auto saved = PrintTargetsProbe;
    // Either part of the answer is enough: the flag with no printers, or one printer without the
    // flag. Only when both are missing is there no target.
    PrintTargetsProbe = [] { return TPrintTargets{{}, true}; };
    EXPECT_TRUE(HasPrintTarget());
    PrintTargetsProbe = [] { return TPrintTargets{{}, false}; };
    EXPECT_FALSE(HasPrintTarget());
    PrintTargetsProbe = [] { return TPrintTargets{{QStringLiteral("office")}, false}; };
    EXPECT_TRUE(HasPrintTarget());
    PrintTargetsProbe = saved;
}

} // namespace
