// The launcher program: opens its arguments in the editor, starting the editor when it is not running.
#include "companions/Launcher.h"

#include "platform/ActivationToken.h"
#include "platform/QtTranslations.h"
#include "platform/ToolkitCommandLine.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
    // The click that started the launcher lets the editor's window come to the front.
    KeepStartActivationToken();
    TToolkitCommandLine CommandLine(argc, argv);
    QCoreApplication App(CommandLine.ToolkitCount(), CommandLine.ToolkitValues());
    InstallToolkitTranslations();
    TLauncherSettings Settings;
    Settings.EditorProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/Quillet2");
    TLauncher Launcher(Settings, CommandLine.Arguments(), QDir::currentPath());
    const int Status = Launcher.RunLauncher();
    if (Status != 0)
        std::fprintf(stderr, "Quillet: %s\n", qUtf8Printable(Launcher.ErrorText()));
    return Status;
}
