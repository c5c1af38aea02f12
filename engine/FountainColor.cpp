/*
 * Holds colour values and turns their changes into notices. The setters go through SetSignalling
 * one value at a time, and an item's colour forwards its notice to whichever collection holds the
 * item at that moment.
 */
#include "engine/FountainColor.h"

#include "engine/EditorProps.h"

void TFountainColor::SetBkColor(const QColor& Value) {
    SetSignalling(*this, FBkColor, Value);
}

void TFountainColor::SetColor(const QColor& Value) {
    SetSignalling(*this, FColor, Value);
}

void TFountainColor::SetStyle(TFontStyles Value) {
    SetSignalling(*this, FStyle, Value);
}

void TFountainColor::Assign(const QObject* Source) {
    const auto& source = AssignSource<TFountainColor>(Source, this);
    // Written straight to the fields, since the setters could signal up to three times; Changed
    // then runs even when nothing differs.
    FBkColor = source.FBkColor;
    FColor = source.FColor;
    FStyle = source.FStyle;
    Changed();
}

TFountainColorItem::TFountainColorItem(TCollection* Collection)
    : TCollectionItem(Collection), FItemColor(std::make_unique<TFountainColor>()) {
    // The collection is looked up when the colour changes: items read from a stream join their
    // collection only after they are made.
    FItemColor->OnChange = [this](QObject* Sender) {
        // Outside a TNotifyCollection the cast gives null and the change goes no further.
        if (auto* collection = qobject_cast<TNotifyCollection*>(this->Collection()))
            collection->ChangedProc(Sender);
    };
}

TFountainColorItem::~TFountainColorItem() = default;

void TFountainColorItem::Assign(const QObject* Source) {
    FItemColor->Assign(AssignSource<TFountainColorItem>(Source, this).ItemColor());
}
