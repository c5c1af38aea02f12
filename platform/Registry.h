#pragma once
// The program's registry: the operations of a registry key object over our own hives (see
// RegistryHive.h). One hive file per root key lives in the registry folder, by default a folder of ours
// in the user's configuration folder; tests point it elsewhere with SetRegistryFolder.
//
// Key paths are the Windows ones: names joined by backslashes, absolute when they start with one
// (from the root key), otherwise relative to the open key.
#include "platform/RegistryHive.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

enum class HKEY { CurrentUser, LocalMachine };
inline constexpr HKEY HKEY_CURRENT_USER = HKEY::CurrentUser;
inline constexpr HKEY HKEY_LOCAL_MACHINE = HKEY::LocalMachine;

// The folder of the hive files; the default is QStandardPaths::GenericConfigLocation + "/quillet".
QString RegistryFolder();
// Points every later registry object at another folder (an empty name restores the default).
void SetRegistryFolder(const QString& Folder);
// The shared hive of a root key in the current registry folder.
TRegistryHive& RegistryHiveOf(HKEY Root);

// A transaction on the hive of a root key (see TRegistryHive) for the life of the object: what is not
// committed when it goes is rolled back.
class TRegistryTransaction {
public:
    explicit TRegistryTransaction(HKEY Root = HKEY_CURRENT_USER);
    ~TRegistryTransaction();
    TRegistryTransaction(const TRegistryTransaction&) = delete;
    TRegistryTransaction& operator=(const TRegistryTransaction&) = delete;

    // Raises ERegistryException when the hive cannot be written; the changes are then lost.
    void Commit();

private:
    TRegistryHive* FHive;
};

class TRegistry {
public:
    explicit TRegistry(HKEY Root = HKEY_CURRENT_USER) : FRootKey(Root) {}

    HKEY RootKey() const { return FRootKey; }
    // Changing the root closes the open key.
    void SetRootKey(HKEY Root);
    // The open key's path from the root, names joined by backslashes; empty for the root itself.
    QString CurrentPath() const { return FCurrentPath.join(QLatin1Char('\\')); }

    // Opens a key, making it and its parents when CanCreate is set. False when it does not exist and
    // may not be made, or a name is not valid (control characters).
    bool OpenKey(const QString& Key, bool CanCreate);
    // Back to the root key.
    void CloseKey() { FCurrentPath.clear(); }

    bool KeyExists(const QString& Key) const;
    // Deletes a key with all its subkeys; false when it does not exist.
    bool DeleteKey(const QString& Key);
    QStringList GetKeyNames() const;

    // Values of the open key. A read of a value that is missing or of another type raises
    // ERegistryException, as does any write that cannot be stored.
    bool ValueExists(const QString& Name) const;
    bool DeleteValue(const QString& Name);
    QStringList GetValueNames() const;
    std::optional<TRegDataType> GetDataType(const QString& Name) const;

    QString ReadString(const QString& Name) const;
    void WriteString(const QString& Name, const QString& Value);
    int ReadInteger(const QString& Name) const;
    void WriteInteger(const QString& Name, int Value);
    // Booleans are integers: 0 is false, anything else true.
    bool ReadBool(const QString& Name) const;
    void WriteBool(const QString& Name, bool Value);
    QByteArray ReadBinaryData(const QString& Name) const;
    void WriteBinaryData(const QString& Name, const QByteArray& Value);

private:
    // The path of Key from the root, or nullopt when a name is not valid.
    std::optional<QStringList> Resolve(const QString& Key) const;
    TRegistryHive& Hive() const { return RegistryHiveOf(FRootKey); }
    TRegistryValue ReadTyped(const QString& Name, TRegDataType Type) const;
    void WriteValue(TRegistryValue Value);

    HKEY FRootKey;
    QStringList FCurrentPath;
};
