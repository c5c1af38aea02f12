/*
 * Implements a list of strings, each with an object pointer, that can keep itself sorted. While
 * the list is sorted, Find searches by halves, so the items must stay in CompareStrings order:
 * AddObject lets Find choose the place, and Put and Insert are refused. Methods that alter items
 * end in Changed, which tells OnChange unless an update is open.
 */
#include "platform/TStringList.h"

#include <algorithm>

template <class S> const typename TStringListT<S>::TItem& TStringListT<S>::Item(int Index) const {
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)];
}

template <class S> void TStringListT<S>::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count())
        RaiseListIndexError(Index);
}

template <class S> void TStringListT<S>::CheckUnsorted() const {
    if (FSorted)
        throw EStringListError("A sorted list does not allow this operation");
}

// A new string could break the sort order, so a sorted list refuses it; PutObject needs no such
// check, as the object plays no part in the order.
template <class S> void TStringListT<S>::Put(int Index, const S& Value) {
    CheckUnsorted();
    CheckIndex(Index);
    FItems[static_cast<std::size_t>(Index)].String = Value;
    Changed();
}

template <class S> void TStringListT<S>::Insert(int Index, const S& Value) {
    CheckUnsorted();
    InsertItem(Index, Value, nullptr);
}

// Makes no check for a sorted list, because AddSorted comes through here with the place Find gave
// it; other callers must check first. An Index equal to Count() is valid and appends.
template <class S> void TStringListT<S>::InsertItem(int Index, const S& Value, void* Object) {
    if (Index < 0 || Index > Count())
        RaiseListIndexError(Index);
    FItems.insert(FItems.begin() + Index, TItem{Value, Object});
    Changed();
}

template <class S> void TStringListT<S>::Delete(int Index) {
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
    Changed();
}

template <class S> void TStringListT<S>::Clear() {
    if (FItems.empty())
        return;
    FItems.clear();
    Changed();
}

template <class S> void TStringListT<S>::PutObject(int Index, void* Object) {
    CheckIndex(Index);
    FItems[static_cast<std::size_t>(Index)].Object = Object;
    Changed();
}

template <class S> int TStringListT<S>::Add(const S& Value) {
    return AddObject(Value, nullptr);
}

template <class S> int TStringListT<S>::AddObject(const S& Value, void* Object) {
    if (FSorted)
        return AddSorted(Value, Object);
    const int index = Count();
    InsertItem(index, Value, Object);
    return index;
}

// When duplicates are neither ignored nor an error, the new item goes before its equals: adding b
// to a, b, b puts it at index 1. With dupIgnore the index of the present item is returned, and its
// object stays as it was.
template <class S> int TStringListT<S>::AddSorted(const S& Value, void* Object) {
    int index = 0;
    if (Find(Value, index)) {
        if (FDuplicates == dupIgnore)
            return index;
        if (FDuplicates == dupError)
            throw EStringListError("The list does not allow duplicates");
    }
    InsertItem(index, Value, Object);
    return index;
}

template <class S> int TStringListT<S>::IndexOf(const S& Value) const {
    int index = 0;
    return Find(Value, index) ? index : -1;
}

// On a miss Index still tells where the value belongs: the insertion place in a sorted list,
// Count() in an unsorted one. Among equal strings the first is found.
template <class S> bool TStringListT<S>::Find(const S& Value, int& Index) const {
    if (!FSorted) {
        const auto it = std::find_if(FItems.begin(), FItems.end(), [&](const TItem& item) {
            return CompareStrings(item.String, Value) == 0;
        });
        Index = static_cast<int>(it - FItems.begin());
        return it != FItems.end();
    }
    const auto it =
        std::lower_bound(FItems.begin(), FItems.end(), Value, [&](const TItem& item, const S& value) {
            return CompareStrings(item.String, value) < 0;
        });
    Index = static_cast<int>(it - FItems.begin());
    return it != FItems.end() && CompareStrings(it->String, Value) == 0;
}

template <class S> void TStringListT<S>::Sort() {
    if (FItems.size() < 2)
        return;
    // The sort is stable, so strings that compare equal keep their order, and each object moves
    // with its string.
    std::stable_sort(FItems.begin(), FItems.end(),
                     [&](const TItem& a, const TItem& b) { return CompareStrings(a.String, b.String) < 0; });
    Changed();
}

template <class S> void TStringListT<S>::SetSorted(bool Value) {
    // A list already sorted is not sorted again. Switching sorting off leaves the items where they
    // are.
    if (Value && !FSorted)
        Sort();
    FSorted = Value;
}

template <class S> void TStringListT<S>::SetCaseSensitive(bool Value) {
    if (Value == FCaseSensitive)
        return;
    // Set before the sort, so that the items are ordered under the new setting and Find's search
    // by halves stays valid.
    FCaseSensitive = Value;
    if (FSorted)
        Sort();
}

template <class S> void TStringListT<S>::SetUpdateState(bool Updating) {
    if (!Updating)
        Changed();
}

template <class S> void TStringListT<S>::Changed() {
    if (this->UpdateCount() == 0 && OnChange)
        OnChange();
}

// The method bodies are in this file only, so the two string types the programs can use are
// instantiated here; another type needs its own line.
template class TStringListT<std::string>;
template class TStringListT<QString>;
