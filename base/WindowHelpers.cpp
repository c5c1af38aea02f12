/*
 * Looks after the program's top-level windows: whether they stay on top, which monitor they stand
 * on and where, along with dropped files and the keys of drop-down lists. The monitor functions
 * work on the list from Monitors(), which is built anew at each call, so an index is a position
 * that holds only while the screens stay the same. Staying on top is lifted by SuspendTopMost and
 * put back by RestoreTopMost, which share two window pointers. The monitor menu depends on
 * CanPlaceOwnWindows and is disabled where the desktop alone places windows.
 */
#include "base/WindowHelpers.h"

#include "base/NeighbourServices.h"
#include "base/PathHelpers.h"
#include "base/UnavailableReasons.h"
#include "base/UnicodeFiles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QWindow>

#include <algorithm>

// The window that SuspendTopMost took down and RestoreTopMost may raise again. The QPointer turns
// null when the window is deleted.
QPointer<QWidget> SuspendedTopMostWindow;

namespace {

// Unset means the platform name decides; true or false overrides it.
std::optional<bool>& DecidedPlacement() {
    static std::optional<bool> Decided;
    return Decided;
}

} // namespace

bool CanPlaceOwnWindows() {
    if (DecidedPlacement())
        return *DecidedPlacement();
    // A prefix test, so variants such as "wayland-egl" count too.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void SetPlacesOwnWindows(std::optional<bool> Decided) { DecidedPlacement() = Decided; }

QString TopMostUnavailableText() {
    return QStringLiteral("このデスクトップ(Wayland)では、ウインドウを最前面に固定できません");
}

QString MonitorChoiceUnavailableText() {
    return QStringLiteral("このデスクトップ(Wayland)では、プログラムがウインドウの位置を決められません");
}

// Window is only compared with the live top-level widgets, never dereferenced, so a pointer to a
// deleted window gives null. A child widget gives null as well.
QWidget* FindAppFormByHandle(QWidget* Window) {
    if (!Window)
        return nullptr;
    const QWidgetList Forms = QApplication::topLevelWidgets();
    return Forms.contains(Window) ? Window : nullptr;
}

bool IsTopMostAppWindow(QWidget* Window) {
    return FindAppFormByHandle(Window) && Window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

namespace {

void SetTopMostFlag(QWidget* Window, bool TopMost) {
    // The lookup comes first, so the flags are read only from a live window. Returning when the
    // flag already fits avoids needless window changes.
    if (!FindAppFormByHandle(Window) || Window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == TopMost)
        return;
    Qt::WindowFlags Flags = Window->windowFlags();
    Flags.setFlag(Qt::WindowStaysOnTopHint, TopMost);
    // A window on the desktop is told in place: setting the widget's flags would make it again,
    // somewhere else.
    if (QWindow* Handle = Window->windowHandle()) {
        // This changes only the widget's own record, and the next step tells the native window.
        // Both are needed: IsTopMostAppWindow reads the widget's flags.
        Window->overrideWindowFlags(Flags);
        Handle->setFlags(Flags);
    } else {
        Window->setWindowFlags(Flags);
    }
}

TMonitorSource& MonitorSource() {
    static TMonitorSource Source;
    return Source;
}

std::vector<TMonitor> ApplicationScreens() {
    std::vector<TMonitor> Result;
    const QScreen* Primary = QGuiApplication::primaryScreen();
    for (const QScreen* Screen : QGuiApplication::screens())
        Result.push_back({Screen->geometry(), Screen->availableGeometry(), Screen == Primary});
    return Result;
}

// The corner that puts Frame wholly inside Area, moving it as little as possible.
QPoint FittedCorner(const QRect& Frame, const QRect& Area) {
    // In an area from 0 to 1920, a frame 400 wide at x 1800 moves to 1520. One 2000 wide would get
    // -80, which the outer max raises to 0: a frame too large for the area keeps its left and top
    // edges inside.
    const int X = std::max(std::min(Frame.x(), Area.x() + Area.width() - Frame.width()), Area.x());
    const int Y = std::max(std::min(Frame.y(), Area.y() + Area.height() - Frame.height()), Area.y());
    return {X, Y};
}

void CenterIn(QWidget* Dialog, const QRect& Area) {
    // The frame's size is used because move() places the frame too, not just the client area.
    const QSize Size = Dialog->frameGeometry().size();
    Dialog->move(Area.x() + (Area.width() - Size.width()) / 2, Area.y() + (Area.height() - Size.height()) / 2);
}

} // namespace

void SetWindowTopMost(QWidget* Window) { SetTopMostFlag(Window, true); }

void ClearWindowTopMost(QWidget* Window) { SetTopMostFlag(Window, false); }

void SuspendTopMost() {
    // Cleared first, so a suspension that finds nothing on top leaves no earlier window to be
    // raised.
    SuspendedTopMostWindow = nullptr;
    if (RememberedTopMostWindow && IsTopMostAppWindow(RememberedTopMostWindow)) {
        SuspendedTopMostWindow = RememberedTopMostWindow;
        ClearWindowTopMost(RememberedTopMostWindow);
    }
}

void RestoreTopMost() {
    QWidget* Remembered = RememberedTopMostWindow;
    // Only the window that the suspension took down, still alive and still not on top, is raised
    // again. In all other cases the remembered window is forgotten, so a second call in a row
    // forgets it: call this once for each suspension.
    if (Remembered && !IsTopMostAppWindow(Remembered) && Remembered == SuspendedTopMostWindow &&
        FindAppFormByHandle(Remembered)) {
        SetWindowTopMost(Remembered);
        SuspendedTopMostWindow = nullptr;
    } else {
        RememberedTopMostWindow = nullptr;
    }
}

void ActivateWindow(QWidget* Window) {
    if (!Window)
        return;
    if (Window->isMinimized())
        Window->showNormal();
    Window->raise();
    Window->activateWindow();
}

void SetAppWindowStyle(QWidget* Form) {
    if (!Form)
        return;
    // Qt::Tool includes the Qt::Window bit, so clearing it clears that bit as well and the next
    // step has to set it again; otherwise a form with a parent would become a child widget.
    // Changing the flags hides a visible form, so the caller has to show it again.
    Form->setWindowFlag(Qt::Tool, false);
    Form->setWindowFlag(Qt::Window, true);
}

// Gives the system command that matches a change of window state, or 0 when there is none to
// report. Minimized is tested first, because a minimized window can carry the maximized bit too.
// Normal to minimized gives SC_MINIMIZE, minimized to normal SC_RESTORE.
unsigned SystemCommandOfStateChange(Qt::WindowStates Before, Qt::WindowStates After) {
    const Qt::WindowStates Sized = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (After.testFlag(Qt::WindowMinimized))
        return Before.testFlag(Qt::WindowMinimized) ? 0 : SC_MINIMIZE;
    if (After.testFlag(Qt::WindowFullScreen))
        return 0;
    // A maximised window brought back from the taskbar stays maximised.
    if (After.testFlag(Qt::WindowMaximized))
        return (Before & Sized) == Qt::WindowMaximized ? 0 : SC_MAXIMIZE;
    return (Before & Sized) ? SC_RESTORE : 0;
}

bool HandleMinimizeRestoreCommand(unsigned Command, QWidget* Window, LRESULT& Result) {
    // The low four bits of a system command are used by the system itself, so they are masked off
    // before comparing: 0xF023 counts as 0xF020.
    const unsigned Kind = Command & 0xFFF0u;
    if (Kind != SC_MINIMIZE && Kind != SC_RESTORE)
        return false;
    if (Window) {
        if (Kind == SC_MINIMIZE)
            Window->showMinimized();
        else
            Window->showNormal();
    }
    // The command counts as handled even when there is no window to act on.
    Result = 1;
    return true;
}

QStringList GetDroppedFilesW(const QMimeData& Drop) {
    QStringList Files;
    for (const QUrl& Url : Drop.urls()) {
        if (!Url.isLocalFile())
            continue;
        const QString Name = Url.toLocalFile();
        const bool IsShortcut = ExtractFileExtW(Name).compare(QStringLiteral(".lnk"), Qt::CaseInsensitive) == 0;
        // A shortcut is replaced by its target, so callers get the file it points to; the order of
        // the drop is kept.
        Files.append(IsShortcut ? GetLinkTargetW(Name) : Name);
    }
    return Files;
}

void SetMonitorSource(TMonitorSource Source) { MonitorSource() = std::move(Source); }

// An empty source falls back to Qt's screens; setting an empty one therefore returns to them.
std::vector<TMonitor> Monitors() { return MonitorSource() ? MonitorSource()() : ApplicationScreens(); }

bool IsMultiMonitor() { return Monitors().size() > 1; }

int GetPrimaryMonitorNum() {
    const std::vector<TMonitor> All = Monitors();
    const auto Primary = std::find_if(All.begin(), All.end(), [](const TMonitor& M) { return M.Primary; });
    // 0 is also the answer for an empty list, so callers check the size before indexing with it.
    return Primary == All.end() ? 0 : int(Primary - All.begin());
}

TMonitor GetPrimaryMonitor() {
    const std::vector<TMonitor> All = Monitors();
    return All.empty() ? TMonitor{} : All[GetPrimaryMonitorNum()];
}

int ValidMonitorIndex(int Index) {
    const int Count = int(Monitors().size());
    // With two monitors, 1 stays 1 and 2 becomes the primary one. With a single monitor the index
    // does not matter.
    return Count > 1 && Index >= 0 && Index < Count ? Index : GetPrimaryMonitorNum();
}

int FormMonitorIndex(const QWidget* Form) {
    if (!Form)
        return GetPrimaryMonitorNum();
    const QRect Frame = Form->frameGeometry();
    const std::vector<TMonitor> All = Monitors();
    int Best = -1;
    qint64 BestArea = 0;
    for (int I = 0; I < int(All.size()); ++I) {
        const QRect Common = All[I].Bounds.intersected(Frame);
        const qint64 Area = qint64(Common.width()) * Common.height();
        // The largest overlap wins, and on a tie the lower index stays. A frame 800 by 600 at x
        // 1620, across an edge at 1920, covers 180000 pixels on the left and 300000 on the right,
        // so the right monitor is chosen. With no overlap Best stays -1 and the primary one is
        // returned.
        if (Area > BestArea) {
            Best = I;
            BestArea = Area;
        }
    }
    return Best < 0 ? GetPrimaryMonitorNum() : Best;
}

int MakeFullyVisibleOnMonitor(QWidget* Form, int Index) {
    const int Valid = ValidMonitorIndex(Index);
    const std::vector<TMonitor> All = Monitors();
    // The check matters for an empty list, where the valid index is still 0; the form then stays
    // where it is.
    if (Form && Valid < int(All.size()))
        Form->move(FittedCorner(Form->frameGeometry(), All[Valid].WorkArea));
    return Valid;
}

bool IsPointOnAnyMonitor(int X, int Y) {
    const QStyle* Style = QApplication::style();
    // The point tested lies below the title bar. With a bar of 24 and a frame of 4, a Y of -20
    // becomes 8 and still counts as on a monitor that starts at 0.
    const QPoint Point(X, Y + Style->pixelMetric(QStyle::PM_TitleBarHeight) +
                              Style->pixelMetric(QStyle::PM_DefaultFrameWidth));
    const std::vector<TMonitor> All = Monitors();
    return std::any_of(All.begin(), All.end(), [&](const TMonitor& M) { return M.Bounds.contains(Point); });
}

int GetMonitorWorkWidth(int Index) {
    const std::vector<TMonitor> All = Monitors();
    // An index outside the list is answered with the primary monitor's full width, not its work
    // area; with no monitors at all that is 0.
    return Index >= 0 && Index < int(All.size()) ? All[Index].WorkArea.width() : GetPrimaryMonitor().Bounds.width();
}

int GetMonitorWorkHeight(int Index) {
    const std::vector<TMonitor> All = Monitors();
    return Index >= 0 && Index < int(All.size()) ? All[Index].WorkArea.height() : GetPrimaryMonitor().Bounds.height();
}

int GetFormMonitorWorkWidth(const QWidget* Form) { return GetMonitorWorkWidth(FormMonitorIndex(Form)); }

int GetFormMonitorWorkHeight(const QWidget* Form) { return GetMonitorWorkHeight(FormMonitorIndex(Form)); }

void MoveFormToMonitor(QWidget* Form, int Index) {
    if (!Form || Index < 0 || Index >= int(Monitors().size()))
        return;
    const Qt::WindowStates State = Form->windowState();
    // The form is made normal so that its ordinary frame is what gets moved; the saved state is
    // then applied on the new monitor.
    Form->setWindowState(Qt::WindowNoState);
    MakeFullyVisibleOnMonitor(Form, Index);
    Form->setWindowState(State);
}

void MoveFormToPrimary(QWidget* Form) { MoveFormToMonitor(Form, GetPrimaryMonitorNum()); }

void MoveFormAndOwnedToPrimary(QWidget* Form) {
    if (!Form)
        return;
    MoveFormToPrimary(Form);
    for (QWidget* Owned : QApplication::topLevelWidgets())
        if (Owned != Form && Owned->parentWidget() == Form)
            MoveFormToPrimary(Owned);
}

QMenu* AddMonitorMenu(QWidget* Form, QMenu& WindowMenu) {
    if (!IsMultiMonitor())
        return nullptr;
    auto* Popup = new QMenu(QStringLiteral("指定モニターに表示"), &WindowMenu);
    if (!CanPlaceOwnWindows()) {
        Popup->setEnabled(false);
        SetUnavailableReason(*Popup->menuAction(), MonitorChoiceUnavailableText());
    }
    // The menu may outlive the form, so the actions hold a guarded pointer and do nothing once the
    // form is gone.
    const QPointer<QWidget> Target = Form;
    const auto AddCommand = [&](const QString& Caption, unsigned Command) {
        QAction* Item = Popup->addAction(Caption);
        Item->setData(Command);
        QObject::connect(Item, &QAction::triggered, Popup, [Target, Command] {
            if (Target)
                HandleMonitorMenuCommand(Target, Command);
        });
    };
    AddCommand(QStringLiteral("プライマリモニタ"), kPrimaryMonitorCommand);
    Popup->addSeparator();
    // Capped so that the numbers stay within the range HandleMonitorMenuCommand accepts; monitors
    // beyond it get no item.
    const int Count = std::min(kMonitorMenuItems, int(Monitors().size()));
    for (int I = 0; I < Count; ++I)
        AddCommand(QStringLiteral("モニタ ") + QString::number(I), kFirstMonitorCommand + I);

    // Both insertions go before the last item, giving submenu, separator, last item. In an empty
    // menu the null position appends them.
    QAction* Close = WindowMenu.actions().isEmpty() ? nullptr : WindowMenu.actions().last();
    WindowMenu.insertMenu(Close, Popup);
    WindowMenu.insertSeparator(Close);
    return Popup;
}

// Returns whether the command belongs to this menu. One for a monitor that has since been
// unplugged is still claimed, but moves nothing.
bool HandleMonitorMenuCommand(QWidget* Form, unsigned Command) {
    if (!CanPlaceOwnWindows())
        return false;
    if (Command == kPrimaryMonitorCommand) {
        MoveFormAndOwnedToPrimary(Form);
        return true;
    }
    if (Command < kFirstMonitorCommand || Command >= kFirstMonitorCommand + kMonitorMenuItems)
        return false;
    const int Index = int(Command - kFirstMonitorCommand);
    if (Index < int(Monitors().size()))
        MoveFormToMonitor(Form, Index);
    return true;
}

void PlaceOverOwnerForm(QWidget* Dialog, QWidget* Owner) {
    if (!Dialog)
        return;
    if (Owner) {
        // The dialog's position is read as an offset from the owner and used only for the test: if
        // either upper corner would be on a monitor, the dialog is centred over the owner,
        // otherwise on the primary monitor.
        const int X = Owner->x() + Dialog->x();
        const int Y = Owner->y() + Dialog->y();
        if (IsPointOnAnyMonitor(X, Y) || IsPointOnAnyMonitor(X + Dialog->width(), Y)) {
            CenterIn(Dialog, Owner->frameGeometry());
            return;
        }
    }
    CenterIn(Dialog, GetPrimaryMonitor().Bounds);
}

namespace {

bool IsListOpen(const QComboBox& Combo) { return Combo.view() && Combo.view()->isVisible(); }

int ListRow(const QComboBox& Combo) {
    // The row highlighted in the open list, which may differ from the combo's chosen one; the
    // chosen one is used when nothing is highlighted.
    const QModelIndex Current = Combo.view()->currentIndex();
    return Current.isValid() ? Current.row() : Combo.currentIndex();
}

void SelectListRow(QComboBox& Combo, int Row) {
    // Moves the highlight only; the combo's value stays. The range test also covers an empty list,
    // where Down asks for row -1.
    if (Row >= 0 && Row < Combo.count())
        Combo.view()->setCurrentIndex(Combo.model()->index(Row, Combo.modelColumn(), Combo.rootModelIndex()));
}

} // namespace

// False with Key set to 0 means the key was used up here; true lets the combo treat it as usual,
// as for Up with the list closed.
bool HandleComboSJISKeyDown(QComboBox& Combo, int& Key) {
    if (Key == Qt::Key_Down) {
        if (IsListOpen(Combo))
            SelectListRow(Combo, std::min(ListRow(Combo) + 1, Combo.count() - 1));
        else
            Combo.showPopup();
    } else if (Key == Qt::Key_Up && IsListOpen(Combo)) {
        SelectListRow(Combo, std::max(ListRow(Combo) - 1, 0));
    } else {
        return true;
    }
    Key = 0;
    return false;
}

bool HandleComboSJISKeyPress(QComboBox& Combo, QChar& Key) {
    if (!IsListOpen(Combo) || (Key != u'\r' && Key != QChar(0x1B)))
        return true;
    // Enter takes over the highlighted row before the list closes; Escape (0x1B) closes it and
    // leaves the value as it was.
    if (Key == u'\r')
        Combo.setCurrentIndex(ListRow(Combo));
    Combo.hidePopup();
    Key = QChar(0);
    return false;
}
