#pragma once
// The SQL and PL/SQL colouring: block reserved words, SQL keywords, built-in functions and supplied
// package names, transaction words and data-manipulation verbs, identifiers with working-variable and
// parameter prefixes, comments, numbers, URLs and mail addresses, and HTML tags written inside the
// code. Its colours are also the base colours of other schemes and of the user schemes.
#include "engine/Fountain.h"
#include "colouring/SchemeKit.h"

// Token kinds of the SQL colouring.
namespace SQLKinds {
inline constexpr unsigned char KindConstantRest = 26; // the rest of a constant word cut by a wrap
inline constexpr unsigned char KindTagOpen = 28;      // "<"
inline constexpr unsigned char KindTagClose = 29;     // ">" closing a tag
inline constexpr unsigned char KindTagName = 30;      // element name, "/NAME", or ">" after "/"
inline constexpr unsigned char KindWorker1 = 39;
inline constexpr unsigned char KindWorker2 = 40;
inline constexpr unsigned char KindVerbRest = 60;
inline constexpr unsigned char KindCommitRest = 61;
inline constexpr unsigned char KindDMLRest = 62;
} // namespace SQLKinds

class TSQLFountain3 : public TFountain {
    Q_OBJECT
    Q_PROPERTY(TFountainColor* Ank READ Ank WRITE SetAnk)
    Q_PROPERTY(TFountainColor* Comment READ Comment WRITE SetComment)
    Q_PROPERTY(TFountainColor* DBCS READ DBCS WRITE SetDBCS)
    Q_PROPERTY(TFountainColor* Int READ Int WRITE SetInt)
    Q_PROPERTY(TFountainColor* Str READ Str WRITE SetStr)
    Q_PROPERTY(TFountainColor* Symbol READ Symbol WRITE SetSymbol)
    Q_PROPERTY(TFountainColor* Constant READ Constant WRITE SetConstant)
    Q_PROPERTY(TFountainColor* Verb READ Verb WRITE SetVerb)
    Q_PROPERTY(TFountainColor* Commit READ Commit WRITE SetCommit)
    Q_PROPERTY(TFountainColor* DML READ DML WRITE SetDML)
    Q_PROPERTY(QStringList ConstantWordList READ ConstantWordListStrings WRITE SetConstantWordListStrings)
    Q_PROPERTY(QStringList VerbWordList READ VerbWordListStrings WRITE SetVerbWordListStrings)
    Q_PROPERTY(QStringList CommitWordList READ CommitWordListStrings WRITE SetCommitWordListStrings)
    Q_PROPERTY(QStringList DMLWordList READ DMLWordListStrings WRITE SetDMLWordListStrings)
    Q_PROPERTY(TFountainColor* Url READ Url WRITE SetUrl)
    Q_PROPERTY(TFountainColor* Mail READ Mail WRITE SetMail)
    Q_PROPERTY(TFountainColor* TagAttribute READ TagAttribute WRITE SetTagAttribute)
    Q_PROPERTY(TFountainColor* TagAttributeValue READ TagAttributeValue WRITE SetTagAttributeValue)
    Q_PROPERTY(TFountainColor* TagColor READ TagColor WRITE SetTagColor)
    Q_PROPERTY(TFountainColor* TagElement READ TagElement WRITE SetTagElement)
    Q_PROPERTY(QByteArray Worker1 MEMBER Worker1)
    Q_PROPERTY(QByteArray Worker2 MEMBER Worker2)
    Q_PROPERTY(QStringList WorkerList1 READ WorkerList1Strings WRITE SetWorkerList1Strings)
    Q_PROPERTY(QStringList WorkerList2 READ WorkerList2Strings WRITE SetWorkerList2Strings)
    Q_PROPERTY(TFountainColor* Work1 READ Work1 WRITE SetWork1)
    Q_PROPERTY(TFountainColor* Work2 READ Work2 WRITE SetWork2)
    Q_PROPERTY(QStringList TagElementList READ TagElementListStrings WRITE SetTagElementListStrings)
    Q_PROPERTY(TFountainColor* HTMLTagColor READ HTMLTagColor WRITE SetHTMLTagColor)
    Q_PROPERTY(bool Delimitter READ Delimitter WRITE SetDelimitter)
    Q_PROPERTY(TFountainColor* DelimitterColor READ DelimitterColor WRITE SetDelimitterColor)
public:
    TSQLFountain3(TCreateKey Key, QObject* Owner);
    ~TSQLFountain3() override;

    // Colour setters copy the given colour.
    TFountainColor* Ank() const { return C(cAnk); }
    void SetAnk(const TFountainColor* Value) { C(cAnk)->Assign(Value); }
    TFountainColor* Comment() const { return C(cComment); }
    // Also recolours the comment bracket.
    void SetComment(const TFountainColor* Value);
    TFountainColor* DBCS() const { return C(cDBCS); }
    void SetDBCS(const TFountainColor* Value) { C(cDBCS)->Assign(Value); }
    TFountainColor* Int() const { return C(cInt); }
    void SetInt(const TFountainColor* Value) { C(cInt)->Assign(Value); }
    TFountainColor* Str() const { return C(cStr); }
    void SetStr(const TFountainColor* Value) { C(cStr)->Assign(Value); }
    TFountainColor* Symbol() const { return C(cSymbol); }
    void SetSymbol(const TFountainColor* Value) { C(cSymbol)->Assign(Value); }
    TFountainColor* Constant() const { return C(cConstant); }
    void SetConstant(const TFountainColor* Value) { C(cConstant)->Assign(Value); }
    TFountainColor* Verb() const { return C(cVerb); }
    void SetVerb(const TFountainColor* Value) { C(cVerb)->Assign(Value); }
    TFountainColor* Commit() const { return C(cCommit); }
    void SetCommit(const TFountainColor* Value) { C(cCommit)->Assign(Value); }
    TFountainColor* DML() const { return C(cDML); }
    void SetDML(const TFountainColor* Value) { C(cDML)->Assign(Value); }
    TFountainColor* Url() const { return C(cUrl); }
    void SetUrl(const TFountainColor* Value) { C(cUrl)->Assign(Value); }
    TFountainColor* Mail() const { return C(cMail); }
    void SetMail(const TFountainColor* Value) { C(cMail)->Assign(Value); }
    // Kept for the settings stream only: assignments are ignored.
    TFountainColor* TagAttribute() const { return C(cTagAttribute); }
    void SetTagAttribute(const TFountainColor*) {}
    TFountainColor* TagAttributeValue() const { return C(cTagAttributeValue); }
    void SetTagAttributeValue(const TFountainColor*) {}
    TFountainColor* TagColor() const { return C(cTagColor); }
    void SetTagColor(const TFountainColor* Value) { C(cTagColor)->Assign(Value); }
    TFountainColor* TagElement() const { return C(cTagElement); }
    void SetTagElement(const TFountainColor* Value) { C(cTagElement)->Assign(Value); }
    TFountainColor* Work1() const { return C(cWork1); }
    void SetWork1(const TFountainColor* Value) { C(cWork1)->Assign(Value); }
    TFountainColor* Work2() const { return C(cWork2); }
    void SetWork2(const TFountainColor* Value) { C(cWork2)->Assign(Value); }
    TFountainColor* HTMLTagColor() const { return C(cHTMLTagColor); }
    void SetHTMLTagColor(const TFountainColor* Value) { C(cHTMLTagColor)->Assign(Value); }
    TFountainColor* DelimitterColor() const { return C(cDelimitterColor); }
    // Also recolours the single-quote bracket.
    void SetDelimitterColor(const TFountainColor* Value);

    // The word lists; the setter copies the list and tells every editor.
    TStringList* ConstantWordList() const { return FConstantWordList.get(); }
    void SetConstantWordList(const TStringList& Value) { SetWords(*FConstantWordList, Value); }
    TStringList* VerbWordList() const { return FVerbWordList.get(); }
    TStringList* CommitWordList() const { return FCommitWordList.get(); }
    TStringList* DMLWordList() const { return FDMLWordList.get(); }
    // Prefixes of the two kinds of variable names.
    TStringList* WorkerList1() const { return FWorkerList1.get(); }
    TStringList* WorkerList2() const { return FWorkerList2.get(); }
    // HTML element names recognised inside tags.
    TStringList* TagElementList() const { return FTagElementList.get(); }

    // Stored only.
    QByteArray Worker1;
    QByteArray Worker2;

    // Single-quoted strings as a bracket of their own.
    bool Delimitter() const { return FDelimitter; }
    void SetDelimitter(bool Value);
    // The comment bracket in the Comment colour, then the single-quote bracket while Delimitter is set.
    void RebuildBrackets();
    void AddDelimitterBracket();

    TFountainParserClass GetParserClass() const override;
    // Every bracket item is a comment or a string.
    bool BracketIsComment(int BracketIndex) const override;

protected:
    void Construct() override;
    void InitFileExtList() override;
    void InitOutLineWordList() override;
    void InitBracketItems() override;
    void InitReserveWordList() override;
    void CreateFountainColors() override;
    // The scheme's own text colours keep their values when a template colour is applied.
    void ApplyColorProp(QObject* Instance, const QMetaProperty& PropInfo, TTypeKind Kind) override;
    virtual void InitConstantWordList();
    virtual void InitVerbWordList();
    virtual void InitCommitWordList();
    virtual void InitDMLWordList();
    virtual void InitTagElementList();

private:
    enum TColorItem {
        cAnk, cComment, cDBCS, cInt, cStr, cSymbol, cConstant, cVerb, cCommit, cDML, cUrl, cMail,
        cTagAttribute, cTagAttributeValue, cTagColor, cTagElement, cWork1, cWork2, cHTMLTagColor,
        cDelimitterColor, cColorCount
    };
    TFountainColor* C(TColorItem Which) const { return FColors[Which].get(); }
    void SetWords(TStringList& List, const TStringList& Value);
    void SetWordStrings(TStringList& List, const QStringList& Value);

    QStringList ConstantWordListStrings() const { return ToStrings(*FConstantWordList); }
    void SetConstantWordListStrings(const QStringList& V) { SetWordStrings(*FConstantWordList, V); }
    QStringList VerbWordListStrings() const { return ToStrings(*FVerbWordList); }
    void SetVerbWordListStrings(const QStringList& V) { SetWordStrings(*FVerbWordList, V); }
    QStringList CommitWordListStrings() const { return ToStrings(*FCommitWordList); }
    void SetCommitWordListStrings(const QStringList& V) { SetWordStrings(*FCommitWordList, V); }
    QStringList DMLWordListStrings() const { return ToStrings(*FDMLWordList); }
    void SetDMLWordListStrings(const QStringList& V) { SetWordStrings(*FDMLWordList, V); }
    QStringList WorkerList1Strings() const { return ToStrings(*FWorkerList1); }
    void SetWorkerList1Strings(const QStringList& V) { SetWordStrings(*FWorkerList1, V); }
    QStringList WorkerList2Strings() const { return ToStrings(*FWorkerList2); }
    void SetWorkerList2Strings(const QStringList& V) { SetWordStrings(*FWorkerList2, V); }
    QStringList TagElementListStrings() const { return ToStrings(*FTagElementList); }
    void SetTagElementListStrings(const QStringList& V) { SetWordStrings(*FTagElementList, V); }

    std::array<std::unique_ptr<TFountainColor>, cColorCount> FColors;
    std::unique_ptr<TStringList> FConstantWordList;
    std::unique_ptr<TStringList> FVerbWordList;
    std::unique_ptr<TStringList> FCommitWordList;
    std::unique_ptr<TStringList> FDMLWordList;
    std::unique_ptr<TStringList> FWorkerList1;
    std::unique_ptr<TStringList> FWorkerList2;
    std::unique_ptr<TStringList> FTagElementList;
    bool FDelimitter = false;
};

class TSQLFountain3Parser : public TFountainParser {
public:
    explicit TSQLFountain3Parser(TFountain* Fountain);

    void InitMethodTable() override;
    // Brackets, mail addresses, URLs, the two prefixed variable kinds, then the table.
    void NextTokenProc() override;
    // The framework's token, an identifier right after "<" made a tag name, then the sub state
    // remembers the kind.
    unsigned char NextToken() override;
    // A word cut by a wrap continues in the kind of the list whose colour it is painted in.
    void ClassifyToken(unsigned char& Kind) override;
    TFountainColor* TokenToFountainColor() override;

    bool IsConstantWord();
    bool IsVerbWord();
    bool IsCommitWord();
    bool IsDMLWord();
    bool IsTagElementWord();
    // Inside a tag: the previous token is a tag token, or a "<" is open.
    bool IsInTag() const;
    // A prefix of the list starts at the scan position (ASCII case folded): moves past it. Most bytes
    // begin no prefix, which their first-byte table tells at once.
    bool IsWorker1Prefix() { return FWorker1Starts.MayBegin(ScanPos) && TakePrefix(*FScheme->WorkerList1()); }
    bool IsWorker2Prefix() { return FWorker2Starts.MayBegin(ScanPos) && TakePrefix(*FScheme->WorkerList2()); }

    void Worker1Proc();
    void Worker2Proc();
    void WrappedConstantProc();
    void WrappedVerbProc();
    void WrappedCommitProc();
    void WrappedDMLProc();
    void MinusProc();
    void TagElementResumeProc();
    void GreaterThanProc();
    void LessThanProc();
    void SlashProc();
    void ReclassifyToken();
    void InitExtraMethods();
    // The framework's, and the first bytes of the worker prefixes.
    void NewData(const char* Text, const TRowAttributeData& Data) override;

private:
    // A prefix of Prefixes at the scan position: moves past it.
    bool TakePrefix(const TStringList& Prefixes);

    TSQLFountain3* const FScheme;
    TPrefixStarts FWorker1Starts;
    TPrefixStarts FWorker2Starts;
};
