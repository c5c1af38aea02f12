// qenc: the editor's encoding detection and conversion from the command line, for benchmarks and
// for checking a folder of files.
//   qenc detect FILE...       one line per file: path, DetectStreamEncoding's code, GuessStreamEncoding's
//                             code (or its two candidates "a/b" when it cannot decide)
//   qenc convert FROM TO      standard input to standard output, by editor encoding code
#include "EncodingCodes.h"
#include "EncodingConvert.h"
#include "EncodingDetect.h"
#include "StreamDecode.h"
#include "Utf7.h"

#include <QBuffer>
#include <QFile>
#include <cstdio>
#include <cstdlib>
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
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
}

bool IsShiftJisFamily(int code) {
    return code == EditorEncoding::ShiftJIS || code == EditorEncoding::ASCII ||
           code == EditorEncoding::JIS_J || code == EditorEncoding::JIS_B || code == EditorEncoding::EUC;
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

QString ToWide(std::string_view bytes, int from) {
    if (from == EditorEncoding::ShiftJIS || from == EditorEncoding::ASCII)
        return SJISToWide(bytes);
    if (IsShiftJisFamily(from))
        return SJISToWide(ToShiftJis(bytes, from));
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

// Writes wide text in an encoding, after the byte-order mark that the encoding's files carry.
bool WriteWide(const QString& text, int to) {
    switch (to) {
    case EditorEncoding::UTF8:
        return Write("\xEF\xBB\xBF") && Write(View(text.toUtf8()));
    case EditorEncoding::UTF8N:
        return Write(View(text.toUtf8()));
    case EditorEncoding::UTF7:
        return Write(WideToUTF7(text));
    case EditorEncoding::UTF16LE:
        return Write("\xFF\xFE") &&
               Write({reinterpret_cast<const char*>(text.utf16()), std::size_t(text.size()) * 2});
    case EditorEncoding::UTF16BE: {
        std::string bytes(reinterpret_cast<const char*>(text.utf16()), std::size_t(text.size()) * 2);
        SwapUTF16Bytes(bytes);
        return Write("\xFE\xFF") && Write(bytes);
    }
    default:
        return Write(ConvertSJISToEncoding(WideToSJIS(text), std::uint8_t(to)));
    }
}

int Convert(int from, int to) {
    const Input in;
    // Within the Shift-JIS family the byte converters work directly; the rest goes through wide text.
    if (!IsShiftJisFamily(from) || !IsShiftJisFamily(to))
        return WriteWide(ToWide(in.view(), from), to) ? 0 : 1;
    const bool fromShiftJis = from == EditorEncoding::ShiftJIS || from == EditorEncoding::ASCII;
    const bool toShiftJis = to == EditorEncoding::ShiftJIS || to == EditorEncoding::ASCII;
    if (fromShiftJis)
        return Write(toShiftJis ? in.view() : ConvertSJISToEncoding(in.view(), std::uint8_t(to))) ? 0 : 1;
    const std::string sjis = ToShiftJis(in.view(), from);
    return Write(toShiftJis ? sjis : ConvertSJISToEncoding(sjis, std::uint8_t(to))) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "detect" && argc > 2)
        return Detect(argc - 2, argv + 2);
    if (command == "convert" && argc == 4)
        return Convert(std::atoi(argv[2]), std::atoi(argv[3]));
    return Usage();
}
