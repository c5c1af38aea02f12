#include "tools/MailCompose.h"

#include "encoding/EncodingCodes.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// xdg-email's exit code when no program could take the message.
constexpr int kNoMailProgram = 3;
// What xdg-email puts before the body in the address it hands on.
constexpr qsizetype kMailtoOverhead = 64;

} // namespace

QString MailBodyOfLines(const std::vector<std::string>& Lines) {
    std::string Body;
    for (const std::string& Line : Lines)
        Body += Line + "\r\n";
    return SJISToWide(Body);
}

QString MailStartReason(TMailStart Result) {
    switch (Result) {
    case TMailStart::NoProgram:
        return QStringLiteral("メールソフトへの受け渡しをする xdg-email (xdg-utils) が見つかりません。");
    case TMailStart::TooLong:
        return QStringLiteral("文書が大きすぎるため、メールの本文として渡せません。");
    default:
        return QString();
    }
}

TMailStart StartMailCompose(const QString& Body, std::function<void(const QString& Reason)> OnFailure) {
    if (QUrl::toPercentEncoding(Body).size() + kMailtoOverhead >= kMailArgumentLimit)
        return TMailStart::TooLong;
    const QString Program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (Program.isEmpty())
        return TMailStart::NoProgram;
    // The hand-over may stay while the mail program runs: it belongs to the application, not to a
    // window that may close meanwhile.
    auto* Process = new QProcess(QCoreApplication::instance());
    Process->setProgram(Program);
    Process->setArguments({QStringLiteral("--body"), Body});
    Process->setStandardOutputFile(QProcess::nullDevice());
    Process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(Process, &QProcess::finished, Process, [Process, OnFailure](int Code, QProcess::ExitStatus Status) {
        if ((Status != QProcess::NormalExit || Code != 0) && OnFailure)
            OnFailure(Code == kNoMailProgram ? QStringLiteral("メールソフトが設定されていません。")
                                             : QStringLiteral("メールソフトを起動できませんでした。"));
        Process->deleteLater();
    });
    QObject::connect(Process, &QProcess::errorOccurred, Process, [Process, OnFailure](QProcess::ProcessError Error) {
        if (Error != QProcess::FailedToStart)
            return;
        if (OnFailure)
            OnFailure(QStringLiteral("メールソフトを起動できませんでした。"));
        Process->deleteLater();
    });
    Process->start();
    return TMailStart::Started;
}
