#include "tools/BrowserPreview.h"

#include "mainwindow/CommandGroups.h"
#include "platform/Cp932.h"
#include "mainwindow/KestBasicHiddenForm.h"
#include "mainwindow/MainUnit.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/TabEditorBasicForm.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

std::function<void(const TBrowserLaunch& Launch)> StartBrowser = [](const TBrowserLaunch& Launch) {
    new TExecExe(Launch.Program, QString(), Launch.Arguments);
};

QString BrowserProgramPath(int Browser) {
    return cp932::ToUnicode(Browser == bnSecond ? Prefs.FNNPath : Prefs.FIEPath);
}

bool IsBrowserConfigured(const QString& Program) {
    if (Program.trimmed().isEmpty())
        return false;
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

namespace {
QString ActiveFileName(TTabEditorBasicForm& Form) {
    TMorvaEditorSP* Editor = Form.GetActiveEditor();
    return Editor ? Editor->FFileName : QString();
}
} // namespace

bool PreviewInIE(TKestBasicHiddenForm& Form) { return Form.HTMLTagCommand(bnFirst, ActiveFileName(Form)); }

bool PreviewInNN(TKestBasicHiddenForm& Form) { return Form.HTMLTagCommand(bnSecond, ActiveFileName(Form)); }

void UpdateBrowserPreviewActions(TTabEditorBasicForm& Form, bool HasEditor, bool SpecialPage, bool HasFileName) {
    // The built-in preview shows a document: neither a preview nor a compare page.
    if (QAction* BrowserPreview = CommandNamed(Form, "SpTBXItemBrowserPreview1")) {
        TMorvaEditorSP* Active = Form.GetEditor(-1);
        BrowserPreview->setEnabled(HasEditor && !SpecialPage && !IsDiffEditor(Active) && !IsDummyEditor(Active));
    }
    const bool Named = HasEditor && HasFileName;
    if (QAction* First = CommandNamed(Form, "ActionIE"))
        First->setEnabled(Named && IsBrowserConfigured(BrowserProgramPath(bnFirst)));
    if (QAction* Second = CommandNamed(Form, "ActionNN"))
        Second->setEnabled(Named && IsBrowserConfigured(BrowserProgramPath(bnSecond)));
}
