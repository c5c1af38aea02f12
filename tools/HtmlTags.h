#pragma once
// What the HTML commands share: the letter case of inserted tags, the guard that decides whether a
// document may take an insertion, the ten user tags, the two frame templates and the basic HTML text.
// Texts are Shift-JIS bytes, as the editor holds them.
#include "platform/TStringList.h"

#include <string>

class TEditor;

// The number of entries the user tag list always has: ten tags of start text, end text and caption.
inline constexpr int kUserTagCount = 10;
inline constexpr int kUserTagEntries = 3 * kUserTagCount;

// With the setting FLittleTag the text in lower case, else unchanged. Only ASCII letters change and
// the trail byte of a double-byte character is never taken for one, so Japanese text stays as it is.
std::string ApplyTagCase(const std::string& Text);
// The editor exists, is not loading a file and is not read-only.
bool CanInsertInto(const TEditor* Editor);

// The process-wide user tag list: entry 3n the start text of user tag n, 3n+1 its end text, 3n+2
// its menu caption. Made and loaded from UserTagList on first use; lives until FreeUserTagList.
TStringList& UserTags();
// Makes the list when it does not exist yet, from the setting UserTagList, padded.
void LoadUserTagList();
// Adds empty entries until the list has kUserTagEntries; a longer list stays as it is.
void PadUserTagList();
void FreeUserTagList();
// Entry n of the list, empty past its end.
std::string UserTagEntry(int Index);
// The start text of user tag n, the selection and the end text.
std::string BuildUserTagText(const std::string& Selection, int Tag);
// How far the caret goes back after inserting user tag n: the byte length of its end text when
// there is no selection and the tag has a start text, else 0.
int GetUserTagCaretOffset(bool HasSelection, int Tag);

// The built-in frame templates, with the tag case applied as they are built.
std::string DefaultFrameYokoTemplate();
std::string DefaultFrameTateTemplate();
// The frame templates in force: the stored one when the user applied the tag settings (FHTMLTag)
// and stored a text, else the built-in one.
std::string GetFrameYokoTemplate();
std::string GetFrameTateTemplate();
// The basic HTML text; the built-in skeleton is put in its place first when it is empty.
const std::string& KihonHTMLText();
// Writes FKihonHTML (the built-in skeleton when the text is empty); a failure is ignored.
void StoreKihonHTML();
