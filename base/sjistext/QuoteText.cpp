/*
 * Works byte by byte: with ' as Quote, it's becomes 'it''s' and empty text ''.
 */
#include "base/sjistext/QuoteText.h"

std::string QuoteText(const std::string& Text, char Quote) {
    std::string Quoted(1, Quote);
    for (char Byte : Text) {
        Quoted += Byte;
        if (Byte == Quote)
            Quoted += Quote;
    }
    return Quoted + Quote;
}
