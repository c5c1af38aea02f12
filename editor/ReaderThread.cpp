#include "editor/ReaderThread.h"

#include "editor/DocumentDecode.h"
#include "encoding/EncodingCodes.h"
#include "encoding/EncodingConvert.h"
#include "encoding/EncodingDetect.h"
#include "platform/FileFacts.h"
#include "editor/LoadMessages.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <exception>

namespace {

QBuffer* OpenBuffer(QBuffer& buffer) {
    buffer.open(QIODevice::ReadOnly);
    return &buffer;
}

std::uint8_t DetectCode(const QByteArray& raw, bool checkUTF7) {
    QByteArray copy = raw; // shared, not copied
    QBuffer buffer(&copy);
    return DetectStreamEncoding(*OpenBuffer(buffer), checkUTF7);
}

} // namespace

TReadThread::TReadThread(const QString& FileName, int LockMode, std::uint8_t Encoding, bool NullToSpace,
                         bool CarefulGuess, bool CheckUTF7, bool CheckUnicode)
    : FileName(FileName), LockMode(LockMode), Encoding(Encoding >= EditorEncoding::Undetermined ? EditorEncoding::Auto : Encoding),
      NullToSpace(NullToSpace), CarefulGuess(CarefulGuess), CheckUTF7(CheckUTF7), CheckUnicode(CheckUnicode) {}

void TReadThread::run() {
    bool ok = false;
    try {
        ok = Load();
        if (!ok && Message.isEmpty())
            Message = GetReadErrorText(FileName, errno);
        if (ok && !FText.MakeRows(Rows)) {
            Message = GetLineTooLongText(FileName, kLineTooLongLimit);
            ok = false;
        }
    } catch (const std::exception&) {
        ok = false;
        if (Message.isEmpty())
            Message = GetReadErrorText(FileName, 0);
    }
    FText = TLoadedText();
    if (!ok) {
        Rows.Clear();
        LockStream.Release();
    }
    Succeeded = ok;
}

bool TReadThread::ReadFile() {
    const TFileFacts info(FileName);
    FileSize = info.exists() ? info.size() : -1;
    ReadOnlyFile = info.exists() && !info.isWritable();
    int error = 0;
    if (LockMode != kNoLock && FileSize != 0 && !ReadOnlyFile && !LockStream.Acquire(FileName)) {
        // Held by another editor of ours, or refused for writing: read without the lock.
        HeldByAnother = errno == EBUSY;
        ReadOnlyFile = errno == EACCES || errno == EPERM || errno == EROFS;
        if (!HeldByAnother && !ReadOnlyFile) {
            Message = GetReadErrorText(FileName, errno);
            return false;
        }
    }
    // The detection window and the byte after it, which the detectors may read; the rest of the file
    // is read once its encoding is known.
    if (!FText.Open(FileName, error, std::size_t(kDetectionWindow) + 1)) {
        Message = GetReadErrorText(FileName, error);
        LockStream.Release();
        return false;
    }
    if (FText.View().empty())
        LockStream.Release(); // an empty file hands over no lock
    return true;
}

bool TReadThread::Load() {
    if (!ReadFile())
        return false;
    // The detectors read the start of the file through this view, until the decode turns it into text.
    const QByteArray raw = QByteArray::fromRawData(FText.View().data(), qsizetype(FText.View().size()));
    if (raw.isEmpty() || isInterruptionRequested()) {
        FinalCode = Encoding == EditorEncoding::Auto ? EditorEncoding::ShiftJIS : Encoding;
        FText = TLoadedText();
        return true;
    }
    if (CarefulGuess) {
        QByteArray copy = raw;
        QBuffer buffer(&copy);
        bool decided = false;
        std::uint8_t code = 0;
        GuessStreamEncoding(*OpenBuffer(buffer), decided, code, Candidate1, Candidate2);
        if (!decided && Encoding == EditorEncoding::Auto) {
            DecodeCandidates(raw);
            FText = TLoadedText();
            return true;
        }
        DetectedCode = decided ? code : DetectCode(raw, CheckUTF7);
    } else {
        DetectedCode = DetectCode(raw, CheckUTF7);
    }
    FinalCode = Encoding == EditorEncoding::Auto ? DetectedCode : Encoding;
    if (FinalCode == EditorEncoding::Undetermined)
        FinalCode = EditorEncoding::ShiftJIS;
    emit EncodingDecided(FinalCode);

    // What a text that did not decode is reported from, once the decode has turned the bytes into
    // the text: the detection window and the byte the detectors may read past it. A text of the codes
    // decoded where they lie, or from the file, that gives nothing is a few bytes long, all of them
    // kept; other codes keep every byte.
    int error = 0;
    std::string kept;
    TDecodedDocument decoded;
    bool read = false;
    if (TLoadedText::DecodesFromFile(FinalCode)) {
        // UTF-8 and UTF-16 are read again from the file in pieces, each decoded into the text, so that
        // their bytes are never held whole beside it.
        kept = FText.View();
        read = FText.DecodeFile(FinalCode, NullToSpace, decoded, error);
    } else if ((read = FText.ReadRest(error))) {
        // Other codes are read on and decoded where they lie.
        const bool inPlace = FinalCode == EditorEncoding::ShiftJIS || FinalCode == EditorEncoding::EUC;
        kept = inPlace ? FText.View().substr(0, std::size_t(kDetectionWindow) + 1) : FText.View();
        decoded = FText.Decode(FinalCode, NullToSpace);
    }
    if (!read) {
        Message = GetReadErrorText(FileName, error);
        LockStream.Release();
        return false;
    }
    const QByteArray head = QByteArray::fromRawData(kept.data(), qsizetype(kept.size()));
    if (decoded.NullCount > 0) {
        Message = GetNullCharsText(FileName, decoded.NullCount);
        MessagePending = true;
    }
    if (CheckUnicode && decoded.HasUnmappable) {
        Message = GetNonSJISText(FileName);
        MessagePending = true;
        Status = 300;
    }
    if (!decoded.Decoded && (DetectedCode == EditorEncoding::UTF8 || DetectedCode == EditorEncoding::UTF8N)) {
        decoded.Text = UTF8ToSJISLenient(kept);
        decoded.LineEnd = DetectLineEnd(decoded.Text);
        decoded.Decoded = !decoded.Text.empty();
        FText.Assign(decoded.Text);
        if (decoded.Decoded) {
            ReportCode = DetectCode(head, CheckUTF7);
            Message = GetPartialConvertText(FileName, ReportCode);
            MessagePending = true;
        }
    }
    if (!decoded.Decoded) {
        Message = GetConvertErrorText(FileName, Encoding);
        ReportCode = DetectCode(head, CheckUTF7);
        MessagePending = true;
        Status = 100;
    }
    LineEnd = decoded.LineEnd;
    LostCount = decoded.Lost;
    Kana = decoded.Kana;
    return true;
}

void TReadThread::DecodeCandidates(const QByteArray& Raw) {
    const QByteArray window = Raw.left(kDetectionWindow);
    Candidate1Text = SJISToWide(DecodeDocumentBytes(window, Candidate1, NullToSpace).Text);
    Candidate2Text = SJISToWide(DecodeDocumentBytes(window, Candidate2, NullToSpace).Text);
    Message = GetDetectFailedText(FileName);
    MessagePending = true;
    Status = 200;
}
