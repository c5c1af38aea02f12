/*
 * Converts between toolbar layouts and stored pairs of value name and text, for the registry and
 * for INI files. Both readers only supply a callback that looks up the text of one value;
 * ParseToolbarLayout decides what is accepted, so the same rules hold for either store. Writing
 * goes the other way, through ToolbarLayoutValues, and exists for the registry.
 */
#include "base/store/ToolbarLayout.h"

#include "base/store/MemIniFileW.h"
#include "platform/Registry.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool IsLayoutItemName(const QString& Name) {
    // Takes "-" or an identifier of at most 128 characters. An accepted name holds no comma, so
    // joining the items with commas and splitting them again gives the same list.
    static const QRegularExpression Plain(QStringLiteral("^(-|[A-Za-z_][A-Za-z0-9_]{0,127})$"));
    return Plain.match(Name).hasMatch();
}

std::optional<QStringList> ParseLayoutItems(const QString& Text) {
    if (Text.size() > kMaxToolbarLayoutText)
        return std::nullopt;
    QStringList Items;
    // Blank text is a valid list without items, unlike nullopt. Splitting it would give one empty
    // name, which is refused.
    if (Text.trimmed().isEmpty())
        return Items;
    for (const QString& Part : Text.split(u',')) {
        const QString Name = Part.trimmed();
        // One bad name discards the whole list: "Open,,Save" fails on its empty middle part, and a
        // 513th item fails too.
        if (!IsLayoutItemName(Name) || Items.size() >= kMaxToolbarLayoutItems)
            return std::nullopt;
        Items << Name;
    }
    return Items;
}

} // namespace

QString ToolbarVisibleValueName(const QString& Toolbar) { return Toolbar + QStringLiteral(".Visible"); }
QString ToolbarItemsValueName(const QString& Toolbar) { return Toolbar + QStringLiteral(".Items"); }

TToolbarLayout ParseToolbarLayout(const QStringList& Toolbars, const TLayoutValueReader& Read) {
    TToolbarLayout Layout;
    for (const QString& Toolbar : Toolbars) {
        const std::optional<QString> ItemsText = Read(ToolbarItemsValueName(Toolbar));
        if (!ItemsText)
            continue;
        const std::optional<QStringList> Items = ParseLayoutItems(*ItemsText);
        if (!Items)
            continue;
        TToolbarLayoutEntry Entry{Toolbar, true, *Items};
        // The visibility value is optional: only "0" hides the toolbar, while a missing value or
        // other text shows it.
        if (const std::optional<QString> Visible = Read(ToolbarVisibleValueName(Toolbar)))
            Entry.Visible = Visible->trimmed() != QStringLiteral("0");
        Layout.push_back(std::move(Entry));
    }
    return Layout;
}

std::vector<std::pair<QString, QString>> ToolbarLayoutValues(const TToolbarLayout& Layout) {
    std::vector<std::pair<QString, QString>> Values;
    for (const TToolbarLayoutEntry& Entry : Layout) {
        Values.emplace_back(ToolbarVisibleValueName(Entry.Toolbar), Entry.Visible ? QStringLiteral("1") : QStringLiteral("0"));
        Values.emplace_back(ToolbarItemsValueName(Entry.Toolbar), Entry.Items.join(u','));
    }
    return Values;
}

TToolbarLayout ReadToolbarLayoutFromRegistry(const QString& Key, const QStringList& Toolbars) {
    TRegistry Registry;
    if (!Registry.OpenKey(Key, false))
        return {};
    return ParseToolbarLayout(Toolbars, [&Registry](const QString& Name) -> std::optional<QString> {
        // The type is asked first so that an integer 0 and a text "0" reach the parser as the same
        // text; other types count as missing.
        const std::optional<TRegDataType> Type = Registry.GetDataType(Name);
        if (Type == TRegDataType::rdString)
            return Registry.ReadString(Name);
        if (Type == TRegDataType::rdInteger)
            return QString::number(Registry.ReadInteger(Name));
        return std::nullopt;
    });
}

void WriteToolbarLayoutToRegistry(const QString& Key, const TToolbarLayout& Layout) {
    TRegistryTransaction Transaction;
    TRegistry Registry;
    // Deleting first drops the values of toolbars that are not in the new layout. The transaction
    // must already be open here, so that a throw before Commit keeps the old key.
    Registry.DeleteKey(Key);
    if (!Registry.OpenKey(Key, true))
        throw ERegistryException("cannot create " + Key.toStdString());
    for (const auto& [Name, Text] : ToolbarLayoutValues(Layout)) {
        if (Name.endsWith(QStringLiteral(".Visible")))
            Registry.WriteInteger(Name, Text.toInt());
        else
            Registry.WriteString(Name, Text);
    }
    Transaction.Commit();
}

TToolbarLayout ReadToolbarLayoutFromIni(const QString& FileName, const QString& Section, const QStringList& Toolbars) {
    if (!QFileInfo::exists(FileName))
        return {};
    try {
        TMemIniFileW Ini(FileName);
        const std::string SectionName = Section.toStdString();
        return ParseToolbarLayout(Toolbars, [&Ini, &SectionName](const QString& Name) -> std::optional<QString> {
            const std::string Key = Name.toStdString();
            // A missing key must not turn into empty text, which would parse as a toolbar without
            // items.
            if (!Ini.ValueExists(SectionName, Key))
                return std::nullopt;
            return QString::fromStdString(Ini.ReadString(SectionName, Key, std::string()));
        });
    } catch (const std::exception&) {
        return {};
    }
}
