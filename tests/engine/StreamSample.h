/*
 * Declares a component whose state is exposed through Qt properties, together with the nested
 * colour object and the bracket collection it owns. Plain values are bound to public members, flag
 * sets go through accessor pairs, and sub-objects are handed out as pointers by getters without
 * setters. Code that walks the properties thus fills sub-objects in place and cannot replace them.
 * Each class needs Q_OBJECT for its properties or type to be visible to the meta-object system.
 */
#pragma once
// An object with a property of every kind the component stream stores, for the stream and storage
// tests.
#include "platform/Collection.h"
#include "engine/NotifyPersistent.h"
#include "platform/ScreenCursors.h"
#include "engine/StoreComponent.h"

#include <QColor>
#include <QFont>
#include <QStringList>

class TSampleColor : public QObject {
    Q_OBJECT
public:
    // Each value is a separate bit so that styles combine: bold with strike-out is 1 + 8 = 9.
    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)
private:
    Q_PROPERTY(QColor BkColor MEMBER BkColor)
    Q_PROPERTY(QColor Color MEMBER Color)
    Q_PROPERTY(TFontStyles Style READ GetStyle WRITE SetStyle) // moc cannot make MEMBER flags
public:
    explicit TSampleColor(QObject* Parent = nullptr) : QObject(Parent) {}
    // Starts invalid, which DescribeColor reports as "none"; Color below starts as a valid black.
    QColor BkColor;
    QColor Color = Qt::black;
    TFontStyles Style;
    TFontStyles GetStyle() const { return Style; }
    void SetStyle(TFontStyles Value) { Style = Value; }
};

class TSampleBracket : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QByteArray LeftBracket MEMBER LeftBracket)
    Q_PROPERTY(QByteArray RightBracket MEMBER RightBracket)
    Q_PROPERTY(TSampleColor* ItemColor READ ItemColor)
public:
    using TCollectionItem::TCollectionItem;
    // Points into the item itself, so the pointer is valid only as long as the item and must not
    // be deleted.
    TSampleColor* ItemColor() { return &FItemColor; }
    QByteArray LeftBracket;
    QByteArray RightBracket;

private:
    TSampleColor FItemColor;
};

class TSampleBrackets : public TCollection {
    Q_OBJECT
public:
    using TCollection::TCollection;
};

class TSampleScheme : public TStoreComponent {
    Q_OBJECT
public:
    enum TAlign { alNone, alTop, alClient };
    Q_ENUM(TAlign)
private:
    Q_PROPERTY(int Count MEMBER Count)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(TAlign Align MEMBER Align)
    Q_PROPERTY(TSampleColor::TFontStyles Style READ GetStyle WRITE SetStyle)
    Q_PROPERTY(QColor BackColor MEMBER BackColor)
    Q_PROPERTY(QByteArray ShortName MEMBER ShortName)
    Q_PROPERTY(QString LongName MEMBER LongName)
    Q_PROPERTY(double Ratio MEMBER Ratio)
    Q_PROPERTY(float Scale MEMBER Scale)
    Q_PROPERTY(TCursor DragCursor MEMBER DragCursor)
    Q_PROPERTY(QStringList Words MEMBER Words)
    Q_PROPERTY(QFont ViewFont MEMBER ViewFont)
    Q_PROPERTY(TSampleColor* Reserve READ Reserve)
    Q_PROPERTY(TSampleBrackets* Brackets READ Brackets)
    Q_PROPERTY(TNotifyEvent OnChange MEMBER OnChange)
public:
    explicit TSampleScheme(QObject* Owner = nullptr);
    TSampleColor* Reserve() { return &FReserve; }
    TSampleBrackets* Brackets() { return &FBrackets; }

    int Count = 0;
    bool Visible = false;
    TAlign Align = alNone;
    // QFlags starts with no bit set, so the default is an empty style.
    TSampleColor::TFontStyles Style;
    TSampleColor::TFontStyles GetStyle() const { return Style; }
    void SetStyle(TSampleColor::TFontStyles Value) { Style = Value; }
    QColor BackColor = Qt::white;
    QByteArray ShortName;
    QString LongName;
    double Ratio = 0;
    float Scale = 1;
    TCursor DragCursor = crDrag;
    QStringList Words;
    // The constructor replaces the application's default font with "Sample Mono" at 12 points,
    // which gives the same starting value everywhere.
    QFont ViewFont;
    // Not part of Describe, so equal descriptions say nothing about this handler.
    TNotifyEvent OnChange;

    // Every value changed from its default.
    void Fill();
    // Every value, sub-objects and items included, as text to compare.
    QStringList Describe() const;

private:
    TSampleColor FReserve;
    // Receives the scheme while that is still being constructed. Being the last member, it is
    // destroyed first, while FReserve and the base object still exist.
    TSampleBrackets FBrackets{this};
};
