#include "tests/support/KeyboardWalk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QButtonGroup>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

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
