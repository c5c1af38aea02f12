#pragma once
// The texts the result grid hands on: comma- and tab-separated lines, the padded detail lines of the
// editor list, its search-condition header block, the option code and the "/G=" jump argument the
// editor opens a hit with, and the UTF-16 file form every output is written in.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// Removes the characters up to the blank from both ends, as every output cell is trimmed.
QString TrimCell(const QString& Cell);

// One trimmed cell for a line separated by Delimiter: a cell holding the delimiter or a double
// quote is wrapped in double quotes with every inner double quote doubled; others stay as they are.
QString QuoteDelimitedCell(const QString& Cell, QChar Delimiter);
// The cells joined by Delimiter; with EndDelimiter the last cell is followed by one too.
QString DelimitedLine(const QStringList& Cells, QChar Delimiter, bool EndDelimiter = false);

// UTF-16 little-endian with a byte-order mark, every line ended by CR LF.
QByteArray Utf16LeLines(const QStringList& Lines);
// Appends Text as UTF-16 little-endian.
void AppendUtf16Le(QByteArray& Bytes, QStringView Text);

// A detail line of the editor list: the path padded with blanks to 39 characters when shorter than
// 40, the line number padded to 7 when shorter than 8, then the text.
QString EditorListLine(const QString& Path, const QString& Line, const QString& Text);

// The search-condition block at the head of the editor list; Options holds the captions of the
// checked option boxes.
QStringList SearchHeaderBlock(const QString& Folder, const QString& FindText, const QString& Masks,
                              const QStringList& Options);

// The option code the editor decodes: 100 for match case + 10 for whole word + 1 for a regular
// expression.
int MakeOptionCode(bool MatchCase, bool WholeWord, bool Regexp);

// What a hit opens with in the editor.
struct TGrepJump {
    QString Path;
    QString FindText;
    QString Spare = QStringLiteral("0"); // a field the editor skips
    int OptionCode = 0;
    QString Line;
    int EncodingCode = 9; // the stored code of the read encoding
    QString Column;
};
inline const QString kGrepFieldSeparator = QStringLiteral("->\\<-");
inline const QString kGrepQuoteEscape = QStringLiteral("-<\\>-");
// A path the plain form would not carry whole (a double quote, a backslash, which every marker holds,
// a control character, or a blank at either end, which the reader trims) goes as this prefix and the
// percent-encoded UTF-8 of the path; the editor reads it back exactly.
inline const QString kGrepEscapedPathPrefix = QStringLiteral("file://");
bool GrepJumpPathNeedsEscape(const QString& Path);
// False for a find text that holds a marker or a half of one that the separator beside it would
// complete; such a text is sent empty, so the other fields keep their places.
bool GrepJumpCarriesFindText(const QString& FindText);
// "/G=" + path, then each field after "->\<-" with every double quote written as "-<\>-".
QString MakeGrepJumpArgument(const TGrepJump& Jump);
