#pragma once
// The stored layout of the customizable toolbars, in a form a person can read and edit. Per toolbar
// (by its object name) two values:
//   "<toolbar>.Visible"  1 or 0 (an integer in the registry)
//   "<toolbar>.Items"    the item names in order, joined by ","; "-" stands for a separator
// The same value names serve as the keys of an INI section.
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

struct TToolbarLayoutEntry {
    QString Toolbar;
    bool Visible = true;
    QStringList Items;
    bool operator==(const TToolbarLayoutEntry&) const = default;
};
using TToolbarLayout = std::vector<TToolbarLayoutEntry>;

// The most items a stored toolbar may list, and the longest value text read; more is damage.
inline constexpr int kMaxToolbarLayoutItems = 512;
inline constexpr int kMaxToolbarLayoutText = 64 * 1024;
inline constexpr char kLayoutSeparator[] = "-";

QString ToolbarVisibleValueName(const QString& Toolbar);
QString ToolbarItemsValueName(const QString& Toolbar);

// The stored text of a value by name (compared without regard to case), none when it is missing.
using TLayoutValueReader = std::function<std::optional<QString>(const QString& Name)>;

// The entries of the toolbars named, in that order, from the stored values. A toolbar whose values
// are missing or damaged (too long, too many items, an item name that is not a plain name) is left
// out, so that it keeps its own layout.
TToolbarLayout ParseToolbarLayout(const QStringList& Toolbars, const TLayoutValueReader& Read);
// The value names and texts of the layout, in the order they are stored.
std::vector<std::pair<QString, QString>> ToolbarLayoutValues(const TToolbarLayout& Layout);

// Reads the layout from a registry key of the current user; empty when the key does not exist.
TToolbarLayout ReadToolbarLayoutFromRegistry(const QString& Key, const QStringList& Toolbars);
// Replaces the key with the layout in one transaction: a failed write leaves the previous layout.
// Raises ERegistryException on failure.
void WriteToolbarLayoutToRegistry(const QString& Key, const TToolbarLayout& Layout);
// Reads the layout from a section of an INI file; empty when the file or the section is missing or
// the file cannot be read.
TToolbarLayout ReadToolbarLayoutFromIni(const QString& FileName, const QString& Section, const QStringList& Toolbars);
