/*
 * Cuts at the first CR LF; a lone LF stays.
 */
#include "base/sjistext/FirstLineText.h"

std::string FirstLineOf(std::string Word) {
    if (const std::size_t Break = Word.find("\r\n"); Break != std::string::npos)
        Word.resize(Break);
    return Word;
}
