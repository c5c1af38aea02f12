/*
 * Keeps short lists of recently used texts, newest first, as UTF-7 strings in memory, and copies
 * them to and from numbered registry values. Adding and clearing change memory only; the registry
 * follows when the lists are saved. Loading replaces what memory holds, and opening a drop-down
 * loads, so an entry has to be saved before that if it is to be listed.
 */
#include "grep/GrepHistory.h"

#include "platform/Registry.h"
#include "encoding/Utf7.h"

#include <algorithm>

namespace {
QString ValueName(int Number) { return QStringLiteral("MRU%1").arg(Number); }
} // namespace

void TTBXMRUList::Add(const QString& Text) {
    // Compared as wide text: the UTF-7 forms compared without case would also fold the letters of
    // their base64 runs and take two different texts for one.
    const auto same = std::find_if(FItems.begin(), FItems.end(), [&Text](const std::string& Item) {
        return UTF7ToWide(Item).compare(Text, Qt::CaseInsensitive) == 0;
    });
    // A repeated text leaves its old place first, so a full list of ten goes to nine and back to
    // ten and loses nothing. Only a new text makes eleven and pushes the last entry out.
    if (same != FItems.end())
        FItems.erase(same);
    FItems.insert(FItems.begin(), WideToUTF7(Text));
    if (FItems.size() > std::size_t(MaxItems))
        FItems.resize(MaxItems);
}

QStringList TTBXMRUList::DecodedItems() const {
    QStringList items;
    for (const std::string& item : FItems)
        if (!item.empty())
            items << UTF7ToWide(item);
    return items;
}

void TTBXMRUList::LoadFromRegistry(const QString& ParentKey) {
    try {
        TRegistry reg;
        // A key that does not open counts as an empty history, unlike an exception, which keeps
        // the entries in memory.
        if (!reg.OpenKey(ParentKey + u'\\' + FSubKey, false)) {
            FItems.clear();
            return;
        }
        // Values are collected aside, so an exception halfway through leaves FItems whole. Gaps
        // close up: with only MRU1 and MRU3 present, the list gets two entries.
        std::vector<std::string> items;
        for (int n = 1; n <= MaxItems; ++n) {
            if (!reg.ValueExists(ValueName(n)))
                continue;
            const QString value = reg.ReadString(ValueName(n));
            if (!value.isEmpty())
                items.push_back(value.toStdString());
        }
        FItems = std::move(items);
    } catch (const std::exception&) {
    }
}

void TTBXMRUList::SaveToRegistry(const QString& ParentKey) const {
    try {
        TRegistry reg;
        if (!reg.OpenKey(ParentKey + u'\\' + FSubKey, true))
            return;
        // Numbers past the end of the list are deleted, or old entries would return at the next
        // load: three entries write MRU1 to MRU3 and remove MRU4 to MRU10.
        for (int n = 1; n <= MaxItems; ++n) {
            if (n <= int(FItems.size()))
                reg.WriteString(ValueName(n), QString::fromStdString(FItems[std::size_t(n - 1)]));
            else if (reg.ValueExists(ValueName(n)))
                reg.DeleteValue(ValueName(n));
        }
    } catch (const std::exception&) {
    }
}

const QString& TGrepHistories::RegistryKey() {
    static const QString key = QStringLiteral("\\Software\\Morva\\Sift7\\MAIN");
    return key;
}

void TGrepHistories::LoadAllHistories() {
    for (TTBXMRUList* list : {&MRUString, &MRUDir, &MRUFile, &MRUReplace})
        list->LoadFromRegistry(RegistryKey());
}

void TGrepHistories::SaveAllHistories() const {
    // The four lists go to the hive in one write (and one flush to disk) instead of one each.
    try {
        TRegistryTransaction transaction;
        for (const TTBXMRUList* list : {&MRUString, &MRUDir, &MRUFile, &MRUReplace})
            list->SaveToRegistry(RegistryKey());
        transaction.Commit();
    } catch (const std::exception&) {
    }
}

void TGrepHistories::AddToHistory(TTBXMRUList& List, const QString& Text) {
    QString text = Text;
    // The list is recognised by its address. The length test keeps the root "/" intact, while
    // "/home/" becomes "/home".
    if (&List == &MRUDir && text.size() > 1 && text.endsWith(u'/'))
        text.chop(1);
    List.Add(text);
}

void TGrepHistories::FillHistoryBoxes(
    const std::function<void(const TTBXMRUList& List, const QStringList& Items)>& Fill) const {
    for (const TTBXMRUList* list : {&MRUString, &MRUDir, &MRUFile, &MRUReplace})
        Fill(*list, list->DecodedItems());
}

QStringList TGrepHistories::DropDownItems(TTBXMRUList& List) {
    List.LoadFromRegistry(RegistryKey());
    return List.DecodedItems();
}

bool TGrepHistories::ClearAllHistories(const std::function<bool(const QString& Question)>& ConfirmOkCancel) {
    // Without a callback to ask, the answer counts as no.
    if (!ConfirmOkCancel || !ConfirmOkCancel(QStringLiteral("履歴をすべて削除します。よろしいですか？")))
        return false;
    for (TTBXMRUList* list : {&MRUString, &MRUDir, &MRUFile, &MRUReplace})
        list->Clear();
    return true;
}
