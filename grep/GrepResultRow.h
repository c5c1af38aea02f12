#pragma once
// One row the grep run hands to the result grid: a hit (line from 1, text, column from 1 in Shift-JIS
// bytes) or a message about a whole file (line -1, column 0; marker "1" for a failure, drawn red).
// A hit found by the search keeps its line as the search's Shift-JIS bytes in a buffer shared by the
// hits of its file; the wide text is made only where it is shown, measured or written out.
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TGrepHit;

// The lines of one file's hits, one after another, in Shift-JIS with every tab as four blanks.
using TGrepHitLines = std::shared_ptr<const std::string>;

struct TGrepResultRow {
    QString Path;
    int Line = -1;
    QString Text; // a message, or a hit given as wide text; empty when the hit's bytes are in Lines
    int Column = 0;
    QString Marker;
    TGrepHitLines Lines;
    std::uint32_t LineStart = 0;
    std::uint32_t LineLength = 0;

    static TGrepResultRow Message(const QString& Path, const QString& Text, bool Failure) {
        TGrepResultRow row;
        row.Path = Path;
        row.Text = Text;
        row.Marker = Failure ? QStringLiteral("1") : QString();
        return row;
    }
    // The hit's line bytes; empty for a row without them.
    std::string_view LineBytes() const {
        return Lines ? std::string_view(*Lines).substr(LineStart, LineLength) : std::string_view();
    }
    // The text the grid shows: Text, or the line bytes as wide text.
    QString DisplayText() const;
};

// The rows of a file's hits, their lines in one shared buffer.
std::vector<TGrepResultRow> HitRows(const QString& Path, const std::vector<TGrepHit>& Hits);
