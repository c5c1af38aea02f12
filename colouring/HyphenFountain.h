#pragma once
// The default colouring with one change: an identifier runs over hyphens too, so that a word such as
// background-color is one token. An identifier still starts only at a letter or "_" (a leading hyphen
// is a symbol). The base of the CSS colouring; the loader never makes one by itself.
#include "engine/EditorFountain.h"
#include "engine/EditorParser.h"

class THyphenFountain : public TEditorFountain {
    Q_OBJECT
public:
    using TEditorFountain::TEditorFountain;
    TFountainParserClass GetParserClass() const override;
};

class THyphenFountainParser : public TEditorParser {
public:
    using TEditorParser::TEditorParser;
    // Letters, digits, "_" and "-".
    void IdentProc() override;
};
