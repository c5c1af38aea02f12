#pragma once
// The PHP colouring: the PHP delimiters, four keyword lists (reserved words, language constructs,
// built-in function names, HTML element names), variables by prefix, comments, single-quoted strings,
// and the HTML around the code: tags, element and attribute names, HTML comments. The keyword lists
// apply everywhere in the page, inside and outside the code.
//
// Row state: the element index is 2 inside PHP code ("<?" to "?>") and 0 outside; the aux state is 1
// inside a tag or after "<?", 0 after a ">" that closes a tag, and -1 after a row whose last token
// starts in the next row (a wrap between tokens); the sub state is the kind of the last token.
#include "engine/Fountain.h"
#include "colouring/SchemeKit.h"

#include <array>

namespace PHPKinds {
inline constexpr unsigned char KindTagOpen = 28;        // "<"
inline constexpr unsigned char KindTagClose = 29;       // ">"
inline constexpr unsigned char KindTagElement = 30;     // the "/" of an end tag, or an element name
inline constexpr unsigned char KindTagAttribute = 31;
inline constexpr unsigned char KindTagEquals = 32;      // "=" after an attribute name
inline constexpr unsigned char KindTagValue = 33;       // resumed only
inline constexpr unsigned char KindReserve2 = 34;       // to 36 for lists 3 and 4
inline constexpr unsigned char KindReserve3 = 35;
inline constexpr unsigned char KindReserve4 = 36;
inline constexpr unsigned char KindDelimiter = 37;      // "<?", "<?php", "?>"
inline constexpr unsigned char KindQuotation = 38;
inline constexpr unsigned char KindWorker1 = 39;        // a variable
inline constexpr unsigned char KindWorker2 = 40;
inline constexpr int ElementPHP = 2;
} // namespace PHPKinds

class TPHPFountain : public TFountain {
    Q_OBJECT
    Q_PROPERTY(TFountainColor* Reserve2 READ Reserve2 WRITE SetReserve2)
    Q_PROPERTY(QStringList ReserveWordList2 READ ReserveWordList2Strings WRITE SetReserveWordList2Strings)
    Q_PROPERTY(TFountainColor* Reserve3 READ Reserve3 WRITE SetReserve3)
    Q_PROPERTY(QStringList ReserveWordList3 READ ReserveWordList3Strings WRITE SetReserveWordList3Strings)
    Q_PROPERTY(TFountainColor* Reserve4 READ Reserve4 WRITE SetReserve4)
    Q_PROPERTY(QStringList ReserveWordList4 READ ReserveWordList4Strings WRITE SetReserveWordList4Strings)
    Q_PROPERTY(TFountainColor* Reserve5 READ Reserve5 WRITE SetReserve5)
    Q_PROPERTY(QStringList ReserveWordList5 READ ReserveWordList5Strings WRITE SetReserveWordList5Strings)
    Q_PROPERTY(TFountainColor* Ank READ Ank WRITE SetAnk)
    Q_PROPERTY(TFountainColor* Comment READ Comment WRITE SetComment)
    Q_PROPERTY(TFountainColor* DBCS READ DBCS WRITE SetDBCS)
    Q_PROPERTY(TFountainColor* Int READ Int WRITE SetInt)
    Q_PROPERTY(TFountainColor* Symbol READ Symbol WRITE SetSymbol)
    Q_PROPERTY(TFountainColor* Url READ Url WRITE SetUrl)
    Q_PROPERTY(TFountainColor* Mail READ Mail WRITE SetMail)
    Q_PROPERTY(TFountainColor* SingleQuotation READ SingleQuotation WRITE SetSingleQuotation)
    Q_PROPERTY(QByteArray ShortName MEMBER ShortName)
    Q_PROPERTY(QByteArray LongName MEMBER LongName)
    Q_PROPERTY(QByteArray Commenter MEMBER Commenter)
    Q_PROPERTY(bool BoolUrl MEMBER BoolUrl)
    Q_PROPERTY(bool BoolMail MEMBER BoolMail)
    Q_PROPERTY(QByteArray Quotation MEMBER Quotation)
    Q_PROPERTY(QByteArray Worker1 MEMBER Worker1)
    Q_PROPERTY(QByteArray Worker2 MEMBER Worker2)
    Q_PROPERTY(QStringList WorkerList1 READ WorkerList1Strings WRITE SetWorkerList1Strings)
    Q_PROPERTY(QStringList WorkerList2 READ WorkerList2Strings WRITE SetWorkerList2Strings)
    Q_PROPERTY(TFountainColor* Work1 READ Work1 WRITE SetWork1)
    Q_PROPERTY(TFountainColor* Work2 READ Work2 WRITE SetWork2)
    Q_PROPERTY(bool QuotationCRLF MEMBER QuotationCRLF)
    Q_PROPERTY(TFountainColor* TagColor READ TagColor WRITE SetTagColor)
    Q_PROPERTY(TFountainColor* TagAttribute READ TagAttribute WRITE SetTagAttribute)
public:
    TPHPFountain(TCreateKey Key, QObject* Owner);
    ~TPHPFountain() override;

    // Colour setters copy the given colour.
    FOUNTAIN_COLOR_PROPERTY(Reserve2)
    FOUNTAIN_COLOR_PROPERTY(Reserve3)
    FOUNTAIN_COLOR_PROPERTY(Reserve4)
    FOUNTAIN_COLOR_PROPERTY(Reserve5)
    FOUNTAIN_COLOR_PROPERTY(Ank)
    FOUNTAIN_COLOR_PROPERTY(Comment)
    FOUNTAIN_COLOR_PROPERTY(DBCS)
    FOUNTAIN_COLOR_PROPERTY(Int)
    FOUNTAIN_COLOR_PROPERTY(Symbol)
    FOUNTAIN_COLOR_PROPERTY(Url)
    FOUNTAIN_COLOR_PROPERTY(Mail)
    FOUNTAIN_COLOR_PROPERTY(SingleQuotation)
    FOUNTAIN_COLOR_PROPERTY(Work1)
    FOUNTAIN_COLOR_PROPERTY(Work2)
    FOUNTAIN_COLOR_PROPERTY(TagColor)
    FOUNTAIN_COLOR_PROPERTY(TagAttribute)

    // Keyword lists 2 to 5 (Index 2 to 5; list 5 is stored but never consulted) and the prefix lists 1
    // and 2.
    TStringList* ReserveWordListN(int Index) const { return FReserveLists.at(static_cast<std::size_t>(Index - 2)).get(); }
    TStringList* WorkerList(int Index) const { return FWorkerLists.at(static_cast<std::size_t>(Index - 1)).get(); }

    // The text that starts a line comment in PHP code.
    QByteArray Commenter = "#";
    // When set, its first character delimits kind-38 strings.
    QByteArray Quotation;
    // Stored with the scheme; the scanner does not read them (URLs and mail addresses are always looked for).
    QByteArray ShortName;
    QByteArray LongName;
    QByteArray Worker1;
    QByteArray Worker2;
    bool BoolUrl = true;
    bool BoolMail = true;
    bool QuotationCRLF = false;

    TFountainParserClass GetParserClass() const override;
    // Both bracket items are comments.
    bool BracketIsComment(int BracketIndex) const override;

protected:
    void Construct() override;
    void InitFileExtList() override;
    void InitOutLineWordList() override;
    void CreateFountainColors() override;
    void InitBracketItems() override;
    void InitReserveWordList() override;
    virtual void InitReserveWordList2();
    virtual void InitReserveWordList3();
    virtual void InitReserveWordList4();

private:
    void SetWords(TStringList& List, const QStringList& Value);
    QStringList ReserveWordList2Strings() const { return ToStrings(*ReserveWordListN(2)); }
    void SetReserveWordList2Strings(const QStringList& V) { SetWords(*ReserveWordListN(2), V); }
    QStringList ReserveWordList3Strings() const { return ToStrings(*ReserveWordListN(3)); }
    void SetReserveWordList3Strings(const QStringList& V) { SetWords(*ReserveWordListN(3), V); }
    QStringList ReserveWordList4Strings() const { return ToStrings(*ReserveWordListN(4)); }
    void SetReserveWordList4Strings(const QStringList& V) { SetWords(*ReserveWordListN(4), V); }
    QStringList ReserveWordList5Strings() const { return ToStrings(*ReserveWordListN(5)); }
    void SetReserveWordList5Strings(const QStringList& V) { SetWords(*ReserveWordListN(5), V); }
    QStringList WorkerList1Strings() const { return ToStrings(*WorkerList(1)); }
    void SetWorkerList1Strings(const QStringList& V) { SetWords(*WorkerList(1), V); }
    QStringList WorkerList2Strings() const { return ToStrings(*WorkerList(2)); }
    void SetWorkerList2Strings(const QStringList& V) { SetWords(*WorkerList(2), V); }

    std::unique_ptr<TFountainColor> FReserve2, FReserve3, FReserve4, FReserve5, FAnk, FComment, FDBCS, FInt, FSymbol,
        FUrl, FMail, FSingleQuotation, FWork1, FWork2, FTagColor, FTagAttribute;
    std::array<std::unique_ptr<TStringList>, 4> FReserveLists;
    std::array<std::unique_ptr<TStringList>, 2> FWorkerLists;
};

class TPHPFountainParser : public TFountainParser {
public:
    explicit TPHPFountainParser(TFountain* Fountain);

    void InitMethodTable() override;
    // In PHP code: to the row end, or up to a "?>". Elsewhere a symbol.
    void CommentProc() override;
    // Double quotes are symbols.
    void DoubleQuotationProc() override { SymbolProc(); }
    // Brackets, mail addresses, variables, URLs, line comments, quotations, then the table.
    void NextTokenProc() override;
    void ClassifyToken(unsigned char& Kind) override;
    void WrappedTokenSet(TKindSet& Set) override;
    // None: a line comment in PHP code ends at a "?>", so a row inside one is scanned like any other.
    void LineEndTokenSet(TKindSet& Set) override { Set.reset(); }
    // Carries the aux state as the element index is carried.
    void UpdateRowAttributeData(int Index, const TRowAttributeStringList& Rows, TRowAttributeData& Data) override;
    // The framework's, then ReclassifyToken; the sub state keeps the kind.
    unsigned char NextToken() override;
    TFountainColor* TokenToFountainColor() override;

    virtual bool IsCommenter();
    virtual bool IsQuotation();
    virtual bool IsReserve2Word();
    virtual bool IsReserve3Word();
    virtual bool IsReserve4Word();
    virtual bool IsWorker1();
    virtual bool IsWorker2();
    virtual void QuestionProc();
    virtual void QuotationProc();
    virtual void Reserve2ResumeProc();
    virtual void Reserve3ResumeProc();
    virtual void Reserve4ResumeProc();
    virtual void Reserve5ResumeProc();
    virtual void SlashProc();
    virtual void EqualsProc();
    virtual void TagAttributeResumeProc();
    virtual void TagAttributeValueProc();
    virtual void TagElementResumeProc();
    virtual void GreaterThanProc();
    virtual void LessThanProc();
    virtual void ReclassifyToken();
    virtual void Worker1Proc();
    virtual void Worker2Proc();
    // The framework's, and the first bytes of the worker prefixes.
    void NewData(const char* Text, const TRowAttributeData& Data) override;

private:
    // The byte before the scan position in the row; 0 at the row's start.
    // The byte before the scan position; at the start of a row that a wrap began, the last byte of the row
    // before when the row update kept it (a "=" or "-" that a ">" after it makes an operator with).
    char Before() const { return ScanPos > TextStart ? ScanPos[-1] : DataString.empty() ? '\0' : DataString.str()[0]; }

    TPHPFountain* const FScheme;
    // While a row's state is computed: the row's length and the aux state it hands on.
    int FRowLength = -1;
    int FOutAux = 0;
    TPrefixStarts FWorker1Starts;
    TPrefixStarts FWorker2Starts;
};
