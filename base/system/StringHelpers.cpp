/*
 * Trims, splits, searches and counts text, with Shift-JIS byte functions beside wide ones for
 * QString. The second byte of a double-byte character can equal an ASCII letter or sign, so byte
 * functions that look for such values walk from the start with sjis_lines::CharLength. Those that
 * look only for values up to the blank, quotes or line breaks may go byte by byte, since no second
 * byte is that low. The full trims chain the ordinary trim with the left and right full-width
 * ones.
 */
#include "base/system/StringHelpers.h"

#include "base/sjistext/SjisLineRewrite.h"
#include "platform/Cp932.h"

#include <algorithm>

namespace {

constexpr char16_t kIdeographicSpace = 0x3000;

// Where char is signed, a lead byte such as 0x81 would be negative and pass the "<= ' '" tests as
// a blank; the cast prevents that.
unsigned char ByteAt(std::string_view Text, std::size_t i) {
    return static_cast<unsigned char>(Text[i]);
}

// Width of the full-width blank starting at i, or 0.
std::size_t BlankWidthAt(std::string_view Text, std::size_t i) {
    const unsigned char C = ByteAt(Text, i);
    if (C == ' ' || C == '\t')
        return 1;
    // A lone 0x81 at the end of the text is no blank, and the bounds test keeps the second byte
    // from being read past the end.
    return C == 0x81 && i + 1 < Text.size() && ByteAt(Text, i + 1) == 0x40 ? 2 : 0;
}

bool IsWideBlank(QChar C) {
    return C == u' ' || C == u'\t' || C == kIdeographicSpace;
}


// Offset of the first occurrence of Sub that starts a character, or npos.
std::size_t FindAtCharStart(std::string_view Text, std::string_view Sub) {
    // An empty Sub would match at offset 0; reporting it as not found makes SplitAt leave the text
    // whole.
    if (Sub.empty())
        return std::string_view::npos;
    // Steps by whole characters: a search for "\" (0x5C) passes over the pair 0x83 0x5C, whose
    // second byte only looks like one.
    for (std::size_t i = 0; i + Sub.size() <= Text.size(); i += sjis_lines::CharLength(Text, i))
        if (Text.compare(i, Sub.size(), Sub) == 0)
            return i;
    return std::string_view::npos;
}

std::string UpperCaseSingleBytes(std::string_view Text) {
    std::string Upper(Text);
    // Second bytes are skipped: changing 0x83 0x61 to 0x83 0x41 would make it another character.
    for (std::size_t i = 0; i < Upper.size(); i += sjis_lines::CharLength(Upper, i))
        if (Upper[i] >= 'a' && Upper[i] <= 'z')
            Upper[i] = char(Upper[i] - 'a' + 'A');
    return Upper;
}

} // namespace

// The result is a view into Text, so it is valid only as long as the caller's bytes are.
std::string_view OrdinaryTrim(std::string_view Text) {
    std::size_t First = 0, End = Text.size();
    while (First < End && ByteAt(Text, First) <= ' ')
        ++First;
    // A byte up to the blank is never the second byte of a character, so the end is cut bytewise.
    while (End > First && ByteAt(Text, End - 1) <= ' ')
        --End;
    return Text.substr(First, End - First);
}

std::string TrimLeftFullWidth(std::string_view Text) {
    std::size_t First = 0;
    while (First < Text.size()) {
        const std::size_t Width = BlankWidthAt(Text, First);
        if (Width == 0)
            break;
        First += Width;
    }
    return std::string(Text.substr(First));
}

// Walks forward and moves End past each character that is not blank, because the end cannot be
// read backwards: in 0x83 0x81 0x40 the last two bytes look like the ideographic space, but are
// the second half of one character and an "@".
std::string TrimRightFullWidth(std::string_view Text) {
    std::size_t End = 0;
    for (std::size_t i = 0; i < Text.size();) {
        const std::size_t Blank = BlankWidthAt(Text, i);
        const std::size_t Width = Blank ? Blank : sjis_lines::CharLength(Text, i);
        i += Width;
        if (!Blank)
            End = i;
    }
    return std::string(Text.substr(0, End));
}

// The ordinary trim runs once, at the start; a control character uncovered by cutting an
// ideographic space therefore stays.
std::string TrimFullWidth(std::string_view Text) {
    return TrimRightFullWidth(TrimLeftFullWidth(OrdinaryTrim(Text)));
}

QString TrimLeftFullWidthW(const QString& Text) {
    qsizetype First = 0;
    while (First < Text.size() && IsWideBlank(Text[First]))
        ++First;
    return Text.mid(First);
}

// UTF-16 can be scanned from the end, since none of the blanks can be half of a surrogate pair.
QString TrimRightFullWidthW(const QString& Text) {
    qsizetype End = Text.size();
    while (End > 0 && IsWideBlank(Text[End - 1]))
        --End;
    return Text.left(End);
}

QString TrimFullWidthW(const QString& Text) {
    qsizetype First = 0, End = Text.size();
    while (First < End && Text[First] <= u' ')
        ++First;
    while (End > First && Text[End - 1] <= u' ')
        --End;
    return TrimRightFullWidthW(TrimLeftFullWidthW(Text.mid(First, End - First)));
}

// Counts bytes, so one double-byte character gives 2.
int TrimmedLength(std::string_view Text) {
    return int(TrimFullWidth(Text).size());
}

std::string RemoveTrailingLineBreaks(std::string_view Text) {
    std::size_t End = Text.size();
    while (End > 0 && (Text[End - 1] == '\r' || Text[End - 1] == '\n'))
        --End;
    return std::string(Text.substr(0, End));
}

// Finds where the last character starts, then asks whether a blank there fills the rest of the
// text. In an empty text Last equals the size and the answer is false.
bool EndsWithSpace(std::string_view Text) {
    std::size_t Last = Text.size();
    for (std::size_t i = 0; i < Text.size(); i += sjis_lines::CharLength(Text, i))
        Last = i;
    return Last < Text.size() && BlankWidthAt(Text, Last) == Text.size() - Last;
}

// Either kind of quote closes a quoted token, whichever opened it. The text "ab cd" gives "ab "
// with End 2, and a quoted a b followed by more gives both quotes with End 4. End counts in the
// trimmed text, so leading blanks in Text shift it.
std::string GetFirstToken(std::string_view Text, int& End) {
    const std::string_view Trimmed = OrdinaryTrim(Text);
    const bool Quoted = !Trimmed.empty() && (Trimmed[0] == '\'' || Trimmed[0] == '"');
    for (std::size_t i = 1; i < Trimmed.size(); ++i) {
        const char C = Trimmed[i];
        if (Quoted ? (C == '\'' || C == '"') : C == ' ') {
            End = int(i);
            return std::string(Trimmed.substr(0, i + 1));
        }
    }
    End = int(Trimmed.size());
    return std::string(Trimmed);
}

// Splitting "a=b=c" at "=" gives Before "a" and After "b=c". Text must not be a view into Before,
// which is overwritten while Text is still needed.
void SplitAt(std::string_view Separator, std::string_view Text, std::string& After, std::string& Before) {
    const std::size_t At = FindAtCharStart(Text, Separator);
    if (At == std::string_view::npos) {
        Before = std::string(Text);
        After.clear();
        return;
    }
    Before = std::string(Text.substr(0, At));
    After = std::string(Text.substr(At + Separator.size()));
}

void SplitAtW(const QString& Separator, const QString& Text, QString& After, QString& Before) {
    // indexOf finds an empty separator at 0; the test makes it count as not found, as in the byte
    // form.
    const qsizetype At = Separator.isEmpty() ? -1 : Text.indexOf(Separator);
    if (At < 0) {
        Before = Text;
        After.clear();
        return;
    }
    Before = Text.left(At);
    After = Text.mid(At + Separator.size());
}

// An ideographic space counts as content here, unlike in the full-width trims.
bool IsNotBlank(std::string_view Text) {
    return !OrdinaryTrim(Text).empty();
}

bool IsNotBlankW(const QString& Text) {
    return std::any_of(Text.begin(), Text.end(), [](QChar C) { return C > u' '; });
}

int IndexOfTextInArray(std::string_view Text, std::span<const std::string> Texts) {
    const std::string Wanted = UpperCaseSingleBytes(Text);
    for (std::size_t i = 0; i < Texts.size(); ++i)
        if (UpperCaseSingleBytes(Texts[i]) == Wanted)
            return int(i);
    return -1;
}

int CountChars(std::string_view Text) {
    int Count = 0;
    for (std::size_t i = 0; i < Text.size();) {
        // "a", CR, LF, "b" gives 2, while CR, CR, LF gives 1: the first CR stands alone.
        if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') {
            i += 2;
            continue;
        }
        i += sjis_lines::CharLength(Text, i);
        ++Count;
    }
    return Count;
}

bool IsMachineDependentChar(std::string_view Text, int Position) {
    // The second byte lies at index Position, so a two-byte text allows only Position 1.
    if (Position < 1 || std::size_t(Position) + 1 > Text.size())
        return false;
    const int Code = ByteAt(Text, std::size_t(Position) - 1) << 8 | ByteAt(Text, std::size_t(Position));
    // The bytes 0x87 0x40 combine to 0x8740, which falls in the first range.
    return (Code >= 0x8540 && Code <= 0x889E) || (Code >= 0xEB40 && Code <= 0xEFFC) || Code >= 0xF040;
}

QString EscapeAmpersandsW(const QString& Text) {
    QString Escaped;
    Escaped.reserve(Text.size() + Text.size() / 8);
    for (qsizetype i = 0; i < Text.size(); ++i) {
        Escaped += Text[i];
        // "R&D" becomes "R&&D"; an "&" at the very end stays single.
        if (Text[i] == u'&' && i + 1 < Text.size() && Text[i + 1] != u'&')
            Escaped += u'&';
    }
    return Escaped;
}

QString LocaleSJISToWide(std::string_view Text) {
    return cp932::ToUnicode(Text);
}

std::string WideToLocaleSJIS(const QString& Text) {
    return cp932::FromUnicode(Text);
}

void SuppressEnterKey(QChar& Key) {
    if (Key == u'\r')
        Key = QChar();
}
