#include "tests/support/DialogMonkey.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <iostream>

namespace {

using TStepKind = TMonkeyStep;

// Texts typed into edits: plain, Japanese, pattern characters, paths, long.
const char* const kTexts[] = {"a", "abc", "日本語のテキスト", "ｶﾀｶﾅ", "(", "[a-", "*.txt", "\\", "%s%n", "/tmp",
                              "12", "-1", "0", "99999999999", "\t", "𠮷野家", "&&", "\"", "x\ny"};
const Qt::Key kKeys[] = {Qt::Key_A,    Qt::Key_Z,        Qt::Key_1,     Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Delete,
                         Qt::Key_Left, Qt::Key_Right,    Qt::Key_Up,    Qt::Key_Down,  Qt::Key_Home,      Qt::Key_End,
                         Qt::Key_Tab,  Qt::Key_PageDown, Qt::Key_F3,    Qt::Key_F12,   Qt::Key_Insert,    Qt::Key_K,
                         Qt::Key_C,    Qt::Key_V,        Qt::Key_X};
// Alt is left to the keys sent to the whole window, which count as pressing a button.
const Qt::KeyboardModifiers kModifiers[] = {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                            Qt::ShiftModifier | Qt::ControlModifier};

QString Plain(const QString& Text) { return QString(Text).remove(u'&').trimmed(); }

TStepKind KindOfButton(const QAbstractButton& Button) {
    const QString Text = Plain(Button.text());
    static const QStringList Commits{"OK", "ＯＫ", "適用", "はい", "Yes", "保存", "閉じる", "登録", "Apply", "Save"};
    static const QStringList Cancels{"キャンセル", "Cancel", "いいえ", "No"};
    for (const QString& Word : Cancels)
        if (Text.startsWith(Word, Qt::CaseInsensitive))
            return TStepKind::Cancel;
    for (const QString& Word : Commits)
        if (Text.startsWith(Word, Qt::CaseInsensitive))
            return TStepKind::Commit;
    return TStepKind::Other;
}

QList<QWidget*> Controls(QWidget& Window) {
    QList<QWidget*> Found;
    for (QWidget* Child : Window.findChildren<QWidget*>())
        if (Child->isVisible() && Child->isEnabled() && Child->window() == &Window)
            Found << Child;
    return Found;
}

bool IsTextInput(const QWidget* Widget) {
    return qobject_cast<const QLineEdit*>(Widget) || qobject_cast<const QPlainTextEdit*>(Widget) ||
           qobject_cast<const QTextEdit*>(Widget) || qobject_cast<const QAbstractSpinBox*>(Widget) ||
           (Widget->focusPolicy() & Qt::StrongFocus) == Qt::StrongFocus;
}

void Pump() { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); }

} // namespace

QMap<QString, QByteArray> SnapshotFolder(const QString& Folder) {
    QMap<QString, QByteArray> Files;
    QDirIterator It(Folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (It.hasNext()) {
        const QString Path = It.next();
        if (Path.endsWith(QLatin1String(".lock")))
            continue;
        QFile File(Path);
        if (File.open(QIODevice::ReadOnly))
            Files[Path] = File.readAll();
    }
    return Files;
}

std::string SnapshotDifference(const QMap<QString, QByteArray>& Before, const QMap<QString, QByteArray>& After) {
    const auto Lines = [](const QMap<QString, QByteArray>& Files) {
        QSet<QByteArray> All;
        for (auto It = Files.begin(); It != Files.end(); ++It)
            for (const QByteArray& Line : It.value().split('\n'))
                All.insert(It.key().toUtf8() + ": " + Line.trimmed());
        return All;
    };
    const QSet<QByteArray> Old = Lines(Before), New = Lines(After);
    std::string Text;
    for (const QByteArray& Line : Old)
        if (!New.contains(Line))
            Text += "\n  - " + Line.toStdString();
    for (const QByteArray& Line : New)
        if (!Old.contains(Line))
            Text += "\n  + " + Line.toStdString();
    return Text;
}

TMonkeySettings TMonkeySettings::FromEnvironment() {
    TMonkeySettings Settings;
    bool Given = false;
    Settings.Seed = qEnvironmentVariable("QUILLET_MONKEY_SEED").toULongLong(&Given);
    if (!Given)
        Settings.Seed = std::random_device{}() ^ (quint64(std::random_device{}()) << 32);
    if (const int Steps = qEnvironmentVariableIntValue("QUILLET_MONKEY_STEPS"); Steps > 0)
        Settings.Steps = Steps;
    Settings.Seconds = qEnvironmentVariableIntValue("QUILLET_MONKEY_SECONDS");
    Settings.Trace = qEnvironmentVariableIsSet("QUILLET_MONKEY_TRACE");
    std::cout << "monkey seed: " << Settings.Seed << " (QUILLET_MONKEY_SEED=" << Settings.Seed
              << " replays it), steps per dialog: " << Settings.Steps << ", seconds: " << Settings.Seconds
              << std::endl;
    return Settings;
}

TDialogMonkey::TDialogMonkey(quint64 Seed, bool Trace) : FRandom(Seed), FTrace(Trace) {
    FTimer.setInterval(10);
    connect(&FTimer, &QTimer::timeout, this, [this] { Tick(); });
}

TDialogMonkey::~TDialogMonkey() = default;

int TDialogMonkey::Pick(int Count) {
    return Count <= 1 ? 0 : static_cast<int>(std::uniform_int_distribution<int>(0, Count - 1)(FRandom));
}

QWidget* TDialogMonkey::NewWindow() const {
    if (QWidget* Modal = QApplication::activeModalWidget(); Modal && !FBefore.contains(Modal) && !Keep.contains(Modal))
        return Modal;
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (Window->isVisible() && !FBefore.contains(Window) && !Keep.contains(Window) && !qobject_cast<QMenu*>(Window) &&
            !(Window->windowType() == Qt::ToolTip || Window->windowType() == Qt::Popup))
            return Window;
    return nullptr;
}

TMonkeyVisit TDialogMonkey::Visit(const std::function<void()>& Open, int Steps) {
    FBefore.clear();
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (Window->isVisible())
            FBefore.insert(Window);
    FVisit = {};
    FSteps = Steps;
    FDialog = nullptr;
    FTimer.start();
    Open();
    // A window that came up without a loop of its own (or later, from a posted message) is driven
    // from here.
    QElapsedTimer Waited;
    Waited.start();
    while (!FVisit.Opened && Waited.elapsed() < 60)
        Pump();
    while (FDriving)
        Pump();
    // Windows the steps opened and left behind go too. What the dialog posted to run after it (a
    // replace that asks before each change, say) may run meanwhile: a box it raises is answered as one
    // raised inside the dialog, not left waiting for a user.
    FClosing = true;
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (Window->isVisible() && !FBefore.contains(Window) && !Keep.contains(Window))
            Window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Pump();
    FClosing = false;
    FTimer.stop();
    return FVisit;
}

// A timer does not fire again while its own slot runs, and a dialog's steps run loops of their own:
// the watch only hands the work to single shots, each a timer of its own, and so keeps watching
// inside every loop the work starts.
void TDialogMonkey::Tick() {
    if (QWidget* Popup = QApplication::activePopupWidget()) {
        Popup->close();
        return;
    }
    if (!FDriving && !FClosing) {
        if (QWidget* Window = NewWindow()) {
            FDriving = true;
            FDialog = Window;
            QTimer::singleShot(0, this, [this, Window = QPointer<QWidget>(Window)] {
                if (Window)
                    Drive(*Window);
                else
                    FDriving = false;
            });
        }
        return;
    }
    QWidget* Modal = QApplication::activeModalWidget();
    if (Modal && Modal != FDialog && Modal->isVisible() && !FHandling.contains(Modal)) {
        FHandling.insert(Modal);
        QTimer::singleShot(0, this, [this, Modal, Box = QPointer<QWidget>(Modal)] {
            if (Box)
                Answer(*Box);
            FHandling.remove(Modal);
        });
    }
}

void TDialogMonkey::Drive(QWidget& Dialog) {
    FDriving = true;
    FDialog = &Dialog;
    FVisit.Opened = true;
    FVisit.Title = Dialog.windowTitle();
    if (FTrace)
        std::cout << "  window 「" << FVisit.Title.toStdString() << "」 " << Dialog.metaObject()->className() << std::endl;
    bool Committed = false;
    TStepKind Last = TStepKind::Other;
    FHandling.insert(&Dialog);
    for (int i = 0; i < FSteps && FDialog && FDialog->isVisible(); ++i) {
        Last = Step(*FDialog);
        Committed = Committed || Last == TStepKind::Commit;
        ++FVisit.Steps;
        ++TotalSteps;
        Pump();
    }
    if (FDialog && FDialog->isVisible())
        FVisit.Cancelled = CloseByCancel(*FDialog) && !Committed;
    else
        FVisit.Cancelled = Last == TStepKind::Cancel && !Committed;
    if (FDialog && FDialog->isVisible()) {
        if (auto* Modal = qobject_cast<QDialog*>(FDialog.data()))
            Modal->reject();
        else
            FDialog->close();
    }
    FHandling.remove(&Dialog);
    FDriving = false;
}

bool TDialogMonkey::CloseByCancel(QWidget& Dialog) {
    const QPointer<QWidget> Window = &Dialog;
    const bool EscFirst = Pick(2) == 0;
    for (int Try = 0; Try < 2 && Window && Window->isVisible(); ++Try) {
        if ((Try == 0) == EscFirst) {
            QWidget* Target = Window->focusWidget() ? Window->focusWidget() : Window.data();
            QTest::keyClick(Target, Qt::Key_Escape);
        } else {
            for (QWidget* Control : Controls(*Window))
                if (auto* Button = qobject_cast<QAbstractButton*>(Control); Button && KindOfButton(*Button) == TStepKind::Cancel) {
                    Button->click();
                    break;
                }
        }
        Pump();
    }
    return !Window || !Window->isVisible();
}

void TDialogMonkey::Answer(QWidget& Box) {
    const QPointer<QWidget> Window = &Box;
    NestedTitles << Box.windowTitle();
    if (FTrace)
        std::cout << "    box 「" << Box.windowTitle().toStdString() << "」 " << Box.metaObject()->className() << std::endl;
    if (!qobject_cast<QFileDialog*>(&Box)) {
        const int Steps = Pick(8);
        for (int i = 0; i < Steps && Window && Window->isVisible(); ++i) {
            Step(*Window);
            ++TotalSteps;
            Pump();
        }
    }
    if (Window && Window->isVisible() && Pick(2) == 0) {
        QList<QAbstractButton*> Buttons;
        for (QWidget* Control : Controls(*Window))
            if (auto* Button = qobject_cast<QAbstractButton*>(Control); Button && !Button->isCheckable())
                Buttons << Button;
        if (!Buttons.isEmpty() && !qobject_cast<QFileDialog*>(Window.data()))
            Buttons[Pick(Buttons.size())]->click();
        Pump();
    }
    if (Window && Window->isVisible()) {
        if (auto* Modal = qobject_cast<QDialog*>(Window.data()))
            Modal->reject();
        else
            Window->close();
    }
}

void TDialogMonkey::Type(QWidget& Target) {
    Target.setFocus();
    const QPointer<QWidget> Guard = &Target;
    switch (Pick(3)) {
    case 0: {
        QKeyEvent Press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(kTexts[Pick(std::size(kTexts))]));
        QApplication::sendEvent(&Target, &Press);
        break;
    }
    case 1: {
        QInputMethodEvent Commit;
        Commit.setCommitString(QString::fromUtf8(kTexts[Pick(std::size(kTexts))]));
        QApplication::sendEvent(&Target, &Commit);
        break;
    }
    default:
        for (int Count = 1 + Pick(4); Count > 0 && Guard && Guard->isVisible(); --Count)
            QTest::keyClick(Guard.data(), kKeys[Pick(std::size(kKeys))], kModifiers[Pick(std::size(kModifiers))]);
    }
}

TMonkeyStep TDialogMonkey::Step(QWidget& Window) {
    const QList<QWidget*> Found = Controls(Window);
    // Now and then a key to the window as a whole: accelerators, shortcuts, Return and Esc.
    if (Found.isEmpty() || Pick(12) == 0) {
        QWidget* Target = Window.focusWidget() ? Window.focusWidget() : &Window;
        static const Qt::Key Keys[] = {Qt::Key_Tab, Qt::Key_A, Qt::Key_S, Qt::Key_O, Qt::Key_C, Qt::Key_F1,
                                       Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space, Qt::Key_Down};
        static const Qt::KeyboardModifiers Modifiers[] = {Qt::NoModifier, Qt::AltModifier, Qt::ControlModifier,
                                                          Qt::ShiftModifier};
        const Qt::Key Key = Keys[Pick(std::size(Keys))];
        const Qt::KeyboardModifiers Modifier = Modifiers[Pick(std::size(Modifiers))];
        QTest::keyClick(Target, Key, Modifier);
        if (Key == Qt::Key_Escape)
            return TStepKind::Cancel;
        // Return presses the default button; Alt with a letter may press any button.
        return Key == Qt::Key_Return || Modifier == Qt::AltModifier ? TStepKind::Commit : TStepKind::Other;
    }
    QWidget* Control = Found[Pick(Found.size())];
    if (auto* Button = qobject_cast<QAbstractButton*>(Control)) {
        const TStepKind Kind = KindOfButton(*Button);
        Button->click();
        return Kind;
    } else if (auto* Box = qobject_cast<QComboBox*>(Control)) {
        if (Box->isEditable() && Pick(3) == 0)
            Type(*Box);
        else if (Box->count() > 0)
            Box->setCurrentIndex(Pick(Box->count()));
    } else if (auto* View = qobject_cast<QAbstractItemView*>(Control)) {
        QAbstractItemModel* Model = View->model();
        if (!Model || Model->rowCount(View->rootIndex()) == 0)
            return TStepKind::Other;
        const QModelIndex Index = Model->index(Pick(Model->rowCount(View->rootIndex())), 0, View->rootIndex());
        View->scrollTo(Index);
        const QPoint At = View->visualRect(Index).center();
        if (Pick(6) == 0)
            QTest::mouseDClick(View->viewport(), Qt::LeftButton, {}, At);
        else
            QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, At);
    } else if (auto* Tabs = qobject_cast<QTabWidget*>(Control)) {
        Tabs->setCurrentIndex(Pick(Tabs->count()));
    } else if (auto* Bar = qobject_cast<QTabBar*>(Control)) {
        Bar->setCurrentIndex(Pick(Bar->count()));
    } else if (auto* Slider = qobject_cast<QAbstractSlider*>(Control)) {
        Slider->setValue(Slider->minimum() + Pick(Slider->maximum() - Slider->minimum() + 1));
    } else if (IsTextInput(Control)) {
        Type(*Control);
    }
    return TStepKind::Other;
}
