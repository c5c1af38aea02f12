#pragma once
// The Visual Basic and VBScript colouring: a single quote starts a comment to the end of the line,
// double-quoted strings, and two word lists compared without regard to case.
#include "colouring/SQLFountain2.h"

class TVBFountain : public TSQLFountain2 {
    Q_OBJECT
public:
    using TSQLFountain2::TSQLFountain2;
    TFountainParserClass GetParserClass() const override;

protected:
    void InitFileExtList() override;
    void InitOutLineWordList() override;
    void InitReserveWordList() override;
    void InitConstantWordList() override;
};

class TVBFountainParser : public TSQLFountain2Parser {
public:
    using TSQLFountain2Parser::TSQLFountain2Parser;
    void InitExtraMethods() override;
    // A single quote starts a comment.
    void SingleQuotationProc() override { CommentProc(); }
};
