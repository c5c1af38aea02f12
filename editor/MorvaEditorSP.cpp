/*
 * Loads a document on a worker thread, or takes text from a converter thread, then guards how it
 * is locked and saved. LoadFile and StartDocToTextThread both go through BeginThreadedWork, which
 * makes the editor read-only; ReadEnd or ConverterEnd later takes the results and finishes in
 * DoReadEnd. FReadThread names the read that counts, so one replaced by a later read is dropped
 * when it finishes. The load sets FNotSave, FOpenedReadOnly and FLoadLossCount, which decide
 * whether Save may write over the document's own file, and a successful SaveAs clears them.
 */
#include "editor/MorvaEditorSP.h"

#include "editor/ConverterThread.h"
#include "engine/EditorStrings.h"
#include "platform/FileFacts.h"
#include "editor/LoadMessages.h"
#include "editor/ReaderThread.h"
#include "editor/SaveMessages.h"
#include "engine/StoreRefill.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

TMorvaEditorSP::TMorvaEditorSP(QWidget* Parent)
    : TMorvaEditors2(Parent), FLastChangeTime(QDateTime::currentDateTime()), FHoverTimer(new QTimer(this)),
      FBusyCursorTimer(new QTimer(this)) {
    FHoverTimer->setInterval(300);
    FHoverTimer->setSingleShot(true);
    connect(FHoverTimer, &QTimer::timeout, this, [this] {
        HoverTest();
        StopHoverTimer();
    });
    FBusyCursorTimer->setInterval(kBusyCursorDelayMs);
    FBusyCursorTimer->setSingleShot(true);
    connect(FBusyCursorTimer, &QTimer::timeout, this, [this] {
        // Qt keeps override cursors on a stack, so the flag ensures that one set here is matched
        // by one restore in EndBusyCursor.
        if (!FLoading || FBusyCursorShown)
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FBusyCursorShown = true;
    });
}

TMorvaEditorSP::~TMorvaEditorSP() {
    // A thread still running ends on its own and frees itself; its results are not read.
    if (FReadThread)
        FReadThread->requestInterruption();
    if (FXdocThread)
        FXdocThread->requestInterruption();
    // The override cursor belongs to the whole application and would outlast this editor if it
    // were not restored here.
    EndBusyCursor();
    Unlock();
}

void TMorvaEditorSP::DoChange() {
    TMorvaEditors2::DoChange();
    FLastChangeTime = QDateTime::currentDateTime();
}

void TMorvaEditorSP::BeginThreadedWork() {
    if (FReadThread)
        FReadThread->requestInterruption(); // a load still running is replaced
    // When a load replaces a running one, the delay already begun, or the cursor already shown,
    // carries on.
    if (!FLoading)
        FBusyCursorTimer->start();
    FLoading = true;
    // Blocks editing until DoReadEnd sets the state the load calls for.
    SetReadOnly(true);
    FLoadLossCount = 0;
    FJisKana = JisKana::FullWidth;
}

void TMorvaEditorSP::EndBusyCursor() {
    FBusyCursorTimer->stop();
    if (!FBusyCursorShown)
        return;
    FBusyCursorShown = false;
    QApplication::restoreOverrideCursor();
}

// True means only that the thread was started. The outcome is in FLoadSucceeded and FErrorText
// once OnReadEnd is called.
bool TMorvaEditorSP::LoadFile(const QString& FileName, std::uint8_t Encoding, qint64) {
    // The file held so far is let go whatever becomes of this load.
    FreeLockStream();
    FFileSize = 0;
    FMessagePending = false;
    FLoadSucceeded = false;
    FOpenedReadOnly = false;
    FNotSave = false;
    FLoadStatus = 0;
    FLoadFileName = FileName;
    FRequestedEncoding = Encoding;
    // Must come before FReadThread takes the new thread, because it interrupts the one still held
    // there.
    BeginThreadedWork();
    auto* thread = new TReadThread(FileName, FLockMode, Encoding, NulltoSpace, FCarefulGuess, FDetectUTF7,
                                   FCheckUnicode);
    FReadThread = thread;
    connect(thread, &QThread::started, this, [this] {
        if (OnReadStart)
            OnReadStart(this);
    });
    connect(thread, &TReadThread::EncodingDecided, this, [this, thread](std::uint8_t Code) {
        // The signal is delivered through the event loop and may arrive after a newer load has
        // begun; without this test the old file's encoding would be taken for the new one's.
        if (thread != FReadThread || !FLoading)
            return;
        FEncoding = Code;
        if (OnEncodingDecided)
            OnEncodingDecided(this);
    });
    // The editor's handler runs before the thread is deleted: both are queued in this order.
    connect(thread, &QThread::finished, this, [this, thread] { ReadEnd(thread); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return true;
}

void TMorvaEditorSP::ApplySizeLimit() {
    // Does nothing when wrapping is off already, so the message appears only if something was
    // changed.
    if (IsOverSizeLimit() && (FAutoWrap || WordWrap())) {
        FAutoWrap = false;
        SetWordWrap(false);
        FMessagePending = true;
        FErrorText = GetSizeLimitText(FFileName);
    }
}

// After a failed load the document is empty and has no name, so IsLocked() is false and Save
// treats no path as the document's own.
void TMorvaEditorSP::ForgetDocument() {
    FreeLockStream();
    FFileName.clear();
    SetText(std::string());
}

void TMorvaEditorSP::LoadLinesFromStream(std::string&& Text) {
    Lines()->BeginUpdate();
    Lines()->TakeText(std::move(Text));
    Lines()->EndUpdate();
}

void TMorvaEditorSP::ReadEnd(TReadThread* Thread) {
    if (Thread != FReadThread)
        return; // a load that a later one replaced
    bool loaded = false;
    if (!Thread->Succeeded) {
        FErrorText = Thread->Message;
    } else {
        // Moved out now, because the thread that owns the stream is deleted right after this
        // handler.
        if (FLockMode != kNoLock)
            FLockStream = std::move(Thread->LockStream);
        FFileName = Thread->FileName;
        FMessagePending = Thread->MessagePending;
        FErrorText = Thread->Message;
        FFileSize = Thread->FileSize;
        // Placed after the thread's name and message are copied, since it builds its text from
        // FFileName and overwrites FErrorText, and before the rows arrive, so wrapping is already
        // off when they are stored.
        ApplySizeLimit();
        Lines()->BeginUpdate();
        TakeRowsIntoStore(*this, Thread->Rows);
        Lines()->EndUpdate();
        FEncoding = Thread->FinalCode;
        FDetectedEncoding = Thread->DetectedCode;
        FLineEnd = Thread->LineEnd;
        FLoadStatus = Thread->Status;
        FReportCode = Thread->ReportCode;
        FCandidateCode1 = Thread->Candidate1;
        FCandidateCode2 = Thread->Candidate2;
        FCandidateText1 = Thread->Candidate1Text;
        FCandidateText2 = Thread->Candidate2Text;
        FJisKana = Thread->Kana;
        FLoadLossCount = Thread->LostCount;
        // A file held by another editor sets only this flag and not FNotSave, so Save may still
        // try to write it and lift the read-only state afterwards.
        FOpenedReadOnly = Thread->HeldByAnother || Thread->ReadOnlyFile;
        if (Thread->HeldByAnother) {
            const QString held = GetHeldByAnotherOpenText(FFileName);
            // The notice about the other holder goes first, and a message from the load or the
            // size limit is kept below it.
            FErrorText = FErrorText.isEmpty() ? held : held + QStringLiteral("\r\n\r\n") + FErrorText;
            FMessagePending = true;
        }
        loaded = true;
    }
    if (!loaded)
        ForgetDocument();
    FLoadSucceeded = loaded;
    // A text that is not the file's (nothing decoded, undecided, or "?" in place of characters)
    // must not go back over the file unasked, nor a document of a file that may not be written.
    FNotSave = loaded && (FLoadStatus != 0 || Thread->ReadOnlyFile);
    // Set before DoReadEnd, so a handler of OnReadEnd finds the document unmodified.
    Modified = false;
    DoReadEnd();
    FLoadedLineCount = Lines()->Count();
}

// Callers set FNotSave and FOpenedReadOnly first, as the read-only state is derived from them. The
// handler runs last, when loading is over and the normal cursor is back, so it can show messages
// or start another load.
void TMorvaEditorSP::DoReadEnd() {
    FLoading = false;
    SetReadOnly(FNotSave || FOpenedReadOnly);
    EndBusyCursor();
    if (OnReadEnd)
        OnReadEnd(this);
}

bool TMorvaEditorSP::LoadFromFileSync(const QString& FileName, std::uint8_t Encoding, qint64 Limit) {
    FRequestedEncoding = Encoding;
    // The qualified call bypasses the LoadFile override above, so no TReadThread is started and
    // ReadEnd does not run.
    return TMorvaEditorBase::LoadFile(FileName, Encoding, Limit);
}

bool TMorvaEditorSP::StartDocToTextThread(const QString& ConverterPath, const QString& DocumentPath) {
    BeginThreadedWork();
    // Cleared after BeginThreadedWork has interrupted the old read, so that when it finishes it
    // fails the test in ReadEnd and cannot overwrite the converted text.
    FReadThread = nullptr;
    auto* thread = new TXdoc2txtThread(ConverterPath, DocumentPath);
    FXdocThread = thread;
    connect(thread, &QThread::finished, this, [this, thread] { ConverterEnd(thread); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return true;
}

void TMorvaEditorSP::ConverterEnd(TXdoc2txtThread* Thread) {
    if (Thread != FXdocThread)
        return;
    FErrorText = Thread->Message;
    const bool loaded = Thread->Succeeded;
    if (loaded) {
        ApplySizeLimit();
        // The output is moved, not copied; the thread is deleted after this handler and has no
        // more use for it.
        LoadLinesFromStream(std::move(Thread->Output));
    } else {
        ForgetDocument();
    }
    FLoadSucceeded = loaded;
    FNotSave = false;
    FOpenedReadOnly = false;
    DoReadEnd();
    FLoadedLineCount = Lines()->Count();
    Modified = loaded; // converted text counts as unsaved
}

// Every refusal comes before the lock is released or a line is changed, so a refused save leaves
// document and lock as they were.
bool TMorvaEditorSP::Save(const QString& FileName, std::uint8_t Encoding, int LineEnd, bool ExpandTabs,
                          bool TrimTrailingBlanks) {
    FErrorText.clear();
    if (FLoading) {
        FErrorText = GetSaveFailedText(FileName, 0);
        return false;
    }
    // QFileInfo compares locations, so a relative and an absolute path to one file count as the
    // same. A document without a name has no file of its own.
    const bool ownFile = !FFileName.isEmpty() && QFileInfo(FileName) == QFileInfo(FFileName);
    if (FNotSave && ownFile) {
        const TFileFacts info(FileName);
        FErrorText = GetProtectedSaveText(FileName, FLoadStatus, info.exists() && !info.isWritable());
        return false;
    }
    // Asked only when writing over the source, where the characters lost in loading still exist;
    // saving under another name leaves that file intact.
    if (FLoadLossCount > 0 && ownFile && !ConfirmSave(GetNonSJISText(FileName), true))
        return false;
    // Remembered because the hold is dropped for the write, after which IsLocked() can no longer
    // tell.
    const bool wasLocked = IsLocked();
    if (wasLocked)
        FreeLockStream();
    // Works on the document's own lines, so they stay cleaned even if the write then fails.
    CleanLinesForSave(ExpandTabs, TrimTrailingBlanks);
    // The tabs are expanded in the lines already; an editor whose saved text is not its rows as they
    // stand (a compare pane) writes its own.
    const bool saved = SaveToFileInEncoding(FileName, Encoding, LineEnd, false);
    // Held again whatever the outcome; a lock that cannot be taken again is cleanly absent.
    if (FLockMode != kNoLock && (wasLocked || saved))
        Relock(saved ? FileName : FFileName);
    if (saved && ownFile) {
        // The file now holds the document: what the load could not give is gone from it, and a
        // document read while another editor held the file holds it now, if it could take it.
        FLoadLossCount = 0;
        // Editing is opened only once the lock is really held. With FLockMode at kNoLock the
        // editor stays read-only after the save.
        if (FOpenedReadOnly && IsLocked()) {
            FOpenedReadOnly = false;
            SetReadOnly(FNotSave);
        }
    }
    return saved;
}

bool TMorvaEditorSP::SaveAs(const QString& FileName, std::uint8_t Encoding, int LineEnd, bool ExpandTabs,
                            bool TrimTrailingBlanks) {
    // On failure the restrictions from the load stay in force. On success the text belongs to the
    // new file, so none of them applies any longer.
    if (!TMorvaEditors2::SaveAs(FileName, Encoding, LineEnd, ExpandTabs, TrimTrailingBlanks))
        return false;
    FNotSave = false;
    FLoadStatus = 0;
    FLoadLossCount = 0;
    FOpenedReadOnly = false;
    SetReadOnly(false);
    return true;
}

// Returns whether the lock is held as a result of the call, so unlocking gives false too.
bool TMorvaEditorSP::LockEditorFile(bool Lock) {
    if (!Lock) {
        Unlock();
        return false;
    }
    if (FFileName.isEmpty() || !TFileFacts(FFileName).exists() || !FLockStream.Acquire(FFileName))
        return false;
    // Set only after Acquire succeeded, so a failed attempt does not leave a mode that Save would
    // later act on.
    FLockMode = kDenyWrite;
    return true;
}

bool TMorvaEditorSP::IsLocked() const {
    return FLockMode != kNoLock && FLockStream.IsHeld() && !FFileName.isEmpty();
}

// Gives the lock up for good: with the mode at kNoLock, Save will not take it again. Save itself
// calls FreeLockStream alone, which keeps the mode for Relock.
void TMorvaEditorSP::Unlock() {
    if (!IsLocked())
        return;
    FLockMode = kNoLock;
    FreeLockStream();
}

bool TMorvaEditorSP::Relock(const QString& FileName) {
    if (FLockMode == kNoLock)
        return false;
    // An empty name stands for the document's own file.
    return FLockStream.Acquire(FileName.isEmpty() ? FFileName : FileName);
}

bool TMorvaEditorSP::CanLockEditorFile() const {
    if (FFileName.isEmpty() || IsLocked())
        return false;
    const TFileFacts info(FFileName);
    return !info.exists() || !info.isWritable();
}
