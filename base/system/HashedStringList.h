#pragma once
// A byte-string list with hashed lookups: one index on whole lines (IndexOf) and one on the names
// before "=" (IndexOfName). Both are built on the first lookup after a change. When a line or a name
// occurs twice, the lookup finds the later one. A list that is not case-sensitive folds the ASCII
// letters of lines and names, never the second byte of a double-byte character. Sort, SetSorted and
// SetCaseSensitive must be called on this class, not through a TStringList, so that the indexes follow.
#include "platform/TStringList.h"

#include <string>
#include <unordered_map>

class THashedStringList : public TStringList {
public:
    void Put(int Index, const std::string& Value) override;
    void Insert(int Index, const std::string& Value) override;
    void Delete(int Index) override;
    void Clear() override;
    int AddObject(const std::string& Value, void* Object) override;

    int IndexOf(const std::string& Value) const override;
    int IndexOfName(const std::string& Name) const;

    void Sort();
    void SetSorted(bool Value);
    void SetCaseSensitive(bool Value);

private:
    using TIndex = std::unordered_map<std::string, int>;
    std::string KeyOf(const std::string& Text) const;
    void Invalidate() { FIndexesValid = false; }
    void Rebuild() const;

    mutable TIndex FLines;
    mutable TIndex FNames;
    mutable bool FIndexesValid = false;
};
