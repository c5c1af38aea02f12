#pragma once
// The grep tool's four history lists (find text, folder, masks, replace text), each at most ten
// entries with the most recent first, kept in the registry under the tool's key as values "MRU1" to
// "MRU10" of one sub-key per list. Entries are held in their UTF-7 form so that any wide text survives
// the narrow store.
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

class TTBXMRUList {
public:
    static constexpr int MaxItems = 10;

    explicit TTBXMRUList(QString SubKey) : FSubKey(std::move(SubKey)) {}
    const QString& SubKey() const { return FSubKey; }
    // The entries in their UTF-7 form, the most recent first.
    const std::vector<std::string>& Items() const { return FItems; }
    // An equal entry (same text without regard to case, as file names compare) moves to the top and
    // takes the new text; otherwise the text goes on top and the oldest beyond ten drops out.
    void Add(const QString& Text);
    void Clear() { FItems.clear(); }
    // The non-empty entries decoded, in order: what a box's drop-down list shows.
    QStringList DecodedItems() const;

    // Registry failures leave the list as it was.
    void LoadFromRegistry(const QString& ParentKey);
    void SaveToRegistry(const QString& ParentKey) const;

private:
    QString FSubKey;
    std::vector<std::string> FItems;
};

// The four lists of the grep window.
class TGrepHistories {
public:
    // The key the lists' sub-keys live under.
    static const QString& RegistryKey();

    TTBXMRUList MRUString{QStringLiteral("MRUString")};
    TTBXMRUList MRUDir{QStringLiteral("MRUDir")};
    TTBXMRUList MRUFile{QStringLiteral("MRUFile")};
    TTBXMRUList MRUReplace{QStringLiteral("MRUReplace")};

    void LoadAllHistories();
    void SaveAllHistories() const;
    // The folder list loses one trailing folder delimiter first.
    void AddToHistory(TTBXMRUList& List, const QString& Text);
    // Gives every list with its decoded entries to Fill, which puts them in the list's box.
    void FillHistoryBoxes(const std::function<void(const TTBXMRUList& List, const QStringList& Items)>& Fill) const;
    // A drop-down opens: the list is read again from the registry and its entries given back decoded.
    QStringList DropDownItems(TTBXMRUList& List);
    // Asks first ("履歴をすべて削除します。よろしいですか？"); on yes empties the four lists and returns
    // true, so the caller empties the boxes. The registry follows at the next save.
    bool ClearAllHistories(const std::function<bool(const QString& Question)>& ConfirmOkCancel);
};
