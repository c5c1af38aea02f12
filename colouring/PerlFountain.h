#pragma once
// The Perl colouring: reserved words and built-in functions, scalar, array and hash variables, three
// kinds of strings, the quote-like, match, substitution and transliteration operators with any
// punctuation delimiter and nested brackets, here-documents (with their HTML tags and entities
// coloured while HereHtml is set), POD blocks and comments.
//
// The parser keeps nothing of its own between rows; the row state means:
//   element index  0 code, 2 between the two bracketed parts of s or tr, 3 inside a here-document,
//                  4 inside a POD block, 34 inside a double-quoted string, any other punctuation code
//                  inside a quote-like operator whose closing delimiter it is;
//   aux state      the delimiter's nesting depth (1 outermost), or in a here-document 1 inside a tag;
//   sub state      the kind of the last token (the operator's kind inside an operator);
//   data string    the open here-document's terminator.
#include "engine/Fountain.h"
#include "colouring/SchemeKit.h"

namespace PerlKinds {
inline constexpr unsigned char KindConstantRest = 26;  // rescanned rest of a cut word
inline constexpr unsigned char KindTagOpen = 28;       // "<" opening a tag in a here-document
inline constexpr unsigned char KindTagClose = 29;      // its ">"
inline constexpr unsigned char KindTagElement = 30;
inline constexpr unsigned char KindTagAttribute = 31;
inline constexpr unsigned char KindTagEquals = 32;
inline constexpr unsigned char KindTagValue = 33;      // an unquoted attribute value
inline constexpr unsigned char KindSubCall = 41;       // "&name", or an entity in a here-document
inline constexpr unsigned char KindScalar = 60;
inline constexpr unsigned char KindArray = 61;
inline constexpr unsigned char KindHash = 62;
inline constexpr unsigned char KindBackQuoted = 63;
inline constexpr unsigned char KindEscape = 64;
inline constexpr unsigned char KindQuoteLike = 65;     // q, qq, qw, qx
inline constexpr unsigned char KindPattern = 66;       // m, qr and "/" patterns
inline constexpr unsigned char KindSubstFirst = 67;
inline constexpr unsigned char KindSubstSecond = 68;
inline constexpr unsigned char KindTransFirst = 69;
inline constexpr unsigned char KindTransSecond = 70;
inline constexpr unsigned char KindHereText = 71;
inline constexpr unsigned char KindAmpersandPair = 72; // a "&" symbol that makes a pair with the "&" after it
} // namespace PerlKinds

// Element indexes of the Perl row state besides delimiter codes.
namespace PerlElements {
inline constexpr int Code = 0;
inline constexpr int BetweenParts = 2;
inline constexpr int HereDoc = 3;
inline constexpr int Pod = 4;
inline constexpr int DoubleQuoted = '"';
} // namespace PerlElements

class TPerlFountain : public TFountain {
    Q_OBJECT
    Q_PROPERTY(TFountainColor* Ampersand READ Ampersand WRITE SetAmpersand)
    Q_PROPERTY(TFountainColor* Ank READ Ank WRITE SetAnk)
    Q_PROPERTY(TFountainColor* BackQuotation READ BackQuotation WRITE SetBackQuotation)
    Q_PROPERTY(TFountainColor* Comment READ Comment WRITE SetComment)
    Q_PROPERTY(TFountainColor* DBCS READ DBCS WRITE SetDBCS)
    Q_PROPERTY(TFountainColor* DoubleQuotation READ DoubleQuotation WRITE SetDoubleQuotation)
    Q_PROPERTY(TFountainColor* Here READ Here WRITE SetHere)
    Q_PROPERTY(bool HereHtml READ HereHtml WRITE SetHereHtml)
    Q_PROPERTY(TFountainColor* Int READ Int WRITE SetInt)
    Q_PROPERTY(TFountainColor* LiteralQuotation READ LiteralQuotation WRITE SetLiteralQuotation)
    Q_PROPERTY(TFountainColor* Pattern READ Pattern WRITE SetPattern)
    Q_PROPERTY(TFountainColor* PerlVar READ PerlVar WRITE SetPerlVar)
    Q_PROPERTY(TFountainColor* SingleQuotation READ SingleQuotation WRITE SetSingleQuotation)
    Q_PROPERTY(TFountainColor* Symbol READ Symbol WRITE SetSymbol)
    Q_PROPERTY(TFountainColor* TagAttribute READ TagAttribute WRITE SetTagAttribute)
    Q_PROPERTY(TFountainColor* TagAttributeValue READ TagAttributeValue WRITE SetTagAttributeValue)
    Q_PROPERTY(TFountainColor* TagColor READ TagColor WRITE SetTagColor)
    Q_PROPERTY(TFountainColor* TagElement READ TagElement WRITE SetTagElement)
    Q_PROPERTY(TFountainColor* Constant READ Constant WRITE SetConstant)
    Q_PROPERTY(QStringList ConstantWordList READ ConstantWordListStrings WRITE SetConstantWordListStrings)
public:
    TPerlFountain(TCreateKey Key, QObject* Owner);
    ~TPerlFountain() override;

    // Colour setters copy the given colour.
    FOUNTAIN_COLOR_PROPERTY(Ampersand)
    FOUNTAIN_COLOR_PROPERTY(Ank)
    FOUNTAIN_COLOR_PROPERTY(BackQuotation)
    FOUNTAIN_COLOR_PROPERTY(Comment)
    FOUNTAIN_COLOR_PROPERTY(DBCS)
    FOUNTAIN_COLOR_PROPERTY(DoubleQuotation)
    FOUNTAIN_COLOR_PROPERTY(Here)
    FOUNTAIN_COLOR_PROPERTY(Int)
    FOUNTAIN_COLOR_PROPERTY(LiteralQuotation)
    FOUNTAIN_COLOR_PROPERTY(Pattern)
    FOUNTAIN_COLOR_PROPERTY(PerlVar)
    FOUNTAIN_COLOR_PROPERTY(SingleQuotation)
    FOUNTAIN_COLOR_PROPERTY(Symbol)
    FOUNTAIN_COLOR_PROPERTY(TagAttribute)
    FOUNTAIN_COLOR_PROPERTY(TagAttributeValue)
    FOUNTAIN_COLOR_PROPERTY(TagColor)
    FOUNTAIN_COLOR_PROPERTY(TagElement)
    FOUNTAIN_COLOR_PROPERTY(Constant)

    // Tags and entities inside here-documents are coloured; a change tells every editor.
    bool HereHtml() const { return FHereHtml; }
    void SetHereHtml(bool Value);

    // Built-in function names; the setter copies the list and tells every editor.
    TStringList* ConstantWordList() const { return FConstantWordList.get(); }
    void SetConstantWordList(const TStringList& Value) { AssignWordList(*this, *FConstantWordList, Value); }

    TFountainParserClass GetParserClass() const override;

protected:
    void Construct() override;
    void InitFileExtList() override;
    void InitOutLineWordList() override;
    void InitReserveWordList() override;
    // Makes every colour, then gives them their defaults.
    void CreateFountainColors() override;
    virtual void InitColorDefaults();
    virtual void InitConstantWordList();

private:
    QStringList ConstantWordListStrings() const { return ToStrings(*FConstantWordList); }
    void SetConstantWordListStrings(const QStringList& Value);

    std::unique_ptr<TFountainColor> FAmpersand, FAnk, FBackQuotation, FComment, FDBCS, FDoubleQuotation, FHere,
        FInt, FLiteralQuotation, FPattern, FPerlVar, FSingleQuotation, FSymbol, FTagAttribute, FTagAttributeValue,
        FTagColor, FTagElement, FConstant;
    std::unique_ptr<TStringList> FConstantWordList;
    bool FHereHtml = true;
};

class TPerlFountainParser : public TFountainParser {
public:
    explicit TPerlFountainParser(TFountain* Fountain);

    void InitMethodTable() override;
    // Only in code (element index 0).
    bool IsReserveWord() override;
    void CommentProc() override;
    void IntegerProc() override;
    // Also closes strings and operators (see the row state above).
    void SymbolProc() override;
    void SingleQuotationProc() override;
    void DoubleQuotationProc() override;
    void NextTokenProc() override;
    // A reserved word is kind 8, else a built-in function name kind 26, so that a word cut by a wrap
    // keeps its colour on the next row.
    void ClassifyToken(unsigned char& Kind) override;
    // Comments, single- and back-quoted strings, and a quoted attribute value inside a tag.
    void WrappedTokenSet(TKindSet& Set) override;
    void NewData(const char* Text, const TRowAttributeData& Data) override;
    // The framework's pass, with here-document ends, blank rows, the aux state and the data string,
    // and a double-quoted string ending at its line end.
    void UpdateRowAttributeData(int Index, const TRowAttributeStringList& Rows, TRowAttributeData& Data) override;
    // A here-document starts only where its "<<" is followed by a ";" that ends the line, and the rest of
    // that line is one token: a row of a line that may hold one (a "<<" in the row or in the rows before
    // it) reads on to the line's end, as far as kReadAheadReach bytes past the row.
    int RowsReadAhead(const TRowAttributeStringList& Rows, int Index) const override;
    // The framework's token, reclassified; the sub state takes its kind.
    unsigned char NextToken() override;
    TFountainColor* TokenToFountainColor() override;

    // The kinds of strings and operators, whose contents take their kind.
    virtual void ConstructKindSet(TKindSet& Set);
    // The terminator word of "<<" + Text.
    virtual std::string ExtractHereDocTerminator(const char* Text);
    virtual bool IsInHereDocTag() const;
    // The bracket that closes C, or C itself.
    virtual char ClosingDelimiter(char C) const;
    virtual void ReclassifyToken();
    virtual void AmpersandProc();
    virtual void LessThanProc();
    virtual void ArrayVarProc();
    virtual void BackQuoteProc();
    virtual void EscapeProc();
    virtual void ScalarVarProc();
    virtual void QuoteLikeProc();
    virtual void MatchProc();
    virtual void HashVarProc();
    virtual void SlashProc();
    virtual void SubstituteProc();
    virtual void EqualsProc();
    virtual void TagAttributeResumeProc();
    virtual void TagAttributeValueProc();
    virtual void TagElementResumeProc();
    virtual void GreaterThanProc();
    virtual void TransliterateProc();
    virtual void TransliterateYProc();
    // In code only, the token is a built-in function name.
    virtual bool IsConstantWord();
    virtual void WrappedConstantProc();

protected:
    TPerlFountain* const FScheme;
    // Opens an operator whose Length bytes from the scan position end at its opening delimiter.
    void OpenConstruct(int Length, unsigned char Kind);
    // "@" or "%" and the digits, or the name, after it; else a symbol.
    void SigilVarProc(unsigned char Kind);
    // From the scan position up to and with the next Quote, or to the row end.
    void QuotedToProc(char Quote, unsigned char Kind);
    // The shared entries of the token-resume table.
    void InitResumeEntries();
    // "&" and the identifier after it (and one single quote) as a plain word; else a symbol.
    void AmpersandWordProc();
    // A run of the given letters.
    void TakeLetters(std::string_view Letters);
    // The rest of a variable's name that a wrap cut.
    void VarRestProc();

private:
    // A "<<" (or a "<" that the wrap may part from the next) in row Index or in the rows of its line
    // before it, within kReadAheadReach bytes.
    static bool LineMayStartHereDoc(const TRowAttributeStringList& Rows, int Index);
    // The first row end at or after From (kept, so that a row of many "<<" is searched once).
    const char* RowEndFrom(const char* From);
    const char* FRowEndFrom = nullptr;
    const char* FRowEnd = nullptr;
    // What the row state needs of the latest token: its kind as scanned and as reclassified, and the aux
    // state and data string before it.
    bool FRowScanned = false;
    unsigned char FScannedKind = 0;
    unsigned char FLastKind = 0;
    // The current token is the rest of a listed word that the wrap cut: it keeps the word's colour
    // also where a string it lies in gives it the string's kind.
    bool FConstantRest = false;
    int FAuxBefore = 0;
    TDataString FDataBefore;
};
