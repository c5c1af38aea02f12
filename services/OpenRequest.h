#pragma once
// What an open asks for, and the open options a document page keeps until its load has ended.
#include "encoding/SearchOptions.h"

#include <QString>

#include <string>

// The kinds of open.
inline constexpr int kOpenOrdinary = 0;
inline constexpr int kOpenHandedOver = 1;      // a file handed over by "/H=" or "/S="
inline constexpr int kOpenFromComparePage = 88; // a document of a compare page split back into tabs

struct TOpenRequest {
    // A plain open of the file; an empty name opens a new empty document.
    TOpenRequest(QString FileName = {}) : File(std::move(FileName)) {}

    QString File;
    int Kind = kOpenOrdinary;
    bool ReadOnly = false;
    int Encoding = 9; // 9: the default opening encoding
    bool Jump = false;
    int Line = -1;
    bool ViewSource = false;
    std::string FindText; // Shift-JIS
    TMorvaExSearchOptions SearchOptions{};
    // The caret when no stored position is taken; -1 none.
    int Row = -1, Column = -1, TopRow = -1;
    int JumpColumn = -1;
};

// The row a jump to a (1-based) line goes to; -1 for no jump.
inline int JumpRow(int Line) { return Line < 0 ? -1 : Line > 0 ? Line - 1 : 0; }

struct TPageOpenOptions {
    int Kind = kOpenOrdinary;
    bool ViewSource = false;
    bool JumpPending = false;
    int JumpLine = -1, JumpColumn = -1;
    bool FindAfterLoad = false;
    std::string FindText;
    TMorvaExSearchOptions SearchOptions{};
};
