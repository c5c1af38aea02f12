/*
 * Runs an idle-priority thread that waits out an interval and then has a tick posted to the main
 * form, until it is told to stop or the form goes. The waiting happens on the worker, while the
 * posting is queued to the thread the object belongs to. The interruption request and FFormGoing
 * are the two stop signals, polled around each sleep and while a tick is pending.
 */
#include "mainwindow/CheckFileAge.h"

#include "base/windows/FormGuards.h"
#include "platform/PostedMessage.h"
#include "mainwindow/TabEditorBasicForm.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QSemaphore>


TCheckFileAge::TCheckFileAge(QWidget* MainForm, TClock Clock, TSleep Sleep)
    : FMainForm(MainForm), FClock(std::move(Clock)), FSleep(std::move(Sleep)) {
    if (!FClock) {
        auto Timer = std::make_shared<QElapsedTimer>();
        Timer->start();
        FClock = [Timer] { return Timer->elapsed(); };
    }
    if (!FSleep)
        FSleep = [](int Ms) { QThread::msleep(static_cast<unsigned long>(Ms)); };
    // Without a form there is nothing to tick: the flag is set before start, so run ends at its
    // first test.
    if (MainForm)
        connect(MainForm, &QObject::destroyed, this, [this] { FFormGoing = true; }, Qt::DirectConnection);
    else
        FFormGoing = true;
    start(QThread::IdlePriority);
}

TCheckFileAge::~TCheckFileAge() { Stop(); }

bool TCheckFileAge::MustStop() const { return isInterruptionRequested() || FFormGoing; }

bool TCheckFileAge::WaitTicks(int Ms) {
    const qint64 Start = FClock();
    while (FClock() - Start < Ms) {
        if (MustStop())
            return false;
        // With sleeps of exactly 2000 ms, a wait of 30000 ms takes 15 rounds; then 30000 < 30000
        // fails and the result is true.
        FSleep(kSleepStep);
        if (MustStop())
            return false;
    }
    return true;
}

void TCheckFileAge::PostTick() {
    if (FMainForm && !IsFormDestroying(FMainForm))
        PostMessage(FMainForm, WM_FILEAGETICK);
}

void TCheckFileAge::HandTickToMainThread() {
    // Shared, because the worker may leave on MustStop while the queued call, which still releases
    // it, has yet to run.
    auto Done = std::make_shared<QSemaphore>();
    QPointer<TCheckFileAge> Self(this);
    // Queued, never blocking: the main thread may itself be waiting in Stop for this thread.
    QMetaObject::invokeMethod(
        this,
        [Self, Done] {
            if (Self)
                Self->PostTick();
            Done->release();
        },
        Qt::QueuedConnection);
    while (!Done->tryAcquire(1, 100))
        if (MustStop())
            return;
}

void TCheckFileAge::run() {
    try {
        while (!MustStop()) {
            WaitTicks(kTickInterval);
            if (MustStop())
                break;
            HandTickToMainThread();
        }
    } catch (...) {
        // One last tick, then the thread ends; the watcher reports nothing.
        HandTickToMainThread();
    }
}

void TCheckFileAge::Stop() {
    requestInterruption();
    // For a finished thread wait returns at once, so the destructor may repeat an owner's Stop.
    wait();
}
