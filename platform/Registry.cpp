/*
 * Turns key paths and typed values into calls on the hive of a root key. A TRegistry holds just
 * the root and a list of names, so each call looks up the hive and the key afresh, and an open key
 * may vanish between two calls. Changes run as functions inside the hive's Modify, whose result
 * tells whether anything was changed or made. Registry objects and transactions on one root and
 * folder share one hive, and so its cache and its lock.
 */
#include "platform/Registry.h"

#include <QDir>
#include <QStandardPaths>
#include <map>
#include <memory>
#include <utility>

namespace {

QString& FolderSetting() {
    static QString folder;
    return folder;
}

const char* HiveName(HKEY root) { return root == HKEY_LOCAL_MACHINE ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER"; }

bool ValidKeyName(const QString& name) {
    return std::none_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20; });
}

} // namespace

QString RegistryFolder() {
    if (!FolderSetting().isEmpty())
        return FolderSetting();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1String("/quillet");
}

void SetRegistryFolder(const QString& Folder) { FolderSetting() = Folder; }

TRegistryHive& RegistryHiveOf(HKEY Root) {
    // One hive object per file, so that every registry object of this program shares its cache.
    static std::map<QString, std::unique_ptr<TRegistryHive>> hives;
    // Guards the map alone; a hive has its own mutex. Entries are not removed, so a returned
    // reference stays good after the folder is changed.
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    const QString name = QString::fromLatin1(HiveName(Root));
    const QString file = QDir(RegistryFolder()).filePath(name + QLatin1String(".reg"));
    auto& hive = hives[file];
    if (!hive)
        hive = std::make_unique<TRegistryHive>(file, name);
    return *hive;
}

// The hive's mutex stays locked from here until the commit or rollback: other threads wait, and
// the object must end on the thread that made it.
TRegistryTransaction::TRegistryTransaction(HKEY Root) : FHive(&RegistryHiveOf(Root)) { FHive->BeginTransaction(); }

TRegistryTransaction::~TRegistryTransaction() {
    if (FHive)
        FHive->RollbackTransaction();
}

void TRegistryTransaction::Commit() {
    // FHive is cleared first because CommitTransaction drops its snapshot and unlocks even when it
    // throws; a rollback by the destructor would then undo and unlock a second time.
    if (TRegistryHive* hive = std::exchange(FHive, nullptr))
        hive->CommitTransaction();
}

void TRegistry::SetRootKey(HKEY Root) {
    FRootKey = Root;
    CloseKey();
}

// With A\B open, "C" gives A, B, C and "\C" gives C alone. Empty parts are skipped, so an empty
// Key means the open key itself.
std::optional<QStringList> TRegistry::Resolve(const QString& Key) const {
    QStringList path = Key.startsWith(QLatin1Char('\\')) ? QStringList() : FCurrentPath;
    for (const QString& name : Key.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (!ValidKeyName(name))
            return std::nullopt;
        path << name;
    }
    return path;
}

bool TRegistry::OpenKey(const QString& Key, bool CanCreate) {
    const auto path = Resolve(Key);
    if (!path)
        return false;
    // Only a key that is missing takes the lock to be made.
    const bool exists = Hive().KeyExists(*path) ||
                        (CanCreate && (Hive().Modify(*path, true, [](TRegistryKey&) { return false; }) ||
                                       Hive().KeyExists(*path))); // made meanwhile by another program
    if (exists)
        FCurrentPath = *path;
    return exists;
}

bool TRegistry::KeyExists(const QString& Key) const {
    const auto path = Resolve(Key);
    return path && Hive().KeyExists(*path);
}

bool TRegistry::DeleteKey(const QString& Key) {
    const auto path = Resolve(Key);
    // The open path stays as it is even when its own key is deleted; reads then find nothing and
    // writes raise.
    return path && Hive().DeleteKey(*path);
}

QStringList TRegistry::GetKeyNames() const { return Hive().KeyNames(FCurrentPath); }

bool TRegistry::ValueExists(const QString& Name) const { return Hive().ReadValue(FCurrentPath, Name).has_value(); }

bool TRegistry::DeleteValue(const QString& Name) {
    return Hive().Modify(FCurrentPath, false, [&](TRegistryKey& key) {
        const TRegistryValue* value = key.Value(Name);
        if (!value)
            return false;
        // Value gives a pointer but erase needs an iterator: the distance from the first element
        // is the index, 2 for the third value.
        key.Values.erase(key.Values.begin() + (value - key.Values.data()));
        return true;
    });
}

QStringList TRegistry::GetValueNames() const { return Hive().ValueNames(FCurrentPath); }

std::optional<TRegDataType> TRegistry::GetDataType(const QString& Name) const {
    const auto value = Hive().ReadValue(FCurrentPath, Name);
    return value ? std::optional(value->Type) : std::nullopt;
}

TRegistryValue TRegistry::ReadTyped(const QString& Name, TRegDataType Type) const {
    auto value = Hive().ReadValue(FCurrentPath, Name);
    // A missing value and one of another type raise the same error; nothing is converted.
    if (!value || value->Type != Type)
        throw ERegistryException("Invalid data type for '" + Name.toStdString() + "'");
    return *value;
}

void TRegistry::WriteValue(TRegistryValue Value) {
    const bool stored = Hive().Modify(FCurrentPath, false, [&](TRegistryKey& key) {
        if (TRegistryValue* old = key.Value(Value.Name)) {
            Value.Name = old->Name; // keeps its place and the spelling of its name
            *old = std::move(Value);
        } else
            key.Values.push_back(std::move(Value));
        // Reported as a change even when the value is the same; the hive compares its written text
        // and then leaves the file alone.
        return true;
    });
    // The function above returns true, so a false result means the open path was not found; Modify
    // is told not to make it.
    if (!stored)
        throw ERegistryException("Failed to set data: the key " + CurrentPath().toStdString() + " does not exist");
}

QString TRegistry::ReadString(const QString& Name) const { return ReadTyped(Name, TRegDataType::rdString).Text; }

void TRegistry::WriteString(const QString& Name, const QString& Value) {
    // The whole value is replaced, its type included, so the fields that this type does not use
    // are reset.
    WriteValue({Name, TRegDataType::rdString, Value, 0, {}});
}

int TRegistry::ReadInteger(const QString& Name) const { return ReadTyped(Name, TRegDataType::rdInteger).Number; }

void TRegistry::WriteInteger(const QString& Name, int Value) {
    WriteValue({Name, TRegDataType::rdInteger, {}, Value, {}});
}

bool TRegistry::ReadBool(const QString& Name) const { return ReadInteger(Name) != 0; }

void TRegistry::WriteBool(const QString& Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }

QByteArray TRegistry::ReadBinaryData(const QString& Name) const { return ReadTyped(Name, TRegDataType::rdBinary).Data; }

void TRegistry::WriteBinaryData(const QString& Name, const QByteArray& Value) {
    WriteValue({Name, TRegDataType::rdBinary, {}, 0, Value});
}
