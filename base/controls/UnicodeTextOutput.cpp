/*
 * Shortens a path until a caller's measure says it fits, measures text in the list face, and fills
 * the clipboard. MinimizeNameW splits the path, lets CutFirstDirectoryW take one folder per round,
 * then rebuilds and measures the text after each cut. The overload with a font feeds the same loop
 * with GetTahomaTextWidthW, which changes the caller's font at each measurement.
 */
#include "base/controls/UnicodeTextOutput.h"

#include "base/controls/ThemeFonts.h"
#include "base/system/UnicodeFiles.h"

#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

QSize GetTahomaTextExtentW(QFont& CanvasFont, const QString& Text, bool Bold) {
    CanvasFont.setFamily(TahomaFaceName());
    CanvasFont.setBold(Bold);
    const QFontMetrics Metrics(CanvasFont);
    return QSize(Metrics.horizontalAdvance(Text), Metrics.height());
}

int GetTahomaTextWidthW(QFont& CanvasFont, const QString& Text) {
    return GetTahomaTextExtentW(CanvasFont, Text, false).width();
}

QString CutFirstDirectoryW(const QString& Fragment, PathStyle Style) {
    const QChar Delimiter = PathDelimiterOf(Style);
    if (Fragment == Delimiter)
        return QString();
    QString Rest = Fragment;
    const bool Rooted = Rest.startsWith(Delimiter);
    if (Rooted)
        Rest.remove(0, 1);
    // A leading dot is taken for the "...\" of an earlier cut; its four characters go first, so
    // "\...\b\" becomes "\...\".
    if (Rest.startsWith(u'.'))
        Rest.remove(0, 4);
    const qsizetype Next = Rest.indexOf(Delimiter);
    Rest = Next < 0 ? QString() : QStringLiteral("...") + Delimiter + Rest.mid(Next + 1);
    return Rooted ? Delimiter + Rest : Rest;
}

QString MinimizeNameW(const QString& Path, const std::function<int(const QString&)>& Measure, int Width,
                      PathStyle Style) {
    const QChar Delimiter = PathDelimiterOf(Style);
    const QString Ellipsis = QStringLiteral("...") + Delimiter;
    QString Folder = ExtractFilePathW(Path, Style);
    const QString Name = ExtractFileNameW(Path, Style);
    QString Drive;
    if (Style == PathStyle::Windows && Folder.size() > 1 && Folder[1] == u':') {
        Drive = Folder.left(2);
        Folder.remove(0, 2);
    }
    QString Result = Path;
    // "C:\a\b\x.txt" shrinks to "C:\...\b\x.txt", "C:\...\x.txt", "...\x.txt" and "x.txt". The
    // bare name ends the loop unmeasured, so it can be wider than Width.
    while (!Folder.isEmpty() || !Drive.isEmpty()) {
        if (Measure(Result) <= Width)
            break;
        // With no real folder left, the drive and the root delimiter go together; the next cut
        // then empties the folder.
        if (Folder == Delimiter + Ellipsis) {
            Drive.clear();
            Folder = Ellipsis;
        } else if (!Folder.isEmpty()) {
            Folder = CutFirstDirectoryW(Folder, Style);
        } else {
            Drive.clear();
        }
        Result = Drive + Folder + Name;
    }
    return Result;
}

QString MinimizeNameW(const QString& Path, QFont& CanvasFont, int Width, PathStyle Style) {
    return MinimizeNameW(
        Path, [&](const QString& Text) { return GetTahomaTextWidthW(CanvasFont, Text); }, Width, Style);
}

void SetClipboardTextW(const QString& Text) {
    if (!Text.isEmpty())
        QGuiApplication::clipboard()->setText(Text);
}
