#pragma once
// Whether a list of files tells types by name: a file named without an extension but holding a
// PDF's first bytes is no PDF to it, while an empty "blank.pdf" is one. The toolkit's own look reads
// the bytes and calls both PDF; a list that reads files stalls on one that never answers a read.
#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <gtest/gtest.h>

inline void ExpectTypesByName(const QAbstractFileIconProvider* Types, const QString& Folder, const char* List) {
    ASSERT_NE(Types, nullptr) << List;
    const QString Named = QDir(Folder).filePath(QStringLiteral("blank.pdf"));
    const QString Unnamed = QDir(Folder).filePath(QStringLiteral("report"));
    QFile(Named).open(QIODevice::WriteOnly);
    QFile Bytes(Unnamed);
    ASSERT_TRUE(Bytes.open(QIODevice::WriteOnly));
    Bytes.write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    Bytes.close();
    const QString Pdf = QMimeDatabase().mimeTypeForName(QStringLiteral("application/pdf")).comment();
    ASSERT_EQ(QMimeDatabase().mimeTypeForFile(Unnamed).comment(), Pdf) << "the bytes alone say PDF";
    EXPECT_EQ(Types->type(QFileInfo(Named)).toStdString(), Pdf.toStdString()) << List;
    EXPECT_NE(Types->type(QFileInfo(Unnamed)).toStdString(), Pdf.toStdString()) << List << ": the type was read from the file";
    EXPECT_EQ(Types->type(QFileInfo(Folder)), QAbstractFileIconProvider().type(QFileInfo(Folder))) << List;
}
