#pragma once
// Bracketed regions of a colouring scheme, such as block comments: a left and a right text and the
// colour of the region.
#include "engine/FountainColor.h"

#include <QByteArray>
#include <stdexcept>
#include <string>

// The errors of the colouring framework.
class EFountainError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TFountainBracketItem : public TFountainColorItem {
    Q_OBJECT
    Q_PROPERTY(QByteArray LeftBracket READ LeftBracketBytes WRITE SetLeftBracketBytes)
    Q_PROPERTY(QByteArray RightBracket READ RightBracketBytes WRITE SetRightBracketBytes)
public:
    explicit TFountainBracketItem(TCollection* Collection = nullptr) : TFountainColorItem(Collection) {}

    // Shift-JIS texts compared byte for byte. A change marks the collection changed.
    const std::string& LeftBracket() const { return FLeftBracket; }
    void SetLeftBracket(const std::string& Value);
    const std::string& RightBracket() const { return FRightBracket; }
    void SetRightBracket(const std::string& Value);

    // Copies both texts and then the colour of another bracket item.
    void Assign(const QObject* Source) override;

private:
    QByteArray LeftBracketBytes() const { return QByteArray::fromStdString(FLeftBracket); }
    void SetLeftBracketBytes(const QByteArray& Value) { SetLeftBracket(Value.toStdString()); }
    QByteArray RightBracketBytes() const { return QByteArray::fromStdString(FRightBracket); }
    void SetRightBracketBytes(const QByteArray& Value) { SetRightBracket(Value.toStdString()); }

    std::string FLeftBracket;
    std::string FRightBracket;
};

// The bracket items of one scheme. A row stores the open item in four bits, so a scheme has at most
// kMaxBracketItems of them.
class TFountainBracketCollection : public TNotifyCollection {
    Q_OBJECT
public:
    static constexpr int kMaxBracketItems = 14;

    explicit TFountainBracketCollection(QObject* Owner = nullptr);

    // A new item at the end. Raises EFountainError when the collection is full; it is then unchanged.
    TFountainBracketItem* Add();
    TFountainBracketItem* Items(int Index) const { return static_cast<TFountainBracketItem*>(Item(Index)); }
    void SetItems(int Index, const TFountainBracketItem* Value) { Items(Index)->Assign(Value); }

    // Rebuilds the items as copies of another bracket collection's, inside one update.
    virtual void Assign(const QObject* Source);
};
