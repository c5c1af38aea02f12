#pragma once
// The document editor of a tab: loads on the reader thread, runs the external document-to-text
// converter, holds the open file against writers of ours when asked, and saves through the encoding
// writers with the save-time clean-ups.
#include "FileLock.h"
#include "MorvaEditors2.h"

#include <QDateTime>
#include <QPointer>

class TReadThread;
class TXdoc2txtThread;

class TMorvaEditorSP : public TMorvaEditors2 {
    Q_OBJECT
public:
    static constexpr int kNoLock = 64, kDenyWrite = 32;

    explicit TMorvaEditorSP(QWidget* Parent = nullptr);
    ~TMorvaEditorSP() override;

    std::function<void(TMorvaEditorSP*)> OnReadEnd, OnReadStart, OnOutLineChange;

    int FLockMode = kNoLock;
    TFileLock FLockStream;
    QPointer<TReadThread> FReadThread;
    QPointer<TXdoc2txtThread> FXdocThread;
    int FSizeLimitMB = 5;
    qint64 FFileSize = 0;
    std::uint8_t FRequestedEncoding = 0;
    bool FMessagePending = false;
    bool FLoadSucceeded = false;
    int FLoadStatus = 0;
    std::uint8_t FReportCode = 0;
    bool FCarefulGuess = false;
    QDateTime FLastChangeTime;
    bool FNotSave = false;       // the document must not be saved over its file without the user's say
    bool FOpenedReadOnly = false;
    std::uint8_t FCandidateCode1 = 0, FCandidateCode2 = 0;
    QString FCandidateText1, FCandidateText2;
    QString FLoadFileName;

    // Starts the threaded load and returns at once; OnReadEnd tells the outcome. Limit is not used.
    bool LoadFile(const QString& FileName, std::uint8_t Encoding, qint64 Limit) override;
    bool LoadFromFileSync(const QString& FileName, std::uint8_t Encoding, qint64 Limit);
    bool StartDocToTextThread(const QString& ConverterPath, const QString& DocumentPath);
    // Cleans the lines as asked, releases the lock, writes, and takes the lock again.
    bool Save(const QString& FileName, std::uint8_t Encoding, int LineEnd, bool ExpandTabs,
              bool TrimTrailingBlanks) override;

    bool LockEditorFile(bool Lock);
    bool IsLocked() const;
    void Unlock();
    bool Relock(const QString& FileName);
    void FreeLockStream() { FLockStream.Release(); }
    bool CanLockEditorFile() const;
    bool IsOverSizeLimit() const { return FFileSize > qint64(FSizeLimitMB) * 0x100000; }
    void LoadLinesFromStream(const std::string& Text);

protected:
    void DoChange() override;
    virtual void DoReadEnd();

private:
    void BeginThreadedWork();
    void ReadEnd(TReadThread* Thread);
    void ConverterEnd(TXdoc2txtThread* Thread);
    void ApplySizeLimit();
    // Text cleared and the name forgotten after a failed load.
    void ForgetDocument();
};
