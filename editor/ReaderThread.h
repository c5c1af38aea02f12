#pragma once
// The reader thread: reads a whole file, decides or applies its encoding, decodes it into the
// document's Shift-JIS text and splits it into rows, checking the line lengths, away from the window. It touches no editor:
// the editor reads the results once the thread has finished (its finished signal reaches the
// editor's thread queued), and a thread whose editor is gone ends and frees itself unread.
#include "encoding/EncodingConvert.h"
#include "editor/FileLock.h"
#include "editor/LoadedText.h"
#include "engine/RowAttributeStringList.h"

#include <QByteArray>
#include <QString>
#include <QThread>
#include <cstdint>
#include <string>

class TReadThread : public QThread {
    Q_OBJECT
public:
    static constexpr int kNoLock = 64;

    // LockMode 64 reads and closes the file; any other value keeps it held (FileLock.h) in LockStream.
    TReadThread(const QString& FileName, int LockMode, std::uint8_t Encoding, bool NullToSpace, bool CarefulGuess,
                bool CheckUTF7, bool CheckUnicode);

    // Inputs
    const QString FileName;
    const int LockMode;
    std::uint8_t Encoding; // 12 and above are taken as 9
    const bool NullToSpace, CarefulGuess, CheckUTF7, CheckUnicode;

    // Results, valid once the thread has finished
    bool Succeeded = false;
    QString Message;
    bool MessagePending = false;
    int Status = 0; // 0 plain, 100 conversion failed, 200 undecided, 300 characters without a Shift-JIS form
    std::uint8_t DetectedCode = 0, FinalCode = 0, ReportCode = 0, Candidate1 = 0, Candidate2 = 0;
    QString Candidate1Text, Candidate2Text;
    qint64 FileSize = -1;
    int LineEnd = 0;
    TEditorStringList Rows; // the text's rows, for the editor's store to take over
    TFileLock LockStream;
    // The file was read without its lock: another editor of ours holds it (HeldByAnother), or it may
    // not be written (ReadOnlyFile).
    bool HeldByAnother = false, ReadOnlyFile = false;
    std::size_t LostCount = 0;         // characters that did not come through as they were ("?")
    JisKana Kana = JisKana::FullWidth; // the half-width katakana form of a JIS file

signals:
    // The code the text is being decoded with, as soon as it is decided (not for an undecided guess).
    void EncodingDecided(std::uint8_t Code);

protected:
    void run() override;

private:
    bool Load();
    bool ReadFile();
    void DecodeCandidates(const QByteArray& Raw);

    TLoadedText FText; // the file's bytes, then its text, until the rows take it over
};
