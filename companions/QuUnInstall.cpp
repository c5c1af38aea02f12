// The uninstaller program: removes the editor's settings.
#include "Uninstaller.h"

#include "QtTranslations.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication App(argc, argv);
    InstallToolkitTranslations();
    QString Error;
    if (PerformUninstall(QCoreApplication::applicationDirPath(), &Error))
        return 0;
    std::fprintf(stderr, "QuUnInstall: %s\n", qUtf8Printable(Error));
    return 1;
}
