#pragma once
// How the find and replace dialogs hand their request to an editor window: they write the window's
// find state and post the request, which the window runs once the dialog has closed.
#include "base/forms/BasicForm.h"

#include <string>

struct TFindRequest {
    std::string FindString;
    // The find text as the user typed it, for the find history.
    std::string FindHistoryText;
    std::string ReplaceString;
    TSearchOptions SearchOptions;
    TMorvaExSearchOptions ExSearchOptions;
};

// The find dialog's request: every part of the find state but the replace text.
void PostFindRequest(TPinlBasicForm& Target, QObject* Editor, const TFindRequest& Request);
// The replace dialog's request: the whole find state.
void PostReplaceRequest(TPinlBasicForm& Target, QObject* Editor, const TFindRequest& Request);
