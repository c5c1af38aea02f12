#pragma once
// A colouring that colours nothing: every row is one run of plain text. The one-row editor of the
// Shift-JIS combo box uses it, so that typed text is never scanned for tokens.
#include "engine/Fountain.h"

class TNoneFountain : public TFountain {
    Q_OBJECT
public:
    TNoneFountain(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}
    TFountainParserClass GetParserClass() const override;
};

class TNoneFountainParser : public TFountainParser {
public:
    using TFountainParser::TFountainParser;
    // Takes nothing: the row ends at once.
    void NextTokenProc() override { TokenKind = FountainKinds::KindEnd; }
    TFountainColor* TokenToFountainColor() override { return nullptr; }
};
