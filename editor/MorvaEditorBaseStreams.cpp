// The document's text as memory streams and line lists, a file read into a stream, and the text
// written over a stream for saving.
#include "editor/MorvaEditorBase.h"

#include "editor/DocumentDecode.h"
#include "engine/EditorStrings.h"
#include "encoding/EncodingConvert.h"

#include <QFileDevice>
#include <stdexcept>

namespace {

// QBuffer takes new data only while it is closed, so the bytes go in before open(). The caller
// gets a stream positioned at 0.
std::unique_ptr<QBuffer> OpenStream(QByteArray Bytes) {
    auto stream = std::make_unique<QBuffer>();
    stream->setData(std::move(Bytes));
    stream->open(QIODevice::ReadWrite);
    return stream;
}

} // namespace

// Takes at most ten lines, and each one, the last included, gets a CR LF. A null editor gives an
// empty text.
std::string GetFirstLinesText(const TEditor* Editor) {
    std::string text;
    if (!Editor)
        return text;
    const TEditorStrings& lines = *Editor->Lines();
    for (int i = 0; i < std::min(lines.Count(), 10); ++i)
        text += lines.Get(i) + "\r\n";
    return text;
}

// Puts CR LF after the last line too, whether or not the text ends with a break;
// CreateExactTextStream takes that one off again.
std::unique_ptr<QBuffer> TMorvaEditorBase::CreateTextStream() const {
    QByteArray bytes;
    const TEditorStrings& lines = *Lines();
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string line = lines.Get(i);
        bytes.append(line.data(), qsizetype(line.size()));
        bytes.append("\r\n", 2);
    }
    return OpenStream(std::move(bytes));
}

std::unique_ptr<QBuffer> TMorvaEditorBase::CreateExactTextStream() const {
    std::unique_ptr<QBuffer> stream = CreateTextStream();
    TrimTrailingCRLF(*stream);
    return stream;
}

std::unique_ptr<TStringList> TMorvaEditorBase::CreateLineList() const {
    auto list = std::make_unique<TStringList>();
    list->Assign(*Lines());
    return list;
}

// The result is an open stream even on failure, then an empty one, so callers must look at Ok
// rather than at the pointer. Error may be null.
std::unique_ptr<QBuffer> TMorvaEditorBase::LoadFileToStream(const QString& FileName, bool& Ok, int* Error) {
    QByteArray bytes;
    int error = 0;
    Ok = ReadFileBytes(FileName, 0, bytes, error);
    if (Error)
        *Error = error;
    if (!Ok)
        bytes.clear();
    return OpenStream(std::move(bytes));
}

bool TMorvaEditorBase::SaveToStreamAnsi(QIODevice& Stream, const QString& FileName, int LineEnd, bool ForSaving) {
    try {
        const std::string text = ConvertLineEnds(GetDocumentText(ForSaving), LineEnd < 1 ? 1 : LineEnd);
        // Room is checked before the stream is emptied, so a lack of space leaves the old contents
        // in place.
        if (!HasFreeSpaceFor(FileName, qint64(text.size()))) {
            FErrorText = QStringLiteral("ファイル保存に必要な空き容量がありません。");
            return false;
        }
        const auto size = qint64(text.size());
        if (!Stream.isWritable())
            throw std::runtime_error("not writable");
        // Without emptying, a text shorter than the old contents would leave their tail behind it.
        if (auto* buffer = qobject_cast<QBuffer*>(&Stream))
            buffer->buffer().clear();
        else if (auto* file = qobject_cast<QFileDevice*>(&Stream); file && !file->resize(0))
            throw std::runtime_error("truncation failed");
        if (!Stream.seek(0) || Stream.write(text.data(), size) != size)
            throw std::runtime_error("write failed");
        return true;
    } catch (const std::exception&) {
        FErrorText = GetSaveErrorText(FileName, 0);
        return false;
    }
}

void TMorvaEditorBase::TrimTrailingCRLF(QBuffer& Stream) const {
    QByteArray& bytes = Stream.buffer();
    // Only a line end is cut: a stream written exactly, or with other line ends, keeps its last bytes.
    if (bytes.size() > 2 && bytes.endsWith("\r\n") && !EndsWithLineBreak()) {
        // The position is capped at the new size, since seeking past the end of a writable QBuffer
        // would grow it again. For the lines "a" and "b" without a final break, 6 bytes become 4,
        // and position 6 becomes 4.
        const qint64 at = std::min(Stream.pos(), qint64(bytes.size() - 2));
        bytes.chop(2);
        Stream.seek(at);
    }
}
