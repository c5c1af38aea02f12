#pragma once
// Small rules of the Search, View and Tools commands that need no window.
#include <QString>

// Bookmarks 1 to 9 are the editor's row marks 1 to 9 and bookmark 10 is row mark 0; the simple
// bookmark is row mark 14, apart from all ten.
inline constexpr int kSimpleBookmarkMark = 14;
int BookmarkRowMark(int Bookmark);

// A find-history entry as the quick-find list shows it: the history's ">\<" stands for ",".
QString QuickFindListText(const QString& HistoryEntry);

// Which temporary-wrap command is checked for an editor's wrapping.
enum class TWrapChoice { None, Auto, Bytes };
TWrapChoice WrapChoice(bool WordWrap, bool AutoWrap);

// The main window's caption while a key macro is recorded, and otherwise.
QString MacroCaption(const QString& Title, bool Recording);
