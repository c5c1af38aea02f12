#pragma once
// The Ruby colouring: reserved words and the user's own keywords, global, instance and class
// variables, constants, symbols, the names after def, class and module, strings and percent literals,
// regular expressions, here-documents, comments and =begin blocks.
//
// The row state means:
//   element index  0 code, 1 inside an =begin block, 2 the name after def comes next, 3 the name after
//                  class or module comes next, 4 inside a here-document ("<<WORD"), 5 inside one whose
//                  terminator may be indented ("<<-WORD"), 6 and 7 the same two at a comment that
//                  interrupts a here-document line, 10 and up inside a string, percent literal or
//                  regular expression whose closing delimiter it is;
//   sub state      the kind of the last token; 67 or 69 when the row before wrapped on a backslash
//                  inside a string or regular expression;
//   data string    the open here-document's terminator.
#include "engine/Fountain.h"
#include "engine/NotifyPersistent.h"
#include "colouring/SchemeKit.h"

namespace RubyKinds {
inline constexpr unsigned char KindConstant = 26;
inline constexpr unsigned char KindGlobalVar = 60;
inline constexpr unsigned char KindClassVar = 61;
inline constexpr unsigned char KindInstanceVar = 62;
inline constexpr unsigned char KindRubySymbol = 63;
inline constexpr unsigned char KindDefName = 64;
inline constexpr unsigned char KindClassName = 65;
inline constexpr unsigned char KindString = 66;
inline constexpr unsigned char KindStringEscaped = 67; // sub state: the row before ended on a backslash
inline constexpr unsigned char KindRegexp = 68;
inline constexpr unsigned char KindRegexpEscaped = 69;
inline constexpr unsigned char KindHereDoc = 70;
inline constexpr unsigned char KindUserKeyWord = 71;
} // namespace RubyKinds

namespace RubyElements {
inline constexpr int Code = 0;
inline constexpr int BeginComment = 1;
inline constexpr int DefName = 2;
inline constexpr int ClassName = 3;
inline constexpr int HereDoc = 4;
inline constexpr int IndentedHereDoc = 5;
inline constexpr int HereDocComment = 6;
inline constexpr int IndentedHereDocComment = 7;
inline constexpr int FirstDelimiter = 10;
} // namespace RubyElements

// Two switches of the Ruby scanner. Nothing sets them; assigning one option object to another copies
// them and reports a change.
class TRubyFountainConfig : public TNotifyPersistent {
    Q_OBJECT
public:
    using TNotifyPersistent::TNotifyPersistent;
    void Assign(const TRubyFountainConfig& Source);

    bool NestedString = false;
    bool NestedRegexp = false;
};

class TRubyFountain : public TFountain {
    Q_OBJECT
    Q_PROPERTY(TFountainColor* Ank READ Ank WRITE SetAnk)
    Q_PROPERTY(TFountainColor* Comment READ Comment WRITE SetComment)
    Q_PROPERTY(TFountainColor* Int READ Int WRITE SetInt)
    Q_PROPERTY(TFountainColor* Str READ Str WRITE SetStr)
    Q_PROPERTY(TFountainColor* Symbol READ Symbol WRITE SetSymbol)
    Q_PROPERTY(TFountainColor* GlobalVar READ GlobalVar WRITE SetGlobalVar)
    Q_PROPERTY(TFountainColor* InstanceVar READ InstanceVar WRITE SetInstanceVar)
    Q_PROPERTY(TFountainColor* ClassVar READ ClassVar WRITE SetClassVar)
    Q_PROPERTY(TFountainColor* Constant READ Constant WRITE SetConstant)
    Q_PROPERTY(TFountainColor* RubySymbol READ RubySymbol WRITE SetRubySymbol)
    Q_PROPERTY(TFountainColor* Regexp READ Regexp WRITE SetRegexp)
    Q_PROPERTY(TFountainColor* Definition READ Definition WRITE SetDefinition)
    Q_PROPERTY(TFountainColor* UserKeyWord READ UserKeyWord WRITE SetUserKeyWord)
    Q_PROPERTY(QStringList UserKeyWordList READ UserKeyWordListStrings WRITE SetUserKeyWordListStrings)
public:
    TRubyFountain(TCreateKey Key, QObject* Owner);
    ~TRubyFountain() override;

    // Colour setters copy the given colour.
    FOUNTAIN_COLOR_PROPERTY(Ank)
    FOUNTAIN_COLOR_PROPERTY(Comment)
    FOUNTAIN_COLOR_PROPERTY(Int)
    FOUNTAIN_COLOR_PROPERTY(Str)
    FOUNTAIN_COLOR_PROPERTY(Symbol)
    FOUNTAIN_COLOR_PROPERTY(GlobalVar)
    FOUNTAIN_COLOR_PROPERTY(InstanceVar)
    FOUNTAIN_COLOR_PROPERTY(ClassVar)
    FOUNTAIN_COLOR_PROPERTY(Constant)
    FOUNTAIN_COLOR_PROPERTY(RubySymbol)
    FOUNTAIN_COLOR_PROPERTY(Regexp)
    FOUNTAIN_COLOR_PROPERTY(Definition)
    FOUNTAIN_COLOR_PROPERTY(UserKeyWord)

    // The user's keywords: sorted without regard to case, duplicates kept. The setter copies the list.
    TStringList* UserKeyWordList() const { return FUserKeyWordList.get(); }
    void SetUserKeyWordList(const TStringList& Value) { FUserKeyWordList->Assign(Value); }

    // The scanner's switches; their changes reach every editor.

    TFountainParserClass GetParserClass() const override;

protected:
    void Construct() override;
    void InitFileExtList() override;
    void InitOutLineWordList() override;
    void InitReserveWordList() override;
    void CreateFountainColors() override;
    virtual void InitUserKeyWordList();

private:
    QStringList UserKeyWordListStrings() const { return ToStrings(*FUserKeyWordList); }
    void SetUserKeyWordListStrings(const QStringList& Value);

    std::unique_ptr<TFountainColor> FAnk, FComment, FInt, FStr, FSymbol, FGlobalVar, FInstanceVar, FClassVar,
        FConstant, FRubySymbol, FRegexp, FDefinition, FUserKeyWord;
    std::unique_ptr<TStringList> FUserKeyWordList;
    std::unique_ptr<TRubyFountainConfig> FConfig;
};

// Whether a list sorted without regard to case holds Word with regard to case: the words equal to it
// but for case lie together, so the search looks at each of them.
bool ListHoldsWithCase(const TStringList& List, const std::string& Word);

class TRubyFountainParser : public TFountainParser {
public:
    explicit TRubyFountainParser(TFountain* Fountain);

    void InitMethodTable() override;
    // In code only, compared with regard to case.
    bool IsReserveWord() override;
    // Constants, and "def", "class" and "module" with the name after them.
    void IdentProc() override;
    // The handler of the element index.
    void NextTokenProc() override;
    // A reserved word is kind 8, else a user keyword 71, as they are painted.
    void ClassifyToken(unsigned char& Kind) override;
    void WrappedTokenSet(TKindSet& Set) override;
    // Here-document ends, the terminator carried, and strings and regular expressions cut by a wrap.
    void UpdateRowAttributeData(int Index, const TRowAttributeStringList& Rows, TRowAttributeData& Data) override;
    // A row with "<<" in it (or a "<" that the wrap may part from the next) reads on to its line's end, as
    // far as kReadAheadReach bytes past the row, so that a here-document's word cut by the wrap is whole.
    int RowsReadAhead(const TRowAttributeStringList& Rows, int Index) const override;
    void NewData(const char* Text, const TRowAttributeData& Data) override;
    unsigned char NextToken() override;
    TFountainColor* TokenToFountainColor() override;

    virtual void SingleQuoteProc();
    virtual void DoubleQuoteProc();
    virtual void HereDocProc();
    virtual void WrappedUserKeyWordProc();
    virtual void SharpProc();
    virtual void AtProc();
    virtual void GlobalVarProc();
    virtual void ColonProc();
    virtual void BeginCommentProc();
    virtual void RubySlashProc();
    virtual void PercentProc();
    virtual void OpenLiteralProc();
    virtual void StringBodyProc();
    virtual void RegexpBodyProc();
    virtual void InstanceVarProc();
    virtual void ClassVarProc();
    virtual void ConstantProc();
    virtual void BeginCommentBodyProc();
    virtual void HereDocBodyProc();
    virtual void HereDocCommentProc();
    virtual void DefNameProc();
    virtual void ClassNameProc();
    virtual void PlainTokenProc();
    // In code only, the token is one of the user's keywords (with regard to case).
    virtual bool IsUserKeyWord();

    // Handlers by element index, then by the sub states 66 to 69.
    std::array<TProc, 260> ElementTable{};

protected:
    TRubyFountain* const FScheme;

private:
    // Word stands at the scan position, with regard to case, before a word boundary: moves past it.
    bool MatchWord(std::string_view Word);
    // Opens a literal closed by Delimiter (Skip bytes from the scan position open it).
    void OpenLiteral(char Delimiter, int Skip);
    // The body of a string or regular expression: Escaped is the sub state of a row that starts escaped.
    void LiteralBodyProc(unsigned char Kind, unsigned char Escaped);
    // A run of the characters of a symbol or a name after def.
    void TakeOperatorName();

    char FClosingDelimiter = 0;
    // The framework scanned the row (it leaves a row inside a comment from the row before alone).
    bool FRowScanned = false;
    // The backslash of the latest escape in a literal, to tell whether a wrap cuts an escape.
    const char* FEscapeAt = nullptr;
    // The closing delimiter of the latest literal, to tell whether a wrap cuts only a regexp's options.
    const char* FClosedAt = nullptr;
};
