/*
 * Widens the default identifier scan to hyphens while keeping the ordinary identifier kind.
 */
#include "colouring/HyphenFountain.h"

#include "colouring/SchemeKit.h"

TFountainParserClass THyphenFountain::GetParserClass() const {
    return &TFountainParser::Make<THyphenFountainParser>;
}

void THyphenFountainParser::IdentProc() {
    HyphenWordProc(*this, FountainKinds::KindIdent);
}
