/*
 * Holds the shortcut list as two parallel lists, Keys and Values, and moves it between memory, an
 * INI file and the registry. A stored entry is one string, key and value joined by a tab, under
 * the names 0, 1, 2 and so on beside a Count. Loading collects these strings in Raw, and
 * SplitShortcutList turns them into pairs and empties Raw again; saving joins the pairs through
 * EntryAt.
 */
#include "settings/ShortcutLists.h"

#include "platform/Cp932.h"
#include "base/store/MemIniFileW.h"
#include "settings/PrefsVariables.h"
#include "platform/ProfileIni.h"
#include "platform/Registry.h"
#include "base/system/ProgramFiles.h"

#include <QFileInfo>

TShortcutLists ShortcutLists;

namespace {

const char* const kIniSection = "ShortcutList";

void ClearLists() {
    ShortcutLists.Raw.Clear();
    ShortcutLists.Keys.Clear();
    ShortcutLists.Values.Clear();
}

std::string EntryAt(int Index) { return ShortcutLists.Keys.Get(Index) + '\t' + ShortcutLists.Values.Get(Index); }

} // namespace

QString GetDefaultShortcutFile() { return GetExeDirW() + QStringLiteral("QuDefault.ini"); }
QString GetCustomShortcutKey() { return QStringLiteral("\\Software\\Morva\\Quillet\\FCustomShortCut"); }
QString GetCustomToolbarKey() { return QStringLiteral("\\Software\\Morva\\Quillet\\FCustomToolbar2"); }

void LoadShortcutList() {
    if (Prefs.FCustomShortCut)
        LoadShortcutListFromRegistry();
    else
        LoadDefaultShortcutList();
}

void LoadShortcutListFromRegistry() {
    ClearLists();
    TRegistry registry;
    // Reading makes nothing: a missing key is an empty list.
    if (!registry.OpenKey(GetCustomShortcutKey(), false))
        return;
    // A Count that is missing, not an integer or out of range leaves the list empty. An entry that
    // is not a string is skipped and the later ones move up.
    if (registry.GetDataType(QStringLiteral("Count")) == TRegDataType::rdInteger) {
        const int count = registry.ReadInteger(QStringLiteral("Count"));
        if (count >= 0 && count <= kMaxShortcutEntries)
            for (int i = 0; i < count; ++i)
                if (const QString name = QString::number(i);
                    registry.GetDataType(name) == TRegDataType::rdString)
                    ShortcutLists.Raw.Add(cp932::FromUnicode(registry.ReadString(name)));
    }
    SplitShortcutList();
}

void LoadDefaultShortcutList() { LoadShortcutListFromIni(GetDefaultShortcutFile()); }

// A missing file counts as success and leaves the current lists untouched.
bool LoadShortcutListFromIni(const QString& FileName) {
    if (!QFileInfo::exists(FileName))
        return true;
    try {
        TMemIniFileW ini(FileName);
        // Without a Count the -1 keeps the loop from running, so the lists end up empty and the
        // result is still true.
        const int count = ini.ReadInteger(kIniSection, "Count", -1);
        // Tested before ClearLists, so a file with too many entries leaves the lists as they were.
        if (count > kMaxShortcutEntries)
            return false;
        ClearLists();
        for (int i = 0; i < count; ++i)
            ShortcutLists.Raw.Add(ini.ReadString(kIniSection, std::to_string(i), std::string()));
        SplitShortcutList();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void SplitShortcutList() {
    ShortcutLists.Keys.Clear();
    ShortcutLists.Values.Clear();
    for (int i = 0; i < ShortcutLists.Raw.Count(); ++i) {
        const std::string entry = ShortcutLists.Raw.Get(i);
        const std::size_t tab = entry.find('\t');
        // Only the first tab divides: "A\tB\tC" gives key "A" and value "B\tC". Without a tab the
        // whole entry is the key and the value is empty, which keeps both lists equally long.
        ShortcutLists.Keys.Add(entry.substr(0, tab));
        ShortcutLists.Values.Add(tab == std::string::npos ? std::string() : entry.substr(tab + 1));
    }
    ShortcutLists.Raw.Clear();
}

void SaveShortcutListToIni(const QString& FileName) {
    TMemIniFileW ini(FileName);
    const int count = ShortcutLists.Keys.Count();
    // Removes the old entries first, or those beyond a shorter new list would remain.
    ini.EraseSection(kIniSection);
    ini.WriteInteger(kIniSection, "Count", count);
    for (int i = 0; i < count; ++i)
        ini.WriteString(kIniSection, std::to_string(i), EntryAt(i));
    if (!ini.UpdateFile())
        throw EIniFileException("cannot write " + FileName.toStdString());
}

void SaveShortcutListToRegistry() {
    TRegistryTransaction transaction;
    TRegistry registry;
    registry.DeleteKey(GetCustomShortcutKey());
    if (!registry.OpenKey(GetCustomShortcutKey(), true))
        return;
    const int count = ShortcutLists.Keys.Count();
    for (int i = 0; i < count; ++i)
        registry.WriteString(QString::number(i), cp932::ToUnicode(EntryAt(i)));
    // An empty list leaves the key without a Count, which the load reads as an empty list.
    if (count > 0)
        registry.WriteInteger(QStringLiteral("Count"), count);
    transaction.Commit();
}
