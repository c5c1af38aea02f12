/*
 * Reads and writes an INI file kept as raw lines of bytes, with an index for lookups by section
 * and key. Reads go through Current, which reuses the parsed content until the file's stamp
 * changes. Writes copy that content, apply a batch of changes to its lines and replace the file
 * through QSaveFile; only then does the copy become the cached content. Names are trimmed and
 * folded before they are compared, while lines that no change touches keep their text.
 */
#include "platform/ProfileIni.h"

#include "platform/Cp932.h"
#include "platform/FileStamp.h"

#include <QFile>
#include <QSaveFile>
#include <charconv>
#include <unordered_map>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Can work byte by byte, because a CP932 trail byte is 0x40 or higher and so is neither a space
// nor a tab.
std::string Trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Names compare with their ASCII letters folded; both bytes of a double-byte character stay as they are.
std::string FoldedName(const std::string& name) {
    std::string folded = name;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto c = static_cast<unsigned char>(folded[i]);
        // The trail byte is skipped as well, since it may have the value of a letter: in 0x83 0x41
        // the second byte is half of a katakana, not an "A".
        if (cp932::IsLeadByte(c) && i + 1 < folded.size())
            ++i;
        else if (c >= 'A' && c <= 'Z')
            folded[i] = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

// What one line of the file is.
struct TLine {
    enum Kind { Other, Section, Key } kind = Other;
    std::string name;  // section or key name, trimmed
    std::string value; // key value, trimmed and unquoted
};

TLine ParseLine(const std::string& line) {
    TLine parsed;
    const std::string text = Trimmed(line);
    if (text.empty() || text[0] == ';')
        return parsed;
    if (text[0] == '[') {
        std::size_t end = 1;
        // Double-byte characters are stepped over whole, because a trail byte may equal "]"
        // (0x5D).
        while (end < text.size() && text[end] != ']')
            end += cp932::IsLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
        parsed.kind = TLine::Section;
        // Without a "]" the name runs to the end of the line: "[abc" gives "abc". The minimum is
        // needed because a lead byte in last place moves end one past the text.
        parsed.name = Trimmed(text.substr(1, std::min(end, text.size()) - 1));
        return parsed;
    }
    const std::size_t equals = text.find('='); // never a trail byte
    if (equals == std::string::npos)
        return parsed;
    parsed.kind = TLine::Key;
    parsed.name = Trimmed(text.substr(0, equals));
    parsed.value = Trimmed(text.substr(equals + 1));
    const std::size_t n = parsed.value.size();
    // Strips one matching pair of quotes, which keeps blanks inside them. The length check stops a
    // value that is a single quote from counting as both ends of a pair.
    if (n >= 2 && (parsed.value[0] == '"' || parsed.value[0] == '\'') && parsed.value[n - 1] == parsed.value[0])
        parsed.value = parsed.value.substr(1, n - 2);
    return parsed;
}

} // namespace

// The lines are what Text writes out; index and keyOrder are derived from them, so after a change
// to the lines both are stale until Reindex runs.
struct TProfileIniFile::TContent {
    TFileStamp stamp;
    std::vector<std::string> lines;
    // Folded section name -> folded key name -> value; the first section and key of a name win.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> index;
    // Folded section name -> key names in file order.
    std::unordered_map<std::string, std::vector<std::string>> keyOrder;

    void Load(const QByteArray& bytes) {
        lines.clear();
        std::size_t start = 0;
        const std::size_t size = static_cast<std::size_t>(bytes.size());
        for (std::size_t i = 0; i < size; ++i) {
            if (bytes[i] != '\r' && bytes[i] != '\n')
                continue;
            lines.emplace_back(bytes.constData() + start, i - start);
            // CR, LF and CR LF each end one line; skipping the LF here keeps "a\r\nb" from gaining
            // an empty line in the middle.
            if (bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        if (start < size)
            lines.emplace_back(bytes.constData() + start, size - start);
        Reindex();
    }

    void Reindex() {
        index.clear();
        keyOrder.clear();
        // Both pointers stay null until the first section header, so keys above it are ignored.
        // They may point into the maps because inserting into an unordered_map does not move its
        // elements.
        std::unordered_map<std::string, std::string>* section = nullptr;
        std::vector<std::string>* order = nullptr;
        for (const std::string& line : lines) {
            const TLine parsed = ParseLine(line);
            if (parsed.kind == TLine::Section) {
                const std::string name = FoldedName(parsed.name);
                const bool first = !index.count(name);
                section = first ? &index[name] : nullptr; // a repeated section is not read
                order = first ? &keyOrder[name] : nullptr;
            } else if (parsed.kind == TLine::Key && section && section->emplace(FoldedName(parsed.name), parsed.value).second) {
                // Reached only when the key was new, so keyOrder lists a repeated key once,
                // spelled as in its first line.
                order->push_back(parsed.name);
            }
        }
    }

    // Applies the changes to one section, reading the lines once; returns whether the lines changed.
    // Keys that are new go, in order, after the section's last line that is not blank.
    bool Apply(const std::string& section, const std::vector<TKeyChange>& changes) {
        const std::string folded = FoldedName(Trimmed(section));
        // A header equal to lines.size() means the section was not found. For the lines "[A]",
        // "x=1", "" and "[B]", section A gets header 0, end 3 and lastEntry 1, so a new key goes
        // between "x=1" and the blank line.
        std::size_t header = lines.size(), end = lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const TLine parsed = ParseLine(lines[i]);
            if (parsed.kind != TLine::Section)
                continue;
            if (header < lines.size()) {
                end = i;
                break;
            }
            if (FoldedName(parsed.name) == folded)
                header = i;
        }
        const bool hasSection = header < lines.size();
        std::unordered_map<std::string, std::size_t> keyLines; // folded key -> line
        // Starts at the header, so that a section without entries gets its first key directly
        // below it.
        std::size_t lastEntry = header;
        for (std::size_t i = header + 1; hasSection && i < end; ++i) {
            const TLine parsed = ParseLine(lines[i]);
            if (!Trimmed(lines[i]).empty())
                lastEntry = i;
            if (parsed.kind == TLine::Key)
                keyLines.emplace(FoldedName(parsed.name), i);
        }
        std::vector<bool> deleted(lines.size(), false);
        std::vector<std::string> added;
        std::unordered_map<std::string, std::size_t> addedKeys; // folded key -> index in added
        bool changed = false;
        for (const auto& [key, value] : changes) {
            const std::string name = FoldedName(Trimmed(key));
            if (auto line = keyLines.find(name); line != keyLines.end()) {
                // The rewritten line keeps the key's spelling from the file, but blanks around the
                // name and the value's old quotes are gone.
                if (value)
                    lines[line->second] = ParseLine(lines[line->second]).name + "=" + *value;
                else
                    deleted[line->second] = true, keyLines.erase(line);
                // Set even when the new value equals the old one, so such a write still saves the
                // file.
                changed = true;
            } else if (auto pending = addedKeys.find(name); pending != addedKeys.end()) {
                // A deletion blanks the entry instead of erasing it, because addedKeys holds
                // positions in added. A real entry contains "=", so the sweep below cannot mistake
                // one for a blank.
                added[pending->second] = value ? key + "=" + *value : std::string();
            } else if (value) {
                addedKeys.emplace(name, added.size());
                added.push_back(key + "=" + *value);
            }
        }
        std::erase(added, std::string()); // keys made and deleted again in the same batch
        if (!changed && added.empty())
            return false;
        std::vector<std::string> result;
        result.reserve(lines.size() + added.size() + 1);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!deleted[i])
                result.push_back(std::move(lines[i]));
            // Tested apart from the deletion above, so the new keys go in even when the last entry
            // itself is deleted.
            if (hasSection && i == lastEntry)
                result.insert(result.end(), added.begin(), added.end());
        }
        // A missing section is created at the end of the file, and only for keys to be added;
        // deletions alone do not create one.
        if (!hasSection && !added.empty()) {
            result.push_back("[" + section + "]");
            result.insert(result.end(), added.begin(), added.end());
        }
        lines = std::move(result);
        return true;
    }

    QByteArray Text() const {
        QByteArray text;
        for (const std::string& line : lines) {
            text.append(line.data(), static_cast<qsizetype>(line.size()));
            // Lines are written with CR LF whatever ended them when they were read.
            text.append("\r\n");
        }
        return text;
    }
};

TProfileIniFile::TProfileIniFile(QString FileName) : FFileName(std::move(FileName)) {}

TProfileIniFile::~TProfileIniFile() = default;

// The reference holds only until a later call or a save replaces FContent.
const TProfileIniFile::TContent& TProfileIniFile::Current() const {
    // Taken before the file is read: if the file changes in between, the older stamp no longer
    // matches and the next call reads again.
    const TFileStamp stamp = TFileStamp::Of(FFileName);
    if (FContent && FContent->stamp == stamp)
        return *FContent;
    auto content = std::make_unique<TContent>();
    QFile file(FFileName);
    if (stamp.Exists && file.open(QIODevice::ReadOnly))
        content->Load(file.readAll());
    // A file that cannot be read is taken as empty, and looked at again next time.
    content->stamp = file.isOpen() ? stamp : TFileStamp{};
    FContent = std::move(content);
    return *FContent;
}

std::string TProfileIniFile::ReadString(const std::string& Section, const std::string& Key,
                                        const std::string& Default) const {
    const TContent& content = Current();
    const auto section = content.index.find(FoldedName(Trimmed(Section)));
    if (section == content.index.end())
        return Default;
    const auto value = section->second.find(FoldedName(Trimmed(Key)));
    return value == section->second.end() ? Default : value->second;
}

int TProfileIniFile::ReadInteger(const std::string& Section, const std::string& Key, int Default) const {
    std::string text = ReadString(Section, Key, std::string());
    int base = 10;
    std::size_t skip = 0;
    // "$1F" and "0x1F" both give 31. The prefixes are skipped here because from_chars does not
    // accept them, nor the leading plus handled below.
    if (!text.empty() && text[0] == '$')
        base = 16, skip = 1;
    else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        base = 16, skip = 2;
    const char* first = text.data() + skip;
    const char* last = text.data() + text.size();
    if (base == 10 && first < last && *first == '+')
        ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value, base);
    // The whole text must be a number in range: "12a" stops before the end and gives Default, as
    // do an empty value and one too large for int.
    return (first == last || error != std::errc() || end != last) ? Default : value;
}

// The keys of the returned copy are folded, so a caller must pass a name through FoldName before
// looking it up.
std::unordered_map<std::string, std::string> TProfileIniFile::ReadSectionValues(const std::string& Section) const {
    const TContent& content = Current();
    const auto section = content.index.find(FoldedName(Trimmed(Section)));
    return section == content.index.end() ? std::unordered_map<std::string, std::string>() : section->second;
}

std::string TProfileIniFile::FoldName(const std::string& Name) { return FoldedName(Trimmed(Name)); }

// Unlike the keys of ReadSectionValues, these names keep their spelling from the file.
std::vector<std::string> TProfileIniFile::ReadSection(const std::string& Section) const {
    const TContent& content = Current();
    const auto order = content.keyOrder.find(FoldedName(Trimmed(Section)));
    return order == content.keyOrder.end() ? std::vector<std::string>() : order->second;
}

void TProfileIniFile::WriteString(const std::string& Section, const std::string& Key, const std::string& Value) {
    // Each such call rewrites the whole file; several keys of one section cost a single rewrite
    // when given to WriteKeys together.
    WriteKeys(Section, {{Key, Value}});
}

void TProfileIniFile::WriteInteger(const std::string& Section, const std::string& Key, int Value) {
    WriteString(Section, Key, std::to_string(Value));
}

void TProfileIniFile::DeleteKey(const std::string& Section, const std::string& Key) {
    // No value means deletion, which differs from an empty string: that writes "Key=".
    WriteKeys(Section, {{Key, std::nullopt}});
}

void TProfileIniFile::WriteKeys(const std::string& Section, const std::vector<TKeyChange>& Changes) {
    // Starting from Current keeps changes that others made to the file since it was last read.
    TContent changed = Current();
    if (changed.Apply(Section, Changes))
        Save(changed);
}

void TProfileIniFile::Save(const TContent& Content) {
    QSaveFile file(FFileName);
    const QByteArray text = Content.Text();
    // QSaveFile writes to a temporary file and replaces the real one in commit, so a failure at
    // any of these steps leaves the old file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw EIniFileException("Unable to write to " + FFileName.toStdString());
    auto saved = std::make_unique<TContent>(Content);
    // Apply changed only the lines, so the index is rebuilt before this copy serves reads.
    saved->Reindex();
    // Taken after the commit, so the next read finds a matching stamp and does not load the file
    // just written.
    saved->stamp = TFileStamp::Of(FFileName);
    FContent = std::move(saved);
}
