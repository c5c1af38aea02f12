/*
 * Sets up the shell colouring on top of the Perl one: the scheme class supplies the file
 * extension, words and default colours, and the parser class routes bytes to handlers. A token
 * starts at the handler its first byte selects in CharTable, which sets the kind and moves
 * ScanPos. The word test then looks the finished token up in the scheme's constant list, so a
 * listed word can be coloured whatever handler produced it.
 */
#include "colouring/ShellFountain.h"

using namespace FountainKinds;
using namespace FountainChars;
using namespace PerlKinds;

// ---- TShellFountain

TFountainParserClass TShellFountain::GetParserClass() const {
    return &TFountainParser::Make<TShellFountainParser>;
}

void TShellFountain::InitFileExtList() {
    FileExtList()->Add(".sh");
}

void TShellFountain::InitReserveWordList() {
    AddWords(*ReserveWordList(), {"exit", "if", "then", "else", "fi", "[", "]", "elif", "for", "in", "do", "done",
                                  "while", "until", "case", "esac"});
}

void TShellFountain::InitConstantWordList() {
    // Symbols such as "!" and "=" can be listed because TokenInList does not refuse the symbol
    // kind. "exit" is also a reserved word, so its colour depends on which list is asked first.
    AddWords(*ConstantWordList(),
             {"alias", "break",   "cd",      "continue", "dirs",    "echo",    "eval",     "exec",  "exit",
              "exit",  "export",  "history", "login",    "logout",  "pushd",   "popd",     "read",  "readonly",
              "set",   "setenv",  "shift",   "source",   "times",   "trap",    "umask",    "unalias", "unset",
              "unsetenv", "wait", "cat",     "cd",       "chmod",   "cp",      "date",     "emacs", "exit",
              "grep",  "gzip",    "less",    "ls",       "man",     "more",    "mv",       "pwd",   "rehash",
              "rm",    "sort",    "sqlplus", "tar",      "vi",      "newgrp",  "getopts",  "hash",  "return",
              "test",  "ulimit",  "type",    "!",        "="});
}

void TShellFountain::InitColorDefaults() {
    using namespace WinColors;
    SetColorDefault(*Reserve(), clBlue, TFountainColor::fsBold);
    SetColorDefault(*Comment(), clGreen);
    SetColorDefault(*Symbol(), clBlue);
    SetColorDefault(*Constant(), clPurple, TFountainColor::fsBold);
    SetColorDefault(*DoubleQuotation(), clOlive);
    // Only the style is set, so variables keep the foreground they already have.
    PerlVar()->SetStyle(TFountainColor::fsBold);
}

// ---- TShellFountainParser

void TShellFountainParser::InitMethodTable() {
    // The framework's table is built directly, passing over the Perl parser's version, so that
    // Perl's own routes are not installed. It must come first, since the entries below replace
    // some of its handlers.
    TFountainParser::InitMethodTable();
    CharTable['"'] = &TFountainParser::DoubleQuotationProc;
    CharTable['#'] = &TFountainParser::CommentProc;
    CharTable['$'] = Handler(&TShellFountainParser::ScalarVarProc);
    CharTable['%'] = Handler(&TShellFountainParser::HashVarProc);
    CharTable['&'] = Handler(&TShellFountainParser::AmpersandProc);
    CharTable['\''] = &TFountainParser::SingleQuotationProc;
    CharTable['@'] = Handler(&TShellFountainParser::ArrayVarProc);
    CharTable['\\'] = Handler(&TShellFountainParser::EscapeProc);
    InitResumeEntries();
}

void TShellFountainParser::ScalarVarProc() {
    static constexpr std::string_view kSpecial = "!#$*-?@";
    const char next = ScanPos[1];
    ++ScanPos;
    // These variables are exactly two bytes long: "$?" is one token, and "$12" gives "$1" with "2"
    // left for the next token.
    if (next != '\0' && (kSpecial.find(next) != std::string_view::npos || Digits(next))) {
        TokenKind = KindScalar;
        // A name must begin with a letter but may go on with digits and underscores: "$HOME_1" is
        // one token, while "$_x" and "${x}" give only "$" as a symbol.
        ++ScanPos;
    } else if ((next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z')) {
        TokenKind = KindScalar;
        while (IdentChars(*ScanPos))
            ++ScanPos;
    } else {
        TokenKind = KindSymbol;
    }
}

void TShellFountainParser::AmpersandProc() {
    AmpersandWordProc();
}

bool TShellFountainParser::IsConstantWord() {
    return TokenInList(*this, *FScheme->ConstantWordList());
}
