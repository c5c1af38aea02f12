// A file name as the folder walker reads it: any bytes but NUL and "/". It turns back into exactly
// its bytes, it counts as UTF-8 exactly when it is, and then it reads as the toolkit reads it.
#include "FuzzSupport.h"
#include "GrepFileNames.h"

#include <QByteArray>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    QByteArray raw(reinterpret_cast<const char*>(Data), qsizetype(Size));
    raw.replace('\0', '_').replace('/', '_');
    const QString name = DecodeGrepName(raw);
    FuzzCheck(EncodeGrepName(name) == raw, "a name turns back into its bytes");
    const bool utf8 = QByteArrayView(raw).isValidUtf8();
    FuzzCheck(IsUtf8GrepName(name) == utf8, "a name counts as UTF-8 exactly when it is");
    if (utf8)
        FuzzCheck(name == QFile::decodeName(raw), "a UTF-8 name reads as the toolkit reads it");
    return 0;
}
