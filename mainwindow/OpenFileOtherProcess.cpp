#include "mainwindow/OpenFileOtherProcess.h"

#include <QFileInfo>
#include <QProcess>

TOpenFileOtherProcess::TOpenFileOtherProcess(const QString& ProgramPath, const QString& FileName)
    : FProgramPath(ProgramPath), FFileName(FileName) {
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void TOpenFileOtherProcess::run() {
    try {
        // Whether the program started is not looked at: its existence was the caller's check.
        QProcess::startDetached(FProgramPath, {FFileName}, QFileInfo(FFileName).absolutePath());
    } catch (...) {
    }
}
