#pragma once
// Scanning rows the way the editor paints them, for the colouring tests: each token as "text:kind".
#include "engine/Fountain.h"
#include "engine/FountainParser.h"
#include "engine/RowAttributeStringList.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using TTokenDump = std::vector<std::string>;

inline std::string TokenEntry(const std::string& text, int kind) {
    return text + ":" + std::to_string(kind);
}

// The tokens of one row from the start state. The text sits in a buffer of its exact size, so that a
// read past its zero byte is caught by the address sanitizer.
inline TTokenDump ScanText(TFountain& fountain, const std::string& text, TRowAttributeData state = {}) {
    auto buffer = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(buffer.get(), text.c_str(), text.size() + 1);
    const auto parser = fountain.CreateParser();
    parser->NewData(buffer.get(), state);
    TTokenDump tokens;
    while (const int kind = parser->NextToken())
        tokens.push_back(TokenEntry(parser->TokenString(), kind));
    return tokens;
}

// Row i with the rows its scan reads ahead appended, as the editor paints it.
inline std::string RowReadAhead(const TRowScanner& scanner, const TRowAttributeStringList& rows, int i) {
    std::string text(rows.Text(i));
    for (int k = 1, ahead = scanner.RowsReadAhead(rows, i); k <= ahead; ++k)
        text += rows.Text(i + k);
    return text;
}

// The tokens of every row with its stored state: a wrapping row is scanned with the rows it reads
// ahead appended and gives the tokens that start in it, cut at its end.
inline std::vector<TTokenDump> ScanRows(TFountain& fountain, const TRowAttributeStringList& rows) {
    std::vector<TTokenDump> dump;
    const auto parser = fountain.CreateParser();
    for (int i = 0; i < rows.Count(); ++i) {
        const std::string_view row = rows.Text(i);
        const std::string text = RowReadAhead(*parser, rows, i);
        parser->NewData(text.c_str(), rows.GetRowAttributeData(i));
        TTokenDump tokens;
        while (const int kind = parser->NextToken()) {
            const int start = parser->SourcePos();
            if (start >= static_cast<int>(row.size()))
                break;
            tokens.push_back(TokenEntry(std::string(row.substr(start, parser->TokenLength())), kind));
        }
        dump.push_back(tokens);
    }
    return dump;
}
