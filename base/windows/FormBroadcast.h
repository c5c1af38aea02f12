#pragma once
// Messages to every form of the application: all of them, or only the editor windows (the main window
// and the floating windows), which the layer that defines them names through a test.
#include "platform/PostedMessage.h"

#include <QWidget>
#include <functional>

// Sends Msg (no parameters) to every top-level form, synchronously, in the application's form order;
// the last form's result, 0 without forms.
LRESULT BroadcastToAllForms(unsigned Msg);

// Whether a form is an editor window ready for messages. Until a test is set no form is one.
using TEditorWindowTest = std::function<bool(QWidget* Form)>;
void SetEditorWindowTest(TEditorWindowTest Test);
// Posts (Post) or sends Msg with no parameters to every ready editor window, last form first.
void BroadcastToEditorWindows(unsigned Msg, bool Post);
