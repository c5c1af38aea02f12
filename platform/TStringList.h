#pragma once
// The string list: strings with an object pointer each, optionally kept sorted, with a choice of what
// a sorted list does with a duplicate, case-blind comparison by default, and a change notification.
// TStringList holds Shift-JIS byte strings, TTntStringList wide strings.
#include "platform/TStrings.h"

#include <functional>
#include <vector>

// What Add does, in a sorted list, with a string the list already holds.
enum TDuplicates { dupIgnore, dupAccept, dupError };

template <class S> class TStringListT : public TStringsT<S> {
public:
    int Count() const override { return static_cast<int>(FItems.size()); }
    S Get(int Index) const override { return Item(Index).String; }
    // The string at Index without a copy; raises as Get does.
    const S& StringAt(int Index) const {
        if (Index < 0 || static_cast<std::size_t>(Index) >= FItems.size())
            RaiseListIndexError(Index);
        return FItems[static_cast<std::size_t>(Index)].String;
    }
    // Raises in a sorted list: a string can only be added there, at its place.
    void Put(int Index, const S& Value) override;
    // Raises in a sorted list.
    void Insert(int Index, const S& Value) override;
    void Delete(int Index) override;
    void Clear() override;
    // The objects are not owned by the list.
    void* Objects(int Index) const override { return Item(Index).Object; }
    void PutObject(int Index, void* Object) override;

    // In a sorted list: the index of the string added, or of the one already there when duplicates are
    // ignored; raises when they are refused.
    int Add(const S& Value) override;
    int AddObject(const S& Value, void* Object) override;
    int IndexOf(const S& Value) const override;

    // True when the list holds Value; Index is then its first position, otherwise the position where it
    // would be added. Binary search in a sorted list; in an unsorted one a plain search, with Index the
    // end of the list when the string is missing.
    bool Find(const S& Value, int& Index) const;
    // Sorts the strings (with their objects); strings that compare equal keep their order.
    void Sort();

    bool Sorted() const { return FSorted; }
    // Turning sorting on sorts the list; duplicates already in it stay.
    void SetSorted(bool Value);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    bool CaseSensitive() const { return FCaseSensitive; }
    // A sorted list is sorted again under the new comparison.
    void SetCaseSensitive(bool Value);

    // Called after every change, or once when the last update closes.
    std::function<void()> OnChange;

protected:
    int CompareStrings(const S& A, const S& B) const override {
        return CompareListText(A, B, FCaseSensitive);
    }
    void SetUpdateState(bool Updating) override;

private:
    struct TItem {
        S String;
        void* Object = nullptr;
    };
    const TItem& Item(int Index) const;
    void CheckIndex(int Index) const;
    void CheckUnsorted() const;
    // Adds in order, or refuses the duplicate; the index of the string, or of its equal already there.
    int AddSorted(const S& Value, void* Object);
    void InsertItem(int Index, const S& Value, void* Object);
    void Changed();

    std::vector<TItem> FItems;
    bool FSorted = false;
    bool FCaseSensitive = false;
    TDuplicates FDuplicates = dupIgnore;
};

extern template class TStringListT<std::string>;
extern template class TStringListT<QString>;

using TStringList = TStringListT<std::string>;
using TTntStringList = TStringListT<QString>;
