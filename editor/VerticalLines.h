#pragma once
// Vertical lines at text columns, drawn over the rows of a document editor: the lines the user sets
// and the guide lines of the ruler.
#include "platform/Collection.h"

#include <QColor>

class TVerticalLine : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
public:
    explicit TVerticalLine(TCollection* Collection = nullptr) : TCollectionItem(Collection) {}

    QColor Color() const { return FColor; }
    void SetColor(const QColor& Value);
    int Position() const { return FPosition; }
    // A negative column is ignored.
    void SetPosition(int Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);

private:
    QColor FColor = Qt::black;
    int FPosition = 0;
    bool FVisible = true;
};

class TVerticalLines : public TCollection {
    Q_OBJECT
public:
    // Owner owns the lines, and is repainted on every change when it is a document editor.
    explicit TVerticalLines(QObject* Owner = nullptr) : TCollection(Owner) { setParent(Owner); }

    TVerticalLine* Add();
    TVerticalLine* Items(int Index) const { return static_cast<TVerticalLine*>(Item(Index)); }
    void ShowAll() { SetAllVisible(true); }
    void HideAll() { SetAllVisible(false); }
    // Replaces the lines by copies of Source's, inside one update.
    void Assign(const TVerticalLines& Source);

protected:
    void Update(TCollectionItem* Item) override;

private:
    void SetAllVisible(bool Visible);
};
