/*
 * Runs an external converter on a worker thread and leaves the outcome in the object's public
 * fields. run() calls RunConverter, which gathers the output piece by piece, then checks the line
 * lengths and sets Succeeded last. The fields have no lock, so they are to be read once the thread
 * has finished.
 */
#include "editor/ConverterThread.h"

#include "editor/DocumentDecode.h"
#include "editor/LoadMessages.h"
#include "platform/Cp932.h"
#include "platform/PipedProcess.h"

#include <algorithm>
#include <exception>

TXdoc2txtThread::TXdoc2txtThread(const QString& ConverterPath, const QString& DocumentPath)
    : ConverterPath(ConverterPath), DocumentPath(DocumentPath) {}

namespace {

// What the converter's text says for a failure after the start; it ends the document's text.
QString PollFailureText(TPipedStep Step) {
    switch (Step) {
    case TPipedStep::ExitCode:
        return QStringLiteral("GetExitCodeProcess に失敗しました。");
    case TPipedStep::Peek:
        return QStringLiteral("PeekNamedPipe に失敗しました。");
    case TPipedStep::Read:
        return QStringLiteral("Pipe からの読み出しに失敗しました。");
    default:
        return QString();
    }
}

} // namespace

bool TXdoc2txtThread::RunConverter() {
    Message.clear();
    Output.clear();
    TPipedRun Run;
    Run.OnOutput = [this](const char* Data, std::size_t Size) { Output.append(Data, Size); };
    Run.ShouldStop = [this] { return isInterruptionRequested(); }; // the editor is gone
    const TPipedStep Failed = RunPiped(ConverterPath, {DocumentPath}, Run);
    switch (Failed) {
    case TPipedStep::CreatePipe:
        Message = QStringLiteral("CreatePipe に失敗しました。");
        return false;
    case TPipedStep::CreateProcess:
        Message = QStringLiteral("CreateProcess に失敗しました。");
        return false;
    // An interrupted run fails with Message left empty.
    case TPipedStep::Stopped:
        return false;
    default:
        // A failure after the start keeps the text read so far and still returns true.
        Output += cp932::FromUnicode(PollFailureText(Failed));
        break;
    }
    // Done before run() measures the lines, so NUL bytes do not count towards a line's length.
    Output.erase(std::remove(Output.begin(), Output.end(), '\0'), Output.end());
    return true;
}

void TXdoc2txtThread::run() {
    bool ok = false;
    try {
        ok = RunConverter();
        if (ok && HasOverlongLine(Output)) {
            // Output stays filled here, so only Succeeded tells that the text is not to be used.
            Message = GetLineTooLongText(DocumentPath, kLineTooLongLimit);
            ok = false;
        }
    } catch (const std::exception&) {
        ok = false;
    }
    Succeeded = ok;
}
