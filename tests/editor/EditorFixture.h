#pragma once
// A temporary folder and a document editor for load and save tests.
#include "editor/MorvaEditorSP.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>

class EditorFixture : public testing::Test {
protected:
    void SetUp() override;

    QString PathOf(const QString& Name) const;
    QString MakeFile(const QString& Name, const QByteArray& Bytes) const;
    QByteArray Contents(const QString& Name) const;
    // Starts the threaded load and waits for its end.
    bool LoadThreaded(const QString& FileName, std::uint8_t Encoding = 9);

    QTemporaryDir Root;
    std::unique_ptr<TMorvaEditorSP> Editor;
};

// Shift-JIS bytes of a UTF-8 literal.
QByteArray Sjis(const char* utf8);
