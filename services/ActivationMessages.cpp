/*
 * Turns Qt's application state changes into the activation messages posted to the main window.
 */
#include "services/ActivationMessages.h"

#include "platform/MessageNumbers.h"

#include <QGuiApplication>

bool HandleActivateApp(QObject* ApplicationWindow, unsigned Msg, WPARAM Active) {
    if (Msg != WM_ACTIVATEAPP)
        return false;
    // Without a window nothing is posted, but the message still counts as handled.
    if (ApplicationWindow)
        PostMessage(ApplicationWindow, Active ? CM_ACTIVATE : CM_DEACTIVATE);
    return true;
}

QMetaObject::Connection InstallActivateAppHook(QObject* ApplicationWindow) {
    auto* Application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!Application || !ApplicationWindow)
        return {};
    // The window is the connection's context, so destroying it disconnects the lambda before its
    // captured pointer can dangle.
    return QObject::connect(Application, &QGuiApplication::applicationStateChanged, ApplicationWindow,
                     [ApplicationWindow](Qt::ApplicationState State) {
                         HandleActivateApp(ApplicationWindow, WM_ACTIVATEAPP, State == Qt::ApplicationActive);
                     });
}
