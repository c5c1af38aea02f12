/*
 * Takes the program from the instance lock to its event loop. InitSingleInstance decides whether
 * this process is the first; StartApplication then either sends the arguments to the running
 * editor or runs a main window here, and a hand-over that nobody takes ends in a main window too.
 * RunMainWindow reads the stored placement, builds and shows the window, opens the channel for
 * later starts, works through the command line and enters the loop. The globals at the top carry
 * the start's state between these steps and to the rest of the program.
 */
#include "mainwindow/Startup.h"

#include "base/windows/FormBroadcast.h"
#include "platform/ActivationToken.h"
#include "mainwindow/HandOverText.h"
#include "base/store/IntegerText.h"
#include "mainwindow/KestMainForm.h"
#include "mainwindow/LastFiles.h"
#include "mainwindow/LogoutInhibitor.h"
#include "mainwindow/TaskTray.h"
#include "mainwindow/WindowFamily.h"
#include "base/hooks/PrefsStandIns.h"
#include "base/controls/ThemeStyle.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/RecoveryOffer.h"
#include "mainwindow/SessionEndSignals.h"
#include "platform/Registry.h"
#include "settings/ProgramTitle.h"
#include "settings/SettingsSave.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QTabWidget>

#include <optional>

QString VariantName;
TInstanceLock* InstanceMutex = nullptr;
QString InstanceTitle;
bool FirstInstance = true;
QString ProgramFolder;
bool SilentStart = false;
bool TrayStart = false;
bool StartupRestorePending = false;
int MainWindowShown = 0;
TStartupSettings StartupSettings;

namespace {

constexpr int kTrayCloseStyle = 3;
// Long enough for a busy editor to open a list of files; a slower one has still taken the names.
constexpr int kAcceptTimeoutMs = 5000, kDoneTimeoutMs = 30000;

// Built on first use and kept until the process ends, so the lock outlives every window and
// InstanceMutex can point to it without owning it.
TInstanceLock& InstanceLock() {
    static TInstanceLock lock;
    return lock;
}

// One value of the program's key: its text, or nullopt when it is missing.
class TStartupReader {
public:
    // The key is looked up once; the answer decides for every value read later which of its two
    // defaults applies.
    TStartupReader() : FKeyExists(TRegistry().KeyExists(QString::fromLatin1(kProgramRegDir))) {}
    bool KeyExists() const { return FKeyExists; }

    std::optional<QString> Read(const QString& Section, const QString& Name) const {
        TRegistry Registry;
        if (!Registry.OpenKey(QString::fromLatin1(kProgramRegDir) + QLatin1Char('\\') + Section, false) ||
            !Registry.ValueExists(Name))
            return std::nullopt;
        // A value that cannot be read as a number or a text counts as missing, so a damaged entry
        // gives the default instead of stopping the start.
        try {
            return Registry.GetDataType(Name) == TRegDataType::rdInteger ? QString::number(Registry.ReadInteger(Name))
                                                                        : Registry.ReadString(Name);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    // The key's default when the key is missing, the value's default when only the value is.
    bool Bool(const QString& Section, const QString& Name, bool KeyMissing, bool ValueMissing) const {
        if (!FKeyExists)
            return KeyMissing;
        const auto Text = Read(Section, Name);
        return Text ? StoredBool(Text->toStdString()) : ValueMissing;
    }
    // Has one default for both cases, a missing key and a missing value, unlike Bool and Text.
    int Int(const QString& Section, const QString& Name, int Default) const {
        const auto Text = FKeyExists ? Read(Section, Name) : std::nullopt;
        return Text ? StoredInteger(Text->toStdString()) : Default;
    }
    QString Text(const QString& Section, const QString& Name, const QString& KeyMissing,
                 const QString& ValueMissing) const {
        if (!FKeyExists)
            return KeyMissing;
        return Read(Section, Name).value_or(ValueMissing);
    }

private:
    bool FKeyExists;
};

} // namespace

void InitSingleInstance(const QString& Variant) {
    InstanceTitle = GetProgramTitle();
    try {
        FirstInstance = CreateInstanceMutex(Variant);
    } catch (const std::exception&) {
        // When the lock cannot even be tried, this start behaves as a second one: it offers its
        // arguments to a running editor and opens its own window if none takes them.
        FirstInstance = false;
    }
}

bool CreateInstanceMutex(const QString& Name) {
    const bool First = InstanceLock().Acquire(UserRuntimeFolder(), Name);
    // The pointer follows what the lock really holds, so it is null when another process was
    // first.
    InstanceMutex = InstanceLock().Held() ? &InstanceLock() : nullptr;
    return First;
}

void ReleaseInstanceMutex() { InstanceMutex = nullptr; }

QString HandOverSocketPath() { return InstanceSocketPath(VariantName); }

bool IsInstanceTitle(const QString& Text) { return Text == InstanceTitle; }

int StartApplication(const QString& Title, const QStringList& Arguments) {
    ProgramFolder = QApplication::applicationDirPath() + QLatin1Char('/');
    try {
        if (!FirstInstance)
            return HandOverToRunningInstance(Title, Arguments);
        return RunMainWindow(Title, Arguments);
    } catch (const std::exception&) {
        // An exception that gets this far ends the program with exit code 1 instead of leaving
        // main's call.
        return 1;
    }
}

QWidget* FindRunningMainWindow() {
    QWidget* Found = nullptr;
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (!EnumMainWindowProc(Window, Found))
            break;
    return Found;
}

QString GetMainWindowClassName() { return QString::fromLatin1(TKestMainForm::staticMetaObject.className()); }

bool EnumMainWindowProc(QWidget* Window, QWidget*& Found) {
    // True means go on looking, false means found. The class name is compared as text first, and
    // the cast and the readiness test below then settle it.
    if (!Window || !QString::fromLatin1(Window->metaObject()->className()).contains(GetMainWindowClassName()))
        return true;
    const auto* Main = qobject_cast<TKestMainForm*>(Window);
    if (!Main || !Main->IsReadyForHandOver())
        return true;
    Found = Window;
    return false;
}

THandOverResult SendHandOver(const QString& Text) {
    const QString Path = HandOverSocketPath();
    // Without a socket path there is nobody to ask; the caller takes NoServer like any other
    // failed delivery and runs its own window.
    if (Path.isEmpty())
        return THandOverResult::NoServer;
    return SendHandOverFrame(Path,
                             {kHandOverDwData, BuildHandOverBlock(NormalizeCommandPath(Text)), QDir::currentPath(),
                              StartActivationToken()},
                             kAcceptTimeoutMs, kDoneTimeoutMs);
}

int HandOverToRunningInstance(const QString& Title, const QStringList& Arguments) {
    const QString Text = JoinHandOverArguments(Arguments, QDir::currentPath());
    ReleaseInstanceMutex();
    // The running editor looks for its main window (FindRunningMainWindow) and answers; none that
    // takes the names, or no editor at all, and this start runs as an instance of its own.
    if (SendHandOver(Text) == THandOverResult::Delivered)
        return 0;
    return RunMainWindow(Title, Arguments);
}

TStartupSettings ReadStartupSettings() {
    const TStartupReader Reader;
    const QString Main = QStringLiteral("MAIN"), Oya = QStringLiteral("Oya");
    TStartupSettings Settings;
    Settings.FTabStrong = Reader.Bool(Main, QStringLiteral("FTabStrong"), false, false);
    // The two defaults differ on purpose of the reader: with no program key at all the colour is
    // $FFFFFF, with the key present but this value absent it is clRed.
    Settings.FTabFontColor = Reader.Text(Main, QStringLiteral("FTabFontColor"), QStringLiteral("$FFFFFF"), QStringLiteral("clRed"));
    Settings.FTabBackColor = Reader.Text(Main, QStringLiteral("FTabBackColor"), QStringLiteral("$8000"), QStringLiteral("clYellow"));
    Settings.FTabButton = Reader.Bool(Main, QStringLiteral("FTabButton"), true, false);
    Settings.UserDefFlgEx = Reader.Bool(Main, QStringLiteral("UserDefFlgEx"), false, false);
    // Without this switch the fixed position, size and state keep the struct's defaults, so the
    // lines below read the last window's values from Oya.
    if (Settings.UserDefFlgEx) {
        Settings.FFixIchi = Reader.Bool(Main, QStringLiteral("FFixIchi"), false, false);
        Settings.FFixSize = Reader.Bool(Main, QStringLiteral("FFixSize"), false, false);
        Settings.FixedWindowState = Reader.Int(Main, QStringLiteral("FWindowState"), 0);
    }
    Settings.FMonitorNo = Reader.Int(Main, QStringLiteral("FMonitorNo"), 0);
    // Position and size choose their section separately. With FFixIchi set and FFixSize not, Top
    // and Left come from MAIN while Height and Width come from Oya.
    const QString Place = Settings.FFixIchi ? Main : Oya;
    Settings.Top = Reader.Int(Place, QStringLiteral("FIchiTate"), 0);
    Settings.Left = Reader.Int(Place, QStringLiteral("FichiYoko"), 0);
    const QString Size = Settings.FFixSize ? Main : Oya;
    Settings.Height = Reader.Int(Size, QStringLiteral("FSizeTate"), 600);
    Settings.Width = Reader.Int(Size, QStringLiteral("FSizeYoko"), 800);
    Settings.LastWindowState = Reader.Int(Oya, QStringLiteral("FWindowState"), 0);
    Settings.FSetLastFilesTmp = Reader.Bool(Main, QStringLiteral("FSetLastFilesTmp"), false, false);
    return Settings;
}

void PlaceMainWindow(TKestMainForm& Form, const TStartupSettings& Settings) {
    const auto Apply = [&Form](int State) {
        if (State == 1)
            Form.setWindowState(Qt::WindowMinimized);
        else if (State == 2)
            Form.setWindowState(Qt::WindowMaximized);
        return State == 1 || State == 2;
    };
    // A fixed minimized or maximized state ends the placement here; the stored frame is then not
    // applied at all.
    if (Apply(Settings.FixedWindowState))
        return;
    QRect Frame(Settings.Left, Settings.Top, Settings.Width, Settings.Height);
    const QList<QScreen*> Screens = QGuiApplication::screens();
    if (!Screens.isEmpty()) {
        // A monitor number outside the list, such as 2 with two screens, falls back to the first
        // screen.
        const QScreen* Screen = Screens.value(Settings.FMonitorNo, Screens.front());
        const QRect Area = Screen->availableGeometry();
        // The frame is adjusted only when both of its top corners lie off every screen. With Left
        // 100 and Width 800 the corners tested are at x 100 and x 899.
        if (!QGuiApplication::screenAt(Frame.topLeft()) && !QGuiApplication::screenAt(Frame.topRight())) {
            Frame.setSize(Frame.size().boundedTo(Area.size()));
            Frame.moveTopLeft(QPoint(std::max(Frame.left(), Area.left()), std::max(Frame.top(), Area.top())));
        }
    }
    Form.setGeometry(Frame);
    // The last session's state counts only when neither position nor size is fixed; otherwise the
    // window stays at the frame just set.
    if (!Settings.FFixIchi && !Settings.FFixSize)
        Apply(Settings.LastWindowState);
}

void ProcessStartupCommandLine(TKestMainForm& Form, const QStringList& Arguments) {
    const int Count = int(Arguments.size());
    if (Count == 0) {
        Form.NewEditor(QString());
        if (StartupRestorePending || StartupPending)
            RestoreLastFiles(Form);
    } else if (Count == 1 && Arguments.front() == QStringLiteral("/SILENT")) {
        // Only a lone /SILENT gets here. With a further argument the list is treated as files in
        // the last branch, while /T is accepted with one more argument, which is not used.
        SilentStart = true;
        if (Prefs.FOpenLastFiles == 1)
            RestoreLastFiles(Form);
    } else if (Count <= 2 && Arguments.front() == QStringLiteral("/T")) {
        // The tray close style holds for this run; the user's own stays stored.
        if (Prefs.FExitStyle != kTrayCloseStyle)
            RunOnlyExitStyle = TRunOnlyExitStyle{kTrayCloseStyle, Prefs.FExitStyle};
        Prefs.FExitStyle = kTrayCloseStyle;
        AddTrayIcon();
        HideMainFamilyWindows();
        TrayStart = true;
    } else {
        Form.OpenHandOverList(BuildStartupFileList(Arguments));
    }
    // Cleared after every branch, so a pending restore is used by this start or dropped.
    StartupRestorePending = false;
    StartupPending = false;
}

void ServeHandOvers(THandOverServer& Server, TKestMainForm& Form) {
    // Both handlers refer to Form, so Form has to live longer than Server. RunMainWindow sees to
    // that by declaring Form first and closing the server before it returns.
    Server.IsReady = [&Form] { return FindRunningMainWindow() == &Form; };
    Server.Received = [&Form](const THandOverFrame& Frame) { Form.ReceiveCommandLine(Frame); };
    Server.RequireTerminatedText = true;
}

int RunMainWindow(const QString& /*Title: the windows take InstanceTitle*/, const QStringList& Arguments) {
    SilentStart = false;
    MainWindowShown = 0;
    StartupSettings = ReadStartupSettings();
    SetEditorWindowTest(IsReadyEditorWindow);
    // The window's first show puts every theme on this style: the widgets made from here on are
    // polished for it once, instead of again for it when the window first shows.
    UseThemeStyle();
    TKestMainForm Form;
    Form.ensurePolished();
    PlaceMainWindow(Form, StartupSettings);
    InstallSessionEndSignals(Form);
    TLogoutInhibitor Inhibitor;
    Inhibitor.FollowDocuments();
    THandOverServer Server;
    ServeHandOvers(Server, Form);
    const QString Path = HandOverSocketPath();
    // Names handed over while the start-up names open (and ask about a large file) wait their turn.
    Form.HoldHandOvers(true);
    // Only the holder of the lock listens. A start that came here because its hand-over failed
    // leaves the socket path to the other process.
    if (FirstInstance && !Path.isEmpty())
        Server.Listen(Path);
    Form.show();
    MainWindowShown = 1;
    ProcessStartupCommandLine(Form, Arguments);
    // Still under the hold set above, so names from another start wait until the recovery question
    // is answered as well.
    OfferLeftRecoveryCopies(Form);
    Form.HoldHandOvers(false);
    // A /T start has hidden the window by now, and it must not be brought to the front.
    if (Form.isVisible())
        Form.activateWindow();
    // Queued, so the close is carried out by the event loop started below and not in the middle of
    // the start.
    if (TrayStart)
        QMetaObject::invokeMethod(&Form, &QWidget::close, Qt::QueuedConnection);
    const int Result = QApplication::exec();
    Server.Close();
    ReleaseInstanceMutex();
    return Result;
}
