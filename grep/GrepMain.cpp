// The grep tool: every start opens a window of its own on the arguments it was given.
#include "engine/EngineStartup.h"
#include "base/windows/DialogScreenFit.h"
#include "base/filedialogs/FileListTexts.h"
#include "base/windows/MenuAccessKeys.h"
#include "base/windows/PaintThreads.h"
#include "base/windows/PopupParents.h"
#include "base/menus/ToolbarOverflow.h"
#include "platform/ActivationToken.h"
#include "platform/QtTranslations.h"
#include "base/system/VersionTexts.h"
#include "platform/ToolkitCommandLine.h"
#include "grep/UnitGrepMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    PrepareJapaneseToolkitLocale(); // before anything asks the toolkit for the system locale
    TToolkitCommandLine commandLine(argc, argv);
    QApplication app(commandLine.ToolkitCount(), commandLine.ToolkitValues());
    InstallToolkitTranslations();
    InstallFileListTexts();
    // A hit opened in the editor brings the editor to the front for the click that opened it.
    RecordUserInputTimes();
    InstallPopupParents();
    InstallMenuAccessKeys();
    InstallDialogScreenFit();
    InstallPaintThreads();
    InstallToolbarOverflow();
    QApplication::setApplicationName(QStringLiteral("MorvaSift7"));
    SetVersionResource(TVersionResource{{QStringLiteral("041104B0")},
                                        {{QStringLiteral("\\StringFileInfo\\041104B0\\FileVersion"),
                                          QStringLiteral(QUILLET_GREP_VERSION)}}});
    InitializeEngine();
    int result = 0;
    {
        TFormSift5 form(QStringList{QCoreApplication::applicationFilePath()} + commandLine.Arguments());
        form.show();
        result = app.exec();
    }
    FinalizeEngine();
    return result;
}
