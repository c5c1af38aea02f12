#include "base/controls/InputMethodControl.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QWidget>

namespace {
// A controller that does not answer at once keeps no window waiting.
constexpr int kReplyTimeoutMs = 300;
// State answers 0 without an input context, 1 for off and 2 for on.
constexpr int kStateOn = 2;

QDBusMessage ControllerCall(const QString& Method) {
    QDBusMessage Call = QDBusMessage::createMethodCall(
        QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
        QStringLiteral("org.fcitx.Fcitx.Controller1"), Method);
    // Only a running controller is asked: the bus must not start one the user did not start, and the
    // answer that nobody is there comes at once.
    Call.setAutoStartService(false);
    return Call;
}

QDBusMessage CallController(const QString& Method) {
    QDBusConnection Bus = QDBusConnection::sessionBus();
    if (!Bus.isConnected())
        return {};
    return Bus.call(ControllerCall(Method), QDBus::Block, kReplyTimeoutMs);
}

// The open state that the answer to State gives; empty for an error or an answer without a number.
std::optional<bool> OpenStateOf(const QDBusMessage& Reply) {
    if (Reply.type() != QDBusMessage::ReplyMessage || Reply.arguments().isEmpty())
        return std::nullopt;
    bool Number = false;
    const int State = Reply.arguments().constFirst().toInt(&Number);
    if (!Number)
        return std::nullopt;
    return State == kStateOn;
}
} // namespace

std::optional<bool> InputMethodOpen() { return OpenStateOf(CallController(QStringLiteral("State"))); }

void AskInputMethodOpen(QObject* Context, std::function<void(std::optional<bool> Open)> Answer) {
    QDBusConnection Bus = QDBusConnection::sessionBus();
    if (!Bus.isConnected()) {
        Answer(std::nullopt);
        return;
    }
    auto* Watcher = new QDBusPendingCallWatcher(Bus.asyncCall(ControllerCall(QStringLiteral("State")), kReplyTimeoutMs),
                                                Context);
    QObject::connect(Watcher, &QDBusPendingCallWatcher::finished, Context,
                     [Answer = std::move(Answer)](QDBusPendingCallWatcher* Call) {
                         Call->deleteLater();
                         Answer(OpenStateOf(Call->reply()));
                     });
}

bool SetInputMethodOpen(bool Open) {
    return CallController(Open ? QStringLiteral("Activate") : QStringLiteral("Deactivate")).type() ==
           QDBusMessage::ReplyMessage;
}

bool FocusAndGetImeOpen(QWidget* Control) {
    if (!Control || Control->focusPolicy() == Qt::NoFocus || !Control->isEnabled() || !Control->isVisible())
        return false;
    Control->setFocus();
    return InputMethodOpen().value_or(false);
}

void OpenImeOfWindow(QWidget* Window) {
    if (Window)
        SetInputMethodOpen(true);
}
