#include "editor/LoadedText.h"

#include "platform/Cp932Buffers.h"
#include "encoding/EncodingCodes.h"
#include "encoding/EncodingConvert.h"
#include "platform/FileNameCodec.h"
#include "engine/RowAttributeStringList.h"
#include "encoding/SjisUtf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <new>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Pieces of a segment go through a buffer of about this size, which stays in the cache.
constexpr std::size_t kPieceBytes = std::size_t(1) << 20;
constexpr std::size_t kMostSegments = 4;

// How a text may be cut into pieces that its decoder takes one after another as it takes the whole:
// after a line feed. EUC-JP is not cut after a line feed that follows 0x8F, which may take it into a
// three-byte character; UTF-16 after a line-feed unit, in the file's byte order.
enum class TCutRule { Bytes, Euc, Utf16LE, Utf16BE };

TCutRule CutRuleOf(std::uint8_t code) {
    if (code == EditorEncoding::EUC)
        return TCutRule::Euc;
    if (code == EditorEncoding::UTF16LE)
        return TCutRule::Utf16LE;
    return code == EditorEncoding::UTF16BE ? TCutRule::Utf16BE : TCutRule::Bytes;
}

// The byte-order mark that the decode of `code` drops: UTF-8 (with its mark) and UTF-16's.
std::string_view ByteOrderMarkOf(std::uint8_t code) {
    if (code == EditorEncoding::UTF8)
        return "\xEF\xBB\xBF";
    if (code == EditorEncoding::UTF16LE)
        return "\xFF\xFE";
    return code == EditorEncoding::UTF16BE ? "\xFE\xFF" : "";
}

// Whether the two bytes at `unit` are a UTF-16 line feed in the rule's byte order.
bool IsLineFeedUnit(const char* unit, TCutRule rule) {
    return rule == TCutRule::Utf16LE ? unit[0] == '\n' && unit[1] == '\0' : unit[0] == '\0' && unit[1] == '\n';
}

// The first place at or after `at` (and before `end`) where the text may be cut; `end` when none.
std::size_t NextCut(const char* text, std::size_t from, std::size_t at, std::size_t end, TCutRule rule) {
    if (rule == TCutRule::Utf16LE || rule == TCutRule::Utf16BE) {
        for (std::size_t unit = from + (at - from + 1) / 2 * 2; unit + 2 <= end; unit += 2)
            if (IsLineFeedUnit(text + unit, rule))
                return unit + 2;
        return end;
    }
    while (at < end) {
        const void* found = std::memchr(text + at, '\n', end - at);
        if (!found)
            return end;
        const std::size_t lf = std::size_t(static_cast<const char*>(found) - text);
        if (rule != TCutRule::Euc || lf == 0 || static_cast<unsigned char>(text[lf - 1]) != 0x8F)
            return lf + 1;
        at = lf + 1;
    }
    return end;
}

// Cuts [from, end) into at most `count` segments of about equal size: the segment starts, `end` last.
// CutAt(at) gives the first place at or after `at` where the text may be cut, `end` when none.
template <class CutAt>
std::vector<std::size_t> Segments(std::size_t from, std::size_t end, std::size_t count, CutAt&& cutAt) {
    std::vector<std::size_t> cuts{from};
    for (std::size_t k = 1; k < count; ++k) {
        const std::size_t cut = cutAt(std::max(cuts.back(), from + (end - from) / count * k));
        if (cut >= end)
            break;
        if (cut > cuts.back())
            cuts.push_back(cut);
    }
    cuts.push_back(end);
    return cuts;
}

// How many segments a text of Bytes bytes is cut into.
std::size_t SegmentCount(std::size_t Bytes, std::size_t SegmentBytes) {
    return std::clamp<std::size_t>(Bytes / std::max<std::size_t>(SegmentBytes, 1), 1, kMostSegments);
}

// Runs work(k) for every k below count, all but the first on threads of their own, and rethrows the
// first failure once all have ended.
template <class Work> void RunSideBySide(std::size_t count, Work&& work) {
    std::vector<std::exception_ptr> failures(count);
    const auto guarded = [&failures, &work](std::size_t k) {
        try {
            work(k);
        } catch (...) {
            failures[k] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    std::size_t started = 1;
    try {
        for (; started < count; ++started)
            threads.emplace_back(guarded, started);
    } catch (...) {
        // No thread to be had: the rest runs here.
    }
    guarded(0);
    for (std::size_t k = started; k < count; ++k)
        guarded(k);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

// Reads bytes [From, To) of the file `fd` to the same places of `to`: 0 when all were read, -1 when
// the file ended first, else the error (errno).
int ReadStretch(int fd, char* to, std::size_t From, std::size_t To) {
    while (From < To) {
        const ssize_t got = ::pread(fd, to + From, To - From, off_t(From));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno ? errno : EIO;
        if (got == 0)
            return -1;
        From += std::size_t(got);
    }
    return 0;
}

std::size_t SpacesForNuls(char* first, char* last) {
    const auto nuls = std::size_t(std::count(first, last, '\0'));
    if (nuls > 0)
        std::replace(first, last, '\0', ' ');
    return nuls;
}

// Gives the whole pages within bytes [From, To) of a large block back to the system.
void ReleaseRange(const TLargeBlock& Block, std::size_t From, std::size_t To) {
    if (Block.size() < TLargeBlock::kHugePage)
        return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(Block.data());
    const std::uintptr_t first = (start + From + page - 1) / page * page;
    const std::uintptr_t last = (start + std::min(To, Block.size())) / page * page;
    if (first < last)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

// Moves Size bytes of the block from From down to To a piece at a time, giving back the pages the
// text has left behind as it goes: a text closed up within its block holds no more memory meanwhile
// than it needs.
void MoveDown(const TLargeBlock& Block, std::size_t To, std::size_t From, std::size_t Size) {
    while (Size > 0) {
        const std::size_t n = std::min(Size, kPieceBytes);
        std::memmove(Block.data() + To, Block.data() + From, n);
        To += n;
        From += n;
        Size -= n;
        ReleaseRange(Block, To, From);
    }
}

// A buffer for the pieces of a file, its memory straight from the system and given back whole when
// it goes: freed to the heap of the thread that used it, it would stay with that heap.
class TPieceBuffer {
public:
    TPieceBuffer() = default;
    TPieceBuffer(const TPieceBuffer&) = delete;
    TPieceBuffer& operator=(const TPieceBuffer&) = delete;
    ~TPieceBuffer() {
        if (FData)
            ::munmap(FData, FRoom);
    }

    char* data() const { return FData; }
    std::size_t size() const { return FSize; }

    void Resize(std::size_t Size) {
        if (Size > FRoom) {
            const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
            const std::size_t room = (std::max(Size, 2 * FRoom) + page - 1) / page * page;
            void* map = ::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (map == MAP_FAILED)
                throw std::bad_alloc();
            if (FData) {
                std::memcpy(map, FData, FSize);
                ::munmap(FData, FRoom);
            }
            FData = static_cast<char*>(map);
            FRoom = room;
        }
        FSize = Size;
    }
    // The first Count bytes go, the rest moves to the front.
    void DropFront(std::size_t Count) {
        if (Count == 0)
            return;
        std::memmove(FData, FData + Count, FSize - Count);
        FSize -= Count;
    }

private:
    char* FData = nullptr;
    std::size_t FSize = 0, FRoom = 0;
};

// Reads bytes [At, End) of the file `fd` (End SIZE_MAX: to the file's end) piece by piece, each piece
// of about PieceBytes bytes cut after the last line feed in it (a line-feed unit for UTF-16, counted
// from At), as a decoder may take the text in pieces; a piece without a line feed reads on.
class TFilePieces {
public:
    TFilePieces(int Fd, std::size_t At, std::size_t End, TCutRule Rule, std::size_t PieceBytes)
        : FFd(Fd), FAt(At), FEnd(End), FRule(Rule), FPieceBytes(std::max<std::size_t>(PieceBytes, 1)) {}

    // The next piece, Size bytes at Piece, which the caller may change until the next call; false when
    // none is left, or the file did not read (Error set) or ended before End (Shrunk set).
    bool Next(char*& Piece, std::size_t& Size) {
        FBuffer.DropFront(FGiven);
        FGiven = 0;
        for (;;) {
            if (FAt >= FEnd)
                return Give(FBuffer.size(), Piece, Size);
            const std::size_t held = FBuffer.size();
            const std::size_t want = std::min(FPieceBytes, FEnd - FAt);
            FBuffer.Resize(held + want);
            ssize_t got = 0;
            do
                got = ::pread(FFd, FBuffer.data() + held, want, off_t(FAt));
            while (got < 0 && errno == EINTR);
            if (got < 0) {
                Error = errno ? errno : EIO;
                return false;
            }
            FBuffer.Resize(held + std::size_t(got));
            FAt += std::size_t(got);
            if (got == 0) {
                if (FEnd != SIZE_MAX) {
                    Shrunk = true;
                    return false;
                }
                FEnd = FAt;
            }
            if (FAt >= FEnd)
                return Give(FBuffer.size(), Piece, Size);
            if (const std::size_t cut = LastCut(std::string_view(FBuffer.data(), FBuffer.size())); cut > 0)
                return Give(cut, Piece, Size);
        }
    }

    int Error = 0;
    bool Shrunk = false;

private:
    bool Give(std::size_t Count, char*& Piece, std::size_t& Size) {
        FGiven = Count;
        Piece = FBuffer.data();
        Size = Count;
        return Count > 0;
    }

    std::size_t LastCut(std::string_view Bytes) const {
        if (FRule == TCutRule::Bytes) {
            const void* lf = ::memrchr(Bytes.data(), '\n', Bytes.size());
            return lf ? std::size_t(static_cast<const char*>(lf) - Bytes.data()) + 1 : 0;
        }
        for (std::size_t unit = Bytes.size() / 2 * 2; unit >= 2; unit -= 2)
            if (IsLineFeedUnit(Bytes.data() + unit - 2, FRule))
                return unit;
        return 0;
    }

    const int FFd;
    std::size_t FAt, FEnd;
    const TCutRule FRule;
    const std::size_t FPieceBytes;
    TPieceBuffer FBuffer; // the piece given last, then the bytes after it
    std::size_t FGiven = 0;
};

// The first place after At (and at or before End) where the file `fd` may be cut for its decoder
// (after a line feed, or a line-feed unit counted from From); End when none.
std::size_t FileCut(int Fd, std::size_t From, std::size_t At, std::size_t End, TCutRule Rule) {
    const std::size_t start = Rule == TCutRule::Bytes ? At : From + (At - From + 1) / 2 * 2;
    std::string chunk;
    for (std::size_t base = start; base < End;) {
        chunk.resize(std::min<std::size_t>(End - base, 64 << 10));
        const ssize_t got = ::pread(Fd, chunk.data(), chunk.size(), off_t(base));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return End;
        chunk.resize(Rule == TCutRule::Bytes ? std::size_t(got) : std::size_t(got) / 2 * 2);
        if (chunk.empty())
            return End;
        const std::size_t cut = NextCut(chunk.data(), 0, 0, chunk.size(), Rule);
        // NextCut gives the chunk's end also when it found none: a cut there is one only after a line feed.
        const bool found = cut < chunk.size() ||
                           (Rule == TCutRule::Bytes ? chunk.back() == '\n' : IsLineFeedUnit(chunk.data() + cut - 2, Rule));
        if (found)
            return base + cut;
        base += chunk.size();
    }
    return End;
}

// What one segment decoded: its text lies in [Begin, End) of the block, followed by Tail where the
// text did not fit in place.
struct TSegmentText {
    std::size_t Begin = 0, End = 0;
    std::string Tail;
    std::size_t Lost = 0, Nulls = 0;
    std::size_t Taken = 0; // the bytes read from the file for it
};

// Decodes the EUC-JP, UTF-8 or UTF-16 bytes [Begin, End) of `text` piece by piece (through a buffer,
// but for EUC-JP), each piece's text written back from Begin on: no piece gives more bytes than it
// takes, so what the text overwrites has been read. Mark bytes at the start (a byte-order mark) are dropped.
class TSegmentDecoder {
public:
    TSegmentDecoder(char* Text, std::uint8_t Code, bool NullToSpace) : FText(Text), FCode(Code), FNulls(NullToSpace) {}

    // The UTF-8 or UTF-16 pieces of a file, each decoded into the block from Begin on, up to Limit
    // (what goes further stays in the Tail).
    TSegmentText RunFile(TFilePieces& Pieces, std::size_t Begin, std::size_t Limit) const {
        TSegmentText out;
        out.Begin = out.End = Begin;
        char* piece = nullptr;
        std::size_t size = 0;
        while (Pieces.Next(piece, size)) {
            out.Taken += size;
            if (FCode == EditorEncoding::UTF16LE || FCode == EditorEncoding::UTF16BE)
                FileUtf16Piece(piece, size, Limit, out);
            else
                FileUtf8Piece(piece, size, Limit, out);
        }
        return out;
    }

    TSegmentText Run(std::size_t Begin, std::size_t End, std::size_t Mark) const {
        TSegmentText out;
        out.Begin = out.End = Begin;
        std::string buffer;
        const TCutRule rule = CutRuleOf(FCode);
        for (std::size_t at = Begin + Mark; at < End;) {
            const std::size_t cut = End - at <= kPieceBytes ? End : NextCut(FText, Begin + Mark, at + kPieceBytes, End, rule);
            if (!Piece(at, cut, End, buffer, out))
                break;
            at = cut;
        }
        return out;
    }

private:
    // Decodes [At, Cut) and puts its text at out.End; false when the rest of the segment went the
    // lenient way into out.Tail.
    bool Piece(std::size_t At, std::size_t Cut, std::size_t End, std::string& Buffer, TSegmentText& Out) const {
        if (FCode == EditorEncoding::UTF16LE || FCode == EditorEncoding::UTF16BE) {
            Utf16Piece(At, Cut, Buffer, Out);
            return true;
        }
        std::size_t lost = 0;
        if (FCode == EditorEncoding::EUC) {
            // Straight from the bytes to where the text goes, which lies at or before them.
            if (FNulls)
                Out.Nulls += SpacesForNuls(FText + At, FText + Cut);
            Out.End += EUCToSJISInPlace(FText + At, Cut - At, FText + Out.End, &lost);
            Out.Lost += lost;
            return true;
        }
        Buffer.assign(FText + At, Cut - At);
        if (FNulls)
            Out.Nulls += SpacesForNuls(Buffer.data(), Buffer.data() + Buffer.size());
        std::size_t converted = 0;
        if (!UTF8ToSJISInPlace(Buffer, 0, converted, lost)) {
            Out.Lost += lost;
            Put(Buffer.data(), converted, Out);
            Lenient(Buffer.substr(converted), Cut, End, Out);
            return false;
        }
        Out.Lost += lost;
        Put(Buffer.data(), Buffer.size(), Out);
        return true;
    }

    // From the first malformed UTF-8 sequence on, the decoder of the wide way decides, as it does for
    // the whole text: a line feed ends whatever sequence came before it.
    void Lenient(std::string Rest, std::size_t Cut, std::size_t End, TSegmentText& Out) const {
        const std::size_t held = Rest.size();
        Rest.append(FText + Cut, End - Cut);
        if (FNulls)
            Out.Nulls += SpacesForNuls(Rest.data() + held, Rest.data() + Rest.size());
        const TDecodedDocument rest = DecodeDocumentBytes(
            QByteArray::fromRawData(Rest.data(), qsizetype(Rest.size())), EditorEncoding::UTF8N, false);
        Out.Tail = rest.Text;
        Out.Lost += rest.Lost;
    }

    void Utf16Piece(std::size_t At, std::size_t Cut, std::string& Buffer, TSegmentText& Out) const {
        const bool big = FCode == EditorEncoding::UTF16BE;
        char* const first = FText + At;
        const std::size_t units = (Cut - At) / 2;
        Out.Nulls += UnitsToMachineOrder(first, units, big, FNulls);
        Buffer.resize(2 * units);
        std::size_t lost = 0;
        const std::size_t bytes = cp932::FromUnicodeInto(
            std::u16string_view(reinterpret_cast<const char16_t*>(first), units), Buffer.data(), &lost,
            cp932::Mapping::BestFit);
        Out.Lost += lost;
        Put(Buffer.data(), bytes, Out);
    }

    // A piece of a line's UTF-8 bytes: the same text as the whole takes it (its line feed ends any
    // sequence before it, for either decoder), the way through wide text from its first malformed
    // sequence on.
    void FileUtf8Piece(char* Piece, std::size_t Size, std::size_t Limit, TSegmentText& Out) const {
        if (FNulls)
            Out.Nulls += SpacesForNuls(Piece, Piece + Size);
        std::size_t converted = 0, lost = 0;
        const bool wellFormed = UTF8ToSJISInPlace(Piece, Size, 0, converted, lost);
        Out.Lost += lost;
        Put(Piece, wellFormed ? Size : converted, Out, Limit);
        if (wellFormed)
            return;
        const TDecodedDocument rest = DecodeDocumentBytes(
            QByteArray::fromRawData(Piece + converted, qsizetype(Size - converted)), EditorEncoding::UTF8N, false);
        Out.Lost += rest.Lost;
        Put(rest.Text.data(), rest.Text.size(), Out, Limit);
    }

    // Whole UTF-16 units turned where they were read, then written into the block as Shift-JIS,
    // which takes no more bytes than the units.
    void FileUtf16Piece(char* Piece, std::size_t Size, std::size_t Limit, TSegmentText& Out) const {
        const std::size_t units = Size / 2;
        Out.Nulls += UnitsToMachineOrder(Piece, units, FCode == EditorEncoding::UTF16BE, FNulls);
        const std::u16string_view text(reinterpret_cast<const char16_t*>(Piece), units);
        std::size_t lost = 0;
        if (Out.Tail.empty() && Out.End + 2 * units <= Limit) {
            Out.End += cp932::FromUnicodeInto(text, FText + Out.End, &lost, cp932::Mapping::BestFit);
        } else {
            std::string bytes(2 * units, '\0');
            bytes.resize(cp932::FromUnicodeInto(text, bytes.data(), &lost, cp932::Mapping::BestFit));
            Put(bytes.data(), bytes.size(), Out, Limit);
        }
        Out.Lost += lost;
    }

    // Puts the bytes at Out.End, or after the Tail once the text would pass Limit.
    void Put(const char* Bytes, std::size_t Size, TSegmentText& Out, std::size_t Limit = SIZE_MAX) const {
        if (!Out.Tail.empty() || Size > Limit - std::min(Limit, Out.End)) {
            Out.Tail.append(Bytes, Size);
            return;
        }
        std::memmove(FText + Out.End, Bytes, Size);
        Out.End += Size;
    }

    char* const FText;
    const std::uint8_t FCode;
    const bool FNulls;
};

// The segments' texts become the text of the block: decoded from `raw` bytes, the first `skip` of
// them a byte-order mark. With GiveBack, texts that lie apart give back the pages they leave as they
// are closed up.
TDecodedDocument JoinSegments(TLargeBlock& Block, std::size_t& Length, const std::vector<TSegmentText>& parts,
                              std::size_t raw, std::size_t skip, bool GiveBack) {
    // The segments' texts closed up from the block's start, in place where each lands on text that
    // has been moved already; otherwise into a new block.
    TDecodedDocument result;
    std::size_t total = 0;
    bool inPlace = true;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        inPlace = inPlace && total <= parts[k].Begin;
        total += parts[k].End - parts[k].Begin + parts[k].Tail.size();
        inPlace = inPlace && (k + 1 == parts.size() || total <= parts[k + 1].Begin);
        result.Lost += parts[k].Lost;
        result.NullCount += parts[k].Nulls;
    }
    const bool intoNew = !inPlace || total + 2 > Block.size();
    TLargeBlock joined;
    if (intoNew)
        joined = TLargeBlock(total + 2);
    char* const to = intoNew ? joined.data() : Block.data();
    std::size_t at = 0;
    for (const TSegmentText& part : parts) {
        if (!intoNew && GiveBack)
            MoveDown(Block, at, part.Begin, part.End - part.Begin);
        else
            std::memmove(to + at, Block.data() + part.Begin, part.End - part.Begin);
        at += part.End - part.Begin;
        std::memcpy(to + at, part.Tail.data(), part.Tail.size());
        at += part.Tail.size();
    }
    if (intoNew)
        Block = std::move(joined);
    Length = total;
    ReleaseRange(Block, Length + 1, Block.size());
    result.HasUnmappable = result.Lost > 0;
    result.Decoded = Length > 0 || raw <= skip;
    result.LineEnd = DetectLineEnd(std::string_view(Block.data(), Length));
    return result;
}

// The first CR or LF in [P, End), or End: one look through a line for both, sixteen bytes a step.
const char* NextLineEnd(const char* P, const char* End) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; End - P >= 16; P += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
        if (const int ends = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(sixteen, cr), _mm_cmpeq_epi8(sixteen, lf))))
            return P + __builtin_ctz(static_cast<unsigned>(ends));
    }
#endif
    while (P < End && *P != '\r' && *P != '\n')
        ++P;
    return P;
}

// The last CR or LF in [Begin, End), or End when there is none.
const char* LastLineEnd(const char* Begin, const char* End) {
    for (const char* p = End; p > Begin; --p)
        if (p[-1] == '\r' || p[-1] == '\n')
            return p - 1;
    return End;
}

// Counts the lines ForEachLoadedLine finds in a text given to Add front to back, without visiting
// them: every CR or LF ends one, but the LF of a CR LF; a last line without an end counts too. Fits
// is false where ForEachLoadedLine's would be: when more than kMaxLineBytes bytes lie between two
// line ends (a CR and the LF after it are two), or before the first or after the last.
class TLineCounter {
public:
    explicit TLineCounter(std::size_t Begin) : FLineStart(Begin) {}

    // Takes the bytes [Begin, End) of `text`, Begin where the bytes taken so far ended. The ends are
    // counted without a branch on them, as they come at no foreseeable place; the lengths are
    // measured between stretches shorter than the longest line, each only at its first and last end.
    void Add(const char* text, std::size_t Begin, std::size_t End) {
        constexpr std::size_t kStretch = (kMaxLineBytes + 1) / 2;
        for (std::size_t stretch = Begin; stretch < End;) {
            const std::size_t end = std::min(End, stretch + kStretch);
            CountEnds(text, stretch, end);
            const char* const first = NextLineEnd(text + stretch, text + end);
            if (first != text + end) {
                Fits = Fits && std::size_t(first - text) - FLineStart <= kMaxLineBytes;
                FLineStart = std::size_t(LastLineEnd(first, text + end) - text) + 1;
            }
            stretch = end;
        }
    }
    // The lines of the text, which ended at End.
    std::size_t Lines(std::size_t End) {
        Fits = Fits && End - FLineStart <= kMaxLineBytes;
        return FCount + (FLineStart < End ? 1 : 0);
    }

    bool Fits = true;

private:
    // Counts the line ends in [Begin, End).
    void CountEnds(const char* text, std::size_t Begin, std::size_t End) {
        const auto endsLine = [&](std::size_t At, bool AfterCr) {
            return text[At] == '\r' || (text[At] == '\n' && !AfterCr);
        };
        FCount += endsLine(Begin, FAfterCr) ? 1 : 0;
        std::size_t at = Begin + 1;
#if defined(__SSE2__)
        // Sixteen bytes a step, each byte's ends added up in a lane of its own (255 steps at most).
        const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), zero = _mm_setzero_si128();
        while (End - at >= 16) {
            __m128i sums = zero;
            for (int step = 0; step < 255 && End - at >= 16; ++step, at += 16) {
                const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
                const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at - 1));
                const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(sixteen, cr),
                                                  _mm_andnot_si128(_mm_cmpeq_epi8(before, cr), _mm_cmpeq_epi8(sixteen, lf)));
                sums = _mm_sub_epi8(sums, ends);
            }
            const __m128i total = _mm_sad_epu8(sums, zero);
            FCount += std::size_t(_mm_cvtsi128_si32(total)) + std::size_t(_mm_extract_epi16(total, 4));
        }
#endif
        for (; at < End; ++at)
            FCount += endsLine(at, text[at - 1] == '\r') ? 1 : 0;
        FAfterCr = text[End - 1] == '\r';
    }

    std::size_t FCount = 0;
    // The byte after the last line end so far, and whether a CR stands just before the next byte.
    std::size_t FLineStart;
    bool FAfterCr = false;
};

} // namespace

void TLoadedText::Reserve(std::size_t Bytes) {
    if (Bytes <= FBlock.size())
        return;
    TLargeBlock larger(Bytes);
    if (FLength > 0)
        std::memcpy(larger.data(), FBlock.data(), FLength);
    FBlock = std::move(larger);
}

TLoadedText::TLoadedText(TLoadedText&& Other) noexcept
    : FBlock(std::move(Other.FBlock)), FLength(std::exchange(Other.FLength, 0)),
      FHandle(std::exchange(Other.FHandle, -1)), FFileSize(Other.FFileSize), FSized(Other.FSized),
      FReadLines(Other.FReadLines), FReadLinesOf(std::exchange(Other.FReadLinesOf, 0)) {}

TLoadedText& TLoadedText::operator=(TLoadedText&& Other) noexcept {
    if (this != &Other) {
        Close();
        FBlock = std::move(Other.FBlock);
        FLength = std::exchange(Other.FLength, 0);
        FHandle = std::exchange(Other.FHandle, -1);
        FFileSize = Other.FFileSize;
        FSized = Other.FSized;
        FReadLines = Other.FReadLines;
        FReadLinesOf = std::exchange(Other.FReadLinesOf, 0);
    }
    return *this;
}

TLoadedText::~TLoadedText() { Close(); }

void TLoadedText::Close() {
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = -1;
}

void TLoadedText::Discard() {
    Close();
    FBlock = TLargeBlock();
    FLength = 0;
    FReadLinesOf = 0;
}

bool TLoadedText::Read(const QString& fileName, int& error, std::size_t segmentBytes) {
    return Open(fileName, error, 0) && ReadRest(error, segmentBytes);
}

bool TLoadedText::Open(const QString& fileName, int& error, std::size_t HeadBytes) {
    Discard();
    // Opened by the bytes of its name, which the toolkit's own conversion may not give back.
    FHandle = ::open(EncodeFileName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (FHandle < 0) {
        error = errno ? errno : ENOENT;
        return false;
    }
    struct stat status {};
    FSized = ::fstat(FHandle, &status) == 0 && S_ISREG(status.st_mode);
    FFileSize = FSized ? std::size_t(std::max<off_t>(status.st_size, 0)) : 0;
    // Room for the size the file has now, the NUL after the last row and the read that finds the end;
    // the memory is taken only as it is written.
    Reserve(FFileSize + 2);
    while (FLength < HeadBytes) {
        if (FBlock.size() - FLength < 2)
            Reserve(FLength * 2 + (std::size_t(1) << 16));
        const ssize_t got = ::read(FHandle, FBlock.data() + FLength, std::min(HeadBytes - FLength, FBlock.size() - FLength - 1));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = errno ? errno : EIO;
            Discard();
            return false;
        }
        if (got == 0)
            break;
        FLength += std::size_t(got);
    }
    return true;
}

bool TLoadedText::ReadRest(int& error, std::size_t segmentBytes) {
    const int fd = FHandle;
    const auto fail = [&](int e) {
        error = e ? e : EIO;
        Discard();
        return false;
    };
    if (fd < 0)
        return fail(EBADF);
    const std::size_t from = FLength, size = FFileSize;
    const std::size_t count = FSized && size > from ? SegmentCount(size - from, segmentBytes) : 1;
    // A text read on this thread has its lines counted piece by piece as it comes in, while the
    // piece is in the cache.
    const bool counting = count <= 1;
    TLineCounter lines(0);
    if (counting)
        lines.Add(FBlock.data(), 0, FLength);
    if (count > 1) {
        // A large file is read in stretches side by side: the memory of the text, which the system
        // clears as it is first written, is readied on as many threads.
        std::vector<int> failures(count, 0);
        RunSideBySide(count, [&](std::size_t k) {
            const auto start = [&](std::size_t j) {
                return j == count ? size : std::max(from, (from + (size - from) / count * j) / 65536 * 65536);
            };
            failures[k] = ReadStretch(fd, FBlock.data(), start(k), start(k + 1));
        });
        const auto failed = std::find_if(failures.begin(), failures.end(), [](int f) { return f > 0; });
        if (failed != failures.end())
            return fail(*failed);
        // A file that got shorter meanwhile is read again from its start, as it is now.
        const bool whole = std::count(failures.begin(), failures.end(), 0) == std::ptrdiff_t(count);
        FLength = whole ? size : 0;
        if (::lseek(fd, off_t(FLength), SEEK_SET) < 0)
            return fail(errno);
    }
    for (;;) {
        if (FBlock.size() - FLength < 2)
            Reserve(FLength * 2 + (std::size_t(1) << 16));
        const ssize_t got = ::read(fd, FBlock.data() + FLength, std::min(FBlock.size() - FLength - 1, kFilePieceBytes));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(errno);
        if (got == 0) {
            Close();
            FReadLines = lines.Lines(FLength);
            FReadLinesOf = counting && lines.Fits ? FLength : 0;
            return true;
        }
        if (counting)
            lines.Add(FBlock.data(), FLength, FLength + std::size_t(got));
        FLength += std::size_t(got);
    }
}

void TLoadedText::Assign(std::string_view Text) {
    FReadLinesOf = 0;
    FLength = 0;
    Reserve(Text.size() + 2);
    std::memcpy(FBlock.data(), Text.data(), Text.size());
    FLength = Text.size();
}

TDecodedDocument TLoadedText::Decode(std::uint8_t code, bool nullToSpace, std::size_t segmentBytes) {
    if (code != EditorEncoding::ShiftJIS)
        FReadLinesOf = 0;
    const bool utf16 = code == EditorEncoding::UTF16LE || code == EditorEncoding::UTF16BE;
    const bool utf8 = code == EditorEncoding::UTF8 || code == EditorEncoding::UTF8N;
    if (!utf16 && !utf8 && code != EditorEncoding::EUC && code != EditorEncoding::ShiftJIS) {
        TDecodedDocument decoded =
            DecodeDocumentBytes(QByteArray::fromRawData(FBlock.data(), qsizetype(FLength)), code, nullToSpace);
        Reserve(decoded.Text.size() + 2);
        std::memcpy(FBlock.data(), decoded.Text.data(), decoded.Text.size());
        FLength = decoded.Text.size();
        decoded.Text.clear();
        return decoded;
    }
    const std::string_view mark = ByteOrderMarkOf(code);
    const std::size_t skip = View().starts_with(mark) ? mark.size() : 0;
    const std::size_t raw = FLength;
    // An odd last byte of UTF-16 is not a unit and is dropped.
    const std::size_t end = utf16 ? skip + (FLength - skip) / 2 * 2 : FLength;
    const TCutRule rule = CutRuleOf(code);
    const std::vector<std::size_t> cuts =
        Segments(skip, end, SegmentCount(end - skip, segmentBytes),
                 [&](std::size_t at) { return NextCut(FBlock.data(), skip, at, end, rule); });
    std::vector<TSegmentText> parts(cuts.size() - 1);
    const TSegmentDecoder decoder(FBlock.data(), code, nullToSpace);
    RunSideBySide(parts.size(), [&](std::size_t k) {
        if (code == EditorEncoding::ShiftJIS) {
            parts[k].Begin = cuts[k];
            parts[k].End = cuts[k + 1];
            if (nullToSpace)
                parts[k].Nulls = SpacesForNuls(FBlock.data() + cuts[k], FBlock.data() + cuts[k + 1]);
        } else {
            // The first segment starts at the mark, which its text writes over.
            const std::size_t begin = k == 0 ? 0 : cuts[k];
            parts[k] = decoder.Run(begin, cuts[k + 1], cuts[k] - begin);
        }
    });

    return JoinSegments(FBlock, FLength, parts, raw, skip, false);
}

bool TLoadedText::DecodesFromFile(std::uint8_t code) {
    return code == EditorEncoding::UTF8 || code == EditorEncoding::UTF8N || code == EditorEncoding::UTF16LE ||
           code == EditorEncoding::UTF16BE;
}

bool TLoadedText::DecodeFile(std::uint8_t code, bool nullToSpace, TDecodedDocument& decoded, int& error,
                             std::size_t segmentBytes, std::size_t pieceBytes) {
    FReadLinesOf = 0;
    if (!FSized || FHandle < 0) {
        // A file without a size (a pipe) is read on to its end, then decoded where it lies.
        if (!ReadRest(error, segmentBytes))
            return false;
        decoded = Decode(code, nullToSpace, segmentBytes);
        return true;
    }
    const int fd = FHandle;
    const std::string_view mark = ByteOrderMarkOf(code);
    char head[3] = {};
    const ssize_t headBytes = ::pread(fd, head, sizeof head, 0);
    const std::size_t skip =
        headBytes > 0 && std::string_view(head, std::size_t(headBytes)).starts_with(mark) ? mark.size() : 0;
    const TCutRule rule = CutRuleOf(code);
    // The segments start where the file may be cut; the last one reads on to the file's end.
    const std::size_t size = std::max(FFileSize, skip);
    std::vector<std::size_t> cuts = Segments(skip, size, SegmentCount(size - skip, segmentBytes),
                                             [&](std::size_t at) { return FileCut(fd, skip, at, size, rule); });
    cuts.back() = SIZE_MAX;
    std::vector<TSegmentText> parts;
    const TSegmentDecoder decoder(FBlock.data(), code, nullToSpace);
    // Decodes the segments between the cuts; false when the file got shorter meanwhile.
    const auto run = [&](const std::vector<std::size_t>& Cuts) {
        parts.assign(Cuts.size() - 1, TSegmentText());
        std::vector<int> errors(parts.size(), 0);
        std::vector<char> shrunk(parts.size(), 0);
        // Each segment's text goes where its bytes would lie, the first one's over the mark, on the
        // first whole huge page there, so that no page holds the ends of two texts; none is longer
        // than its bytes, and what passes the next segment's start waits in its Tail.
        const auto begin = [&](std::size_t k) {
            if (k == 0)
                return std::size_t(0);
            const std::size_t page = FBlock.size() < TLargeBlock::kHugePage ? 1 : TLargeBlock::kHugePage;
            return std::min((Cuts[k] + page - 1) / page * page, FBlock.size() - 2);
        };
        RunSideBySide(parts.size(), [&](std::size_t k) {
            TFilePieces pieces(fd, Cuts[k], Cuts[k + 1], rule, pieceBytes);
            const std::size_t limit = k + 2 == Cuts.size() ? FBlock.size() - 2 : begin(k + 1);
            parts[k] = decoder.RunFile(pieces, begin(k), limit);
            // What the text left of its room goes back at once.
            ReleaseRange(FBlock, parts[k].End, limit);
            errors[k] = pieces.Error;
            shrunk[k] = pieces.Shrunk;
        });
        const auto failed = std::find_if(errors.begin(), errors.end(), [](int e) { return e != 0; });
        error = failed != errors.end() ? *failed : 0;
        return std::count(shrunk.begin(), shrunk.end(), 1) == 0;
    };
    // A file that got shorter meanwhile is decoded again as it is now, in one segment.
    if (!run(cuts) && error == 0)
        run({skip, SIZE_MAX});
    if (error != 0) {
        Discard();
        return false;
    }
    Close();
    std::size_t raw = skip;
    for (const TSegmentText& part : parts)
        raw += part.Taken;
    // Each text lies where its bytes began, apart from the one before by what those bytes took more:
    // closed up without giving back, that room would be taken once more.
    decoded = JoinSegments(FBlock, FLength, parts, raw, skip, true);
    return true;
}

namespace {
// Calls Line(begin, length, lineEnd) for each line of [Begin, End) of `text` (End after a line feed,
// or the text's end, where a NUL follows), lineEnd the byte that ends it (a CR or LF, or End for a
// last line without one); false at a line longer than kMaxLineBytes.
template <class F> bool ForEachLoadedLine(const char* text, std::size_t Begin, std::size_t End, F&& Line) {
    const char* p = text + Begin;
    const char* const end = text + End;
    while (p < end) {
        const char* const lineEnd = NextLineEnd(p, end);
        const std::size_t length = std::size_t(lineEnd - p);
        if (length > kMaxLineBytes)
            return false;
        // Line may write over the byte that ends the line.
        const bool crlf = lineEnd < end && *lineEnd == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n';
        Line(p, length, lineEnd);
        if (lineEnd == end)
            break;
        p = lineEnd + (crlf ? 2 : 1);
    }
    return true;
}
} // namespace

bool TLoadedText::MakeRows(TEditorStringList& Rows, std::size_t segmentBytes) {
    Rows.Clear();
    if (FLength == 0) {
        FBlock = TLargeBlock();
        return true;
    }
    char* const text = FBlock.data();
    text[FLength] = '\0';
    const std::vector<std::size_t> cuts =
        Segments(0, FLength, SegmentCount(FLength, segmentBytes),
                 [&](std::size_t at) { return NextCut(text, 0, at, FLength, TCutRule::Bytes); });
    const std::size_t parts = cuts.size() - 1;
    // The rows of each segment are counted first, side by side, so that the list is made at its size
    // once and each segment then writes its rows straight into their places. A text in one segment,
    // as it was read, had its lines counted then.
    std::vector<std::size_t> counts(parts, 0);
    std::vector<char> fits(parts, 0);
    RunSideBySide(parts, [&](std::size_t k) {
        if (parts == 1 && FReadLinesOf != 0 && FReadLinesOf == FLength) {
            counts[k] = FReadLines;
            fits[k] = 1;
            return;
        }
        TLineCounter lines(cuts[k]);
        lines.Add(text, cuts[k], cuts[k + 1]);
        counts[k] = lines.Lines(cuts[k + 1]);
        fits[k] = lines.Fits;
    });
    if (std::count(fits.begin(), fits.end(), 0) > 0) {
        FBlock = TLargeBlock();
        FLength = 0;
        return false;
    }
    std::vector<std::size_t> firstRows(parts, 0);
    for (std::size_t k = 1; k < parts; ++k)
        firstRows[k] = firstRows[k - 1] + counts[k - 1];
    const std::size_t rows = firstRows.back() + counts.back();
    const char* const end = text + FLength;
    // Each line end is made the NUL its row reads up to.
    const auto fill = [&](std::size_t k) {
        std::size_t row = firstRows[k];
        ForEachLoadedLine(text, cuts[k], cuts[k + 1], [&](const char* line, std::size_t length, const char* lineEnd) {
            const bool last = lineEnd == end;
            if (!last)
                *const_cast<char*>(lineEnd) = '\0';
            Rows.SetSlicedRow(row++, std::string_view(line, length), last ? 2 : 0);
        });
    };
    if (Rows.AppendSlicedRows(std::move(FBlock), rows))
        RunSideBySide(parts, fill);
    else
        for (std::size_t k = 0; k < parts; ++k)
            fill(k);
    FLength = 0;
    return true;
}
