#pragma once
// Telling the main window that the application was activated or left.
#include "platform/PostedMessage.h"

#include <QMetaObject>

class QObject;

inline constexpr unsigned WM_ACTIVATEAPP = 0x001C;

// For WM_ACTIVATEAPP: posts CM_ACTIVATE (Active) or CM_DEACTIVATE to the application window and reports the
// message handled; any other message is not handled.
bool HandleActivateApp(QObject* ApplicationWindow, unsigned Msg, WPARAM Active);
// Feeds the desktop's activation changes of the application to HandleActivateApp; disconnecting the
// connection returned removes the hook.
QMetaObject::Connection InstallActivateAppHook(QObject* ApplicationWindow);
