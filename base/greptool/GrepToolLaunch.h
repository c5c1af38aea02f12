#pragma once
// Starting a grep tool window and handing it texts over the socket each tool process serves. A
// started tool is given no arguments: a folder, mask or find text passed on its command line could be
// taken as an option rather than as the text it is, so every text goes over the socket instead. Both
// the editor and the tool itself (a new window from the preview) start tools this way.
#include <QString>

// Whether the socket of the tool process answers, and by a process of this user. A socket file that
// refuses the connection was left by a tool that ended without closing it (it crashed): it is
// removed, so that the next look does not stop at it either.
bool GrepToolAnswers(long long Process);
// Starts Program (an absolute path, never one found on the search path) with no arguments and waits a
// while for its socket. The process id, whether or not the socket came; 0 when it could not start.
long long StartGrepToolProcess(const QString& Program);
// Hands Text (a hand-over text, GrepHandOverText) to the tool process; true when it took it.
bool HandTextToGrepTool(long long Process, const QString& Text);
