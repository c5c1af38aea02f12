/*
 * Carries the toolbar layout and the fixed phrases between the program's own storage and a
 * settings file, and finds text that is not code page 932. The layout passes from its registry key
 * through a list of TRegistryValue into numbered lines, and back the same way. Phrases have their
 * line breaks replaced by a mark on the way out and restored on the way in. The two functions that
 * read from the file only build values; StoreToolbarLayout and StoreImportedPhrases put them into
 * the program's storage.
 */
#include "settings/SettingsFileParts.h"

#include "platform/Cp932.h"
#include "platform/ProfileIni.h"
#include "base/store/IntegerText.h"
#include "base/store/MemIniFileW.h"
#include "base/hooks/PrefsStandIns.h"
#include "platform/Registry.h"
#include "settings/SettingsParts.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

const std::string kPhraseSection = "TEIKEI";
// Five characters that stand for a line break inside a phrase, since a value in the file takes up
// a single line.
const std::string kPhraseBreak = "*?\\?*";
const std::string kCount = "Count";

std::string PhraseKeyName(int Number) {
    return "KeySQL" + std::to_string(Number);
}

std::string Hex(const QByteArray& Bytes) {
    return Bytes.toHex().toUpper().toStdString();
}

// Hex digits only, an even number of them.
std::optional<QByteArray> FromHex(const std::string& Text) {
    // Checked beforehand because QByteArray::fromHex skips characters that are not hex digits
    // instead of failing. Empty text passes and gives an empty array, so an empty name or value
    // survives the trip.
    if (Text.size() % 2 != 0 || Text.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
        return std::nullopt;
    return QByteArray::fromHex(QByteArray::fromStdString(Text));
}

bool IsCodePage932Line(std::string_view Line) {
    for (std::size_t At = 0; At < Line.size(); ++At) {
        const auto Byte = static_cast<unsigned char>(Line[At]);
        // Bytes that are not lead bytes are accepted as single characters. A lead byte must have
        // its partner on the same line, and the step over the partner below keeps it from being
        // tested as a lead byte itself.
        if (!cp932::IsLeadByte(Byte))
            continue;
        if (At + 1 >= Line.size())
            return false;
        const auto Trail = static_cast<unsigned char>(Line[++At]);
        // The pair 0x8145 is the character that also stands for the unassigned ones.
        if (!cp932::IsTrailByte(Trail) ||
            (cp932::DecodePair(Byte, Trail) == cp932::kReplacementChar && !(Byte == 0x81 && Trail == 0x45)))
            return false;
    }
    return true;
}

// Needed beside the code page 932 test because some UTF-8 sequences also form valid pairs there.
// Pure ASCII reads the same in both encodings and therefore answers false.
bool IsUtf8BeyondAscii(std::string_view Line) {
    if (std::all_of(Line.begin(), Line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return false;
    // Stateless makes a sequence cut off at the end of the line count as an error instead of being
    // kept for a later call.
    QStringDecoder Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding happens on conversion to QString, so this variable is needed although its text
    // is not used: hasError has nothing to report before it.
    const QString Text = Decoder.decode(QByteArrayView(Line.data(), static_cast<qsizetype>(Line.size())));
    return !Decoder.hasError();
}

// Splits a line of the form kind, colon, name in hex, colon, data. "I:4162:5" has its colons at 1
// and 6, so the name is "4162", which is "Ab", and the number is 5. The kind must be exactly one
// letter, and hex names cannot contain a colon.
std::optional<TRegistryValue> ParseLayoutValue(const std::string& Line) {
    const std::size_t First = Line.find(':');
    const std::size_t Second = First == std::string::npos ? First : Line.find(':', First + 1);
    if (First != 1 || Second == std::string::npos)
        return std::nullopt;
    const std::optional<QByteArray> Name = FromHex(Line.substr(2, Second - 2));
    const std::string Data = Line.substr(Second + 1);
    if (!Name)
        return std::nullopt;
    TRegistryValue Value;
    Value.Name = QString::fromUtf8(*Name);
    switch (Line[0]) {
    case 'S': {
        const std::optional<QByteArray> Text = FromHex(Data);
        if (!Text)
            return std::nullopt;
        Value.Type = TRegDataType::rdString;
        Value.Text = QString::fromUtf8(*Text);
        return Value;
    }
    case 'I': {
        const std::optional<int> Number = TextToInteger(Data);
        if (!Number)
            return std::nullopt;
        Value.Type = TRegDataType::rdInteger;
        Value.Number = *Number;
        return Value;
    }
    case 'B': {
        const std::optional<QByteArray> Bytes = FromHex(Data);
        if (!Bytes)
            return std::nullopt;
        Value.Type = TRegDataType::rdBinary;
        Value.Data = *Bytes;
        return Value;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

QString ToolbarLayoutKey() {
    return QString::fromLatin1(kProgramRegDir) + QStringLiteral("\\FCustomToolbar2");
}

std::vector<TRegistryValue> ReadStoredToolbarLayout() {
    std::vector<TRegistryValue> Values;
    TRegistry Registry;
    // A key that does not open gives an empty layout, not an error.
    if (!Registry.OpenKey(ToolbarLayoutKey(), false))
        return Values;
    for (const QString& Name : Registry.GetValueNames()) {
        TRegistryValue Value;
        Value.Name = Name;
        // A value whose type cannot be told is read as text.
        Value.Type = Registry.GetDataType(Name).value_or(TRegDataType::rdString);
        switch (Value.Type) {
        case TRegDataType::rdString:
            Value.Text = Registry.ReadString(Name);
            break;
        case TRegDataType::rdInteger:
            Value.Number = Registry.ReadInteger(Name);
            break;
        case TRegDataType::rdBinary:
            Value.Data = Registry.ReadBinaryData(Name);
            break;
        }
        Values.push_back(std::move(Value));
    }
    return Values;
}

void StoreToolbarLayout(const std::vector<TRegistryValue>& Values) {
    // Commit comes last, so an exception from opening, deleting or writing leaves the function
    // before it.
    TRegistryTransaction Transaction;
    TRegistry Registry;
    if (!Registry.OpenKey(ToolbarLayoutKey(), true))
        throw ERegistryException("cannot open the toolbar layout key");
    // The old values go first; otherwise names absent from the new layout would remain beside it.
    for (const QString& Name : Registry.GetValueNames())
        Registry.DeleteValue(Name);
    for (const TRegistryValue& Value : Values) {
        switch (Value.Type) {
        case TRegDataType::rdString:
            Registry.WriteString(Value.Name, Value.Text);
            break;
        case TRegDataType::rdInteger:
            Registry.WriteInteger(Value.Name, Value.Number);
            break;
        case TRegDataType::rdBinary:
            Registry.WriteBinaryData(Value.Name, Value.Data);
            break;
        }
    }
    Transaction.Commit();
}

void WriteToolbarLayoutToIni(TMemIniFileW& File, const std::vector<TRegistryValue>& Values) {
    // Two values give a Count of 2 and the keys "0" and "1", the numbering
    // ReadToolbarLayoutFromIni expects. Names and texts are written as hex of their UTF-8 form, so
    // colons, line breaks and characters outside code page 932 cannot disturb the line.
    File.WriteInteger(kToolbarLayoutSection, kCount, static_cast<int>(Values.size()));
    int Index = 0;
    for (const TRegistryValue& Value : Values) {
        std::string Line;
        switch (Value.Type) {
        case TRegDataType::rdString:
            Line = "S:" + Hex(Value.Name.toUtf8()) + ':' + Hex(Value.Text.toUtf8());
            break;
        case TRegDataType::rdInteger:
            Line = "I:" + Hex(Value.Name.toUtf8()) + ':' + std::to_string(Value.Number);
            break;
        case TRegDataType::rdBinary:
            Line = "B:" + Hex(Value.Name.toUtf8()) + ':' + Hex(Value.Data);
            break;
        }
        File.WriteString(kToolbarLayoutSection, std::to_string(Index++), Line);
    }
}

std::optional<std::vector<TRegistryValue>> ReadToolbarLayoutFromIni(TMemIniFileW& File) {
    const std::optional<int> Count =
        TextToInteger(File.ReadString(kToolbarLayoutSection, kCount, std::string()));
    // No answer means a damaged section, while a count of 0 is a valid, empty layout; callers must
    // keep the two apart.
    if (!Count || *Count < 0)
        return std::nullopt;
    std::vector<TRegistryValue> Values;
    for (int Index = 0; Index < *Count; ++Index) {
        // Each line must be there: a count beyond the lines is a damaged section.
        const std::string Key = std::to_string(Index);
        if (!File.ValueExists(kToolbarLayoutSection, Key))
            return std::nullopt;
        std::optional<TRegistryValue> Value =
            ParseLayoutValue(File.ReadString(kToolbarLayoutSection, Key, std::string()));
        // One unreadable line rejects the whole layout, so a partial one is never returned.
        if (!Value)
            return std::nullopt;
        Values.push_back(std::move(*Value));
    }
    return Values;
}

// Throws at the first phrase that holds the mark; the phrases before it have by then been written
// to File.
void WriteFixedPhrasesToIni(TMemIniFileW& File) {
    for (int Number = 1; Number <= kFixedPhraseCount; ++Number) {
        const std::string& Phrase = FixedPhrase(Number);
        // The file has no escape for the mark: a phrase holding it would come back with a line break.
        if (Phrase.find(kPhraseBreak) != std::string::npos)
            throw EIniFileException("fixed phrase " + std::to_string(Number) + " holds the text " + kPhraseBreak +
                                    ", which the settings file reads back as a line break");
        std::string Line;
        Line.reserve(Phrase.size());
        for (std::size_t At = 0; At < Phrase.size(); ++At) {
            if (Phrase[At] == '\r' || Phrase[At] == '\n') {
                // CR LF counts as one break, and a lone CR or LF becomes the same mark. All three
                // therefore come back as CR LF: "a", LF, "b" returns as "a", CR LF, "b".
                if (Phrase[At] == '\r' && At + 1 < Phrase.size() && Phrase[At + 1] == '\n')
                    ++At;
                Line += kPhraseBreak;
            } else {
                Line += Phrase[At];
            }
        }
        File.WriteString(kPhraseSection, PhraseKeyName(Number), Line);
    }
}

TFixedPhrases ReadFixedPhrasesFromIni(TMemIniFileW& File) {
    TFixedPhrases Phrases;
    for (int Number = 1; Number <= kFixedPhraseCount; ++Number) {
        std::string Text = File.ReadString(kPhraseSection, PhraseKeyName(Number), std::string());
        // The search resumes behind the two characters just inserted: a mark at position 1 is
        // replaced and the next search starts at 3.
        for (std::size_t At = Text.find(kPhraseBreak); At != std::string::npos;
             At = Text.find(kPhraseBreak, At + 2))
            Text.replace(At, kPhraseBreak.size(), "\r\n");
        Phrases[static_cast<std::size_t>(Number - 1)] = std::move(Text);
    }
    return Phrases;
}

bool StoreImportedPhrases(const TFixedPhrases& Phrases) {
    // A failed save returns before the reload, so the phrases in use are not reloaded. After a
    // successful one the form's LoadTeikei does the reload where it is set, otherwise
    // LoadFixedPhrases.
    if (!SaveFixedPhrases(Phrases))
        return false;
    if (TQuilletSettingsParts* Host = MainSettingsForm(); Host && Host->LoadTeikei)
        Host->LoadTeikei();
    else
        LoadFixedPhrases();
    return true;
}

int FirstLineNotInCodePage932(std::string_view Bytes) {
    // A UTF-8 byte order mark settles the question at once, even if the rest is plain ASCII.
    if (Bytes.starts_with("\xEF\xBB\xBF"))
        return 1;
    int Number = 1;
    // Lines count from 1, which leaves 0 free to mean that none was found. Cutting at LF cannot
    // split a pair, since trail bytes start at 0x40. On the last line End is the size, so Start
    // moves past it and the loop ends: "a", LF, "b" gives the starts 0 and 2, then 4 stops.
    for (std::size_t Start = 0; Start <= Bytes.size(); ++Number) {
        std::size_t End = Bytes.find('\n', Start);
        if (End == std::string_view::npos)
            End = Bytes.size();
        const std::string_view Line = Bytes.substr(Start, End - Start);
        if (!IsCodePage932Line(Line) || IsUtf8BeyondAscii(Line))
            return Number;
        Start = End + 1;
    }
    return 0;
}
