#pragma once
// The document editor of a tab: loads on the reader thread, runs the external document-to-text
// converter, holds the open file against writers of ours when asked, and saves through the encoding
// writers with the save-time clean-ups.
#include "editor/FileLock.h"
#include "editor/MorvaEditors2.h"

#include <QDateTime>
#include <QPointer>
#include <QRect>
#include <QStringList>

class QTimer;

class TReadThread;
class TXdoc2txtThread;

class TMorvaEditorSP : public TMorvaEditors2 {
    Q_OBJECT
public:
    static constexpr int kNoLock = 64, kDenyWrite = 32;
    // A load shorter than this never shows the hourglass: it would only flicker.
    static constexpr int kBusyCursorDelayMs = 100;

    explicit TMorvaEditorSP(QWidget* Parent = nullptr);
    ~TMorvaEditorSP() override;

    std::function<void(TMorvaEditorSP*)> OnReadEnd, OnReadStart, OnOutLineChange, OnOLEDragEnterTime;
    // During a threaded load: FEncoding holds the code the text is being decoded with.
    std::function<void(TMorvaEditorSP*)> OnEncodingDecided;
    std::function<void(TMorvaEditorSP* Sender, const QStringList& FileList)> OnOLEDropFiles;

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
    // The file's time and size as last read or written; the change check compares them with the disk.
    QDateTime FStoredFileTime;
    qint64 FStoredFileSize = -1;
    bool FFountainFixed = false; // the colouring was chosen by hand, not by the file's extension
    bool FNotSave = false;       // the document must not be saved over its file without the user's say
    bool FOpenedReadOnly = false; // read without the lock: held by another editor of ours, or not writable
    std::uint8_t FCandidateCode1 = 0, FCandidateCode2 = 0;
    QString FCandidateText1, FCandidateText2;
    QString FLoadFileName;
    QStringList FDropFileList;   // files of the last drop
    QTimer* FHoverTimer = nullptr;
    QTimer* FBusyCursorTimer = nullptr;
    bool FBusyCursorShown = false;
    QRect FHoverRect;            // the mouse position grown by the drag distance; empty when none
    TEditorViewPos FDragViewPos; // caret and view kept while something is dragged over the editor

    // ---- Drags over the editor and the hover timer
    virtual void DoOLEDragEnterTime();
    virtual void DoOLEDropFiles();
    // Caret to the row and nearer column under a point of the text area.
    virtual void MoveCaretToPoint(QPoint Point);
    virtual void RestoreDragViewPos() { RestoreViewPos(FDragViewPos, false); }
    virtual void SaveDragViewPos() { FDragViewPos = SaveViewPos(); }
    virtual void DoOutLineChange();
    // Run when the mouse rests where the hover timer started; nothing at this layer.
    virtual void HoverAction() {}
    // Notes the mouse position; after Interval ms (0: now) HoverAction runs if the mouse is still near it.
    void StartHoverTimer(int Interval);
    void StopHoverTimer();

    // Starts the threaded load and returns at once; OnReadEnd tells the outcome. Limit is not used.
    bool LoadFile(const QString& FileName, std::uint8_t Encoding, qint64 Limit) override;
    bool LoadFromFileSync(const QString& FileName, std::uint8_t Encoding, qint64 Limit);
    bool StartDocToTextThread(const QString& ConverterPath, const QString& DocumentPath);
    // Cleans the lines as asked, releases the lock, writes, and takes the lock again. A document
    // whose load put "?" in place of characters asks first before it goes over its own file.
    bool Save(const QString& FileName, std::uint8_t Encoding, int LineEnd, bool ExpandTabs,
              bool TrimTrailingBlanks) override;
    // The new file holds the document as it is: the protection that belonged to the old one ends.
    bool SaveAs(const QString& FileName, std::uint8_t Encoding, int LineEnd, bool ExpandTabs,
                bool TrimTrailingBlanks) override;

    bool LockEditorFile(bool Lock);
    bool IsLocked() const;
    void Unlock();
    bool Relock(const QString& FileName);
    void FreeLockStream() { FLockStream.Release(); }
    bool CanLockEditorFile() const;
    bool IsOverSizeLimit() const { return FFileSize > qint64(FSizeLimitMB) * 0x100000; }
    void LoadLinesFromStream(std::string&& Text);

protected:
    void DoChange() override;
    virtual void DoReadEnd();
    // Rows carrying the error-line mark take its colour while it is shown.
    QColor RowBkColor(int Row) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    void HoverTest();
    void BeginThreadedWork();
    // The hourglass of a load: shown once the load has lasted kBusyCursorDelayMs, taken away at its end.
    void EndBusyCursor();
    void ReadEnd(TReadThread* Thread);
    void ConverterEnd(TXdoc2txtThread* Thread);
    void ApplySizeLimit();
    // Text cleared and the name forgotten after a failed load.
    void ForgetDocument();
};
