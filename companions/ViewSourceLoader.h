#pragma once
// The view-source loader: the browser starts it with the file of a page's source; it has the
// launcher open that file as a page source ("/H=" + file).
//
// No browser here keeps a cache of page files or has a file version to read, so the loader never
// renames a cached page, and it has no Notepad to fall back on.
#include <QString>
#include <QStringList>

#include <optional>

// The class of a browser version written "major.minor": its first four characters as a number times
// 100, rounded: 440-469 give 2, 470 gives 3, 471-499 give 4, 500-750 give 5; anything else, and text
// that is not a number, gives 0.
int BrowserVersionClass(const QString& Version);
// The class of the installed browser: no browser here has a version to read, so 0.
int GetBrowserVersionClass();

// The page file named by the arguments: one argument as it is; several joined by blanks (a path with
// blanks that came unquoted) from the first "/" on. Empty when there is none.
QString LoaderFileArgument(const QStringList& Arguments);

struct TProgramStart {
    QString Program;
    QStringList Arguments;
};
// The launcher beside the loader with "/H=" and the file made absolute in CurrentFolder; nothing when
// the launcher or the file is missing, or there is no file argument.
std::optional<TProgramStart> ViewSourceStart(const QString& LoaderFolder, const QStringList& Arguments,
                                             const QString& CurrentFolder);

// The whole program: 0 when the launcher was started.
int RunViewSourceLoader(const QString& LoaderFolder, const QStringList& Arguments, const QString& CurrentFolder);
