#pragma once
// The names a save works with, worked out from the path and the options alone: the backup copy made
// before a file is overwritten, the save dialog's filter list with the document's own extension in
// it, and the file links of an HTML document made relative to where it is saved.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <string>

struct TBackupOptions {
    bool DateTimeName = false;  // "_" and the time of the save after the base name
    bool KeepExtension = false; // the backup keeps the document's extension instead of ".bak"
    QString Folder;             // used when, trimmed, it names an existing folder
};

// The backup path of Document: see TBackupOptions. Only the document's last extension is replaced.
// The name never stands for another existing file or a link: when it does (or, undated, when another
// document of the same base name would back up to it too, or a backup folder holds a backup under it
// that is not marked as this document's), the dated name is used, numbered when taken. With the date
// off and the extension kept the result is the document itself; IsSameFileName tells.
QString MakeBackupFileName(const QString& Document, const TBackupOptions& Options, const QDateTime& Now);
// Marks Backup as made from Document (an extended attribute; where the file system keeps none, a
// backup folder's later backups of it take the dated name).
void MarkBackupOf(const QString& Backup, const QString& Document);
// The two names stand for one file: the same absolute path, or one file reached through a link.
bool IsSameFileName(const QString& A, const QString& B);

struct TSaveFilter {
    QString Text;           // the dialog's filter text, entries joined with "|"
    int Index = 1;          // the entry preselected, from 1
    QString ExtraExtension; // the extension (with its dot) of an entry added for it, else empty
};
// Entries are the filter list as stored: a caption, then its patterns, for each entry. The first
// entry whose patterns hold "*." + Extension (without regard to case) is preselected; when none does,
// "その他(*.ext)" is added for it.
TSaveFilter MakeSaveFilter(const QStringList& Entries, const QString& Extension);

// One Shift-JIS line with every "file:///" link made relative to the folder of SavedName. A link
// runs to the first NUL, tab, line break, double quote or ">". A link on another drive, or one that
// has nothing in common with the saved name but the root, keeps its absolute form and its scheme.
std::string MakeLineLinksRelative(const std::string& Line, const QString& SavedName);
