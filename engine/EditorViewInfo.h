#pragma once
// The editor's view of its default colouring: the settings of a default colouring scheme of its own,
// which the editor uses whenever no language scheme is assigned.
#include "engine/EditorFountain.h"

class TEditorViewInfo : public TNotifyPersistent {
    Q_OBJECT
    Q_PROPERTY(TEditorBracketCollection* Brackets READ Brackets WRITE SetBrackets)
    Q_PROPERTY(TEditorColors* Colors READ Colors WRITE SetColors)
    Q_PROPERTY(QByteArray Commenter READ CommenterBytes WRITE SetCommenterBytes)
    Q_PROPERTY(bool ControlCode READ ControlCode WRITE SetControlCode)
    Q_PROPERTY(QByteArray HexPrefix READ HexPrefixBytes WRITE SetHexPrefixBytes)
    Q_PROPERTY(bool Mail READ Mail WRITE SetMail)
    Q_PROPERTY(QByteArray Quotation READ QuotationBytes WRITE SetQuotationBytes)
    Q_PROPERTY(bool Url READ Url WRITE SetUrl)
public:
    // Owner is the editor or the settings holder that makes the view info.
    explicit TEditorViewInfo(QObject* Owner = nullptr);
    ~TEditorViewInfo() override;

    // The scheme behind the view; any change of its colours or brackets signals the view info.
    TEditorFountain* Fountain() const { return FFountain.get(); }

    // Setting the brackets or the colours assigns them into the scheme's.
    TEditorBracketCollection* Brackets() const;
    void SetBrackets(const TFountainBracketCollection* Value) { FFountain->SetBrackets(Value); }
    TEditorColors* Colors() const { return FFountain->Colors(); }
    void SetColors(const TEditorColors* Value) { FFountain->SetColors(Value); }
    // The options store a different value into the scheme and signal.
    const std::string& Commenter() const { return FFountain->Commenter; }
    void SetCommenter(const std::string& Value) { Store(FFountain->Commenter, Value); }
    bool ControlCode() const { return FFountain->ControlCode; }
    void SetControlCode(bool Value) { Store(FFountain->ControlCode, Value); }
    const std::string& HexPrefix() const { return FFountain->HexPrefix; }
    void SetHexPrefix(const std::string& Value) { Store(FFountain->HexPrefix, Value); }
    bool Mail() const { return FFountain->Mail; }
    void SetMail(bool Value) { Store(FFountain->Mail, Value); }
    const std::string& Quotation() const { return FFountain->Quotation; }
    // Keeps the first character of Value only.
    void SetQuotation(const std::string& Value);
    bool Url() const { return FFountain->Url; }
    void SetUrl(bool Value) { Store(FFountain->Url, Value); }

    // Copies brackets, colours and the six options of another TEditorViewInfo inside one update.
    virtual void Assign(const QObject* Source);

private:
    template <class T> void Store(T& Field, const T& Value) {
        if (Field == Value)
            return;
        Field = Value;
        Changed();
    }
    QByteArray CommenterBytes() const { return QByteArray::fromStdString(Commenter()); }
    void SetCommenterBytes(const QByteArray& Value) { SetCommenter(Value.toStdString()); }
    QByteArray HexPrefixBytes() const { return QByteArray::fromStdString(HexPrefix()); }
    void SetHexPrefixBytes(const QByteArray& Value) { SetHexPrefix(Value.toStdString()); }
    QByteArray QuotationBytes() const { return QByteArray::fromStdString(Quotation()); }
    void SetQuotationBytes(const QByteArray& Value) { SetQuotation(Value.toStdString()); }

    std::unique_ptr<TEditorFountain> FFountain;
};
