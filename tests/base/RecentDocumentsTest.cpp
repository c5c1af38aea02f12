// The desktop's recently-used list: entries added and refreshed, other programs' entries kept.
#include "base/system/RecentDocuments.h"
#include "tests/base/TempTree.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

using RecentDocumentsTest = TempTree;

// One bookmark, cut down to the parts the tests compare.
struct TEntry {
    QString Href;
    QString Visited;
    QMap<QString, int> Counts;  // by application
};

// The bookmarks of a list, in order.
QList<TEntry> EntriesOf(const QByteArray& Xml) {
    QList<TEntry> Entries;
    QXmlStreamReader In(Xml);
    while (!In.atEnd()) {
        if (In.readNext() != QXmlStreamReader::StartElement)
            continue;
        // name() leaves out the namespace prefix, so "application" matches bookmark:application
        // but not the bookmark:applications element around it. Applications are nested in their
        // bookmark, so the list has a last entry by the time one is met.
        if (In.name() == u"bookmark")
            Entries.append({In.attributes().value(QLatin1StringView("href")).toString(), In.attributes().value(QLatin1StringView("visited")).toString(), {}});
        else if (In.name() == u"application")
            Entries.last().Counts[In.attributes().value(QLatin1StringView("name")).toString()] = In.attributes().value(QLatin1StringView("count")).toInt();
    }
    // The loop also ends on a parse error, so without this check a damaged list would pass for a
    // short one.
    EXPECT_FALSE(In.hasError()) << In.errorString().toStdString() << "\n" << Xml.toStdString();
    return Entries;
}

// Fixed times in UTC, so the stored stamps can be compared as exact text in any time zone.
const QDateTime First(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
const QDateTime Later(QDate(2026, 2, 3), QTime(4, 5, 6), Qt::UTC);

TEST_F(RecentDocumentsTest, AddsAndRefreshesEntries) {
    const QString List = PathOf("recently-used.xbel");
    const QString App = QCoreApplication::applicationName();
    ASSERT_TRUE(AddToRecentDocsIn(PathOf("a b.txt"), List, First));
    ASSERT_TRUE(AddToRecentDocsIn(PathOf("c.txt"), List, First));
    // The same path again must refresh its entry in place: still two entries, the first with a
    // count of 2 and the later time, while c.txt keeps 1 and its first time.
    ASSERT_TRUE(AddToRecentDocsIn(PathOf("a b.txt"), List, Later));

    const QList<TEntry> Entries = EntriesOf(Contents("recently-used.xbel"));
    ASSERT_EQ(Entries.size(), 2);
    // The href is a URL, so the space in the name is stored as %20.
    EXPECT_EQ(Entries[0].Href, "file://" + PathOf("a%20b.txt"));
    EXPECT_EQ(Entries[0].Visited, "2026-02-03T04:05:06.000Z");
    EXPECT_EQ(Entries[0].Counts.value(App), 2);
    EXPECT_EQ(Entries[1].Counts.value(App), 1);
    EXPECT_EQ(Entries[1].Visited, "2026-01-02T03:04:05.000Z");
}

TEST_F(RecentDocumentsTest, KeepsOtherProgramsEntriesAndRefusesABrokenList) {
    // An entry made by another program, with its own count and a MIME type that must survive the
    // rewriting.
    const QByteArray Foreign =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<xbel version=\"1.0\" xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
        "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <bookmark href=\"file:///x/other.txt\" added=\"2020-01-01T00:00:00Z\" modified=\"2020-01-01T00:00:00Z\" "
        "visited=\"2020-01-01T00:00:00Z\">\n"
        "    <info><metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"text/plain\"/>\n"
        "      <bookmark:applications><bookmark:application name=\"viewer\" exec=\"'viewer %u'\" "
        "modified=\"2020-01-01T00:00:00Z\" count=\"7\"/></bookmark:applications>\n"
        "    </metadata></info>\n  </bookmark>\n</xbel>\n";
    const QString List = MakeFile("recently-used.xbel", Foreign);
    const QString App = QCoreApplication::applicationName();
    ASSERT_TRUE(AddToRecentDocsIn("/x/other.txt", List, Later));
    // The first call adds this program beside "viewer" with a count of 1 and the second raises it
    // to 2; the viewer's 7 stays, and no second bookmark appears.
    ASSERT_TRUE(AddToRecentDocsIn("/x/other.txt", List, Later));

    const QByteArray Written = Contents("recently-used.xbel");
    const QList<TEntry> Entries = EntriesOf(Written);
    ASSERT_EQ(Entries.size(), 1);
    EXPECT_EQ(Entries[0].Counts.value("viewer"), 7);
    EXPECT_EQ(Entries[0].Counts.value(App), 2);
    EXPECT_TRUE(Written.contains("added=\"2020-01-01T00:00:00Z\""));
    EXPECT_TRUE(Written.contains("<mime:mime-type type=\"text/plain\"/>"));

    // A list cut off inside a tag cannot be parsed. The call must report failure and leave the
    // bytes as they were, since writing a new list would lose the entries of other programs.
    MakeFile("recently-used.xbel", "<xbel><bookmark href=");
    EXPECT_FALSE(AddToRecentDocsIn("/x/new.txt", List, Later));
    EXPECT_EQ(Contents("recently-used.xbel"), "<xbel><bookmark href=");
}

} // namespace
