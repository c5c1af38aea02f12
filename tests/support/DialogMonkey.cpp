#include "tests/support/DialogMonkey.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <iostream>

namespace {

using TStepKind = TMonkeyStep;

// Texts typed into edits: plain, Japanese, pattern characters, paths, long.
const char* const kTexts[] = {
    "a",  "abc", "日本語のテキスト", "ｶﾀｶﾅ", "(",      "[a-", "*.txt", "\\",  "%s%n", "./sub", "12",
    "-1", "0",   "99999999999",      "\t",   "𠮷野家", "&&",  "\"",    "x\ny"};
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

// Whether a model lists the file system: its rows come from a thread, as fast as the disk answers.
bool ListsFiles(const QAbstractItemModel* Model) {
    while (const auto* Proxy = qobject_cast<const QAbstractProxyModel*>(Model))
        Model = Proxy->sourceModel();
    return qobject_cast<const QFileSystemModel*>(Model);
}

// Whether a widget shows such a list or lies inside one (its scroll bars, its name editor): how
// many rows it has at a step, and so what a step in it does, is not the same in every run. Every
// view of a file dialog counts: its side bar takes its names and icons from the file list.
bool InFileList(const QWidget* Widget) {
    const bool FileDialog = qobject_cast<const QFileDialog*>(Widget->window());
    for (; Widget && !Widget->isWindow(); Widget = Widget->parentWidget())
        if (const auto* View = qobject_cast<const QAbstractItemView*>(Widget);
            View && (FileDialog || ListsFiles(View->model())))
            return true;
    return false;
}

// A file dialog's name box completes from its file list: the popup would come up at a different
// step in every run, and while up it takes Return, Tab and the arrows. The box is left without it.
void StopCompletingFromFileList(QWidget& Window) {
    if (!qobject_cast<QFileDialog*>(&Window))
        return;
    for (QLineEdit* Box : Window.findChildren<QLineEdit*>())
        if (Box->completer() && ListsFiles(Box->completer()->model()))
            Box->setCompleter(nullptr);
}

// The controls of a file dialog that lead out of the test's folder, to folders other programs
// change (Parent, Look in), or that act on its file list (New Folder, which then renames the folder
// in the list: whether the list's reload ends the rename before the next step depends on a thread).
bool LeftAloneInFileDialog(const QWidget& Widget) {
    static const QStringList Names{QStringLiteral("toParentButton"), QStringLiteral("lookInCombo"),
                                   QStringLiteral("newFolderButton")};
    return qobject_cast<const QFileDialog*>(Widget.window()) && Names.contains(Widget.objectName());
}

// The window's enabled controls in the order of its widget tree, which is the order the window
// made and raised them in: the same in every run, unlike the order of their addresses.
QList<QWidget*> Controls(QWidget& Window) {
    QList<QWidget*> Found;
    for (QWidget* Child : Window.findChildren<QWidget*>())
        if (Child->isVisible() && Child->isEnabled() && Child->window() == &Window && !InFileList(Child) &&
            !LeftAloneInFileDialog(*Child))
            Found << Child;
    return Found;
}

// A widget's place in its window: the index among its parent's child widgets, from the window down.
QString TreePath(const QWidget& Widget) {
    QStringList Steps;
    for (const QWidget* Item = &Widget; !Item->isWindow() && Item->parentWidget();
         Item = Item->parentWidget())
        Steps.prepend(QString::number(
            Item->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).indexOf(Item)));
    return Steps.join(u'.');
}

// A widget for the step log: class, name, text or title, and place.
QString Describe(const QWidget& Widget) {
    QString Text = QString::fromLatin1(Widget.metaObject()->className());
    if (!Widget.objectName().isEmpty())
        Text += u'#' + Widget.objectName();
    if (Widget.isWindow())
        return Text + QStringLiteral(" 「") + Widget.windowTitle() + QStringLiteral("」");
    if (const auto* Button = qobject_cast<const QAbstractButton*>(&Widget);
        Button && !Plain(Button->text()).isEmpty())
        Text += QStringLiteral(" \"") + Plain(Button->text()) + u'"';
    return Text + QStringLiteral(" @") + TreePath(Widget);
}

// Typed text for the step log, on one line.
QString Quoted(const QString& Text) {
    return u'"' + QString(Text).replace(u'\n', QStringLiteral("\\n")).replace(u'\t', QStringLiteral("\\t")) +
           u'"';
}

// The names of the run's temporary folders (the test's folder, which is the current folder, and the
// home) differ from run to run: the log puts a fixed word in their place.
QString WithoutTemporaryNames(QString Line) {
    const struct {
        QString Path, Word;
    } Folders[] = {{QDir::currentPath(), QStringLiteral("<folder>")},
                   {QDir::homePath(), QStringLiteral("<home>")}};
    for (const auto& Folder : Folders) {
        if (QDir(Folder.Path).isRoot())
            continue;
        Line.replace(Folder.Path, Folder.Word);
        Line.replace(QFileInfo(Folder.Path).fileName(), Folder.Word);
    }
    return Line;
}

QString KeyName(Qt::Key Key, Qt::KeyboardModifiers Modifiers) {
    return QKeySequence(QKeyCombination(Modifiers, Key)).toString(QKeySequence::PortableText);
}

bool IsTextInput(const QWidget* Widget) {
    return qobject_cast<const QLineEdit*>(Widget) || qobject_cast<const QPlainTextEdit*>(Widget) ||
           qobject_cast<const QTextEdit*>(Widget) || qobject_cast<const QAbstractSpinBox*>(Widget) ||
           (Widget->focusPolicy() & Qt::StrongFocus) == Qt::StrongFocus;
}

// Passes of event processing after which a step is taken as settled even if events keep coming (a
// blinking caret, an animation): a count, so that no run depends on how fast the machine is.
constexpr int kSettlePasses = 200;
// Lines of the step log a failure message shows.
constexpr int kReplayLines = 25;
// Steps in each dialog when a seed is run twice to compare the logs: enough to reach nested boxes.
constexpr int kReplaySteps = 40;

// Runs one monkey test of this test program again, in a process of its own with a fresh home, with
// the given seed and steps per dialog; its step log, or Error saying why the run failed.
QStringList RunMonkeyAgain(const QString& Test, quint64 Seed, int Steps, std::string& Error) {
    QTemporaryDir Folder;
    const QString LogFile = Folder.filePath(QStringLiteral("steps.log"));
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    // The run is the one test alone, whole, whatever shard or output this run was given.
    for (const char* Name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_FILTER", "GTEST_OUTPUT",
                             "QUILLET_MONKEY_ROUNDS", "QUILLET_MONKEY_TRACE"})
        Environment.remove(QString::fromLatin1(Name));
    Environment.insert(QStringLiteral("QUILLET_MONKEY_SEED"), QString::number(Seed));
    Environment.insert(QStringLiteral("QUILLET_MONKEY_STEPS"), QString::number(Steps));
    Environment.insert(QStringLiteral("QUILLET_MONKEY_LOG"), LogFile);
    QProcess Run;
    Run.setProcessEnvironment(Environment);
    Run.setProcessChannelMode(QProcess::MergedChannels);
    Run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + Test});
    // Far beyond a run's length: only a run that hangs meets it.
    constexpr int kHangMs = 10 * 60 * 1000;
    const bool Finished = Run.waitForFinished(kHangMs);
    const QByteArray Output = Run.readAll();
    if (!Finished || Run.exitStatus() != QProcess::NormalExit || Run.exitCode() != 0) {
        Run.kill();
        Run.waitForFinished();
        Error =
            (Finished ? "the run failed:\n" : "the run did not end:\n") + Output.right(4000).toStdString();
        return {};
    }
    QFile File(LogFile);
    if (!File.open(QIODevice::ReadOnly)) {
        Error = "the run wrote no step log";
        return {};
    }
    return QString::fromUtf8(File.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Where two step logs part ("" when they are the same).
std::string StepLogDifference(const QStringList& First, const QStringList& Second) {
    const qsizetype Common = std::min(First.size(), Second.size());
    qsizetype At = 0;
    while (At < Common && First[At] == Second[At])
        ++At;
    if (At == First.size() && At == Second.size())
        return {};
    std::string Text = "the logs part at line " + std::to_string(At + 1) + " of " +
                       std::to_string(First.size()) + " and " + std::to_string(Second.size()) + ":";
    for (qsizetype Line = std::max<qsizetype>(0, At - 5); Line < At; ++Line)
        Text += "\n    " + First[Line].toStdString();
    Text += "\n  first:  " + (At < First.size() ? First[At].toStdString() : std::string("(end)"));
    Text += "\n  second: " + (At < Second.size() ? Second[At].toStdString() : std::string("(end)"));
    return Text;
}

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
    // Sorted, so that a replay reports the same text.
    QList<QByteArray> Gone, Added;
    for (const QByteArray& Line : Old)
        if (!New.contains(Line))
            Gone << Line;
    for (const QByteArray& Line : New)
        if (!Old.contains(Line))
            Added << Line;
    std::sort(Gone.begin(), Gone.end());
    std::sort(Added.begin(), Added.end());
    std::string Text;
    for (const QByteArray& Line : Gone)
        Text += "\n  - " + Line.toStdString();
    for (const QByteArray& Line : Added)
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
    if (const int Rounds = qEnvironmentVariableIntValue("QUILLET_MONKEY_ROUNDS"); Rounds > 0)
        Settings.Rounds = Rounds;
    Settings.Trace = qEnvironmentVariableIsSet("QUILLET_MONKEY_TRACE");
    Settings.LogFile = qEnvironmentVariable("QUILLET_MONKEY_LOG");
    std::cout << "monkey seed: " << Settings.Seed << " (QUILLET_MONKEY_SEED=" << Settings.Seed
              << " replays it), steps per dialog: " << Settings.Steps << ", rounds: " << Settings.Rounds
              << std::endl;
    return Settings;
}

std::string StepsOfTwoRunsDiffer(const QString& Test, quint64 Seed) {
    bool Given = false;
    if (const quint64 Chosen = qEnvironmentVariable("QUILLET_MONKEY_SEED").toULongLong(&Given); Given)
        Seed = Chosen;
    std::string Error;
    const QStringList First = RunMonkeyAgain(Test, Seed, kReplaySteps, Error);
    if (First.isEmpty())
        return Error;
    const QStringList Second = RunMonkeyAgain(Test, Seed, kReplaySteps, Error);
    if (Second.isEmpty())
        return Error;
    const std::string Difference = StepLogDifference(First, Second);
    return Difference.empty()
               ? Difference
               : "seed " + std::to_string(Seed) + " took other steps in its second run; " + Difference;
}

TDialogMonkey::TDialogMonkey(const TMonkeySettings& Settings)
    : FRandom(Settings.Seed), FSeed(Settings.Seed), FTrace(Settings.Trace), FLogFile(Settings.LogFile) {
    if (!Settings.LogFile.isEmpty())
        FLogFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
    qApp->installEventFilter(this);
}

TDialogMonkey::~TDialogMonkey() {
    qApp->removeEventFilter(this);
}

int TDialogMonkey::Pick(int Count) {
    return Count <= 1 ? 0 : static_cast<int>(std::uniform_int_distribution<int>(0, Count - 1)(FRandom));
}

void TDialogMonkey::Note(const QString& Text) {
    const QString Line = WithoutTemporaryNames(Text);
    Log << Line;
    if (FTrace)
        std::cout << "  " << Line.toStdString() << std::endl;
    if (FLogFile.isOpen()) {
        FLogFile.write(Line.toUtf8() + '\n');
        FLogFile.flush();
    }
}

std::string TDialogMonkey::Replay() const {
    std::string Text =
        "seed " + std::to_string(FSeed) + " (QUILLET_MONKEY_SEED=" + std::to_string(FSeed) +
        " runs just this seed, step for step; QUILLET_MONKEY_TRACE prints every step), the last steps:";
    for (qsizetype Line = std::max<qsizetype>(0, Log.size() - kReplayLines); Line < Log.size(); ++Line)
        Text += "\n    " + Log[Line].toStdString();
    return Text;
}

// Every event the application delivers is counted, so that Settle knows when nothing is left; a
// window that comes up is taken up once the code that showed it lets the events run.
bool TDialogMonkey::eventFilter(QObject* Watched, QEvent* Event) {
    ++FDelivered;
    if (Event->type() == QEvent::Show && FVisiting && Watched->isWidgetType()) {
        auto* Window = static_cast<QWidget*>(Watched);
        if (Window->isWindow() && Window->windowType() != Qt::ToolTip && !FBefore.contains(Window) &&
            !Keep.contains(Window)) {
            FShown << Window;
            QMetaObject::invokeMethod(
                this,
                [this, Guard = QPointer<QWidget>(Window)] {
                    if (Guard)
                        Shown(*Guard);
                },
                Qt::QueuedConnection);
        }
    }
    return false;
}

void TDialogMonkey::Shown(QWidget& Window) {
    if (!FVisiting || !Window.isVisible())
        return;
    if (Window.windowType() == Qt::Popup) {
        Note(QStringLiteral("close popup ") + Describe(Window));
        Window.close();
        return;
    }
    // The visit's dialog, or what came up after it closed (a box saying how its command went).
    if (!FDriving && !FClosing) {
        Drive(Window);
        return;
    }
    if (&Window != FDialog && &Window == QApplication::activeModalWidget() && !FHandling.contains(&Window)) {
        FHandling.insert(&Window);
        Answer(Window);
        FHandling.remove(&Window);
    }
}

void TDialogMonkey::Settle() {
    for (int Pass = 0; Pass < kSettlePasses; ++Pass) {
        FDelivered = 0;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (FDelivered == 0)
            return;
    }
}

TMonkeyVisit TDialogMonkey::Visit(const std::function<void()>& Open, int Steps) {
    FBefore.clear();
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (Window->isVisible())
            FBefore.insert(Window);
    FShown.clear();
    FVisit = {};
    FSteps = Steps;
    FDialog = nullptr;
    FVisiting = true;
    Open();
    // A window that came up without a loop of its own (or later, from a posted message) is driven
    // from here.
    Settle();
    // Windows the steps opened and left behind go too, the newest first. What the dialog posted to
    // run after it (a replace that asks before each change, say) may run meanwhile: a box it raises
    // is answered as one raised inside the dialog, not left waiting for a user.
    FClosing = true;
    for (qsizetype Index = FShown.size() - 1; Index >= 0; --Index)
        if (const QPointer<QWidget> Window = FShown[Index]; Window && Window->isVisible()) {
            Note(QStringLiteral("close ") + Describe(*Window));
            Window->close();
        }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settle();
    FClosing = false;
    FVisiting = false;
    return FVisit;
}

void TDialogMonkey::Drive(QWidget& Dialog) {
    FDriving = true;
    FDialog = &Dialog;
    // A box saying how the dialog's command went is driven too, and a Save or OK pressed in the
    // dialog still counts: Esc on that box cancels nothing.
    if (!FVisit.Opened)
        FVisit.Title = Dialog.windowTitle();
    FVisit.Opened = true;
    Note(QStringLiteral("window ") + Describe(Dialog));
    TStepKind Last = TStepKind::Other;
    FHandling.insert(&Dialog);
    StopCompletingFromFileList(Dialog);
    // The window's first layout, activation and focus land before the first step.
    Settle();
    for (int i = 0; i < FSteps && FDialog && FDialog->isVisible(); ++i) {
        Last = Step(*FDialog);
        FVisit.Committed = FVisit.Committed || Last == TStepKind::Commit;
        ++FVisit.Steps;
        ++TotalSteps;
        Settle();
    }
    if (FDialog && FDialog->isVisible())
        FVisit.Cancelled = CloseByCancel(*FDialog) && !FVisit.Committed;
    else
        FVisit.Cancelled = Last == TStepKind::Cancel && !FVisit.Committed;
    if (FDialog && FDialog->isVisible()) {
        Note(QStringLiteral("reject ") + Describe(*FDialog));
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
            Note(QStringLiteral("close by Esc to ") + Describe(*Target));
            QTest::keyClick(Target, Qt::Key_Escape);
        } else {
            for (QWidget* Control : Controls(*Window))
                if (auto* Button = qobject_cast<QAbstractButton*>(Control); Button && KindOfButton(*Button) == TStepKind::Cancel) {
                    Note(QStringLiteral("close by ") + Describe(*Button));
                    Button->click();
                    break;
                }
        }
        Settle();
    }
    return !Window || !Window->isVisible();
}

void TDialogMonkey::Answer(QWidget& Box) {
    const QPointer<QWidget> Window = &Box;
    NestedTitles << Box.windowTitle();
    Note(QStringLiteral("box ") + Describe(Box));
    StopCompletingFromFileList(Box);
    Settle();
    if (!qobject_cast<QFileDialog*>(&Box)) {
        const int Steps = Pick(8);
        for (int i = 0; i < Steps && Window && Window->isVisible(); ++i) {
            Step(*Window);
            ++TotalSteps;
            Settle();
        }
    }
    if (Window && Window->isVisible() && Pick(2) == 0) {
        QList<QAbstractButton*> Buttons;
        for (QWidget* Control : Controls(*Window))
            if (auto* Button = qobject_cast<QAbstractButton*>(Control); Button && !Button->isCheckable())
                Buttons << Button;
        if (!Buttons.isEmpty() && !qobject_cast<QFileDialog*>(Window.data())) {
            QAbstractButton* Button = Buttons[Pick(Buttons.size())];
            Note(QStringLiteral("answer ") + Describe(*Button));
            Button->click();
        }
        Settle();
    }
    if (Window && Window->isVisible()) {
        Note(QStringLiteral("reject ") + Describe(*Window));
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
        const QString Text = QString::fromUtf8(kTexts[Pick(std::size(kTexts))]);
        Note(QStringLiteral("%1 type %2 into %3").arg(TotalSteps).arg(Quoted(Text), Describe(Target)));
        QKeyEvent Press(QEvent::KeyPress, 0, Qt::NoModifier, Text);
        QApplication::sendEvent(&Target, &Press);
        break;
    }
    case 1: {
        const QString Text = QString::fromUtf8(kTexts[Pick(std::size(kTexts))]);
        Note(QStringLiteral("%1 commit %2 into %3").arg(TotalSteps).arg(Quoted(Text), Describe(Target)));
        QInputMethodEvent Commit;
        Commit.setCommitString(Text);
        QApplication::sendEvent(&Target, &Commit);
        break;
    }
    default:
        for (int Count = 1 + Pick(4); Count > 0 && Guard && Guard->isVisible(); --Count) {
            const Qt::Key Key = kKeys[Pick(std::size(kKeys))];
            const Qt::KeyboardModifiers Modifiers = kModifiers[Pick(std::size(kModifiers))];
            Note(QStringLiteral("%1 key %2 to %3")
                     .arg(TotalSteps)
                     .arg(KeyName(Key, Modifiers), Describe(*Guard)));
            QTest::keyClick(Guard.data(), Key, Modifiers);
        }
    }
}

TMonkeyStep TDialogMonkey::Step(QWidget& Window) {
    const QList<QWidget*> Found = Controls(Window);
    const QString Number = QString::number(TotalSteps);
    // Now and then a key to the window as a whole: accelerators, shortcuts, Return and Esc.
    if (Found.isEmpty() || Pick(12) == 0) {
        QWidget* Target = Window.focusWidget() ? Window.focusWidget() : &Window;
        static const Qt::Key Keys[] = {Qt::Key_Tab, Qt::Key_A, Qt::Key_S, Qt::Key_O, Qt::Key_C, Qt::Key_F1,
                                       Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space, Qt::Key_Down};
        static const Qt::KeyboardModifiers Modifiers[] = {Qt::NoModifier, Qt::AltModifier, Qt::ControlModifier,
                                                          Qt::ShiftModifier};
        const Qt::Key Key = Keys[Pick(std::size(Keys))];
        const Qt::KeyboardModifiers Modifier = Modifiers[Pick(std::size(Modifiers))];
        Note(Number + QStringLiteral(" window key ") + KeyName(Key, Modifier) + QStringLiteral(" to ") +
             Describe(*Target));
        QTest::keyClick(Target, Key, Modifier);
        if (Key == Qt::Key_Escape)
            return TStepKind::Cancel;
        // Return presses the default button; Alt with a letter may press any button.
        return Key == Qt::Key_Return || Modifier == Qt::AltModifier ? TStepKind::Commit : TStepKind::Other;
    }
    QWidget* Control = Found[Pick(Found.size())];
    if (auto* Button = qobject_cast<QAbstractButton*>(Control)) {
        const TStepKind Kind = KindOfButton(*Button);
        Note(Number + QStringLiteral(" click ") + Describe(*Button));
        Button->click();
        return Kind;
    } else if (auto* Box = qobject_cast<QComboBox*>(Control)) {
        if (Box->isEditable() && Pick(3) == 0)
            Type(*Box);
        else if (Box->count() > 0) {
            const int Index = Pick(Box->count());
            Note(QStringLiteral("%1 choose %2 of %3").arg(Number).arg(Index).arg(Describe(*Box)));
            Box->setCurrentIndex(Index);
        }
    } else if (auto* View = qobject_cast<QAbstractItemView*>(Control)) {
        QAbstractItemModel* Model = View->model();
        if (!Model || Model->rowCount(View->rootIndex()) == 0)
            return TStepKind::Other;
        const int Row = Pick(Model->rowCount(View->rootIndex()));
        const QModelIndex Index = Model->index(Row, 0, View->rootIndex());
        View->scrollTo(Index);
        const QPoint At = View->visualRect(Index).center();
        const bool Double = Pick(6) == 0;
        Note(QStringLiteral("%1 %2 row %3 of %4")
                 .arg(Number, Double ? QStringLiteral("double-click") : QStringLiteral("click"))
                 .arg(Row)
                 .arg(Describe(*View)));
        if (Double)
            QTest::mouseDClick(View->viewport(), Qt::LeftButton, {}, At);
        else
            QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, At);
    } else if (auto* Tabs = qobject_cast<QTabWidget*>(Control)) {
        const int Index = Pick(Tabs->count());
        Note(QStringLiteral("%1 page %2 of %3").arg(Number).arg(Index).arg(Describe(*Tabs)));
        Tabs->setCurrentIndex(Index);
    } else if (auto* Bar = qobject_cast<QTabBar*>(Control)) {
        const int Index = Pick(Bar->count());
        Note(QStringLiteral("%1 tab %2 of %3").arg(Number).arg(Index).arg(Describe(*Bar)));
        Bar->setCurrentIndex(Index);
    } else if (auto* Slider = qobject_cast<QAbstractSlider*>(Control)) {
        const int Value = Slider->minimum() + Pick(Slider->maximum() - Slider->minimum() + 1);
        Note(QStringLiteral("%1 set %2 on %3").arg(Number).arg(Value).arg(Describe(*Slider)));
        Slider->setValue(Value);
    } else if (IsTextInput(Control)) {
        Type(*Control);
    }
    return TStepKind::Other;
}
