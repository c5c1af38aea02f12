/*
 * Streams an XBEL bookmark list from a reader to a writer and changes a single document's entry on
 * the way. The path and time are first packed into a TVisit, which the writing helpers share.
 * Where an old list opens, it is copied token by token with the visit merged in; otherwise a list
 * holding just this entry is written. The output goes through a QSaveFile, so the old file can be
 * read while its successor is written, and a return before commit leaves the old one in place.
 */
#include "base/system/RecentDocuments.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Elements are matched by these namespace URIs and not by prefix, so a list that binds other
// prefixes is still understood.
const QString kBookmarkNs = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
const QString kMimeNs = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");

// Href is the key an entry is found by, AppName the key of the program's record inside it.
struct TVisit {
    QString Href;
    QString Stamp;
    QString AppName;
    QString MimeType;
};

// The conversion to UTC comes first, so 14:00 at +02:00 is written as 12:00:00.000Z.
QString Stamp(const QDateTime& Time) {
    return Time.toUTC().toString(Qt::ISODateWithMs);
}

void WriteApplication(QXmlStreamWriter& Out, const TVisit& Visit, int Count) {
    Out.writeEmptyElement(kBookmarkNs, QStringLiteral("application"));
    Out.writeAttribute(QStringLiteral("name"), Visit.AppName);
    // The "%u" stays literal in the file, as the place where a launcher puts the document's URL.
    Out.writeAttribute(QStringLiteral("exec"), u'\'' + QCoreApplication::applicationFilePath() + QStringLiteral(" %u'"));
    Out.writeAttribute(QStringLiteral("modified"), Visit.Stamp);
    Out.writeAttribute(QStringLiteral("count"), QString::number(Count));
}

void WriteBookmark(QXmlStreamWriter& Out, const TVisit& Visit) {
    Out.writeStartElement(QStringLiteral("bookmark"));
    Out.writeAttribute(QStringLiteral("href"), Visit.Href);
    for (const char* Name : {"added", "modified", "visited"})
        Out.writeAttribute(QString::fromLatin1(Name), Visit.Stamp);
    Out.writeStartElement(QStringLiteral("info"));
    Out.writeStartElement(QStringLiteral("metadata"));
    Out.writeAttribute(QStringLiteral("owner"), QStringLiteral("http://freedesktop.org"));
    Out.writeEmptyElement(kMimeNs, QStringLiteral("mime-type"));
    Out.writeAttribute(QStringLiteral("type"), Visit.MimeType);
    Out.writeStartElement(kBookmarkNs, QStringLiteral("applications"));
    WriteApplication(Out, Visit, 1);
    // The four ends close applications, metadata, info and bookmark; the empty elements need none.
    Out.writeEndElement();
    Out.writeEndElement();
    Out.writeEndElement();
    Out.writeEndElement();
}

// Copies the list, refreshing the document's entry or adding it at the end. False when the old
// list is not well formed.
bool CopyWithVisit(QXmlStreamReader& In, QXmlStreamWriter& Out, const TVisit& Visit) {
    // InOurs holds while the reader is inside the document's own bookmark; Found stays set to the
    // end and decides whether a new entry is needed.
    bool InOurs = false, AppSeen = false, Found = false;
    while (!In.atEnd()) {
        // Malformed or cut-off XML ends here, and the caller then drops the partial copy.
        if (In.readNext() == QXmlStreamReader::Invalid)
            return false;
        if (In.isStartElement() && In.name() == u"bookmark" && In.namespaceUri().isEmpty()) {
            InOurs = In.attributes().value(QLatin1StringView("href")) == Visit.Href;
            Found = Found || InOurs;
            if (InOurs) {
                Out.writeStartElement(QStringLiteral("bookmark"));
                // Only the two times are replaced; "added" and unknown attributes keep their
                // values.
                for (const QXmlStreamAttribute& Attribute : In.attributes()) {
                    const bool Refreshed = Attribute.name() == u"modified" || Attribute.name() == u"visited";
                    Out.writeAttribute(Attribute.qualifiedName().toString(), Refreshed ? Visit.Stamp : Attribute.value().toString());
                }
                // The start tag is already out; going on to writeCurrentToken would write it
                // twice.
                continue;
            }
        } else if (InOurs && In.isStartElement() && In.name() == u"application" && In.namespaceUri() == kBookmarkNs &&
                   In.attributes().value(QLatin1StringView("name")) == Visit.AppName) {
            AppSeen = true;
            // A missing or unreadable count converts to 0 and becomes 1; "4" becomes "5".
            WriteApplication(Out, Visit, In.attributes().value(QLatin1StringView("count")).toInt() + 1);
            // Consumes the old element through its end tag, which would otherwise be copied and
            // close the wrong element.
            In.skipCurrentElement();
            continue;
        } else if (InOurs && In.isEndElement() && In.name() == u"applications" && !AppSeen) {
            // The bookmark has no record of this program yet, so one goes in just before the end
            // tag, which is copied below.
            WriteApplication(Out, Visit, 1);
            AppSeen = true;
        } else if (In.isEndElement() && In.name() == u"bookmark" && In.namespaceUri().isEmpty()) {
            InOurs = false;
        } else if (In.isEndElement() && In.name() == u"xbel" && !Found) {
            // The last chance to add the entry: once the root's end tag is copied, nothing more
            // may follow inside it.
            WriteBookmark(Out, Visit);
        }
        // The writer indents on its own; copied indentation would pile up on every rewrite.
        if (!In.isWhitespace())
            Out.writeCurrentToken(In);
    }
    return true;
}

void WriteNewList(QXmlStreamWriter& Out, const TVisit& Visit) {
    Out.writeStartDocument();
    // Declared before the root starts, so both prefixes belong to xbel and hold for the whole
    // document.
    Out.writeNamespace(kBookmarkNs, QStringLiteral("bookmark"));
    Out.writeNamespace(kMimeNs, QStringLiteral("mime"));
    Out.writeStartElement(QStringLiteral("xbel"));
    Out.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    WriteBookmark(Out, Visit);
    Out.writeEndElement();
    Out.writeEndDocument();
}

} // namespace

bool AddToRecentDocsIn(const QString& Path, const QString& ListFile, const QDateTime& Now) {
    if (Path.isEmpty())
        return false;
    const QString Full = QFileInfo(Path).absoluteFilePath();
    const TVisit Visit{QString::fromLatin1(QUrl::fromLocalFile(Full).toEncoded()), Stamp(Now),
                       QCoreApplication::applicationName(), QMimeDatabase().mimeTypeForFile(Full).name()};

    QSaveFile Out(ListFile);
    if (!Out.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter Writer(&Out);
    Writer.setAutoFormatting(true);
    QFile Old(ListFile);
    if (Old.open(QIODevice::ReadOnly)) {
        QXmlStreamReader Reader(&Old);
        if (!CopyWithVisit(Reader, Writer, Visit))
            return false;
    } else {
        WriteNewList(Writer, Visit);
    }
    // commit is reached only without a write error; it is what replaces the old list.
    return !Writer.hasError() && Out.commit();
}

void AddToRecentDocsW(const QString& Path) {
    const QString Folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!Folder.isEmpty())
        AddToRecentDocsIn(Path, Folder + QStringLiteral("/recently-used.xbel"), QDateTime::currentDateTimeUtc());
}
