// A stored toolbar layout: the values of the key read as lines "name=text"; whatever they hold, the
// reader keeps within its bounds, and a layout it accepts is written and read back unchanged.
#include "tests/fuzz/FuzzSupport.h"
#include "base/store/ToolbarLayout.h"

#include <QHash>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const QString Text = QString::fromUtf8(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    QHash<QString, QString> Values;
    for (const QString& Line : Text.split(u'\n')) {
        const qsizetype Equals = Line.indexOf(u'=');
        if (Equals > 0)
            Values.insert(Line.left(Equals).toCaseFolded(), Line.mid(Equals + 1));
    }
    const QStringList Toolbars{QStringLiteral("SpTBXToolbar2"), QStringLiteral("SpTBXToolbarDiff")};
    const auto Read = [](const QHash<QString, QString>& From) {
        return [&From](const QString& Name) -> std::optional<QString> {
            const auto Found = From.constFind(Name.toCaseFolded());
            return Found == From.constEnd() ? std::nullopt : std::optional<QString>(*Found);
        };
    };
    const TToolbarLayout Layout = ParseToolbarLayout(Toolbars, Read(Values));
    FuzzCheck(Layout.size() <= std::size_t(Toolbars.size()), "one entry per toolbar at most");
    QHash<QString, QString> Written;
    for (const TToolbarLayoutEntry& Entry : Layout)
        FuzzCheck(Entry.Items.size() <= kMaxToolbarLayoutItems, "the item count is bounded");
    for (const auto& [Name, Value] : ToolbarLayoutValues(Layout))
        Written.insert(Name.toCaseFolded(), Value);
    FuzzCheck(ParseToolbarLayout(Toolbars, Read(Written)) == Layout, "a layout reads back as it was written");
    return 0;
}
