/*
 * Turns a hand-over into bytes and back. EncodeHandOverFrame writes a header, then block, folder
 * and token without separators, so the lengths in the header alone tell where each part ends.
 * ParseHandOverFrame is meant to be called again on the same growing buffer until it stops
 * answering NeedMore. The block's text has its own pair of functions, BuildHandOverBlock and
 * HandOverBlockText, and the frame functions never look inside it.
 */
#include "platform/HandOverFrame.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr char kMagic[4] = {'Q', 'H', 'O', '1'};
constexpr char kTokenMagic[4] = {'Q', 'H', 'O', '2'};
// The smallest block: what a second start always sent, whatever the length of its text.
constexpr qsizetype kMinimumBlock = 522;

bool IsTokenText(const QByteArray& Token) {
    return Token.size() <= qsizetype(kMaxActivationToken) &&
           std::all_of(Token.begin(), Token.end(), [](char C) { return C > ' ' && C < 127; });
}

// Which frame the magic at the start of Buffer opens, from as many of its bytes as there are: the
// header's size, or 0 when it is none of ours.
int HeaderSizeOf(const QByteArray& Buffer) {
    // Comparing only the bytes that came lets a partial magic pass: an empty buffer or "QHO"
    // matches the plain frame first. That early answer does no harm, since fewer than 4 bytes are
    // short of either header and the parser asks for more.
    const std::size_t Known = static_cast<std::size_t>(std::min<qsizetype>(Buffer.size(), 4));
    if (std::memcmp(Buffer.constData(), kMagic, Known) == 0)
        return kHandOverHeaderSize;
    if (std::memcmp(Buffer.constData(), kTokenMagic, Known) == 0)
        return kTokenHandOverHeaderSize;
    return 0;
}

} // namespace

QByteArray EncodeHandOverFrame(const THandOverFrame& Frame) {
    const QByteArray Folder = Frame.SenderFolder.toUtf8();
    // The folder's limit counts UTF-8 bytes, not characters. An empty result cannot be mistaken
    // for a frame, which has at least its 16 header bytes.
    if (static_cast<std::uint64_t>(Frame.Block.size()) > kMaxHandOverBlock ||
        static_cast<std::uint64_t>(Folder.size()) > kMaxSenderFolder || !IsTokenText(Frame.ActivationToken))
        return {};
    const bool WithToken = !Frame.ActivationToken.isEmpty();
    QByteArray Bytes(WithToken ? kTokenHandOverHeaderSize : kHandOverHeaderSize, '\0');
    std::memcpy(Bytes.data(), WithToken ? kTokenMagic : kMagic, 4);
    qToLittleEndian<quint32>(Frame.DwData, Bytes.data() + 4);
    qToLittleEndian<quint32>(static_cast<quint32>(Frame.Block.size()), Bytes.data() + 8);
    qToLittleEndian<quint32>(static_cast<quint32>(Folder.size()), Bytes.data() + 12);
    if (WithToken)
        qToLittleEndian<quint32>(static_cast<quint32>(Frame.ActivationToken.size()), Bytes.data() + 16);
    return Bytes + Frame.Block + Folder + Frame.ActivationToken;
}

TFrameParse ParseHandOverFrame(const QByteArray& Buffer, THandOverFrame& Frame, qsizetype& Consumed,
                               std::uint32_t MaxBlock) {
    const int Header = HeaderSizeOf(Buffer);
    if (Header == 0)
        return TFrameParse::Invalid;
    if (Buffer.size() < Header)
        return TFrameParse::NeedMore;
    // The lengths are checked as soon as the header is there, so an oversized frame is refused
    // without waiting for its body.
    const quint32 Size = qFromLittleEndian<quint32>(Buffer.constData() + 8);
    const quint32 FolderSize = qFromLittleEndian<quint32>(Buffer.constData() + 12);
    const quint32 TokenSize =
        Header == kTokenHandOverHeaderSize ? qFromLittleEndian<quint32>(Buffer.constData() + 16) : 0;
    // A token frame carries a token: one without is the plain frame.
    if (Size > std::min(MaxBlock, kMaxHandOverBlock) || FolderSize > kMaxSenderFolder ||
        TokenSize > kMaxActivationToken || (Header == kTokenHandOverHeaderSize && TokenSize == 0))
        return TFrameParse::Invalid;
    // A 522-byte block with the folder "/tmp" and no token needs 526 bytes after the 16 of the
    // header, 542 in all. Bytes beyond the frame are allowed and left to the caller.
    if (Buffer.size() - Header < static_cast<qsizetype>(Size) + FolderSize + TokenSize)
        return TFrameParse::NeedMore;
    const QByteArray Folder = Buffer.mid(Header + Size, FolderSize);
    QString FolderText = QString::fromUtf8(Folder);
    QByteArray Token = Buffer.mid(Header + Size + FolderSize, TokenSize);
    // Decoding replaces malformed UTF-8 instead of failing, so the text is encoded again and must
    // give the same bytes.
    if (FolderText.toUtf8() != Folder || !IsTokenText(Token))
        return TFrameParse::Invalid;
    // Frame and Consumed are written only from here on; NeedMore and Invalid leave them as they
    // were.
    Frame.DwData = qFromLittleEndian<quint32>(Buffer.constData() + 4);
    Frame.Block = Buffer.mid(Header, Size);
    Frame.SenderFolder = std::move(FolderText);
    Frame.ActivationToken = std::move(Token);
    Consumed = Header + Size + FolderSize + TokenSize;
    return TFrameParse::Complete;
}

QByteArray BuildHandOverBlock(const QString& Text) {
    // Up to 260 units fit the minimum, as 2 x 261 is 522; 261 units take 524 bytes. The zero fill
    // supplies both the NUL and the padding.
    const qsizetype Size = std::max<qsizetype>(2 * (Text.size() + 1), kMinimumBlock);
    QByteArray Block(Size, '\0');
    for (qsizetype i = 0; i < Text.size(); ++i)
        qToLittleEndian<quint16>(Text.at(i).unicode(), Block.data() + 2 * i);
    return Block;
}

QString HandOverBlockText(const QByteArray& Block) {
    const qsizetype Units = Block.size() / 2;
    QString Text;
    Text.reserve(Units);
    for (qsizetype i = 0; i < Units; ++i) {
        const char16_t Unit = qFromLittleEndian<quint16>(Block.constData() + 2 * i);
        if (Unit == 0)
            break;
        Text.append(QChar(Unit));
    }
    return Text;
}

bool HandOverBlockTerminated(const QByteArray& Block) {
    // Steps by whole units, so zero bytes of two neighbouring units do not count: 41 00 00 42
    // holds no NUL. An odd last byte is not looked at.
    for (qsizetype i = 0; i + 1 < Block.size(); i += 2)
        if (Block.at(i) == 0 && Block.at(i + 1) == 0)
            return true;
    return false;
}
