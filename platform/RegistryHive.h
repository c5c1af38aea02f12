#pragma once
// One hive of the program's registry: a tree of keys holding typed values, kept in one text file that
// a person can read and that several of our programs share. Key and value names compare without
// regard to case and keep the spelling they were created with; keys and values stay in the order they
// were made.
//
// Every change is written at once: under a lock file, the hive is read again when another program
// changed it, the change is applied, and the whole file is replaced through a temporary file and a
// rename. Reads look at the file's stamp and read it again only when it changed.
//
// A transaction groups many reads and changes (a whole settings save): the lock file is taken once
// and held until it ends, the file is read at most once at its start, changes stay in memory, and the
// commit replaces the file once. A rollback, or a failure before the commit, leaves the file as it
// was. Transactions nest: only the outermost commit writes; an inner rollback undoes the inner
// changes only. The hive belongs to the thread of an open transaction until it ends.
//
// A change that leaves the hive as it was does not touch the file. A file that cannot be read whole
// (not UTF-8, cut short) gives what could be read; a copy of its bytes is kept aside under a dated
// name, once however often it is read, and the next store replaces it with a sound file, even one
// that changes nothing read; one read through a link is neither kept aside nor replaced, as the link
// may well lead to a file of the user's that is no settings file. A hive that cannot be stored (a
// folder or a file that cannot be written, a full disk) may be kept in memory for the rest of the run.
#include <QByteArray>
#include <QLockFile>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// Raised when a change cannot be stored.
class ERegistryException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TRegDataType { rdString, rdInteger, rdBinary };

struct TRegistryValue {
    QString Name; // empty: the key's default value
    TRegDataType Type = TRegDataType::rdString;
    QString Text;
    qint32 Number = 0;
    QByteArray Data;
};

struct TRegistryKey {
    QString Name;
    std::vector<TRegistryValue> Values;
    std::vector<std::unique_ptr<TRegistryKey>> SubKeys;

    TRegistryKey* SubKey(const QString& name) const;
    TRegistryKey& AddSubKey(const QString& name);
    const TRegistryValue* Value(const QString& name) const;
    TRegistryValue* Value(const QString& name);
};

class TRegistryHive {
public:
    // HiveName heads every key path in the file, such as "HKEY_CURRENT_USER".
    TRegistryHive(QString FileName, QString HiveName);
    ~TRegistryHive();
    TRegistryHive(const TRegistryHive&) = delete;
    TRegistryHive& operator=(const TRegistryHive&) = delete;

    const QString& FileName() const { return FFileName; }

    // Key paths are lists of key names from the hive's root.
    bool KeyExists(const QStringList& Path);
    std::optional<TRegistryValue> ReadValue(const QStringList& Path, const QString& Name);
    QStringList KeyNames(const QStringList& Path);
    QStringList ValueNames(const QStringList& Path);

    // Runs Change on the key of Path (made when Create is set) and stores the hive when Change returns
    // true. Returns false when the key does not exist and Create is not set, or Change returned false.
    // Raises ERegistryException when the file cannot be locked or written; the change is then undone.
    bool Modify(const QStringList& Path, bool Create, const std::function<bool(TRegistryKey& key)>& Change);
    // Removes a key with its subtree from its parent; false when it does not exist (or is the root).
    bool DeleteKey(const QStringList& Path);

    // Raises ERegistryException when the file cannot be locked (Begin) or written (Commit; the hive
    // then reads the file again). Every Begin is ended by exactly one Commit or Rollback.
    void BeginTransaction();
    void CommitTransaction();
    void RollbackTransaction();

    // False when the file could not be replaced now: it cannot be read or written, is no plain file,
    // was read damaged through a link, or the folder takes no file of its own (its lock file, the
    // replacement's temporary file). A lock another program holds counts as writable; the question
    // takes no lock itself.
    bool CanStore();
    // From now on changes are made in memory only and the file is neither read again nor written.
    void KeepInMemoryOnly();
    // Until EndHold changes are made in memory only, as above; EndHold stores them, with a damaged
    // file's sound replacement, unless another program replaced the file meanwhile: that file is
    // then read again and kept. Raises ERegistryException as a change does.
    void HoldChanges();
    void EndHold();
    bool InMemoryOnly() const { return FMemoryOnly; }
    // The name the damaged file was kept under (empty when it could not be copied), once after each
    // damaged read; nullopt when the file read cleanly or this was already told. Reads the file when
    // it was not read yet.
    std::optional<QString> TakeDamageNote();

private:
    void Refresh();
    const TRegistryKey* Find(const QStringList& Path);
    void Store();
    // Keeps the bytes of the file just read, damaged, aside (or finds them kept already) and notes
    // the copy's name.
    void KeepDamagedFile(const QByteArray& Bytes);
    // Takes the lock file of the hive; raises when another program holds it too long. None while the
    // hive is kept in memory.
    std::unique_ptr<QLockFile> LockFile();

    QString FFileName;
    QString FHiveName;
    QRecursiveMutex FMutex;
    struct TState;
    std::unique_ptr<TState> FState;
    // The open transactions, outermost first: each keeps the hive as it was when it began.
    std::vector<std::unique_ptr<TRegistryKey>> FSnapshots;
    std::unique_ptr<QLockFile> FTransactionLock;
    bool FMemoryOnly = false;
    bool FHeld = false;
    std::optional<QString> FDamageNote;
};
