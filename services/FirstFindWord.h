#pragma once
// The first text of the find box.
#include <functional>
#include <string>

class TMorvaEditorBase;

// The newest entry of the find history; the tests give their own.
extern std::function<std::string()> NewestFindHistoryEntry;

// The first text of the find box by FDefFirstFindString, the newest find history entry for an
// empty one when FSetHistory is on, cut before its first line break.
std::string GetFirstFindWord(TMorvaEditorBase* Editor);
