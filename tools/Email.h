#pragma once
// The mail component: one message with recipients of three classes, a subject, a body and
// attachments, handed to the desktop's mail program through xdg-email (arguments only, never a
// shell), which opens it in the program's compose window. The desktop offers no mail session, so
// there is no logging on and no saving of drafts.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

// Raised by an operation while no mail hand-over is installed.
class EMapiUnavailable : public std::runtime_error {
public:
    EMapiUnavailable() : std::runtime_error("MAPI services are not available on this system") {}
};

// The results of SendMail besides 0.
inline constexpr int MAPI_E_TOO_MANY_FILES = 9;
inline constexpr int MAPI_E_TOO_MANY_RECIPIENTS = 10;
inline constexpr int MAPI_E_ATTACHMENT_NOT_FOUND = 11;
inline constexpr int MAPI_E_TEXT_TOO_LARGE = 18;
// Recipients of all classes, and attachments, are each fewer than this.
inline constexpr qsizetype kMailEntryBound = 89478486;
// The message reaches the mail program as one address, one argument of a program: with its closing
// zero it may hold at most this many bytes (the kernel's limit for a single argument).
inline constexpr qsizetype kMailArgumentLimit = 131072;

// The name an attachment is shown under when shortened: a name of 13 characters or more keeps at
// most 8 characters before its first ".", then at most its last 12 characters, without leading dots.
QString ShortAttachmentName(const QString& FileName);

class TEmail : public QObject {
    Q_OBJECT
public:
    explicit TEmail(QObject* Owner = nullptr);

    // Recipients by class, one name or address a line; empty lines are skipped.
    QStringList Recipient, CC, Bcc;
    // Paths of the files to attach.
    QStringList Attachment;
    // The body, unless a long text is set.
    QString Text;
    // The mail program always shows its compose window here; kept for the callers that set it.
    bool ShowDialog = false;
    // Attachments are shown under their shortened names.
    bool TruncAttFN = true;

    QString Subject() const { return FSubject; }
    // At most 255 characters are kept.
    void SetSubject(const QString& Value) { FSubject = Value.left(255); }
    // A body of any length, in place of Text.
    void SetLongText(const QString& Value) { FLongText = Value; }
    // The mail hand-over is installed.
    static bool MapiAvail();
    static QString Version() { return QStringLiteral("2.09.02"); }

    std::function<void()> OnBeforeSendMail, OnAfterSendMail;
    std::function<void(int Code)> OnMapiError;
    // The hand-over ended without a mail program taking the message, with the reason.
    std::function<void(const QString& Reason)> OnHandOverFailed;

    // Hands the message over: 0 once it is on its way, else the error code (also given to
    // OnMapiError). Raises EMapiUnavailable without the hand-over.
    int SendMail();

private:
    int Fail(int Code);
    // The argument of an attachment: its path, or a copy under its shortened name.
    QString AttachmentArgument(const QString& Path) const;

    QString FSubject, FLongText;
};
