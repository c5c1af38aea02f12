/*
 * Implements the bracket pairs of a scheme and the capped collection that holds them. An item's
 * text setters ignore equal values and otherwise call Changed. Copying a collection goes through
 * Add and the item's Assign, so the size limit holds there too.
 */
#include "engine/FountainBrackets.h"

#include "engine/ComponentStream.h"
#include "engine/EditorProps.h"

void TFountainBracketItem::SetLeftBracket(const std::string& Value) {
    if (FLeftBracket == Value)
        return;
    FLeftBracket = Value;
    Changed();
}

void TFountainBracketItem::SetRightBracket(const std::string& Value) {
    if (FRightBracket == Value)
        return;
    FRightBracket = Value;
    Changed();
}

void TFountainBracketItem::Assign(const QObject* Source) {
    const auto& source = AssignSource<TFountainBracketItem>(Source, this);
    SetLeftBracket(source.FLeftBracket);
    SetRightBracket(source.FRightBracket);
    TFountainColorItem::Assign(Source);
}

TFountainBracketCollection::TFountainBracketCollection(QObject* Owner) : TNotifyCollection(Owner) {
    // Bracket items stored in component streams are read back as TFountainBracketItem.
    static const bool registered =
        (RegisterCollectionItemClass<TFountainBracketCollection, TFountainBracketItem>(), true);
    (void)registered;
}

TFountainBracketItem* TFountainBracketCollection::Add() {
    // Tested before the new item is made: with 13 items present the call still passes, with 14 it
    // throws.
    if (Count() >= kMaxBracketItems)
        throw EFountainError("TFountainBracketCollection\r\nYou can not add item over " +
                             std::to_string(kMaxBracketItems));
    return static_cast<TFountainBracketItem*>(AddItem(std::make_unique<TFountainBracketItem>(this)));
}

void TFountainBracketCollection::Assign(const QObject* Source) {
    const auto& source = AssignSource<TFountainBracketCollection>(Source, this);
    BeginUpdate();
    try {
        Clear();
        for (int i = 0; i < source.Count(); ++i)
            Add()->Assign(source.Items(i));
    } catch (...) {
        // EndUpdate must match BeginUpdate on this path too. The old items are already gone; those
        // copied so far remain.
        EndUpdate();
        throw;
    }
    EndUpdate();
}
