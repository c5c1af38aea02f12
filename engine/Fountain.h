#pragma once
// A colouring scheme: the colours, bracketed regions, reserved words, file extensions and outline
// patterns of one language, a few view settings kept for the main window, and the class of its token
// scanner. One scheme serves any number of editors; every change reaches them through its change
// list. A scheme is stored and read back whole as a component stream.
#include "engine/FountainBrackets.h"
#include "engine/FountainColor.h"
#include "engine/FountainParser.h"
#include "engine/PublishedProps.h"
#include "engine/StoreComponent.h"
#include "platform/TStringList.h"

#include <QFont>
#include <QStringList>
#include <memory>

// A component with a list of file extensions (".php"): sorted, without duplicates, case-blind.
//
// Components of this family are made in two steps, so that a descendant's overrides take part in the
// making: make them with Create<T>, never directly.
class TFileExtComponent : public TStoreComponent {
    Q_OBJECT
    Q_PROPERTY(QStringList FileExtList READ FileExtListStrings WRITE SetFileExtListStrings)
protected:
    // Only Create makes the key, so only Create makes components of this family.
    class TCreateKey {
        friend class TFileExtComponent;
        TCreateKey() = default;
    };

public:
    TFileExtComponent(TCreateKey, QObject* Owner) : TStoreComponent(Owner) {}
    ~TFileExtComponent() override;

    // A new component of class T, owned by Owner (by the caller when Owner is null).
    template <class T> static T* Create(QObject* Owner = nullptr) {
        T* component = new T(TCreateKey(), Owner);
        static_cast<TFileExtComponent*>(component)->Construct();
        return component;
    }

    TStringList* FileExtList() const { return FFileExtList.get(); }
    // Replaces the items by those of Value.
    virtual void SetFileExtList(const TStringList& Value);
    // False for an empty list; otherwise whether the list holds Ext, compared without regard to case.
    virtual bool HasFileExt(const std::string& Ext) const;

protected:
    // The making after the constructor: a descendant calls the inherited one first, then adds its own.
    virtual void Construct();
    // A new sorted, duplicate-ignoring, case-blind list.
    virtual std::unique_ptr<TStringList> CreateFileExtList();
    // A descendant adds its default extensions.
    virtual void InitFileExtList() {}

    // Shift-JIS string lists as the wide lists of the component stream.
    static QStringList ToStrings(const TStringList& List);
    static void FromStrings(const QStringList& Strings, TStringList& List);

private:
    QStringList FileExtListStrings() const { return ToStrings(*FFileExtList); }
    void SetFileExtListStrings(const QStringList& Value);

    std::unique_ptr<TStringList> FFileExtList;
};

class TFountain : public TFileExtComponent {
    Q_OBJECT
    Q_PROPERTY(TFountainBracketCollection* Brackets READ Brackets WRITE SetBrackets)
    Q_PROPERTY(TFountainColor* Reserve READ Reserve WRITE SetReserve)
    Q_PROPERTY(QStringList ReserveWordList READ ReserveWordListStrings WRITE SetReserveWordListStrings)
    Q_PROPERTY(bool HTMLMenuFlag READ GetHTMLMenuFlag WRITE SetHTMLMenuFlag)
    Q_PROPERTY(QFont ViewFont READ ViewFont WRITE SetViewFont)
    Q_PROPERTY(bool OrgFont MEMBER OrgFont)
    Q_PROPERTY(bool OrgEditor MEMBER OrgEditor)
    Q_PROPERTY(int TabCount MEMBER TabCount)
    Q_PROPERTY(QColor BackColor MEMBER BackColor)
    Q_PROPERTY(bool OrgWrap MEMBER OrgWrap)
    Q_PROPERTY(int AutoWrap MEMBER AutoWrap)
    Q_PROPERTY(QStringList OutLineWordList READ OutLineWordListStrings WRITE SetOutLineWordListStrings)
public:
    TFountain(TCreateKey Key, QObject* Owner);
    ~TFountain() override;

    // Every attached editor registers a handler here; each hears of every change with the scheme as
    // sender.
    TNotifyEventList* ChangeList() const { return FChangeList.get(); }

    TFountainBracketCollection* Brackets() const { return FBrackets.get(); }
    void SetBrackets(const TFountainBracketCollection* Value) { FBrackets->Assign(Value); }
    // The colour of reserved words.
    TFountainColor* Reserve() const { return FReserve.get(); }
    void SetReserve(const TFountainColor* Value) { FReserve->Assign(Value); }
    // Reserved words. Adding to the list itself tells nobody; the setter tells every editor.
    TStringList* ReserveWordList() const { return FReserveWordList.get(); }
    void SetReserveWordList(const TStringList& Value);
    // Regular expressions that mark outline lines ("^(\[.+\])"); the setter tells every editor.
    TStringList* OutLineWordList() const { return FOutLineWordList.get(); }
    void SetOutLineWordList(const TStringList& Value);
    virtual bool GetHTMLMenuFlag() const { return FHTMLMenuFlag; }
    void SetHTMLMenuFlag(bool Value) { FHTMLMenuFlag = Value; }
    const QFont& ViewFont() const { return FViewFont; }
    void SetViewFont(const QFont& Value) { FViewFont = Value; }

    // View settings the main window keeps with the scheme; the engine only stores them.
    bool OrgFont = false;
    bool OrgEditor = false;
    int TabCount = 4;
    QColor BackColor = QColor(0xFF, 0xFF, 0xFF);
    bool OrgWrap = false;
    int AutoWrap = 0;
    // Two numbers kept with the scheme but not stored; the second tells a reader outside the colouring
    // what kind of scheme it has (2 for C and C++, 1 for INI files, 0 otherwise).
    int ExtraValue = 0;
    int SchemeMark = 0;

    // The parser class of the scheme.
    virtual TFountainParserClass GetParserClass() const = 0;
    // A new parser for this scheme; the caller frees it before the scheme goes.
    std::unique_ptr<TFountainParser> CreateParser();

    // Whether any colour reached through Root's published properties (bracket items included) is
    // italic: the editor then draws token by token.
    bool HasItalicStyle(QObject* Root);
    // The document editor indents on Enter only when the scheme answers true.
    virtual bool SmartIndentEnabled() const { return true; }
    // Whether the bracket item is a comment.
    virtual bool BracketIsComment(int BracketIndex) const;

    // Colour flags of ApplyColorToProps.
    static constexpr unsigned char kApplyBkColor = 1;
    static constexpr unsigned char kApplyColor = 2;
    static constexpr unsigned char kApplyStyle = 4;
    // Copies the parts of Template that Flags name into every colour reached through Target's published
    // properties; each colour signals its own change.
    void ApplyColorToProps(QObject* Target, const TFountainColor& Template, unsigned char Flags);

protected:
    void Construct() override;
    // A new colour that tells the change list of its changes; the caller keeps it.
    std::unique_ptr<TFountainColor> CreateFountainColor();
    // The scheme's colours: the base makes Reserve; a scheme calls it first and makes its own after.
    virtual void CreateFountainColors();
    // A new bracket collection owned by the scheme, telling the change list of its changes.
    virtual std::unique_ptr<TFountainBracketCollection> CreateBrackets();
    // A scheme adds its default brackets, reserved words and outline patterns.
    virtual void InitBracketItems() {}
    virtual void InitReserveWordList() {}
    virtual void InitOutLineWordList() {}
    // The callbacks of HasItalicStyle and ApplyColorToProps for each published property.
    virtual void ItalicPropProc(QObject* Instance, const QMetaProperty& PropInfo, TTypeKind Kind);
    virtual void ApplyColorProp(QObject* Instance, const QMetaProperty& PropInfo, TTypeKind Kind);
    // The colour a class-typed property holds, or null.
    static TFountainColor* ColorOfProp(QObject* Instance, const QMetaProperty& PropInfo, TTypeKind Kind);

private:
    QStringList ReserveWordListStrings() const { return ToStrings(*FReserveWordList); }
    void SetReserveWordListStrings(const QStringList& Value);
    QStringList OutLineWordListStrings() const { return ToStrings(*FOutLineWordList); }
    void SetOutLineWordListStrings(const QStringList& Value);
    // Tells every attached editor that the scheme changed.
    void Broadcast();

    // Declared first so that it goes last: the other parts may report to it while they go.
    std::unique_ptr<TNotifyEventList> FChangeList;
    std::unique_ptr<TFountainBracketCollection> FBrackets;
    std::unique_ptr<TStringList> FReserveWordList;
    std::unique_ptr<TFountainColor> FReserve;
    std::unique_ptr<TStringList> FOutLineWordList;
    bool FHTMLMenuFlag = false;
    QFont FViewFont;
    // What ApplyColorToProps copies, while it runs.
    const TFountainColor* FTemplate = nullptr;
    unsigned char FApplyFlags = 0;
    bool FItalicFound = false;
};
