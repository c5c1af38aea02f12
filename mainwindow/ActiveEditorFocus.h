#pragma once
// Focusing the editor of the main window's active page.
#include <QWidget>

#include <functional>

// The editor panel of the main window's active page, set by the main window.
extern std::function<QWidget*()> ActivePagePanel;

// Restores the topmost window, focuses the main window, then the active page's editor panel when it
// shows; failures to focus are ignored.
void FocusActiveEditor();
