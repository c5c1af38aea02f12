#pragma once
// The plain word scanner: the base character table of the scanner framework, with no reserved words,
// no brackets and no colours. The editor uses it to find words where no colouring applies.
#include "engine/FountainParser.h"

class TTokenParser : public TFountainParser {
public:
    // The framework wants a scheme behind every parser; this one never consults it (no reserved
    // words, no brackets, no colours), so any scheme serves.
    explicit TTokenParser(TFountain* AnyFountain) : TFountainParser(AnyFountain) {}
    static std::unique_ptr<TFountainParser> Create(TFountain* AnyFountain) { return Make<TTokenParser>(AnyFountain); }

    bool IsReserveWord() override { return false; }
    bool IsBracketProc() override { return false; }
    TFountainColor* TokenToFountainColor() override { return nullptr; }
};
