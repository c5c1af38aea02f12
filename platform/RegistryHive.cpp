#include "platform/RegistryHive.h"

#include "platform/FileStamp.h"
#include "platform/RegistryText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutexLocker>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <utility>

namespace {

constexpr int kLockWaitMs = 10000;

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

std::unique_ptr<TRegistryKey> CopyOf(const TRegistryKey& key) {
    auto copy = std::make_unique<TRegistryKey>();
    copy->Name = key.Name;
    copy->Values = key.Values;
    for (const auto& sub : key.SubKeys)
        copy->SubKeys.push_back(CopyOf(*sub));
    return copy;
}

} // namespace

TRegistryKey* TRegistryKey::SubKey(const QString& name) const {
    auto it = std::find_if(SubKeys.begin(), SubKeys.end(), [&](const auto& k) { return SameName(k->Name, name); });
    return it == SubKeys.end() ? nullptr : it->get();
}

TRegistryKey& TRegistryKey::AddSubKey(const QString& name) {
    SubKeys.push_back(std::make_unique<TRegistryKey>());
    SubKeys.back()->Name = name;
    return *SubKeys.back();
}

const TRegistryValue* TRegistryKey::Value(const QString& name) const {
    auto it = std::find_if(Values.begin(), Values.end(), [&](const auto& v) { return SameName(v.Name, name); });
    return it == Values.end() ? nullptr : &*it;
}

TRegistryValue* TRegistryKey::Value(const QString& name) {
    return const_cast<TRegistryValue*>(std::as_const(*this).Value(name));
}

struct TRegistryHive::TState {
    TFileStamp stamp;
    std::unique_ptr<TRegistryKey> root = std::make_unique<TRegistryKey>();
    // The hive as it was read or last stored, in its written form: a change that gives it again is none.
    QByteArray text;
    // Read damaged through a link: most likely another file of the user's than a settings file, which
    // a store would overwrite in the link's target. It is neither kept aside nor ever replaced.
    bool foreign = false;
};

TRegistryHive::TRegistryHive(QString FileName, QString HiveName)
    : FFileName(std::move(FileName)), FHiveName(std::move(HiveName)), FState(std::make_unique<TState>()) {}

TRegistryHive::~TRegistryHive() = default;

void TRegistryHive::Refresh() {
    // While a transaction holds the lock file nobody else changes the file.
    if (!FSnapshots.empty() || FMemoryOnly || FHeld)
        return;
    const TFileStamp stamp = TFileStamp::Of(FFileName);
    if (stamp == FState->stamp)
        return;
    QFile file(FFileName);
    auto state = std::make_unique<TState>();
    bool damaged = false;
    QByteArray bytes;
    if (stamp.Exists && file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        state->root = HiveFromText(bytes, FHiveName, &damaged);
        state->stamp = stamp;
    }
    // A damaged file differs from every hive written out: the next store replaces it, even one that
    // changes nothing read.
    state->text = damaged ? bytes : HiveToText(*state->root, FHiveName);
    state->foreign = damaged && QFileInfo(FFileName).isSymLink();
    FState = std::move(state);
    if (damaged && !FState->foreign)
        KeepDamagedFile(bytes);
}

void TRegistryHive::KeepDamagedFile(const QByteArray& Bytes) {
    // The same damage is kept once, however often it is read before a sound file replaces it.
    const QFileInfo info(FFileName);
    const QString prefix = info.fileName() + QLatin1String(".broken-");
    const QDir folder = info.absoluteDir();
    for (const QFileInfo& copy : folder.entryInfoList({prefix + u'*'}, QDir::Files)) {
        QFile file(copy.absoluteFilePath());
        if (copy.size() == Bytes.size() && file.open(QIODevice::ReadOnly) && file.readAll() == Bytes) {
            FDamageNote = copy.absoluteFilePath();
            return;
        }
    }
    const QString dated = FFileName + QDateTime::currentDateTime().toString(QStringLiteral(".'broken'-yyyyMMdd-HHmmss"));
    FDamageNote = QString();
    for (int n = 1; n < 100; ++n) {
        const QString name = n == 1 ? dated : dated + u'-' + QString::number(n);
        QFile copy(name);
        if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // Read by whom the original is read by, no more.
            if (copy.setPermissions(info.permissions()) && copy.write(Bytes) == Bytes.size() && copy.flush())
                FDamageNote = name;
            else
                copy.remove();
            return;
        }
        if (!QFile::exists(name))
            return; // the folder takes no file
    }
}

std::optional<QString> TRegistryHive::TakeDamageNote() {
    QMutexLocker lock(&FMutex);
    Refresh();
    return std::exchange(FDamageNote, std::nullopt);
}

bool TRegistryHive::CanStore() {
    QMutexLocker lock(&FMutex);
    if (!FSnapshots.empty())
        return true;
    Refresh();
    // The file itself must take the replacement, and be read first: a store over a file that could
    // not be read would lose every setting in it.
    const QFileInfo file(FFileName);
    if (FState->foreign || (file.exists() && (!file.isFile() || !file.isReadable() || !file.isWritable())))
        return false;
    QDir().mkpath(file.absolutePath());
    // A file of the probe's own: the lock would be written through to the disk before the answer,
    // at every start.
    QTemporaryFile probe(FFileName + QLatin1String(".probe-XXXXXX"));
    return probe.open();
}

void TRegistryHive::HoldChanges() {
    QMutexLocker lock(&FMutex);
    Refresh();
    FHeld = true;
}

void TRegistryHive::EndHold() {
    QMutexLocker lock(&FMutex);
    if (!std::exchange(FHeld, false) || FMemoryOnly)
        return;
    const std::unique_ptr<QLockFile> fileLock = LockFile();
    // What was held replaces the file only when nobody replaced it since it was read; else the
    // other program's file is read again.
    if (TFileStamp::Of(FFileName) == FState->stamp)
        Store();
    else
        FState = std::make_unique<TState>();
}

void TRegistryHive::KeepInMemoryOnly() {
    QMutexLocker lock(&FMutex);
    Refresh();
    FMemoryOnly = true;
}

const TRegistryKey* TRegistryHive::Find(const QStringList& Path) {
    Refresh();
    const TRegistryKey* key = FState->root.get();
    for (const QString& name : Path)
        if (!(key = key->SubKey(name)))
            return nullptr;
    return key;
}

bool TRegistryHive::KeyExists(const QStringList& Path) {
    QMutexLocker lock(&FMutex);
    return Find(Path) != nullptr;
}

std::optional<TRegistryValue> TRegistryHive::ReadValue(const QStringList& Path, const QString& Name) {
    QMutexLocker lock(&FMutex);
    const TRegistryKey* key = Find(Path);
    const TRegistryValue* value = key ? key->Value(Name) : nullptr;
    return value ? std::optional(*value) : std::nullopt;
}

QStringList TRegistryHive::KeyNames(const QStringList& Path) {
    QMutexLocker lock(&FMutex);
    QStringList names;
    if (const TRegistryKey* key = Find(Path))
        for (const auto& sub : key->SubKeys)
            names << sub->Name;
    return names;
}

QStringList TRegistryHive::ValueNames(const QStringList& Path) {
    QMutexLocker lock(&FMutex);
    QStringList names;
    if (const TRegistryKey* key = Find(Path))
        for (const auto& value : key->Values)
            names << value.Name;
    return names;
}

std::unique_ptr<QLockFile> TRegistryHive::LockFile() {
    if (FMemoryOnly || FHeld)
        return nullptr;
    QDir().mkpath(QFileInfo(FFileName).absolutePath());
    auto fileLock = std::make_unique<QLockFile>(FFileName + QLatin1String(".lock"));
    if (!fileLock->tryLock(kLockWaitMs))
        throw ERegistryException("The registry file is locked: " + FFileName.toStdString());
    return fileLock;
}

bool TRegistryHive::Modify(const QStringList& Path, bool Create, const std::function<bool(TRegistryKey& key)>& Change) {
    QMutexLocker lock(&FMutex);
    const bool inTransaction = !FSnapshots.empty();
    std::unique_ptr<QLockFile> fileLock;
    std::unique_ptr<TRegistryKey> copy;
    if (!inTransaction) {
        fileLock = LockFile();
        Refresh();
        // Work on a copy, so that a change that cannot be stored leaves the hive as it is on disk.
        copy = CopyOf(*FState->root);
    }
    // A transaction changes the hive itself: its snapshot undoes the change.
    TRegistryKey* const root = inTransaction ? FState->root.get() : copy.get();
    TRegistryKey* key = root;
    bool created = false;
    for (const QString& name : Path) {
        TRegistryKey* sub = key->SubKey(name);
        if (!sub && !Create)
            return false;
        created = created || !sub;
        key = sub ? sub : &key->AddSubKey(name);
    }
    if (!Change(*key) && !created)
        return false;
    if (!inTransaction) {
        std::swap(FState->root, copy);
        Store();
    }
    return true;
}

void TRegistryHive::BeginTransaction() {
    FMutex.lock();
    try {
        if (FSnapshots.empty()) {
            FTransactionLock = LockFile();
            Refresh();
        }
        FSnapshots.push_back(CopyOf(*FState->root));
    } catch (...) {
        FMutex.unlock();
        throw;
    }
}

void TRegistryHive::CommitTransaction() {
    FSnapshots.pop_back();
    const bool outermost = FSnapshots.empty();
    try {
        if (outermost)
            Store();
    } catch (...) {
        FTransactionLock.reset();
        FMutex.unlock();
        throw;
    }
    if (outermost)
        FTransactionLock.reset();
    FMutex.unlock();
}

void TRegistryHive::RollbackTransaction() {
    FState->root = std::move(FSnapshots.back());
    FSnapshots.pop_back();
    if (FSnapshots.empty())
        FTransactionLock.reset();
    FMutex.unlock();
}

bool TRegistryHive::DeleteKey(const QStringList& Path) {
    if (Path.isEmpty())
        return false;
    return Modify(Path.mid(0, Path.size() - 1), false, [&](TRegistryKey& parent) {
        auto& subs = parent.SubKeys;
        auto it = std::find_if(subs.begin(), subs.end(), [&](const auto& k) { return SameName(k->Name, Path.last()); });
        if (it == subs.end())
            return false;
        subs.erase(it);
        return true;
    });
}

void TRegistryHive::Store() {
    QByteArray text = HiveToText(*FState->root, FHiveName);
    if (FMemoryOnly || FHeld || text == FState->text)
        return;
    QSaveFile file(FFileName);
    if (!FState->foreign && file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit()) {
        FState->stamp = TFileStamp::Of(FFileName);
        FState->text = std::move(text);
        return;
    }
    FState = std::make_unique<TState>(); // read the file again next time
    throw ERegistryException("Failed to write the registry file " + FFileName.toStdString());
}
