// The settings import on a full export file: every item, the colouring schemes, the user properties,
// the fixed phrases, the toolbar layout and 50 display sets.
//
//     SettingsImportBench make FILE     writes such a file (the figure makes it once, on first run)
//     SettingsImportBench import FILE   imports it into a fresh profile and stores it in the registry,
//                                       and prints the seconds the import took
//
// The registry is a scratch folder of the run. The time is what a user waits for after choosing the
// file in the running editor: from the start of the import until the settings are stored.
#include "settings/ExtPrefsObj.h"
#include "settings/FixedPhrases.h"
#include "colouring/FountainLoader.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "platform/Registry.h"
#include "settings/SettingsFileParts.h"
#include "settings/SettingsLoad.h"
#include "settings/SettingsParts.h"
#include "settings/SettingsTransfer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

void MakeFile(const QString& FileName) {
    TRegistry Registry;
    if (!Registry.OpenKey(QString::fromLatin1(kProgramRegDir) + QStringLiteral("\\MAIN"), true))
        throw std::runtime_error("no registry");
    Registry.WriteString(QStringLiteral("UserDefFlgFountain"), QStringLiteral("1"));
    ReloadSettings(true);
    Prefs.UserDefFlgEx = true;
    CurrentFountainLoader()->CreateAllFountains();
    CurrentFountainLoader()->SaveToRegistry();
    for (int Number = 1; Number <= kFixedPhraseCount; ++Number)
        SetFixedPhrase(Number, "phrase " + std::to_string(Number) + "\r\nsecond line");
    for (int n = 0; n < 50; ++n) {
        TExtPrefsObj* Set = AddExtPrefsObject();
        Set->ViewName = "set " + std::to_string(n);
        Set->FontSize = 10 + n % 8;
        TStringList Extensions;
        Extensions.Add(".e" + std::to_string(n));
        Set->SetFileExtList(Extensions);
    }
    SaveExtPrefsObjects();
    std::vector<TRegistryValue> Layout;
    for (int n = 0; n < 20; ++n)
        Layout.push_back({QStringLiteral("Toolbar%1").arg(n), TRegDataType::rdString, QStringLiteral("Dock=Top;Row=%1").arg(n), 0, {}});
    StoreToolbarLayout(Layout);
    Registry.WriteString(QStringLiteral("FCustomToolbar2"), QStringLiteral("1"));
    QString Error;
    if (!ExportSettingsFile(FileName, &Error))
        throw std::runtime_error("the settings were not exported: " + Error.toStdString());
}

void Import(const QString& FileName) {
    ReloadSettings(true);
    QString Error;
    if (!ImportSettingsFile(FileName, &Error))
        throw std::runtime_error("the import failed: " + Error.toStdString());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    if (argc != 3 || (std::strcmp(argv[1], "make") != 0 && std::strcmp(argv[1], "import") != 0)) {
        std::fputs("usage: SettingsImportBench make|import FILE\n", stderr);
        return 2;
    }
    QTemporaryDir Dir;
    SetRegistryFolder(Dir.filePath(QStringLiteral("registry")));
    try {
        TQuilletSettingsParts Host;
        Host.RegManager1->ShowErrorBox = [](const QString& Text) {
            std::fprintf(stderr, "SettingsImportBench: %s\n", Text.toLocal8Bit().constData());
        };
        CreateGlobalLists();
        const QString File = QString::fromLocal8Bit(argv[2]);
        if (std::strcmp(argv[1], "make") == 0)
            MakeFile(File);
        else {
            QElapsedTimer Clock;
            Clock.start();
            Import(File);
            std::printf("%.4f\n", Clock.nsecsElapsed() / 1e9);
        }
        FreeExtPrefsObjects();
    } catch (const std::exception& Failure) {
        std::fprintf(stderr, "SettingsImportBench: %s\n", Failure.what());
        return 1;
    }
    return 0;
}
