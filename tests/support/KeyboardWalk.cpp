#include "tests/support/KeyboardWalk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QButtonGroup>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QWidget* Focus() { return QApplication::focusWidget(); }

void Press(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    if (QWidget* Target = Focus())
        QTest::keyClick(Target, Qt::Key(Key), Modifiers);
    QApplication::processEvents();
}

bool Reaches(const QWidget* Control, const QWidget* Focused) {
    return Focused && (Focused == Control || Control->isAncestorOf(Focused) ||
                       (Control->focusProxy() && Reaches(Control->focusProxy(), Focused)));
}

// The controls a Tab chain must reach: shown, enabled, taking the focus by Tab, and not standing in
// for another control (a focus proxy or a part of a control that is reached itself).
QList<QWidget*> TabStops(QWidget& Dialog) {
    QList<QWidget*> Stops;
    for (QWidget* W : Dialog.findChildren<QWidget*>()) {
        if (!W->isVisibleTo(&Dialog) || !W->isEnabled() || (W->focusPolicy() & Qt::TabFocus) != Qt::TabFocus ||
            W->focusProxy() || W->isWindow())
            continue;
        Stops << W;
    }
    // A part of another stop (the edit of a combo box) is reached with it.
    QList<QWidget*> Outer;
    for (QWidget* W : Stops) {
        bool Inner = false;
        for (QWidget* Other : Stops)
            Inner = Inner || (Other != W && Other->isAncestorOf(W));
        if (!Inner)
            Outer << W;
    }
    return Outer;
}

// Tab stops once in a group of radio buttons, on its checked one; the arrows choose within it.
bool SameRadioGroup(const QWidget* Stop, const QWidget* Focused) {
    auto* A = qobject_cast<const QRadioButton*>(Stop);
    auto* B = qobject_cast<const QRadioButton*>(Focused);
    if (!A || !B)
        return false;
    if (A->group() || B->group())
        return A->group() == B->group();
    return A->autoExclusive() && B->autoExclusive() && A->parentWidget() == B->parentWidget();
}

// Only a multi-line text field the user writes in may keep Tab as text.
bool MayKeepTab(const QWidget* Control) {
    const bool Text = Control->inherits("TEditor") || qobject_cast<const QPlainTextEdit*>(Control) ||
                      qobject_cast<const QTextEdit*>(Control);
    return Text && !Control->property("readOnly").toBool() && !Control->property("ReadOnly").toBool();
}

// Puts the focus in the control and presses the key (Backtab stands for Shift+Tab); true when the
// focus left it, by the key alone or, where the control keeps Tab as text, with Ctrl held too.
bool KeyLeaves(QWidget* Control, int Key) {
    const Qt::KeyboardModifiers Shift = Key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    Control->setFocus();
    QApplication::processEvents();
    if (!Reaches(Control, Focus()))
        return true; // the control does not take the focus here: the chain walk reports it
    Press(Key, Shift);
    if (!Reaches(Control, Focus()))
        return true;
    if (!MayKeepTab(Control))
        return false;
    Press(Key, Shift | Qt::ControlModifier);
    return !Reaches(Control, Focus());
}

// The stops of every page of the dialog's tab controls, each once.
QList<QWidget*> StopsOnEveryPage(QWidget& Dialog) {
    QList<QWidget*> All;
    const auto Add = [&] {
        for (QWidget* Stop : TabStops(Dialog))
            if (!All.contains(Stop))
                All << Stop;
    };
    Add();
    for (QTabWidget* Pages : Dialog.findChildren<QTabWidget*>())
        for (int Index = 0; Index < Pages->count(); ++Index) {
            if (!Pages->isTabVisible(Index))
                continue;
            Pages->setCurrentIndex(Index);
            QApplication::processEvents();
            Add();
        }
    return All;
}

// Brings the pages that hold the control to the front.
void ShowPageOf(QWidget* Control, const QWidget& Dialog) {
    for (QWidget* Page = Control; Page && Page != &Dialog; Page = Page->parentWidget()) {
        auto* Stack = qobject_cast<QStackedWidget*>(Page->parentWidget());
        if (!Stack)
            continue;
        if (auto* Pages = qobject_cast<QTabWidget*>(Stack->parentWidget()))
            Pages->setCurrentWidget(Page);
        else
            Stack->setCurrentWidget(Page);
    }
    QApplication::processEvents();
}

void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

} // namespace

QString ControlName(const QWidget* Control) {
    if (!Control)
        return QStringLiteral("(none)");
    QString Text;
    if (auto* Button = qobject_cast<const QAbstractButton*>(Control))
        Text = Button->text();
    return QString::fromLatin1(Control->metaObject()->className()) + QLatin1Char(' ') + Control->objectName() +
           (Text.isEmpty() ? QString() : QStringLiteral(" \"") + Text + QLatin1Char('"'));
}

TKeyboardWalk WalkByKeyboard(QWidget& Dialog) {
    TKeyboardWalk Result;
    const QList<QWidget*> Stops = TabStops(Dialog);
    QSet<QWidget*> Reached;
    QWidget* const First = Focus();
    for (int Step = 0; Step < 2 * Stops.size() + 4 && Focus(); ++Step) {
        QWidget* Before = Focus();
        Reached << Before;
        Press(Qt::Key_Tab);
        // A text control that keeps Tab is left by Ctrl+Tab.
        if (Focus() == Before)
            Press(Qt::Key_Tab, Qt::ControlModifier);
        if (Focus() == First || Focus() == Before)
            break;
    }
    for (QWidget* Stop : Stops) {
        bool Hit = false;
        for (QWidget* Focused : Reached)
            Hit = Hit || Reaches(Stop, Focused) || SameRadioGroup(Stop, Focused);
        if (!Hit)
            Result.Missed << ControlName(Stop);
    }
    // A dialog with one control keeps the focus there.
    for (QWidget* Stop : Stops.size() > 1 ? Stops : QList<QWidget*>()) {
        const bool Forward = KeyLeaves(Stop, Qt::Key_Tab);
        const bool Backward = KeyLeaves(Stop, Qt::Key_Backtab);
        if (!Forward || !Backward)
            Result.Traps << ControlName(Stop) + (Forward ? QStringLiteral(" (Shift+Tab)") : QStringLiteral(" (Tab)"));
    }
    for (QLabel* Label : Dialog.findChildren<QLabel*>()) {
        QWidget* Buddy = Label->buddy();
        const QKeySequence Access = QKeySequence::mnemonic(Label->text());
        if (!Buddy || Access.isEmpty() || !Label->isVisibleTo(&Dialog) || !Buddy->isEnabled())
            continue;
        if (First)
            First->setFocus();
        Press(Access[0].key(), Qt::AltModifier);
        if (!Reaches(Buddy, Focus()))
            Result.DeadAccessKeys << Label->text();
    }
    if (First)
        First->setFocus();
    return Result;
}

TKeyboardWalk WalkEveryPage(QWidget& Dialog) {
    TKeyboardWalk All;
    const auto Walk = [&](const QString& Page) {
        const TKeyboardWalk Result = WalkByKeyboard(Dialog);
        const QString Prefix = Page.isEmpty() ? QString() : Page + QStringLiteral(": ");
        for (const QString& Name : Result.Missed)
            All.Missed << Prefix + Name;
        for (const QString& Name : Result.DeadAccessKeys)
            All.DeadAccessKeys << Prefix + Name;
        for (const QString& Name : Result.Traps)
            All.Traps << Prefix + Name;
    };
    const QList<QTabWidget*> Tabs = Dialog.findChildren<QTabWidget*>();
    if (Tabs.isEmpty())
        Walk(QString());
    for (QTabWidget* Pages : Tabs)
        for (int Index = 0; Index < Pages->count() && Pages->isVisibleTo(&Dialog); ++Index) {
            if (!Pages->isTabVisible(Index))
                continue;
            Pages->setCurrentIndex(Index);
            QApplication::processEvents();
            Pages->tabBar()->setFocus();
            Walk(Pages->tabText(Index));
        }
    return All;
}

bool EscCloses(QWidget& Dialog) {
    const QPointer<QWidget> Alive(&Dialog);
    Press(Qt::Key_Escape);
    return !Alive || !Alive->isVisible();
}

QStringList EscLeavesOpen(const std::function<QWidget*()>& Open, const std::function<void(const QString&)>& AfterEach) {
    QStringList Held;
    for (int Index = 0;; ++Index) {
        QWidget* Dialog = Open();
        if (!Dialog) {
            Held << QStringLiteral("(the dialog did not open)");
            break;
        }
        const QPointer<QWidget> Alive(Dialog);
        const QList<QWidget*> Controls = StopsOnEveryPage(*Dialog);
        if (Index >= Controls.size()) {
            Dialog->close();
            Settle();
            break;
        }
        QWidget* Control = Controls[Index];
        const QString Name = ControlName(Control);
        ShowPageOf(Control, *Dialog);
        Control->setFocus();
        QApplication::processEvents();
        Press(Qt::Key_Escape);
        if (Alive && Alive->isVisible()) {
            Held << Name;
            Alive->close();
        }
        Settle();
        AfterEach(Name);
    }
    return Held;
}

QWidget* ShowActive(QWidget* Dialog) {
    Dialog->setAttribute(Qt::WA_DeleteOnClose);
    Dialog->show();
    Dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Dialog));
    QApplication::processEvents();
    return Dialog;
}
