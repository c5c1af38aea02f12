#pragma once
// Showing the active document, as saved on disk, in one of the two configured browsers, through the
// thread that starts a program without holding up the window (services/OpenerThreads.h). Programs get their arguments as a
// list: nothing goes through a shell, so blanks, quotes and other signs in a name reach the program
// as they are.
#include "services/OpenerThreads.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A program and the arguments it is started with.
struct TBrowserLaunch {
    QString Program;
    QStringList Arguments;
    bool operator==(const TBrowserLaunch&) const = default;
};

// The browsers by number: the first (setting FIEPath) and the second (setting FNNPath).
enum TBrowserNumber { bnFirst = 0, bnSecond = 1 };

// The configured program of a browser.
QString BrowserProgramPath(int Browser);
// The program path is not blank and names an existing file.
bool IsBrowserConfigured(const QString& Program);
// The start of the browser on a saved document; none when the browser is not configured or the
// document has no name.
std::optional<TBrowserLaunch> BrowserLaunchFor(const QString& Program, const QString& FileName);
// Starts a launch; replaceable for tests. The default starts a TExecExe.
extern std::function<void(const TBrowserLaunch& Launch)> StartBrowser;
// Asks a running browser to show the file. Browsers here take no such requests: always false, and
// the caller starts the browser program instead.
bool OpenInBrowserByDDE(int Browser, const QString& Path);
// Shows the file in the browser; false when there was nothing to start.
bool PreviewInBrowser(int Browser, const QString& FileName);
