#pragma once
// File names as the grep run keeps them: the bytes the file system gave, whatever they are. A name
// in UTF-8 is the text it spells; a byte that is no part of a UTF-8 character is kept as the lone
// surrogate U+DC00 + byte (bytes 0x80 to 0xFF), so that every name turns back into its own bytes and
// the file can be opened by it. The toolkit's own name conversion would make such bytes U+FFFD and
// lose the file.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

QString DecodeGrepName(QByteArrayView Raw);
QByteArray EncodeGrepName(QStringView Name);
// False when the name holds bytes that are no UTF-8: the rest of the system, which converts names
// by the toolkit, cannot reach such a file.
bool IsUtf8GrepName(QStringView Name);
