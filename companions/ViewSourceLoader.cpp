/*
 * Turns the arguments into one launcher call: LoaderFileArgument picks the name, ViewSourceStart
 * checks launcher and file, and RunViewSourceLoader starts the result detached. The version
 * classes stand apart from that path.
 */
#include "companions/ViewSourceLoader.h"

#include "platform/FolderPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>

#include <cmath>

int BrowserVersionClass(const QString& Version) {
    bool Ok = false;
    // The C locale keeps "." the decimal point whatever the user's language: "5.00.23" is cut to
    // "5.00", becomes 500 and gives class 5.
    const double Number = QLocale::c().toDouble(Version.left(4), &Ok);
    // Four characters can still spell "1e99" or "inf"; the bound keeps the product within what
    // lround can return.
    if (!Ok || !std::isfinite(Number) || std::abs(Number) > 1e6)
        return 0;
    const long Hundredths = std::lround(Number * 100);
    if (Hundredths >= 440 && Hundredths <= 469)
        return 2;
    if (Hundredths == 470)
        return 3;
    if (Hundredths >= 471 && Hundredths <= 499)
        return 4;
    if (Hundredths >= 500 && Hundredths <= 750)
        return 5;
    return 0;
}

int GetBrowserVersionClass() { return BrowserVersionClass(QString()); }

QString LoaderFileArgument(const QStringList& Arguments) {
    if (Arguments.size() == 1)
        return Arguments.front();
    const QString Joined = Arguments.join(QLatin1Char(' '));
    const qsizetype Root = Joined.indexOf(QLatin1Char('/'));
    return Root < 0 ? QString() : Joined.mid(Root);
}

std::optional<TProgramStart> ViewSourceStart(const QString& LoaderFolder, const QStringList& Arguments,
                                             const QString& CurrentFolder) {
    const QString Program = QDir(LoaderFolder).filePath(QStringLiteral("Quillet"));
    if (!QFileInfo(Program).isFile())
        return std::nullopt;
    const QString File = LoaderFileArgument(Arguments);
    if (File.isEmpty())
        return std::nullopt;
    const QString Path = PathAgainstFolder(CurrentFolder, File);
    if (!QFileInfo(Path).isFile())
        return std::nullopt;
    // Option and path form one list element, so a path with blanks reaches the launcher as a
    // single argument.
    return TProgramStart{Program, {QStringLiteral("/H=") + Path}};
}

int RunViewSourceLoader(const QString& LoaderFolder, const QStringList& Arguments, const QString& CurrentFolder) {
    const auto Start = ViewSourceStart(LoaderFolder, Arguments, CurrentFolder);
    // A 0 tells only that the launcher process started, not that the file was opened.
    return Start && QProcess::startDetached(Start->Program, Start->Arguments) ? 0 : 1;
}
