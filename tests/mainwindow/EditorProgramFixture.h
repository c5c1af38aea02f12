#pragma once
// Tests that run the editor program itself: a home of its own with the folders it uses, a first and
// a second start, and what only the end of a run stores.
#include "tests/mainwindow/MainWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <initializer_list>

class EditorProgramTest : public MainWindowTest {
protected:
    // The program's home, holding the folders named.
    void MakeHome(std::initializer_list<const char*> Folders) {
        Home = Dir.filePath(QStringLiteral("home"));
        for (const char* Folder : Folders)
            EXPECT_TRUE(QDir().mkpath(Path(Folder))) << Folder;
    }
    void TearDown() override {
        for (QProcess* Editor : {&First, &Second})
            if (Editor->state() != QProcess::NotRunning) {
                Editor->kill();
                Editor->waitForFinished(10000);
            }
        MainWindowTest::TearDown();
    }

    QString Path(const char* Name) const { return Home + u'/' + QLatin1String(Name); }
    // What only the end of a run stores: the main window's place.
    bool ExitSettingsStored() const {
        QFile Settings(Path("config/quillet/HKEY_CURRENT_USER.reg"));
        return Settings.open(QIODevice::ReadOnly) && Settings.readAll().contains("\\Oya]");
    }
    // The environment the program runs in: its own home, data and settings folders.
    QProcessEnvironment ProgramEnvironment() const {
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(QStringLiteral("HOME"), Home);
        Environment.insert(QStringLiteral("XDG_DATA_HOME"), Path("data"));
        Environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path("config"));
        return Environment;
    }

    QString Home;
    QProcess First, Second;
};
