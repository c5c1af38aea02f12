// The view-source loader program: opens the page source it is given through the launcher.
#include "ViewSourceLoader.h"

#include "QtTranslations.h"
#include "ToolkitCommandLine.h"

#include <QCoreApplication>
#include <QDir>

int main(int argc, char** argv) {
    TToolkitCommandLine CommandLine(argc, argv);
    QCoreApplication App(CommandLine.ToolkitCount(), CommandLine.ToolkitValues());
    InstallToolkitTranslations();
    return RunViewSourceLoader(QCoreApplication::applicationDirPath(), CommandLine.Arguments(),
                               QDir::currentPath());
}
