#include "tools/Email.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// xdg-email's exit code when no program could take the message.
constexpr int kNoMailProgram = 3;
// What xdg-email puts around the fields in the address it hands on.
constexpr qsizetype kMailtoOverhead = 64;

QString HandOverProgram() { return QStandardPaths::findExecutable(QStringLiteral("xdg-email")); }

// Copies shown under a shortened name stay until the program ends: the mail program may read an
// attachment only when the message is sent.
QTemporaryDir& ShortNameCopies() {
    static QTemporaryDir Folder(QDir::tempPath() + QStringLiteral("/quillet-mail-XXXXXX"));
    return Folder;
}

} // namespace

QString ShortAttachmentName(const QString& FileName) {
    QString Name = FileName;
    if (Name.size() < 13)
        return Name;
    const qsizetype Dot = Name.indexOf(QLatin1Char('.'));
    if (Dot < 0 || Dot > 8)
        Name = Name.left(8) + (Dot < 0 ? QString() : Name.mid(Dot));
    if (Name.size() > 12)
        Name = Name.right(12);
    while (Name.startsWith(QLatin1Char('.')))
        Name.remove(0, 1);
    return Name;
}

TEmail::TEmail(QObject* Owner) : QObject(Owner) {}

bool TEmail::MapiAvail() { return !HandOverProgram().isEmpty(); }

int TEmail::Fail(int Code) {
    if (OnMapiError)
        OnMapiError(Code);
    return Code;
}

QString TEmail::AttachmentArgument(const QString& Path) const {
    const QString Name = QFileInfo(Path).fileName();
    const QString Shown = TruncAttFN ? ShortAttachmentName(Name) : Name;
    if (Shown == Name || Shown.isEmpty() || !ShortNameCopies().isValid())
        return Path;
    // One folder a message and attachment, so that equal short names do not meet.
    static int Copies = 0;
    const QString Folder = ShortNameCopies().filePath(QString::number(++Copies));
    const QString Copy = Folder + QLatin1Char('/') + Shown;
    QDir().mkpath(Folder);
    QFile::remove(Copy);
    return QFile::copy(Path, Copy) ? Copy : Path;
}

int TEmail::SendMail() {
    const QString Program = HandOverProgram();
    if (Program.isEmpty())
        throw EMapiUnavailable();
    if (Recipient.size() + CC.size() + Bcc.size() >= kMailEntryBound)
        return Fail(MAPI_E_TOO_MANY_RECIPIENTS);
    if (Attachment.size() >= kMailEntryBound)
        return Fail(MAPI_E_TOO_MANY_FILES);
    for (const QString& Path : Attachment)
        if (!QFileInfo(Path).isFile())
            return Fail(MAPI_E_ATTACHMENT_NOT_FOUND);

    QStringList Arguments;
    qsizetype Encoded = kMailtoOverhead;
    const auto Add = [&](const char* Option, const QString& Value) {
        Arguments << QString::fromLatin1(Option) << Value;
        Encoded += QUrl::toPercentEncoding(Value).size() + 8;
    };
    for (const auto& [Option, List] : {std::pair{"--to", &Recipient}, std::pair{"--cc", &CC}, std::pair{"--bcc", &Bcc}})
        for (const QString& Line : *List)
            if (!Line.trimmed().isEmpty())
                Add(Option, Line.trimmed());
    if (!FSubject.isEmpty())
        Add("--subject", FSubject);
    const QString Body = FLongText.isEmpty() ? Text : FLongText;
    if (!Body.isEmpty())
        Add("--body", Body);
    if (Encoded >= kMailArgumentLimit)
        return Fail(MAPI_E_TEXT_TOO_LARGE);
    for (const QString& Path : Attachment)
        Arguments << QStringLiteral("--attach") << AttachmentArgument(Path);

    if (OnBeforeSendMail)
        OnBeforeSendMail();
    // The hand-over may stay while the mail program runs: it belongs to the application, not to
    // this component, which may be gone meanwhile.
    auto* Process = new QProcess(QCoreApplication::instance());
    Process->setProgram(Program);
    Process->setArguments(Arguments);
    Process->setStandardOutputFile(QProcess::nullDevice());
    Process->setStandardErrorFile(QProcess::nullDevice());
    const auto Failed = OnHandOverFailed;
    QObject::connect(Process, &QProcess::finished, Process, [Process, Failed](int Code, QProcess::ExitStatus Status) {
        if ((Status != QProcess::NormalExit || Code != 0) && Failed)
            Failed(Code == kNoMailProgram ? QStringLiteral("メールソフトが設定されていません。")
                                          : QStringLiteral("メールソフトを起動できませんでした。"));
        Process->deleteLater();
    });
    QObject::connect(Process, &QProcess::errorOccurred, Process, [Process, Failed](QProcess::ProcessError Error) {
        if (Error != QProcess::FailedToStart)
            return;
        if (Failed)
            Failed(QStringLiteral("メールソフトを起動できませんでした。"));
        Process->deleteLater();
    });
    Process->start();
    if (OnAfterSendMail)
        OnAfterSendMail();
    return 0;
}
