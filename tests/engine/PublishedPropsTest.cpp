/*
 * Checks how Qt properties are walked by kind and copied from one object to another. A small
 * object tree is built for it: a panel owns a margins object and a collection with one item, so a
 * single walk has to go down into both. The first test records every visit as a string and
 * compares the order and the kinds; the second copies from a panel to an object of a derived
 * class, first events alone, then with the widest filter.
 */
#include "engine/NotifyPersistent.h"
#include "engine/PublishedProps.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <memory>

namespace {

class Margins : public TNotifyPersistent {
    Q_OBJECT
    Q_PROPERTY(int Left MEMBER Left)
    Q_PROPERTY(int Top MEMBER Top)
public:
    int Left = 0;
    int Top = 0;
};

class Bracket : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QByteArray LeftBracket MEMBER LeftBracket)
public:
    using TCollectionItem::TCollectionItem;
    QByteArray LeftBracket;
};

class Panel : public QObject {
    Q_OBJECT
public:
    enum TAlign { alNone, alTop, alClient };
    Q_ENUM(TAlign)
    Q_PROPERTY(int Width MEMBER Width)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(double Zoom MEMBER Zoom)
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(TAlign Align MEMBER Align)
    Q_PROPERTY(Margins* Margin READ Margin CONSTANT)
    Q_PROPERTY(TNotifyCollection* Brackets READ Brackets CONSTANT)
    Q_PROPERTY(TNotifyEvent OnClick MEMBER OnClick)
    Q_PROPERTY(TNotifyEvent OnChange MEMBER OnChange)
public:
    // Without this item the walk would show only the collection property itself, and nothing would
    // prove that it goes on into the items.
    Panel() { FBrackets.AddItem(std::make_unique<Bracket>()); }
    Margins* Margin() { return &FMargin; }
    TNotifyCollection* Brackets() { return &FBrackets; }

    int Width = 0;
    bool Visible = false;
    double Zoom = 1.0;
    QString Caption;
    TAlign Align = alNone;
    TNotifyEvent OnClick;
    TNotifyEvent OnChange;

private:
    Margins FMargin;
    TNotifyCollection FBrackets{this};
};

class WidePanel : public Panel {
    Q_OBJECT
    Q_PROPERTY(int Extra MEMBER Extra)
public:
    int Extra = 0;
};

TEST(PublishedProps, KindsFollowWhatThePropertyHolds) {
    Panel p;
    QStringList seen;
    WalkPublishedProps(&p, tkAny, [&](QObject* instance, const QMetaProperty& prop, TTypeKind kind) {
        // The kind is printed in hex, so 80 marks both the sub-object and the collection, and the
        // enum and the bool share 8. Taking the last "::" section drops the namespace from the
        // class name.
        seen << QStringLiteral("%1.%2:%3")
                    .arg(QString::fromLatin1(instance->metaObject()->className()).section(QLatin1String("::"), -1))
                    .arg(QLatin1String(prop.name()))
                    .arg(static_cast<int>(kind), 0, 16);
    });
    // Sorted by name; sub-objects and every collection item walked right after their property.
    EXPECT_EQ(seen, QStringList({"Panel.Align:8", "Panel.Brackets:80", "Bracket.LeftBracket:20", "Panel.Caption:200",
                                 "Panel.Margin:80", "Margins.Left:2", "Margins.Top:2", "Panel.OnChange:100",
                                 "Panel.OnClick:100", "Panel.Visible:8", "Panel.Width:2", "Panel.Zoom:10"}));

    QStringList methods;
    WalkPublishedProps(&p, tkMethods, [&](QObject*, const QMetaProperty& prop, TTypeKind) { methods << prop.name(); });
    EXPECT_EQ(methods, QStringList({"OnChange", "OnClick"}));
}

TEST(PublishedProps, AssignCopiesTheChosenKindsOnly) {
    Panel source;
    int clicks = 0;
    source.OnClick = TNotifyEvent([&](QObject*) { ++clicks; });
    source.Width = 120;
    source.Caption = QStringLiteral("caption");

    WidePanel dest;
    AssignPublishedProps(&source, &dest, tkMethods);
    EXPECT_EQ(dest.OnClick, source.OnClick);
    // Calling the copy raises the counter captured by the source's handler, so the target holds a
    // working handler and not just one that compares equal.
    dest.OnClick(&dest);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dest.Width, 0);

    AssignPublishedProps(&source, &dest, tkAny);
    EXPECT_EQ(dest.Width, 120);
    // Wide strings are not among the copied kinds.
    EXPECT_TRUE(dest.Caption.isEmpty());
}

} // namespace

#include "PublishedPropsTest.moc"
