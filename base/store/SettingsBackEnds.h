#pragma once
// The two places the settings store keeps its values, opened for one operation of the store and
// closed after it: a key of the registry (sections are subkeys, idents string values) or an INI file
// held in memory (written back whole by Commit when something changed). Values are code page 932
// byte strings.
#include "base/store/MemIniFileW.h"
#include "platform/Registry.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

class TSettingsBackEnd {
public:
    virtual ~TSettingsBackEnd() = default;

    // The stored text; nullopt when it is missing or cannot be read as a string.
    virtual std::optional<std::string> Read(const QString& Section, const QString& Ident) = 0;
    // Raise when the value cannot be stored.
    virtual void Write(const QString& Section, const QString& Ident, const std::string& Value) = 0;
    virtual void Delete(const QString& Section, const QString& Ident) = 0;
    // The idents stored in a section.
    virtual QStringList Idents(const QString& Section) = 0;
    // Appends the stored bytes to the stream at its position. False, with the stream untouched, when the
    // stored entry is damaged; true also when nothing is stored.
    virtual bool ReadStream(const QString& Section, const QString& Ident, QIODevice& Stream) = 0;
    // Stores the bytes from the stream's position to its end; an empty stream removes the entry.
    virtual void WriteStream(const QString& Section, const QString& Ident, QIODevice& Stream) = 0;
    // Makes the changes lasting; raises when they cannot be stored.
    virtual void Commit() {}
};

// HKEY_CURRENT_USER\Key, made when missing. Raises ERegistryException when it cannot be made.
std::unique_ptr<TSettingsBackEnd> OpenRegistryBackEnd(const QString& Key);
// The INI file, loaded whole when it exists; nothing is written before Commit. Raises
// EIniFileException when an existing file cannot be read.
std::unique_ptr<TSettingsBackEnd> OpenIniBackEnd(const QString& FileName);

// The number n of an ident Prefix + n (n written in decimal without leading zeros), compared without
// regard to case; -1 for any other ident.
int NumberedIdent(const QString& Ident, const QString& Prefix);
