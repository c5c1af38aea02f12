/*
 * Puts the fake controller on the session bus and takes it off again, its slots running in a
 * thread that lives as long as the object.
 */
#include "tests/support/FakeImeController.h"

TFakeImeController::TFakeImeController(bool Start)
    : FBus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-ime-controller"))) {
    FThread.start();
    moveToThread(&FThread);
    if (Start)
        Offer();
}

TFakeImeController::~TFakeImeController() {
    Withdraw();
    FThread.quit();
    FThread.wait();
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-ime-controller"));
}

void TFakeImeController::Offer() {
    // The object comes before the name, so whoever sees the name finds it answering.
    FBus.registerObject(QStringLiteral("/controller"), this, QDBusConnection::ExportScriptableSlots);
    FBus.registerService(QStringLiteral("org.fcitx.Fcitx5"));
}

void TFakeImeController::Withdraw() {
    FBus.unregisterService(QStringLiteral("org.fcitx.Fcitx5"));
    FBus.unregisterObject(QStringLiteral("/controller"));
}
