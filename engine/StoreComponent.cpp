/*
 * Carries the bytes of a serialized component between the object and an INI section or a registry
 * value. On the way out, Store serializes the object into memory and hands the buffer to one of
 * the stream writers. On the way in, ReadStored lets a stream reader fill a temporary buffer and
 * parses it into the object after the entry has passed its checks. The INI side turns names into
 * CP932 bytes and compares keys in folded form, so lookups must go through FoldName.
 * ReadControlFromStream stands apart: it replaces a live control by a copy built from a stream.
 */
#include "engine/StoreComponent.h"

#include "engine/ComponentStream.h"
#include "platform/Cp932.h"
#include "encoding/HexDigit.h"
#include "platform/ProfileIni.h"
#include "platform/Registry.h"

#include <QBuffer>
#include <QDebug>
#include <charconv>

namespace {

// 32 bytes make 64 digits. The reader accepts lines of other lengths, but the 2 MiB stated for
// kMaxStreamHexLines is 65536 lines times this value, so the two belong together.
constexpr int kBytesPerHexLine = 32;

std::string Bytes(const QString& text) { return cp932::FromUnicode(text); }

std::string CountKey(const std::string& name) { return name + "_c"; }
std::string LineKey(const std::string& name, int n) { return name + "_d" + std::to_string(n); }

// The line number of a key Name + "_d" + n written as the writer writes it; -1 for any other key.
int LineNumberOf(const std::string& key, const std::string& name) {
    // Prefix and key are folded alike, so the match follows the file's own key comparison and not
    // the exact spelling.
    const std::string prefix = TProfileIniFile::FoldName(name + "_d");
    const std::string folded = TProfileIniFile::FoldName(key);
    // A key equal to the bare prefix is rejected as well, which guarantees at least one character
    // for the look at *first below.
    if (folded.size() <= prefix.size() || folded.compare(0, prefix.size(), prefix) != 0)
        return -1;
    const char* first = folded.data() + prefix.size();
    const char* last = folded.data() + folded.size();
    int n = -1;
    const auto [end, error] = std::from_chars(first, last, n);
    // The number must use up the rest of the key and have no leading zero: after the prefix, "7"
    // gives 7, while "07" and "7x" give -1. The writer rebuilds the key to remove from this
    // number, so another spelling would name a different key.
    const bool canonical = error == std::errc() && end == last && (*first != '0' || last - first == 1);
    return canonical ? n : -1;
}

// Opens HKEY_CURRENT_USER\Root\Key, making both when missing. A key that cannot be made counts as
// one that cannot be opened: nothing is read or written then, and no error is raised.
bool OpenStreamKey(TRegistry& registry, const QString& Root, const QString& Key) {
    try {
        return registry.OpenKey(Root, true) && registry.OpenKey(Key, true);
    } catch (const ERegistryException&) {
        return false;
    }
}

} // namespace

void StreamToHexLines(QIODevice& Stream, std::vector<std::string>& Lines) {
    static const char kDigits[] = "0123456789ABCDEF";
    Lines.clear();
    const QByteArray bytes = Stream.readAll();
    // 70 bytes become lines of 64, 64 and 12 digits. An empty stream gives no lines, which
    // WriteStreamToIni takes as an order to remove the entry.
    for (qsizetype start = 0; start < bytes.size(); start += kBytesPerHexLine) {
        std::string line;
        for (qsizetype i = start; i < std::min(start + kBytesPerHexLine, bytes.size()); ++i) {
            // Without the unsigned cast a byte of 0x80 or more could be negative, and the shift
            // below would index before the digit table.
            const auto byte = static_cast<unsigned char>(bytes[i]);
            line += kDigits[byte >> 4];
            line += kDigits[byte & 0x0F];
        }
        Lines.push_back(std::move(line));
    }
}

bool HexLinesToStream(const std::vector<std::string>& Lines, QIODevice& Stream) {
    bool intact = true;
    QByteArray bytes;
    for (const std::string& line : Lines) {
        for (std::size_t i = 0; i < line.size(); i += 2) {
            const int high = HexDigitValue(line[i]);
            // An odd last character gets a harmless 0 here so that the check below judges the high
            // digit alone: "4A7" gives the bytes 0x4A and 0x07.
            const int low = i + 1 < line.size() ? HexDigitValue(line[i + 1]) : 0;
            const bool pair = i + 1 < line.size();
            if (high < 0 || low < 0) {
                intact = false;
                // The zero holds the place of the bad pair, so the bytes after it keep their
                // offsets.
                bytes.append('\0');
            } else {
                bytes.append(static_cast<char>(pair ? (high << 4 | low) : high));
            }
        }
    }
    // The bytes are written even when a pair was bad. A caller that must not pass on damaged data
    // has to decode into a buffer of its own first.
    Stream.write(bytes);
    return intact;
}

void WriteStreamToIni(QIODevice& Stream, const QString& FileName, const QString& Section, const QString& Name) {
    std::vector<std::string> lines;
    StreamToHexLines(Stream, lines);
    TProfileIniFile ini(FileName);
    const std::string section = Bytes(Section);
    const std::string name = Bytes(Name);
    const int count = static_cast<int>(lines.size());
    std::vector<TProfileIniFile::TKeyChange> changes;
    // Every data line past the new end goes, whatever the old count said.
    std::vector<int> stale;
    // The count is never negative, so the -1 of an unrelated key fails the test too. With 2 new
    // lines over an old entry of 5, the numbers 2, 3 and 4 are collected.
    for (const std::string& key : ini.ReadSection(section))
        if (const int n = LineNumberOf(key, name); n >= count)
            stale.push_back(n);
    // Sorting through reverse iterators leaves the highest number first.
    std::sort(stale.rbegin(), stale.rend());
    for (const int n : stale)
        changes.push_back({LineKey(name, n), std::nullopt});
    // With no lines the count is 0, so the loop above has already marked the numbered lines it
    // found, and removing the count key completes the removal.
    if (lines.empty()) {
        changes.push_back({CountKey(name), std::nullopt});
    } else {
        changes.push_back({CountKey(name), std::to_string(count)});
        for (int n = 0; n < count; ++n)
            changes.push_back({LineKey(name, n), lines[static_cast<std::size_t>(n)]});
    }
    // Removals have numbers from count upwards and new lines have numbers below it, so no data
    // line is both removed and written in this batch.
    ini.WriteKeys(section, changes);
}

bool ReadStreamFromIni(QIODevice& Stream, const QString& FileName, const QString& Section, const QString& Name) {
    // One look at the file, so that a writer in between cannot mix two streams.
    return ReadStreamFromIniValues(Stream, TProfileIniFile(FileName).ReadSectionValues(Bytes(Section)), Name);
}

bool ReadStreamFromIniValues(QIODevice& Stream, const TIniSectionValues& Values, const QString& Name) {
    const std::string name = Bytes(Name);
    const auto& values = Values;
    const auto countText = values.find(TProfileIniFile::FoldName(CountKey(name)));
    // The count key decides whether an entry exists; without it, data lines left in the section
    // are ignored.
    if (countText == values.end())
        return true;
    long long count = 0;
    const std::string& text = countText->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The whole text has to be a number: "12x", "0" and "-3" all read as nothing stored and return
    // true, while a value too large for long long returns false.
    if (error != std::errc() || end != text.data() + text.size() || count <= 0)
        return error != std::errc::result_out_of_range; // no number reads as 0 lines; a huge one is damage
    // This test comes before the loop because the count is the loop's bound; a damaged one could
    // otherwise cause a huge number of lookups.
    if (count > kMaxStreamHexLines)
        return false;
    bool intact = true;
    std::vector<std::string> lines;
    for (int n = 0; n < count; ++n) {
        const auto line = values.find(TProfileIniFile::FoldName(LineKey(name, n)));
        // A missing line marks the entry as damaged, and an empty string takes its place in the
        // list.
        intact = intact && line != values.end();
        lines.push_back(line == values.end() ? std::string() : line->second);
    }
    // HexLinesToStream writes its output even for bad digits, so the bytes are decoded here first
    // and reach Stream when everything was intact.
    QBuffer bytes;
    bytes.open(QIODevice::ReadWrite);
    intact = HexLinesToStream(lines, bytes) && intact;
    if (intact)
        Stream.write(bytes.data());
    return intact;
}

void WriteStreamToRegistry(QIODevice& Stream, const QString& Root, const QString& Key, const QString& Name) {
    TRegistry registry(HKEY_CURRENT_USER);
    if (OpenStreamKey(registry, Root, Key))
        registry.WriteBinaryData(Name, Stream.readAll());
}

bool ReadStreamFromRegistry(QIODevice& Stream, const QString& Root, const QString& Key, const QString& Name) {
    TRegistry registry(HKEY_CURRENT_USER);
    // A key that cannot be opened and a value that does not exist both count as nothing stored.
    // Reading opens the keys through the same helper as writing, so it too makes missing ones.
    if (!OpenStreamKey(registry, Root, Key) || !registry.ValueExists(Name))
        return true;
    if (registry.GetDataType(Name) != TRegDataType::rdBinary)
        return false;
    Stream.write(registry.ReadBinaryData(Name));
    return true;
}

void WriteFormToStream(const QObject& Form, QIODevice& Stream) { Stream.write(FormStreamOf(Form)); }

bool ReadControlFromStream(QIODevice& Stream, QObject*& Control) {
    // The names are cleared, parents before their children, so that the copies can take them.
    std::vector<std::pair<QObject*, QString>> names;
    // Goes through the whole tree of children and records each object with its old name, which is
    // what the failure path needs to put the names back.
    const std::function<void(QObject*)> clearNames = [&](QObject* object) {
        names.emplace_back(object, object->objectName());
        object->setObjectName(QString());
        for (QObject* child : object->children())
            clearNames(child);
    };
    clearNames(Control);
    QString error;
    const std::vector<QObject*> read = ReadComponentList(Stream.readAll(), Control->parent(), *Control->metaObject(), &error);
    if (read.empty()) {
        // The old control is still in place at this point, so restoring the recorded names undoes
        // the clearing completely.
        for (const auto& [object, name] : names)
            object->setObjectName(name);
        qWarning().noquote() << "A stored" << Control->metaObject()->className() << "was not read:"
                             << (error.isEmpty() ? QStringLiteral("the stream holds no component") : error);
        return false;
    }
    // The old control goes after its copy exists, and its children go with it. Pointers to either
    // that are held elsewhere become invalid; the caller's own pointer is updated through the
    // reference.
    delete Control;
    Control = read.front();
    return true;
}

// The error text starts as Damage, which is what the warning shows when Fetch fails. If Fetch
// succeeds, ReadComponentStream receives the same string for its own error.
bool TStoreComponent::ReadStored(const std::function<bool(QIODevice&)>& Fetch, const char* Damage, const QString& Where) {
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    QString error = QString::fromLatin1(Damage);
    if (Fetch(stream)) {
        // An empty buffer after a successful fetch means nothing was stored, so the object keeps
        // its current values and no warning is given.
        if (stream.size() == 0)
            return true;
        // Fetch leaves the position behind the bytes it wrote, so parsing without this rewind
        // would start at the end.
        stream.seek(0);
        if (ReadComponentStream(stream, *this, &error))
            return true;
    }
    qWarning().noquote() << "Stored settings of" << metaObject()->className() << objectName() << "in" << Where
                         << "were not read:" << error;
    return false;
}

void TStoreComponent::Store(const std::function<void(QIODevice&)>& Put) const {
    // The buffer works on this array without copying it, so the array is declared first and
    // outlives it.
    QByteArray bytes = ComponentStreamOf(*this);
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    Put(stream);
}

bool TStoreComponent::ReadIni(const QString& FileName, const QString& Section, const QString& Name) {
    // The lambda may capture by reference because ReadStored calls it before returning.
    return ReadStored([&](QIODevice& stream) { return ReadStreamFromIni(stream, FileName, Section, Name); },
                      "the stored lines are damaged", FileName + " [" + Section + "] " + Name);
}

bool TStoreComponent::ReadIniValues(const TIniSectionValues& Values, const QString& Name, const QString& Where) {
    return ReadStored([&](QIODevice& stream) { return ReadStreamFromIniValues(stream, Values, Name); },
                      "the stored lines are damaged", Where + " " + Name);
}

bool TStoreComponent::ReadReg(const QString& Root, const QString& Key, const QString& Name) {
    return ReadStored([&](QIODevice& stream) { return ReadStreamFromRegistry(stream, Root, Key, Name); },
                      "the stored value is not binary data", Root + '\\' + Key + '\\' + Name);
}

void TStoreComponent::WriteIni(const QString& FileName, const QString& Section, const QString& Name) {
    Store([&](QIODevice& stream) { WriteStreamToIni(stream, FileName, Section, Name); });
}

void TStoreComponent::WriteReg(const QString& Root, const QString& Key, const QString& Name) {
    Store([&](QIODevice& stream) { WriteStreamToRegistry(stream, Root, Key, Name); });
}
