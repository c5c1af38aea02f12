#pragma once
// The hand-over of a second start's arguments to the running editor, as it travels over the local
// channel: the message's dwData and its data block (UTF-16LE text ending in a NUL, padded to the
// block size). A frame is "QHO1", dwData and the block's byte count (both 32-bit little-endian), then
// the block. The receiver answers with single bytes (THandOverReply). A frame that carries the
// desktop's activation token of the sender's start is "QHO2", with the token's byte count after the
// folder's and the token after the folder.
//
// Frames come from other processes: the parser never reads past what it was given and refuses any
// block larger than kMaxHandOverBlock, a folder longer than kMaxSenderFolder bytes, or a token longer
// than kMaxActivationToken bytes or with bytes other than printable ASCII.
#include <QByteArray>
#include <QString>
#include <cstdint>

inline constexpr std::uint32_t kHandOverDwData = 0x777;
inline constexpr std::uint32_t kMaxHandOverBlock = 1u << 20;
inline constexpr std::uint32_t kMaxSenderFolder = 16384;
inline constexpr std::uint32_t kMaxActivationToken = 4096;
inline constexpr int kHandOverHeaderSize = 16;
inline constexpr int kTokenHandOverHeaderSize = 20;
// Ends each argument of a hand-over text.
inline constexpr const char* kHandOverArgumentEnd = "*?\\?*";

struct THandOverFrame {
    std::uint32_t DwData = 0;
    QByteArray Block;
    QString SenderFolder = {}; // empty when the sender did not say
    // The token that lets the receiver's window come to the front for the click that started the
    // sender (an xdg-activation token on Wayland, a startup id on X11); empty when there was none.
    QByteArray ActivationToken = {};
};

enum class THandOverReply : char {
    NotReady = 'N', // the window is not fully up, is closing or records a key macro: start anew
    Accepted = 'A', // the names are being opened
    Done = 'D',     // the names were handed to the window
};

// The frame's bytes; empty when the block, the folder or the token is over its limit or the token is
// not printable ASCII.
QByteArray EncodeHandOverFrame(const THandOverFrame& Frame);

enum class TFrameParse { NeedMore, Complete, Invalid };
// Parses the frame at the start of Buffer. Complete fills Frame and Consumed (the frame's size);
// Invalid means a wrong magic, a block over MaxBlock bytes (at most kMaxHandOverBlock), an oversized
// folder, a folder that is not UTF-8, or a token over its limit or not printable ASCII.
TFrameParse ParseHandOverFrame(const QByteArray& Buffer, THandOverFrame& Frame, qsizetype& Consumed,
                               std::uint32_t MaxBlock = kMaxHandOverBlock);

// The block a text is sent in: UTF-16LE with its NUL, max(2 x (length + 1), 522) bytes.
QByteArray BuildHandOverBlock(const QString& Text);

// The block's text: UTF-16LE units up to the first NUL, or every whole unit when it holds none
// (an odd last byte is ignored).
QString HandOverBlockText(const QByteArray& Block);
// The block holds a NUL unit: its text ends inside it.
bool HandOverBlockTerminated(const QByteArray& Block);
