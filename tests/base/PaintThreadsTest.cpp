// The toolkit's large fills start at most two helper threads once the program has asked for it.
#include "base/windows/PaintThreads.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

int ThreadCount() { return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }

TEST(PaintThreads, AGradientFillStartsAtMostTwoHelpers) {
    InstallPaintThreads();
    QThreadPool::globalInstance()->waitForDone();
    QThreadPool::globalInstance()->setExpiryTimeout(-1); // the helpers stay to be counted
    const int Before = ThreadCount();
    // A fill of many rows is what the toolkit shares out among its helpers.
    QImage Image(600, 2000, QImage::Format_ARGB32_Premultiplied);
    QPainter Painter(&Image);
    QLinearGradient Gradient(0, 0, 600, 0);
    Gradient.setColorAt(0, Qt::white);
    Gradient.setColorAt(1, Qt::darkBlue);
    Painter.fillRect(Image.rect(), Gradient);
    Painter.end();
    EXPECT_LE(ThreadCount() - Before, 2);
    EXPECT_EQ(Image.pixelColor(599, 1999).rgb(), Image.pixelColor(599, 0).rgb()) << "the fill is whole";
    QThreadPool::globalInstance()->setExpiryTimeout(30000);
}

} // namespace
