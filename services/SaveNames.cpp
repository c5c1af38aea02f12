#include "services/SaveNames.h"

#include "platform/FileNameCodec.h"
#include "platform/FolderPaths.h"
#include "encoding/EncodingCodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The extension of a file name with its dot; empty when the name part has none.
QString ExtensionOf(const QString& Name) {
    const qsizetype Slash = Name.lastIndexOf(u'/');
    const qsizetype Dot = Name.lastIndexOf(u'.');
    return Dot > Slash ? Name.mid(Dot) : QString();
}

bool IsDrivePath(const QString& Path) {
    return Path.size() >= 2 && Path[1] == u':' && Path[0].isLetter();
}

QString RelativeLink(const QString& Link, const QString& SavedName) {
    if (IsDrivePath(Link))
        return {}; // another drive: the link stays as it is
    const QString Target = QDir::cleanPath(QLatin1Char('/') + Link);
    return QDir(QFileInfo(SavedName).absolutePath()).relativeFilePath(Target);
}

// A file in Folder other than Except whose name without its extension is Base.
bool SaveNamesFolderHasBase(const QDir& Folder, const QString& Base, const QStringList& Except) {
    for (const QFileInfo& Entry : Folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString Name = Entry.fileName();
        if (Name.left(Name.size() - ExtensionOf(Name).size()) == Base && !Except.contains(Entry.absoluteFilePath()))
            return true;
    }
    return false;
}

constexpr char kBackupOfAttribute[] = "user.quillet.backup-of";

// Any entry at all holds the name: a dangling link too.
bool NameIsTaken(const QString& Name) {
    struct stat Status {};
    return ::lstat(EncodeFileName(Name).constData(), &Status) == 0;
}

// A plain file of this user's own with no other name: never a link or a file someone else put there.
bool IsOwnPlainFile(const QString& Name) {
    struct stat Status {};
    return ::lstat(EncodeFileName(Name).constData(), &Status) == 0 && S_ISREG(Status.st_mode) &&
           Status.st_nlink == 1 && Status.st_uid == ::geteuid();
}

// The backup at Backup was made from Document, by its mark.
bool IsMarkedBackupOf(const QString& Backup, const QString& Document) {
    const QByteArray Expected = EncodeFileName(QFileInfo(Document).absoluteFilePath());
    QByteArray Mark(Expected.size() + 1, '\0');
    const ssize_t Size = ::lgetxattr(EncodeFileName(Backup).constData(), kBackupOfAttribute, Mark.data(),
                                     std::size_t(Mark.size()));
    return Size == Expected.size() && Mark.left(Size) == Expected;
}

// Whether Backup may be written as the backup of Document: a free name, the document itself (which
// the caller refuses), or, for a name that is not dated (Reused), an earlier backup of this document
// and of no other. In the document's folder that is a file of the user's own that no other document
// of that base name could have made (backups of a.txt and a.htm would share a.bak); in a backup
// folder that many folders share, only a backup marked as made from this very document.
bool IsBackupSlotOf(const QString& Backup, const QString& Document, bool Reused, bool SharedFolder) {
    if (!NameIsTaken(Backup) || IsSameFileName(Backup, Document))
        return true;
    if (!Reused || !IsOwnPlainFile(Backup))
        return false;
    if (SharedFolder)
        return IsMarkedBackupOf(Backup, Document);
    const QFileInfo Info(Backup);
    const QFileInfo Source(Document);
    const QString Base = Source.fileName().left(Source.fileName().size() - ExtensionOf(Source.fileName()).size());
    const QStringList Except = {Info.absoluteFilePath(), Source.absoluteFilePath()};
    return !SaveNamesFolderHasBase(Source.dir(), Base, Except);
}

} // namespace

QString MakeBackupFileName(const QString& Document, const TBackupOptions& Options, const QDateTime& Now) {
    const QFileInfo Info(Document);
    const QString Extension = ExtensionOf(Info.fileName());
    // The base keeps every dot of the document's name: only the extension is ever replaced.
    const QString Base = Info.fileName().left(Info.fileName().size() - Extension.size());
    const QString Ending = Options.KeepExtension ? Extension : QStringLiteral(".bak");
    const QString Stamp = QLatin1Char('_') + Now.toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    const QString Folder = Options.Folder.trimmed();
    const QDir Target = !Folder.isEmpty() && QFileInfo(Folder).isDir() ? QDir(Folder) : Info.dir();
    const bool Shared = QFileInfo(Target.absolutePath()).canonicalFilePath() != QFileInfo(Info.absolutePath()).canonicalFilePath();
    const QString Plain = FileInFolder(Target.path(), Base + (Options.DateTimeName ? Stamp : QString()) + Ending);
    if (IsBackupSlotOf(Plain, Document, !Options.DateTimeName, Shared))
        return Plain;
    // Another file holds the name: the dated form, numbered on when that is taken too.
    QString Name = FileInFolder(Target.path(), Base + Stamp + Ending);
    for (int Number = 2; NameIsTaken(Name); ++Number)
        Name = FileInFolder(Target.path(), Base + Stamp + QLatin1Char('-') + QString::number(Number) + Ending);
    return Name;
}

void MarkBackupOf(const QString& Backup, const QString& Document) {
    const QByteArray Mark = EncodeFileName(QFileInfo(Document).absoluteFilePath());
    ::lsetxattr(EncodeFileName(Backup).constData(), kBackupOfAttribute, Mark.constData(), std::size_t(Mark.size()), 0);
}

bool IsSameFileName(const QString& A, const QString& B) {
    const QFileInfo First(A), Second(B);
    if (First.absoluteFilePath() == Second.absoluteFilePath())
        return true;
    const QString Real = First.canonicalFilePath();
    return !Real.isEmpty() && Real == Second.canonicalFilePath();
}

TSaveFilter MakeSaveFilter(const QStringList& Entries, const QString& Extension) {
    QString Pattern = Extension.toLower();
    if (!Pattern.startsWith(u'.'))
        Pattern.prepend(u'.');
    if (!Pattern.startsWith(u'*'))
        Pattern.prepend(u'*');
    TSaveFilter Filter;
    Filter.Text = Entries.join(u'|');
    for (qsizetype At = 1; At < Entries.size(); At += 2)
        if (Entries[At].contains(Pattern, Qt::CaseInsensitive)) {
            Filter.Index = int(At / 2) + 1;
            return Filter;
        }
    if (!Filter.Text.isEmpty())
        Filter.Text += u'|';
    Filter.Text += QStringLiteral("その他(") + Pattern + QStringLiteral(")|") + Pattern;
    Filter.Index = int(Entries.size() / 2) + 1;
    Filter.ExtraExtension = Pattern.mid(1);
    return Filter;
}

std::string MakeLineLinksRelative(const std::string& Line, const QString& SavedName) {
    static constexpr std::string_view Scheme = "file:///";
    std::string Result;
    std::size_t From = 0;
    for (std::size_t At = Line.find(Scheme); At != std::string::npos; At = Line.find(Scheme, From)) {
        const std::size_t Start = At + Scheme.size();
        const std::size_t End = std::min(Line.find_first_of(std::string_view("\0\t\n\r\">", 6), Start), Line.size());
        Result.append(Line, From, At - From);
        const QString Relative = End > Start ? RelativeLink(SJISToWide(std::string_view(Line).substr(Start, End - Start)), SavedName)
                                             : QString();
        if (Relative.isEmpty())
            Result.append(Line, At, End - At);
        else
            Result += WideToSJIS(Relative);
        From = End;
    }
    Result.append(Line, From);
    return Result;
}
