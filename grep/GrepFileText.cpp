#include "grep/GrepFileText.h"

#include "editor/DocumentDecode.h"
#include "encoding/EncodingDetect.h"
#include "platform/Cp932.h"
#include "platform/FileNameCodec.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <utility>
#include <unistd.h>

namespace {
// Files up to this size are read into a room the reading thread keeps for them: a run over many
// files then reads each into warm memory instead of allocating and faulting in fresh pages for it.
constexpr qint64 kKeptReadRoom = qint64(4) << 20;

// The reading thread's room. A file's bytes share it while they live; a change to them copies them
// first, and a room still shared when the next file is read is left to its holders.
QByteArray& ReadRoom() {
    thread_local QByteArray room;
    return room;
}

// The whole of a regular file. Opened without blocking, so a pipe with no writer cannot hold the run
// in open(); anything but a regular file is refused before a byte is read.
bool ReadRegularGrepFile(const QString& FileName, QByteArray& Bytes) {
    Bytes.clear();
    const int fd = ::open(EncodeFileName(FileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat status {};
    bool read = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    QByteArray& room = ReadRoom();
    if (!room.isNull() && !room.isDetached())
        room = QByteArray();
    QByteArray& into = status.st_size < kKeptReadRoom ? room : Bytes;
    // Room for one byte past the size, where the read that finds the end lands; a file that grows
    // meanwhile is followed to its end.
    qint64 got = 0;
    if (read)
        into.resize(qsizetype(status.st_size) + 1);
    while (read) {
        if (got == into.size())
            into.resize(into.size() * 2);
        const ssize_t n = ::read(fd, into.data() + got, std::size_t(into.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            read = n == 0;
            break;
        }
        got += n;
    }
    ::close(fd);
    into.resize(read ? got : 0);
    if (&into == &room)
        Bytes = room.capacity() <= kKeptReadRoom ? room : std::exchange(room, QByteArray());
    return read;
}

// Bytes about to be changed in place stop sharing the reading thread's room, so they are not copied.
void LetGoOfReadRoom(const QByteArray& Bytes) {
    if (ReadRoom().constData() == Bytes.constData())
        ReadRoom() = QByteArray();
}
} // namespace

TRoundTrip RoundTripOf(std::uint8_t Detected, std::uint8_t Encoding, std::size_t NullCount, bool Unmappable) {
    if (Detected == EditorEncoding::Undetermined || Encoding == EditorEncoding::Undetermined)
        return TRoundTrip::Undetermined;
    if (NullCount > 0)
        return TRoundTrip::NullBytes;
    if (Unmappable)
        return TRoundTrip::Unmappable;
    return TRoundTrip::Safe;
}

bool TGrepFileText::EndsWithLineBreak() const { return !Text.empty() && (Text.back() == '\r' || Text.back() == '\n'); }

bool ReadGrepFile(const QString& FileName, std::uint8_t Encoding, bool DetectUTF7, TGrepFileBytes& File) {
    File = TGrepFileBytes();
    if (!ReadRegularGrepFile(FileName, File.Bytes))
        return false;
    File.Path = FileName;
    if (File.Bytes.isEmpty()) {
        if (Encoding != EditorEncoding::Auto)
            File.Encoding = Encoding;
        return true;
    }
    File.DetectedEncoding =
        DetectBytesEncoding(std::string_view(File.Bytes.constData(), std::size_t(File.Bytes.size())), DetectUTF7);
    File.Encoding = Encoding == EditorEncoding::Auto ? File.DetectedEncoding : Encoding;
    return true;
}

namespace {
// The bytes of the file read again for a text that lost characters; none when it cannot be read.
QByteArray BytesAgain(const QString& Path) {
    QByteArray bytes;
    if (Path.isEmpty() || !ReadRegularGrepFile(Path, bytes))
        return QByteArray();
    LetGoOfReadRoom(bytes);
    return bytes;
}

bool IsUnicodeForm(std::uint8_t Encoding) {
    return Encoding == EditorEncoding::UTF8 || Encoding == EditorEncoding::UTF8N || Encoding == EditorEncoding::UTF16LE ||
           Encoding == EditorEncoding::UTF16BE || Encoding == EditorEncoding::UTF7;
}

// The offsets of the "?" in Text that stand for characters without a Shift-JIS form. The bytes are
// decoded a second time with every "?" of their own made "!": a "?" that stays is one the decoding
// put there. Both texts have the same length, as "?" and "!" each take one byte in every encoding;
// JIS is left as it is, since its two-byte characters may hold the byte of a "?". TypedTwins as the
// text was decoded.
std::vector<std::size_t> PlaceholdersIn(std::string_view Text, QByteArray Raw, std::uint8_t Encoding,
                                        bool TypedTwins) {
    std::vector<std::size_t> found;
    if (Raw.isEmpty() || Encoding == EditorEncoding::JIS_J || Encoding == EditorEncoding::JIS_B)
        return found;
    const bool wide = Encoding == EditorEncoding::UTF16LE || Encoding == EditorEncoding::UTF16BE;
    char* const bytes = Raw.data();
    const qsizetype step = wide ? 2 : 1;
    const qsizetype low = Encoding == EditorEncoding::UTF16BE ? 1 : 0;
    for (qsizetype at = 0; at + step <= Raw.size(); at += step) {
        if (bytes[at + low] == '?' && (!wide || bytes[at + 1 - low] == 0))
            bytes[at + low] = '!';
    }
    const std::string marked = DecodeDocumentBytes(std::move(Raw), Encoding, true, TypedTwins).Text;
    if (marked.size() != Text.size())
        return found;
    for (std::size_t at = Text.find('?'); at != std::string_view::npos; at = Text.find('?', at + 1)) {
        if (marked[at] == '?')
            found.push_back(at);
    }
    return found;
}

// The offsets in Twinned of the two-byte twins that Plain, the same text read without them, holds as
// a one-byte "?". None when the two texts differ otherwise.
std::vector<std::size_t> TwinPlaces(std::string_view Plain, std::string_view Twinned) {
    std::vector<std::size_t> places;
    std::size_t p = 0;
    for (std::size_t t = 0; t < Twinned.size();) {
        const std::size_t length = cp932::IsLeadByte(static_cast<unsigned char>(Twinned[t])) && t + 1 < Twinned.size() ? 2 : 1;
        if (p >= Plain.size())
            return {};
        if (Plain[p] == '?' && length == 2) {
            places.push_back(t);
            ++p;
        } else if (Plain.compare(p, length, Twinned.substr(t, length)) == 0) {
            p += length;
        } else {
            return {};
        }
        t += length;
    }
    return p == Plain.size() ? places : std::vector<std::size_t>();
}
} // namespace

bool DecodeGrepFile(TGrepFileBytes&& Bytes, TGrepFileText& File, bool KeepBytes, bool RowLimit) {
    File = TGrepFileText();
    File.Format.Encoding = Bytes.Encoding;
    File.DetectedEncoding = Bytes.DetectedEncoding;
    if (KeepBytes)
        File.Original = Bytes.Bytes;
    if (Bytes.Bytes.isEmpty())
        return true;
    LetGoOfReadRoom(Bytes.Bytes);
    // The decoding holds the only reference to the bytes, so that it may change them where they lie.
    TDecodedDocument decoded = DecodeDocumentBytes(std::move(Bytes.Bytes), Bytes.Encoding, true);
    if (!decoded.Decoded)
        return false;
    File.Unmappable = decoded.HasUnmappable;
    QByteArray again;
    const bool twins = File.Unmappable && IsUnicodeForm(Bytes.Encoding);
    if (File.Unmappable)
        again = KeepBytes ? File.Original : BytesAgain(Bytes.Path);
    if (twins && !again.isEmpty()) {
        // The characters typed text reads as their code page 932 twins are read as those twins too, so
        // that a search meets them as the user typed them. Such a text never goes back to the file:
        // Unmappable stays set.
        TDecodedDocument twinned = DecodeDocumentBytes(again, Bytes.Encoding, true, true);
        if (twinned.Decoded) {
            File.Twins = TwinPlaces(decoded.Text, twinned.Text);
            decoded.Text = std::move(twinned.Text);
        }
    }
    if (RowLimit && HasOverlongLine(decoded.Text)) {
        File.LineTooLong = true;
        return false;
    }
    File.Text = std::move(decoded.Text);
    File.Format.Breaks = LineBreaksOf(File.Text);
    File.Format.LineEnd = decoded.LineEnd;
    File.Format.Kana = decoded.Kana;
    if (KeepBytes && (Bytes.Encoding == EditorEncoding::JIS_J || Bytes.Encoding == EditorEncoding::JIS_B)) {
        const std::string_view raw(File.Original.constData(), std::size_t(File.Original.size()));
        File.Format.JisOldKanji =
            raw.find("\x1B$@") != std::string_view::npos && raw.find("\x1B$B") == std::string_view::npos;
    }
    File.NullCount = decoded.NullCount;
    if (File.Unmappable)
        File.Placeholders = PlaceholdersIn(File.Text, std::move(again), Bytes.Encoding, twins);
    return true;
}

bool LoadGrepFileText(const QString& FileName, std::uint8_t Encoding, bool DetectUTF7, TGrepFileText& File) {
    TGrepFileBytes bytes;
    if (!ReadGrepFile(FileName, Encoding, DetectUTF7, bytes)) {
        File = TGrepFileText();
        File.Unreadable = true;
        return false;
    }
    return DecodeGrepFile(std::move(bytes), File);
}

QString LineTooLongMessage() {
    return QStringLiteral("%1バイトを超える行があるため処理しませんでした。").arg(kMaxLineBytes);
}

QString BinaryFileMessage() { return QStringLiteral("バイナリファイルのため検索しませんでした。"); }

QString NotReadMessage() { return QStringLiteral("ファイルを読み込めないため処理しませんでした。"); }

QString SearchGaveUpMessage() { return QStringLiteral("検索パターンが複雑すぎるため処理を打ち切りました。"); }

QString NotDecodedMessage() { return QStringLiteral("文字コードを変換できないため処理しませんでした。"); }

namespace {
// True when every CR is followed by an LF and every LF follows a CR.
bool AllBreaksAreCRLF(std::string_view Text) {
    const auto crs = std::count(Text.begin(), Text.end(), '\r');
    std::ptrdiff_t pairs = 0;
    for (std::size_t pos = 0;; ++pos) {
        pos = Text.find('\n', pos);
        if (pos == std::string_view::npos)
            return pairs == crs;
        if (pos == 0 || Text[pos - 1] != '\r')
            return false;
        ++pairs;
    }
}
} // namespace

std::string WithCRLFBreaks(std::string Text) {
    if (AllBreaksAreCRLF(Text))
        return Text;
    std::string out;
    out.reserve(Text.size() + Text.size() / 16);
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

TGrepLineBreaks LineBreaksOf(std::string_view Text) {
    // Calls Take with each break's code in order; stops early once Take says false.
    const auto eachBreak = [Text](const auto& Take) {
        for (std::size_t i = 0; i < Text.size(); ++i) {
            if (Text[i] != '\r' && Text[i] != '\n')
                continue;
            const bool pair = Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n';
            if (!Take(std::uint8_t(pair ? 1 : Text[i] == '\r' ? 2 : 3)))
                return;
            i += pair ? 1 : 0;
        }
    };
    // The usual file's breaks are all alike: one pass finds that and allocates nothing.
    const int first = DetectLineEnd(Text);
    bool mixed = false;
    eachBreak([&](std::uint8_t Kind) { return !(mixed = Kind != first); });
    TGrepLineBreaks breaks;
    if (mixed)
        eachBreak([&](std::uint8_t Kind) {
            breaks.push_back(Kind);
            return true;
        });
    return breaks;
}
