/*
 * Hands out the address of the Make instantiation for TNoneFountainParser.
 */
#include "engine/NoneFountain.h"

TFountainParserClass TNoneFountain::GetParserClass() const {
    return &TFountainParser::Make<TNoneFountainParser>;
}
