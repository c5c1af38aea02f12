#pragma once
// The default colouring: the scheme every editor has when no language scheme is assigned. It colours
// identifiers, numbers, double-byte text, URLs, mail addresses, one kind of line comment, one kind of
// quoted string, control-code notations ("#12", "#$1F") and hex numbers with a chosen prefix.
#include "engine/Fountain.h"

#include <array>

class TEditorColor : public TFountainColor {
    Q_OBJECT
public:
    using TFountainColor::TFountainColor;
};

// The colours of the default colouring. Reserve is the scheme's own Reserve colour; the other ten are
// owned here. Any change reaches the scheme's change list.
class TEditorColors : public TNotifyPersistent {
    Q_OBJECT
    Q_PROPERTY(TEditorColor* Ank READ Ank WRITE SetAnk)
    Q_PROPERTY(TEditorColor* Comment READ Comment WRITE SetComment)
    Q_PROPERTY(TEditorColor* DBCS READ DBCS WRITE SetDBCS)
    Q_PROPERTY(TEditorColor* Hit READ Hit WRITE SetHit)
    Q_PROPERTY(TEditorColor* Int READ Int WRITE SetInt)
    Q_PROPERTY(TEditorColor* Mail READ Mail WRITE SetMail)
    Q_PROPERTY(TFountainColor* Reserve READ Reserve WRITE SetReserve)
    Q_PROPERTY(TEditorColor* Select READ Select WRITE SetSelect)
    Q_PROPERTY(TEditorColor* Str READ Str WRITE SetStr)
    Q_PROPERTY(TEditorColor* Symbol READ Symbol WRITE SetSymbol)
    Q_PROPERTY(TEditorColor* Url READ Url WRITE SetUrl)
public:
    explicit TEditorColors(TFountain* Fountain);
    ~TEditorColors() override;

    // Setting a colour assigns it.
    TEditorColor* Ank() const { return Own(cAnk); } // identifiers
    void SetAnk(const TFountainColor* Value) { Own(cAnk)->Assign(Value); }
    TEditorColor* Comment() const { return Own(cComment); } // line comments
    void SetComment(const TFountainColor* Value) { Own(cComment)->Assign(Value); }
    TEditorColor* DBCS() const { return Own(cDBCS); } // double-byte and half-width kana text
    void SetDBCS(const TFountainColor* Value) { Own(cDBCS)->Assign(Value); }
    TEditorColor* Hit() const { return Own(cHit); } // the editor's search hit
    void SetHit(const TFountainColor* Value) { Own(cHit)->Assign(Value); }
    TEditorColor* Int() const { return Own(cInt); } // numbers and prefixed hex numbers
    void SetInt(const TFountainColor* Value) { Own(cInt)->Assign(Value); }
    TEditorColor* Mail() const { return Own(cMail); }
    void SetMail(const TFountainColor* Value) { Own(cMail)->Assign(Value); }
    TFountainColor* Reserve() const { return FFountain->Reserve(); }
    void SetReserve(const TFountainColor* Value) { FFountain->Reserve()->Assign(Value); }
    TEditorColor* Select() const { return Own(cSelect); } // the editor's selection
    void SetSelect(const TFountainColor* Value) { Own(cSelect)->Assign(Value); }
    TEditorColor* Str() const { return Own(cStr); } // quoted strings and control codes
    void SetStr(const TFountainColor* Value) { Own(cStr)->Assign(Value); }
    TEditorColor* Symbol() const { return Own(cSymbol); } // one-character symbols
    void SetSymbol(const TFountainColor* Value) { Own(cSymbol)->Assign(Value); }
    TEditorColor* Url() const { return Own(cUrl); }
    void SetUrl(const TFountainColor* Value) { Own(cUrl)->Assign(Value); }

    // Assigns every colour of another TEditorColors inside one update: one change, also when an
    // assignment fails.
    virtual void Assign(const QObject* Source);

private:
    enum TOwnColor { cAnk, cComment, cDBCS, cHit, cInt, cMail, cSelect, cStr, cSymbol, cUrl, cOwnCount };
    TEditorColor* Own(TOwnColor Which) const { return FColors[Which].get(); }

    TFountain* FFountain;
    std::array<std::unique_ptr<TEditorColor>, cOwnCount> FColors;
};

// Bracket items whose colour parts can be set all at once.
class TEditorBracketCollection : public TFountainBracketCollection {
    Q_OBJECT
public:
    using TFountainBracketCollection::TFountainBracketCollection;

    // Each sets that part of every item's colour inside one update.
    void SetAllBkColor(const QColor& Value);
    void SetAllColor(const QColor& Value);
    void SetAllStyle(TFountainColor::TFontStyles Value);

private:
    template <class Set> void SetAll(Set&& set);
};

class TEditorFountain : public TFountain {
    Q_OBJECT
    Q_PROPERTY(TEditorColors* Colors READ Colors WRITE SetColors)
    Q_PROPERTY(QByteArray Commenter READ CommenterBytes WRITE SetCommenterBytes)
    Q_PROPERTY(bool ControlCode MEMBER ControlCode)
    Q_PROPERTY(QByteArray HexPrefix READ HexPrefixBytes WRITE SetHexPrefixBytes)
    Q_PROPERTY(bool Mail MEMBER Mail)
    Q_PROPERTY(QByteArray Quotation READ QuotationBytes WRITE SetQuotationBytes)
    Q_PROPERTY(bool Url MEMBER Url)
public:
    TEditorFountain(TCreateKey Key, QObject* Owner);
    ~TEditorFountain() override;

    TEditorColors* Colors() const { return FColors.get(); }
    void SetColors(const TEditorColors* Value) { FColors->Assign(Value); }

    // Starts a comment to the end of the row (";", "//"); compared byte for byte.
    std::string Commenter;
    // "#" with decimal digits and "#$" with hex digits are control codes.
    bool ControlCode = false;
    // Starts a hex number ("$", "0x"); compared without regard to ASCII case.
    std::string HexPrefix;
    bool Mail = false;
    // Its first character delimits strings; a doubled delimiter stands for itself.
    std::string Quotation;
    bool Url = false;

    TFountainParserClass GetParserClass() const override;

    // Set that part of every colour at once, Select and Hit excepted; the editors hear of it once.
    void SetAllBkColor(const QColor& Value);
    void SetAllColor(const QColor& Value);
    void SetAllStyle(TFountainColor::TFontStyles Value);

protected:
    void Construct() override;
    std::unique_ptr<TFountainBracketCollection> CreateBrackets() override;
    // Leaves the selection and search-hit colours alone.
    void ApplyColorProp(QObject* Instance, const QMetaProperty& PropInfo, TTypeKind Kind) override;
    // A new colour set whose Reserve is this scheme's, telling the change list of its changes.
    std::unique_ptr<TEditorColors> CreateEditorColors();

private:
    void SetAll(const TFountainColor& Template, unsigned char Flags);
    QByteArray CommenterBytes() const { return QByteArray::fromStdString(Commenter); }
    void SetCommenterBytes(const QByteArray& Value) { Commenter = Value.toStdString(); }
    QByteArray HexPrefixBytes() const { return QByteArray::fromStdString(HexPrefix); }
    void SetHexPrefixBytes(const QByteArray& Value) { HexPrefix = Value.toStdString(); }
    QByteArray QuotationBytes() const { return QByteArray::fromStdString(Quotation); }
    void SetQuotationBytes(const QByteArray& Value) { Quotation = Value.toStdString(); }

    std::unique_ptr<TEditorColors> FColors;
};
