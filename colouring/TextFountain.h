#pragma once
// The plain-text colouring: URLs and mail addresses, and reserved words when the user adds some. It
// is also the colouring of files that no other scheme claims.
#include "Fountain.h"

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

class TTextFountainParser : public TFountainParser {
public:
    using TFountainParser::TFountainParser;
    // Brackets, URLs, mail addresses, then the framework's table.
    // Final, so that NextToken calls it directly.
    void NextTokenProc() final;
    unsigned char NextToken() override;
    TFountainColor* TokenToFountainColor() override;
};
