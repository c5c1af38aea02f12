#include "base/controls/PathShortening.h"

#include "base/hooks/NeighbourServices.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStringList>

QString ShortenPathToWidth(const QString& Path, int Width) {
    // Measured in the main window's font while it exists.
    const QWidget* Main = MainWindowForm;
    const QFontMetrics Metrics(Main ? Main->font() : QApplication::font());
    if (Metrics.horizontalAdvance(Path) <= Width)
        return Path;
    // Leading folders give way to ".../" one by one; the file name stays as long as it can.
    QStringList Parts = Path.split(QLatin1Char('/'));
    while (Parts.size() > 1) {
        Parts.removeFirst();
        const QString Shortened = QStringLiteral(".../") + Parts.join(QLatin1Char('/'));
        if (Metrics.horizontalAdvance(Shortened) <= Width || Parts.size() == 1)
            return Metrics.elidedText(Shortened, Qt::ElideLeft, Width);
    }
    return Metrics.elidedText(Path, Qt::ElideLeft, Width);
}
