#pragma once
// The hand-over text of a second start: its arguments, each followed by the separator "*?\?*", and
// the block the text travels in. The arguments themselves are the command-line parameters'
// business (CommandParameters.h).
#include "services/CommandParameters.h"
#include "platform/HandOverFrame.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The separator after each argument.
QString HandOverSeparator();
// The arguments joined, each followed by the separator; a relative file name is made a full path in
// CurrentFolder, options and absolute names stay as they are ("~" is a name like any other).
QString JoinHandOverArguments(const QStringList& Arguments, const QString& CurrentFolder);
// The entries of a hand-over text: the text split after each separator (the last may be missing);
// empty entries are kept, an empty text has none.
QStringList SplitHandOverText(const QString& Text);
