#pragma once
// A small user colouring scheme for the tests, and scratch folders.
#include "platform/Cp932.h"
#include "colouring/SQLEFountain.h"
#include "colouring/SchemeKit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using UserScheme = std::unique_ptr<TSQLEFountain>;

inline UserScheme MakeUserScheme() {
    return UserScheme(TFountain::Create<TSQLEFountain>());
}

// The scheme of data/sample.kwd: a line comment, a pre-processor opening, a quotation pair, a block
// comment, keyword lists 1 and 2, a prefix list, and a Shift-JIS display name.
inline UserScheme MakeSampleScheme() {
    UserScheme scheme = MakeUserScheme();
    scheme->setObjectName("Save0Fountain");
    scheme->ShortName = "Sample";
    scheme->SetLongName(cp932::FromUnicode(QStringLiteral("Sample用強調ファイル")));
    scheme->FileExtList()->SetCommaText(".smp,.sam");
    scheme->Sakiyomi = true;
    scheme->IniLoaded = true; // as every scheme the program saves
    scheme->Commenters[0] = "//";
    scheme->PreProcesserStr = "#";
    scheme->Quotations[0] = "\"";
    TFountainBracketItem* block = scheme->Brackets()->Add();
    block->SetLeftBracket("/*");
    block->SetRightBracket("*/");
    block->ItemColor()->SetColor(WinColor(WinColors::clGreen));
    AddWords(*scheme->ReserveWordList(), {"BEGIN", "END"});
    AddWords(*scheme->ReserveWordListN(2), {"print"});
    AddWords(*scheme->WorkerList(1), {"$"});
    SetColorDefault(*scheme->Comment(), WinColors::clGreen);
    SetColorDefault(*scheme->Reserve(), WinColors::clBlue, TFountainColor::fsBold);
    return scheme;
}

inline QByteArray FileBytes(const QString& Path) {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteFileBytes(const QString& Path, const QByteArray& Bytes) {
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Bytes);
}

inline QString SamplePath() {
    return QStringLiteral(COLOURING_TEST_DATA "/sample.kwd");
}
