// qenc: the editor's encoding detection and conversion from the command line, for benchmarks and
// for checking a folder of files.
//   qenc detect FILE...       one line per file: path, DetectStreamEncoding's code, GuessStreamEncoding's
//                             code (or its two candidates "a/b" when it cannot decide)
//   qenc convert FROM TO      standard input to standard output, by editor encoding code
#include "encoding/ByteWriter.h"
#include "encoding/EncodingCodes.h"
#include "encoding/EncodingConvert.h"
#include "encoding/EncodingDetect.h"
#include "bench/PieceReader.h"
#include "encoding/SjisUtf8.h"
#include "encoding/StreamDecode.h"
#include "encoding/Utf7.h"

#include <QBuffer>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int Usage() {
    std::fputs(
        "usage: qenc detect FILE...\n       qenc convert FROM TO < in > out   (editor encoding codes)\n",
        stderr);
    return 2;
}

int Detect(int count, char** paths) {
    int status = 0;
    for (int i = 0; i < count; ++i) {
        QFile file(QString::fromLocal8Bit(paths[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "qenc: cannot read %s\n", paths[i]);
            status = 1;
            continue;
        }
        QBuffer stream;
        stream.setData(file.readAll());
        stream.open(QIODevice::ReadOnly);
        const int detected = DetectStreamEncoding(stream, false);
        bool decided = false;
        std::uint8_t code = EditorEncoding::ShiftJIS, candidate1 = 0, candidate2 = 0;
        GuessStreamEncoding(stream, decided, code, candidate1, candidate2);
        if (decided)
            std::printf("%s\t%d\t%d\n", paths[i], detected, code);
        else
            std::printf("%s\t%d\t%d/%d\n", paths[i], detected, candidate1, candidate2);
    }
    return status;
}

// Standard input: mapped when it is a file, read otherwise.
class Input {
public:
    Input() {
        struct stat info {};
        if (fstat(0, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
            void* mapped =
                mmap(nullptr, std::size_t(info.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, 0, 0);
            if (mapped != MAP_FAILED) {
                mapped_ = mapped;
                view_ = {static_cast<const char*>(mapped), std::size_t(info.st_size)};
                return;
            }
        }
        char block[1 << 16];
        for (ssize_t n; (n = read(0, block, sizeof block)) > 0;)
            read_.append(block, std::size_t(n));
        view_ = read_;
    }
    ~Input() {
        if (mapped_)
            munmap(mapped_, view_.size());
    }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    std::string_view view() const { return view_; }

private:
    void* mapped_ = nullptr;
    std::string read_;
    std::string_view view_;
};

bool Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written <= 0)
            return false;
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

// Converted bytes go out to standard output as they come, through a small buffer.
ByteWriter StandardOutput() {
    return ByteWriter(Write);
}

bool IsShiftJis(int code) {
    return code == EditorEncoding::ShiftJIS || code == EditorEncoding::ASCII;
}
bool IsShiftJisFamily(int code) {
    return IsShiftJis(code) || code == EditorEncoding::JIS_J || code == EditorEncoding::JIS_B ||
           code == EditorEncoding::EUC;
}
bool IsUtf8(int code) {
    return code == EditorEncoding::UTF8 || code == EditorEncoding::UTF8N;
}

// Shift-JIS text in one of the Shift-JIS family, by editor code.
void FromShiftJis(std::string_view sjis, int to, ByteWriter& out) {
    switch (to) {
    case EditorEncoding::JIS_J:
    case EditorEncoding::JIS_B:
        return SJISToJIS(sjis, to == EditorEncoding::JIS_J, out);
    case EditorEncoding::EUC:
        return SJISToEUC(sjis, out);
    default:
        return out.PutRun(reinterpret_cast<const unsigned char*>(sjis.data()), sjis.size());
    }
}

std::string ToShiftJis(std::string_view bytes, int from) {
    switch (from) {
    case EditorEncoding::JIS_J:
    case EditorEncoding::JIS_B:
        return JISToSJIS(bytes);
    case EditorEncoding::EUC:
        return EUCToSJIS(bytes);
    default:
        return std::string(bytes);
    }
}

// Where a piece of EUC-JP may end: after a 7-bit byte that no character takes as its second byte and
// no three-byte character (8F) as its second byte either, so that a character begins there.
std::size_t EucCut(std::string_view held) {
    for (std::size_t at = held.size(); at >= 2; --at) {
        if (static_cast<unsigned char>(held[at - 1]) < 0x80 && static_cast<unsigned char>(held[at - 2]) != 0x8F)
            return at;
    }
    return 0;
}

// Where a piece of UTF-8 may end: after a 7-bit byte, which no sequence takes and where a decoder
// holds nothing back.
std::size_t Utf8Cut(std::string_view held) {
    for (std::size_t at = held.size(); at >= 1; --at) {
        if (static_cast<unsigned char>(held[at - 1]) < 0x80)
            return at;
    }
    return 0;
}

// Converts standard input to standard output piece by piece, each piece cut where `cut` says the
// conversion gives what it gives for the whole text. `skip` is taken off the start of the text first
// when the text starts with it (a byte-order mark that is not converted).
bool ConvertInPieces(piece_reader::PieceReader<char>::Cut cut,
                     const std::function<void(std::string_view, ByteWriter&)>& convert, std::string_view skip = {}) {
    piece_reader::PieceReader<char> reader(STDIN_FILENO, cut);
    ByteWriter out = StandardOutput();
    std::string_view piece = reader.Next();
    if (!skip.empty() && piece.starts_with(skip))
        piece.remove_prefix(skip.size());
    for (; !piece.empty(); piece = reader.Next())
        convert(piece, out);
    return out.Flush() && !reader.Failed();
}

// Shift-JIS to the rest of its family or to UTF-8, in pieces of whole lines: a line end is never a
// trail byte, and JIS is back in single bytes after one.
bool FromShiftJisInPieces(int to) {
    if (IsUtf8(to)) {
        if (to == EditorEncoding::UTF8 && !Write("\xEF\xBB\xBF"))
            return false;
        return ConvertInPieces(piece_reader::AfterLastLineEnd<char>,
                               [](std::string_view piece, ByteWriter& out) { SJISToUTF8(piece, out); });
    }
    return ConvertInPieces(piece_reader::AfterLastLineEnd<char>,
                           [to](std::string_view piece, ByteWriter& out) { FromShiftJis(piece, to, out); });
}

bool ConvertWithinFamily(std::string_view bytes, int from, int to) {
    ByteWriter out = StandardOutput();
    if (IsShiftJis(to))
        JISToSJIS(bytes, out);
    else
        FromShiftJis(ToShiftJis(bytes, from), to, out);
    return out.Flush();
}

QString ToWide(std::string_view bytes, int from) {
    if (IsShiftJis(from))
        return SJISToWide(bytes);
    if (IsShiftJisFamily(from))
        return SJISToWide(ToShiftJis(bytes, from));
    if (from == EditorEncoding::UTF7)
        return UTF7ToWide(bytes);
    QBuffer stream;
    stream.setData(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    stream.open(QIODevice::ReadOnly);
    SkipBOM(stream, std::uint8_t(from));
    QString text;
    DecodeStreamToWide(stream, std::uint8_t(from), text);
    return text;
}

std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), std::size_t(bytes.size())};
}

// The byte-order mark that files of an encoding start with.
std::string_view ByteOrderMark(int to) {
    switch (to) {
    case EditorEncoding::UTF8:
        return "\xEF\xBB\xBF";
    case EditorEncoding::UTF16LE:
        return "\xFF\xFE";
    case EditorEncoding::UTF16BE:
        return "\xFE\xFF";
    default:
        return {};
    }
}

// Writes wide text in an encoding, without a byte-order mark: UTF-7 through `out`, the others
// directly once `out` has passed on what it holds.
bool WriteWide(const QString& text, int to, ByteWriter& out) {
    if (to == EditorEncoding::UTF7) {
        WideToUTF7(text, out);
        return true;
    }
    if (!out.Flush())
        return false;
    switch (to) {
    case EditorEncoding::UTF8:
    case EditorEncoding::UTF8N:
        return Write(View(text.toUtf8()));
    case EditorEncoding::UTF16LE:
        return Write({reinterpret_cast<const char*>(text.utf16()), std::size_t(text.size()) * 2});
    case EditorEncoding::UTF16BE: {
        std::string bytes(reinterpret_cast<const char*>(text.utf16()), std::size_t(text.size()) * 2);
        SwapUTF16Bytes(bytes);
        return Write(bytes);
    }
    default:
        return Write(ConvertSJISToEncoding(WideToSJIS(text), std::uint8_t(to)));
    }
}

// The end of the piece that starts at `from`: just past the first line end at or after a piece's
// length, or the end of the text.
std::size_t PieceEnd(std::string_view text, std::size_t from) {
    constexpr std::size_t kPiece = std::size_t(1) << 20;
    if (text.size() - from <= kPiece)
        return text.size();
    const std::size_t lineEnd = text.find('\n', from + kPiece - 1);
    return lineEnd == text.npos ? text.size() : lineEnd + 1;
}

// Through wide text. Shift-JIS and UTF-7 go piece by piece: a line feed always ends a character or
// a UTF-7 run there, so the pieces convert as the whole text would.
bool ConvertThroughWide(std::string_view bytes, int from, int to) {
    if (!Write(ByteOrderMark(to)))
        return false;
    ByteWriter out = StandardOutput();
    if (!IsShiftJis(from) && from != EditorEncoding::UTF7)
        return WriteWide(ToWide(bytes, from), to, out) && out.Flush();
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = PieceEnd(bytes, start);
        if (!WriteWide(ToWide(bytes.substr(start, end - start), from), to, out))
            return false;
        start = end;
    }
    return out.Flush();
}

bool Convert(int from, int to) {
    // The table routes stream through a small buffer.
    if (IsShiftJis(from) && (IsShiftJisFamily(to) || IsUtf8(to)))
        return FromShiftJisInPieces(to);
    if (from == EditorEncoding::EUC && IsShiftJis(to))
        return ConvertInPieces(EucCut, [](std::string_view piece, ByteWriter& out) { EUCToSJIS(piece, out); });
    if (IsUtf8(from) && IsShiftJis(to)) {
        return ConvertInPieces(Utf8Cut, [](std::string_view piece, ByteWriter& out) { UTF8ToSJIS(piece, out); },
                               from == EditorEncoding::UTF8 ? "\xEF\xBB\xBF" : "");
    }
    const Input in;
    if (IsShiftJisFamily(from) && IsShiftJisFamily(to))
        return ConvertWithinFamily(in.view(), from, to);
    return ConvertThroughWide(in.view(), from, to);
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "detect" && argc > 2)
        return Detect(argc - 2, argv + 2);
    if (command == "convert" && argc == 4)
        return Convert(std::atoi(argv[2]), std::atoi(argv[3])) ? 0 : 1;
    return Usage();
}
