// Painting of the control, looked at as pictures: offscreen renders of a few fixtures compared with
// golden images, and the column grid measured on the pixels. QUILLET_UPDATE_GOLDEN=1 writes the
// golden images anew from the renders.
#include "platform/Cp932.h"
#include "engine/EditorCanvas.h"
#include "engine/EditorFountain.h"
#include "tests/engine/EditorInput.h"
#include "engine/EditorRuler.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace {
std::string PaintSjis(const char16_t* Text) {
    return cp932::FromUnicode(QString::fromUtf16(Text));
}

const char16_t* const kMixedText = u"// 日本語のテキストと ASCII の混在\r\n"
                                   u"int count = 123; \"文字列\" ｶﾀｶﾅ\r\n"
                                   u"全角　スペースと\tタブ 0x1F\r\n"
                                   u"abc漢字def ひらがな カタカナ\r\n";

// An editor showing the mixed text in colour, with the bars, the ruler and the end marks on.
struct PaintFixture : EditorInput {
    explicit PaintFixture(const std::string& Text, QSize Size = {420, 200}) : EditorInput(Text) {
        Editor->resize(Size);
        TEditorColors& colours = *Editor->View()->Colors();
        colours.DBCS()->SetColor(QColor(0, 0, 160));
        colours.Int()->SetColor(QColor(200, 0, 0));
        colours.Str()->SetColor(QColor(0, 128, 0));
        colours.Symbol()->SetColor(QColor(128, 0, 128));
        colours.Comment()->SetColor(QColor(0, 128, 128));
        Editor->View()->SetCommenter("//");
        Editor->Ruler()->SetVisible(true);
        Editor->Leftbar()->SetVisible(true);
        Editor->Marks()->RetMark()->SetVisible(true);
        Editor->Marks()->EofMark()->SetVisible(true);
        Editor->Marks()->WrapMark()->SetVisible(true);
        // No caret in the pictures: it blinks.
        Editor->setFocusPolicy(Qt::NoFocus);
        Editor->clearFocus();
        QApplication::processEvents();
    }
    QImage Render() {
        QApplication::processEvents();
        return Editor->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // What the window shows: only what was painted into it.
    QImage Shown() {
        return QGuiApplication::primaryScreen()->grabWindow(Editor->winId()).toImage().convertToFormat(
            QImage::Format_RGB32);
    }
    void Select(int AnchorRow, int AnchorCol, int Row, int Col) {
        Editor->SetRowCol(AnchorRow, AnchorCol);
        Editor->InitSelection();
        Editor->SetRowCol(Row, Col);
        Editor->UpdateSelection();
    }
};

std::filesystem::path GoldenPath(const char* Name) {
    // From the source folder: the file name the compiler was given may be relative to the build.
    return std::filesystem::path(QUILLET_SOURCE_DIR) / "tests" / "engine" / "golden" / (std::string(Name) + ".png");
}

// Pixels that differ in some channel by more than a quarter of its range; fonts and rasterisers may
// move an edge pixel or two, never a glyph.
void ExpectLikeGolden(const QImage& Image, const char* Name) {
    const QString path = QString::fromStdString(GoldenPath(Name).string());
    if (qEnvironmentVariableIsSet("QUILLET_UPDATE_GOLDEN")) {
        ASSERT_TRUE(Image.save(path));
    }
    const QImage golden = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull()) << "no golden image " << path.toStdString();
    ASSERT_EQ(golden.size(), Image.size());
    int differing = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) {
            const QRgb a = Image.pixel(x, y), b = golden.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 64 || std::abs(qGreen(a) - qGreen(b)) > 64 ||
                std::abs(qBlue(a) - qBlue(b)) > 64)
                ++differing;
        }
    EXPECT_LE(differing, Image.width() * Image.height() / 500) << Name << ": " << differing << " pixels differ";
}

// Collects the regions painted on a widget while it lives.
struct PaintSpy : QObject {
    PaintSpy(QWidget* Widget, QRegion& Region) : FRegion(Region) { Widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint)
            FRegion += static_cast<QPaintEvent*>(Event)->region();
        return false;
    }
    QRegion& FRegion;
};

// Columns of a row band that hold any pixel other than Background.
std::vector<bool> InkColumns(const QImage& Image, int Top, int Height, QRgb Background) {
    std::vector<bool> ink(static_cast<std::size_t>(Image.width()));
    for (int y = Top; y < Top + Height; ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (Image.pixel(x, y) != Background)
                ink[static_cast<std::size_t>(x)] = true;
    return ink;
}
} // namespace

TEST(EditorPaint, MixedTextWithSelectionRulerAndBars) {
    PaintFixture e(PaintSjis(kMixedText));
    e->PutRowMark(1, 3);
    e->PutRowMark(1, 7);
    e->PutRowMark(2, 11);
    e.Select(1, 4, 3, 5);
    ExpectLikeGolden(e.Render(), "mixed-selection");
}

TEST(EditorPaint, BoxSelectionOverAWrappedLine) {
    PaintFixture e(PaintSjis(u"短い\r\n折り返す長い行です。ここで次の行へ続きます。\r\nabcdefghij"));
    e->WrapOption()->SetWrapByte(20);
    e->SetWordWrap(true);
    e->Leftbar()->SetShowNumberMode(TEditorLeftbar::nmLine);
    e->SetSelectionMode(1);
    e.Select(0, 3, 3, 9);
    ExpectLikeGolden(e.Render(), "box-wrapped");
}

TEST(EditorPaint, LongLineScrolledSideways) {
    PaintFixture e(std::string("0123456789") + PaintSjis(u"一二三四五六七八九十") + std::string(60, '-') +
                   "end\r\nx");
    e->SetTopCol(13);
    ASSERT_EQ(e->TopCol(), 13);
    ExpectLikeGolden(e.Render(), "scrolled-sideways");
}

TEST(EditorPaint, DoubleByteCharactersFillExactlyTwoColumns) {
    // Each character alone in a run of spaces: its ink lies inside its two columns, and there is ink.
    PaintFixture e(PaintSjis(u"漢  字  あ  ア  ｱ  A"));
    e->Marks()->EofMark()->SetVisible(false);
    e->Ruler()->SetVisible(false);
    e->Leftbar()->SetVisible(false);
    e->Imagebar()->SetVisible(false);
    const QImage image = e.Render();
    const int left = e->GetLeftMargin(), w = e->CharWidth();
    const std::vector<bool> ink = InkColumns(image, e->GetTopMargin(), e->FontHeight(), e->Color().rgb());
    const struct {
        int col, width;
    } cells[] = {{0, 2}, {4, 2}, {8, 2}, {12, 2}, {16, 1}, {19, 1}};
    for (const auto& cell : cells) {
        int inside = 0, outside = 0;
        for (int x = left + (cell.col - 1) * w; x < left + (cell.col + cell.width + 1) * w; ++x) {
            const bool in = x >= left + cell.col * w && x < left + (cell.col + cell.width) * w;
            if (ink[static_cast<std::size_t>(x)])
                ++(in ? inside : outside);
        }
        EXPECT_GT(inside, 0) << "column " << cell.col;
        EXPECT_EQ(outside, 0) << "column " << cell.col;

    }
}

TEST(EditorPaint, RulerTicksAndMarkStandOnTheColumns) {
    PaintFixture e("abcdefghijklmnopqrstuvwxyz");
    const int left = e->GetLeftMargin(), w = e->CharWidth();
    e->SetCol(5);
    QImage image = e.Render();
    const QRgb tick = e->Ruler()->Color().rgb(), mark = e->Ruler()->MarkColor().rgb();
    // Long ticks at every tenth column reach the top; short ones start lower.
    EXPECT_EQ(image.pixel(left, 0), tick);
    EXPECT_EQ(image.pixel(left + 10 * w, 0), tick);
    EXPECT_NE(image.pixel(left + 3 * w, 2), tick);
    EXPECT_EQ(image.pixel(left + 3 * w, 7), tick);
    // The caret column's cell is in the mark colour; moving on restores it.
    const QPoint cell5(left + 5 * w + w / 2, e->RulerHeight() - 3);
    EXPECT_EQ(image.pixel(cell5), mark);
    e->SetCol(6);
    image = e.Render();
    EXPECT_NE(image.pixel(cell5), mark);
    EXPECT_EQ(image.pixel(cell5 + QPoint(w, 0)), mark);
}

TEST(EditorPaint, AnEditRepaintsOnlyTheRowsItTouched) {
    PaintFixture e(PaintSjis(kMixedText));
    e.Render();
    QRegion painted;
    PaintSpy spy(e->viewport(), painted);
    e->ScreenStrings().UpdateRows(1, 1, "int count = 124;\r\n");
    QApplication::processEvents();
    // The changed row and the next, whose colouring state the rescan compares: text area only.
    const QRect touched(e->GetLeftMargin(), e->GetTopMargin() + e->RowHeight(), e->width() - e->GetLeftMargin(),
                        2 * e->RowHeight());
    ASSERT_FALSE(painted.isEmpty());
    EXPECT_TRUE(touched.contains(painted.boundingRect())) << painted.boundingRect().y() << " "
                                                          << painted.boundingRect().height();
}

TEST(EditorRuler, DigitStripIsStoredMostSignificantBitFirst) {
    const QImage strip = LoadDigitStrip();
    ASSERT_EQ(strip.size(), QSize(56, 9));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 56; ++x)
            ASSERT_EQ(strip.pixelIndex(x, y), static_cast<int>((kRulerDigitRows[y] >> (63 - x)) & 1)) << x << "," << y;
}

TEST(EditorRuler, NumbersEndWithTheFirstMultipleAboveTheColumnLimit) {
    PaintFixture e(std::string(32810, 'x'));
    e->Ruler()->SetGaugeRange(8);
    e->SetTopCol(32760);
    ASSERT_EQ(e->TopCol(), 32760);
    const QImage image = e.Render();
    const int left = e->GetLeftMargin(), w = e->CharWidth();
    const QRgb tick = e->Ruler()->Color().rgb();
    const auto x = [&](int Col) { return left + (Col - e->TopCol()) * w; };
    EXPECT_EQ(image.pixel(x(32768), 0), tick) << "the long tick of 32768";
    EXPECT_NE(image.pixel(x(32776), 0), tick) << "blank beyond the last number";
    EXPECT_NE(image.pixel(x(32777), 8), tick);
}

TEST(EditorBars, LeftBarDigitsFollowTheRowCount) {
    struct Case {
        int rows;
        bool finalLineEnd, zeroBase;
        int column, expect;
    };
    const std::vector<Case> cases = {
        {99, false, false, 4, 4}, {99, false, false, 1, 2}, {99, true, false, 1, 3},
        {100, false, true, 1, 2}, {12345, false, false, 4, 5}, {0, false, false, 1, 1},
    };
    for (const Case& c : cases) {
        std::string text;
        for (int k = 0; k < c.rows; ++k)
            text += k + 1 < c.rows || c.finalLineEnd ? "r\r\n" : "r";
        PaintFixture e(text);
        e->Leftbar()->SetZeroBase(c.zeroBase);
        e->Leftbar()->SetColumn(c.column);
        e->UpdateLeftbarColumn();
        EXPECT_EQ(e->LeftbarDigits(), c.expect) << c.rows << " rows, column " << c.column;
        EXPECT_EQ(e->LeftbarWidth(), e->Leftbar()->LeftMargin() + c.expect * e->CharWidth() + e->Leftbar()->RightMargin() + 2);
    }
}

TEST(EditorPaint, RowsCutAtTheColumnLimitShowTheHideMark) {
    PaintFixture e(std::string(40000, 'x') + "\r\nx");
    e->Marks()->HideMark()->SetVisible(true);
    e->Marks()->HideMark()->SetColor(QColor(255, 0, 0));
    e->Marks()->RetMark()->SetColor(QColor(0, 255, 0));
    e->SetTopCol(32760);
    ASSERT_EQ(e->TopCol(), 32760);
    const QImage image = e.Render();
    const int x = e->GetLeftMargin() + 8 * e->CharWidth(), y = e->GetTopMargin();
    int red = 0, green = 0;
    for (int dy = 0; dy < e->FontHeight(); ++dy)
        for (int dx = 0; dx < 2 * e->CharWidth(); ++dx) {
            red += image.pixel(x + dx, y + dy) == qRgb(255, 0, 0);
            green += image.pixel(x + dx, y + dy) == qRgb(0, 255, 0);
        }
    EXPECT_GT(red, 0) << "the hide mark at column 32768";
    EXPECT_EQ(green, 0) << "no return mark on a cut row";
    // Nothing of the text is drawn right of the limit.
    EXPECT_EQ(image.pixel(x + 3 * e->CharWidth(), y + e->FontHeight() / 2), e->Color().rgb());
}

TEST(EditorPaint, ExtendingTheSelectionRepaintsOnlyWhatChanged) {
    PaintFixture e("abcdefghij\r\nabcdefghij\r\nabcdefghij");
    e.Select(0, 2, 0, 5);
    e.Render();
    const int left = e->GetLeftMargin(), top = e->GetTopMargin(), w = e->CharWidth();
    const QRect text(left, top, e->width() - left, e->height() - top);
    const int height = e->FontHeight() + e->Margin()->RowGap;
    struct Case {
        const char* name;
        int row, col;
        QRegion expect;
    };
    const std::vector<Case> cases = {
        {"one column more", 0, 6, QRegion(left + 5 * w, top, w, height)},
        {"on to the next row", 1, 3,
         QRegion(left + 6 * w, top, e->width() - left - 6 * w, height) +
             QRegion(left, top + e->RowHeight(), 3 * w, height)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QRegion painted;
        {
            PaintSpy spy(e->viewport(), painted);
            e->SetRowCol(c.row, c.col);
            e->UpdateSelection();
            QApplication::processEvents();
        }
        EXPECT_EQ(painted.intersected(text), c.expect);
    }
}

// What is on the screen after an edit that adds rows (a table inserted in the middle of a text) is
// what a fresh paint draws: the rows below moved down, none of the old rows left behind.
TEST(EditorPaint, RowsAddedInTheMiddleLeaveNoStaleRowsOnScreen) {
    std::string text;
    for (int row = 1; row <= 40; ++row)
        text += "row " + std::to_string(row) + " of the text\r\n";
    PaintFixture e(text, {420, 400});
    e->Leftbar()->SetVisible(false);
    e->Ruler()->SetVisible(false);
    e.Render();
    for (const std::string& inserted : {std::string("<table>\r\n<tr>\r\n<td></td>\r\n<td></td>\r\n</tr>\r\n<tr>\r\n"
                                                    "<td></td>\r\n<td></td>\r\n</tr>\r\n</table>\r\n"),
                                        std::string("a\r\nb\r\n")}) {
        e->SetRowCol(3, 0);
        QApplication::processEvents();
        e->SetSelText(inserted);
        QApplication::processEvents();
        const QImage shown = e.Shown();
        const QImage fresh = e->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), fresh.size());
        int wrongRows = 0;
        for (int y = 0; y < shown.height(); ++y)
            if (std::memcmp(shown.constScanLine(y), fresh.constScanLine(y), static_cast<std::size_t>(shown.bytesPerLine())) != 0)
                ++wrongRows;
        EXPECT_EQ(wrongRows, 0) << inserted;
    }
}

TEST(EditorPaint, UnderlinedTokensGetADottedLineAtTheCellBottom) {
    PaintFixture e("x = 12345;");
    e->Ruler()->SetVisible(false);
    e->Leftbar()->SetVisible(false);
    e->View()->Colors()->Int()->SetStyle(TFountainColor::fsUnderline);
    const QImage image = e.Render();
    const int left = e->GetLeftMargin() + 4 * e->CharWidth(), y = e->GetTopMargin() + e->FontHeight() - 1;
    const QRgb ink = QColor(200, 0, 0).rgb(), paper = e->Color().rgb();
    for (int x = left; x < left + 5 * e->CharWidth(); ++x)
        ASSERT_EQ(image.pixel(x, y), (x - left) % 2 == 0 ? ink : paper) << x - left;
    EXPECT_EQ(image.pixel(left - 2, y), paper) << "no line under the blank before the number";
}

// Runs over a known background come from painted cells once the cells matched what the painter
// drew; the picture must be the one the glyphs give, also where a glyph's ink spills into the next
// cell ("w") or out of the run.
TEST(EditorCanvas, RunsFromCellsMatchTheGlyphsTheyStandFor) {
    const QFont font(QStringLiteral("Noto Sans Mono CJK JP"), 11);
    const int width = QFontMetrics(font).horizontalAdvance(QLatin1Char('x')), height = QFontMetrics(font).height();
    const QColor ink(0, 0, 160), paper(255, 250, 240);
    const std::string text = PaintSjis(u"wow, www 漢字w\xff65w ｶﾀｶﾅ mw");
    const QRect band(2 * width, height, static_cast<int>(text.size()) * width, height);
    const auto paint = [&](bool FromCells, TGridFont& Face, bool Stain) {
        QImage image(band.right() + 4 * width, 3 * height, QImage::Format_RGB32);
        image.fill(paper);
        QPainter painter(&image);
        if (Stain)
            painter.fillRect(band.left() + 4 * width + 1, band.top() + 2, 2, 2, Qt::red); // inside the blank
        painter.setPen(ink);
        Face.Draw(painter, band.left(), band.top(), width, text, false, FromCells ? paper : QColor(), height);
        painter.end();
        return image;
    };
    TGridFont glyphs(font), cells(font);
    const QImage expected = paint(false, glyphs, false);
    EXPECT_EQ(paint(true, cells, false), expected) << "checked against the painter's own glyphs";
    EXPECT_EQ(paint(true, cells, false), expected) << "from cells";
    // A run from cells writes the whole band: the stain in the blank goes, as the fill before it
    // would have removed it.
    EXPECT_EQ(paint(true, cells, true), expected);
    EXPECT_NE(paint(false, glyphs, true), expected);
}

// Ctrl+End in a text longer than the store scans at once paints the last screen in the colours a scan
// from the top gives it, and so does a row typed there at once. Without brackets, which alone outlast
// a line of the default colouring, the rows above that screen are never scanned for it. With a
// bracket left open near the top, the end is painted at once in the states of a short scan above it,
// the typed row leaves the rows alone, and all is painted again, in the states of the scan from the
// top, once the scan between events has reached it: no other colour stays.
TEST(EditorPaint, JumpingToTheEndPaintsTheColoursOfAScanFromTheTop) {
    std::string text;
    for (int k = 0; k < TEditorScreenStrings::kScanNowRows + 3000; ++k)
        text += k == 10 ? PaintSjis(u"「開いた括弧\r\n") : PaintSjis(u"int 文字 = 0x1F; \"引用\" // 注釈\r\n");
    // Ctrl+End in a fixture of the text, with the bracket item or without; Scanned: the states of the
    // whole text stored first. Gives the end as painted on the screen before any event runs.
    const auto jumpToEnd = [](PaintFixture& e, bool Brackets, bool Scanned) {
        if (Brackets) {
            TFountainBracketItem* item = e->View()->Brackets()->Add();
            item->SetLeftBracket(PaintSjis(u"「"));
            item->SetRightBracket(PaintSjis(u"」"));
            item->ItemColor()->SetColor(QColor(255, 0, 0));
        }
        if (Scanned)
            e->ScreenStrings().RescanFrom(e->GetRowCount() - 1, false);
        // The view follows the caret only with the focus.
        e->setFocusPolicy(Qt::StrongFocus);
        QApplication::setActiveWindow(e.Editor.get());
        e->setFocus();
        e.Render();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(e.Editor.get(), &press);
        e->viewport()->repaint();
        return e.Shown();
    };
    // The bracket closes in the row before the last.
    const auto typeAtTheEnd = [](PaintFixture& e) {
        e->ScreenStrings().UpdateRows(e->GetRowCount() - 2, 1, PaintSjis(u"括弧」閉じた 0x1F\r\n"));
    };
    for (const bool brackets : {false, true}) {
        SCOPED_TRACE(brackets ? "a bracket item" : "no bracket item");
        PaintFixture e(text);
        const QImage first = jumpToEnd(e, brackets, false);
        TEditorScreenStrings& store = e->ScreenStrings();
        const int last = store.Count() - 1;
        ASSERT_GT(e->TopRow(), last - 100) << e->Row() << " of " << e->GetRowCount();
        typeAtTheEnd(e);
        // The rows above the screen: never scanned without brackets, not yet with them.
        EXPECT_EQ(store.GetBracketIndex(1000), -2);
        EXPECT_EQ(store.GetBracketIndex(last - 1) == -2, brackets);
        for (int round = 0; round < 1000 && store.GetBracketIndex(last) == -2; ++round)
            QApplication::processEvents();
        ASSERT_NE(store.GetBracketIndex(last), -2);
        QApplication::processEvents();
        const QImage shown = e.Shown();

        PaintFixture scanned(text);
        const QImage exactFirst = jumpToEnd(scanned, brackets, true);
        typeAtTheEnd(scanned);
        QApplication::processEvents();
        EXPECT_EQ(shown, scanned.Shown());
        // Where the end lies inside the bracket, the first paint was not yet in its colours.
        EXPECT_EQ(first == exactFirst, !brackets);

        const std::unique_ptr<TRowScanner> scanner = e->CreateRowScanner();
        TRowAttributeData data;
        for (int k = 0; k < store.Count(); ++k) {
            if (k >= e->TopRow()) {
                EXPECT_TRUE(store.GetRowAttributeData(k).SameScanState(data)) << "row " << k;
            }
            data.RowAttribute = static_cast<unsigned char>(store.GetRowAttribute(k));
            scanner->UpdateRowAttributeData(k, store, data);
            data.PrevRowAttribute = static_cast<unsigned char>(store.GetRowAttribute(k));
        }
        EXPECT_EQ(data.BracketIndex, -1);
    }
}

// Keys typed at the end while the scan between events brings the states up to it, with one edit on
// the way: each search for the nearest stored state looks at a few rows, not at the rows between the
// scanned states and the row it starts from, the scan finishes, and every row ends up in the state of
// a scan from the top.
TEST(EditorPaint, TypingWhileTheScanRunsLooksAtFewRowsForTheStoredStates) {
    constexpr int kRows = 400000;
    std::string text;
    for (int k = 0; k < kRows; ++k)
        text += k == 10 ? PaintSjis(u"「開いた括弧\r\n") : PaintSjis(u"int 文字 = 0x1F; \"引用\" // 注釈\r\n");
    const std::string row = PaintSjis(u"int 中ほど = 1; // 書き換えた行\r\n");
    const struct {
        const char* Name;
        std::function<void(TEditorScreenStrings&)> Edit;
    } cases[] = {
        {"a row replaced between the scanned states and the end",
         [&row](TEditorScreenStrings& store) { store.UpdateRows(kRows / 2, 1, row); }},
        {"rows deleted there", [](TEditorScreenStrings& store) { store.UpdateRows(kRows / 2, 3, {}); }},
        {"lines inserted there", [&row](TEditorScreenStrings& store) { store.UpdateRows(kRows / 2, 0, row + row); }},
        {"a bracket closed there",
         [](TEditorScreenStrings& store) { store.UpdateRows(kRows / 2, 1, PaintSjis(u"」閉じた\r\n")); }},
        {"a row replaced among the scanned states", [&row](TEditorScreenStrings& store) { store.UpdateRows(100, 1, row); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PaintFixture e(text);
        TFountainBracketItem* item = e->View()->Brackets()->Add();
        item->SetLeftBracket(PaintSjis(u"「"));
        item->SetRightBracket(PaintSjis(u"」"));
        e->setFocusPolicy(Qt::StrongFocus);
        QApplication::setActiveWindow(e.Editor.get());
        e->setFocus();
        e.Render();
        e.Key(Qt::Key_End, Qt::ControlModifier);
        TEditorScreenStrings& store = e->ScreenStrings();
        const std::int64_t probesBefore = store.StoredStateProbes();
        int rounds = 0;
        for (; rounds < 100000 && store.GetBracketIndex(store.Count() - 1) == -2; ++rounds) {
            e.Type(QString(QChar(u'a' + rounds % 26)));
            if (rounds == 1)
                c.Edit(store);
            QApplication::processEvents();
        }
        ASSERT_NE(store.GetBracketIndex(store.Count() - 1), -2) << "the scan did not finish";
        ASSERT_GT(rounds, 2) << "the scan finished before the edit";
        EXPECT_LT(store.StoredStateProbes() - probesBefore, kRows / 4) << rounds << " rounds";

        const std::unique_ptr<TRowScanner> scanner = e->CreateRowScanner();
        TRowAttributeData data;
        for (int k = 0; k < store.Count(); ++k) {
            ASSERT_TRUE(store.GetRowAttributeData(k).SameScanState(data)) << "row " << k;
            data.RowAttribute = static_cast<unsigned char>(store.GetRowAttribute(k));
            scanner->UpdateRowAttributeData(k, store, data);
            data.PrevRowAttribute = static_cast<unsigned char>(store.GetRowAttribute(k));
        }
    }
}
