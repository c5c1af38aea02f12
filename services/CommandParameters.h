#pragma once
// The editor's command-line parameters as they arrive in the hand-over string: plain file names and
// the option parameters "/H=" (a page source), "/S=" (a grep result list), "/G=" (a file at a grep
// hit: file, search text, an ignored field, option code, line, encoding code and column, separated by
// "->\<-" or "="), "/I=" (file = line [, column]) and "/C=" (file1 = file2, a compare; recognised only
// outside the Kestrin variant, so here it is a plain name). Inside "/H=", "/S=" and "/G=" "-<\>-"
// stands for a double quote. Pure text work: nothing here opens anything.
#include "encoding/SearchOptions.h"

#include <QString>
#include <QStringList>

struct TCommandParameter {
    QString Path;
    bool ViewSource = false; // "/H="
    bool ResultList = false; // "/S="
    bool Jump = false;       // "/G=" and "/I="
    bool Compare = false;    // "/C=" where recognised
    int HandOverKind = 0;    // 1 for "/H=" and "/S="
    QString SearchText;      // handed on as Shift-JIS
    // The search text has characters that Shift-JIS cannot hold: the search is refused.
    bool SearchTextUnmappable = false;
    TMorvaExSearchOptions SearchOptions{};
    QString Line = QStringLiteral("0"); // decimal text; "/G=" starts from "-1"
    int Column = 0;
    int Encoding = 9; // editor encoding code; the default opening encoding unless "/G=" names one
    QString SecondFile;
};

// Blanks and control characters off both ends.
QString NormalizeCommandPath(const QString& Text);
// The text inside the double quotes it starts with (a doubled quote stands for one, the part after
// the closing quote is dropped); a text that does not start with one as it is.
QString Dequoted(const QString& Text);
// An option parameter this program recognises ("/H=", "/S=", "/G=", "/I=", any case, after enclosing
// quotes and blanks).
bool IsCommandLineOption(const QString& Argument);

// The parameter taken apart; DefaultEncoding is the encoding used when the parameter names none.
TCommandParameter ParseCommandParameter(const QString& Argument, int DefaultEncoding);
// The text after the three-character prefix, one leading and then one trailing double quote
// dropped, "-<\>-" turned into a double quote.
QString StripOptionPrefix(const QString& Text);
// True when the path came in its escaped form ("file://" and percent-encoded UTF-8, for names the
// plain form cannot carry) and was taken exactly, without trimming.
bool ParseGrepOption(const QString& Text, TCommandParameter& Parameter);
void ParsePositionOption(const QString& Text, TCommandParameter& Parameter);
void ParseCompareOption(const QString& Text, TCommandParameter& Parameter);
// The normalised path of a plain argument; empty for an option parameter.
QString ExpandParameterPath(const QString& Argument);
// The name made absolute against Folder (the process's current folder when Folder is empty).
QString ExpandParameterIn(const QString& Folder, const QString& Name);

// The command line after the program (the arguments joined by blanks, as the shell split them),
// trimmed, without a leading double quote.
QString GetCommandLineTail(const QStringList& Arguments);
// The tail (double quotes removed) names an existing file, also after a three-character prefix.
bool IsWholeTailAFile(const QStringList& Arguments);
// The start-up command line as one hand-over text: the whole tail in double quotes when it names one
// existing file, else each argument followed by the separator; empty without arguments.
QString BuildStartupFileList(const QStringList& Arguments);
