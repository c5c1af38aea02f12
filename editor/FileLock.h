#pragma once
// Holding a document's file against writers. Linux has no sharing modes, so the file is held open
// under a shared advisory lock (flock); a save of ours takes the exclusive lock before it writes and
// so refuses to write while another of our editors holds the file. Other programs are not stopped.
#include <QString>

class TFileLock {
public:
    TFileLock() = default;
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;
    TFileLock(TFileLock&& other) noexcept;
    TFileLock& operator=(TFileLock&& other) noexcept;
    ~TFileLock() { Release(); }

    // Opens the file and takes the shared lock; false (errno set) when it does not open or a writer
    // holds it.
    bool Acquire(const QString& fileName);
    void Release();
    bool IsHeld() const { return FFd >= 0; }
    const QString& FileName() const { return FFileName; }

private:
    int FFd = -1;
    QString FFileName;
};

// The exclusive lock a save holds while it replaces a file; free when the file does not exist.
class TWriteLock {
public:
    TWriteLock() = default;
    TWriteLock(const TWriteLock&) = delete;
    TWriteLock& operator=(const TWriteLock&) = delete;
    ~TWriteLock();
    // False (errno EBUSY) when one of our editors holds the file.
    bool Acquire(const QString& fileName);

private:
    int FFd = -1;
};
