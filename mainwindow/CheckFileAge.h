#pragma once
// The file-change watcher: a thread at idle priority that wakes the main window about every 30
// seconds (message WM_FILEAGETICK) so that the open documents are compared with the disk.

#include <QPointer>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <functional>

class TCheckFileAge : public QThread {
    Q_OBJECT
public:
    static constexpr int kTickInterval = 30000; // ms between ticks
    static constexpr int kSleepStep = 2000;     // ms of one sleep

    // The system tick count in ms, and a sleep of ms; replaceable so that a test needs no real time.
    using TClock = std::function<qint64()>;
    using TSleep = std::function<void(int Ms)>;

    // Starts at once at idle priority, ticking MainForm. The owner stops and frees it.
    explicit TCheckFileAge(QWidget* MainForm, TClock Clock = {}, TSleep Sleep = {});
    ~TCheckFileAge() override;

    // Waits until Ms have passed by the clock since the call, a sleep step at a time; ends early once
    // MustStop holds (tested before and after each sleep). False when it ended early.
    bool WaitTicks(int Ms);
    // The thread is told to end, or the main form is gone or being destroyed.
    bool MustStop() const;
    // Posts WM_FILEAGETICK to the main form; runs on the main thread.
    void PostTick();
    // Tells the thread to end and waits for it; at most about one sleep step.
    void Stop();

protected:
    void run() override;

private:
    // Hands PostTick to the main thread and waits until it ran there, or until the thread must stop.
    void HandTickToMainThread();

    QPointer<QWidget> FMainForm;
    // Set on the main thread when the main form begins to go; the worker only reads it.
    std::atomic<bool> FFormGoing{false};
    TClock FClock;
    TSleep FSleep;
};

