#pragma once
// A Wayland compositor for one test: weston on its headless backend, in a runtime folder of its own,
// ended with the test. Programs reach it through Environment().
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QThread>

class WestonServer {
public:
    explicit WestonServer(QString RuntimeFolder) : FRuntime(std::move(RuntimeFolder)) {}
    WestonServer(const WestonServer&) = delete;
    WestonServer& operator=(const WestonServer&) = delete;
    ~WestonServer() {
        if (FWeston.state() != QProcess::NotRunning) {
            FWeston.terminate();
            if (!FWeston.waitForFinished(10000))
                FWeston.kill();
            FWeston.waitForFinished(10000);
        }
    }

    // Starts weston and waits until its socket takes clients; false with the reason in Error when it
    // cannot run. Older westons name the backend by its module file.
    bool Start(QString& Error) {
        if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty()) {
            Error = QStringLiteral("weston is not installed");
            return false;
        }
        QDir().mkpath(FRuntime);
        QFile::setPermissions(FRuntime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const char* Backend : {"headless", "headless-backend.so"}) {
            QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
            Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRuntime);
            Environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
            Environment.remove(QStringLiteral("DISPLAY"));
            FWeston.setProcessEnvironment(Environment);
            FWeston.setProcessChannelMode(QProcess::MergedChannels);
            FWeston.start(QStringLiteral("weston"), {QStringLiteral("--backend=") + QLatin1String(Backend),
                                                     QStringLiteral("--socket=") + Socket(), QStringLiteral("--idle-time=0"),
                                                     QStringLiteral("--no-config")});
            if (!FWeston.waitForStarted(10000)) {
                Error = QStringLiteral("weston did not start: ") + FWeston.errorString();
                return false;
            }
            QElapsedTimer Waited;
            Waited.start();
            while (FWeston.state() == QProcess::Running && !QFile::exists(FRuntime + u'/' + Socket()) &&
                   Waited.elapsed() < 20000)
                FWeston.waitForFinished(100);
            if (FWeston.state() == QProcess::Running && QFile::exists(FRuntime + u'/' + Socket()))
                return true;
            FWeston.kill();
            FWeston.waitForFinished(10000);
            Error = QStringLiteral("weston --backend=%1 gave no socket: ").arg(QLatin1String(Backend)) +
                    QString::fromLocal8Bit(FWeston.readAll()).right(600);
        }
        return false;
    }

    // Where a program on this compositor finds it, through the toolkit's Wayland platform.
    void UseIn(QProcessEnvironment& Environment) const {
        Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRuntime);
        Environment.insert(QStringLiteral("WAYLAND_DISPLAY"), Socket());
        Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        Environment.remove(QStringLiteral("DISPLAY"));
    }

    const QString& RuntimeFolder() const { return FRuntime; }
    static QString Socket() { return QStringLiteral("quillet-test-wayland"); }

private:
    QString FRuntime;
    QProcess FWeston;
};
