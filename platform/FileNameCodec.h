#pragma once
// File names as the system keeps them: bytes, mostly UTF-8 but not always. The toolkit's own name
// conversion turns every byte that is no part of valid UTF-8 into U+FFFD, so a name like "a\xff.txt"
// can neither be opened nor saved under its own name. Here such a byte b becomes the lone surrogate
// U+DC00 + b (a code point no valid UTF-8 decodes to), and encoding turns it back into b: every name
// survives the round trip from bytes to text to bytes, including through the UTF-16 hand-over.
#include <QByteArray>
#include <QString>

QString DecodeFileName(const QByteArray& Bytes);
QByteArray EncodeFileName(const QString& Name);
// True when Name holds a byte that is no valid UTF-8, that is a name the toolkit cannot pass on as it is.
bool HoldsStandInBytes(QStringView Name);
