/*
 * Small services around the editor windows: application activation becomes posted messages, focus
 * events become input-method switches, and a caret position becomes a form position kept inside
 * the screen's work area. The activation hook and the focus filter are driven by Qt events once
 * installed; the rest are direct calls. The helpers that depend on settings read Prefs at the
 * moment of the call, so a changed setting counts from the next call on.
 */
#include "services/WindowServices.h"

#include "engine/Editor.h"
#include "editor/MorvaEditorSP.h"
#include "base/InputMethodControl.h"
#include "base/NeighbourServices.h"
#include "settings/PrefsVariables.h"
#include "print/StringsPrinterInfo.h"
#include "base/WindowHelpers.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>

namespace {

QRect WorkAreaAt(QPoint Point) {
    const QScreen* Screen = QGuiApplication::screenAt(Point);
    // A point that lies on no screen falls back to the primary screen; with no screen at all the
    // rectangle is empty.
    if (!Screen)
        Screen = QGuiApplication::primaryScreen();
    return Screen ? Screen->availableGeometry() : QRect();
}

} // namespace

// ---- Activation ---------------------------------------------------------------------

bool HandleActivateApp(QObject* ApplicationWindow, unsigned Msg, WPARAM Active) {
    if (Msg != WM_ACTIVATEAPP)
        return false;
    if (ApplicationWindow)
        PostMessage(ApplicationWindow, Active ? CM_ACTIVATE : CM_DEACTIVATE);
    return true;
}

QMetaObject::Connection InstallActivateAppHook(QObject* ApplicationWindow) {
    auto* Application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!Application || !ApplicationWindow)
        return {};
    // The window is the context object, so Qt drops the connection when the window is destroyed
    // and the lambda cannot run with a dangling pointer.
    return QObject::connect(Application, &QGuiApplication::applicationStateChanged, ApplicationWindow,
                     [ApplicationWindow](Qt::ApplicationState State) {
                         // Qt reports inactive, hidden and suspended too; each state but active
                         // counts as leaving.
                         HandleActivateApp(ApplicationWindow, WM_ACTIVATEAPP, State == Qt::ApplicationActive);
                     });
}

// ---- The input method ------------------------------------------------------------------------------

void SetImeOpen(QWidget* Window) { OpenImeOfWindow(Window); }

TFocusImeMode GetFocusImeMode() {
    switch (Prefs.FFocusedIME) {
    case 1:
        return TFocusImeMode::Hiragana;
    case 2:
        return TFocusImeMode::Disabled;
    default:
        return TFocusImeMode::NoChange;
    }
}

void SwitchImeForFocus() {
    switch (GetFocusImeMode()) {
    case TFocusImeMode::Hiragana:
        SetInputMethodOpen(true);
        break;
    case TFocusImeMode::Disabled:
        SetInputMethodOpen(false);
        break;
    case TFocusImeMode::NoChange:
        break;
    }
}

namespace {
// Switches the input method as the setting asks each time a control it watches takes the focus.
class TFocusImeSwitch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::FocusIn)
            SwitchImeForFocus();
        // The base result is false, so the control still receives the event.
        return QObject::eventFilter(Watched, Event);
    }
};
} // namespace

void ApplyFocusImeMode(QWidget* Control) {
    // Made once and owned by the application object; the QPointer turns null when that object
    // deletes it, and the next call makes a new filter.
    static QPointer<TFocusImeSwitch> Switch;
    if (!Switch)
        Switch = new TFocusImeSwitch(QCoreApplication::instance());
    // Installed again, the one filter still runs once per event.
    if (Control)
        Control->installEventFilter(Switch);
}

// ---- Placement --------------------------------------------------------------------------------------

// The work area's far edges, not its size: on a monitor that does not start at the origin the two differ.
void FitIntoWorkArea(int& Left, int& Top, const QRect& WorkArea, int Width, int Height) {
    const int Bottom = WorkArea.y() + WorkArea.height();
    // With a work area at x 1920 and 1280 wide the edge is 3200; a form 300 wide at left 3000
    // moves to 3200 - 300 - 4 = 2896.
    const int Right = WorkArea.x() + WorkArea.width();
    if (Top + Height > Bottom)
        Top = Bottom - Height - 4;
    if (Left + Width > Right)
        Left = Right - Width - 4;
}

QPoint PositionNearCaret(QPoint Caret, int RowHeight, QSize Size, const QRect& WorkArea, bool Below) {
    // Above the caret, y 500 with rows of 20 and a height of 200 gives a top of 280. A caret at y
    // 100 would give -120, outside a work area starting at 0, so the form goes to 120 instead.
    int Top = Below ? Caret.y() : Caret.y() - Size.height() - RowHeight;
    if (Top < WorkArea.top())
        Top = std::max(Caret.y() + RowHeight, WorkArea.top());
    int Left = Caret.x() + 2;
    if (Size.height() > 0 || Size.width() > 0)
        FitIntoWorkArea(Left, Top, WorkArea, Size.width(), Size.height());
    return {Left, Top};
}

void PlaceFormAtCaret(QWidget* Form, TEditor* Editor, bool Below) {
    if (!Form || !Editor)
        return;
    try {
        const QPoint Caret = Editor->mapToGlobal(Editor->CaretPos());
        Form->move(PositionNearCaret(Caret, Editor->RowHeight(), Form->size(), WorkAreaAt(Caret), Below));
    } catch (...) {
    }
}

// ---- Tabs ------------------------------------------------------------------------------------------

bool ActivateTabAtPoint(QTabWidget* Tabs, QPoint Point) {
    if (!Tabs)
        return false;
    const int Index = Tabs->tabBar()->tabAt(Point);
    if (Index < 0)
        return false;
    if (Tabs->currentIndex() != Index)
        Tabs->setCurrentIndex(Index);
    return true;
}

TMorvaEditorSP* PreviousTabEditor(TMorvaEditorSP* Editor) {
    if (!Editor)
        return nullptr;
    for (QWidget* Page = Editor; Page; Page = Page->parentWidget()) {
        // QTabWidget keeps its pages in an inner stacked widget, so the candidate is the
        // grandparent; the climb goes on until an ancestor is itself a page.
        auto* Tabs = qobject_cast<QTabWidget*>(Page->parentWidget() ? Page->parentWidget()->parentWidget() : nullptr);
        const int Index = Tabs ? Tabs->indexOf(Page) : -1;
        if (Index < 0)
            continue;
        QWidget* Other = Tabs->widget(Index == 0 ? 1 : Index - 1);
        if (!Other)
            return nullptr;
        if (auto* Found = qobject_cast<TMorvaEditorSP*>(Other))
            return Found;
        return Other->findChild<TMorvaEditorSP*>();
    }
    return nullptr;
}

bool GetDefaultTabStrong() { return false; }

// ---- Other helpers -----------------------------------------------------------------------------------

QString GetDefaultDocumentFolder() {
    if (!Prefs.FLastDialogDir.isEmpty() && QDir(Prefs.FLastDialogDir).exists())
        return Prefs.FLastDialogDir;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Asks the system for the keys held now, not those recorded with the last event Qt handled.
bool IsCtrlDown() { return QApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); }

int GetDragStartDelay(int UserDragTime) {
    // The setting is a choice, not a time: 0 gives 100 ms, 2 gives 700, 3 starts at once, and 1 or
    // an unknown value gives 300.
    switch (UserDragTime) {
    case 0:
        return 100;
    case 2:
        return 700;
    case 3:
        return 0;
    default:
        return 300;
    }
}

bool HasPrinter() { return !PrintTargetsProbe().Printers.isEmpty(); }

void SetEditorDragDelay(TEditor* Editor) {
    if (Editor)
        Editor->SelDragDelay = GetDragStartDelay(Prefs.FUSerDragTime);
}

void HaltAtShutdown(TMessage& Message) {
    Message.WParam = WPARAM(-1);
    // exit, not quit: a quit closes the windows first, and a close may still ask or go to the tray.
    QCoreApplication::exit(0);
}

QString EnsureLeadingDot(const QString& Extension) {
    // A dot anywhere counts: "txt" becomes ".txt", while "tar.gz" stays as it is.
    return Extension.contains(u'.') ? Extension : QLatin1Char('.') + Extension;
}
