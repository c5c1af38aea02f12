#pragma once
// The hand-over of a second start's arguments to the running editor, as it travels over the local
// channel: the message's dwData and its data block (UTF-16LE text ending in a NUL, padded to the
// block size). A frame is "QHO1", dwData and the block's byte count (both 32-bit little-endian), then
// the block. The receiver answers with single bytes (THandOverReply).
//
// Frames come from other processes: the parser never reads past what it was given and refuses any
// block larger than kMaxHandOverBlock or a folder longer than kMaxSenderFolder bytes.
#include <QByteArray>
#include <QString>
#include <cstdint>

inline constexpr std::uint32_t kHandOverDwData = 0x777;
inline constexpr std::uint32_t kMaxHandOverBlock = 1u << 20;
inline constexpr std::uint32_t kMaxSenderFolder = 16384;
inline constexpr int kHandOverHeaderSize = 16;
// Ends each argument of a hand-over text.
inline constexpr const char* kHandOverArgumentEnd = "*?\\?*";

struct THandOverFrame {
    std::uint32_t DwData = 0;
    QByteArray Block;
    QString SenderFolder = {}; // empty when the sender did not say
};

enum class THandOverReply : char {
    NotReady = 'N', // the window is not fully up, is closing or records a key macro: start anew
    Accepted = 'A', // the names are being opened
    Done = 'D',     // the names were handed to the window
};

// The frame's bytes; empty when the block or the folder is over its limit.
QByteArray EncodeHandOverFrame(const THandOverFrame& Frame);

enum class TFrameParse { NeedMore, Complete, Invalid };
// Parses the frame at the start of Buffer. Complete fills Frame and Consumed (the frame's size);
// Invalid means a wrong magic, a block over MaxBlock bytes (at most kMaxHandOverBlock), an oversized
// folder, or a folder that is not UTF-8.
TFrameParse ParseHandOverFrame(const QByteArray& Buffer, THandOverFrame& Frame, qsizetype& Consumed,
                               std::uint32_t MaxBlock = kMaxHandOverBlock);

// The block a text is sent in: UTF-16LE with its NUL, max(2 x (length + 1), 522) bytes.
QByteArray BuildHandOverBlock(const QString& Text);

// The block's text: UTF-16LE units up to the first NUL, or every whole unit when it holds none
// (an odd last byte is ignored).
QString HandOverBlockText(const QByteArray& Block);
// The block holds a NUL unit: its text ends inside it.
bool HandOverBlockTerminated(const QByteArray& Block);
