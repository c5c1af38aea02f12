// Three readers of files the editor keeps, each timed on a file of a given size, so that the figure
// can show how the time grows with the file. Prints the best of three runs in seconds.
//
//     StoredFilesBench caret N      one caret-memory write into a file of N documents (read included)
//     StoredFilesBench registry KB  reading a registry file that holds a binary value of KB kilobytes
//     StoredFilesBench import N     importing a settings file that carries N display sets
#include "base/store/CaretHistoryFile.h"
#include "settings/ExtPrefsObj.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "platform/Registry.h"
#include "platform/RegistryText.h"
#include "settings/SettingsParts.h"
#include "settings/SettingsTransfer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <string>

namespace {

// Runs Prepare and then Run three times and keeps the shortest time of Run. Prepare stays outside
// the timer, so a reader can restore its input each round without that cost entering the figure.
double BestOfThree(const std::function<void()>& Prepare, const std::function<void()>& Run) {
    double Best = 0;
    for (int Round = 0; Round < 3; ++Round) {
        Prepare();
        QElapsedTimer Timer;
        Timer.start();
        Run();
        const double Seconds = double(Timer.nsecsElapsed()) / 1e9;
        // The first round sets the result outright, because the starting 0 would win every
        // std::min.
        Best = Round == 0 ? Seconds : std::min(Best, Seconds);
    }
    return Best;
}

// Replaces the whole file. A short write counts as a failure just as a failed open does, and the
// exception ends the run in main's handler, so no time is taken on a partial file.
void WriteFile(const QString& Path, const QByteArray& Bytes) {
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate) || File.write(Bytes) != Bytes.size())
        throw std::runtime_error("cannot write " + Path.toStdString());
}

double CaretWrite(const QTemporaryDir& Dir, int Documents) {
    const QString Path = Dir.filePath(QStringLiteral("FileRowColHistry.ini"));
    QByteArray Text;
    for (int n = 0; n < Documents; ++n)
        Text += "[/home/user/docs/file" + QByteArray::number(n) +
                ".txt]\nRow=12\nCol=3\nTopRow=1\nTopCol=0\nBookmarks=-1,-1,-1,-1,-1,-1,-1,-1,-1,-1\n\n";
    // The file is written anew before each round because the timed write changes it: each round
    // must start from exactly N documents, without the entry the last round added.
    return BestOfThree([&] { WriteFile(Path, Text); },
                       [&] {
                           // Constructed inside the timed part, so that its work counts too. The
                           // path written below is not among the generated ones.
                           TCaretHistoryFile History(Path);
                           if (!History.WritePosition(QStringLiteral("/home/user/new.txt"), {1, 2, 3, 4}))
                               throw std::runtime_error("the caret memory was not written");
                       });
}

double RegistryRead(int Kilobytes) {
    QByteArray Text = "[HKEY_CURRENT_USER\\Software\\Bench]\n\"Blob\"=hex:";
    // Each byte takes three characters, and every 25th is followed by a backslash, a line end and
    // two spaces. For 1 KB that is 1024 bytes with 40 continuations, 3232 characters in all,
    // before the closing 00 that carries no comma.
    for (int n = 0; n < Kilobytes * 1024; ++n) {
        Text += "ab,";
        if (n % 25 == 24)
            Text += "\\\n  ";
    }
    Text += "00\n";
    return BestOfThree([] {},
                       [&] {
                           if (!HiveFromText(Text, QStringLiteral("HKEY_CURRENT_USER")))
                               throw std::runtime_error("the registry text was not read");
                       });
}

double SettingsImport(const QTemporaryDir& Dir, int Sets) {
    // Points the registry at the temporary folder before any settings object exists.
    SetRegistryFolder(Dir.filePath(QStringLiteral("registry")));
    TQuilletSettingsParts Host;
    // Error messages go to standard error, as nobody can answer a box in an offscreen run.
    Host.RegManager1->ShowErrorBox = [](const QString& Text) {
        std::fprintf(stderr, "StoredFilesBench: %s\n", Text.toLocal8Bit().constData());
    };
    CreateGlobalLists();
    FreeExtPrefsObjects();
    for (int n = 0; n < Sets; ++n) {
        TExtPrefsObj* Set = AddExtPrefsObject();
        Set->ViewName = "set " + std::to_string(n);
        // Sizes cycle from 10 to 17, so set 9 gets 11 and neighbouring sets differ.
        Set->FontSize = 10 + n % 8;
    }
    const QString File = Dir.filePath(QStringLiteral("settings.ini"));
    QString Error;
    // The export only makes the input file and is not timed.
    if (!ExportSettingsFile(File, &Error))
        throw std::runtime_error("the settings were not exported: " + Error.toStdString());
    const double Seconds = BestOfThree([] {},
                                       [&] {
                                           if (!ImportSettingsFile(File, &Error))
                                               throw std::runtime_error("the import failed: " + Error.toStdString());
                                       });
    FreeExtPrefsObjects();
    return Seconds;
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform when constructed. A platform already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    if (argc != 3) {
        std::fputs("usage: StoredFilesBench caret|registry|import SIZE\n", stderr);
        return 2;
    }
    QTemporaryDir Dir;
    const int Size = std::atoi(argv[2]);
    try {
        double Seconds = 0;
        if (std::strcmp(argv[1], "caret") == 0)
            Seconds = CaretWrite(Dir, Size);
        else if (std::strcmp(argv[1], "registry") == 0)
            Seconds = RegistryRead(Size);
        else if (std::strcmp(argv[1], "import") == 0)
            Seconds = SettingsImport(Dir, Size);
        else
            throw std::runtime_error("no such reader");
        // Only the figure goes to standard output; failures go to standard error with exit code 1,
        // wrong usage with 2.
        std::printf("%.4f\n", Seconds);
    } catch (const std::exception& Failure) {
        std::fprintf(stderr, "StoredFilesBench: %s\n", Failure.what());
        return 1;
    }
    return 0;
}
