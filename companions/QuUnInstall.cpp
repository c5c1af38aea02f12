// The uninstaller program: removes the editor's settings.
#include "companions/Uninstaller.h"

#include "platform/QtTranslations.h"
#include "platform/ToolkitCommandLine.h"

#include <QCoreApplication>

#include <cstdio>

// Turns the result of PerformUninstall into an exit status, 0 or 1, with the reason on stderr. The
// application object comes first, because applicationDirPath needs it to find the program's
// folder.
int main(int argc, char** argv) {
    TToolkitCommandLine CommandLine(argc, argv);
    QCoreApplication App(CommandLine.ToolkitCount(), CommandLine.ToolkitValues());
    InstallToolkitTranslations();
    QString Error;
    if (PerformUninstall(QCoreApplication::applicationDirPath(), &Error))
        return 0;
    std::fprintf(stderr, "QuUnInstall: %s\n", qUtf8Printable(Error));
    return 1;
}
