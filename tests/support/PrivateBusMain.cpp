// As QtTestMain, with a session bus of the program's own: a message bus daemon started for the run and
// stopped at its end, on which the tests offer the services that the code under test calls.
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/types.h>

namespace {
std::string ReadLine(FILE* In) {
    std::string line;
    for (int c = std::fgetc(In); c != EOF && c != '\n'; c = std::fgetc(In))
        line += static_cast<char>(c);
    return line;
}
} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/quillet-test-home-XXXXXX"));
    if (!home.isValid())
        return 1;
    UseTestHome(home.path());

    FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
    if (!daemon) {
        std::fprintf(stderr, "dbus-daemon cannot be started\n");
        return 1;
    }
    const std::string address = ReadLine(daemon);
    const pid_t pid = static_cast<pid_t>(std::atoi(ReadLine(daemon).c_str()));
    pclose(daemon);
    if (address.empty() || pid <= 0) {
        std::fprintf(stderr, "dbus-daemon gave no bus (is the dbus-daemon package installed?)\n");
        return 1;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(address));

    int result = 1;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    kill(pid, SIGTERM);
    return result;
}
