#pragma once
// The hand-over text of a second start: its arguments, each followed by the separator "*?\?*", and
// the block the text travels in.
#include "HandOverFrame.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The separator after each argument.
QString HandOverSeparator();
// An option argument: "/H=", "/G=", "/S=", "/I=" or "/C=" at its start.
bool IsCommandLineOption(const QString& Argument);
// The text without one pair of enclosing double quotes.
QString Unquoted(const QString& Text);
// The file name of a plain argument (unquoted and trimmed); empty for an option.
QString ExpandParameterPath(const QString& Argument);
// The arguments joined, each followed by the separator; a relative file name is made a full path in
// CurrentFolder, options and absolute names stay as they are ("~" is a name like any other).
QString JoinHandOverArguments(const QStringList& Arguments, const QString& CurrentFolder);
// The text without leading and trailing blanks and control characters.
QString NormalizeCommandPath(const QString& Text);
// The text up to its first NUL; unchanged when it has none or starts with one.
QString CutAtNul(const QString& Text);
// The entries of a hand-over text; empty entries are dropped.
QStringList SplitHandOverText(const QString& Text);
// The start-up command line as one hand-over text: the whole tail in double quotes when it names one
// existing file (also after a three-character option prefix such as "/H="), else each argument
// followed by the separator; empty without arguments.
QString BuildStartupFileList(const QStringList& Arguments);
