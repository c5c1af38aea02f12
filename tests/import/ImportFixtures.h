#pragma once
// The generated import fixtures, and small helpers to read, change and write them.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <string>

QString FixturePath(const char* Name);
QByteArray FixtureBytes(const char* Name);
// Writes Bytes to a file Name in Dir and returns its path.
QString WriteFile(const QTemporaryDir& Dir, const QString& Name, const QByteArray& Bytes);
// UTF-8 text as Shift-JIS bytes.
std::string SJIS(const char* Utf8);

std::uint32_t GetU32(const QByteArray& Bytes, qsizetype Offset);
void PutU32(QByteArray& Bytes, qsizetype Offset, std::uint32_t Value);
