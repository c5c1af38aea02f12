#include "ReaderThread.h"

#include "DocumentDecode.h"
#include "EncodingCodes.h"
#include "EncodingConvert.h"
#include "EncodingDetect.h"
#include "LoadMessages.h"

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
        if (ok && HasOverlongLine(TextStream)) {
            Message = GetLineTooLongText(FileName, kLineTooLongLimit);
            ok = false;
        }
    } catch (const std::exception&) {
        ok = false;
        if (Message.isEmpty())
            Message = GetReadErrorText(FileName, 0);
    }
    if (!ok) {
        TextStream.clear();
        LockStream.Release();
    }
    Succeeded = ok;
}

bool TReadThread::ReadFile(std::string& Raw) {
    const QFileInfo info(FileName);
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
    if (!ReadWholeFile(FileName, Raw, error)) {
        Message = GetReadErrorText(FileName, error);
        LockStream.Release();
        return false;
    }
    if (Raw.empty())
        LockStream.Release(); // an empty file hands over no lock
    return true;
}

bool TReadThread::Load() {
    std::string bytes;
    if (!ReadFile(bytes))
        return false;
    // The detectors read the bytes through this view. The decode below leaves the buffer as it is,
    // or converts it where it lies and moves it into the text, or lets it go once it gave a text:
    // the text then is never empty, so the view is not read again.
    const QByteArray raw = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    if (raw.isEmpty() || isInterruptionRequested()) {
        FinalCode = Encoding == EditorEncoding::Auto ? EditorEncoding::ShiftJIS : Encoding;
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

    TDecodedDocument decoded = DecodeDocumentText(bytes, FinalCode, NullToSpace);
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
        decoded.Text = UTF8ToSJISLenient(std::string_view(raw.constData(), std::size_t(raw.size())));
        decoded.LineEnd = DetectLineEnd(decoded.Text);
        decoded.Decoded = !decoded.Text.empty();
        if (decoded.Decoded) {
            ReportCode = DetectCode(raw, CheckUTF7);
            Message = GetPartialConvertText(FileName, ReportCode);
            MessagePending = true;
        }
    }
    if (!decoded.Decoded) {
        Message = GetConvertErrorText(FileName, Encoding);
        ReportCode = DetectCode(raw, CheckUTF7);
        MessagePending = true;
        Status = 100;
    }
    TextStream = std::move(decoded.Text);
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
