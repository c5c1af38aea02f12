#pragma once
// A load's text held once: the file's bytes are read into one block, decoded there, and the rows of
// the text slice that block where its lines lie (each line end made the NUL its row reads up to), so
// that a large file is never held twice. A large text is decoded and split in segments side by side,
// each on a thread of its own.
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

    // Reads the whole file (one that grows while it is read, to its end); false with `error` (errno)
    // when it does not open or read, as ReadFileBytes. A large file is read in segments side by side.
    bool Read(const QString& fileName, int& error, std::size_t segmentBytes = kSegmentBytes);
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

    TLargeBlock FBlock;
    std::size_t FLength = 0;
};
