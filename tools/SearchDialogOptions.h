#pragma once
// What the find and replace dialogs hand to their window, apart from the controls: the option words
// made from their check boxes, the refusal of a pattern that can only match nothing, the update of a
// history list and the check boxes kept under the editor's settings key.
#include "engine/EngineSearchOptions.h"
#include "encoding/SearchOptions.h"

#include <QString>
#include <QStringList>

#include <string>

// The find dialog's choices; Direction 0 up, 1 down.
struct TFindDialogChoices {
    bool MatchCase = false, WholeWord = false, RegExp = false, FindArea = false, FileAll = false, NextForm = false;
    int Direction = 1;
};
TMorvaExSearchOptions FindDialogExOptions(const TFindDialogChoices& Choices);
TSearchOptions FindDialogSearchOptions(const TFindDialogChoices& Choices);

struct TReplaceDialogChoices {
    bool MatchCase = false, WholeWord = false, RegExp = false, FindArea = false, FileAll = false, Confirm = true,
         FastReplace = false, NextForm = false;
};
// "置換(&R)", "連続置換(&M)" and "すべて置換(&A)".
enum class TReplaceButton { Replace, ReplaceMore, ReplaceAll };
TMorvaExSearchOptions ReplaceDialogExOptions(const TReplaceDialogChoices& Choices);
TSearchOptions ReplaceDialogSearchOptions(const TReplaceDialogChoices& Choices, TReplaceButton Button);

// A regular expression that is exactly "^" or "$" finds only empty matches and is refused.
bool IsEmptyMatchPattern(const std::string& Text, bool RegExp);
// The message of that refusal.
QString EmptyMatchPatternMessage();

// The first entry equal to Text (case-sensitive) goes, Text goes to the top, and an entry beyond
// Limit is dropped from the end.
inline constexpr int kDialogHistoryLimit = 32;
void PutOnTopOfHistory(QStringList& Items, const QString& Text, int Limit = kDialogHistoryLimit);

// The dialogs' check boxes, stored as texts under BasePath + "\Search\Options" (find) or
// BasePath + "\Replace\Options" (replace) of the current user.
void LoadFindDialogChoices(const QString& BasePath, TFindDialogChoices& Choices);
void SaveFindDialogChoices(const QString& BasePath, const TFindDialogChoices& Choices);
void LoadReplaceDialogChoices(const QString& BasePath, TReplaceDialogChoices& Choices);
void SaveReplaceDialogChoices(const QString& BasePath, const TReplaceDialogChoices& Choices);
