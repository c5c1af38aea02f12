#pragma once
// What the launcher hands to the editor: one existing file named by the whole argument text, or else
// every argument followed by the separator.
//
// Linux gives a program its arguments, never the raw command line: the raw text is the arguments
// joined by one blank, so a name with blanks typed without quotes is found again as one file.
#include <QString>
#include <QStringList>

#include <optional>

// The arguments joined by one blank.
QString RawArgumentText(const QStringList& Arguments);

struct TSingleFileArgument {
    bool Found = false;
    QString Text;
};

// The one existing file the whole argument text names, made a full path in StartFolder; else the
// text after a three-character option ("/H=", "/S=", "/G=") when that names an existing file, handed
// over as written after the option. Not found otherwise.
TSingleFileArgument GetSingleFileArgument(const QStringList& Arguments, const QString& StartFolder);

// The first argument that would not come back whole from the hand-over text: one holding the separator
// or ending in its start (the separator after it would then be found too early). Such a list is
// refused, never sent cut in other places.
std::optional<QString> ArgumentBrokenByHandOver(const QStringList& Arguments);

// Every argument followed by the hand-over separator.
QString JoinArgumentList(const QStringList& Arguments);

// The text the editor is given: the single file when there is one, else the list.
QString LauncherHandOverText(const QStringList& Arguments, const QString& StartFolder);
