// The editor program: one instance per user; a second start hands its arguments to the running one.
#include "engine/EngineStartup.h"
#include "base/windows/DialogScreenFit.h"
#include "base/filedialogs/FileListTexts.h"
#include "base/windows/MenuAccessKeys.h"
#include "base/windows/PaintThreads.h"
#include "base/windows/PopupParents.h"
#include "base/menus/ToolbarOverflow.h"
#include "services/OpenerThreads.h"
#include "tools/PreviewEngine.h"
#include "platform/ActivationToken.h"
#include "platform/QtTranslations.h"
#include "settings/ProgramVariant.h"
#include "settings/ProgramTitle.h"
#include "mainwindow/Startup.h"
#include "base/system/VersionTexts.h"
#include "platform/ToolkitCommandLine.h"

#include <QApplication>

int main(int argc, char** argv) {
    PrepareJapaneseToolkitLocale(); // before anything asks the toolkit for the system locale
    PreparePreviewEngine();
    // A second start hands the click that started it on to the running editor.
    KeepStartActivationToken();
    TToolkitCommandLine commandLine(argc, argv);
    QApplication app(commandLine.ToolkitCount(), commandLine.ToolkitValues());
    InstallPreviewEngine([](QString& Error) { return LoadPreviewEngine(PreviewEnginePath(), Error); });
    InstallToolkitTranslations();
    InstallFileListTexts();
    InstallPopupParents();
    InstallMenuAccessKeys();
    InstallDialogScreenFit();
    InstallPaintThreads();
    InstallToolbarOverflow();
    SetVersionResource(TVersionResource{{QStringLiteral("041104B0")},
                                        {{QStringLiteral("\\StringFileInfo\\041104B0\\FileVersion"),
                                          QStringLiteral(QUILLET_EDITOR_VERSION)}}});
    InitializeEngine();
    VariantName = QString::fromLatin1(kProgramVariant);
    InitSingleInstance(VariantName);
    const int result = StartApplication(GetProgramTitle(), commandLine.Arguments());
    // A file or folder handed to the desktop just before the end is still handed over.
    WaitForOpenerThreads();
    FinalizeEngine();
    return result;
}
