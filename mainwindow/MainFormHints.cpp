// The main window's hints: which text a control's hint shows, in which hint window and where, and
// the status bar's message item while the mouse is over a tab.
#include "mainwindow/KestMainForm.h"

#include "base/controls/HintWindows.h"
#include "mainwindow/MenuItemHelpers.h"
#include "mainwindow/QuilletHidden.h"
#include "base/controls/StatusPanels.h"
#include "base/grids/StringGridCore.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabHints.h"
#include "mainwindow/TabSets.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTabBar>
#include <QTimer>

namespace {
// Whether an object is a widget. Every event of the program passes the hint router, the web engine's
// too, and many of the engine's own objects (the delegate of each request a page makes, told of the
// request's job as its child; the items that take the page's mouse) are QObjects of a part of the
// engine built without run-time type information: a call on one cannot be checked against its type,
// and the undefined-behaviour checker reports it as a call on an object of another type. The widget
// flag is plain data of every QObject, so it is read without that check; nothing else of an object
// that is no widget is touched.
[[gnu::no_sanitize("vptr")]] bool IsWidget(const QObject* Object) { return Object->isWidgetType(); }

// Routes the application's hint requests to the main window and hides its hint windows again when
// the mouse leaves, clicks or the keyboard is used.
class THintRouter : public QObject {
public:
    explicit THintRouter(TKestMainForm& Form) : QObject(&Form), FForm(Form) {
        FReshow.setSingleShot(true);
        FReshow.setInterval(kHintReshowMs);
        connect(&FReshow, &QTimer::timeout, this, [this] {
            if (FPending && FPending->isVisible()) {
                FShownFor = FPending;
                FForm.ApplicationEvents1ShowHint(FPending, FPendingAt);
            }
        });
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (!IsWidget(Watched))
            return false;
        auto* Control = static_cast<QWidget*>(Watched);
        if (Control->window() != &FForm)
            return false;
        try {
            return Route(Control, Event);
        } catch (...) {
            return false;
        }
    }

private:
    bool Route(QWidget* Control, QEvent* Event) {
        switch (Event->type()) {
        case QEvent::ToolTip: {
            const QPoint At = static_cast<QHelpEvent*>(Event)->globalPos();
            // Coming from another control whose hint was showing, controls other than the tab bars
            // wait a moment before they show theirs.
            if (FForm.ShownHintWindow() && FShownFor != Control && !FForm.IsTabControl(Control)) {
                FForm.HideTabHint();
                FPending = Control;
                FPendingAt = At;
                FReshow.start();
                return true;
            }
            FShownFor = Control;
            return FForm.ApplicationEvents1ShowHint(Control, At);
        }
        case QEvent::MouseMove:
            // Over a tab bar the hint follows the tab under the mouse at once.
            if (FForm.ShownHintWindow() && FForm.IsTabControl(Control))
                FForm.ApplicationEvents1ShowHint(Control, QCursor::pos());
            return false;
        case QEvent::Leave:
            if (FPending == Control)
                FReshow.stop();
            [[fallthrough]];
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            FForm.HideTabHint();
            return false;
        default:
            return false;
        }
    }

    TKestMainForm& FForm;
    QTimer FReshow;
    QPointer<QWidget> FPending;
    QPoint FPendingAt;
    QPointer<QWidget> FShownFor;
};

// The grid that a control is or whose viewport it is.
TStringGridCore* GridOf(QWidget* Control) {
    if (auto* Grid = qobject_cast<TStringGridCore*>(Control))
        return Grid;
    return Control ? qobject_cast<TStringGridCore*>(Control->parentWidget()) : nullptr;
}

// The control is a page's caption strip or lies on one.
bool OnPageCaptionStrip(const QWidget* Control) {
    for (const QWidget* At = Control; At && !At->isWindow(); At = At->parentWidget())
        if (qobject_cast<const TTBXMorvaDragCaption*>(At))
            return true;
    return false;
}
} // namespace

void TKestMainForm::ShowApplicationHint(const QString& Hint) {
    auto* Message = qobject_cast<QLabel*>(StatusItem(QStringLiteral("LabelMessage")));
    if (!FMainWindowShown || !Message)
        return;
    Message->setText(Message->fontMetrics().elidedText(Hint, Qt::ElideRight, Message->width()));
}

void TKestMainForm::InstallHintRouter() { qApp->installEventFilter(new THintRouter(*this)); }

bool TKestMainForm::ApplicationEvents1ShowHint(QWidget* Control, const QPoint& ScreenPoint) {
    return ShowTabHint(Control, ScreenPoint);
}

bool TKestMainForm::IsTabControl(const QWidget* Control) const {
    const auto* Bar = qobject_cast<const QTabBar*>(Control);
    if (!Bar)
        return false;
    QTabWidget* Second = FTabSets->SecondTabSet();
    return Bar == FFirstTab->tabBar() || (Second && Bar == Second->tabBar());
}

bool TKestMainForm::ShowTabHint(QWidget* Control, const QPoint& ScreenPoint) {
    if (!FMainWindowShown || !Control)
        return false;
    QString Text;
    QRect Place;
    bool Rich = true;
    if (IsTabControl(Control)) {
        auto* Bar = static_cast<QTabBar*>(Control);
        const int Index = Bar->tabAt(Bar->mapFromGlobal(ScreenPoint));
        if (Index >= 0) {
            auto* TabSet = qobject_cast<QTabWidget*>(Bar->parentWidget());
            auto* Page = qobject_cast<TTBXMorvaDragPanel*>(GetPage(TabSet, Index));
            Text = Page ? Page->GetFullName() : Bar->tabToolTip(Index);
            Place = QRect(Bar->mapToGlobal(Bar->tabRect(Index).topLeft()), Bar->tabRect(Index).size());
            if (auto* Message = qobject_cast<QLabel*>(StatusItem(QStringLiteral("LabelMessage")))) {
                const TPathItemText Status = TabPathItemText(Text);
                Message->setText(Message->fontMetrics().elidedText(
                    Status.Text, Status.PathEllipsis ? Qt::ElideMiddle : Qt::ElideRight, Message->width()));
            }
        } else {
            Text = Bar->toolTip();
        }
    } else if (TStringGridCore* Grid = GridOf(Control)) {
        int Col = -1, Row = -1;
        Grid->MouseToCell(Grid->viewport()->mapFromGlobal(ScreenPoint), Col, Row);
        if (Row >= 0) {
            // The side lists keep the hovered row's full name as their hint; other grids give the cell.
            Text = Grid->toolTip().isEmpty() ? Grid->Cells(Col, Row) : Grid->toolTip();
            const QRect Cell = Grid->CellRect(Col, Row);
            Place = QRect(Grid->viewport()->mapToGlobal(Cell.topLeft()), Cell.size());
        }
    } else if (OnPageCaptionStrip(Control)) {
        Text = Control->toolTip();
        if (Text.isEmpty())
            if (TTBXMorvaDragPanel* Page = PageOfWidget(Control))
                Text = Page->Hint();
    } else {
        Rich = false;
        Text = GetMenuItemHint(Control, ScreenPoint);
        if (Text.isEmpty())
            Text = Control->toolTip();
    }
    const THintKind Kind = Rich ? RichHintKind(Text) : PlainHintKind(Text);
    if (Kind == THintKind::None) {
        HideTabHint();
        return Rich;
    }
    SetHintTexts(Text);
    TOwnedHint* Window = HintWindow(Kind);
    if (FShownHint && FShownHint != Window)
        FShownHint->hide();
    // Below the tab or cell the text belongs to; elsewhere below the mouse pointer.
    const QPoint At = Place.isValid() ? Place.bottomLeft() + QPoint(0, 2) : ScreenPoint + QPoint(0, 20);
    Window->ActivateHint(At, Text);
    FShownHint = Window->isVisible() ? Window : nullptr;
    return true;
}

void TKestMainForm::HideTabHint() {
    if (FShownHint)
        FShownHint->hide();
    FShownHint = nullptr;
}

TOwnedHint* TKestMainForm::ShownHintWindow() const { return FShownHint && FShownHint->isVisible() ? FShownHint : nullptr; }

TOwnedHint* TKestMainForm::HintWindow(THintKind Kind) {
    QPointer<TOwnedHint>& Window = FHintWindows[Kind];
    if (Window)
        return Window;
    switch (Kind) {
    case THintKind::Diff:
        Window = new TDIFFThemeHintWindow(this);
        break;
    case THintKind::Preview:
        Window = new TPreviewThemeHintWindow(this);
        break;
    case THintKind::File:
        Window = new TFileThemeHintWindow(this);
        break;
    default:
        Window = new TNormalHintWindow(this);
        break;
    }
    return Window;
}
