#include "grep/GrepArguments.h"

#include <QDir>
#include <QFileInfo>

namespace {

// "*" + the extension of the name (with its dot), "*" for a name without one.
QString MaskOfExtension(const QString& Path) {
    const QString name = QFileInfo(Path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return u'*' + (dot >= 0 ? name.mid(dot) : QString());
}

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

} // namespace

QString GrepArgumentSeparator() { return QStringLiteral("*?\\?*"); }

TGrepArgumentList ReadGrepArguments(const QStringList& List) {
    TGrepArgumentList arguments;
    for (qsizetype position = 1; position < List.size() && position <= 5; ++position) {
        const QString& argument = List.at(position);
        if (argument.startsWith(QStringLiteral("EXE=")))
            continue;
        if (argument.startsWith(QStringLiteral("GREPONLY=")))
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
    return inner.isEmpty() ? Piece : inner;
}

QStringList HandOverArgumentList(const QString& ProgramPath, const QString& Text) {
    QStringList list{ProgramPath};
    const QString separator = GrepArgumentSeparator();
    qsizetype from = 0;
    while (from < Text.size()) {
        // A piece in double quotes may hold the separator: it is looked for after the closing quote.
        const qsizetype closing = Text.at(from) == u'"' ? ClosingQuoteOf(Text, from) : -1;
        const qsizetype cut = Text.indexOf(separator, closing >= 0 ? closing + 1 : from);
        const qsizetype end = cut < 0 ? Text.size() : cut;
        list << DequotedPiece(Text.mid(from, end - from));
        from = cut < 0 ? Text.size() : cut + separator.size();
    }
    return list;
}

TGrepFolderTarget ResolveGrepFolder(const QString& Text, const QString& BaseFolder) {
    // The placeholder is tested once the quotes are gone, so a folder called "0" is never taken.
    if (Text.isEmpty() || Text == u"0" || Text == u"\"0\"")
        return {};
    QString path = QDir::cleanPath(QDir(BaseFolder).absoluteFilePath(Text));
    if (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    const QFileInfo info(path);
    if (info.isDir())
        return {TGrepFolderTarget::tkFolder, path, {}};
    if (info.isFile()) {
        QString folder = info.absolutePath();
        if (!folder.endsWith(u'/'))
            folder += u'/';
        return {TGrepFolderTarget::tkFile, folder, MaskOfExtension(path)};
    }
    return {};
}

TGrepDropTarget DropTargetOf(const QString& Path) {
    const QFileInfo info(Path);
    if (info.isDir())
        return {QDir::cleanPath(info.absoluteFilePath()), QStringLiteral("*.*")};
    return {info.absolutePath(), MaskOfExtension(Path)};
}
