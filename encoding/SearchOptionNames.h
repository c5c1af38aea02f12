#pragma once
// The search options under the names settings streams give them: the option set is stored as the set
// of these identifiers.
#include "encoding/SearchOptions.h"

#include <QObject>

class TSearchOptionNames {
    Q_GADGET
public:
    enum TOption : unsigned short {
        moMatchCase = ::moMatchCase,
        moRegexp = ::moRegexp,
        moFuzzy = ::moFuzzy,
        moWholeWord = ::moWholeWord,
        moFindArea = ::moFindArea,
        moFastReplace = ::moFastReplace,
        moEscSeq = ::moEscSeq,
        moNextEditor = ::moNextEditor,
        moSelectAreaSearch = ::moSelectAreaSearch,
    };
    Q_DECLARE_FLAGS(TOptions, TOption)
    Q_FLAG(TOptions)

    static TOptions Named(TMorvaExSearchOptions Options) { return TOptions(QFlag(Options.toInt())); }
    static TMorvaExSearchOptions Plain(TOptions Options) { return TMorvaExSearchOptions(QFlag(Options.toInt())); }
};
