#pragma once
// The grep tool's command line as both programs see it: the editor (and the tool, for a new window of
// its own) builds a hand-over text of fields, the tool cuts it back into an argument list and reads
// that list as it reads its own command line. Position 0 is the program's own path; 1 a folder or a
// file, 2 the mask text, 3 the find text, 5 the mode text. An argument starting with "EXE=" (the sender
// naming itself) is skipped and one starting with "GREPONLY=" sets the grep-only switch, wherever they
// stand; both still take their position. Positions above 5 are ignored.
#include <QString>
#include <QStringList>
#include <optional>

// The dwData of the hand-over message (CopyDataGrepArgs).
inline constexpr unsigned kGrepHandOverDwData = 0x45146034;
// The separator after each piece of the hand-over text.
QString GrepArgumentSeparator();

// The hand-over text of Fields (positions 1 on): each in double quotes, quotes inside doubled, each
// but the last followed by the separator.
QString GrepHandOverText(const QStringList& Fields);

struct TGrepArgumentList {
    QString Folder;                  // position 1 as given
    std::optional<QString> Mask;     // position 2, when the list has it
    std::optional<QString> FindText; // position 3, when the list has it
    QString ModeText;                // position 5
    bool GrepOnly = false;           // a "GREPONLY=" argument anywhere
};
TGrepArgumentList ReadGrepArguments(const QStringList& List);

// A piece without its enclosing double quotes: the inner text with doubled quotes made single; a
// piece whose inner text would be empty stays as it is, except that exactly two quotes give nothing.
QString DequotedPiece(const QString& Piece);
// The argument list of a hand-over text: ProgramPath, then each piece cut at the separator (a last
// piece without one counts too), dequoted. A piece that opens with a double quote is cut at the first
// separator after its closing quote, so a quoted field may hold the separator.
QStringList HandOverArgumentList(const QString& ProgramPath, const QString& Text);
