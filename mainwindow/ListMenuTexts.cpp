/*
 * Builds menu captions from paths, and the image index and first line that go with such lists. In
 * a caption the suffix comes last, because its own "&" must not be doubled: "a&b.txt" with number
 * 3 becomes "a&&b.txt(&3)".
 */
#include "mainwindow/ListMenuTexts.h"

#include "platform/Cp932.h"
#include "tools/Unitgaibu.h"

#include <QFileInfo>

QString AcceleratorSuffix(int Number) {
    return Number <= 9 ? QStringLiteral("(&%1)").arg(Number) : QString();
}

QString EscapeAmpersands(const QString& Text) {
    QString Escaped = Text;
    return Escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString ListMenuCaption(const QString& Path, int Number, int Position, const std::function<QString(const QString&)>& Shorten) {
    // Shortened before the doubling, so that a cut never splits a doubled "&".
    const QString Shown = Position == -2 ? QFileInfo(Path).fileName() : Shorten ? Shorten(Path) : Path;
    return EscapeAmpersands(Shown) + AcceleratorSuffix(Number);
}

int DriveImageIndex(TDriveType Type) {
    switch (Type) {
    case dtRemovable: return 4;
    case dtFixed: return 2;
    case dtRemote: return 3;
    case dtCdRom: return 1;
    case dtRamDisk: return 5;
    default: return -1;
    }
}

QString FirstLineText(const std::string& Text) {
    // Without a line break End is npos, and substr then takes the whole text.
    const std::size_t End = Text.find_first_of("\r\n");
    return cp932::ToUnicode(std::string_view(Text).substr(0, End));
}
