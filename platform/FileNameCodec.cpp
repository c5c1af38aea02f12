#include "platform/FileNameCodec.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// A stand-in is a lone low surrogate: the same unit after a high surrogate is half of a character
// outside the BMP (U+1F4DD is D83D DCDD), not a byte.
bool IsStandInAt(QStringView Name, qsizetype At) {
    const char16_t Unit = Name[At].unicode();
    return Unit >= kEscapeBase + 0x80 && Unit <= kEscapeBase + 0xFF && !(At > 0 && Name[At - 1].isHighSurrogate());
}

// Length of the valid UTF-8 sequence at Data[At], or 0 when none starts there.
qsizetype ValidSequenceAt(const unsigned char* Data, qsizetype Size, qsizetype At) {
    const unsigned char Lead = Data[At];
    if (Lead < 0x80)
        return 1;
    qsizetype Length;
    unsigned char Low = 0x80, High = 0xBF; // the range of the second byte
    if (Lead >= 0xC2 && Lead <= 0xDF)
        Length = 2;
    else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Length = 3;
        if (Lead == 0xE0)
            Low = 0xA0;
        else if (Lead == 0xED)
            High = 0x9F; // no surrogates
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Length = 4;
        if (Lead == 0xF0)
            Low = 0x90;
        else if (Lead == 0xF4)
            High = 0x8F;
    } else
        return 0;
    if (At + Length > Size || Data[At + 1] < Low || Data[At + 1] > High)
        return 0;
    for (qsizetype i = 2; i < Length; ++i)
        if ((Data[At + i] & 0xC0) != 0x80)
            return 0;
    return Length;
}

} // namespace

QString DecodeFileName(const QByteArray& Bytes) {
    const auto* Data = reinterpret_cast<const unsigned char*>(Bytes.constData());
    const qsizetype Size = Bytes.size();
    QString Name;
    Name.reserve(Size);
    qsizetype Run = 0; // start of the valid run not yet decoded
    for (qsizetype At = 0; At < Size;) {
        const qsizetype Length = ValidSequenceAt(Data, Size, At);
        if (Length > 0) {
            At += Length;
            continue;
        }
        Name += QString::fromUtf8(Bytes.constData() + Run, At - Run);
        Name += QChar(char16_t(kEscapeBase + Data[At]));
        Run = ++At;
    }
    Name += QString::fromUtf8(Bytes.constData() + Run, Size - Run);
    return Name;
}

QByteArray EncodeFileName(const QString& Name) {
    QByteArray Bytes;
    Bytes.reserve(Name.size());
    qsizetype Run = 0;
    for (qsizetype At = 0; At < Name.size(); ++At) {
        if (!IsStandInAt(Name, At))
            continue;
        Bytes += QStringView(Name).mid(Run, At - Run).toUtf8();
        Bytes += char(Name[At].unicode() - kEscapeBase);
        Run = At + 1;
    }
    Bytes += QStringView(Name).mid(Run).toUtf8();
    return Bytes;
}


bool HoldsStandInBytes(QStringView Name) {
    for (qsizetype At = 0; At < Name.size(); ++At)
        if (IsStandInAt(Name, At))
            return true;
    return false;
}
