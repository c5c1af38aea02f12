#pragma once
// A file's facts read through the bytes of its name. The toolkit's file information cannot reach a
// name holding bytes that are no valid UTF-8 (it would look for a name with U+FFFD in their place);
// for such a name (see FileNameCodec.h) the facts come from the system itself, for any other from
// the toolkit as before. Only the facts that opening and saving a document ask for are answered here.
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QString>

class TFileFacts : public QFileInfo {
public:
    explicit TFileFacts(const QString& Name);

    bool exists() const;
    bool isFile() const;
    bool isWritable() const;
    qint64 size() const;
    QDateTime lastModified() const;
    QFile::Permissions permissions() const;

private:
    bool FOwnBytes; // the name holds undecodable bytes: the facts below are the ones that count
    bool FExists = false, FIsFile = false, FWritable = false;
    qint64 FSize = 0;
    QDateTime FModified;
    QFile::Permissions FPermissions;
};
