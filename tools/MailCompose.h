#pragma once
// Sending a document by mail: the desktop's mail program opens a new message whose body is the
// document's text, with no subject and no recipient; the user finishes and sends it there.
#include <QString>

#include <functional>
#include <string>
#include <vector>

// The body of the message: every line followed by CR LF, decoded from Shift-JIS.
QString MailBodyOfLines(const std::vector<std::string>& Lines);

enum class TMailStart { Started, NoProgram, TooLong };

// One document's hand-over, with the copy of its lines taken when it is made, so that the user may
// go on editing while the compose window is open.
class TExecSendMail {
public:
    explicit TExecSendMail(std::vector<std::string> Lines) : FLines(std::move(Lines)) {}
    // Hands the body over with the compose dialog. Refuses a text too long for the hand-over (it is
    // never cut) and tells when the hand-over is not installed; when the hand-over itself fails
    // later (no mail program set up, or it could not start), OnFailure gets the reason.
    TMailStart Execute(std::function<void(const QString& Reason)> OnFailure) const;

private:
    std::vector<std::string> FLines;
};

// The reason shown for a start that was refused or failed.
QString MailStartReason(TMailStart Result);
