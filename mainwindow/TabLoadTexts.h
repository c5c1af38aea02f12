#pragma once
// The texts shown while a file is put into a tab.
#include <QString>

// Another program forbids writing: the file is read read-only without a lock.
QString WriteForbiddenText(const QString& FileName);
// Another program forbids reading: the load stops.
QString ReadForbiddenText(const QString& FileName);
// The file is about SizeMB megabytes: continue?
QString LargeFileQuestionText(const QString& FileName, qint64 SizeMB);
QString FileMissingText(const QString& FileName);
// Count files are about to be opened: continue?
QString ManyFilesQuestionText(int Count);
// Whole megabytes of a size, truncating.
inline qint64 WholeMegabytes(qint64 Bytes) { return Bytes / 1024 / 1024; }
