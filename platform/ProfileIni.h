#pragma once
// A profile INI file read and written key by key, the way the Windows profile functions do it: every
// read sees the file as it is on disk, every write goes to the file before the call returns. The text
// is code page 932 bytes with CR LF line ends; section and key names are compared without regard to
// the case of their ASCII letters (never touching the second byte of a double-byte character); values
// are trimmed of blanks and lose one pair of enclosing quotes when read. Lines the class does not
// understand (comments, blank lines, lines without "=") are kept as they are.
//
// Each write replaces the file through a temporary file and a rename, so the file on disk is always
// either the old or the new one. Several keys that must change together go through WriteKeys.
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Raised when the file cannot be written.
class EIniFileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TProfileIniFile {
public:
    explicit TProfileIniFile(QString FileName);
    ~TProfileIniFile();
    TProfileIniFile(const TProfileIniFile&) = delete;
    TProfileIniFile& operator=(const TProfileIniFile&) = delete;

    const QString& FileName() const { return FFileName; }

    // The value of the key, or Default when the section or the key is missing.
    std::string ReadString(const std::string& Section, const std::string& Key, const std::string& Default) const;
    // The value read as a decimal integer (or "$" / "0x" hexadecimal); Default when missing or no number.
    int ReadInteger(const std::string& Section, const std::string& Key, int Default) const;
    // The key names of a section, in file order.
    std::vector<std::string> ReadSection(const std::string& Section) const;
    // The keys and values of a section as one look at the file, keyed by FoldName of the key.
    std::unordered_map<std::string, std::string> ReadSectionValues(const std::string& Section) const;
    // A name as the file compares it: ASCII letters folded, double-byte characters untouched.
    static std::string FoldName(const std::string& Name);

    // Sets the key, creating the section at the end of the file and the key at the end of its section.
    void WriteString(const std::string& Section, const std::string& Key, const std::string& Value);
    void WriteInteger(const std::string& Section, const std::string& Key, int Value);
    // Removes the key's line; nothing when it is missing.
    void DeleteKey(const std::string& Section, const std::string& Key);

    // Several keys of one section changed in one rewrite of the file: a value sets its key, no value
    // deletes it. Either all changes reach the disk or none.
    using TKeyChange = std::pair<std::string, std::optional<std::string>>;
    void WriteKeys(const std::string& Section, const std::vector<TKeyChange>& Changes);

private:
    struct TContent;
    // The file as it is now on disk; re-read only when it changed since the last look.
    const TContent& Current() const;
    void Save(const TContent& Content);

    QString FFileName;
    mutable std::unique_ptr<TContent> FContent;
};
