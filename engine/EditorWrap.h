#pragma once
// Word wrap with Japanese line-break rules: the options, the column attributes of a line, a column
// cursor over them, and the cutter that splits one logical line into display rows.
#include "engine/NotifyPersistent.h"

#include <QByteArray>
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TEditorWrapOption : public TNotifyPersistent {
    Q_OBJECT
    Q_PROPERTY(bool FollowRetMark READ FollowRetMark WRITE SetFollowRetMark)
    Q_PROPERTY(bool FollowPunctuation READ FollowPunctuation WRITE SetFollowPunctuation)
    Q_PROPERTY(QByteArray FollowStr READ FollowStrBytes WRITE SetFollowStrBytes)
    Q_PROPERTY(bool Leading READ Leading WRITE SetLeading)
    Q_PROPERTY(QByteArray LeadStr READ LeadStrBytes WRITE SetLeadStrBytes)
    Q_PROPERTY(QByteArray PunctuationStr READ PunctuationStrBytes WRITE SetPunctuationStrBytes)
    Q_PROPERTY(bool WordBreak READ WordBreak WRITE SetWordBreak)
    Q_PROPERTY(int WrapByte READ WrapByte WRITE SetWrapByte)

public:
    static constexpr int MinWrapByte = 20;
    static constexpr int MaxWrapByte = 2000;

    // Characters that must not begin a row, must not end one, and may hang past the margin.
    static const std::string DefaultFollowStr;
    static const std::string DefaultLeadStr;
    static const std::string DefaultPunctuationStr;

    explicit TEditorWrapOption(QObject* parent = nullptr);

    // Copies all eight values from another wrap option (WrapByte unclamped) and signals one change.
    // Any other source raises the assign error (EConvertError).
    virtual void Assign(const QObject* Source);

    bool FollowRetMark() const { return FFollowRetMark; }
    void SetFollowRetMark(bool Value) { Store(FFollowRetMark, Value); }
    bool FollowPunctuation() const { return FFollowPunctuation; }
    void SetFollowPunctuation(bool Value) { Store(FFollowPunctuation, Value); }
    const std::string& FollowStr() const { return FFollowStr; }
    void SetFollowStr(const std::string& Value) { Store(FFollowStr, Value); }
    bool Leading() const { return FLeading; }
    void SetLeading(bool Value) { Store(FLeading, Value); }
    const std::string& LeadStr() const { return FLeadStr; }
    void SetLeadStr(const std::string& Value) { Store(FLeadStr, Value); }
    const std::string& PunctuationStr() const { return FPunctuationStr; }
    void SetPunctuationStr(const std::string& Value) { Store(FPunctuationStr, Value); }
    bool WordBreak() const { return FWordBreak; }
    void SetWordBreak(bool Value) { Store(FWordBreak, Value); }
    int WrapByte() const { return FWrapByte; }
    void SetWrapByte(int Value) { ApplyWrapByte(Value); }

protected:
    // Stores the width clamped to MinWrapByte..MaxWrapByte; signals when the stored value changes.
    virtual void ApplyWrapByte(int Value);
    template <class T> void Store(T& Field, const T& Value) {
        if (Field == Value)
            return;
        Field = Value;
        Changed();
    }
    int FWrapByte = 80;

private:
    QByteArray FollowStrBytes() const { return QByteArray::fromStdString(FFollowStr); }
    void SetFollowStrBytes(const QByteArray& Value) { SetFollowStr(Value.toStdString()); }
    QByteArray LeadStrBytes() const { return QByteArray::fromStdString(FLeadStr); }
    void SetLeadStrBytes(const QByteArray& Value) { SetLeadStr(Value.toStdString()); }
    QByteArray PunctuationStrBytes() const { return QByteArray::fromStdString(FPunctuationStr); }
    void SetPunctuationStrBytes(const QByteArray& Value) { SetPunctuationStr(Value.toStdString()); }

    bool FFollowRetMark = false;
    bool FFollowPunctuation = false;
    std::string FFollowStr = DefaultFollowStr;
    bool FLeading = false;
    std::string FLeadStr = DefaultLeadStr;
    std::string FPunctuationStr = DefaultPunctuationStr;
    bool FWordBreak = false;
};

// Single-byte characters that delimit words.
using TDelimiterSet = std::bitset<256>;
// The editor's word delimiters: controls, blanks, ASCII punctuation, 0x7F-0x80, 0xA0-0xA5, 0xFD-0xFF.
const TDelimiterSet& DefaultDelimiters();

// How a line is measured in columns.
struct TColumnRule {
    int TabSpaceCount = 8;
    int WrapByte = 0; // 0 when word wrap is off
    const TDelimiterSet* Delimiters = &DefaultDelimiters();
};

// The column attributes of Text: one character per display column, '1' a single-byte character,
// '2' a delimiter, '3' a tab's filler column, '4' and '5' the two columns of a double-byte character
// (a lead byte takes the next byte with it whatever it is). With word wrap a tab ends at the next
// multiple of WrapByte, and the string stops once it reaches WrapByte + 3 columns.
void MakeColumnAttributes(std::string_view Text, const TColumnRule& Rule, std::string& Attributes);

// A cursor over the column attributes of one line. P is the 1-based column (0 before the first);
// the byte index counts the bytes up to and including the character at P, a tab's filler columns
// counting with the tab.
class TEditorAttributeArray {
public:
    void Init(std::string_view Text, std::string_view Attributes);
    void Next();
    void Prev();
    void MoveTo(int Column);
    // The bytes of the character at P; empty at the terminator.
    std::string_view CurrentChar() const;
    std::string_view PeekNextChar();
    int AttrLength() const { return static_cast<int>(FAttributes.size()); }
    int Position() const { return FPosition; }
    char Attribute() const { return FAttribute; }
    int ByteIndex() const { return FByteIndex; }
    bool AtTerminator() const { return FAttribute == '0'; }

private:
    char AttributeAt(int Column) const;

    std::string_view FText;
    std::string_view FAttributes;
    int FPosition = 0;
    char FAttribute = '0';
    int FByteIndex = 0;
};

// One of the wrap option's character lists, ready for lookups.
class TWrapCharSet {
public:
    explicit TWrapCharSet(std::string_view List);
    // True when a character of the list begins with all bytes of Char; an empty Char never is.
    bool Contains(std::string_view Char) const;

private:
    std::array<bool, 256> FFirstBytes{};
    std::vector<std::uint16_t> FPairs;
};

// Makes the column attributes of a text that starts a row.
using TAttributeRule = std::function<void(std::string_view Text, std::string& Attributes)>;

// Cuts logical lines into rows by the rules of one wrap option.
class TWrapCutter {
public:
    TWrapCutter(const TEditorWrapOption& Option, TAttributeRule Rule);

    // The number of bytes of Rest (a line or what is left of it) that go on its next row, or 0 when
    // Rest has fewer than WrapByte columns and so fits. A cut takes at least one whole character.
    std::size_t NextCut(std::string_view Rest);
    // Calls addRow(rowText, attribute) for every row of one logical line: 1 for a row after which the
    // line continues, 0 for its last row. Returns the number of rows.
    template <class Emit> int CutLine(std::string_view Line, Emit&& addRow);

private:
    void BackOneChar();

    TAttributeRule FRule;
    int FWrapByte;
    bool FFollowRetMark, FFollowPunctuation, FLeading, FWordBreak;
    TWrapCharSet FFollow, FLead, FPunctuation;
    std::string FAttributes;
    TEditorAttributeArray FCursor;
};

template <class Emit> int TWrapCutter::CutLine(std::string_view Line, Emit&& addRow) {
    for (int rows = 1;; ++rows) {
        const std::size_t cut = NextCut(Line);
        // When a line fills its last row exactly, FollowRetMark keeps the line end on that row
        // instead of giving it an empty row of its own.
        if (cut == 0 || (cut == Line.size() && FFollowRetMark)) {
            addRow(Line, 0);
            return rows;
        }
        addRow(Line.substr(0, cut), 1);
        Line.remove_prefix(cut);
    }
}
