#pragma once
// The fixed message texts of loading a document. Line breaks are CR LF. `systemError` is the errno
// of the failed operation; its text is the system's, in Japanese.
#include <QString>
#include <cerrno>
#include <cstdint>

QString GetReadErrorText(const QString& path, int systemError = errno);
QString GetConvertErrorText(const QString& path, std::uint8_t code);
QString GetPartialConvertText(const QString& path, std::uint8_t code);
QString GetNullCharsText(const QString& path, std::size_t count);
QString GetLineTooLongText(const QString& path, int limit);
QString GetDetectFailedText(const QString& path);
QString GetNonSJISText(const QString& path);
QString GetSizeLimitText(const QString& path);
