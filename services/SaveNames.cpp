#include "SaveNames.h"

#include "EncodingCodes.h"

#include <QDir>
#include <QFileInfo>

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

} // namespace

QString ChangeFileExtension(const QString& Name, const QString& Extension) {
    const QString Old = ExtensionOf(Name);
    return Name.left(Name.size() - Old.size()) + Extension;
}

QString MakeBackupFileName(const QString& Document, const TBackupOptions& Options, const QDateTime& Now) {
    const QFileInfo Info(Document);
    const QString Extension = ExtensionOf(Info.fileName());
    QString Name = Info.fileName().left(Info.fileName().size() - Extension.size());
    if (Options.DateTimeName)
        Name += QLatin1Char('_') + Now.toString(QStringLiteral("yyyyMMdd-HHmmsszzz")) + Extension;
    Name = ChangeFileExtension(Name, Options.KeepExtension ? Extension : QStringLiteral(".bak"));
    const QString Folder = Options.Folder.trimmed();
    if (!Folder.isEmpty() && QFileInfo(Folder).isDir())
        return QDir(Folder).filePath(Name);
    return Info.dir().filePath(Name);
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
