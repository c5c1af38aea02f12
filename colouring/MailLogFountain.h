#pragma once
// The colouring of mail texts and logs: quoted lines by their quote depth (up to four), URLs and mail
// addresses, half-width katakana and the vendor and user-defined characters of Shift-JIS, which a mail
// may not carry safely. Its colours are never kept in the registry; only the settings export carries
// them.
#include "engine/Fountain.h"
#include "colouring/SchemeKit.h"

namespace MailLogKinds {
inline constexpr unsigned char KindNumber = 60;
inline constexpr unsigned char KindQuote1 = 61; // to KindQuote1 + 3 for depths 2 to 4
inline constexpr unsigned char KindQuote4 = 64;
inline constexpr unsigned char KindQuote5 = 65;
} // namespace MailLogKinds

class TMailLogFountain : public TFountain {
    Q_OBJECT
    Q_PROPERTY(TFountainColor* Ank READ Ank WRITE SetAnk)
    Q_PROPERTY(TFountainColor* DBCS READ DBCS WRITE SetDBCS)
    Q_PROPERTY(TFountainColor* Int READ Int WRITE SetInt)
    Q_PROPERTY(TFountainColor* Str READ Str WRITE SetStr)
    Q_PROPERTY(TFountainColor* Symbol READ Symbol WRITE SetSymbol)
    Q_PROPERTY(TFountainColor* Mail READ Mail WRITE SetMail)
    Q_PROPERTY(TFountainColor* Url READ Url WRITE SetUrl)
    Q_PROPERTY(TFountainColor* Kana READ Kana WRITE SetKana)
    Q_PROPERTY(TFountainColor* PlatformDependent READ PlatformDependent WRITE SetPlatformDependent)
    Q_PROPERTY(TFountainColor* Response1 READ Response1 WRITE SetResponse1)
    Q_PROPERTY(TFountainColor* Response2 READ Response2 WRITE SetResponse2)
    Q_PROPERTY(TFountainColor* Response3 READ Response3 WRITE SetResponse3)
    Q_PROPERTY(TFountainColor* Response4 READ Response4 WRITE SetResponse4)
    Q_PROPERTY(TFountainColor* Response5 READ Response5 WRITE SetResponse5)
public:
    TMailLogFountain(TCreateKey Key, QObject* Owner);
    ~TMailLogFountain() override;

    // Colour setters copy the given colour.
    FOUNTAIN_COLOR_PROPERTY(Ank)
    FOUNTAIN_COLOR_PROPERTY(DBCS)
    FOUNTAIN_COLOR_PROPERTY(Int)
    FOUNTAIN_COLOR_PROPERTY(Str)
    FOUNTAIN_COLOR_PROPERTY(Symbol)
    FOUNTAIN_COLOR_PROPERTY(Mail)
    FOUNTAIN_COLOR_PROPERTY(Url)
    FOUNTAIN_COLOR_PROPERTY(Kana)
    FOUNTAIN_COLOR_PROPERTY(PlatformDependent)
    FOUNTAIN_COLOR_PROPERTY(Response1)
    FOUNTAIN_COLOR_PROPERTY(Response2)
    FOUNTAIN_COLOR_PROPERTY(Response3)
    FOUNTAIN_COLOR_PROPERTY(Response4)
    FOUNTAIN_COLOR_PROPERTY(Response5)

    TFountainParserClass GetParserClass() const override;

protected:
    void InitFileExtList() override;
    void CreateFountainColors() override;

private:
    std::unique_ptr<TFountainColor> FAnk, FDBCS, FInt, FStr, FSymbol, FMail, FUrl, FKana, FPlatformDependent,
        FResponse1, FResponse2, FResponse3, FResponse4, FResponse5;
};

// Final, so that the row update calls NextToken, and NextToken the token choice and the common
// handlers, directly rather than through the virtual table.
class TMailLogFountainParser final : public TFountainParser {
public:
    explicit TMailLogFountainParser(TFountain* Fountain);

    void InitMethodTable() override;
    // Brackets, URLs, mail addresses, then the table.
    void NextTokenProc() override;
    unsigned char NextToken() override;
    void UpdateRowAttributeData(int Index, const TRowAttributeStringList& Rows,
                                TRowAttributeData& Data) override;
    TFountainColor* TokenToFountainColor() override;

    // A ">" at the start of a row: the quote marks there give the depth, and the whole line takes it.
    virtual void QuoteLevelProc();

private:
    TMailLogFountain* const FScheme;
};
