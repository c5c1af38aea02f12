#pragma once
// A stand-in for the input method's controller on the test program's private session bus
// (PrivateBusMain.cpp): it answers State, Activate and Deactivate as fcitx5 does, from a thread of its
// own, so that the blocking calls of the code under test get their answers.
#include <QDBusConnection>
#include <QObject>
#include <QThread>

#include <atomic>

class TFakeImeController : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.fcitx.Fcitx.Controller1")
public:
    // Offers the controller on the session bus; Start false leaves it off the bus until Offer.
    explicit TFakeImeController(bool Start = true);
    ~TFakeImeController() override;
    void Offer();
    void Withdraw();

    // 1 off, 2 on, as State answers.
    std::atomic<int> StateValue{1};
    std::atomic<int> Activations{0};
    std::atomic<int> Deactivations{0};

public slots:
    Q_SCRIPTABLE int State() const { return StateValue; }
    Q_SCRIPTABLE void Activate() {
        StateValue = 2;
        ++Activations;
    }
    Q_SCRIPTABLE void Deactivate() {
        StateValue = 1;
        ++Deactivations;
    }

private:
    QThread FThread;
    QDBusConnection FBus;
};
