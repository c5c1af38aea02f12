#pragma once
// The text form of a registry hive, close to a registry export so that a person can read and mend it:
//
//     [HKEY_CURRENT_USER\Software\Morva\Quillet\MAIN]
//     "Name"="text with \"quotes\", \\ and \r\n escaped"
//     "Count"=dword:0000002a
//     "Stream"=hex:54,50,46,30,...
//     @="the key's default value"
//
// One header per key, parents before children, in the order the keys were made, each key's values
// ended by a blank line; long binary values go on over lines that end in a backslash. The file is
// UTF-8. Lines that cannot be read are skipped.
#include "platform/RegistryHive.h"

QByteArray HiveToText(const TRegistryKey& Root, const QString& HiveName);
// Damaged, when given, tells whether anything was skipped or the text is not whole: bytes that are
// not UTF-8 (a character cut short among them), a line that is neither blank, a comment, a key header
// nor a value, or a text that does not end with a blank line (a file cut short, or one holding only a
// byte-order mark; a binary value it ends inside is not read). An empty text is whole. A text
// HiveToText wrote is never damaged.
std::unique_ptr<TRegistryKey> HiveFromText(const QByteArray& Text, const QString& HiveName, bool* Damaged = nullptr);
