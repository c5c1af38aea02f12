/*
 * Tests what the engine sets up at start: its own cursors, the cache of dotted lines and the
 * clipboard formats that mark a box selection. The engine is initialized once before the first
 * test and finalized after the last, so the tests share its cursor table and line cache.
 */
#include "engine/BoxClipboard.h"
#include "engine/DotLine.h"
#include "engine/EngineCursors.h"
#include "engine/EngineStartup.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

class EngineStartup : public testing::Test {
protected:
    static void SetUpTestSuite() { InitializeEngine(); }
    static void TearDownTestSuite() { FinalizeEngine(); }
};

TEST_F(EngineStartup, CursorsTakeFreeSlotsAndKeepTheirStreamNames) {
    EXPECT_GT(crRightArrow, 0);
    EXPECT_GT(crDragSelCopy, crRightArrow);
    EXPECT_FALSE(ScreenCursors::IsDefault(crRightArrow));
    // The next free slot follows directly after the second cursor, so nothing else may be
    // registered between start-up and this check.
    EXPECT_EQ(FindFreeCursorIndex(), crDragSelCopy + 1);
    EXPECT_EQ(ScreenCursors::CursorToIdent(crRightArrow), QStringLiteral("crRightArrow"));
    // Names are looked up without regard to case.
    EXPECT_EQ(ScreenCursors::IdentToCursor(QStringLiteral("CRDRAGSELCOPY")), crDragSelCopy);
    EXPECT_EQ(ScreenCursors::IdentToCursor(QStringLiteral("crIBeam")), crIBeam);
    EXPECT_EQ(ScreenCursors::CursorToIdent(crHandPoint), QStringLiteral("crHandPoint"));
    EXPECT_FALSE(ScreenCursors::IdentToCursor(QStringLiteral("crNoSuchCursor")).has_value());
    EXPECT_FALSE(CursorImage("RightArrow").isNull());
    EXPECT_FALSE(CursorImage("DragSelCopy").isNull());
}

TEST_F(EngineStartup, DotLinesAlternateStartingWithADot) {
    QImage direct(9, 2, QImage::Format_RGB32);
    direct.fill(Qt::white);
    {
        QPainter p(&direct);
        // Five pixels from x = 2: the second colour, red, falls on 2, 4 and 6, and blue on 3 and
        // 5.
        DrawDotLine(p, 2, 1, Qt::blue, Qt::red, 5);
    }
    const QRgb red = QColor(Qt::red).rgb(), blue = QColor(Qt::blue).rgb(), white = QColor(Qt::white).rgb();
    const QRgb expected[] = {white, white, red, blue, red, blue, red, white, white};
    for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(direct.pixel(x, 1), expected[x]) << x;
        EXPECT_EQ(direct.pixel(x, 0), white) << x;
    }

    QImage cached(9, 2, QImage::Format_RGB32);
    cached.fill(Qt::white);
    {
        QPainter p(&cached);
        // The cached version is given 6 here to match the five pixels drawn directly with 5, so
        // the two length arguments are not interchangeable.
        DrawDotLineCached(p, 2, 1, Qt::blue, Qt::red, 6);
    }
    EXPECT_EQ(cached, direct);
    // One bitmap per colour pair, as wide as the screen.
    const QImage& line = DotLineCache->GetBitmap(Qt::red, Qt::blue);
    EXPECT_EQ(&line, &DotLineCache->GetBitmap(Qt::red, Qt::blue));
    EXPECT_EQ(line.width(), VirtualScreenWidth);
    // The drawing above and both lookups must have shared a single entry.
    EXPECT_EQ(DotLineCache->Count(), 1);
}

TEST_F(EngineStartup, EitherBoxMarkerMarksTheClipboardAsABox) {
    auto* plain = new QMimeData;
    plain->setText(QStringLiteral("text"));
    // The clipboard takes ownership of the data, so the test does not delete it.
    QGuiApplication::clipboard()->setMimeData(plain);
    EXPECT_FALSE(ClipboardHasBoxFormat());

    for (const QString& format : {BoxTypeClipboardFormat(), ColumnSelectClipboardFormat()}) {
        auto* box = new QMimeData;
        box->setText(QStringLiteral("text"));
        // Length 5 includes the terminating NUL after the four letters.
        box->setData(format, QByteArray("text", 5));
        QGuiApplication::clipboard()->setMimeData(box);
        EXPECT_TRUE(ClipboardHasBoxFormat()) << format.toStdString();
    }
    EXPECT_TRUE(BoxTypeClipboardFormat().contains(QLatin1String("\"TEditor Box Type\"")));
    EXPECT_TRUE(ColumnSelectClipboardFormat().contains(QLatin1String("\"MSDEVColumnSelect\"")));
}

} // namespace
