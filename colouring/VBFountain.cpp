/*
 * Adapts the SQL-style colouring to Visual Basic by supplying its file extensions, its word lists
 * and the handlers for the two quote characters. The scheme names its parser class through
 * GetParserClass, and the rest of the scanning is inherited.
 */
#include "colouring/VBFountain.h"

TFountainParserClass TVBFountain::GetParserClass() const {
    return &TFountainParser::Make<TVBFountainParser>;
}

void TVBFountain::InitFileExtList() {
    AddWords(*FileExtList(), {".bas", ".vbs"});
}

void TVBFountain::InitOutLineWordList() {
    // Both words also stand in the constant list below, so outlining and colouring each have their
    // own entry for them.
    AddWords(*OutLineWordList(), {"sub", "function"});
}

void TVBFountain::InitReserveWordList() {
    AddWords(*ReserveWordList(), {"Call", "Case", "Else", "ElseIf", "End", "Exit", "If", "Next", "Private",
                                  "Public", "Then", "Until", "While"});
}

void TVBFountain::InitConstantWordList() {
    AddWords(*ConstantWordList(),
             {"And",     "As",      "Base",    "Boolean", "Byte",     "ByRef",  "ByVal",  "Const",   "Currency",
              "Declare", "Date",    "Dim",     "Do",      "Double",   "Each",   "Eqv",    "False",   "For",
              "Function", "GoSub",  "GoTo",    "Imp",     "In",       "Integer", "Is",    "Like",    "Long",
              "Loop",    "Mod",     "New",     "Not",     "Nothing",  "Object", "On",     "Option",  "Or",
              "Property", "Return", "Select",  "Set",     "Single",   "Static", "Step",   "Stop",    "String",
              "Sub",     "To",      "True",    "Variant", "Wend",     "With",   "Xor"});
}

void TVBFountainParser::InitExtraMethods() {
    CharTable['"'] = Handler(&TVBFountainParser::DoubleQuotationProc);
    // SingleQuotationProc is overridden to run CommentProc, so this entry makes the quote open a
    // comment, not a string.
    CharTable['\''] = Handler(&TVBFountainParser::SingleQuotationProc);
}
