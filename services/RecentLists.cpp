/*
 * Keeps two kinds of most-recent-first list: paths in the global lists, which are created here
 * when none exist yet, and search texts in Prefs. Both adders drop older equal entries and cut the
 * tail, so an entry used again moves to the top. History text is encoded on the way in and decoded
 * on the way out by one replacement helper with its arguments swapped.
 */
#include "services/RecentLists.h"

#include "base/system/PathHelpers.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "base/system/RecentDocuments.h"
#include "base/store/TextSeparators.h"

namespace {

std::string Replaced(std::string Text, std::string_view From, std::string_view To) {
    // The search resumes behind the inserted text, so a replacement that contains From is not
    // replaced again. From must not be empty, or the loop would not end.
    for (std::size_t At = Text.find(From); At != std::string::npos; At = Text.find(From, At + To.size()))
        Text.replace(At, From.size(), To);
    return Text;
}

void HandOut(const TStringList& History, TStrings& Target, bool KeepEmpty) {
    Target.BeginUpdate();
    Target.Clear();
    for (int i = 0; i < History.Count(); ++i)
        if (KeepEmpty || !History.Get(i).empty())
            Target.Add(Replaced(History.Get(i), kHistoryJoin, ","));
    Target.EndUpdate();
}

} // namespace

void AddToRecentList(TTntStringList& List, const QString& Path, bool RemoveOnly) {
    if (Path.isEmpty())
        return;
    QStringList Entries;
    if (!RemoveOnly)
        Entries.append(Path);
    // The size is tested before each append, so a limit of 10 lets 11 entries through: a new path
    // and ten old ones.
    for (int i = 0; i < List.Count() && Entries.size() <= kRecentListLimit; ++i)
        if (!SamePathName(List.Get(i), Path))
            Entries.append(List.Get(i));
    List.BeginUpdate();
    // Cleared only now, because the loop above still read the old entries.
    List.Clear();
    for (const QString& Entry : Entries)
        List.Add(Entry);
    List.EndUpdate();
}

void AddRecentDocument(const QString& Path, bool RemoveOnly) {
    TGlobalLists& Lists = GlobalLists() ? *GlobalLists() : CreateGlobalLists();
    AddToRecentList(Lists.RecentFiles, Path, RemoveOnly);
}

void AddRecentFolder(const QString& Folder, bool RemoveOnly) {
    TGlobalLists& Lists = GlobalLists() ? *GlobalLists() : CreateGlobalLists();
    AddToRecentList(Lists.RecentFolders, Folder, RemoveOnly);
}

void AddToSystemRecentDocs(const QString& Path) {
    if (Prefs.FSystemRecentDoc && !Path.trimmed().isEmpty())
        AddToRecentDocsW(Path.trimmed());
}

void AddToFindHistory(TStringList& History, const std::string& Text) {
    const std::string Entry = Replaced(Text, ",", kHistoryJoin);
    // Entry is already encoded, so it meets the stored entries in their own form. Running
    // backwards keeps a deletion from shifting the indexes still to visit.
    for (int i = History.Count() - 1; i >= 0; --i)
        if (CompareListText(History.Get(i), Entry, false) == 0)
            History.Delete(i);
    History.Insert(0, Entry);
    while (History.Count() > kFindHistoryLimit)
        History.Delete(History.Count() - 1);
}

void AddFindHistory(const std::string& Text) { AddToFindHistory(Prefs.FFindStrList, Text); }

void AddReplaceHistory(const std::string& Text) { AddToFindHistory(Prefs.FReplaceStrList, Text); }

void GetFindHistory(TStrings& Target) { HandOut(Prefs.FFindStrList, Target, false); }

void GetReplaceHistory(TStrings& Target) { HandOut(Prefs.FReplaceStrList, Target, true); }
