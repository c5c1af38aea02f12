/*
 * Opens a document in one of two configured browser programs. PreviewInBrowser turns the
 * configured path and the file name into a launch and hands it to StartBrowser; when the launch
 * cannot be built, nothing is started and the caller gets false.
 */
#include "tools/BrowserPreview.h"

#include "platform/Cp932.h"
#include "settings/PrefsVariables.h"

#include <QFileInfo>

std::function<void(const TBrowserLaunch& Launch)> StartBrowser = [](const TBrowserLaunch& Launch) {
    new TExecExe(Launch.Program, QString(), Launch.Arguments);
};

QString BrowserProgramPath(int Browser) {
    // The setting holds code page 932 bytes. A number other than bnSecond gives the first browser.
    return cp932::ToUnicode(Browser == bnSecond ? Prefs.FNNPath : Prefs.FIEPath);
}

bool IsBrowserConfigured(const QString& Program) {
    if (Program.trimmed().isEmpty())
        return false;
    // A folder also exists, so it is ruled out separately.
    const QFileInfo Info(Program);
    return Info.exists() && !Info.isDir();
}

std::optional<TBrowserLaunch> BrowserLaunchFor(const QString& Program, const QString& FileName) {
    if (FileName.isEmpty() || !IsBrowserConfigured(Program))
        return std::nullopt;
    return TBrowserLaunch{Program, {FileName}};
}

bool OpenInBrowserByDDE(int, const QString&) {
    // No running browser takes requests this way here: the caller starts the browser program.
    return false;
}

bool PreviewInBrowser(int Browser, const QString& FileName) {
    if (OpenInBrowserByDDE(Browser, FileName))
        return true;
    const std::optional<TBrowserLaunch> Launch = BrowserLaunchFor(BrowserProgramPath(Browser), FileName);
    if (!Launch)
        return false;
    StartBrowser(*Launch);
    return true;
}
