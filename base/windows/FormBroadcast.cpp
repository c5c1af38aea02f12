/*
 * Hands one message to the application's top-level widgets, either to all of them or to those a
 * registered test accepts. Both broadcasts walk a snapshot of guarded pointers, which turn null
 * when a handler deletes a form. The test is one function shared by the whole process.
 */
#include "base/windows/FormBroadcast.h"

#include <QApplication>
#include <QPointer>
#include <vector>

namespace {

TEditorWindowTest& EditorWindowTest() {
    static TEditorWindowTest test;
    return test;
}

// A handler may close forms, so the list is taken first and each form checked again before its turn.
std::vector<QPointer<QWidget>> CurrentForms() {
    std::vector<QPointer<QWidget>> forms;
    for (QWidget* form : QApplication::topLevelWidgets())
        forms.emplace_back(form);
    return forms;
}

} // namespace

LRESULT BroadcastToAllForms(unsigned Msg) {
    LRESULT result = 0;
    for (const QPointer<QWidget>& form : CurrentForms())
        if (form)
            result = SendMessage(form, Msg);
    return result;
}

void SetEditorWindowTest(TEditorWindowTest Test) { EditorWindowTest() = std::move(Test); }

void BroadcastToEditorWindows(unsigned Msg, bool Post) {
    const TEditorWindowTest& isEditorWindow = EditorWindowTest();
    if (!isEditorWindow)
        return;
    const std::vector<QPointer<QWidget>> forms = CurrentForms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        QWidget* form = *it;
        // The test runs right before each delivery, so it sees what the handlers of earlier forms
        // have changed.
        if (!form || !isEditorWindow(form))
            continue;
        if (Post)
            PostMessage(form, Msg);
        else
            SendMessage(form, Msg);
    }
}
