#pragma once
// The per-file memory of caret positions and bookmarks: an INI file with one section per document,
// named by the document's full path (UTF-7, compared exactly, so names that differ only by case are
// two documents), holding Row, Col, TopRow, TopCol and Bookmarks (ten rows as comma text, -1 for a
// bookmark not set).
//
// The file comes from disk and may be damaged: a value that is no number reads as its default, a file
// that cannot be read at all gives defaults everywhere and is never overwritten. Every write replaces
// the whole file at once through a temporary file; the most recently written kCaretHistoryLimit
// documents are kept, older ones are dropped.
#include <QString>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TMemIniFileW;

inline constexpr int kCaretHistoryLimit = 1000;
inline constexpr int kBookmarkCount = 10;

struct TCaretPosition {
    int Row = 0, Col = 0, TopRow = 0, TopCol = 0;
    bool operator==(const TCaretPosition&) const = default;
};

// The row of bookmark 0 to 9; -1 when the bookmark is not set.
using TBookmarkRows = std::array<int, kBookmarkCount>;
TBookmarkRows NoBookmarks();
std::string BookmarkText(const TBookmarkRows& Rows);
// Ten rows from comma text; missing or unreadable entries are -1, extra ones are ignored.
TBookmarkRows ParseBookmarkText(std::string_view Text);

class TCaretHistoryFile {
public:
    // Reads the file when it exists.
    explicit TCaretHistoryFile(const QString& FileName);
    ~TCaretHistoryFile();
    TCaretHistoryFile(const TCaretHistoryFile&) = delete;
    TCaretHistoryFile& operator=(const TCaretHistoryFile&) = delete;

    const QString& FileName() const { return FFileName; }
    // False when the file exists but could not be read: reads give defaults, writes fail.
    bool Usable() const { return FIni != nullptr; }

    TCaretPosition ReadPosition(const QString& Path) const;
    TBookmarkRows ReadBookmarks(const QString& Path) const;
    // Store the values under the document and write the file; false when nothing was written.
    bool WritePosition(const QString& Path, const TCaretPosition& Position);
    bool WriteBookmarks(const QString& Path, const TBookmarkRows& Rows);

    // The documents the file remembers, oldest first.
    int DocumentCount() const;

private:
    // The section of the document made the newest, the values set, the oldest beyond the limit
    // dropped, the file written.
    bool Store(const QString& Path, const std::vector<std::pair<std::string, std::string>>& Values);

    QString FFileName;
    std::unique_ptr<TMemIniFileW> FIni;
};
