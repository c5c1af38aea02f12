#include "platform/HandOverFrame.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr char kMagic[4] = {'Q', 'H', 'O', '1'};
// The smallest block: what a second start always sent, whatever the length of its text.
constexpr qsizetype kMinimumBlock = 522;

} // namespace

QByteArray EncodeHandOverFrame(const THandOverFrame& Frame) {
    const QByteArray Folder = Frame.SenderFolder.toUtf8();
    if (static_cast<std::uint64_t>(Frame.Block.size()) > kMaxHandOverBlock ||
        static_cast<std::uint64_t>(Folder.size()) > kMaxSenderFolder)
        return {};
    QByteArray Bytes(kHandOverHeaderSize, '\0');
    std::memcpy(Bytes.data(), kMagic, 4);
    qToLittleEndian<quint32>(Frame.DwData, Bytes.data() + 4);
    qToLittleEndian<quint32>(static_cast<quint32>(Frame.Block.size()), Bytes.data() + 8);
    qToLittleEndian<quint32>(static_cast<quint32>(Folder.size()), Bytes.data() + 12);
    return Bytes + Frame.Block + Folder;
}

TFrameParse ParseHandOverFrame(const QByteArray& Buffer, THandOverFrame& Frame, qsizetype& Consumed,
                               std::uint32_t MaxBlock) {
    const qsizetype Known = std::min<qsizetype>(Buffer.size(), 4);
    if (std::memcmp(Buffer.constData(), kMagic, static_cast<std::size_t>(Known)) != 0)
        return TFrameParse::Invalid;
    if (Buffer.size() < kHandOverHeaderSize)
        return TFrameParse::NeedMore;
    const quint32 Size = qFromLittleEndian<quint32>(Buffer.constData() + 8);
    const quint32 FolderSize = qFromLittleEndian<quint32>(Buffer.constData() + 12);
    if (Size > std::min(MaxBlock, kMaxHandOverBlock) || FolderSize > kMaxSenderFolder)
        return TFrameParse::Invalid;
    if (Buffer.size() - kHandOverHeaderSize < static_cast<qsizetype>(Size) + FolderSize)
        return TFrameParse::NeedMore;
    const QByteArray Folder = Buffer.mid(kHandOverHeaderSize + Size, FolderSize);
    QString FolderText = QString::fromUtf8(Folder);
    if (FolderText.toUtf8() != Folder)
        return TFrameParse::Invalid;
    Frame.DwData = qFromLittleEndian<quint32>(Buffer.constData() + 4);
    Frame.Block = Buffer.mid(kHandOverHeaderSize, Size);
    Frame.SenderFolder = std::move(FolderText);
    Consumed = kHandOverHeaderSize + Size + FolderSize;
    return TFrameParse::Complete;
}

QByteArray BuildHandOverBlock(const QString& Text) {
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
    for (qsizetype i = 0; i + 1 < Block.size(); i += 2)
        if (Block.at(i) == 0 && Block.at(i + 1) == 0)
            return true;
    return false;
}
