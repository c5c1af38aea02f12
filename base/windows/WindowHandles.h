#pragma once
// Windows and pages named by number: where a window is remembered or passed in a message parameter,
// it travels as its handle, a small integer given once per window and never reused, so that a
// window closed in the meantime is simply not found again.
#include "platform/PostedMessage.h"

#include <QObject>

#include <cstdint>

using TWindowHandle = std::intptr_t;

// The handle of Window, given on first request and kept for its life; 0 for null.
TWindowHandle WindowHandleOf(QObject* Window);
// The window with that handle while it exists, else null.
QObject* FindWindowByHandle(TWindowHandle Handle);

template <class T> T* WindowFromHandle(TWindowHandle Handle) { return qobject_cast<T*>(FindWindowByHandle(Handle)); }
// A window passed as a message parameter.
inline WPARAM WindowParam(QObject* Window) { return WPARAM(WindowHandleOf(Window)); }
template <class T> T* WindowFromParam(WPARAM Param) { return WindowFromHandle<T>(TWindowHandle(Param)); }
