#include "base/windows/DialogScreenFit.h"

#include "platform/ApplicationFilter.h"

#include "base/windows/DialogPlacement.h"
#include "base/windows/OwnWindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The room the desktop's frame takes around a window: the dialog's own where the desktop has told
// it already, else as around the dialog's owner, or none before any window of the program has one.
QMargins FrameOf(const QWidget& Dialog) {
    if (const QWindow* Own = Dialog.windowHandle(); Own && !Own->frameMargins().isNull())
        return Own->frameMargins();
    const QWidget* Owner = Dialog.parentWidget() ? Dialog.parentWidget()->window() : nullptr;
    if (!Owner || !Owner->isVisible())
        return {};
    const QRect Frame = Owner->frameGeometry(), Client = Owner->geometry();
    return {Client.left() - Frame.left(), Client.top() - Frame.top(), Frame.right() - Client.right(),
            Frame.bottom() - Client.bottom()};
}

// Where the desktop keeps its panels to itself (Wayland), it does not say where they are: the screen
// is taken to hold one as tall as this.
constexpr int kUnreportedPanelHeight = 32;

QRect AreaOf(const QWidget& Dialog) {
    const QWidget* Owner = Dialog.parentWidget() ? Dialog.parentWidget()->window() : nullptr;
    QScreen* Screen = Owner && Owner->isVisible() ? Owner->screen() : Dialog.screen();
    if (!Screen)
        Screen = QGuiApplication::primaryScreen();
    if (!Screen)
        return {};
    QRect Area = Screen->availableGeometry();
    if (!CanPlaceOwnWindows() && Area == Screen->geometry())
        Area.setHeight(Area.height() - kUnreportedPanelHeight);
    return Area;
}

// Moves the dialog's contents into a scrolling holder that fills the dialog, so that the dialog can
// be smaller than its contents need. Its controls keep their places among themselves.
void MakeContentsScroll(QWidget& Dialog) {
    auto* Holder = new QWidget;
    if (QLayout* Own = Dialog.layout()) {
        Holder->setLayout(Own); // takes the layout, and the controls it holds, over from the dialog
    } else {
        Holder->setFixedSize(Dialog.size());
        for (QWidget* Child : Dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!Child->isWindow())
                Child->setParent(Holder); // one not hidden on purpose shows with the holder
    }
    auto* Scroller = new QScrollArea;
    Scroller->setFrameShape(QFrame::NoFrame);
    Scroller->setWidgetResizable(true);
    Scroller->setWidget(Holder);
    auto* Outer = new QVBoxLayout(&Dialog);
    Outer->setContentsMargins(0, 0, 0, 0);
    Outer->addWidget(Scroller);
}

// Set on a window between its show and its first time on the screen.
constexpr const char* kFramePending = "quilletFitOnScreen";

bool Exceeds(const QSize& Size, const QSize& Room) { return Size.width() > Room.width() || Size.height() > Room.height(); }

// The windows that are made to fit: a program's main and other windows, and its dialogs; menus, tips
// and tool windows place themselves.
bool IsFitted(const QWidget& Window) {
    const Qt::WindowType Type = Window.windowType();
    return Window.isWindow() && (Type == Qt::Window || Type == Qt::Dialog || Type == Qt::Sheet) &&
           !(Window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// A window is fitted when the desktop is asked to show it, which is after the window's own show step
// (where a dialog may take a size it remembers), and once more when it first comes on the screen,
// where the desktop has told the room its frame takes.
class TDialogScreenFit : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        const QEvent::Type Type = Event->type();
        if ((Type == QEvent::Show || Type == QEvent::Expose) && Watched->isWindowType()) {
            auto* Handle = static_cast<QWindow*>(Watched);
            const bool FirstOnScreen = Type == QEvent::Expose && Handle->isExposed() && Handle->property(kFramePending).toBool();
            if (Type == QEvent::Show || FirstOnScreen) {
                Handle->setProperty(kFramePending, Type == QEvent::Show);
                if (QWidget* Window = WidgetOf(*Handle); Window && IsFitted(*Window))
                    FitDialogToScreen(*Window);
            }
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    static QWidget* WidgetOf(const QWindow& Handle) {
        for (QWidget* Window : QApplication::topLevelWidgets())
            if (Window->windowHandle() == &Handle)
                return Window;
        return nullptr;
    }
};

} // namespace

void FitDialogToScreen(QWidget& Dialog) {
    const QRect Area = AreaOf(Dialog);
    if (!Area.isValid())
        return;
    // The least size counts as the window's controls left it last (panels embedded, rows hidden):
    // their layouts are settled first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout* Own = Dialog.layout())
        Own->activate();
    const QMargins Frame = FrameOf(Dialog);
    const QSize Room = Area.size().shrunkBy(Frame);
    const QSize Size = Dialog.size();
    const bool IsDialog = Dialog.windowType() != Qt::Window;
    if (!Exceeds(Size, Room)) {
        // A dialog that grew as it showed (to a size it remembers, say) after it was placed is moved
        // back onto the screen; so is a window whose frame lies off it, a main window placed by its
        // inside at the area's corner, say, whose caption the desktop then puts above the screen.
        if (const QRect Over = Dialog.geometry().marginsAdded(Frame); !Area.contains(Over))
            Dialog.move(PlaceWithinArea(Over.size(), Over, Area));
        return;
    }
    const bool Fixed = Dialog.minimumSize() == Dialog.maximumSize();
    const QLayout* Own = Dialog.layout();
    // Contents that cannot shrink to the room scroll: those of a dialog whose layout or least size
    // wants more, or that places its controls itself. A main window shrinks as far as its own
    // least size allows.
    if (IsDialog && (!Own || Own->sizeConstraint() == QLayout::SetFixedSize || Exceeds(Dialog.minimumSize(), Room))) {
        MakeContentsScroll(Dialog);
        Dialog.setMinimumSize(0, 0);
    }
    const QSize Fitted = Size.boundedTo(Room);
    if (Fixed)
        Dialog.setFixedSize(Fitted);
    Dialog.resize(Fitted);
    const QRect Over = Dialog.geometry().marginsAdded(Frame);
    Dialog.move(PlaceWithinArea(Over.size(), Over, Area)); // a window moves by its frame
}

void InstallDialogScreenFit() {
    InstallApplicationFilter<TDialogScreenFit>();
}
