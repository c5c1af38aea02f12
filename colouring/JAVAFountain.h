#pragma once
// The Java and JavaScript colouring: case-sensitive word lists, "//" and "/* */" comments, strings in
// either quote, and hexadecimal numbers after "0x".
#include "colouring/SQLFountain2.h"

namespace JAVAKinds {
inline constexpr unsigned char KindHexNumber = 60; // "0x" and the hexadecimal digits after it
} // namespace JAVAKinds

class TJAVAFountain : public TSQLFountain2 {
    Q_OBJECT
public:
    using TSQLFountain2::TSQLFountain2;
    TFountainParserClass GetParserClass() const override;
    bool BracketIsComment(int BracketIndex) const override;

protected:
    // Both word lists compare with regard to case.
    void Construct() override;
    void InitFileExtList() override;
    void InitOutLineWordList() override;
    void InitBracketItems() override;
    void InitReserveWordList() override;
    void InitConstantWordList() override;
};

class TJAVAFountainParser : public TSQLFountain2Parser {
public:
    using TSQLFountain2Parser::TSQLFountain2Parser;
    void InitExtraMethods() override;
    void SlashProc() override { SlashCommentProc(*this); }
    // URLs, mail addresses and the rest of a cut constant word keep the editor's colour.
    TFountainColor* TokenToFountainColor() override;

    void ZeroProc();
    void HexDigitsProc() { HexRunProc(*this, JAVAKinds::KindHexNumber); }
};
