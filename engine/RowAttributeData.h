#pragma once
// The scanner state at the start of a display row, and the part of a token scanner that the row
// store drives when it brings those states up to date.
#include "engine/DataString.h"

#include <cstddef>
#include <string>

class TRowAttributeStringList;

struct TRowAttributeData {
    unsigned char RowAttribute = 0;     // 0 line end follows, 1 wraps on, 2 last row without line end
    unsigned char PrevRowAttribute = 0; // attribute of the row before
    int BracketIndex = -1;              // -1 none, 0-13 an open bracket item, -2 not scanned yet
    int ElementIndex = 0;
    int WrappedLength = 0; // bytes of this row that belong to a token from the row before
    int AuxState = 0;
    unsigned char WrappedKind = 0; // kind of that token; 0 none
    unsigned char SubState = 0;
    TDataString DataString;

    // The state of a row that has not been scanned.
    static TRowAttributeData Unscanned() {
        TRowAttributeData data;
        data.BracketIndex = -2;
        return data;
    }

    // Equal in every field that a scan computes (the row's own attribute is not one of them).
    bool SameScanState(const TRowAttributeData& other) const {
        return PrevRowAttribute == other.PrevRowAttribute && BracketIndex == other.BracketIndex &&
               ElementIndex == other.ElementIndex && WrappedLength == other.WrappedLength &&
               AuxState == other.AuxState && WrappedKind == other.WrappedKind && SubState == other.SubState &&
               DataString == other.DataString;
    }
};

// Computes, row after row, the state at the start of the next row. On entry Data is the state at
// the start of row Index with RowAttribute set to that row's own attribute; on exit it is the state
// at the start of row Index + 1.
class TRowScanner {
public:
    virtual ~TRowScanner() = default;
    virtual void UpdateRowAttributeData(int Index, const TRowAttributeStringList& Rows,
                                        TRowAttributeData& Data) = 0;
    // True when the state at the start of every row that follows a line end is the state at the start
    // of the text: a row's state then needs no scan of the lines above its own.
    virtual bool LinesStartFresh() const { return false; }
    // The rows after row Index that its scan reads, all of them rows of its line, each starting within
    // kReadAheadReach bytes past the row.
    virtual int RowsReadAhead(const TRowAttributeStringList& /*Rows*/, int /*Index*/) const { return 0; }
    static constexpr std::size_t kReadAheadReach = 1024;
};
