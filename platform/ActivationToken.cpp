/*
 * Moves activation tokens between the environment, this process and the window system. The start
 * token is read once into a static and handed out from there. An application-wide event filter
 * stores the time of the latest click or key press, which NewActivationToken writes into a fresh
 * X11 startup id. UseActivationToken takes the opposite path: it exports the token on Wayland, or
 * on X11 reads the time back out and sends it to the window manager.
 */
#include "platform/ActivationToken.h"
#include "platform/ApplicationFilter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputEvent>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

constexpr const char* kWaylandVariable = "XDG_ACTIVATION_TOKEN";
constexpr const char* kX11Variable = "DESKTOP_STARTUP_ID";

// A function-local static is built on first use, so the token can be stored before the application
// object exists.
QByteArray& KeptToken() {
    static QByteArray Token;
    return Token;
}

// Any platform whose name doesn't start with "wayland" gets the X11 variable.
const char* TokenVariable() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ? kWaylandVariable : kX11Variable;
}

// The time of the last click or key press, in the window system's clock (the X server's on X11).
std::atomic<unsigned long> LastInputTime{0};

class TInputClock : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        switch (Event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
            // The cast holds because Qt delivers these three event types as QInputEvent
            // subclasses.
            LastInputTime = static_cast<QInputEvent*>(Event)->timestamp();
            break;
        default:
            break;
        }
        // The base filter returns false, so the event still reaches its target.
        return QObject::eventFilter(Watched, Event);
    }
};

xcb_atom_t Atom(xcb_connection_t* Connection, const char* Name) {
    // The 0 asks the server to create a missing atom, so XCB_ATOM_NONE here means the request
    // failed.
    xcb_intern_atom_reply_t* Reply =
        xcb_intern_atom_reply(Connection, xcb_intern_atom(Connection, 0, std::uint16_t(std::strlen(Name)), Name), nullptr);
    const xcb_atom_t Result = Reply ? Reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(Reply);
    return Result;
}

// Asks the window manager to activate Window for the input at Time, as the program the user clicked
// in would, and names the start it belongs to.
void ActivateOnX11(QWindow& Window, const QByteArray& Token) {
    auto* X11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* Connection = X11 ? X11->connection() : nullptr;
    if (!Connection)
        return;
    const xcb_window_t Id = xcb_window_t(Window.winId());
    const xcb_atom_t StartupId = Atom(Connection, "_NET_STARTUP_ID");
    const xcb_atom_t Utf8 = Atom(Connection, "UTF8_STRING");
    // Set before the message goes out, so the window manager can already read the id when it
    // handles the request.
    if (StartupId != xcb_atom_t(XCB_ATOM_NONE) && Utf8 != xcb_atom_t(XCB_ATOM_NONE))
        xcb_change_property(Connection, XCB_PROP_MODE_REPLACE, Id, StartupId, Utf8, 8, std::uint32_t(Token.size()),
                            Token.constData());
    xcb_client_message_event_t Message{};
    Message.response_type = XCB_CLIENT_MESSAGE;
    Message.format = 32;
    Message.window = Id;
    Message.type = Atom(Connection, "_NET_ACTIVE_WINDOW");
    Message.data.data32[0] = 1; // from an application
    Message.data.data32[1] = std::uint32_t(StartupIdTime(Token));
    const xcb_screen_t* Screen = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data;
    if (Message.type == xcb_atom_t(XCB_ATOM_NONE) || !Screen)
        return;
    xcb_send_event(Connection, 0, Screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&Message));
    // xcb buffers requests; without the flush, the message could wait until later traffic.
    xcb_flush(Connection);
}

} // namespace

void KeepStartActivationToken() {
    // If both variables are set, the Wayland one wins; an empty value counts as unset.
    for (const char* Variable : {kWaylandVariable, kX11Variable}) {
        if (const QByteArray Token = qgetenv(Variable); !Token.isEmpty()) {
            KeptToken() = Token;
            return;
        }
    }
}

QByteArray StartActivationToken() { return KeptToken(); }

void RecordUserInputTimes() { InstallApplicationFilter<TInputClock>(); }

QByteArray NewActivationToken() {
    // A time of 0 means no input has been recorded yet.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || LastInputTime == 0)
        return {};
    static int Count = 0;
    // The process id and counter keep ids apart even for the same input. Process 4321, first call,
    // time 98765 gives "quillet-4321-1_TIME98765", from which StartupIdTime reads 98765.
    return "quillet-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(++Count) + "_TIME" +
           QByteArray::number(qulonglong(LastInputTime.load()));
}

void AddActivationToken(QProcessEnvironment& Env, const QByteArray& Token) {
    if (!Token.isEmpty())
        Env.insert(QString::fromLatin1(TokenVariable()), QString::fromLatin1(Token));
}

unsigned long StartupIdTime(const QByteArray& Token) {
    // The last marker counts, so "a_TIME5_TIME77" gives 77.
    const qsizetype At = Token.lastIndexOf("_TIME");
    if (At < 0)
        return 0;
    bool Number = false;
    const qulonglong Time = Token.mid(At + 5).toULongLong(&Number);
    // X server times are 32 bits wide, so a larger number gives 0, as do trailing letters like
    // "_TIME12x".
    return Number && Time <= 0xffffffffULL ? static_cast<unsigned long>(Time) : 0;
}

void UseActivationToken(QWindow* Window, const QByteArray& Token) {
    if (!Window || Token.isEmpty())
        return;
    const QString Platform = QGuiApplication::platformName();
    if (Platform.startsWith(QLatin1String("wayland")))
        qputenv(kWaylandVariable, Token); // the toolkit's next activation request hands it over
    else if (Platform == QLatin1String("xcb"))
        ActivateOnX11(*Window, Token);
}
