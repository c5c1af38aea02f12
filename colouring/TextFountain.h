#pragma once
// The plain-text colouring: URLs and mail addresses, and reserved words when the user adds some. It
// is also the colouring of files that no other scheme claims.
#include "engine/Fountain.h"

class TTextFountain : public TFountain {
    Q_OBJECT
    Q_PROPERTY(TFountainColor* Mail READ Mail WRITE SetMail)
    Q_PROPERTY(TFountainColor* Url READ Url WRITE SetUrl)
public:
    TTextFountain(TCreateKey Key, QObject* Owner);
    ~TTextFountain() override;

    TFountainColor* Mail() const { return FMail.get(); }
    void SetMail(const TFountainColor* Value) { FMail->Assign(Value); }
    TFountainColor* Url() const { return FUrl.get(); }
    void SetUrl(const TFountainColor* Value) { FUrl->Assign(Value); }

    TFountainParserClass GetParserClass() const override;

protected:
    void InitFileExtList() override;
    void CreateFountainColors() override;

private:
    std::unique_ptr<TFountainColor> FMail;
    std::unique_ptr<TFountainColor> FUrl;
};

// Final, so that the row update calls NextToken, and NextToken the token choice and the common
// handlers, directly rather than through the virtual table.
class TTextFountainParser final : public TFountainParser {
public:
    using TFountainParser::TFountainParser;
    // Brackets, URLs, mail addresses, then the framework's table.
    void NextTokenProc() override;
    unsigned char NextToken() override;
    void UpdateRowAttributeData(int Index, const TRowAttributeStringList& Rows,
                                TRowAttributeData& Data) override;
    TFountainColor* TokenToFountainColor() override;
    // URLs, mail addresses and words end with their line; only a bracket region outlasts it.
    bool LinesStartFresh() const override;
};
