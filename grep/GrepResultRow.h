#pragma once
// One row the grep run hands to the result grid: a hit (line from 1, text, column from 1 in Shift-JIS
// bytes) or a message about a whole file (line -1, column 0; marker "1" for a failure, drawn red).
// A hit found by the search keeps its line as the search's Shift-JIS bytes; the wide text is made
// only where it is shown, measured or written out.
#include "grep/HitLineBlocks.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TGrepHit;

struct TGrepResultRow {
    QString Path;
    int Line = -1;
    QString Text; // a message, or a hit given as wide text
    int Column = 0;
    QString Marker;
    // A hit's line in Shift-JIS with every tab as four blanks, held by Lines (the hit lines of one
    // file share it); when it is not empty, Text is not used.
    std::string_view LineBytes;
    std::shared_ptr<const THitLines> Lines;
    // The sum of the line's advances as measured by TextWidthBy while the run went on, and how many of
    // its characters may be drawn wider than their advance says; -1 when it was not measured.
    int TextWidth = -1;
    int TextUnsure = -1;
    const void* TextWidthBy = nullptr;

    static TGrepResultRow Message(const QString& Path, const QString& Text, bool Failure) {
        TGrepResultRow row;
        row.Path = Path;
        row.Text = Text;
        row.Marker = Failure ? QStringLiteral("1") : QString();
        return row;
    }
    // The text the grid shows: Text, or the line bytes as wide text.
    QString DisplayText() const;
};

// Measures a hit's line on a worker thread: its width, or -1 when it cannot tell, and in the same
// pass into Unsure the number of its characters that may be drawn wider than their advance (-1 with
// the width); Source says which measure it was.
struct TGrepLineWidth {
    std::function<int(std::string_view SJIS, int& Unsure)> Measure;
    const void* Source = nullptr;
};

// The rows of a file's hits, their lines in one shared buffer, each measured by Width when it is set.
std::vector<TGrepResultRow> HitRows(const QString& Path, const std::vector<TGrepHit>& Hits,
                                    const TGrepLineWidth& Width = {});
