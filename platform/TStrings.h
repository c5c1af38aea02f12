#pragma once
// The abstract list of strings that every string list of the program presents: indexed strings with an
// object pointer each, the comma text, the CR LF text and the "name=value" lines, built on a few
// primitives that each kind of list supplies. S is std::string for Shift-JIS byte text and QString for
// wide text.
#include <QString>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised on an index outside the list and on operations a list refuses.
class EStringListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The error raised for an index outside the list.
[[noreturn]] void RaiseListIndexError(int Index);

// How string lists compare their strings. Byte text compares unsigned bytes and, without case
// sensitivity, folds the ASCII letters only, never the second byte of a double-byte character; wide text
// compares UTF-16 units, folding case the way QString does. Returns <0, 0 or >0.
int CompareListText(const std::string& A, const std::string& B, bool CaseSensitive);
int CompareListText(const QString& A, const QString& B, bool CaseSensitive);
// Byte text with its ASCII letters folded as the comparison without case folds them: two texts compare
// equal without case exactly when their folds are equal.
std::string FoldListText(std::string_view Text);

template <class S> class TStringsT {
public:
    TStringsT() = default;
    TStringsT(const TStringsT&) = delete;
    TStringsT& operator=(const TStringsT&) = delete;
    virtual ~TStringsT() = default;

    // The primitives of a list. Get, Put, Delete and the object accessors raise EStringListError for an
    // index outside 0..Count-1, Insert for one outside 0..Count.
    virtual int Count() const = 0;
    virtual S Get(int Index) const = 0;
    virtual void Put(int Index, const S& Value) = 0;
    virtual void Insert(int Index, const S& Value) = 0;
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;
    // A list that keeps no objects answers null and ignores the pointer.
    virtual void* Objects(int Index) const;
    virtual void PutObject(int Index, void* Object);

    // Adds at the end (a sorted list adds in order) and returns the index of the string.
    virtual int Add(const S& Value);
    virtual int AddObject(const S& Value, void* Object);
    void AddStrings(const TStringsT& Source);
    // Replaces the contents by the strings and objects of Source.
    void Assign(const TStringsT& Source);
    S Strings(int Index) const { return Get(Index); }

    // Index of the first string equal to Value under CompareStrings, or -1.
    virtual int IndexOf(const S& Value) const;

    // Every line followed by CR LF.
    virtual S Text() const;
    // The lines of Value, split at CR, LF or CR LF; a last line without a line end counts.
    virtual void SetText(const S& Value);

    // The strings separated by commas; a string that holds a blank, a control character, a comma or a
    // double quote is put in double quotes with its double quotes doubled; a list of one empty string
    // gives "".
    S CommaText() const;
    // Items are separated by commas or by blanks and control characters outside double quotes; a quoted
    // item may hold any of them, with a double quote written twice. A comma at the very end adds an
    // empty item.
    void SetCommaText(const S& Value);

    // The "name=value" view of the lines: a name is the text before the first "=", compared as the list
    // compares its strings.
    S Names(int Index) const;
    S ValueFromIndex(int Index) const;
    int IndexOfName(const S& Name) const;
    S Values(const S& Name) const;
    // Sets the value of the first line of Name, adding a line when there is none; an empty value
    // deletes the line. A sorted list refuses to change a line in place (see TStringListT::Put).
    void SetValue(const S& Name, const S& Value);

    // Bulk changes: while updates are open, change notifications are held back; the last EndUpdate
    // reports one change.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

protected:
    virtual int CompareStrings(const S& A, const S& B) const { return CompareListText(A, B, false); }
    // Called with true when the first update opens and with false when the last one closes.
    virtual void SetUpdateState(bool Updating);

private:
    int FUpdateCount = 0;
};

extern template class TStringsT<std::string>;
extern template class TStringsT<QString>;

using TStrings = TStringsT<std::string>;
