#pragma once
// A load's text held once: the file's bytes are read into one block, decoded there, and the rows of
// the text slice that block where its lines lie (each line end made the NUL its row reads up to), so
// that a large file is never held twice. UTF-8 and UTF-16, whose text is shorter than their bytes, are
// read again from the file piece by piece instead, each piece decoded into the block, so that the
// bytes are never held whole beside the text. A large text is decoded and split in segments side by
// side, each on a thread of its own.
#include "editor/DocumentDecode.h"
#include "engine/LargeBlock.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string_view>

class TEditorStringList;

class TLoadedText {
public:
    // Texts shorter than two segments of this size are decoded and split on the calling thread.
    static constexpr std::size_t kSegmentBytes = std::size_t(8) << 20;

    // UTF-8 and UTF-16 go through the file in pieces of this size.
    static constexpr std::size_t kFilePieceBytes = std::size_t(256) << 10;

    TLoadedText() = default;
    TLoadedText(TLoadedText&& Other) noexcept;
    TLoadedText& operator=(TLoadedText&& Other) noexcept;
    ~TLoadedText();

    // Reads the whole file (one that grows while it is read, to its end); false with `error` (errno)
    // when it does not open or read, as ReadFileBytes. A large file is read in segments side by side.
    bool Read(const QString& fileName, int& error, std::size_t segmentBytes = kSegmentBytes);
    // Read in two steps: Open reads the first HeadBytes bytes (fewer in a shorter file), which View
    // shows, and keeps the file open; ReadRest then reads the rest as Read does, and closes it.
    bool Open(const QString& fileName, int& error, std::size_t HeadBytes);
    bool ReadRest(int& error, std::size_t segmentBytes = kSegmentBytes);

    // The codes DecodeFile takes.
    static bool DecodesFromFile(std::uint8_t code);
    // After Open: the whole file, read once more from its start in pieces of about pieceBytes, becomes
    // the text in UTF-8 or UTF-16 code `code` as Decode makes it from the whole file's bytes; a file
    // without a size is read whole first. False with `error` (errno) when the file does not read.
    bool DecodeFile(std::uint8_t code, bool nullToSpace, TDecodedDocument& decoded, int& error,
                    std::size_t segmentBytes = kSegmentBytes, std::size_t pieceBytes = kFilePieceBytes);
    // The bytes read, or the text once decoded.
    std::string_view View() const { return {FBlock.data(), FLength}; }

    // The bytes become the document's Shift-JIS text in editor code `code`, as DecodeDocumentText
    // makes it; the result's Text stays empty, the text being View(). Shift-JIS, EUC-JP, UTF-8 and
    // UTF-16 are decoded where they lie, other codes through DecodeDocumentBytes.
    TDecodedDocument Decode(std::uint8_t code, bool nullToSpace, std::size_t segmentBytes = kSegmentBytes);

    // The text becomes Text, decoded another way.
    void Assign(std::string_view Text);

    // Rows gets the rows SetText makes of the text, reading the block, which it takes over. False
    // when a line is longer than kMaxLineBytes: Rows is then left empty and the text is gone.
    bool MakeRows(TEditorStringList& Rows, std::size_t segmentBytes = kSegmentBytes);

private:
    // Room for at least Bytes bytes, the bytes held so far kept.
    void Reserve(std::size_t Bytes);

    void Close();
    // Closes the file and lets go of what was read.
    void Discard();

    TLargeBlock FBlock;
    std::size_t FLength = 0;
    int FHandle = -1;          // the file between Open and ReadRest or DecodeFile
    std::size_t FFileSize = 0; // its size when opened (0: it has none)
    bool FSized = false;
    // The lines of the text as read from the file, counted piece by piece as it came in, when the
    // text is that of FReadLinesOf bytes (0: not counted): a text read on one thread, unchanged but
    // for what its decoding into Shift-JIS changes (NULs to spaces).
    std::size_t FReadLines = 0;
    std::size_t FReadLinesOf = 0;
};
