/*
 * Takes the application's help requests and shows the help file through a viewer or the desktop.
 * ApplicationHelpCommand offers a request to the installed component, whose ApplicationHelp either
 * handles it or sets CallHelp, which sends it on to OrdinaryHelp. A component gets requests only
 * after Loaded has run with AutoInstall set. Both routes read ApplicationHelpFile, which
 * ShowHelpContents can change.
 */
#include "base/system/HtmlHelp.h"

#include "base/system/ProgramFiles.h"
#include "base/system/UnicodeFiles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

QString ApplicationHelpFile;

namespace {

// Not owned. The component loaded last with AutoInstall set takes the place of an earlier one.
THTMLHelp* InstalledHelp = nullptr;

// The help file a request is for: the application's, else the one named after the program.
QString RequestedHelpFile() {
    if (!ApplicationHelpFile.isEmpty())
        return ApplicationHelpFile;
    return GetExeDirW() + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".chm");
}

bool IsViewerFile(const QString& HelpFile) {
    return ExtractFileExtW(HelpFile).compare(QStringLiteral(".chm"), Qt::CaseInsensitive) == 0;
}

// The ordinary help of the application: the help file opened as a whole.
void OrdinaryHelp(unsigned Command) {
    // The other commands, such as quitting or pop-ups, have no meaning for a file opened as a
    // whole.
    if (Command != HELP_CONTEXT && Command != HELP_CONTENTS && Command != HELP_FINDER)
        return;
    if (!ApplicationHelpFile.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(ApplicationHelpFile));
}

} // namespace

bool TDesktopHelpViewer::Open(const QString& HelpFile) {
    if (!FileExistsPlainW(HelpFile)) {
        FLastError = QStringLiteral("ヘルプファイルが見つかりません: ") + HelpFile;
        return false;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(HelpFile))) {
        FLastError = QStringLiteral("ヘルプファイルを開けません: ") + HelpFile;
        return false;
    }
    // Without this, a later LastError would still give the message of an earlier failure.
    FLastError.clear();
    return true;
}

bool TDesktopHelpViewer::DisplayTopic(const QString& HelpFile) { return Open(HelpFile); }

bool TDesktopHelpViewer::DisplayContext(const QString& HelpFile, int) { return Open(HelpFile); }

THTMLHelp::THTMLHelp(std::unique_ptr<THelpViewer> Viewer) : FViewer(std::move(Viewer)) {}

THTMLHelp::~THTMLHelp() {
    // Another component may have been installed since; its registration must survive the end of
    // this one.
    if (InstalledHelp == this)
        InstalledHelp = nullptr;
}

void THTMLHelp::Loaded() {
    if (AutoInstall)
        InstalledHelp = this;
}

void THTMLHelp::Initialize() {
    // -1 means not yet initialised, so repeated requests do not start the viewer again.
    if (Cookie == -1)
        Cookie = FViewer->Initialize();
}

bool THTMLHelp::ApplicationHelp(unsigned Command, qintptr Data, bool& CallHelp) {
    Initialize();
    const QString HelpFile = RequestedHelpFile();
    // A help file of another type leaves every command to the ordinary help, HELP_QUIT and the
    // pop-up ones included.
    CallHelp = !IsViewerFile(HelpFile);
    if (CallHelp)
        return false;

    bool Shown = true;
    switch (Command) {
    case HELP_CONTEXT:
        Shown = FViewer->DisplayContext(HelpFile, int(Data));
        break;
    case HELP_QUIT:
        FViewer->CloseAll();
        return false;
    case HELP_CONTENTS:
    case HELP_FINDER:
        Shown = FViewer->DisplayTopic(HelpFile);
        break;
    case HELP_CONTEXTPOPUP:
        // The text pop-up is tried only when the context cannot be shown. A failure of both stays
        // silent, since this case returns before the error message below.
        if (!FViewer->DisplayContext(HelpFile, int(Data)))
            FViewer->DisplayTextPopup(HelpFile + QStringLiteral("::/cshelp.txt"), int(Data), QPoint(PopupX, PopupY));
        return false;
    case HELP_SETPOPUP_POS:
        // Data packs the point as x in the low 16 bits and y in the next 16: 0x00640032 gives x 50
        // and y 100. A later HELP_CONTEXTPOPUP uses it.
        PopupX = int(Data & 0xFFFF);
        PopupY = int((Data >> 16) & 0xFFFF);
        return false;
    default:
        return false;
    }
    if (!Shown) {
        const QString Error = FViewer->LastError();
        // A viewer may fail without a description; then no empty message box appears.
        if (!Error.isEmpty())
            QMessageBox(QMessageBox::Critical, QApplication::applicationDisplayName(), Error, QMessageBox::Ok,
                        QApplication::activeWindow())
                .exec();
    }
    return false;
}

void ApplicationHelpCommand(unsigned Command, qintptr Data) {
    // Stays true when no component is installed, so that the ordinary help runs.
    bool CallHelp = true;
    if (InstalledHelp)
        InstalledHelp->ApplicationHelp(Command, Data, CallHelp);
    if (CallHelp)
        OrdinaryHelp(Command);
}

void ShowHelpContents(const QString& HelpFileName) {
    // "app.chm" equals its own file name part and gets the program folder, while "/srv/app.chm" is
    // kept whole. An empty name keeps the file set before.
    if (!HelpFileName.isEmpty())
        ApplicationHelpFile = HelpFileName == ExtractFileNameW(HelpFileName) ? GetExeDirW() + HelpFileName : HelpFileName;
    ApplicationHelpCommand(HELP_FINDER, 0);
}
