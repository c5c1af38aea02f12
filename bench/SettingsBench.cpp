// Saving the full settings in registry mode, as the program does at exit or when the preferences are
// confirmed: every registered item with its value, the recent lists and a find and a replace history
// of 300 lines each, into a scratch registry folder. Prints the best time of three saves in seconds.
//
//     SettingsBench
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsParts.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fputs("SettingsBench: no scratch folder\n", stderr);
        return 1;
    }
    SetRegistryFolder(dir.path());
    double best = 0;
    try {
        TQuilletSettingsParts host;
        host.RegManager1->ShowErrorBox = [](const QString& Text) {
            std::fprintf(stderr, "SettingsBench: %s\n", Text.toLocal8Bit().constData());
        };
        TGlobalLists& lists = CreateGlobalLists();
        for (int n = 0; n < 10; ++n)
            lists.RecentFiles.Add(QStringLiteral("/home/user/文書/file%1.txt").arg(n));
        for (int n = 0; n < 300; ++n) {
            Prefs.FFindStrList.Add("find " + std::to_string(n));
            Prefs.FReplaceStrList.Add("replace " + std::to_string(n));
        }
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer timer;
            timer.start();
            host.SaveSettings();
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            best = run == 0 ? seconds : std::min(best, seconds);
        }
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "SettingsBench: %s\n", Error.what());
        return 1;
    }
    std::printf("%.4f\n", best);
    return 0;
}
