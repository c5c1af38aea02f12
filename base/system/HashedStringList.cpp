/*
 * Keeps two hash maps over the lines of a string list, so that finding a line or a name needs no
 * scan. Each changing method lets the base list do the work and then marks both maps stale. The
 * next IndexOf or IndexOfName rebuilds them in one pass, so a run of changes costs one rebuild.
 * The const lookups therefore write to the mutable maps.
 */
#include "base/system/HashedStringList.h"

#include "platform/Cp932.h"

namespace {

// ASCII letters upper-cased; the second byte of a double-byte character is left alone.
std::string FoldedText(const std::string& Text) {
    std::string folded = Text;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto c = static_cast<unsigned char>(folded[i]);
        // A trail byte can lie in the range of 'a' to 'z', so it is skipped with its lead byte:
        // 0x83 0x61 stays as it is. A lead byte at the very end has no partner and is kept.
        if (cp932::IsLeadByte(c) && i + 1 < folded.size())
            ++i;
        else if (c >= 'a' && c <= 'z')
            folded[i] = static_cast<char>(c - 'a' + 'A');
    }
    return folded;
}

} // namespace

void THashedStringList::Put(int Index, const std::string& Value) {
    TStringList::Put(Index, Value);
    Invalidate();
}

void THashedStringList::Insert(int Index, const std::string& Value) {
    TStringList::Insert(Index, Value);
    Invalidate();
}

void THashedStringList::Delete(int Index) {
    TStringList::Delete(Index);
    Invalidate();
}

void THashedStringList::Clear() {
    TStringList::Clear();
    Invalidate();
}

int THashedStringList::AddObject(const std::string& Value, void* Object) {
    const int index = TStringList::AddObject(Value, Object);
    Invalidate();
    return index;
}

void THashedStringList::Sort() {
    TStringList::Sort();
    Invalidate();
}

void THashedStringList::SetSorted(bool Value) {
    TStringList::SetSorted(Value);
    Invalidate();
}

// No line changes here, but the keys depend on the case setting, so the old maps would miss.
void THashedStringList::SetCaseSensitive(bool Value) {
    TStringList::SetCaseSensitive(Value);
    Invalidate();
}

std::string THashedStringList::KeyOf(const std::string& Text) const {
    return CaseSensitive() ? Text : FoldedText(Text);
}

void THashedStringList::Rebuild() const {
    FLines.clear();
    FNames.clear();
    // In list order, so that a later duplicate replaces the earlier one.
    for (int i = 0; i < Count(); ++i) {
        const std::string line = Get(i);
        FLines[KeyOf(line)] = i;
        // With case ignored, "a=1" and "A=2" give the line keys "A=1" and "A=2" but one name key
        // "A", which ends at index 1. A line without "=" gets no name, and "=x" has the empty
        // name.
        if (const auto equals = line.find('='); equals != std::string::npos)
            FNames[KeyOf(line.substr(0, equals))] = i;
    }
    FIndexesValid = true;
}

int THashedStringList::IndexOf(const std::string& Value) const {
    if (!FIndexesValid)
        Rebuild();
    const auto found = FLines.find(KeyOf(Value));
    return found == FLines.end() ? -1 : found->second;
}

int THashedStringList::IndexOfName(const std::string& Name) const {
    if (!FIndexesValid)
        Rebuild();
    const auto found = FNames.find(KeyOf(Name));
    return found == FNames.end() ? -1 : found->second;
}
