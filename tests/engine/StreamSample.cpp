/*
 * Gives the sample object a full set of changed values and renders an object of that class as a
 * list of strings. Fill writes scalars, strings, the font, the reserve colour and two bracket
 * items directly into the members; Describe reads the same members back in a fixed order. Two
 * objects can therefore be compared by comparing their lists.
 */
#include "tests/engine/StreamSample.h"

#include "engine/ComponentStream.h"

namespace {

QString DescribeColor(const TSampleColor& c) {
    // An invalid QColor would also be named "#000000", so an unset background is written as "none"
    // to keep it apart from black. The reserve colour after Fill gives "#ffff00/#000080/2".
    return QStringLiteral("%1/%2/%3").arg(c.BkColor.isValid() ? c.BkColor.name() : QStringLiteral("none"), c.Color.name()).arg(int(c.Style));
}

} // namespace

TSampleScheme::TSampleScheme(QObject* Owner) : TStoreComponent(Owner) {
    RegisterCollectionItemClass<TSampleBrackets, TSampleBracket>();
    ViewFont = QFont(QStringLiteral("Sample Mono"), 12);
}

void TSampleScheme::Fill() {
    SetTag(7);
    Count = -70000;
    Visible = true;
    Align = alClient;
    Style = TSampleColor::TFontStyles(TSampleColor::fsBold | TSampleColor::fsStrikeOut);
    BackColor = QColor(0x12, 0x34, 0x56);
    // The blank ends the last hex escape; a hex digit directly after 7b would be taken into it.
    ShortName = QByteArray("\x93\xfa\x96\x7b SQL"); // Shift-JIS bytes
    LongName = QStringLiteral("長い名前 with ASCII and ①");
    Ratio = -1234.5678;
    Scale = 0.25f;
    DragCursor = crHandPoint;
    Words = QStringList{"select", "from", "句"};
    ViewFont.setFamily(QStringLiteral("Other Mono"));
    ViewFont.setPointSize(9);
    ViewFont.setBold(true);
    FReserve.BkColor = QColor(Qt::yellow);
    FReserve.Color = QColor(0, 0, 128);
    FReserve.Style = TSampleColor::fsItalic;
    for (const char* pair : {"()", "[]"}) {
        auto item = std::make_unique<TSampleBracket>();
        item->LeftBracket = QByteArray(1, pair[0]);
        item->RightBracket = QByteArray(1, pair[1]);
        // Only the foreground is set, so the first item is described as "()none/#aabbcc/0".
        item->ItemColor()->Color = QColor(0xAA, 0xBB, 0xCC);
        FBrackets.AddItem(std::move(item));
    }
}

QStringList TSampleScheme::Describe() const {
    // ShortName goes out as hex because its bytes need not be valid text, and 17 significant
    // digits tell any two different doubles apart.
    QStringList out{QString::number(Tag()), QString::number(Count), QString::number(Visible), QString::number(Align),
                    QString::number(int(Style)), BackColor.name(), QString::fromLatin1(ShortName.toHex()), LongName,
                    QString::number(Ratio, 'g', 17), QString::number(Scale), QString::number(DragCursor),
                    Words.join('|'), ViewFont.family(), QString::number(ViewFont.pointSizeF()),
                    QString::number(ViewFont.bold()), DescribeColor(FReserve)};
    for (int i = 0; i < FBrackets.Count(); ++i) {
        // The cast is unchecked and relies on the collection holding nothing but TSampleBracket
        // items.
        auto* item = static_cast<TSampleBracket*>(FBrackets.Item(i));
        out << QString::fromLatin1(item->LeftBracket + item->RightBracket) + DescribeColor(*item->ItemColor());
    }
    return out;
}
