#pragma once
// The Unix shell colouring: reserved words (the test brackets among them), commands and built-ins,
// variables, double- and single-quoted strings, backslash escapes, numbers and comments. It has the
// Perl colouring's properties and shares its scanner, with only the shell's characters routed: the
// row state holds element index 0, or 34 inside a double-quoted string (aux state 1).
#include "colouring/PerlFountain.h"

class TShellFountain : public TPerlFountain {
    Q_OBJECT
public:
    using TPerlFountain::TPerlFountain;
    TFountainParserClass GetParserClass() const override;

protected:
    void InitFileExtList() override;
    void InitOutLineWordList() override {}
    void InitReserveWordList() override;
    void InitColorDefaults() override;
    void InitConstantWordList() override;
};

class TShellFountainParser : public TPerlFountainParser {
public:
    using TPerlFountainParser::TPerlFountainParser;
    void InitMethodTable() override;
    // "$" and a special character, or "$" and a name, also inside a string; else "$" alone.
    void ScalarVarProc() override;
    // "&" and the name after it is a plain word; else a symbol.
    void AmpersandProc() override;
    // Listed words take their colour everywhere, inside strings too.
    bool IsConstantWord() override;
};
