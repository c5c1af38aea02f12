/*
 * Passes a document's lines to the desktop mail program as the body of a new message and turns a
 * refused start into a text for the user. Execute checks for the hand-over, fills a TEmail and
 * maps its outcome to TMailStart.
 */
#include "tools/MailCompose.h"

#include "encoding/EncodingCodes.h"
#include "tools/Email.h"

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

TMailStart TExecSendMail::Execute(std::function<void(const QString& Reason)> OnFailure) const {
    if (!TEmail::MapiAvail())
        return TMailStart::NoProgram;
    TEmail Mail;
    Mail.ShowDialog = true;
    Mail.SetLongText(MailBodyOfLines(FLines));
    Mail.OnHandOverFailed = std::move(OnFailure);
    try {
        // The other result codes count as Started; later failures reach the caller through
        // OnFailure.
        return Mail.SendMail() == MAPI_E_TEXT_TOO_LARGE ? TMailStart::TooLong : TMailStart::Started;
    } catch (const EMapiUnavailable&) { // the hand-over went away in between
        return TMailStart::NoProgram;
    }
}
