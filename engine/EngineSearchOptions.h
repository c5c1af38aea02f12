#pragma once
// The options of the engine's plain-text search: a 16-bit set, bit n for option n. The search reads
// the direction, case, whole-word, width, line-end and blank options; the replace and scope options
// are carried for the callers.
#include <QFlags>

enum TSearchOption : unsigned short {
    sfrDown = 1 << 0,
    sfrMatchCase = 1 << 1,
    sfrWholeWord = 1 << 2,
    sfrNoMatchZenkaku = 1 << 3,
    sfrReplace = 1 << 4,
    sfrReplaceAll = 1 << 5,
    sfrReplaceConfirm = 1 << 6,
    sfrIncludeCRLF = 1 << 7,
    sfrIncludeSpace = 1 << 8,
    sfrWholeFile = 1 << 9,
    sfrReplaceAllFile = 1 << 10,
    sfrRegexp = 1 << 11,
    sfrFuzzy = 1 << 12,
};
Q_DECLARE_FLAGS(TSearchOptions, TSearchOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TSearchOptions)
