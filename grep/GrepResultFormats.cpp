/*
 * Builds the texts and bytes that carry grep results elsewhere, touching no file or window itself.
 * Cells become delimited lines by being trimmed, then quoted where needed, then joined; finished
 * lines become UTF-16 bytes. The jump argument is put together from fields, after two tests decide
 * whether its path must be escaped and whether its find text can travel at all.
 */
#include "grep/GrepResultFormats.h"

#include <QUrl>

#include <algorithm>

// Everything up to U+0020 goes, control characters included, but wider blanks such as U+3000 stay.
// A cell of blanks alone becomes empty.
QString TrimCell(const QString& Cell) {
    qsizetype first = 0;
    qsizetype last = Cell.size();
    while (first < last && Cell[first].unicode() <= u' ')
        ++first;
    while (last > first && Cell[last - 1].unicode() <= u' ')
        --last;
    return Cell.mid(first, last - first);
}

// With a comma as delimiter, a,b"c becomes "a,b""c"; with a tab, a,b stays bare.
QString QuoteDelimitedCell(const QString& Cell, QChar Delimiter) {
    const QString text = TrimCell(Cell);
    if (!text.contains(Delimiter) && !text.contains(u'"'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Cells a and b give a,b or, with EndDelimiter, a,b, with a closing comma. No cells give an empty
// line either way.
QString DelimitedLine(const QStringList& Cells, QChar Delimiter, bool EndDelimiter) {
    QString line;
    for (qsizetype n = 0; n < Cells.size(); ++n) {
        line += QuoteDelimitedCell(Cells[n], Delimiter);
        if (n + 1 < Cells.size() || EndDelimiter)
            line += Delimiter;
    }
    return line;
}

void AppendUtf16Le(QByteArray& Bytes, QStringView Text) {
    const qsizetype start = Bytes.size();
    // Resizing may move the buffer, so the write pointer is taken only afterwards. U+3042 is
    // stored as 42 30 on any machine.
    Bytes.resize(start + Text.size() * 2);
    char* out = Bytes.data() + start;
    for (const QChar c : Text) {
        *out++ = char(c.unicode() & 0xFF);
        *out++ = char(c.unicode() >> 8);
    }
}

// The last line is ended too, and an empty list still gives the two bytes of the mark.
QByteArray Utf16LeLines(const QStringList& Lines) {
    QByteArray bytes("\xFF\xFE", 2);
    for (const QString& line : Lines) {
        AppendUtf16Le(bytes, line);
        AppendUtf16Le(bytes, u"\r\n");
    }
    return bytes;
}

namespace {
// Shorter than Limit + 1: padded with blanks and cut to Limit characters; longer texts stay whole.
QString PadField(const QString& Text, qsizetype Limit) {
    if (Text.size() > Limit)
        return Text;
    return Text.leftJustified(Limit, u' ', true);
}
} // namespace

// The line number starts at column 39 and the text at 46, counted from 0; a path of 50 characters
// pushes them to 50 and 57.
QString EditorListLine(const QString& Path, const QString& Line, const QString& Text) {
    return PadField(Path, 39) + PadField(Line, 7) + Text;
}

QStringList SearchHeaderBlock(const QString& Folder, const QString& FindText, const QString& Masks,
                              const QStringList& Options) {
    QStringList block = {QStringLiteral("[検索ディレクトリ]"), u'\t' + Folder,
                         QStringLiteral("[検索文字列]"),       u'\t' + FindText,
                         QStringLiteral("[対象ファイル名]"),   u'\t' + Masks,
                         QStringLiteral("[検索オプション]")};
    for (const QString& option : Options)
        block << u'\t' + option;
    return block;
}

// Each option has its own decimal digit: case and regular expression together give 101.
int MakeOptionCode(bool MatchCase, bool WholeWord, bool Regexp) {
    return (MatchCase ? 100 : 0) + (WholeWord ? 10 : 0) + (Regexp ? 1 : 0);
}

bool GrepJumpPathNeedsEscape(const QString& Path) {
    // front() and back() need at least one character.
    if (Path.isEmpty())
        return false;
    if (Path.front().unicode() <= u' ' || Path.back().unicode() <= u' ' || Path.startsWith(kGrepEscapedPathPrefix))
        return true;
    // Every marker of the jump and of the hand-over holds a backslash.
    return std::any_of(Path.begin(), Path.end(),
                       [](QChar c) { return c == u'"' || c == u'\\' || c.unicode() < u' ' || c.unicode() == 0x7F; });
}

// A find text that fails here is left out of the jump, not escaped; the other fields still go.
bool GrepJumpCarriesFindText(const QString& FindText) {
    // Besides the markers themselves, the halves that would make one with the separator beside them.
    for (const QString& Marker : {kGrepFieldSeparator, QStringLiteral("<\\>"), QStringLiteral(">\\<"), QStringLiteral("*?\\?*")})
        if (FindText.contains(Marker))
            return false;
    return true;
}

QString MakeGrepJumpArgument(const TGrepJump& Jump) {
    // The separator precedes each value, so an empty field still keeps its place.
    const auto field = [](QString Value) { return kGrepFieldSeparator + Value.replace(u'"', kGrepQuoteEscape); };
    // Slashes stay readable: /tmp/a"b becomes the prefix and /tmp/a%22b. The path skips the quote
    // escape of field, since a quote already forces this form.
    const QString path = GrepJumpPathNeedsEscape(Jump.Path)
                             ? kGrepEscapedPathPrefix + QString::fromLatin1(QUrl::toPercentEncoding(Jump.Path, "/"))
                             : Jump.Path;
    const QString find = GrepJumpCarriesFindText(Jump.FindText) ? Jump.FindText : QString();
    return QStringLiteral("/G=") + path + field(find) + field(Jump.Spare) + field(QString::number(Jump.OptionCode)) +
           field(Jump.Line) + field(QString::number(Jump.EncodingCode)) + field(Jump.Column);
}
