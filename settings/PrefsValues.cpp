/*
 * Converts settings between their variables and their stored form, guided by the kind and coding
 * of each table item. Reading passes the stored text to SetFromStoredText and turns to
 * SetFromDefaultText when the value is missing or unreadable; writing takes its text from
 * StoredTextOf. Binary items go to and from the store through a buffer, and appear as hex digits
 * only in the text form. Snapshots copy the variables' contents, so a failed import can be undone.
 */
#include "settings/PrefsValues.h"

#include "base/store/ColorStrings.h"
#include "platform/Cp932.h"
#include "base/store/IntegerText.h"
#include "base/store/StoredValues.h"
#include "encoding/Utf7.h"

#include <QBuffer>

#include <stdexcept>

#include <algorithm>

namespace {

// Stands for "nothing stored": a stored text never holds a NUL byte.
const std::string kMissing("\0missing", 8);

// Wide items of the two "Unicode" switches are stored as Shift-JIS text until the switch says "1".
bool StoredWide(const TPrefItem& Item) {
    // Both switches must hold their final values before the items that depend on them are read;
    // otherwise UTF-7 text would be decoded as Shift-JIS, or the reverse.
    if (Item.Coding == TPrefCoding::UnicodeDir)
        return Prefs.UnicodeDirectory == "1";
    if (Item.Coding == TPrefCoding::UnicodeHist)
        return Prefs.UnicodeHistory == "1";
    return true;
}

std::optional<QString> DecodeWide(const TPrefItem& Item, const std::string& Text) {
    if (!StoredWide(Item))
        return cp932::ToUnicode(Text);
    std::size_t lost = 0;
    QString wide = UTF7ToWide(Text, &lost);
    // One lost piece rejects the whole value, so a damaged path is never taken over in part. The
    // Shift-JIS branch above has no such refusal.
    if (lost != 0)
        return std::nullopt;
    return wide;
}

// Applied whenever an int variable is set from text: a BarWidth of 20 becomes 50 and 400 becomes
// 300, a PanelHeight of 5 becomes 20, and a ShareMode of 7 becomes 0.
int Coded(const TPrefItem& Item, int Value) {
    switch (Item.Coding) {
    case TPrefCoding::ExitStyle: return StoredToExitStyle(Value);
    case TPrefCoding::ShareMode: return Value == 1 ? 1 : 0;
    case TPrefCoding::BarWidth: return std::clamp(Value, 50, 300);
    case TPrefCoding::PanelHeight: return std::max(Value, 20);
    default: return Value;
    }
}

// The limits of Coded are not applied on the way out: a BarWidth variable holding 400 is stored as
// "400" and comes back as 300.
int Encoded(const TPrefItem& Item, int Value) {
    switch (Item.Coding) {
    case TPrefCoding::ExitStyle: return ExitStyleToStored(Value);
    case TPrefCoding::ShareMode: return Value == 1 ? 1 : 0;
    default: return Value;
    }
}

// Null when the item has no variable or one of another type, so callers test the result before
// using it.
template <class T> T* Var(const TPrefItem& Item) {
    T* const* target = std::get_if<T*>(&Item.Target);
    return target ? *target : nullptr;
}

// The variable's type decides, not the item's kind: a bool takes any nonzero number as true and
// skips the coding.
void SetIntegral(const TPrefItem& Item, int Value) {
    if (bool* flag = Var<bool>(Item))
        *flag = Value != 0;
    else if (int* number = Var<int>(Item))
        *number = Coded(Item, Value);
}

} // namespace

// False means that the text could not be read, and the variable then keeps its value. An item
// without a variable is no error: a readable text still gives true.
bool SetFromStoredText(const TPrefItem& Item, const std::string& Text) {
    switch (Item.Kind) {
    case TPrefKind::Bool: {
        // Read as the store's own Boolean read takes it: every text reads as some value.
        SetIntegral(Item, StoredBool(Text));
        return true;
    }
    case TPrefKind::Int:
    case TPrefKind::ColourNumber: {
        const auto value = TextToInteger(Text);
        if (value)
            SetIntegral(Item, *value);
        return value.has_value();
    }
    case TPrefKind::Colour: {
        const auto value = StringToColor(Text);
        if (value)
            SetIntegral(Item, *value);
        return value.has_value();
    }
    case TPrefKind::Text:
        if (std::string* text = Var<std::string>(Item))
            *text = Text;
        return true;
    case TPrefKind::Wide: {
        const auto value = DecodeWide(Item, Text);
        if (QString* wide = Var<QString>(Item); wide && value)
            *wide = *value;
        return value.has_value();
    }
    case TPrefKind::List:
        if (TStringList* list = Var<TStringList>(Item))
            list->SetCommaText(Text);
        return true;
    case TPrefKind::WideList: {
        const auto value = DecodeWide(Item, Text);
        if (TTntStringList* list = Var<TTntStringList>(Item); list && value)
            list->SetCommaText(*value);
        return value.has_value();
    }
    case TPrefKind::Stream: {
        // Cannot fail, because fromHex skips characters that are not hex digits.
        const QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(Text));
        if (QByteArray* stream = Var<QByteArray>(Item))
            *stream = bytes;
        return true;
    }
    case TPrefKind::None: return true;
    }
    return true;
}

// Unlike SetFromStoredText this reports nothing: a number or colour that cannot be read becomes 0,
// and a binary item is emptied whatever the text says.
void SetFromDefaultText(const TPrefItem& Item, const QString& Text) {
    const std::string bytes = cp932::FromUnicode(Text);
    switch (Item.Kind) {
    case TPrefKind::Bool: SetIntegral(Item, DefaultTextToBool(bytes)); break;
    case TPrefKind::Int:
    case TPrefKind::ColourNumber: SetIntegral(Item, TextToInteger(bytes).value_or(0)); break;
    case TPrefKind::Colour: SetIntegral(Item, StringToColor(bytes).value_or(0)); break;
    // Wide defaults are plain text and are assigned undecoded; UTF-7 decoding would take a "+" in
    // them for the start of an encoded run.
    case TPrefKind::Wide:
        if (QString* wide = Var<QString>(Item))
            *wide = Text;
        break;
    case TPrefKind::WideList:
        if (TTntStringList* list = Var<TTntStringList>(Item))
            list->SetCommaText(Text);
        break;
    case TPrefKind::Stream:
        if (QByteArray* stream = Var<QByteArray>(Item))
            stream->clear();
        break;
    default: SetFromStoredText(Item, bytes); break;
    }
}

// While this is false, NarrowStoredText returns its bytes even if characters did not fit. While it
// is true such a text throws, so whoever sets it must reset it on the exception path too, as
// WriteFavoritesFile does.
bool RefuseLossyNarrowText = false;

std::string NarrowStoredText(const TPrefItem& Item, const QString& Text) {
    // Strict: wide values include file names, which a twin (U+301C read back as U+FF5E) would change.
    std::size_t Unmappable = 0;
    std::string Bytes = cp932::FromUnicode(Text, &Unmappable);
    if (Unmappable > 0 && RefuseLossyNarrowText)
        throw std::runtime_error(std::string("the value of ") + Item.Name +
                                 " has characters code page 932 cannot hold");
    return Bytes;
}

// The counterpart of SetFromStoredText: true gives "1", and the bytes 0A FF give "0AFF". Wide
// items follow the Unicode switches as they are now, so a switch changed between writing and
// reading changes the meaning of the text. An item without a matching variable gives an empty
// text.
std::string StoredTextOf(const TPrefItem& Item) {
    switch (Item.Kind) {
    case TPrefKind::Bool:
        if (const bool* flag = Var<bool>(Item))
            return *flag ? "1" : "0";
        return "";
    case TPrefKind::Int:
    case TPrefKind::ColourNumber:
        if (const int* number = Var<int>(Item))
            return std::to_string(Encoded(Item, *number));
        return "";
    case TPrefKind::Colour:
        if (const int* colour = Var<int>(Item))
            return ColorToString(*colour);
        return "";
    case TPrefKind::Text:
        if (const std::string* text = Var<std::string>(Item))
            return *text;
        return "";
    case TPrefKind::Wide:
        if (const QString* wide = Var<QString>(Item))
            return StoredWide(Item) ? WideToUTF7(*wide) : NarrowStoredText(Item, *wide);
        return "";
    case TPrefKind::List:
        if (const TStringList* list = Var<TStringList>(Item))
            return list->CommaText();
        return "";
    case TPrefKind::WideList:
        if (const TTntStringList* list = Var<TTntStringList>(Item))
            return StoredWide(Item) ? WideToUTF7(list->CommaText())
                                    : NarrowStoredText(Item, list->CommaText());
        return "";
    case TPrefKind::Stream:
        if (const QByteArray* stream = Var<QByteArray>(Item))
            return stream->toHex().toUpper().toStdString();
        return "";
    case TPrefKind::None: return "";
    }
    return "";
}

// False only when a value was stored but could not be read; the variable then holds the default. A
// missing value counts as success.
bool ReadPrefItem(TRegManager& Manager, const TPrefItem& Item) {
    TRegFiler& filer = Manager.GetFiler(QString::fromUtf8(Item.Name));
    // The default registered with the manager goes first, since computing it again could give
    // another result if the program's state has changed meanwhile.
    const QString defaultText = filer.Item() ? filer.Item()->DefaultValue() : RegisteredDefault(Item);
    if (Item.Kind == TPrefKind::Stream) {
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        filer.ReadStream(&stream);
        if (QByteArray* bytes = Var<QByteArray>(Item))
            *bytes = stream.data();
        return true;
    }
    // Passing kMissing as the fallback separates an absent value from a stored empty one: an empty
    // Text value stays empty, an absent one takes the default.
    const std::string stored = filer.ReadStringAt(QString::fromUtf8(Item.Section), Item.IdentText(), kMissing);
    if (stored == kMissing) {
        SetFromDefaultText(Item, defaultText);
        return true;
    }
    if (SetFromStoredText(Item, stored))
        return true;
    SetFromDefaultText(Item, defaultText);
    return false;
}

void ApplyBuiltInDefault(const TPrefItem& Item) {
    if (!Item.KeepWhenOff)
        SetFromDefaultText(Item, BuiltInDefault(Item));
}

// False for an unknown name as well as for an unreadable value; the caller cannot tell the two
// apart.
bool ReadNamedPrefItem(TRegManager& Manager, const char* Name) {
    const TPrefItem* Item = FindPrefItem(QString::fromLatin1(Name));
    return Item && ReadPrefItem(Manager, *Item);
}

void WriteNamedPrefItem(TRegManager& Manager, const char* Name) {
    if (const TPrefItem* Item = FindPrefItem(QString::fromLatin1(Name)))
        WritePrefItem(Manager, *Item);
}

void WritePrefItem(TRegManager& Manager, const TPrefItem& Item) {
    TRegFiler& filer = Manager.GetFiler(QString::fromUtf8(Item.Name));
    if (Item.Kind == TPrefKind::Stream) {
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        if (const QByteArray* bytes = Var<QByteArray>(Item))
            stream.write(*bytes);
        // Writing left the position at the end, so it is moved back to the start before the buffer
        // is handed on.
        stream.seek(0);
        filer.WriteStream(&stream);
        return;
    }
    if (std::holds_alternative<std::monostate>(Item.Target)) {
        // Names written with their defaults only.
        TPrefItem copy = Item;
        // The copy points at one of these locals, so the default goes through the same conversion
        // as a real value and the shared table entry stays untouched. Both must live until
        // StoredTextOf has run.
        bool flag = false;
        std::string text;
        if (Item.Kind == TPrefKind::Bool)
            copy.Target = &flag;
        else
            copy.Target = &text;
        SetFromDefaultText(copy, RegisteredDefault(Item));
        filer.WriteStringAt(QString::fromUtf8(Item.Section), Item.IdentText(), StoredTextOf(copy));
        return;
    }
    filer.WriteStringAt(QString::fromUtf8(Item.Section), Item.IdentText(), StoredTextOf(Item));
}

namespace {

template <class L, class T> T ListItems(const L& List) {
    T items;
    for (int i = 0; i < List.Count(); ++i)
        items.push_back(List.Get(i));
    return items;
}

template <class L, class T> void SetListItems(L& List, const T& Items) {
    List.BeginUpdate();
    List.Clear();
    for (const auto& item : Items)
        List.Add(item);
    List.EndUpdate();
}

} // namespace

// Keeps the items in table order and skips those without a variable. Lists are copied entry by
// entry, because a copy of the target pointer would follow later changes. The snapshot holds
// pointers to the table's items, not copies of them.
TPrefsSnapshot CapturePrefs() {
    TPrefsSnapshot snapshot;
    for (const TPrefItem& item : PrefItems()) {
        std::visit(
            [&](auto Target) {
                using P = decltype(Target);
                if constexpr (std::is_same_v<P, TStringList*>)
                    snapshot.Values.emplace_back(&item, ListItems<TStringList, std::vector<std::string>>(*Target));
                else if constexpr (std::is_same_v<P, TTntStringList*>)
                    snapshot.Values.emplace_back(&item, ListItems<TTntStringList, QStringList>(*Target));
                else if constexpr (!std::is_same_v<P, std::monostate>)
                    snapshot.Values.emplace_back(&item, *Target);
            },
            item.Target);
    }
    return snapshot;
}

// The target type picks the same branch here as in CapturePrefs, which is why each std::get finds
// the type that was stored; a new target type needs a matching branch in both.
void RestorePrefs(const TPrefsSnapshot& Snapshot) {
    for (const auto& [item, stored] : Snapshot.Values) {
        // A plain reference, because lambdas could not capture a structured binding before C++20.
        const auto& value = stored;
        std::visit(
            [&](auto Target) {
                using P = decltype(Target);
                if constexpr (std::is_same_v<P, TStringList*>)
                    SetListItems(*Target, std::get<std::vector<std::string>>(value));
                else if constexpr (std::is_same_v<P, TTntStringList*>)
                    SetListItems(*Target, std::get<QStringList>(value));
                else if constexpr (!std::is_same_v<P, std::monostate>)
                    *Target = std::get<std::remove_pointer_t<P>>(value);
            },
            item->Target);
    }
}

// Compares by position, which works because CapturePrefs walks the same table each time, so entry
// i is the same item in both. Entries past the end of the shorter snapshot are not compared.
QStringList TPrefsSnapshot::Differences(const TPrefsSnapshot& Other) const {
    QStringList names;
    for (std::size_t i = 0; i < Values.size() && i < Other.Values.size(); ++i)
        if (Values[i] != Other.Values[i])
            names << QString::fromUtf8(Values[i].first->Name);
    return names;
}
