/*
 * Holds an INI file in memory and converts its values to and from typed forms. The typed methods
 * of TCustomIniFileW all end in ReadString or WriteString. TMemIniFileW keeps one
 * THashedStringList of "key=value" lines per section, hung as an object on the section's name in
 * FSections, and frees these lists itself. SetStrings fills them from the file's lines and
 * GetStrings turns them back; values are quoted only in the file, never in the lists. Changes
 * reach the disk only through UpdateFile.
 */
#include "base/store/MemIniFileW.h"

#include "platform/Cp932.h"
#include "base/store/IntegerText.h"
#include "platform/ProfileIni.h"
#include "engine/StoreComponent.h"
#include "base/system/UnicodeFiles.h"
#include "encoding/Utf7.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

const QString kDateFormat = QStringLiteral("yyyy/MM/dd");
const QString kTimeFormat = QStringLiteral("H:mm:ss");

// Blanks and control characters off both ends.
std::string Trimmed(std::string_view Text) {
    // Compared as unsigned char: Shift-JIS bytes from 0x80 up would be negative as signed char and
    // be trimmed like blanks.
    while (!Text.empty() && static_cast<unsigned char>(Text.front()) <= ' ')
        Text.remove_prefix(1);
    while (!Text.empty() && static_cast<unsigned char>(Text.back()) <= ' ')
        Text.remove_suffix(1);
    return std::string(Text);
}

std::string Bytes(const QString& Text) { return cp932::FromUnicode(Text); }

QString Wide(const std::string& Text) { return cp932::ToUnicode(Text); }

// Dates and times are read leniently: one or two digits for the month, day, hour and minute.
QDate DateOf(const QString& Text) { return QDate::fromString(Text, QStringLiteral("yyyy/M/d")); }

// A time without seconds is accepted as well: "9:5" is 9:05:00.
QTime TimeOf(const QString& Text) {
    const QTime withSeconds = QTime::fromString(Text, QStringLiteral("H:m:s"));
    return withSeconds.isValid() ? withSeconds : QTime::fromString(Text, QStringLiteral("H:m"));
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Letters, digits and the few marks every UTF-7 writer writes as themselves.
bool IsAlwaysDirect(QChar c) {
    static const QString kMarks = QStringLiteral("'(),-./:? \t\r\n");
    return c.unicode() < 0x80 && (c.isLetterOrNumber() || kMarks.contains(c));
}

// A text is taken as UTF-7 only when it is one as a UTF-7 writer makes it: ASCII, every "+" opening
// "+-" or a run of whole characters that no writer would write as themselves, nothing lost in
// decoding. So "C++", "1+1=2" or "+AGE" stay as written.
std::optional<QString> StrictUtf7(const std::string& Text) {
    for (std::size_t i = 0; i < Text.size(); ++i) {
        // A byte above ASCII means the text is Shift-JIS, since UTF-7 has none.
        if (static_cast<unsigned char>(Text[i]) >= 0x80)
            return std::nullopt;
        if (Text[i] != '+')
            continue;
        // "+-" stands for a plain "+" and needs no decoding check.
        if (i + 1 < Text.size() && Text[i + 1] == '-') {
            ++i;
            continue;
        }
        // Each run is decoded alone with its "+", so that one bad run rejects the whole text. A
        // "+" with nothing decodable after it gives an empty run and is rejected too.
        std::size_t end = i + 1;
        while (end < Text.size() && IsBase64Char(Text[end]))
            ++end;
        std::size_t lost = 0;
        const QString run = UTF7ToWide(std::string_view(Text).substr(i, end - i), &lost);
        // "+AGE" decodes to "a", which a writer would have left as it is, so the text was not made
        // by one.
        if (run.isEmpty() || lost != 0 || std::any_of(run.begin(), run.end(), IsAlwaysDirect))
            return std::nullopt;
        // The loop's own step then lands on the character after the run; a closing "-" there
        // passes as ordinary text.
        i = end - 1;
    }
    return UTF7ToWide(Text);
}

// Values reach the file in a form that reads back exactly. A value that the reader would cut at a
// line break or trim, or that looks like such a form itself, is written in double quotes with "\\",
// "\"" and "\xHH" (any control byte) escaped, byte by byte (a Shift-JIS trail byte 0x5C included).
// Any other value is written as it is, so files of plain values stay as they always were.
bool IniValueNeedsQuotes(std::string_view Value);

// A tab followed by "b" becomes "\x09b" inside the quotes. UnquotedIniValue compares against this
// exact output, so a change here also changes which texts are read as quoted.
std::string QuotedIniValue(std::string_view Value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string Quoted = "\"";
    for (const char c : Value) {
        const auto Byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"')
            Quoted += {'\\', c};
        else if (Byte < 0x20 || Byte == 0x7F)
            Quoted += {'\\', 'x', kHex[Byte >> 4], kHex[Byte & 15]};
        else
            Quoted += c;
    }
    return Quoted + '"';
}

// Lower-case digits are refused because QuotedIniValue writes upper case only.
int IniHexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The value of a quoted form exactly as QuotedIniValue writes it; nothing for any other text.
std::optional<std::string> UnquotedIniValue(std::string_view Text) {
    // The size test keeps a single quote mark from serving as both the opening and the closing
    // one.
    if (Text.size() < 2 || Text.front() != '"' || Text.back() != '"')
        return std::nullopt;
    std::string Value;
    for (std::size_t i = 1; i + 1 < Text.size(); ++i) {
        // A bare quote mark inside cannot come from the writer, which escapes it.
        if (Text[i] == '"')
            return std::nullopt;
        if (Text[i] != '\\') {
            Value += Text[i];
            continue;
        }
        // The bound leaves the closing quote out of the escape: a text of quote, backslash, quote
        // is refused instead of using its last character twice.
        if (i + 2 < Text.size() && (Text[i + 1] == '\\' || Text[i + 1] == '"')) {
            Value += Text[++i];
        } else if (i + 4 < Text.size() && Text[i + 1] == 'x' && IniHexDigit(Text[i + 2]) >= 0 &&
                   IniHexDigit(Text[i + 3]) >= 0) {
            Value += static_cast<char>(IniHexDigit(Text[i + 2]) * 16 + IniHexDigit(Text[i + 3]));
            // Together with the loop's step this passes the four characters of "\xHH".
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    // Writing the value again must give the same text. A hand-written "abc" in quotes therefore
    // keeps its quotes, because abc alone would never have been quoted. The call back into
    // IniValueNeedsQuotes ends because Value is at least two characters shorter than Text.
    if (!IniValueNeedsQuotes(Value) || QuotedIniValue(Value) != Text)
        return std::nullopt;
    return Value;
}

// Decides whether a value would change on its way through the file. Control characters in the
// middle, other than line breaks, do not force quotes, since the reader trims only the ends.
bool IniValueNeedsQuotes(std::string_view Value) {
    // An empty value needs none: "Key=" reads back as empty.
    if (Value.empty())
        return false;
    if (static_cast<unsigned char>(Value.front()) <= ' ' || static_cast<unsigned char>(Value.back()) <= ' ')
        return true;
    if (Value.find_first_of("\r\n") != std::string_view::npos)
        return true;
    // A value that itself looks like a quoted form would lose its quotes on loading, so it gets a
    // second, escaped layer.
    return UnquotedIniValue(Value).has_value();
}

// The value as a line of the file holds it, and back.
std::string IniFileValue(std::string_view Value) {
    return IniValueNeedsQuotes(Value) ? QuotedIniValue(Value) : std::string(Value);
}

std::string IniValueOfFile(std::string_view Text) { return UnquotedIniValue(Text).value_or(std::string(Text)); }

} // namespace

// ---- typed access -------------------------------------------------------------------------------

int TCustomIniFileW::ReadBinaryStream(const std::string& Section, const std::string& Key, QIODevice& Value) {
    const std::string text = ReadString(Section, Key, std::string());
    if (text.empty())
        return 0;
    // The stream is put back here after the bytes are written, so the caller can read them at
    // once.
    const qint64 position = Value.pos();
    // Two digits a byte; a last single digit is no byte.
    HexLinesToStream({text.substr(0, text.size() & ~std::size_t(1))}, Value);
    const qint64 size = Value.size();
    Value.seek(position);
    return static_cast<int>(size - position);
}

// The text is read as a number: "2" is true, while "TRUE" is no integer and gives Default.
bool TCustomIniFileW::ReadBool(const std::string& Section, const std::string& Key, bool Default) {
    return ReadInteger(Section, Key, Default ? 1 : 0) != 0;
}

// A missing key reads as an empty text, which is no valid date and so gives Default too.
QDate TCustomIniFileW::ReadDate(const std::string& Section, const std::string& Key, const QDate& Default) {
    const QDate date = DateOf(Wide(Trimmed(ReadString(Section, Key, std::string()))));
    return date.isValid() ? date : Default;
}

QDateTime TCustomIniFileW::ReadDateTime(const std::string& Section, const std::string& Key, const QDateTime& Default) {
    const QString text = Wide(Trimmed(ReadString(Section, Key, std::string())));
    const qsizetype blank = text.indexOf(u' ');
    const QDate date = DateOf(blank < 0 ? text : text.left(blank));
    // A date alone means midnight. Once there is a blank, the part after it must be a valid time,
    // or Default is returned even though the date is good.
    const QTime time = blank < 0 ? QTime(0, 0) : TimeOf(text.mid(blank + 1).trimmed());
    return date.isValid() && time.isValid() ? QDateTime(date, time) : Default;
}

double TCustomIniFileW::ReadFloat(const std::string& Section, const std::string& Key, double Default) {
    const std::string text = Trimmed(ReadString(Section, Key, std::string()));
    double value = 0;
    // from_chars does not depend on the locale, so the decimal point is a dot everywhere. The
    // whole text must be used: "1.5x" gives Default.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() ? value : Default;
}

int TCustomIniFileW::ReadInteger(const std::string& Section, const std::string& Key, int Default) {
    // "0x" alone, or without digits after it, is no number.
    return TextToInteger(ReadString(Section, Key, std::string())).value_or(Default);
}

QTime TCustomIniFileW::ReadTime(const std::string& Section, const std::string& Key, const QTime& Default) {
    const QTime time = TimeOf(Wide(Trimmed(ReadString(Section, Key, std::string()))));
    return time.isValid() ? time : Default;
}

// Takes the bytes from the stream's current position to its end, two hexadecimal digits for each,
// the form ReadBinaryStream expects.
void TCustomIniFileW::WriteBinaryStream(const std::string& Section, const std::string& Key, QIODevice& Value) {
    WriteString(Section, Key, Value.readAll().toHex().toUpper().toStdString());
}

void TCustomIniFileW::WriteBool(const std::string& Section, const std::string& Key, bool Value) {
    WriteString(Section, Key, Value ? "1" : "0");
}

// An invalid date gives an empty text, which ReadDate answers with its Default.
void TCustomIniFileW::WriteDate(const std::string& Section, const std::string& Key, const QDate& Value) {
    WriteString(Section, Key, Bytes(Value.toString(kDateFormat)));
}

void TCustomIniFileW::WriteDateTime(const std::string& Section, const std::string& Key, const QDateTime& Value) {
    WriteString(Section, Key, Bytes(Value.date().toString(kDateFormat) + u' ' + Value.time().toString(kTimeFormat)));
}

void TCustomIniFileW::WriteFloat(const std::string& Section, const std::string& Key, double Value) {
    char text[32];
    // Without a precision to_chars gives the shortest text that reads back as the same double, so
    // 0.1 stays "0.1"; 32 characters hold any such text.
    const auto [end, error] = std::to_chars(text, text + sizeof text, Value);
    WriteString(Section, Key, error == std::errc() ? std::string(text, end) : std::string());
}

void TCustomIniFileW::WriteInteger(const std::string& Section, const std::string& Key, int Value) {
    WriteString(Section, Key, std::to_string(Value));
}

void TCustomIniFileW::WriteTime(const std::string& Section, const std::string& Key, const QTime& Value) {
    WriteString(Section, Key, Bytes(Value.toString(kTimeFormat)));
}

// ---- the in-memory file -------------------------------------------------------------------------

TMemIniFileW::TMemIniFileW(const QString& FileName) : TCustomIniFileW(FileName) { LoadValues(); }

// FSections only holds plain pointers to the lists, so they have to be freed by Clear.
TMemIniFileW::~TMemIniFileW() { Clear(); }

// A missing file is an empty store, not an error. A file that exists but cannot be opened or read
// throws out of the constructor, so there is no half-filled object whose UpdateFile could replace
// it.
void TMemIniFileW::LoadValues() {
    if (FileName().isEmpty() || !FileExistsSafeW(FileName())) {
        Clear();
        return;
    }
    QFile file(FileName());
    if (!file.open(QIODevice::ReadOnly))
        throw EIniFileException("cannot open " + FileName().toStdString() + ": " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even after a failure, so only this test tells a cut-off file
    // from a short one.
    if (file.error() != QFileDevice::NoError)
        throw EIniFileException("cannot read " + FileName().toStdString() + ": " + file.errorString().toStdString());
    TStringList lines;
    lines.SetText(bytes.toStdString());
    SetStrings(lines);
}

// Replaces all sections with those parsed from Lines. Blank lines, ";" lines and lines before the
// first section header are dropped, so a later UpdateFile does not write them back.
void TMemIniFileW::SetStrings(const TStrings& Lines) {
    Clear();
    THashedStringList* current = nullptr;
    for (int i = 0; i < Lines.Count(); ++i) {
        std::string line = Lines.Get(i);
        // With the byte order mark left on, a header in the first line would not begin with "["
        // and its keys would be lost.
        if (i == 0 && line.starts_with("\xEF\xBB\xBF"))
            line.erase(0, 3);
        line = Trimmed(line);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            // A repeated name makes a second section; lookups find the later one.
            auto* lines = new THashedStringList;
            // Each list has its own case setting for keys, which must follow the one for section
            // names.
            lines->SetCaseSensitive(FSections.CaseSensitive());
            FSections.AddObject(Trimmed(std::string_view(line).substr(1, line.size() - 2)), lines);
            current = lines;
        } else if (current) {
            // Split at the first "=" only: "a = b = c" is stored as "a=b = c". The value is
            // trimmed before it is unquoted, so blanks inside the quotes survive. A line without
            // "=" is kept whole.
            const auto equals = line.find('=');
            current->Add(equals == std::string::npos
                             ? line
                             : Trimmed(std::string_view(line).substr(0, equals)) + '=' +
                                   IniValueOfFile(Trimmed(std::string_view(line).substr(equals + 1))));
        }
    }
}

// The reverse of SetStrings: sections in their stored order, each followed by an empty line that
// the parser skips.
void TMemIniFileW::GetStrings(TStrings& Lines) const {
    Lines.BeginUpdate();
    Lines.Clear();
    for (int i = 0; i < FSections.Count(); ++i) {
        Lines.Add("[" + FSections.Get(i) + "]");
        const auto* lines = static_cast<const THashedStringList*>(FSections.Objects(i));
        for (int j = 0; j < lines->Count(); ++j) {
            const std::string line = lines->Get(j);
            const auto equals = line.find('=');
            // Only the part after the first "=" is quoted where needed; the key is written as it
            // is.
            Lines.Add(equals == std::string::npos
                          ? line
                          : line.substr(0, equals + 1) + IniFileValue(std::string_view(line).substr(equals + 1)));
        }
        Lines.Add(std::string());
    }
    Lines.EndUpdate();
}

void TMemIniFileW::Clear() {
    // The lists go first, because clearing FSections drops the only pointers to them.
    for (int i = 0; i < FSections.Count(); ++i)
        delete static_cast<THashedStringList*>(FSections.Objects(i));
    FSections.Clear();
}

void TMemIniFileW::SetCaseSensitive(bool Value) {
    // Section names and the keys within each section switch together; AddSection and SetStrings
    // take this setting over for new lists.
    FSections.SetCaseSensitive(Value);
    for (int i = 0; i < FSections.Count(); ++i)
        static_cast<THashedStringList*>(FSections.Objects(i))->SetCaseSensitive(Value);
}

// Drops the Count oldest-placed sections with their lines; zero or less does nothing and a larger
// Count than there are sections empties the store.
void TMemIniFileW::EraseFirstSections(int Count) {
    Count = std::min(Count, FSections.Count());
    if (Count <= 0)
        return;
    std::vector<std::string> Kept;
    std::vector<void*> KeptLines;
    for (int i = 0; i < FSections.Count(); ++i) {
        if (i < Count) {
            delete static_cast<THashedStringList*>(FSections.Objects(i));
            continue;
        }
        Kept.push_back(FSections.Get(i));
        KeptLines.push_back(FSections.Objects(i));
    }
    // The kept lists now live only in KeptLines; they are hung back under their names in the same
    // order and must not be freed in between.
    FSections.Clear();
    for (std::size_t i = 0; i < Kept.size(); ++i)
        FSections.AddObject(Kept[i], KeptLines[i]);
}

// Null when there is no such section. The list still belongs to FSections, so the pointer is good
// only until that section is erased.
THashedStringList* TMemIniFileW::FindSection(const std::string& Section) const {
    const int index = FSections.IndexOf(Section);
    return index < 0 ? nullptr : static_cast<THashedStringList*>(FSections.Objects(index));
}

// Appends without looking for an existing section of that name, so the caller must have found
// none. New sections stand last, which Store of TCaretHistoryFile relies on.
THashedStringList& TMemIniFileW::AddSection(const std::string& Section) {
    auto* lines = new THashedStringList;
    lines->SetCaseSensitive(FSections.CaseSensitive());
    FSections.AddObject(Section, lines);
    return *lines;
}

// Keeps a missing key (nullopt) apart from a key with an empty value, which ReadString and
// ReadWideString need to choose their default.
std::optional<std::string> TMemIniFileW::FindValue(const std::string& Section, const std::string& Key) const {
    const THashedStringList* lines = FindSection(Section);
    const int index = lines ? lines->IndexOfName(Key) : -1;
    if (index < 0)
        return std::nullopt;
    // Skips the name and its "=", which relies on the stored name being as long as Key.
    return lines->Get(index).substr(Key.size() + 1);
}

std::string TMemIniFileW::ReadString(const std::string& Section, const std::string& Key, const std::string& Default) {
    return FindValue(Section, Key).value_or(Default);
}

// The value is stored plain, since quoting is left to GetStrings. Key must contain no "=", or the
// next load would split the line too early.
void TMemIniFileW::WriteString(const std::string& Section, const std::string& Key, const std::string& Value) {
    THashedStringList* lines = FindSection(Section);
    if (!lines)
        lines = &AddSection(Section);
    const std::string line = Key + '=' + Value;
    // Replacing in place keeps the order of the keys in the file.
    if (const int index = lines->IndexOfName(Key); index >= 0)
        lines->Put(index, line);
    else
        lines->Add(line);
}

// The section stays, even when its last key is gone.
void TMemIniFileW::DeleteKey(const std::string& Section, const std::string& Key) {
    if (THashedStringList* lines = FindSection(Section))
        if (const int index = lines->IndexOfName(Key); index >= 0)
            lines->Delete(index);
}

void TMemIniFileW::EraseSection(const std::string& Section) {
    const int index = FSections.IndexOf(Section);
    if (index < 0)
        return;
    // Freed before the entry is removed, as the index no longer leads to this list afterwards.
    delete static_cast<THashedStringList*>(FSections.Objects(index));
    FSections.Delete(index);
}

void TMemIniFileW::ReadSection(const std::string& Section, TStrings& Keys) {
    Keys.BeginUpdate();
    Keys.Clear();
    if (const THashedStringList* lines = FindSection(Section))
        for (int i = 0; i < lines->Count(); ++i)
            Keys.Add(lines->Names(i));
    Keys.EndUpdate();
}

// Names come in stored order, with sections added since loading at the end.
void TMemIniFileW::ReadSections(TStrings& Sections) {
    Sections.BeginUpdate();
    Sections.Clear();
    for (int i = 0; i < FSections.Count(); ++i)
        Sections.Add(FSections.Get(i));
    Sections.EndUpdate();
}

// Hands out copies of the "key=value" lines with unquoted values, so they can be split at the
// first "=" and passed to WriteString again.
void TMemIniFileW::ReadSectionValues(const std::string& Section, TStrings& Lines) {
    Lines.BeginUpdate();
    Lines.Clear();
    if (const THashedStringList* lines = FindSection(Section))
        for (int i = 0; i < lines->Count(); ++i)
            Lines.Add(lines->Get(i));
    Lines.EndUpdate();
}

bool TMemIniFileW::UpdateFile() {
    TStringList lines;
    GetStrings(lines);
    const std::string text = lines.Text();
    // QSaveFile writes to a temporary file and puts it in place of the old one only on commit, so
    // a failure before that leaves the old file whole.
    QSaveFile file(FileName());
    if (FileName().isEmpty() || !file.open(QIODevice::WriteOnly))
        return false;
    // A short write, as on a full disk, must not be committed, or a cut-off file would replace the
    // good one.
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// ---- wide values and names ----------------------------------------------------------------------

QString TMemIniFileW::ReadWideString(const std::string& Section, const std::string& Key, const QString& Default) {
    const std::optional<std::string> value = FindValue(Section, Key);
    if (!value)
        return Default;
    const std::optional<QString> decoded = StrictUtf7(*value);
    // Equal lengths mean that nothing was encoded, and the plain conversion below does. "a+-b" has
    // four bytes but decodes to the three characters "a+b", so it is taken as UTF-7; "C++" fails
    // the strict test and is read as code page 932.
    if (decoded && !decoded->isEmpty() && static_cast<std::size_t>(decoded->size()) != value->size())
        return *decoded;
    return Wide(*value);
}

// Only the value is UTF-7 here; section and key are written in code page 932.
// WriteWideStringByWideKey encodes the names as well, so for names outside plain ASCII the two
// address different entries.
void TMemIniFileW::WriteWideString(const QString& Section, const QString& Key, const QString& Value) {
    WriteString(Bytes(Section), Bytes(Key), WideToUTF7(Value));
}

int TMemIniFileW::ReadIntegerByWideKey(const QString& Section, const QString& Key, int Default) {
    try {
        return ReadInteger(WideToUTF7(Section), WideToUTF7(Key), Default);
    } catch (...) {
        // An exception gives 0, while a missing key or a text that is no number gives Default.
        return 0;
    }
}

void TMemIniFileW::WriteIntegerByWideKey(const QString& Section, const QString& Key, int Value) {
    try {
        WriteInteger(WideToUTF7(Section), WideToUTF7(Key), Value);
    } catch (...) {
    }
}

QString TMemIniFileW::ReadWideStringByWideKey(const std::string& Section, const std::string& Key, const QString& Default) {
    // The names arrive as code page 932 bytes and are widened first, so that they match the UTF-7
    // names WriteWideStringByWideKey stores.
    return ReadWideString(WideToUTF7(Wide(Section)), WideToUTF7(Wide(Key)), Default);
}

void TMemIniFileW::WriteWideStringByWideKey(const QString& Section, const QString& Key, const QString& Value) {
    WriteString(WideToUTF7(Section), WideToUTF7(Key), WideToUTF7(Value));
}
