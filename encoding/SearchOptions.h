#pragma once
// The extended search options of the document editors: a 16-bit set, bit n for option n.
#include <QFlags>

enum TMorvaExSearchOption : unsigned short {
    moMatchCase = 1 << 0,
    moRegexp = 1 << 1,
    moFuzzy = 1 << 2,
    moWholeWord = 1 << 3,
    moFindArea = 1 << 4,
    moFastReplace = 1 << 5,
    moEscSeq = 1 << 6,
    moNextEditor = 1 << 7,
    moSelectAreaSearch = 1 << 8,
};
Q_DECLARE_FLAGS(TMorvaExSearchOptions, TMorvaExSearchOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMorvaExSearchOptions)
