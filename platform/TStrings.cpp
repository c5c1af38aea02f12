/*
 * Implements the list algorithms once for byte text and wide text, on top of the virtual
 * primitives that a concrete list supplies. Small overloaded helpers hide the difference between
 * the two string types, so positions count bytes in one and UTF-16 units in the other. Operations
 * that add or replace many strings hold an update open, and the count kept by BeginUpdate and
 * EndUpdate folds nested calls into one. The name=value functions rest on the first "=" of a line
 * and on CompareStrings.
 */
#include "platform/TStrings.h"

#include "platform/Cp932.h"

#include <algorithm>

namespace {

// The few operations the list algorithms need, for byte text and for wide text.
std::size_t Size(const std::string& Text) {
    return Text.size();
}
std::size_t Size(const QString& Text) {
    return static_cast<std::size_t>(Text.size());
}

unsigned UnitAt(const std::string& Text, std::size_t Index) {
    return static_cast<unsigned char>(Text[Index]);
}
unsigned UnitAt(const QString& Text, std::size_t Index) {
    return Text[static_cast<qsizetype>(Index)].unicode();
}

std::string Mid(const std::string& Text, std::size_t Pos, std::size_t Len) {
    return Text.substr(Pos, Len);
}
QString Mid(const QString& Text, std::size_t Pos, std::size_t Len) {
    return Text.mid(static_cast<qsizetype>(Pos), static_cast<qsizetype>(Len));
}
template <class S> S Tail(const S& Text, std::size_t Pos) {
    return Mid(Text, Pos, Size(Text) - Pos);
}

template <class S> S Ascii(const char* Text);
template <> std::string Ascii(const char* Text) {
    return Text;
}
template <> QString Ascii(const char* Text) {
    return QString::fromLatin1(Text);
}

// Position of the first unit Unit, or the size of Text.
template <class S> std::size_t FindUnit(const S& Text, unsigned Unit) {
    std::size_t i = 0;
    while (i < Size(Text) && UnitAt(Text, i) != Unit)
        ++i;
    return i;
}

// All four lie below 0x40, where Shift-JIS has no trail byte, so a scan byte by byte cannot
// mistake half of a double-byte character for one of them.
constexpr unsigned kComma = ',';
constexpr unsigned kQuote = '"';
constexpr unsigned kBlank = ' ';
constexpr unsigned kNameSeparator = '=';

template <class S> bool NeedsQuotes(const S& Item) {
    for (std::size_t i = 0; i < Size(Item); ++i) {
        const unsigned c = UnitAt(Item, i);
        if (c <= kBlank || c == kQuote || c == kComma)
            return true;
    }
    return false;
}

// Each double quote is copied together with the text before it and then written once more: a"b
// becomes "a""b".
template <class S> S Quoted(const S& Item) {
    const S quote = Ascii<S>("\"");
    S result = quote;
    std::size_t start = 0;
    for (std::size_t i = 0; i < Size(Item); ++i) {
        if (UnitAt(Item, i) == kQuote) {
            result += Mid(Item, start, i + 1 - start);
            result += quote;
            start = i + 1;
        }
    }
    result += Tail(Item, start);
    result += quote;
    return result;
}

// Reads the quoted item that starts at Pos (on its opening quote) and leaves Pos after its closing
// quote. An item whose closing quote is missing runs to the end of the text.
template <class S> S ReadQuoted(const S& Text, std::size_t& Pos) {
    S item;
    std::size_t start = ++Pos;
    while (Pos < Size(Text)) {
        if (UnitAt(Text, Pos) == kQuote) {
            // A quote followed by another stands for one: the first is copied, both are skipped.
            // For "a""b" the item grows to a" and then to a"b.
            if (Pos + 1 >= Size(Text) || UnitAt(Text, Pos + 1) != kQuote)
                break;
            item += Mid(Text, start, Pos + 1 - start);
            Pos += 2;
            start = Pos;
        } else {
            ++Pos;
        }
    }
    item += Mid(Text, start, Pos - start);
    if (Pos < Size(Text))
        ++Pos;
    return item;
}

// Holds an update of the list open for the life of the scope, also when an operation raises.
template <class S> class UpdateScope {
public:
    explicit UpdateScope(TStringsT<S>& List) : FList(List) { FList.BeginUpdate(); }
    ~UpdateScope() { FList.EndUpdate(); }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    TStringsT<S>& FList;
};

int Sign(int Value) {
    return (Value > 0) - (Value < 0);
}

// Folding goes to lower case, which also sets the order: "_" (0x5F) sorts before the letters of
// either case.
unsigned char FoldAscii(unsigned char C) {
    return C >= 'A' && C <= 'Z' ? static_cast<unsigned char>(C + 32) : C;
}

} // namespace

void RaiseListIndexError(int Index) {
    throw EStringListError("リストのインデックスが範囲を超えています (" + std::to_string(Index) + ")");
}

int CompareListText(const std::string& A, const std::string& B, bool CaseSensitive) {
    if (CaseSensitive)
        return Sign(A.compare(B));
    const std::size_t n = std::min(A.size(), B.size());
    bool trail = false;
    for (std::size_t i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(A[i]);
        const auto b = static_cast<unsigned char>(B[i]);
        // Up to here both strings are equal but for the case of ASCII letters, so a trail byte of one
        // is a trail byte of the other.
        const unsigned char fa = trail ? a : FoldAscii(a);
        // Folding a trail byte would make different characters equal: ア is 0x83 0x41 and ヂ is 0x83
        // 0x61.
        const unsigned char fb = trail ? b : FoldAscii(b);
        if (fa != fb)
            return fa < fb ? -1 : 1;
        // A trail byte may itself lie in the lead range, so it must not start another pair.
        trail = !trail && cp932::IsLeadByte(a);
    }
    // n is the shorter length, so at most one term is 1: "ab" against "abc" gives 0 - 1 = -1.
    return Sign(static_cast<int>(A.size() > n) - static_cast<int>(B.size() > n));
}

std::string FoldListText(std::string_view Text) {
    std::string folded(Text);
    bool trail = false;
    for (char& c : folded) {
        // The byte is taken before c is overwritten, and the lead test walks as in
        // CompareListText; the two must stay in step.
        const auto byte = static_cast<unsigned char>(c);
        if (!trail)
            c = static_cast<char>(FoldAscii(byte));
        trail = !trail && cp932::IsLeadByte(byte);
    }
    return folded;
}

int CompareListText(const QString& A, const QString& B, bool CaseSensitive) {
    return Sign(QString::compare(A, B, CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive));
}

template <class S> void* TStringsT<S>::Objects(int) const {
    return nullptr;
}

template <class S> void TStringsT<S>::PutObject(int, void*) {}

template <class S> int TStringsT<S>::Add(const S& Value) {
    const int index = Count();
    Insert(index, Value);
    return index;
}

template <class S> int TStringsT<S>::AddObject(const S& Value, void* Object) {
    const int index = Add(Value);
    PutObject(index, Object);
    return index;
}

template <class S> void TStringsT<S>::AddStrings(const TStringsT& Source) {
    UpdateScope<S> update(*this);
    // The count is fixed before the loop, so a list added to itself does not chase its own growing
    // end.
    const int count = Source.Count();
    for (int i = 0; i < count; ++i)
        AddObject(Source.Get(i), Source.Objects(i));
}

template <class S> void TStringsT<S>::Assign(const TStringsT& Source) {
    // Clear would otherwise empty the source before it is copied.
    if (&Source == this)
        return;
    UpdateScope<S> update(*this);
    Clear();
    AddStrings(Source);
}

template <class S> int TStringsT<S>::IndexOf(const S& Value) const {
    const int count = Count();
    for (int i = 0; i < count; ++i)
        if (CompareStrings(Get(i), Value) == 0)
            return i;
    return -1;
}

template <class S> S TStringsT<S>::Text() const {
    const S lineEnd = Ascii<S>("\r\n");
    S result;
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        result += Get(i);
        result += lineEnd;
    }
    return result;
}

template <class S> void TStringsT<S>::SetText(const S& Value) {
    UpdateScope<S> update(*this);
    Clear();
    const std::size_t n = Size(Value);
    std::size_t start = 0;
    // A CR and an LF directly after it are consumed as one line end: "a\r\n\r\nb" gives a, an
    // empty string and b. A line end at the very end adds no empty string, and empty text leaves
    // the list empty.
    while (start < n) {
        std::size_t end = start;
        while (end < n && UnitAt(Value, end) != '\r' && UnitAt(Value, end) != '\n')
            ++end;
        Add(Mid(Value, start, end - start));
        if (end < n && UnitAt(Value, end) == '\r')
            ++end;
        if (end < n && UnitAt(Value, end) == '\n')
            ++end;
        start = end;
    }
}

template <class S> S TStringsT<S>::CommaText() const {
    const int count = Count();
    // An empty result would be read back by SetCommaText as a list with no strings.
    if (count == 1 && Get(0) == S())
        return Ascii<S>("\"\"");
    const S comma = Ascii<S>(",");
    S result;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            result += comma;
        const S item = Get(i);
        result += NeedsQuotes(item) ? Quoted(item) : item;
    }
    return result;
}

template <class S> void TStringsT<S>::SetCommaText(const S& Value) {
    UpdateScope<S> update(*this);
    Clear();
    const std::size_t n = Size(Value);
    const auto isBlank = [&](std::size_t i) { return UnitAt(Value, i) <= kBlank; };
    std::size_t pos = 0;
    while (pos < n && isBlank(pos))
        ++pos;
    // Each pass reads one item and then at most one comma: "a b,,c," gives a, b, an empty item, c
    // and an empty item. After a quoted item no separator is required, so "x"y gives two items.
    while (pos < n) {
        if (UnitAt(Value, pos) == kQuote) {
            Add(ReadQuoted(Value, pos));
        } else {
            const std::size_t start = pos;
            while (pos < n && !isBlank(pos) && UnitAt(Value, pos) != kComma)
                ++pos;
            Add(Mid(Value, start, pos - start));
        }
        while (pos < n && isBlank(pos))
            ++pos;
        if (pos < n && UnitAt(Value, pos) == kComma) {
            // Only a comma in the last position counts here; with a blank after it, as in "a, ",
            // no empty item is added.
            if (pos + 1 == n)
                Add(S());
            do
                ++pos;
            while (pos < n && isBlank(pos));
        }
    }
}

template <class S> S TStringsT<S>::Names(int Index) const {
    const S line = Get(Index);
    const std::size_t separator = FindUnit(line, kNameSeparator);
    return separator < Size(line) ? Mid(line, 0, separator) : S();
}

template <class S> S TStringsT<S>::ValueFromIndex(int Index) const {
    const S line = Get(Index);
    const std::size_t separator = FindUnit(line, kNameSeparator);
    return separator < Size(line) ? Tail(line, separator + 1) : S();
}

template <class S> int TStringsT<S>::IndexOfName(const S& Name) const {
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        const S line = Get(i);
        const std::size_t separator = FindUnit(line, kNameSeparator);
        // Lines without "=" have no name and are passed over, whereas "=x" is found under the
        // empty name.
        if (separator < Size(line) && CompareStrings(Mid(line, 0, separator), Name) == 0)
            return i;
    }
    return -1;
}

template <class S> S TStringsT<S>::Values(const S& Name) const {
    const int index = IndexOfName(Name);
    return index >= 0 ? ValueFromIndex(index) : S();
}

template <class S> void TStringsT<S>::SetValue(const S& Name, const S& Value) {
    const int index = IndexOfName(Name);
    if (Value == S()) {
        if (index >= 0)
            Delete(index);
        return;
    }
    // The line is built from the name as passed, so under a comparison without case, replacing
    // "Color=1" through "color" changes the stored spelling too.
    S line = Name;
    line += Ascii<S>("=");
    line += Value;
    if (index >= 0)
        Put(index, line);
    else
        Add(line);
}

template <class S> void TStringsT<S>::BeginUpdate() {
    // The count is already 1 when the hook runs here, and already 0 when EndUpdate calls it, so
    // UpdateCount shows the hook the new state.
    if (FUpdateCount++ == 0)
        SetUpdateState(true);
}

template <class S> void TStringsT<S>::EndUpdate() {
    // A surplus call is ignored, so the count does not go below zero.
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount == 0)
        SetUpdateState(false);
}

template <class S> void TStringsT<S>::SetUpdateState(bool) {}

// The header declares these two instantiations extern, so the bodies are compiled here; another
// string type would need the helpers above and a line here.
template class TStringsT<std::string>;
template class TStringsT<QString>;
