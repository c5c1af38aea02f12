#pragma once
// A user colouring scheme, defined wholly by one ".kwd" file in the Keywords folder: keyword lists,
// line comments tied to a column or not, a pre-processor opening, quotation pairs and two kinds of
// prefixed variable names, besides brackets, mail addresses and URLs.
//
// The file is an INI text in Shift-JIS: [VERSION] IniVersion (absent is 1, written as 2), [SYOKI] EXT,
// ShortName, LongName, Sakiyomi and Case (version 2 on), and [Fountain] Fountain_c with the lines
// Fountain_d0... holding the scheme's component stream as hex. Files travel between users, so the body
// is read by the strict component-stream reader: a body it refuses leaves the scheme as it was.
#include "engine/Fountain.h"

// Token kinds of the user colouring.
namespace UserKinds {
inline constexpr unsigned char KindReserve2 = 34; // to KindReserve2 + 3 for lists 2 to 5
inline constexpr unsigned char KindQuoted = 38;
inline constexpr unsigned char KindWorker1 = 39;
inline constexpr unsigned char KindWorker2 = 40;
inline constexpr unsigned char KindPreProcessor = 60;
} // namespace UserKinds

class TSQLEFountain : public TFountain {
    Q_OBJECT
    Q_PROPERTY(TFountainColor* Ank READ Ank WRITE SetAnk)
    Q_PROPERTY(bool CaseSensitive READ CaseSensitive WRITE SetCaseSensitive)
    Q_PROPERTY(QColor CobolLineColor READ CobolLineColor WRITE SetCobolLineColor)
    Q_PROPERTY(TFountainColor* Comment READ Comment WRITE SetComment)
    Q_PROPERTY(TFountainColor* DBCS READ DBCS WRITE SetDBCS)
    Q_PROPERTY(TFountainColor* Int READ Int WRITE SetInt)
    Q_PROPERTY(TFountainColor* Mail READ Mail WRITE SetMail)
    Q_PROPERTY(bool PreComment READ PreComment WRITE SetPreComment)
    Q_PROPERTY(TFountainColor* PreProcesser READ PreProcesser WRITE SetPreProcesser)
    Q_PROPERTY(TFountainColor* Reserve2 READ Reserve2 WRITE SetReserve2)
    Q_PROPERTY(TFountainColor* Reserve3 READ Reserve3 WRITE SetReserve3)
    Q_PROPERTY(TFountainColor* Reserve4 READ Reserve4 WRITE SetReserve4)
    Q_PROPERTY(TFountainColor* Reserve5 READ Reserve5 WRITE SetReserve5)
    Q_PROPERTY(QStringList ReserveWordList2 READ ReserveWordList2Strings WRITE SetReserveWordList2Strings)
    Q_PROPERTY(QStringList ReserveWordList3 READ ReserveWordList3Strings WRITE SetReserveWordList3Strings)
    Q_PROPERTY(QStringList ReserveWordList4 READ ReserveWordList4Strings WRITE SetReserveWordList4Strings)
    Q_PROPERTY(QStringList ReserveWordList5 READ ReserveWordList5Strings WRITE SetReserveWordList5Strings)
    Q_PROPERTY(TFountainColor* SingleQuotation READ SingleQuotation WRITE SetSingleQuotation)
    Q_PROPERTY(TFountainColor* Symbol READ Symbol WRITE SetSymbol)
    Q_PROPERTY(TFountainColor* Url READ Url WRITE SetUrl)
    Q_PROPERTY(QStringList WorkerList1 READ WorkerList1Strings WRITE SetWorkerList1Strings)
    Q_PROPERTY(QStringList WorkerList2 READ WorkerList2Strings WRITE SetWorkerList2Strings)
    Q_PROPERTY(QByteArray LongName READ LongNameBytes WRITE SetLongNameBytes)
    Q_PROPERTY(bool BoolMail MEMBER BoolMail)
    Q_PROPERTY(bool BoolUrl MEMBER BoolUrl)
    Q_PROPERTY(QByteArray Commenter READ CommenterBytes WRITE SetCommenterBytes)
    Q_PROPERTY(QByteArray Commenter2 READ Commenter2Bytes WRITE SetCommenter2Bytes)
    Q_PROPERTY(QByteArray Commenter3 READ Commenter3Bytes WRITE SetCommenter3Bytes)
    Q_PROPERTY(int Commenter2Byte MEMBER Commenter2Byte)
    Q_PROPERTY(int Commenter3Byte MEMBER Commenter3Byte)
    Q_PROPERTY(int CommenterByte MEMBER CommenterByte)
    Q_PROPERTY(bool IniLoaded MEMBER IniLoaded)
    Q_PROPERTY(QString LongNameW READ LongNameW WRITE SetLongNameW)
    Q_PROPERTY(QByteArray PreProcesserStr READ PreProcesserStrBytes WRITE SetPreProcesserStrBytes)
    Q_PROPERTY(QByteArray Quotation READ Quotation1Bytes WRITE SetQuotation1Bytes)
    Q_PROPERTY(QByteArray Quotation2 READ Quotation2Bytes WRITE SetQuotation2Bytes)
    Q_PROPERTY(QByteArray Quotation3 READ Quotation3Bytes WRITE SetQuotation3Bytes)
    Q_PROPERTY(QByteArray Quotation4 READ Quotation4Bytes WRITE SetQuotation4Bytes)
    Q_PROPERTY(bool QuotationCRLF MEMBER QuotationCRLF1)
    Q_PROPERTY(bool QuotationCRLF2 MEMBER QuotationCRLF2)
    Q_PROPERTY(bool QuotationCRLF3 MEMBER QuotationCRLF3)
    Q_PROPERTY(bool QuotationCRLF4 MEMBER QuotationCRLF4)
    Q_PROPERTY(QByteArray QuotationRight READ QuotationRight1Bytes WRITE SetQuotationRight1Bytes)
    Q_PROPERTY(QByteArray QuotationRight2 READ QuotationRight2Bytes WRITE SetQuotationRight2Bytes)
    Q_PROPERTY(QByteArray QuotationRight3 READ QuotationRight3Bytes WRITE SetQuotationRight3Bytes)
    Q_PROPERTY(QByteArray QuotationRight4 READ QuotationRight4Bytes WRITE SetQuotationRight4Bytes)
    Q_PROPERTY(bool Sakiyomi MEMBER Sakiyomi)
    Q_PROPERTY(QByteArray ShortName READ ShortNameBytes WRITE SetShortNameBytes)
    Q_PROPERTY(bool ShowCobolLine MEMBER ShowCobolLine)
    Q_PROPERTY(TFountainColor* Work1 READ Work1 WRITE SetWork1)
    Q_PROPERTY(bool Work1Case MEMBER Work1Case)
    Q_PROPERTY(TFountainColor* Work2 READ Work2 WRITE SetWork2)
    Q_PROPERTY(bool Work2Case MEMBER Work2Case)
    Q_PROPERTY(QByteArray Worker1 MEMBER Worker1)
    Q_PROPERTY(QByteArray Worker2 MEMBER Worker2)
public:
    // Colour items, in the order they are made (Reserve is the engine's).
    enum TColorItem {
        cReserve2, cReserve3, cReserve4, cReserve5, cAnk, cComment, cDBCS, cInt, cSymbol, cUrl, cMail,
        cSingleQuotation, cWork1, cWork2, cPreProcesser, cColorCount
    };
    static constexpr int kQuotationPairs = 4;
    static constexpr int kCommenters = 3;

    TSQLEFountain(TCreateKey Key, QObject* Owner);
    ~TSQLEFountain() override;

    TFountainColor* Color(TColorItem Which) const { return FColors[Which].get(); }
    TFountainColor* Ank() const { return Color(cAnk); }
    void SetAnk(const TFountainColor* Value) { Color(cAnk)->Assign(Value); }
    TFountainColor* Comment() const { return Color(cComment); }
    void SetComment(const TFountainColor* Value) { Color(cComment)->Assign(Value); }
    TFountainColor* DBCS() const { return Color(cDBCS); }
    void SetDBCS(const TFountainColor* Value) { Color(cDBCS)->Assign(Value); }
    TFountainColor* Int() const { return Color(cInt); }
    void SetInt(const TFountainColor* Value) { Color(cInt)->Assign(Value); }
    TFountainColor* Mail() const { return Color(cMail); }
    void SetMail(const TFountainColor* Value) { Color(cMail)->Assign(Value); }
    TFountainColor* PreProcesser() const { return Color(cPreProcesser); }
    void SetPreProcesser(const TFountainColor* Value) { Color(cPreProcesser)->Assign(Value); }
    TFountainColor* Reserve2() const { return Color(cReserve2); }
    void SetReserve2(const TFountainColor* Value) { Color(cReserve2)->Assign(Value); }
    TFountainColor* Reserve3() const { return Color(cReserve3); }
    void SetReserve3(const TFountainColor* Value) { Color(cReserve3)->Assign(Value); }
    TFountainColor* Reserve4() const { return Color(cReserve4); }
    void SetReserve4(const TFountainColor* Value) { Color(cReserve4)->Assign(Value); }
    TFountainColor* Reserve5() const { return Color(cReserve5); }
    void SetReserve5(const TFountainColor* Value) { Color(cReserve5)->Assign(Value); }
    TFountainColor* SingleQuotation() const { return Color(cSingleQuotation); }
    void SetSingleQuotation(const TFountainColor* Value) { Color(cSingleQuotation)->Assign(Value); }
    TFountainColor* Symbol() const { return Color(cSymbol); }
    void SetSymbol(const TFountainColor* Value) { Color(cSymbol)->Assign(Value); }
    TFountainColor* Url() const { return Color(cUrl); }
    void SetUrl(const TFountainColor* Value) { Color(cUrl)->Assign(Value); }
    TFountainColor* Work1() const { return Color(cWork1); }
    void SetWork1(const TFountainColor* Value) { Color(cWork1)->Assign(Value); }
    TFountainColor* Work2() const { return Color(cWork2); }
    void SetWork2(const TFountainColor* Value) { Color(cWork2)->Assign(Value); }

    // Keyword lists 2 to 5 (Index 2 to 5; 1 is ReserveWordList) and the prefix lists 1 and 2.
    TStringList* ReserveWordListN(int Index) const { return FReserveLists.at(static_cast<std::size_t>(Index - 2)).get(); }
    TStringList* WorkerList(int Index) const { return FWorkerLists.at(static_cast<std::size_t>(Index - 1)).get(); }

    // The five keyword lists compare with case; setting it re-sorts them.
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);
    bool PreComment() const { return FPreComment; }
    void SetPreComment(bool Value) { FPreComment = Value; }
    QColor CobolLineColor() const { return FCobolLineColor; }
    void SetCobolLineColor(const QColor& Value) { FCobolLineColor = Value; }

    // The display name (short name + "用強調ファイル"), Shift-JIS; setting it sets LongNameW as well.
    const std::string& LongName() const { return FLongName; }
    void SetLongName(const std::string& Value);
    // The display name in UTF-16; LongName converted while none is set.
    QString LongNameW() const;
    void SetLongNameW(const QString& Value) { FLongNameW = Value; }

    // Line-comment openings 1 to 3 and the byte positions (from 1) they must start at; -1 anywhere.
    std::string Commenters[kCommenters];
    int CommenterByte = -1;
    int Commenter2Byte = -1;
    int Commenter3Byte = -1;
    int CommenterBytePos(int Index) const { return Index == 0 ? CommenterByte : Index == 1 ? Commenter2Byte : Commenter3Byte; }
    std::string PreProcesserStr;
    // Quotation pairs 1 to 4: openings, closings (empty: the opening again), and whether a pair may run
    // over line ends (the user dialog turns such a pair into a bracket item).
    std::string Quotations[kQuotationPairs];
    std::string QuotationRights[kQuotationPairs];
    bool QuotationCRLF1 = false, QuotationCRLF2 = false, QuotationCRLF3 = false, QuotationCRLF4 = false;
    std::string ShortName;
    bool BoolMail = true;
    bool BoolUrl = true;
    bool IniLoaded = false;
    bool Sakiyomi = false;
    bool ShowCobolLine = false;
    bool Work1Case = false;
    bool Work2Case = false;
    QByteArray Worker1;
    QByteArray Worker2;

    // Not stored: the file the scheme was read from (empty for a new one), the IniVersion read, and
    // whether the user dialog showed or made it.
    QString FilePath;
    int IniVersion = 0;
    bool Modified = false;

    // Text equals one of the four quotation openings (an empty text equals an empty opening).
    bool IsQuotationString(const std::string& Text) const;

    // The start-up read: the header, and the body too for a version-1 file or with Sakiyomi. False
    // when the body was refused.
    bool LoadIniHeader(const QString& FileName, const QString& Section, const QString& Name);
    // The body; IniLoaded becomes true when it was read (or there was none).
    bool ReadIni(const QString& FileName, const QString& Section, const QString& Name) override;
    // Version, header and body. Raises when the file cannot be written.
    void WriteIni(const QString& FileName, const QString& Section, const QString& Name) override;
    // The body from the scheme's own file; the Tag stays the scheme's.
    bool LoadUserFountainBody();

    TFountainParserClass GetParserClass() const override;

protected:
    void Construct() override;
    void CreateFountainColors() override;

private:
    void SetWords(TStringList& List, const QStringList& Value);
    static QByteArray Bytes(const std::string& Text) { return QByteArray::fromStdString(Text); }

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
    QByteArray LongNameBytes() const { return Bytes(FLongName); }
    void SetLongNameBytes(const QByteArray& V) { SetLongName(V.toStdString()); }
    QByteArray CommenterBytes() const { return Bytes(Commenters[0]); }
    void SetCommenterBytes(const QByteArray& V) { Commenters[0] = V.toStdString(); }
    QByteArray Commenter2Bytes() const { return Bytes(Commenters[1]); }
    void SetCommenter2Bytes(const QByteArray& V) { Commenters[1] = V.toStdString(); }
    QByteArray Commenter3Bytes() const { return Bytes(Commenters[2]); }
    void SetCommenter3Bytes(const QByteArray& V) { Commenters[2] = V.toStdString(); }
    QByteArray PreProcesserStrBytes() const { return Bytes(PreProcesserStr); }
    void SetPreProcesserStrBytes(const QByteArray& V) { PreProcesserStr = V.toStdString(); }
    QByteArray Quotation1Bytes() const { return Bytes(Quotations[0]); }
    void SetQuotation1Bytes(const QByteArray& V) { Quotations[0] = V.toStdString(); }
    QByteArray Quotation2Bytes() const { return Bytes(Quotations[1]); }
    void SetQuotation2Bytes(const QByteArray& V) { Quotations[1] = V.toStdString(); }
    QByteArray Quotation3Bytes() const { return Bytes(Quotations[2]); }
    void SetQuotation3Bytes(const QByteArray& V) { Quotations[2] = V.toStdString(); }
    QByteArray Quotation4Bytes() const { return Bytes(Quotations[3]); }
    void SetQuotation4Bytes(const QByteArray& V) { Quotations[3] = V.toStdString(); }
    QByteArray QuotationRight1Bytes() const { return Bytes(QuotationRights[0]); }
    void SetQuotationRight1Bytes(const QByteArray& V) { QuotationRights[0] = V.toStdString(); }
    QByteArray QuotationRight2Bytes() const { return Bytes(QuotationRights[1]); }
    void SetQuotationRight2Bytes(const QByteArray& V) { QuotationRights[1] = V.toStdString(); }
    QByteArray QuotationRight3Bytes() const { return Bytes(QuotationRights[2]); }
    void SetQuotationRight3Bytes(const QByteArray& V) { QuotationRights[2] = V.toStdString(); }
    QByteArray QuotationRight4Bytes() const { return Bytes(QuotationRights[3]); }
    void SetQuotationRight4Bytes(const QByteArray& V) { QuotationRights[3] = V.toStdString(); }
    QByteArray ShortNameBytes() const { return Bytes(ShortName); }
    void SetShortNameBytes(const QByteArray& V) { ShortName = V.toStdString(); }

    std::array<std::unique_ptr<TFountainColor>, cColorCount> FColors;
    std::array<std::unique_ptr<TStringList>, 4> FReserveLists;
    std::array<std::unique_ptr<TStringList>, 2> FWorkerLists;
    bool FCaseSensitive = false;
    bool FPreComment = true;
    QColor FCobolLineColor;
    std::string FLongName;
    QString FLongNameW;
};

class TSQLEFountainParser : public TFountainParser {
public:
    explicit TSQLEFountainParser(TFountain* Fountain);

    void InitMethodTable() override;
    // Only items with both sides open a bracket.
    bool IsBracketProc() override;
    // Brackets, mail, URLs, line comments, the pre-processor, quotations, prefixed variables, then the
    // table.
    void NextTokenProc() override;
    // The sub state remembers the kind of the row's last token.
    unsigned char NextToken() override;
    // A quotation carried over a wrapped row end takes its pair from the aux state.
    void NewData(const char* Text, const TRowAttributeData& Data) override;
    void UpdateRowAttributeData(int Index, const TRowAttributeStringList& Rows, TRowAttributeData& Data) override;
    void IdentProc() override;
    bool IsReserveWord() override;
    void ClassifyToken(unsigned char& Kind) override;
    void WrappedTokenSet(TKindSet& Set) override;
    TFountainColor* TokenToFountainColor() override;

    bool IsCommenter();
    bool IsCommenterAt(const std::string& Opening, int BytePos);
    bool IsPreProcesser();
    bool IsCommentAhead();
    bool IsQuotation();
    // Lists 2 to 5.
    bool IsReserveWordN(int Index);
    bool IsWorker1();
    bool IsWorker2();
    void PreProcesserProc();
    void QuotationProc();
    void ResumeReserve2();
    void ResumeReserve3();
    void ResumeReserve4();
    void ResumeReserve5();
    void Worker1Proc();
    void Worker2Proc();

private:
    // Opening stands at At and the current token starts where BytePos (from 1) wants it.
    bool CommentOpensAt(const char* At, const std::string& Opening, int BytePos) const;
    bool IsWorker(int Index, bool CaseSensitive);

    TSQLEFountain* const FScheme;
    int FQuotePair = 0;  // the pair of the open quotation, 1 to 4; 0 none
    int FTokenPair = 0;  // the pair the latest quotation token began with
};
