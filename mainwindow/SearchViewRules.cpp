/*
 * Each result depends on the arguments alone, with no shared state or call order.
 */
#include "mainwindow/SearchViewRules.h"

// Passing kSimpleBookmarkMark, 14, would give 4, the mark of bookmark 4.
int BookmarkRowMark(int Bookmark) { return Bookmark % 10; }

QString QuickFindListText(const QString& HistoryEntry) {
    QString Text = HistoryEntry;
    return Text.replace(QStringLiteral(">\\<"), QStringLiteral(","));
}

TWrapChoice WrapChoice(bool WordWrap, bool AutoWrap) {
    // With WordWrap off, AutoWrap has no effect.
    if (!WordWrap)
        return TWrapChoice::None;
    return AutoWrap ? TWrapChoice::Auto : TWrapChoice::Bytes;
}

QString MacroCaption(const QString& Title, bool Recording) {
    return Recording ? Title + QStringLiteral(" - 記録中") : Title;
}
