#pragma once
// Objects stored whole: the published properties of an object written as one component stream and
// kept either as numbered hex lines in an INI file or as one binary value in the registry.
//
// INI layout, in the section the caller names: Name + "_c" holds the number of lines in decimal,
// Name + "_d0", "_d1", ... the stream's bytes as upper-case hex, 32 bytes (64 digits) a line, the last
// line shorter. Registry layout: HKEY_CURRENT_USER\Root\Key, binary value Name, the bytes unchanged.
//
// Writes replace the whole entry at once (one rewrite of the INI file, one registry value), so a stream
// on disk is always a whole one. Reads refuse damaged entries and streams that do not fit the object,
// and then leave the object as it was.
#include <QIODevice>
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// The keys and values of one INI section, keyed by the key as the file compares it.
using TIniSectionValues = std::unordered_map<std::string, std::string>;

// At most this many hex lines (2 MiB) are read back as one stream.
inline constexpr int kMaxStreamHexLines = 1 << 16;

class TStoreComponent : public QObject {
    Q_OBJECT
    Q_CLASSINFO("default Tag", "0")
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    explicit TStoreComponent(QObject* Owner = nullptr) : QObject(Owner) {}

    // A number for the owner's own use, stored with the other properties when it is not 0.
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }

    // Read the stored stream into this object. True when nothing is stored or the stream was read;
    // false when it was refused (the object is then unchanged).
    virtual bool ReadIni(const QString& FileName, const QString& Section, const QString& Name);
    virtual bool ReadReg(const QString& Root, const QString& Key, const QString& Name);
    // ReadIni from the values of a section read once (TProfileIniFile::ReadSectionValues), for a
    // reader of many streams of one section; Where names the section in a warning.
    bool ReadIniValues(const TIniSectionValues& Values, const QString& Name, const QString& Where);
    // Store this object's stream. Raise when the file or the registry cannot be written.
    virtual void WriteIni(const QString& FileName, const QString& Section, const QString& Name);
    void WriteReg(const QString& Root, const QString& Key, const QString& Name);

private:
    // Reads what Fetch appends to a stream (Fetch returns false for a damaged entry, which Damage names).
    bool ReadStored(const std::function<bool(QIODevice&)>& Fetch, const char* Damage, const QString& Where);
    // Gives Put this object's stream, positioned at its start.
    void Store(const std::function<void(QIODevice&)>& Put) const;

    int FTag = 0;
};

// The bytes from the stream's position to its end as hex lines (Lines is replaced).
void StreamToHexLines(QIODevice& Stream, std::vector<std::string>& Lines);
// Appends the bytes of the lines to the stream at its position: each pair of characters is one byte,
// a pair that is not hexadecimal gives 0 and a last single character is read as one digit. False when
// any pair was not hexadecimal.
bool HexLinesToStream(const std::vector<std::string>& Lines, QIODevice& Stream);

// Stores the bytes from the stream's position; an empty stream removes the entry. Stale lines of an
// earlier, longer stream are removed in the same rewrite.
void WriteStreamToIni(QIODevice& Stream, const QString& FileName, const QString& Section, const QString& Name);
// Appends the stored bytes to the stream; nothing when nothing is stored. False (and the stream
// untouched) when the entry is damaged: a line missing or not hexadecimal, or a count over
// kMaxStreamHexLines.
bool ReadStreamFromIni(QIODevice& Stream, const QString& FileName, const QString& Section, const QString& Name);
// The same from the values of the section, keyed by TProfileIniFile::FoldName of the key.
bool ReadStreamFromIniValues(QIODevice& Stream, const TIniSectionValues& Values, const QString& Name);

// Stores the bytes from the stream's position as the binary value (an empty stream stores an empty
// value); the keys are made when missing.
void WriteStreamToRegistry(QIODevice& Stream, const QString& Root, const QString& Key, const QString& Name);
// Appends the value's bytes to the stream; nothing when there is no such value. False when the value
// is not binary data.
bool ReadStreamFromRegistry(QIODevice& Stream, const QString& Root, const QString& Key, const QString& Name);

// Writes a form or control with its named child objects (see FormStreamOf).
void WriteFormToStream(const QObject& Form, QIODevice& Stream);
// Replaces Control by the copy stored in Stream: the copy is made under the control's parent (classes
// registered with RegisterComponentClass only, the top one of the control's class) and takes over the
// names of the control and its children; the old control is then deleted and Control points at the
// copy. When the stream cannot be read, Control stays as it was, with its names, and false is returned.
bool ReadControlFromStream(QIODevice& Stream, QObject*& Control);
