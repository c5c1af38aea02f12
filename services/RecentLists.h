#pragma once
// What the editor remembers the user worked on: the recent documents and folders (most recent
// first, at most kRecentListLimit + 1 in memory) and the find and replace histories (Shift-JIS,
// most recent first, at most kFindHistoryLimit). Inside the histories every "," of an entry is kept
// as ">\<" so that the lists survive being stored as comma text; they are handed out with "," again.
#include "platform/TStringList.h"

#include <QString>

#include <string>

inline constexpr int kRecentListLimit = 10;
inline constexpr int kFindHistoryLimit = 10;

// The path first (unless RemoveOnly), then the old entries that name another file, until the list
// holds more than kRecentListLimit. Names compare as the file system does: on Linux "/a.txt" and
// "/A.TXT" are two files and so two entries. Nothing happens for an empty path.
void AddToRecentList(TTntStringList& List, const QString& Path, bool RemoveOnly);
// The program's recent documents and recent folders.
void AddRecentDocument(const QString& Path, bool RemoveOnly = false);
void AddRecentFolder(const QString& Folder, bool RemoveOnly = false);
// Adds the file to the desktop's recent documents when the user asked for it (FSystemRecentDoc).
void AddToSystemRecentDocs(const QString& Path);

// The text at the top, any equal entry (without regard to case) removed, the oldest beyond the
// limit dropped.
void AddToFindHistory(TStringList& History, const std::string& Text);
void AddFindHistory(const std::string& Text);
void AddReplaceHistory(const std::string& Text);
// The target cleared and filled from the history with "," restored; the find history leaves out
// empty entries, the replace history keeps them (replacing by nothing is a choice).
void GetFindHistory(TStrings& Target);
void GetReplaceHistory(TStrings& Target);
