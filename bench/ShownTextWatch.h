#pragma once
// What the bench plugins that act on a program's text widget share, loaded into the program without
// touching it: they answer a question box shown before the text is in with its default button, wait
// until the focused widget of the class they are given shows a text (its vertical scroll range stays
// the same, above MinRange, for half a second) and then act on it; they time in wall and process CPU
// seconds.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <ctime>
#include <sys/resource.h>

class TShownTextWatch : public QObject {
public:
    // A large text's open fills the range only at its end: before, it may stand at 1, so a watch
    // that needs the whole text in waits for a range above MinRange.
    explicit TShownTextWatch(QByteArray TypedClass, int MinRange = 0)
        : FTypedClass(std::move(TypedClass)), FMinRange(MinRange) {
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, poll] {
            if (WaitForText())
                poll->stop();
        });
        poll->start(100);
    }

    static double CpuSeconds() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    }
    static double WallSeconds() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    static long long PeakBytes() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<long long>(usage.ru_maxrss) * 1024;
    }
    static void PressWith(QWidget* Target, Qt::Key Key, Qt::KeyboardModifiers Modifiers, const QString& Text = {}) {
        QKeyEvent press(QEvent::KeyPress, Key, Modifiers, Text);
        QApplication::sendEvent(Target, &press);
        QKeyEvent release(QEvent::KeyRelease, Key, Modifiers, Text);
        QApplication::sendEvent(Target, &release);
    }
    static void Press(QWidget* Target, Qt::Key Key, const QString& Text) { PressWith(Target, Key, Qt::NoModifier, Text); }

protected:
    // Once, when the text shows in Target().
    virtual void TextShown() = 0;

    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Show && !FTarget && Watched->isWidgetType()) {
            // A question before the text is in: its default button goes on.
            if (auto* dialog = qobject_cast<QDialog*>(Watched); dialog && dialog->isModal())
                QTimer::singleShot(200, dialog, [dialog] { Press(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return, QString()); });
        }
        return false;
    }

    QAbstractScrollArea* Target() const { return FTarget; }
    bool Within(const QObject* Object) const {
        for (; Object; Object = Object->parent())
            if (Object == FTarget)
                return true;
        return false;
    }

private:
    QWidget* Typed() const {
        for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
            if (widget->inherits(FTypedClass.constData()))
                return widget;
        return nullptr;
    }

    bool WaitForText() {
        auto* area = qobject_cast<QAbstractScrollArea*>(Typed());
        const int range = area ? area->verticalScrollBar()->maximum() : 0;
        FSteadyPolls = range > FMinRange && range == FRange ? FSteadyPolls + 1 : 0;
        FRange = range;
        if (FSteadyPolls < 5)
            return false;
        FTarget = area;
        TextShown();
        return true;
    }

    QByteArray FTypedClass;
    int FMinRange;
    QAbstractScrollArea* FTarget = nullptr;
    int FRange = 0;
    int FSteadyPolls = 0;
};
