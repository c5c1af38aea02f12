/*
 * Cuts input by moving one view forward over the fuzzer's own bytes, so the order of calls decides
 * which bytes each field gets. The application and the scratch folder are function statics, made
 * on first use and shared by later inputs. A failed scratch write aborts just as a broken property
 * does.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Readers warn about what they refuse; at thousands of inputs a second that is only noise.
const QtMessageHandler gQuiet = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

} // namespace

std::uint8_t TFuzzInput::Byte() {
    if (FRest.empty())
        return 0;
    const auto byte = static_cast<std::uint8_t>(FRest.front());
    FRest.remove_prefix(1);
    return byte;
}

std::string_view TFuzzInput::Part() {
    const std::size_t end = FRest.find('\0');
    const std::string_view part = FRest.substr(0, end);
    // With no NUL left the view is emptied, since removing more than it holds is undefined. "ab",
    // NUL, "cd" gives "ab", then "cd", then empty parts.
    FRest.remove_prefix(end == std::string_view::npos ? FRest.size() : end + 1);
    return part;
}

void EnsureFuzzApp() {
    static std::unique_ptr<QGuiApplication> app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps using argc and argv for its whole life, so both must outlast this
        // lambda.
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

QString ScratchFolder() {
    static QTemporaryDir folder;
    return folder.path();
}

QString WriteScratchFile(const QString& Name, std::string_view Bytes) {
    const QString path = ScratchFolder() + '/' + Name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(Bytes.data(), static_cast<qint64>(Bytes.size())) != static_cast<qint64>(Bytes.size())) {
        std::fprintf(stderr, "fuzz: cannot write the scratch file %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

void FuzzCheck(bool Holds, const char* Property) {
    if (Holds)
        return;
    std::fprintf(stderr, "fuzz: property broken: %s\n", Property);
    std::abort();
}
