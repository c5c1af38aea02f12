// The view-source loader program: opens the page source it is given through the launcher.
#include "ViewSourceLoader.h"

#include "QtTranslations.h"

#include <QCoreApplication>
#include <QDir>

int main(int argc, char** argv) {
    QCoreApplication App(argc, argv);
    InstallToolkitTranslations();
    return RunViewSourceLoader(QCoreApplication::applicationDirPath(), QCoreApplication::arguments().mid(1),
                               QDir::currentPath());
}
