// The view-source loader program: opens the page source it is given through the launcher.
#include "companions/ViewSourceLoader.h"

#include "platform/QtTranslations.h"
#include "platform/ToolkitCommandLine.h"

#include <QCoreApplication>
#include <QDir>

int main(int argc, char** argv) {
    TToolkitCommandLine CommandLine(argc, argv);
    QCoreApplication App(CommandLine.ToolkitCount(), CommandLine.ToolkitValues());
    InstallToolkitTranslations();
    return RunViewSourceLoader(QCoreApplication::applicationDirPath(), CommandLine.Arguments(),
                               QDir::currentPath());
}
