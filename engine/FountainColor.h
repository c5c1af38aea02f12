#pragma once
// The colour of one token class, and the collection item that carries one.
#include "platform/Collection.h"
#include "engine/NotifyPersistent.h"

#include <QColor>
#include <QFlags>
#include <memory>

// Background, foreground and font style of a token class. An invalid colour (clNone in a stream)
// means the editor's own background or font colour.
class TFountainColor : public TNotifyPersistent {
    Q_OBJECT
public:
    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

private:
    Q_PROPERTY(QColor BkColor READ BkColor WRITE SetBkColor)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TFontStyles Style READ Style WRITE SetStyle)

public:
    explicit TFountainColor(QObject* Parent = nullptr) : TNotifyPersistent(Parent) {}

    // Each setter signals a change only when the value differs.
    QColor BkColor() const { return FBkColor; }
    void SetBkColor(const QColor& Value);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);

    // Copies the three values from another TFountainColor and signals once.
    virtual void Assign(const QObject* Source);

private:
    QColor FBkColor;
    QColor FColor;
    TFontStyles FStyle;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TFountainColor::TFontStyles)

// A collection item with a colour. Inside a TNotifyCollection a change of the colour marks the
// collection changed.
class TFountainColorItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(TFountainColor* ItemColor READ ItemColor WRITE SetItemColor)
public:
    explicit TFountainColorItem(TCollection* Collection = nullptr);
    ~TFountainColorItem() override;

    TFountainColor* ItemColor() const { return FItemColor.get(); }
    void SetItemColor(const TFountainColor* Value) { FItemColor->Assign(Value); }

    // Assigns the colour of another colour item.
    virtual void Assign(const QObject* Source);

private:
    std::unique_ptr<TFountainColor> FItemColor;
};
