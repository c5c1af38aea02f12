#include "HandOverFrame.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr char kMagic[4] = {'Q', 'H', 'O', '1'};

} // namespace

QByteArray EncodeHandOverFrame(const THandOverFrame& Frame) {
    if (static_cast<std::uint64_t>(Frame.Block.size()) > kMaxHandOverBlock)
        return {};
    QByteArray Bytes(kHandOverHeaderSize, '\0');
    std::memcpy(Bytes.data(), kMagic, 4);
    qToLittleEndian<quint32>(Frame.DwData, Bytes.data() + 4);
    qToLittleEndian<quint32>(static_cast<quint32>(Frame.Block.size()), Bytes.data() + 8);
    return Bytes + Frame.Block;
}

TFrameParse ParseHandOverFrame(const QByteArray& Buffer, THandOverFrame& Frame, qsizetype& Consumed) {
    const qsizetype Known = std::min<qsizetype>(Buffer.size(), 4);
    if (std::memcmp(Buffer.constData(), kMagic, static_cast<std::size_t>(Known)) != 0)
        return TFrameParse::Invalid;
    if (Buffer.size() < kHandOverHeaderSize)
        return TFrameParse::NeedMore;
    const quint32 Size = qFromLittleEndian<quint32>(Buffer.constData() + 8);
    if (Size > kMaxHandOverBlock)
        return TFrameParse::Invalid;
    if (Buffer.size() - kHandOverHeaderSize < static_cast<qsizetype>(Size))
        return TFrameParse::NeedMore;
    Frame.DwData = qFromLittleEndian<quint32>(Buffer.constData() + 4);
    Frame.Block = Buffer.mid(kHandOverHeaderSize, Size);
    Consumed = kHandOverHeaderSize + Size;
    return TFrameParse::Complete;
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
