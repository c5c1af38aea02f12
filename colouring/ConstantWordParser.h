#pragma once
// The scanner shared by the schemes with one extra word list beside the reserved words (Visual Basic,
// Java, parameter files): brackets, mail addresses and URLs before the character table, the sub state
// holding the kind of the last token, and a word of the extra list cut by a wrapped row end going on
// as kind 26 (a word in both lists goes on as a reserved word, the colour it is painted in).
#include "engine/FountainParser.h"
#include "colouring/SchemeKit.h"

namespace ConstantWordKinds {
inline constexpr unsigned char KindConstantRest = 26; // the rest of a constant word cut by a wrap
} // namespace ConstantWordKinds

// TScheme gives ConstantWordList() and the colours Reserve, Constant, Symbol, Int, Comment, Ank, DBCS,
// Url, Mail and Str.
template <class TScheme> class TConstantWordParser : public TFountainParser {
public:
    explicit TConstantWordParser(TFountain* Fountain)
        : TFountainParser(Fountain),
          FScheme(SchemeOfClass<TScheme>(Fountain, "the parser was given a scheme of another class")) {}

    void InitMethodTable() override {
        TFountainParser::InitMethodTable();
        ResumeTable[ConstantWordKinds::KindConstantRest] = Handler(&TConstantWordParser::WrappedConstantProc);
        InitExtraMethods();
    }
    // Routes the scheme's own characters.
    virtual void InitExtraMethods() = 0;

    // Final, so that NextToken calls it directly.
    void NextTokenProc() final {
        if (FBracketsFirst && OpensBracket())
            BracketProc();
        else if (StartsMail())
            MailProc();
        else if (StartsUrl())
            UrlProc();
        else
            (this->*CharTable[ByteAt(ScanPos)])();
    }
    unsigned char NextToken() override {
        ScanToken([this] { TConstantWordParser::NextTokenProc(); });
        if (TokenKind != FountainKinds::KindEnd)
            SubState = TokenKind;
        return TokenKind;
    }
    void ClassifyToken(unsigned char& Kind) override {
        if (IsReserveWord())
            Kind = FountainKinds::KindReserve;
        else if (IsConstantWord())
            Kind = ConstantWordKinds::KindConstantRest;
    }
    TFountainColor* TokenToFountainColor() override {
        using namespace FountainKinds;
        TScheme& s = *FScheme;
        if (IsReserveWord())
            return s.Reserve();
        if (IsConstantWord())
            return s.Constant();
        TFountainColor* colour = nullptr;
        if (KindColour(*this, {s.Symbol(), s.Int(), s.Comment(), s.Reserve(), s.Ank(), s.DBCS(), s.Url(), s.Mail()},
                       colour))
            return colour;
        switch (TokenKind) {
        case KindSingleQuoted:
        case KindDoubleQuoted: return s.Str();
        case ConstantWordKinds::KindConstantRest: return s.Constant();
        default: return nullptr;
        }
    }

    bool IsConstantWord() { return TokenInList(*this, *FScheme->ConstantWordList()); }
    void WrappedConstantProc() { RescanAs(*this, ConstantWordKinds::KindConstantRest); }

protected:
    TScheme* const FScheme;
    // Whether a bracket may start a token (a scheme without bracket items never looks).
    bool FBracketsFirst = true;
};
