/*
 * Packs the arguments of a second start into one text and takes such a text apart again. Relative
 * names are made full while joining, when the folder they refer to is still known.
 */
#include "mainwindow/HandOverText.h"

#include "base/store/TextSeparators.h"

namespace {

// Absolute in either spelling: a Linux path, a drive letter or a network name.
bool IsAbsoluteName(const QString& Name) {
    return Name.startsWith(QLatin1Char('/')) || (Name.size() > 1 && Name.at(1) == QLatin1Char(':')) ||
           Name.startsWith(QStringLiteral("\\\\"));
}

} // namespace

QString HandOverSeparator() { return QString::fromLatin1(kHandOverEnd); }

QString JoinHandOverArguments(const QStringList& Arguments, const QString& CurrentFolder) {
    QString Text;
    for (const QString& Argument : Arguments) {
        // The expanded name only serves the test; an empty or absolute one is added in its
        // original spelling.
        const QString Name = ExpandParameterPath(Argument);
        if (!Name.isEmpty() && !IsAbsoluteName(Name))
            Text += ExpandParameterIn(CurrentFolder, Name);
        else
            Text += Argument;
        Text += HandOverSeparator();
    }
    return Text;
}

QStringList SplitHandOverText(const QString& Text) {
    QStringList Entries;
    QString Rest = Text;
    while (!Rest.isEmpty()) {
        const qsizetype At = Rest.indexOf(HandOverSeparator());
        // "a*?\?*b" gives "a" and "b"; "a*?\?*" gives just "a", because the rest is then empty and
        // the loop ends.
        if (At < 0) {
            Entries.append(Rest);
            break;
        }
        Entries.append(Rest.left(At));
        Rest = Rest.mid(At + HandOverSeparator().size());
    }
    return Entries;
}
