/*
 * Finds the company name in the bytes of a program file. ReadCompanyName maps the file, searches
 * it for the key and walks the pairs behind it with TakeText. TFileInfo keeps the result for its
 * file name, and IsMakerProgram compares it with the system's own.
 */
#include "platform/ProgramIdentity.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace {
// The block's key, put together at run time so that the reader itself carries no block.
QByteArray BlockKey() {
    QByteArray key("ofnInoisreVtelliuQ");
    std::reverse(key.begin(), key.end());
    // The zero belongs to the key: 18 letters and the zero make 19 bytes, so the position after a
    // match is already that of the first name.
    return key + '\0';
}

// The zero-ended text at Pos of Bytes, Pos moved past its zero; false when no zero follows.
bool TakeText(const char* Bytes, qint64 Size, qint64& Pos, QByteArray& Text) {
    const char* end = std::find(Bytes + Pos, Bytes + Size, '\0');
    if (end == Bytes + Size)
        return false;
    Text = QByteArray(Bytes + Pos, end - (Bytes + Pos));
    Pos = end - Bytes + 1;
    return true;
}

QString ReadCompanyName(const QString& Path) {
    QFile file(Path);
    if (!QFileInfo(Path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() == 0)
        return QString();
    const qint64 size = file.size();
    const uchar* mapped = file.map(0, size);
    if (!mapped)
        return QString();
    const char* bytes = reinterpret_cast<const char*>(mapped);
    const QByteArray key = BlockKey();
    const char* found = std::search(bytes, bytes + size,
                                    std::boyer_moore_horspool_searcher(key.cbegin(), key.cend()));
    if (found == bytes + size)
        return QString();
    qint64 pos = found - bytes + key.size();
    QByteArray name, value;
    // A block cut off before a zero ends the walk as the closing empty name does.
    while (TakeText(bytes, size, pos, name) && !name.isEmpty() && TakeText(bytes, size, pos, value))
        if (name == "CompanyName")
            return QString::fromUtf8(value);
    return QStringLiteral("UnKnown");
}
} // namespace

void TFileInfo::SetFileName(const QString& Value) {
    // The same name again keeps the stored result, even when the file has changed since.
    if (Value == FFileName)
        return;
    FFileName = Value;
    FCompanyName = ReadCompanyName(Value);
}

bool IsMakerProgram(const QString& Path) {
    TFileInfo info;
    info.SetFileName(Path);
    return !Path.isEmpty() && info.CompanyName() == kMakerCompanyName;
}
