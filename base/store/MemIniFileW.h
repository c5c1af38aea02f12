#pragma once
// INI files with wide file names. Sections, keys and values are code page 932 byte strings; wide
// values (and, through the ByWideKey operations, wide section and key names) reach the file as UTF-7,
// which is plain ASCII. TMemIniFileW holds the whole file in memory and writes it only on UpdateFile.
#include "base/system/HashedStringList.h"
#include "platform/TStrings.h"

#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <QTime>

#include <optional>
#include <string>

class TCustomIniFileW {
public:
    explicit TCustomIniFileW(QString FileName) : FFileName(std::move(FileName)) {}
    virtual ~TCustomIniFileW() = default;
    TCustomIniFileW(const TCustomIniFileW&) = delete;
    TCustomIniFileW& operator=(const TCustomIniFileW&) = delete;

    const QString& FileName() const { return FFileName; }

    // Decodes the hex text of the value (two digits a byte, a pair that is no hex number gives 0) into
    // the stream at its position, leaves the position there and returns the bytes from there to the end;
    // an empty value gives 0 and leaves the stream alone.
    virtual int ReadBinaryStream(const std::string& Section, const std::string& Key, QIODevice& Value);
    // ReadInteger with the default as 0 or 1; non-zero is true.
    virtual bool ReadBool(const std::string& Section, const std::string& Key, bool Default);
    // Dates as "yyyy/MM/dd", times as "H:mm:ss" (seconds optional when read), both parts joined by a
    // blank; the default for an empty value or one that does not convert.
    virtual QDate ReadDate(const std::string& Section, const std::string& Key, const QDate& Default);
    virtual QDateTime ReadDateTime(const std::string& Section, const std::string& Key, const QDateTime& Default);
    virtual double ReadFloat(const std::string& Section, const std::string& Key, double Default);
    // A value of three characters or more that starts with "0x" or "0X" is hexadecimal, anything else
    // decimal; the default when it is no number.
    virtual int ReadInteger(const std::string& Section, const std::string& Key, int Default);
    virtual std::string ReadString(const std::string& Section, const std::string& Key, const std::string& Default) = 0;
    virtual QTime ReadTime(const std::string& Section, const std::string& Key, const QTime& Default);
    virtual void DeleteKey(const std::string& Section, const std::string& Key) = 0;
    virtual void EraseSection(const std::string& Section) = 0;
    virtual void ReadSection(const std::string& Section, TStrings& Keys) = 0;
    virtual void ReadSections(TStrings& Sections) = 0;
    virtual void ReadSectionValues(const std::string& Section, TStrings& Lines) = 0;
    // Writes the file; false when it could not be written (the file on disk is then the old one).
    virtual bool UpdateFile() = 0;
    // The bytes from the stream's position to its end as upper-case hex, two digits a byte.
    virtual void WriteBinaryStream(const std::string& Section, const std::string& Key, QIODevice& Value);
    virtual void WriteBool(const std::string& Section, const std::string& Key, bool Value);
    virtual void WriteDate(const std::string& Section, const std::string& Key, const QDate& Value);
    virtual void WriteDateTime(const std::string& Section, const std::string& Key, const QDateTime& Value);
    // The shortest decimal text that reads back as the same number.
    virtual void WriteFloat(const std::string& Section, const std::string& Key, double Value);
    virtual void WriteInteger(const std::string& Section, const std::string& Key, int Value);
    virtual void WriteString(const std::string& Section, const std::string& Key, const std::string& Value) = 0;
    virtual void WriteTime(const std::string& Section, const std::string& Key, const QTime& Value);

private:
    QString FFileName;
};

class TMemIniFileW : public TCustomIniFileW {
public:
    // Loads the file when it exists. Raises EIniFileException when an existing file cannot be read.
    explicit TMemIniFileW(const QString& FileName);
    ~TMemIniFileW() override;

    // Reads the file again, or empties the INI when there is no such file.
    void LoadValues();
    // Replaces everything by the sections and keys of the lines of a file: lines are trimmed, empty
    // ones, ";" comments and lines before the first "[section]" are dropped, "key = value" is kept as
    // "key=value". A UTF-8 byte-order mark at the start of the first line is ignored.
    void SetStrings(const TStrings& Lines);
    // Every section as "[name]", its lines and an empty line.
    void GetStrings(TStrings& Lines) const;
    void Clear();
    // Section and key names compare exactly instead of without regard to case.
    void SetCaseSensitive(bool Value);
    // Drops the first Count sections (all of them when there are fewer), in one pass over the file.
    void EraseFirstSections(int Count);

    std::string ReadString(const std::string& Section, const std::string& Key, const std::string& Default) override;
    bool ValueExists(const std::string& Section, const std::string& Key) const { return FindValue(Section, Key).has_value(); }
    void WriteString(const std::string& Section, const std::string& Key, const std::string& Value) override;
    void DeleteKey(const std::string& Section, const std::string& Key) override;
    void EraseSection(const std::string& Section) override;
    void ReadSection(const std::string& Section, TStrings& Keys) override;
    void ReadSections(TStrings& Sections) override;
    void ReadSectionValues(const std::string& Section, TStrings& Lines) override;
    // Replaces the file through a temporary file and a rename.
    bool UpdateFile() override;

    // The value decoded from UTF-7 when it is a UTF-7 text as WriteWideString writes it (and differs
    // from a plain one), otherwise the value as code page 932; Default when the key is missing.
    QString ReadWideString(const std::string& Section, const std::string& Key, const QString& Default);
    void WriteWideString(const QString& Section, const QString& Key, const QString& Value);
    // Section and key names stored as their UTF-7 text; reads and writes of such names must both use
    // these operations. The integer operations never raise: a failed read gives 0.
    int ReadIntegerByWideKey(const QString& Section, const QString& Key, int Default);
    void WriteIntegerByWideKey(const QString& Section, const QString& Key, int Value);
    QString ReadWideStringByWideKey(const std::string& Section, const std::string& Key, const QString& Default);
    void WriteWideStringByWideKey(const QString& Section, const QString& Key, const QString& Value);

private:
    THashedStringList* FindSection(const std::string& Section) const;
    THashedStringList& AddSection(const std::string& Section);
    std::optional<std::string> FindValue(const std::string& Section, const std::string& Key) const;

    // Section names; each carries its own list of lines, owned here.
    THashedStringList FSections;
};
