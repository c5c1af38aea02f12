#pragma once
// Sending a document by mail: the desktop's mail program opens a new message whose body is the
// document's text, with no subject and no recipient; the user finishes and sends it there. The text
// goes to the desktop's mail hand-over program, xdg-email, as one argument (never through a shell),
// which starts the mail program the desktop has chosen.
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QObject;

// One argument of a program may hold at most this many bytes with its closing zero (the kernel's
// limit for a single argument); the hand-over passes the body on percent-encoded, so the encoded
// form must fit.
inline constexpr qsizetype kMailArgumentLimit = 131072;

// The body of the message: every line followed by CR LF, decoded from Shift-JIS.
QString MailBodyOfLines(const std::vector<std::string>& Lines);

enum class TMailStart { Started, NoProgram, TooLong };

// Starts the hand-over with "--body" and the text. Refuses a text whose encoded form exceeds one
// argument (it is never cut) and tells when xdg-email is not installed; when the hand-over itself
// fails later (no mail program set up, or it could not start), OnFailure gets the reason.
TMailStart StartMailCompose(const QString& Body, std::function<void(const QString& Reason)> OnFailure);
// The reason shown for a start that was refused or failed.
QString MailStartReason(TMailStart Result);
