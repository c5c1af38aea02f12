#include "editor/ConverterThread.h"

#include "editor/DocumentDecode.h"
#include "encoding/LoadMessages.h"

#include <QProcess>
#include <algorithm>
#include <exception>

TXdoc2txtThread::TXdoc2txtThread(const QString& ConverterPath, const QString& DocumentPath)
    : ConverterPath(ConverterPath), DocumentPath(DocumentPath) {}

bool TXdoc2txtThread::RunConverter() {
    Message.clear();
    Output.clear();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(ConverterPath, {DocumentPath});
    if (!process.waitForStarted(-1)) {
        Message = QStringLiteral("CreateProcess に失敗しました。");
        return false;
    }
    while (process.state() != QProcess::NotRunning) {
        if (isInterruptionRequested()) { // the editor is gone
            process.kill();
            process.waitForFinished(-1);
            return false;
        }
        process.waitForReadyRead(100);
        const QByteArray chunk = process.readAll();
        Output.append(chunk.constData(), std::size_t(chunk.size()));
    }
    const QByteArray rest = process.readAll();
    Output.append(rest.constData(), std::size_t(rest.size()));
    Output.erase(std::remove(Output.begin(), Output.end(), '\0'), Output.end());
    return true;
}

void TXdoc2txtThread::run() {
    bool ok = false;
    try {
        ok = RunConverter();
        if (ok && HasOverlongLine(Output)) {
            Message = GetLineTooLongText(DocumentPath, kLineTooLongLimit);
            ok = false;
        }
    } catch (const std::exception&) {
        ok = false;
    }
    Succeeded = ok;
}
