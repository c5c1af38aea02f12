/*
 * Numbers objects on request and finds them again by number. The number is kept on the object as a
 * dynamic property, and a shared map leads from it back to the object until the destroyed signal
 * removes the entry.
 */
#include "base/windows/WindowHandles.h"

#include <QVariant>

#include <unordered_map>

namespace {

const char* const kHandleProperty = "QuilletWindowHandle";

std::unordered_map<TWindowHandle, QObject*>& Windows() {
    static std::unordered_map<TWindowHandle, QObject*> Map;
    return Map;
}

} // namespace

TWindowHandle WindowHandleOf(QObject* Window) {
    if (!Window)
        return 0;
    if (const QVariant Known = Window->property(kHandleProperty); Known.isValid())
        return Known.value<TWindowHandle>();
    static TWindowHandle Last = 0;
    // Counting up before use makes the first handle 1 and keeps 0 for null.
    const TWindowHandle Handle = ++Last;
    Window->setProperty(kHandleProperty, QVariant::fromValue(Handle));
    Windows().emplace(Handle, Window);
    // The number is captured rather than the object, which is already being destroyed when this
    // runs.
    QObject::connect(Window, &QObject::destroyed, [Handle] { Windows().erase(Handle); });
    return Handle;
}

QObject* FindWindowByHandle(TWindowHandle Handle) {
    const auto Found = Windows().find(Handle);
    return Found == Windows().end() ? nullptr : Found->second;
}
