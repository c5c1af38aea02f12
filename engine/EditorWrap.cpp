#include "engine/EditorWrap.h"

#include "platform/Cp932.h"
#include "engine/EditorProps.h"

#include <algorithm>
#include <utility>

const std::string TEditorWrapOption::DefaultFollowStr =
    "\x81\x41\x81\x42\x81\x43\x81\x44\x81\x45\x81\x48\x81\x49\x81\x4A\x81\x4B\x81\x52"
    "\x81\x53\x81\x54\x81\x55\x81\x58\x81\x5B\x81\x6A\x81\x6E\x81\x70\x81\x76\x81\x78"
    "!),.:;?]}\xA1\xA3\xA4\xA5\xB0\xDE\xDF";
const std::string TEditorWrapOption::DefaultLeadStr = "\x81\x69\x81\x6D\x81\x6F\x81\x75\x81\x77([{\xA2";
const std::string TEditorWrapOption::DefaultPunctuationStr = "\x81\x41\x81\x42\x81\x43\x81\x44,.\xA1\xA4";

TEditorWrapOption::TEditorWrapOption(QObject* parent) : TNotifyPersistent(parent) {}

void TEditorWrapOption::Assign(const QObject* Source) {
    const TEditorWrapOption* source = &AssignSource<TEditorWrapOption>(Source, this);
    FFollowRetMark = source->FFollowRetMark;
    FFollowPunctuation = source->FFollowPunctuation;
    FFollowStr = source->FFollowStr;
    FLeading = source->FLeading;
    FLeadStr = source->FLeadStr;
    FPunctuationStr = source->FPunctuationStr;
    FWordBreak = source->FWordBreak;
    FWrapByte = source->FWrapByte;
    Changed();
}

void TEditorWrapOption::ApplyWrapByte(int Value) {
    Store(FWrapByte, std::clamp(Value, MinWrapByte, MaxWrapByte));
}

const TDelimiterSet& DefaultDelimiters() {
    static const TDelimiterSet delimiters = [] {
        TDelimiterSet set;
        const std::pair<int, int> ranges[] = {{0x00, 0x2F}, {0x3A, 0x40}, {0x5B, 0x5E}, {0x60, 0x60},
                                              {0x7B, 0x80}, {0xA0, 0xA5}, {0xFD, 0xFF}};
        for (auto [first, last] : ranges)
            for (int c = first; c <= last; ++c)
                set.set(static_cast<std::size_t>(c));
        return set;
    }();
    return delimiters;
}

void MakeColumnAttributes(std::string_view Text, const TColumnRule& Rule, std::string& Attributes) {
    const std::size_t limit =
        Rule.WrapByte > 0 ? static_cast<std::size_t>(Rule.WrapByte) + 3 : std::string::npos;
    const int tab = std::max(Rule.TabSpaceCount, 1);
    // A byte makes one column but a tab, which makes its fillers besides, and a lead byte at the
    // end, which makes two: room for one column a byte (and one over) is grown only at a tab.
    Attributes.resize(std::min(Text.size(), limit) + 1);
    std::size_t used = 0;
    for (std::size_t i = 0; i < Text.size() && used < limit; ++i) {
        const auto c = static_cast<unsigned char>(Text[i]);
        if (cp932::IsLeadByte(c)) {
            Attributes[used++] = '4';
            Attributes[used++] = '5';
            ++i;
            continue;
        }
        Attributes[used++] = (*Rule.Delimiters)[c] ? '2' : '1';
        if (c == '\t') {
            const int column = static_cast<int>(used) - 1;
            int advance = tab - column % tab;
            if (Rule.WrapByte > 0)
                advance = std::min(advance, Rule.WrapByte - column % Rule.WrapByte);
            const auto fillers = static_cast<std::size_t>(advance - 1);
            Attributes.resize(std::max(Attributes.size(), used + fillers + std::min(Text.size() - i, limit) + 1));
            std::fill_n(Attributes.begin() + static_cast<std::ptrdiff_t>(used), fillers, '3');
            used += fillers;
        }
    }
    Attributes.resize(used);
}

char TEditorAttributeArray::AttributeAt(int Column) const {
    return Column >= 1 && Column <= AttrLength() ? FAttributes[static_cast<std::size_t>(Column - 1)] : '0';
}

void TEditorAttributeArray::Init(std::string_view Text, std::string_view Attributes) {
    FText = Text;
    FAttributes = Attributes;
    FPosition = 0;
    FByteIndex = 0;
    FAttribute = '\0';
    Next();
}

void TEditorAttributeArray::Next() {
    if (AtTerminator())
        return;
    FAttribute = AttributeAt(++FPosition);
    if (FAttribute != '3')
        ++FByteIndex;
}

void TEditorAttributeArray::Prev() {
    if (FPosition < 2)
        return;
    // A tab's filler columns count with the tab, so leaving one takes no byte off.
    if (FAttribute != '3')
        --FByteIndex;
    FAttribute = AttributeAt(--FPosition);
}

void TEditorAttributeArray::MoveTo(int Column) {
    if (!AtTerminator() && FPosition < Column) {
        // Forward over the columns at once: each adds a byte but a tab's filler.
        const int last = std::min(Column, AttrLength());
        if (last > FPosition) {
            const auto from = FAttributes.begin() + FPosition;
            const auto to = FAttributes.begin() + last;
            FByteIndex += static_cast<int>(to - from - std::count(from, to, '3'));
            FPosition = last;
            FAttribute = FAttributes[static_cast<std::size_t>(last - 1)];
        }
        if (FPosition < Column)
            Next(); // onto the terminator
    }
    while (FPosition > 1 && FPosition > Column)
        Prev();
}

std::string_view TEditorAttributeArray::CurrentChar() const {
    if (AtTerminator())
        return {};
    // A lead byte's character starts at the byte index, a trail byte's ends there.
    int start = FByteIndex - (FAttribute == '5' ? 2 : 1);
    int length = FAttribute == '4' || FAttribute == '5' ? 2 : 1;
    if (start < 0) {
        length += start;
        start = 0;
    }
    const int size = static_cast<int>(FText.size());
    if (length <= 0 || start >= size)
        return {};
    return FText.substr(static_cast<std::size_t>(start),
                        static_cast<std::size_t>(std::min(length, size - start)));
}

std::string_view TEditorAttributeArray::PeekNextChar() {
    Next();
    const std::string_view next = CurrentChar();
    Prev();
    return next;
}

TWrapCharSet::TWrapCharSet(std::string_view List) {
    for (std::size_t i = 0; i < List.size(); ++i) {
        const auto first = static_cast<unsigned char>(List[i]);
        FFirstBytes[first] = true;
        if (cp932::IsLeadByte(first) && i + 1 < List.size())
            FPairs.push_back(static_cast<std::uint16_t>(first << 8 | static_cast<unsigned char>(List[++i])));
    }
}

bool TWrapCharSet::Contains(std::string_view Char) const {
    if (Char.empty())
        return false;
    const auto first = static_cast<unsigned char>(Char[0]);
    if (Char.size() == 1)
        return FFirstBytes[first];
    const auto pair = static_cast<std::uint16_t>(first << 8 | static_cast<unsigned char>(Char[1]));
    return std::find(FPairs.begin(), FPairs.end(), pair) != FPairs.end();
}

TWrapCutter::TWrapCutter(const TEditorWrapOption& Option, TAttributeRule Rule)
    : FRule(std::move(Rule)), FWrapByte(Option.WrapByte()), FFollowRetMark(Option.FollowRetMark()),
      FFollowPunctuation(Option.FollowPunctuation()), FLeading(Option.Leading()),
      FWordBreak(Option.WordBreak()), FFollow(Option.FollowStr()), FLead(Option.LeadStr()),
      FPunctuation(Option.PunctuationStr()) {}

// Back one character: a double-byte character is passed as a whole.
void TWrapCutter::BackOneChar() {
    FCursor.Prev();
    if (FCursor.Attribute() == '4')
        FCursor.Prev();
}

std::size_t TWrapCutter::NextCut(std::string_view Rest) {
    // Only a tab takes more columns than bytes: a short text without one fits as it is.
    if (Rest.size() < static_cast<std::size_t>(FWrapByte) && Rest.find('\t') == std::string_view::npos)
        return 0;
    FRule(Rest, FAttributes);
    if (static_cast<int>(FAttributes.size()) < FWrapByte)
        return 0;
    TEditorAttributeArray& at = FCursor;
    at.Init(Rest, FAttributes);
    at.MoveTo(FWrapByte);
    if (at.AtTerminator())
        return 0;
    const int columns = at.AttrLength();

    if (at.Attribute() == '4') {
        // The cut would split a double-byte character: it goes to the next row whole.
        at.Prev();
    } else if (FWordBreak && columns > FWrapByte) {
        // Cut after a delimiter, inside a tab or after a double-byte character, not in a word.
        const int floor = FWrapByte / 3;
        while (at.Attribute() != '2' && at.Attribute() != '3' && at.Attribute() != '5' &&
               at.Position() > floor)
            BackOneChar();
    }
    if (FFollowPunctuation) {
        // Punctuation hangs past the margin, up to two columns.
        while (at.Position() < FWrapByte + 2 && FPunctuation.Contains(at.PeekNextChar())) {
            at.Next();
            if (at.Attribute() == '4')
                at.Next();
        }
    }
    if (FLeading && at.Position() < columns) {
        const int floor = FWrapByte / 5 * 4;
        // An opening bracket does not end a row ...
        while (at.Position() > floor && FLead.Contains(at.CurrentChar()))
            BackOneChar();
        // ... and what may not begin a row takes characters back with it.
        if (at.Position() + 1 < columns) {
            std::string_view next = at.PeekNextChar();
            std::string_view current = at.CurrentChar();
            if (FFollow.Contains(next)) {
                while (at.Position() > floor && (FLead.Contains(current) || FFollow.Contains(next))) {
                    BackOneChar();
                    next = current;
                    current = at.CurrentChar();
                }
            }
        }
    }

    const auto bytes = static_cast<std::size_t>(std::max(at.ByteIndex(), 0));
    if (bytes > 0)
        return std::min(bytes, Rest.size());
    // A cut takes at least the first character.
    const bool pair = cp932::IsLeadByte(static_cast<unsigned char>(Rest[0])) && Rest.size() > 1;
    return pair ? 2 : 1;
}
