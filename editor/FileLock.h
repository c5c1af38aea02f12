#pragma once
// Holding a document's file against writers. Linux has no sharing modes, so the file is held open
// under an exclusive advisory lock on its open file description (fcntl F_OFD_SETLK), which network
// file systems carry too. The first of our editors to open a file holds it; another one cannot take
// it, reads the file without it, and its saves are refused while the holder keeps it. Other
// programs are not stopped.
#include <QString>

class TFileLock {
public:
    TFileLock() = default;
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;
    TFileLock(TFileLock&& other) noexcept;
    TFileLock& operator=(TFileLock&& other) noexcept;
    ~TFileLock() { Release(); }

    // Opens the file for reading and writing (never truncating it) and takes the lock; false with
    // errno when it does not open (EACCES, EROFS: no right to write) or another holds it (EBUSY).
    bool Acquire(const QString& fileName);
    void Release();
    bool IsHeld() const { return FFd >= 0; }
    const QString& FileName() const { return FFileName; }

private:
    int FFd = -1;
    QString FFileName;
};

// The lock a save holds while it replaces a file; free when the file does not exist.
class TWriteLock {
public:
    TWriteLock() = default;
    TWriteLock(const TWriteLock&) = delete;
    TWriteLock& operator=(const TWriteLock&) = delete;
    ~TWriteLock() { FLock.Release(); }
    // False with errno: EBUSY when one of our editors holds the file, EACCES and the like when the
    // file cannot be opened for writing.
    bool Acquire(const QString& fileName);

private:
    TFileLock FLock;
};
