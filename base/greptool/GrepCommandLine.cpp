/*
 * Packs fields into one text for another process and cuts such a text back into a list. Packing
 * quotes each field and joins them with the separator; cutting looks for the separator past the
 * closing quote of a quoted piece and then strips the quotes, so a field comes back as it went in.
 * ReadGrepArguments then sorts a list by position, whichever way the list was made.
 */
#include "base/greptool/GrepCommandLine.h"

#include "base/store/TextSeparators.h"
#include "platform/HandOverFrame.h"

namespace {

// The quote that closes the piece opened by the quote at Open (doubled quotes stand for one); -1 when
// the text has none.
qsizetype ClosingQuoteOf(const QString& Text, qsizetype Open) {
    for (qsizetype i = Open + 1; i < Text.size(); ++i) {
        if (Text.at(i) != u'"')
            continue;
        if (i + 1 < Text.size() && Text.at(i + 1) == u'"') {
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

QString Quoted(QString Field) {
    Field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + Field + QLatin1Char('"');
}

} // namespace

QString GrepArgumentSeparator() { return QString::fromLatin1(kHandOverArgumentEnd); }

QString GrepHandOverText(const QStringList& Fields) {
    QStringList Quotes;
    for (const QString& Field : Fields)
        Quotes << Quoted(Field);
    return Quotes.join(GrepArgumentSeparator());
}

TGrepArgumentList ReadGrepArguments(const QStringList& List) {
    TGrepArgumentList arguments;
    for (qsizetype position = 1; position < List.size() && position <= 5; ++position) {
        const QString& argument = List.at(position);
        // A skipped argument leaves its field unset: at position 2, Mask keeps no value, which is
        // not the same as an empty mask.
        if (argument.startsWith(QString::fromLatin1(kLauncherFieldPrefix)))
            continue;
        // There is no skip here, so at position 5 such an argument sets the switch and also
        // becomes ModeText.
        if (argument.startsWith(QString::fromLatin1(kGrepOnlyFieldPrefix)))
            arguments.GrepOnly = true;
        switch (position) {
        case 1: arguments.Folder = argument; break;
        case 2: arguments.Mask = argument; break;
        case 3: arguments.FindText = argument; break;
        case 5: arguments.ModeText = argument; break;
        default: break;
        }
    }
    return arguments;
}

QString DequotedPiece(const QString& Piece) {
    if (Piece == u"\"\"")
        return {};
    if (!Piece.startsWith(u'"'))
        return Piece;
    QString inner;
    for (qsizetype i = 1; i < Piece.size(); ++i) {
        if (Piece.at(i) == u'"') {
            if (i + 1 < Piece.size() && Piece.at(i + 1) == u'"') {
                inner += u'"';
                ++i;
                continue;
            }
            break; // the closing quote; anything after it is dropped
        }
        inner += Piece.at(i);
    }
    // A lone quote has no inner text and so comes back unchanged.
    return inner.isEmpty() ? Piece : inner;
}

QStringList HandOverArgumentList(const QString& ProgramPath, const QString& Text) {
    QStringList list{ProgramPath};
    const QString separator = GrepArgumentSeparator();
    qsizetype from = 0;
    while (from < Text.size()) {
        // A piece in double quotes may hold the separator: it is looked for after the closing quote.
        const qsizetype closing = Text.at(from) == u'"' ? ClosingQuoteOf(Text, from) : -1;
        // With an opening quote that is never closed, the search starts at the piece itself and
        // the first separator cuts it.
        const qsizetype cut = Text.indexOf(separator, closing >= 0 ? closing + 1 : from);
        const qsizetype end = cut < 0 ? Text.size() : cut;
        list << DequotedPiece(Text.mid(from, end - from));
        // A text that ends in the separator stops the loop here, without an empty last piece.
        from = cut < 0 ? Text.size() : cut + separator.size();
    }
    return list;
}
