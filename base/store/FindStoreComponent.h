#pragma once
// The stored holder of the current find text and search options, shared by the editor windows.
// Callers keep in Tag the handle of the editor window that last set the values.
#include "engine/EngineSearchOptions.h"
#include "encoding/SearchOptionNames.h"
#include "engine/StoreComponent.h"

#include <functional>
#include <string>

// The engine's search options under the names the stream gives them.
class TEngineSearchOptionNames {
    Q_GADGET
public:
    enum TOption : unsigned short {
        sfrDown = ::sfrDown,
        sfrMatchCase = ::sfrMatchCase,
        sfrWholeWord = ::sfrWholeWord,
        sfrNoMatchZenkaku = ::sfrNoMatchZenkaku,
        sfrReplace = ::sfrReplace,
        sfrReplaceAll = ::sfrReplaceAll,
        sfrReplaceConfirm = ::sfrReplaceConfirm,
        sfrIncludeCRLF = ::sfrIncludeCRLF,
        sfrIncludeSpace = ::sfrIncludeSpace,
        sfrWholeFile = ::sfrWholeFile,
        sfrReplaceAllFile = ::sfrReplaceAllFile,
        sfrRegexp = ::sfrRegexp,
        sfrFuzzy = ::sfrFuzzy,
    };
    Q_DECLARE_FLAGS(TOptions, TOption)
    Q_FLAG(TOptions)
};

class TFindStoreComponent : public TStoreComponent {
    Q_OBJECT
    Q_PROPERTY(QByteArray FindString READ StoredFindString WRITE SetStoredFindString)
    Q_PROPERTY(TEngineSearchOptionNames::TOptions SearchOptions READ StoredSearchOptions WRITE SetStoredSearchOptions)
    Q_PROPERTY(TSearchOptionNames::TOptions ExSearchOptions READ StoredExSearchOptions WRITE SetStoredExSearchOptions)
public:
    explicit TFindStoreComponent(QObject* Owner = nullptr) : TStoreComponent(Owner) {}

    // Shift-JIS.
    const std::string& FindString() const { return FFindString; }
    void SetFindString(const std::string& Value);
    TSearchOptions SearchOptions() const { return FSearchOptions; }
    // Only stores: no event.
    void SetSearchOptions(TSearchOptions Value) { FSearchOptions = Value; }
    TMorvaExSearchOptions ExSearchOptions() const { return FExSearchOptions; }
    void SetExSearchOptions(TMorvaExSearchOptions Value);
    // Stores each value that differs, then fires OnFindStringChange once, changed or not.
    void SetSearchState(const std::string& Find, TSearchOptions Options, TMorvaExSearchOptions ExOptions);

    std::function<void(QObject* Sender)> OnFindStringChange;

private:
    QByteArray StoredFindString() const { return QByteArray::fromStdString(FFindString); }
    void SetStoredFindString(const QByteArray& Value) { SetFindString(Value.toStdString()); }
    TEngineSearchOptionNames::TOptions StoredSearchOptions() const {
        return TEngineSearchOptionNames::TOptions(QFlag(FSearchOptions.toInt()));
    }
    void SetStoredSearchOptions(TEngineSearchOptionNames::TOptions Value) {
        FSearchOptions = TSearchOptions(QFlag(Value.toInt()));
    }
    TSearchOptionNames::TOptions StoredExSearchOptions() const { return TSearchOptionNames::Named(FExSearchOptions); }
    void SetStoredExSearchOptions(TSearchOptionNames::TOptions Value) {
        SetExSearchOptions(TSearchOptionNames::Plain(Value));
    }
    void Fire();

    std::string FFindString;
    TSearchOptions FSearchOptions;
    TMorvaExSearchOptions FExSearchOptions;
};
