#include "HyphenFountain.h"

#include "SchemeKit.h"

TFountainParserClass THyphenFountain::GetParserClass() const {
    return &TFountainParser::Make<THyphenFountainParser>;
}

void THyphenFountainParser::IdentProc() {
    HyphenWordProc(*this, FountainKinds::KindIdent);
}
