#include "base/InputMethodControl.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {
// A controller that does not answer at once keeps no window waiting.
constexpr int kReplyTimeoutMs = 300;
// State answers 0 without an input context, 1 for off and 2 for on.
constexpr int kStateOn = 2;

QDBusMessage CallController(const QString& Method) {
    QDBusConnection Bus = QDBusConnection::sessionBus();
    if (!Bus.isConnected())
        return {};
    QDBusMessage Call = QDBusMessage::createMethodCall(
        QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
        QStringLiteral("org.fcitx.Fcitx.Controller1"), Method);
    // Only a running controller is asked: the bus must not start one the user did not start, and the
    // answer that nobody is there comes at once.
    Call.setAutoStartService(false);
    return Bus.call(Call, QDBus::Block, kReplyTimeoutMs);
}
} // namespace

std::optional<bool> InputMethodOpen() {
    const QDBusMessage Reply = CallController(QStringLiteral("State"));
    if (Reply.type() != QDBusMessage::ReplyMessage || Reply.arguments().isEmpty())
        return std::nullopt;
    bool Number = false;
    const int State = Reply.arguments().constFirst().toInt(&Number);
    if (!Number)
        return std::nullopt;
    return State == kStateOn;
}

bool SetInputMethodOpen(bool Open) {
    return CallController(Open ? QStringLiteral("Activate") : QStringLiteral("Deactivate")).type() ==
           QDBusMessage::ReplyMessage;
}
