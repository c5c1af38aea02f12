/*
 * Writes a dialog's find state into an editor window and only then posts the request, so the state
 * is in place when the window handles it.
 */
#include "base/forms/FindRequests.h"

namespace {

void WriteFindState(TPinlBasicForm& Target, const TFindRequest& Request) {
    Target.FindString = Request.FindString;
    Target.FindHistoryText = Request.FindHistoryText;
    Target.SearchOptions = Request.SearchOptions;
    Target.ExSearchOptions = Request.ExSearchOptions;
}

} // namespace

void PostFindRequest(TPinlBasicForm& Target, QObject* Editor, const TFindRequest& Request) {
    WriteFindState(Target, Request);
    // The editor travels as WParam, which the window hands to RememberSearchStart and to the
    // deferred message.
    PostMessage(&Target, WM_FINDREQUEST, WindowParam(Editor), 0);
}

void PostReplaceRequest(TPinlBasicForm& Target, QObject* Editor, const TFindRequest& Request) {
    WriteFindState(Target, Request);
    Target.ReplaceString = Request.ReplaceString;
    PostMessage(&Target, WM_REPLACEREQUEST, WindowParam(Editor), 0);
}
