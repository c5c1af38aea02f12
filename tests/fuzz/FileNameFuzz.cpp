// File names from the command line and the folders: any bytes but NUL. A name decoded to text comes
// back as the same bytes, also after travelling in a hand-over block, and a valid UTF-8 name decodes as
// UTF-8 does.
#include "platform/FileNameCodec.h"
#include "tests/fuzz/FuzzSupport.h"
#include "platform/HandOverFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    QByteArray Bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    Bytes.replace('\0', "");
    const QString Name = DecodeFileName(Bytes);
    FuzzCheck(EncodeFileName(Name) == Bytes, "the bytes come back");
    FuzzCheck(EncodeFileName(HandOverBlockText(BuildHandOverBlock(Name))) == Bytes, "the bytes survive a hand-over");
    if (QString::fromUtf8(Bytes).toUtf8() == Bytes)
        FuzzCheck(Name == QString::fromUtf8(Bytes), "UTF-8 decodes as UTF-8");
    return 0;
}
