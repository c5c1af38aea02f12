/*
 * Builds the frame of an editor window (menu bar, toolbars, area for the pages) and routes events
 * between its editors, its commands and the program. Work arrives as posted messages, as callbacks
 * and filtered events of the connected editors, and as Qt window events; these paths mostly end in
 * refreshing actions and labels from the active editor. Many methods are hooks with an empty or
 * minimal body that a window with tab sets has to fill. Actions are looked up by name, so the
 * commands must be built before the creation and first-show steps run.
 */
#include "mainwindow/TabEditorBasicForm.h"

#include "mainwindow/EditorWindowAccess.h"
#include "services/ClickSelection.h"
#include "services/WheelScrolling.h"
#include "base/windows/OwnWindowPlacement.h"
#include "base/windows/TopMostWindows.h"
#include "services/SessionEndHalt.h"
#include "settings/ExtPrefsObj.h"
#include "base/windows/FormBroadcast.h"
#include "mainwindow/FormatCommands.h"
#include "colouring/FountainLoader.h"
#include "base/menus/ItemCaptions.h"
#include "mainwindow/KestMainForm.h"
#include "base/controls/WindowTheme.h"
#include "mainwindow/EditorLinkClicks.h"
#include "base/menus/KeyMacro.h"
#include "base/windows/FormGuards.h"
#include "engine/FountainParser.h"
#include "platform/Guarded.h"
#include "platform/LockKeys.h"
#include "mainwindow/Bookmarks.h"
#include "mainwindow/EditorSetup.h"
#include "mainwindow/NumberInput.h"
#include "mainwindow/PageKinds.h"
#include "mainwindow/TaskTray.h"
#include "mainwindow/WindowFamily.h"
#include "mainwindow/TabCaptionText.h"
#include "editor/ClipboardEdits.h"
#include "editor/MorvaEditorSP.h"
#include "base/hooks/NeighbourServices.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/StatusLabels.h"
#include "mainwindow/TabListDialogs.h"
#include "base/windows/WindowHandles.h"
#include "mainwindow/ToolbarCustomize.h"
#include "mainwindow/WindowRefresh.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QSessionManager>
#include <QShowEvent>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

// Set in FormCreateSecond, once the window's widgets and commands exist.
bool StartupPending = false;
// True from the moment the session manager asks until the answer is no; after a yes it stays true.
bool ShutdownPending = false;
// Arms TSessionEndWatch: until this is true, a quit of the application takes its normal course.
bool SessionEndAgreed = false;
bool ForcedExit = false;

namespace {

// Once the program agreed that the desktop session may end, the session manager ends it by asking
// the application to quit: the main window's end-of-session handler takes that quit.
class TSessionEndWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    // Turns the application's Quit event into WM_ENDSESSION for the main window, or halts directly
    // when no editor window is the main one. Returning true consumes the quit, so Qt does not
    // process it a second time.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // A filter on the application object sees the events of other objects as well, so the
        // target is checked along with the event type.
        if (Watched != qApp || Event->type() != QEvent::Quit || !SessionEndAgreed)
            return false;
        TMessage Message{WM_ENDSESSION, 1, 0};
        if (TTabEditorBasicForm* Main = AsEditorWindow(GetMainForm()))
            Main->WMEndSession(Message);
        else
            HaltAtShutdown(Message);
        return true;
    }
};

// Installs the watch once, however often the session manager asks. The application object owns the
// watch, and the QPointer turns null if it is deleted, so a later call would make a new one.
void WatchForSessionEnd() {
    static QPointer<TSessionEndWatch> Watch;
    if (Watch)
        return;
    Watch = new TSessionEndWatch(qApp);
    qApp->installEventFilter(Watch);
}

// The editor of a page: the page itself or the first document editor inside it.
TMorvaEditorSP* EditorOfPage(QWidget* Page) {
    if (!Page)
        return nullptr;
    // The order matters: a bare editor is its own page, and a drag panel names its main editor
    // itself. Only other widgets fall back to a search, which takes the first editor found among
    // the children.
    if (auto* Editor = qobject_cast<TMorvaEditorSP*>(Page))
        return Editor;
    if (auto* Panel = qobject_cast<TTBXMorvaDragPanel*>(Page))
        return Panel->GetMainEditor();
    return Page->findChild<TMorvaEditorSP*>();
}

// Runs a refresh whose failure must not reach the user.
template <class F> void Quietly(F&& Work) {
    // Only exceptions derived from std::exception are swallowed; anything else still leaves the
    // call. The steps of Work after the one that threw are skipped, so independent steps need
    // calls of their own.
    try {
        Work();
    } catch (const std::exception&) {
    }
}

} // namespace

// Gives null both for a null object and for a form of another class, so callers test the result.
TTabEditorBasicForm* AsEditorWindow(QObject* Form) { return qobject_cast<TTabEditorBasicForm*>(Form); }

// Contents come before commands, because AddAction puts actions into menus that must already
// exist. The message handlers come last, so no handler is registered before the widgets and
// actions it uses. The steps that read the settings wait for FormCreated.
TTabEditorBasicForm::TTabEditorBasicForm(QWidget* Parent) : TPinlBasicForm(Parent) {
    InstallEditorWindowAccess();
    setWindowTitle(QStringLiteral("Quillet"));
    resize(927, 616);
    setAcceptDrops(true);
    BuildContents();
    BuildCommands();
    InstallMessageHandlers();
    // The session manager waits for the answer while this runs, so a refusal has to be given here,
    // through cancel, and not later.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& Manager) {
        if (!AnswerSessionEnd(Manager.allowsInteraction()))
            Manager.cancel();
    });
}

// Marked before the members and child widgets go, so that code asking IsFormDestroying during the
// teardown, such as FitMenuPanel, leaves them alone.
TTabEditorBasicForm::~TTabEditorBasicForm() { MarkFormDestroying(this); }

// Scopes may nest: the counter goes 0, 1, 2 and back, and only the steps 0 to 1 and 1 to 0 switch
// the painting. A question raised inside another therefore does not end the painting early.
TTabEditorBasicForm::TQuestionScope::TQuestionScope(TTabEditorBasicForm& Window) : FWindow(Window) {
    if (++FWindow.FNoticesShown == 1)
        FWindow.PaintPagesWhileAsking(true);
}

TTabEditorBasicForm::TQuestionScope::~TQuestionScope() {
    if (--FWindow.FNoticesShown == 0)
        FWindow.PaintPagesWhileAsking(false);
}

// The menu bar is an ordinary child of PanelMenu and not the main window's own menu bar, so the
// height of PanelMenu covers menu and toolbars together. GetMenuAreaHeight and
// GetCaptionAreaHeight depend on that.
void TTabEditorBasicForm::BuildContents() {
    auto* Central = new QWidget(this);
    auto* Layout = new QVBoxLayout(Central);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    PanelMenu = new QWidget(Central);
    auto* MenuLayout = new QVBoxLayout(PanelMenu);
    MenuLayout->setContentsMargins(0, 0, 0, 0);
    MenuLayout->setSpacing(0);
    SpTBXToolbar1 = new QMenuBar(PanelMenu);
    SpTBXToolbar1->setObjectName(QStringLiteral("SpTBXToolbar1"));
    SpTBXToolbar2 = new QToolBar(PanelMenu);
    SpTBXToolbar2->setObjectName(QStringLiteral("SpTBXToolbar2"));
    SpTBXToolbar2->setMovable(false);
    SpTBXToolbarDiff = new QToolBar(PanelMenu);
    SpTBXToolbarDiff->setObjectName(QStringLiteral("SpTBXToolbarDiff"));
    // Hidden until ShowDiffTools finds a compare page in front.
    SpTBXToolbarDiff->hide();
    MenuLayout->addWidget(SpTBXToolbar1);
    auto* ToolbarRow = new QHBoxLayout;
    ToolbarRow->addWidget(SpTBXToolbar2, 1);
    ToolbarRow->addWidget(SpTBXToolbarDiff);
    MenuLayout->addLayout(ToolbarRow);
    PanelTabBase = new QWidget(Central);
    PanelTabBase->setObjectName(QStringLiteral("PanelTabBase"));
    auto* TabLayout = new QVBoxLayout(PanelTabBase);
    TabLayout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(PanelMenu);
    // The stretch of 1 gives the page area all height that the menu panel does not need.
    Layout->addWidget(PanelTabBase, 1);
    setCentralWidget(Central);
    // The popup menus belong to the window and start empty; the object name lets them be found by
    // name.
    const auto Popup = [this](const char* Name) {
        auto* Menu = new QMenu(this);
        Menu->setObjectName(QString::fromLatin1(Name));
        return Menu;
    };
    TBPopupMenuMemo = Popup("TBPopupMenuMemo");
    TBXPopupMenuTaskTray = Popup("TBXPopupMenuTaskTray");
    TBXPopupToolbar = Popup("TBXPopupToolbar");
    SpTBXSubmenuItemOthers = Popup("SpTBXSubmenuItemOthers");
    SpTBXSubmenuItemOthers->setTitle(QStringLiteral("メニューにない項目"));
}

// Creates an action owned by the window and registers it under its name for Action(). A name used
// twice leaves the map pointing to the later action, though the earlier one still exists.
QAction* TTabEditorBasicForm::AddAction(const QString& Name, const QString& Caption, const QKeySequence& Shortcut,
                                        QMenu* Menu) {
    auto* Item = new QAction(Caption, this);
    Item->setObjectName(Name);
    Item->setShortcut(Shortcut);
    // A shortcut works only while its action is attached to a widget, so an action without a menu
    // is added to the window itself.
    if (Menu)
        Menu->addAction(Item);
    else
        addAction(Item);
    FActions[Name] = Item;
    return Item;
}

// Gives null for a name that was never registered. Several callers use the result without a test,
// so the names they ask for must stay registered for as long as those calls exist.
QAction* TTabEditorBasicForm::Action(const QString& Name) const {
    const auto Found = FActions.find(Name);
    return Found == FActions.end() ? nullptr : Found->second;
}

// Binds each posted message to the method that does the work. Messages arrive later than they were
// sent, so handlers that carry an editor or a page look it up again and do nothing when the lookup
// gives null.
void TTabEditorBasicForm::InstallMessageHandlers() {
    TMessageHandlers& Handlers = TMessageHandlers::Of(this);
    const auto On = [&Handlers](unsigned Msg, std::function<void(TMessage&)> Work) {
        Handlers.SetGuarded(Msg, std::move(Work));
    };
    On(WM_AFTERSHOW, [this](TMessage&) { AfterShow(); });
    On(WM_MACROSTATE, [this](TMessage&) { UpdateMacroState(); });
    On(WM_PREFSCHANGED, [this](TMessage&) { PrefsChanged(); });
    On(WM_CLIPBOARDCHANGED, [this](TMessage&) { UpdatePasteActions(); });
    On(WM_THEMECHANGED, [this](TMessage&) { ApplyThemeToWindow(this); });
    // A tick is dropped while an earlier check still runs, so a check that shows a question is not
    // started again on top of itself.
    On(WM_FILEAGETICK, [this](TMessage&) {
        if (!IsFormDestroying(this) && !FFileAgeCheckBusy)
            CheckFileAges();
    });
    On(WM_GYOINFO, [this](TMessage& Message) {
        if (const TGyoInfo* Info = Message.PayloadAs<TGyoInfo>())
            NumberInputReceived(Message.WParam, *Info);
    });
    On(WM_REFRESHPREFS, [this](TMessage&) { RefreshAfterPrefs(); });
    On(WM_RESTORELEFTBAR, [this](TMessage&) { RestoreLeftBarWidth(); });
    // WParam names the editor and the low byte of LParam the bookmark: an LParam of 0x0103 goes to
    // bookmark 3.
    On(WM_GOTOBOOKMARK, [this](TMessage& Message) {
        if (TMorvaEditorSP* Editor = EditorOfWindowHandle(Message.WParam))
            GoToBookmark(Editor, static_cast<int>(Message.LParam & 0xFF));
    });
    On(WM_TRAYNOTIFY, [this](TMessage& Message) { TrayNotify(Message.LParam); });
    On(WM_GOTOTRAY, [](TMessage&) { GoToTray(); });
    // Acts only on a page that is split and still in this window. ApplySplitState toggles, so
    // without the IsSplit test a late or repeated message would split the page again.
    On(WM_SPLITEDITOR, [this](TMessage& Message) {
        auto* Page = WindowFromParam<TTBXMorvaDragPanel>(Message.WParam);
        if (Page && Page->window() == this && Page->IsSplit())
            ApplySplitState(Page);
    });
    // The editor is resolved before the payload is tested, and both must be there for the text to
    // be appended.
    On(WM_CONCATIGYOEND, [](TMessage& Message) {
        TMorvaEditorSP* Editor = EditorOfWindowHandle(Message.WParam);
        if (const auto* Text = Message.PayloadAs<TConcatiGyoEnd>(); Editor && Text)
            AppendClipboardToLineEnds(Editor, Text->Text);
    });
}

// ---- creation and first show ----------------------------------------------------------------

void TTabEditorBasicForm::FormCreated() {
    // The base class finishes its own creation first; FormCreate then relies on a constructed
    // window.
    TPinlBasicForm::FormCreated();
    FormCreate();
}

void TTabEditorBasicForm::FormCreate() {
    AdjustCreateParams();
    FormCreateFirst();
    FormCreateSecond();
}

void TTabEditorBasicForm::FormCreateFirst() {
    TBXSubmenuItemOpenMyFolder->setTitle(QStringLiteral("Quillet専用フォルダ"));
    // Emptied first, so that running the creation step again does not double the entries.
    TBXSubmenuItemOpenMyFolder->clear();
    for (const char* Caption : {"テンプレートフォルダを開く(&T)", "キーワードフォルダを開く(&K)",
                                "インストールフォルダを開く(&I)", "マクロフォルダを開く(&M)"})
        TBXSubmenuItemOpenMyFolder->addAction(QString::fromUtf8(Caption));
}

void TTabEditorBasicForm::FormCreateSecond() {
    // Makes the next FormShow do the one-time setup.
    FFirstShow = true;
    StartupPending = true;
    UpdateSelectionDependentActions();
    Action(QStringLiteral("ActionShowKakko"))->setChecked(Prefs.FKakko);
    ApplyMainToolbarVisibility();
    if (QAction* Gaibu = Action(QStringLiteral("SpTBXItemGaibuPrefs"))) {
        const QString Caption = QStringLiteral("「他のソフトで開く」メニューの設定(&S)");
        SetItemCaptionAndHint(*Gaibu, Caption, Caption);
    }
    FitMenuPanel();
}

void TTabEditorBasicForm::ApplyMainToolbarVisibility() {
    // The toolbar and the check mark of its menu item are set from the same setting, so they
    // cannot drift apart when either is changed through the settings.
    SpTBXToolbar2->setVisible(Prefs.FShowMainToolbar);
    if (QAction* Toggle = Action(QStringLiteral("SpTBXVisibilityToggleItem2")))
        Toggle->setChecked(Prefs.FShowMainToolbar);
}

void TTabEditorBasicForm::FitMenuPanel() {
    if (IsFormDestroying(this))
        return;
    PanelMenu->adjustSize();
}

void TTabEditorBasicForm::showEvent(QShowEvent* Event) {
    TPinlBasicForm::showEvent(Event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; only a show made by the program counts as FormShow.
    if (!Event->spontaneous())
        FormShow();
}

// Does the one-time setup on the first show and then posts WM_AFTERSHOW, so AfterShow runs from
// the event loop once the current show handling has returned. Later shows post the message too,
// but AfterShow ignores them.
void TTabEditorBasicForm::FormShow() {
    // Kept separately because FFirstShow is already false when the posted message arrives.
    FShowWasFirst = FFirstShow;
    try {
        if (FFirstShow) {
            // Only the main window loads these, so opening further windows does not load them
            // again.
            if (this == GetMainForm())
                LoadExtPrefsObjects();
            ApplyThemeOnShow();
            BuildFountainMenu();
            ApplyToolbarCustomization();
            // Follows the toolbar layout, so the compare tools start hidden whatever the layout
            // just did.
            ShowDiffTools(false);
            UpdateHTMLToolbar();
            UpdateMacroState();
            SetupOnShow();
            RefreshActions();
            FFirstShow = false;
        }
    } catch (const std::exception&) {
        // A setup that failed counts as done: the window still appears, and the next show does not
        // run the steps a second time.
        FFirstShow = false;
    }
    PostMessage(this, WM_AFTERSHOW);
}

void TTabEditorBasicForm::AfterShow() {
    if (!FShowWasFirst)
        return;
    ApplyCaptionButtons();
    FAfterShowDone = true;
}

// Title-bar buttons belong to the window manager here: both settings read off, as on the newer
// systems, and no button is made.
void TTabEditorBasicForm::ApplyCaptionButtons() {
    Prefs.FWindowShadeBtn = false;
    Prefs.FShowTitleTrayBtn = false;
}

// ---- activation and editor events -----------------------------------------------------------

void TTabEditorBasicForm::FormActivate() {
    // While the main form is being destroyed, activation can still move between windows, and its
    // editors must not be touched then.
    if (MainFormDestroying())
        return;
    TMorvaEditorSP* Editor = GetActiveEditor();
    if (!Editor)
        return;
    // An editor that already holds the focus gets no new focus event from this call, so the page,
    // the labels and the key macro are updated here directly and not left to EditorEnter.
    Editor->setFocus();
    ActivatePage(Editor);
    EditorActivated(nullptr, Editor, -1);
    TargetKeyMacro(Editor);
}

// The key macro records and plays in the editor the user works in.
void TTabEditorBasicForm::TargetKeyMacro(TMorvaEditorSP* Editor) {
    if (TKeyMacro* Macro = MainKeyMacro())
        Macro->SetControl(Editor);
}

void TTabEditorBasicForm::changeEvent(QEvent* Event) {
    TPinlBasicForm::changeEvent(Event);
    // ActivationChange comes both when the window gains and when it loses activation; only the
    // gain is acted on.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TTabEditorBasicForm::EditorActivated(QTabWidget*, TMorvaEditorSP* Editor, int) { RefreshActiveState(Editor); }

// Brings the labels and commands in line with the given editor. Null is allowed and means that no
// document is active: the commands that need a file are then switched off.
void TTabEditorBasicForm::RefreshActiveState(TMorvaEditorSP* Editor) {
    UpdateShareLabel();
    EditorChange(Editor);
    UpdateLockKeyLabels();
    UpdateSubPrefsLabel(Editor);
    QAction* ReadOnly = Action(QStringLiteral("ActionReadOnly"));
    QAction* NotSave = Action(QStringLiteral("ActionNotSave"));
    QAction* OpenExec = Action(QStringLiteral("ActionOpenFileExec"));
    // An action has to be checkable before its check mark can show, so this precedes the
    // setChecked calls below.
    ReadOnly->setCheckable(true);
    NotSave->setCheckable(true);
    if (Editor) {
        ReadOnly->setChecked(Editor->ReadOnly());
        NotSave->setChecked(Editor->FNotSave);
        // Both commands need a file behind the document: they are on for a document with a file
        // name and off for an untitled one, whose FFileName is empty.
        NotSave->setEnabled(!Editor->FFileName.isEmpty());
        OpenExec->setEnabled(!Editor->FFileName.isEmpty());
        ShowImeModeLabel(Editor);
        ShowCaretPosLabel(Editor);
        ShowSelectionCountLabels(Editor);
        UpdateStatusLabels(Editor, 0);
    } else {
        NotSave->setChecked(false);
        NotSave->setEnabled(false);
        OpenExec->setChecked(false);
        OpenExec->setEnabled(false);
    }
}

// Runs after a change of text and also as a general refresh, so it takes null as well. The save
// commands are set first, outside Quietly; a failure in the edit commands below cannot undo them.
void TTabEditorBasicForm::EditorChange(TMorvaEditorSP* Editor) {
    if (Editor) {
        UpdateSaveActions(Editor);
        Action(QStringLiteral("ActionNotSave"))->setEnabled(!Editor->FFileName.isEmpty());
    } else {
        for (const char* Name : {"ActionFileSave", "ActionFileSaveAs", "ActionNotSave"})
            Action(QString::fromLatin1(Name))->setEnabled(false);
    }
    Quietly([&] {
        UpdateEditActions(Editor);
        // Replacing would alter the text, so a read-only document switches it off even though
        // searching remains possible.
        Action(QStringLiteral("ActionReplace"))->setEnabled(Editor && !Editor->ReadOnly());
        Action(QStringLiteral("mnuFindFile"))->setEnabled(Editor && !Editor->FFileName.isEmpty());
    });
}

// Reached from the event filter when an editor or its viewport gains the focus. The editor is
// remembered and the key macro retargeted before the refresh, and its page is brought to the front
// last.
void TTabEditorBasicForm::EditorEnter(TMorvaEditorSP* Editor) {
    FLastEditor = Editor;
    TargetKeyMacro(Editor);
    EditorActivated(nullptr, Editor, -1);
    Action(QStringLiteral("ActionGoKakko"))->setEnabled(true);
    ActivatePage(Editor);
}

// Keeps FRowMargin rows between the caret and the window's edge as the arrows move it.
void TTabEditorBasicForm::EditorKeyUp(TMorvaEditorSP* Editor, int Key, Qt::KeyboardModifiers Shift) {
    if (Editor != GetActiveEditor() || (Shift & (Qt::ShiftModifier | Qt::ControlModifier)))
        return;
    Quietly([&] {
        // With a margin of 3 and top row 10, Up scrolls when the caret is in row 13 or above,
        // since 13 < 14; the top row becomes 9, and 13 < 13 then stops it. With 20 visible rows,
        // Down scrolls from row 28 on, since 10 + 20 - 3 = 27. Each key release moves one row at
        // most, and never above row 0.
        if (Key == Qt::Key_Up && Editor->Row() < Editor->TopRow() + Prefs.FRowMargin + 1 && Editor->TopRow() > 0)
            Editor->SetTopRow(Editor->TopRow() - 1);
        else if (Key == Qt::Key_Down && Editor->TopRow() + Editor->VisibleRowCount() - Prefs.FRowMargin < Editor->Row())
            Editor->SetTopRow(Editor->TopRow() + 1);
    });
}

// Called from the event filter, so it runs before the editor handles the key itself: a mode
// changed here already applies to that key press.
void TTabEditorBasicForm::EditorKeyDown(TMorvaEditorSP* Editor, int Key, Qt::KeyboardModifiers Shift) {
    if (Editor != GetActiveEditor())
        return;
    const bool Plain = !(Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    const bool Arrow = Key == Qt::Key_Left || Key == Qt::Key_Right || Key == Qt::Key_Up || Key == Qt::Key_Down;
    // A plain arrow ends a special selection mode; with Shift, Ctrl or Alt held the mode stays, so
    // the selection can be extended in it.
    if (Arrow && Plain && Editor->SelectionMode() != 0)
        Editor->SetSelectionMode(0);
    // The comparison is exact: Insert on the number pad carries the keypad modifier and therefore
    // does not toggle the mode, while the arrow test above ignores that modifier.
    if (Key == Qt::Key_Insert && Shift == Qt::NoModifier) {
        Editor->SetOverWrite(!Editor->OverWrite());
        ShowInsertModeLabel(Editor);
    }
    UpdateKeyStateLabels();
}

// Sets the selection mode during a drag with the left button, then picks the cursor for the place
// under the mouse.
void TTabEditorBasicForm::EditorMouseMove(TMorvaEditorSP* Editor, Qt::MouseButtons Buttons,
                                          Qt::KeyboardModifiers Shift, int X, int Y) {
    if (!Editor || Editor != GetActiveEditor())
        return;
    if (Buttons & Qt::LeftButton) {
        // Shift or Ctrl, either one, makes the drag a selection in mode 1; releasing the key in
        // the middle of the drag returns to mode 0. The mode is set only when it has to change.
        const bool Box = Shift & (Qt::ShiftModifier | Qt::ControlModifier);
        if (!Box && Editor->SelectionMode() != 0)
            Editor->SetSelectionMode(0);
        else if (Box && Editor->SelectionMode() == 0)
            Editor->SetSelectionMode(1);
    }
    // A link that a double click would open shows the hand; elsewhere the editor's own cursor for
    // what it is doing.
    const bool Linkable = Prefs.FKidoBrowser || Prefs.FKidoMailer;
    // The token is looked up only when at least one kind of link can be opened, which spares the
    // lookup on every mouse move otherwise.
    const int Kind = Linkable ? Editor->TokenKindFromPos(X, Y) : 0;
    const bool OverLink = (Kind == FountainKinds::KindUrl && Prefs.FKidoBrowser) ||
                          (Kind == FountainKinds::KindMail && Prefs.FKidoMailer);
    Editor->viewport()->setCursor(OverLink ? QCursor(Qt::PointingHandCursor) : Editor->KindCursor(Editor->CursorKind()));
}

namespace {
// Wayland tells a program the lock states only with its key events.
void NoteLockState(const QKeyEvent& Key) {
    // Compares only the start of the name, because Qt has several Wayland platforms, such as
    // wayland-egl.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        NoteKeyModifiers(Key.nativeModifiers());
}
} // namespace

// Watches the connected editors and their viewports. Events are passed on to the editor after the
// window's own work, except a wheel turn that EditorWheel has taken.
bool TTabEditorBasicForm::eventFilter(QObject* Watched, QEvent* Event) {
    auto* Editor = qobject_cast<TMorvaEditorSP*>(Watched);
    // Mouse and wheel events are delivered to the viewport, whose parent is the editor.
    if (!Editor)
        Editor = qobject_cast<TMorvaEditorSP*>(Watched->parent());
    if (Editor) {
        try {
            switch (Event->type()) {
            case QEvent::KeyPress: {
                const auto* Key = static_cast<QKeyEvent*>(Event);
                NoteLockState(*Key);
                EditorKeyDown(Editor, Key->key(), Key->modifiers());
                break;
            }
            case QEvent::KeyRelease: {
                const auto* Key = static_cast<QKeyEvent*>(Event);
                NoteLockState(*Key);
                // The lock state a lock key changed arrives with its release.
                if (Key->key() == Qt::Key_CapsLock || Key->key() == Qt::Key_NumLock)
                    UpdateKeyStateLabels();
                EditorKeyUp(Editor, Key->key(), Key->modifiers());
                break;
            }
            case QEvent::MouseButtonDblClick:
                EditorLinkClick(this, Editor);
                break;
            case QEvent::Wheel:
                // Returning true keeps the editor from scrolling a second time for the same turn.
                if (EditorWheel(Editor, *static_cast<QWheelEvent*>(Event)))
                    return true;
                break;
            case QEvent::FocusIn:
                EditorEnter(Editor);
                break;
            case QEvent::MouseButtonPress: {
                const auto* Mouse = static_cast<QMouseEvent*>(Event);
                EditorMouseDown(Editor, Mouse->button(), Mouse->modifiers(), Mouse->position().toPoint().x(),
                                Mouse->position().toPoint().y());
                break;
            }
            default:
                break;
            }
        } catch (const std::exception&) {
        }
    }
    return TPinlBasicForm::eventFilter(Watched, Event);
}

// Scrolls an editor by whole notches for the wheel settings 1 and 2. False leaves the event to the
// editor's own handling.
bool TTabEditorBasicForm::EditorWheel(TMorvaEditorSP* Editor, const QWheelEvent& Event) {
    // Shift turns the wheel into caret moves (the editor's own), Ctrl is left to the editor; the
    // system's steps are the editor's own scrolling.
    if (Event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier) ||
        (Prefs.FMouseWheelScroll != 1 && Prefs.FMouseWheelScroll != 2))
        return false;
    // One step per notch; a fine-grained wheel or touchpad adds up to whole notches.
    FWheelRemainder += Event.angleDelta().y();
    // A notch is 120 units. Three touchpad events of 50 add up to 50, 100 and 150: the third gives
    // one notch and leaves 30. Division rounds towards zero, so -150 gives -1 and leaves -30, and
    // both directions behave alike.
    const int Notches = FWheelRemainder / QWheelEvent::DefaultDeltasPerStep;
    FWheelRemainder -= Notches * QWheelEvent::DefaultDeltasPerStep;
    for (int i = 0; i < std::abs(Notches); ++i)
        ScrollEditorByWheel(Editor, Notches > 0);
    // Taken even when no full notch has built up yet; otherwise the editor would scroll for the
    // fraction that is still being collected here.
    return true;
}

// Hooks an editor up to this window, or clears its callbacks again. The callbacks hold a pointer
// to the window, so they must not outlive its hold on the editor. Returns the page the editor sits
// in, or null when there is no editor.
QWidget* TTabEditorBasicForm::ConnectEditorEvents(TMorvaEditorSP* Editor, bool On) {
    if (!Editor)
        return nullptr;
    if (On) {
        Editor->OnReadEnd = [this](TMorvaEditorSP* Sender) { EditorReadEnd(Sender); };
        // The sender is cast because the callback is declared for the base editor class; a sender
        // of another class arrives as null, which EditorChange accepts.
        Editor->OnChange = [this](TEditor* Sender) { EditorChange(qobject_cast<TMorvaEditorSP*>(Sender)); };
        Editor->OnSelectionModeChange = [this](TEditor* Sender) {
            EditorSelectionModeChange(qobject_cast<TMorvaEditorSP*>(Sender));
        };
        Editor->OnSelectionChange = [this](TEditor* Sender, bool) {
            EditorSelectionChange(qobject_cast<TMorvaEditorSP*>(Sender));
        };
        Editor->OnOLEDropFiles = [this](TMorvaEditorSP* Sender, const QStringList& Files) {
            OpenDroppedFiles(Sender, Files);
        };
        Editor->OnOLEDragEnterTime = [this](TMorvaEditorSP* Sender) { EditorDragEnterTime(Sender); };
        Editor->OnTripleClick = [](TMorvaEditorBase* Sender) { DoTripleClick(Sender); };
        // The status bar follows the active editor's caret and input method.
        Editor->OnCaretMoved = [this](TEditor* Sender) {
            // Editors in the background may move their carets too; without this test they would
            // overwrite the position shown for the active one.
            if (Sender == GetActiveEditor())
                RunGuarded([Sender] { ShowCaretPosLabel(Sender); });
        };
        Editor->OnIMEChange = [this](TMorvaEditorBase* Sender) {
            if (Sender == GetActiveEditor())
                RunGuarded([Sender] { ShowImeModeLabel(Sender); });
        };
        Editor->OnMouseMove = [this](TEditor* Sender, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X,
                                     int Y) {
            RunGuarded([&] { EditorMouseMove(qobject_cast<TMorvaEditorSP*>(Sender), Buttons, Shift, X, Y); });
        };
        Editor->installEventFilter(this);
        // The direct child widget is filtered as well, since mouse and wheel events go there;
        // eventFilter finds the editor again through the parent.
        if (QWidget* Viewport = Editor->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            Viewport->installEventFilter(this);
    } else {
        Editor->OnReadEnd = nullptr;
        Editor->OnChange = nullptr;
        Editor->OnSelectionModeChange = nullptr;
        Editor->OnSelectionChange = nullptr;
        Editor->OnOLEDropFiles = nullptr;
        Editor->OnOLEDragEnterTime = nullptr;
        Editor->OnTripleClick = nullptr;
        Editor->OnCaretMoved = nullptr;
        Editor->OnIMEChange = nullptr;
        Editor->OnMouseMove = nullptr;
        Editor->removeEventFilter(this);
    }
    // With no tab widget above it, the editor itself comes back as the page.
    return GetDiffPage(Editor);
}

// ---- messages ---------------------------------------------------------------------------------

void TTabEditorBasicForm::PrefsChanged() {
    // Every page, of every kind and in both tab sets: its edge colours and path caption, then the
    // user properties and the view settings for each of its editors (a split page's second editor
    // and compare panes included), then the page shows them.
    for (QTabWidget* TabSet : PanelTabBase->findChildren<QTabWidget*>())
        for (int i = 0; i < TabSet->count(); ++i) {
            auto* Page = qobject_cast<TTBXMorvaDragPanel*>(TabSet->widget(i));
            if (!Page)
                continue;
            // Every page has its own guard, so one that fails does not keep the pages after it
            // from taking the new settings.
            Quietly([Page] {
                SetPageBorderColors(Page);
                Page->ShowPathCaption(Prefs.FShowFullPath);
                ApplyMainPropsToPage(Page, true);
                Page->RefreshView();
                Page->RefreshContent();
            });
            // Compare pages take the compare colours and options again and compare anew.
            if (auto* Compare = qobject_cast<TTBXMorvaDiffBasicPanel*>(Page))
                Quietly([Compare] { Compare->ApplyDiffSettings(); });
        }
    UpdateHTMLToolbar();
    // The stored layout is applied before the visibility of the main toolbar, so the setting for
    // showing it has the last word.
    ApplyToolbarCustomization();
    ApplyMainToolbarVisibility();
    ApplyCaptionButtons();
    RefreshAfterPrefs();
}

void TTabEditorBasicForm::NumberInputReceived(WPARAM Target, const TGyoInfo& Info) {
    // The editor the dialog was opened for; one that has gone since takes nothing, and only a
    // message without a target goes to the active editor.
    TMorvaEditorSP* Editor = Target ? EditorOfWindowHandle(Target) : GetActiveEditor();
    if (Editor)
        ApplyNumberInput(Editor, Info.Kind, Info.Value);
}

// Translates mouse messages on the tray icon: left button released brings the windows back, right
// button released opens the menu.
void TTabEditorBasicForm::TrayNotify(LPARAM MouseMessage) {
    switch (MouseMessage) {
    case WM_LBUTTONUP:
        // Leaving the tray: the icon goes and the window family shows again.
        ActivateEditorWindow(GetMainForm());
        break;
    case WM_RBUTTONUP:
        activateWindow();
        TBXPopupMenuTaskTray->popup(QCursor::pos());
        break;
    case WM_RBUTTONDBLCLK:
        // A double click with the right button runs the last entry of the menu, so the menu must
        // not be empty and the order of its entries matters here.
        TBXPopupMenuTaskTray->actions().last()->trigger();
        break;
    default:
        break;
    }
}

bool TTabEditorBasicForm::FormCloseQuery() { return true; }

// Decides whether the session may end, and returns false to stop it. The flag goes up before the
// questions, so code that runs while they are asked can see that a shutdown is under way; a
// refusal takes it down again.
bool TTabEditorBasicForm::AnswerSessionEnd(bool MayInteract) {
    ShutdownPending = true;
    // Without the user nobody can answer the documents' questions: refuse rather than lose them.
    const bool MayEnd = (MayInteract || !HasModifiedDocument()) && FormCloseQuery() && QueryEndSession();
    if (!MayEnd)
        ShutdownPending = false;
    if (MayEnd) {
        // After agreement the end itself comes as a Quit event, so the flag and the watch must
        // both be in place before this returns.
        SessionEndAgreed = true;
        WatchForSessionEnd();
    }
    return MayEnd;
}

void TTabEditorBasicForm::WMEndSession(TMessage& Message) { HaltAtShutdown(Message); }

// ---- window events ------------------------------------------------------------------------------

void TTabEditorBasicForm::wheelEvent(QWheelEvent* Event) {
    // Stays false when the guarded work fails or no editor takes the turn, and the base class then
    // gets the event.
    bool Handled = false;
    RunGuarded([&] {
        const QPoint Position = Event->position().toPoint();
        Handled = Event->angleDelta().y() < 0 ? FormMouseWheelDown(Event->modifiers(), Position)
                                              : FormMouseWheelUp(Event->modifiers(), Position);
    });
    if (!Handled)
        TPinlBasicForm::wheelEvent(Event);
}

bool TTabEditorBasicForm::FormMouseWheelDown(Qt::KeyboardModifiers Shift, QPoint Position) {
    return MouseWheelDown(Shift, Position);
}

bool TTabEditorBasicForm::FormMouseWheelUp(Qt::KeyboardModifiers Shift, QPoint Position) {
    return MouseWheelUp(Shift, Position);
}

void TTabEditorBasicForm::resizeEvent(QResizeEvent* Event) {
    TPinlBasicForm::resizeEvent(Event);
    RunGuarded([this] { TntFormResize(); });
}

void TTabEditorBasicForm::TntFormResize() { FormResized(); }

void TTabEditorBasicForm::dragEnterEvent(QDragEnterEvent* Event) {
    // Any URL is enough to let the drag in; dropEvent sorts out which of them are local files.
    if (Event->mimeData()->hasUrls())
        Event->acceptProposedAction();
}

void TTabEditorBasicForm::dropEvent(QDropEvent* Event) {
    QStringList Files;
    // Web links and other remote URLs are passed over: a drop of one file and one link opens the
    // file alone.
    for (const QUrl& Url : Event->mimeData()->urls())
        if (Url.isLocalFile())
            Files.append(Url.toLocalFile());
    // The drop position is relative to this window, while the search for the widget under it in
    // DropFiles needs screen coordinates.
    DropFiles(Files, mapToGlobal(Event->position().toPoint()));
    Event->acceptProposedAction();
}

// ---- the hooks' base behaviour ------------------------------------------------------------------

QTabWidget* TTabEditorBasicForm::GetItemTabSet(const TTabItem&) { return nullptr; }
void TTabEditorBasicForm::CloseActiveTab() {}
void TTabEditorBasicForm::BuildFountainMenu() {}

void TTabEditorBasicForm::ToggleSplit(TMorvaEditorSP* Editor) {
    // Null stands for the active editor; an editor that belongs to no such page is ignored.
    if (TTBXMorvaDragPanel* Page = PageOfWidget(Editor ? Editor : GetActiveEditor()))
        ApplySplitState(Page);
}

// Splitting a page into two editors is the page's own work; the split commands follow it.
void TTabEditorBasicForm::ApplySplitState(TTBXMorvaDragPanel* Page) {
    Page->ToggleSplit();
    // Comes after the toggle, because it reads the page's new state to set the check mark.
    UpdateSplitActions(Page, false, false);
}

// Writes the document's caption to its tab. Called whenever the save state is refreshed, so it
// must stay cheap.
void TTabEditorBasicForm::UpdatePageCaption(TMorvaEditorSP* Editor) {
    // A page that holds a placeholder editor (the browser preview) names itself.
    if (!Editor || IsDummyEditor(Editor))
        return;
    // A compare page keeps the name as its caption, so that a later refresh of its tab shows it too.
    if (auto* Compare = qobject_cast<TTBXMorvaDiffBasicPanel*>(GetDiffPage(Editor)))
        Compare->SetCaptionText(DocumentCaption(Editor));
    // The page can be in any of the tab sets, so all are searched; indexOf gives -1 where it is
    // not. Tabs hold pages and not editors, hence the step through GetDiffPage.
    for (QTabWidget* TabSet : findChildren<QTabWidget*>()) {
        const int Index = TabSet->indexOf(GetDiffPage(Editor));
        if (Index < 0)
            continue;
        SetTabTextIfChanged(*TabSet, Index, DocumentCaption(Editor));
        TabSet->setTabToolTip(Index, Editor->FFileName);
    }
}

void TTabEditorBasicForm::ActivateTabInFirstSet(int, int) {}
void TTabEditorBasicForm::ActivateTabInSecondSet(int, int) {}
void TTabEditorBasicForm::SetEditorFountain(TMorvaEditorSP* Editor, int Index, bool) {
    TFountainLoader* Loader = CurrentFountainLoader();
    // Valid indexes run from 0 to kBuiltInCount - 1. With any other index, or before the loader
    // exists, the editor keeps the colouring it has.
    if (Editor && Loader && Index >= 0 && Index < TFountainLoader::kBuiltInCount)
        Editor->SetFountain(Loader->Fountain(Index));
}
void TTabEditorBasicForm::SaveWindowPlacement() {}
void TTabEditorBasicForm::ConnectTabEvents(bool) {}
void TTabEditorBasicForm::ApplyStatusBarItems() {}
void TTabEditorBasicForm::ApplyToolbarCustomization() {
    ApplyToolbarLayout(*this);
    ApplyStatusBarItems();
}
void TTabEditorBasicForm::RefreshPopupActions() {}
void TTabEditorBasicForm::UpdateSubPrefsLabel(TMorvaEditorSP*) {}
void TTabEditorBasicForm::EditorMouseDown(TMorvaEditorSP*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TTabEditorBasicForm::EditorDragEnterTime(TMorvaEditorSP*) {}

void TTabEditorBasicForm::EditorSelectionModeChange(TMorvaEditorSP*) {}

// Finds the page that holds an editor, using the active editor for null. The result is null only
// when there is no editor at all.
QWidget* TTabEditorBasicForm::GetDiffPage(TMorvaEditorSP* Editor) {
    if (!Editor)
        Editor = GetActiveEditor();
    // QTabWidget keeps its pages in an inner stacked widget, so a page is the widget whose
    // grandparent is the tab widget. From an editor inside a panel the climb goes editor, panel,
    // and stops at the panel.
    for (QWidget* Widget = Editor; Widget; Widget = Widget->parentWidget())
        if (QWidget* Parent = Widget->parentWidget(); Parent && qobject_cast<QTabWidget*>(Parent->parentWidget()))
            return Widget;
    return Editor;
}

bool TTabEditorBasicForm::IsDiffPageActive(TMorvaEditorSP* Editor) {
    if (!Editor)
        Editor = GetActiveEditor();
    // Second attempt for a window without an active editor: the editor of the current page, if
    // there is one.
    if (!Editor)
        Editor = GetEditor(-1);
    return Editor && IsDiffEditor(Editor);
}

void TTabEditorBasicForm::EraseFindMarks() {
    if (TMorvaEditorSP* Editor = GetActiveEditor())
        HideFindMarks(Editor);
}

void TTabEditorBasicForm::SwitchTabSetFocus() {}
void TTabEditorBasicForm::UpdateMacroState() {}

// Opens files for the editor under the mouse, or for the active one when the drop landed
// elsewhere.
void TTabEditorBasicForm::DropFiles(const QStringList& Files, const QPoint& GlobalPoint) {
    // Override cursors form a stack, so each set needs one restore. The catch below makes sure the
    // restore is reached after an ordinary failure.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        auto* Target = qobject_cast<TMorvaEditorSP*>(QApplication::widgetAt(GlobalPoint));
        // The widget found is usually the editor's viewport, so its parent is tried as well.
        if (!Target && QApplication::widgetAt(GlobalPoint))
            Target = qobject_cast<TMorvaEditorSP*>(QApplication::widgetAt(GlobalPoint)->parentWidget());
        OpenDroppedFiles(Target ? Target : GetActiveEditor(), Files);
    } catch (const std::exception&) {
    }
    QApplication::restoreOverrideCursor();
}

// Flips the check mark and copies the result to the editor. The mark must match the active editor
// beforehand, which RefreshActiveState sees to whenever an editor is activated.
void TTabEditorBasicForm::ToggleNotSave(TMorvaEditorSP* Editor) {
    QAction* Item = Action(QStringLiteral("ActionNotSave"));
    Item->setCheckable(true);
    Item->setChecked(!Item->isChecked());
    if (Editor)
        Editor->FNotSave = Item->isChecked();
}

void TTabEditorBasicForm::ToggleReadOnly(TMorvaEditorSP* Editor) {
    QAction* Item = Action(QStringLiteral("ActionReadOnly"));
    Item->setCheckable(true);
    Item->setChecked(!Item->isChecked());
    if (!Editor)
        return;
    // A document read without its lock stays read-only.
    Editor->SetReadOnly(Item->isChecked() || Editor->FOpenedReadOnly);
    // The refreshes read the editor's read-only state, so they have to follow SetReadOnly.
    UpdateEditActions(Editor);
    UpdatePasteActions();
    RefreshActions();
}

void TTabEditorBasicForm::SeparateTabSets(bool) {}

void TTabEditorBasicForm::SetTopMost(bool On) {
    // Where the platform does not let a program place its own windows, a request to stay on top is
    // handled as a request to turn it off.
    On = On && CanPlaceOwnWindows();
    if (On)
        SetWindowTopMost(this);
    else
        ClearWindowTopMost(this);
    // Holds one window at most: setting another replaces it, and turning the state off in any
    // window clears it.
    RememberedTopMostWindow = On ? this : nullptr;
    UpdateTopMostIndicator();
}

void TTabEditorBasicForm::RefreshAfterPrefs() {}
void TTabEditorBasicForm::RestoreLeftBarWidth() {}
void TTabEditorBasicForm::SaveAll() {}
// The file-age tick is skipped while the flag is up, so a check has to leave it false when it
// ends. There is nothing to check here, so only that part remains.
void TTabEditorBasicForm::CheckFileAges() { FFileAgeCheckBusy = false; }
void TTabEditorBasicForm::DocumentLoaded() {}

// Used for wheel turns that reached the window itself and not an editor. Scrolls one step per
// event, whatever the size of the turn, and reports false without an active editor.
bool TTabEditorBasicForm::MouseWheelDown(Qt::KeyboardModifiers, const QPoint&) {
    TMorvaEditorSP* Editor = GetActiveEditor();
    if (!Editor)
        return false;
    ScrollEditorByWheel(Editor, false);
    return true;
}

bool TTabEditorBasicForm::MouseWheelUp(Qt::KeyboardModifiers, const QPoint&) {
    TMorvaEditorSP* Editor = GetActiveEditor();
    if (!Editor)
        return false;
    ScrollEditorByWheel(Editor, true);
    return true;
}

void TTabEditorBasicForm::UpdateBrowserActions(bool, bool, bool) {}
void TTabEditorBasicForm::ShowFileBytes() {}
void TTabEditorBasicForm::ShowStatusBarSettings() {}

void TTabEditorBasicForm::RefreshActiveEditor() {
    if (TMorvaEditorSP* Editor = GetActiveEditor())
        Editor->Invalidate();
}

void TTabEditorBasicForm::BuildOpenedListMenu() {}

void TTabEditorBasicForm::ActivatePage(QWidget* Control) {
    // A control that is not an editor becomes null in the cast, and GetDiffPage then takes the
    // page of the active editor.
    QWidget* Page = GetDiffPage(qobject_cast<TMorvaEditorSP*>(Control));
    if (!Page)
        return;
    // The same two steps up as in GetDiffPage; a page outside any tab set needs no switching and
    // is left alone.
    if (auto* TabSet = qobject_cast<QTabWidget*>(Page->parentWidget() ? Page->parentWidget()->parentWidget() : nullptr))
        TabSet->setCurrentWidget(Page);
}

// The window's commands take the stored keys.
void TTabEditorBasicForm::SetupOnShow() { ApplyShortcutListToForm(*this); }
void TTabEditorBasicForm::ApplyThemeOnShow() {}
void TTabEditorBasicForm::DiffMenuPopup(QMenu*, bool) {}
void TTabEditorBasicForm::UnlockAllTabs() {}
void TTabEditorBasicForm::ToggleTabLock() {}
void TTabEditorBasicForm::UpdateTopMostIndicator() {}
TImageList* TTabEditorBasicForm::GetImageList() { return nullptr; }
int TTabEditorBasicForm::OpenFileSearch(const QString&) { return 0; }
void TTabEditorBasicForm::UpdateHTMLToolbar() {}
bool TTabEditorBasicForm::IsFloatingWindow() { return false; }
void TTabEditorBasicForm::BuildWindowMenu(QMenu*) {}

// Brings the compare tools, the split commands and the guide line mark in line with the page now
// in front. A page without an editor counts as an ordinary one with no guide lines.
void TTabEditorBasicForm::PageEntered(QWidget* Page) {
    TMorvaEditorSP* Editor = EditorOfPage(Page);
    const bool Compare = Editor && IsDiffEditor(Editor);
    ShowDiffTools(Compare);
    UpdateSplitActions(Page, Compare, false);
    if (QAction* GuideLines = Action(QStringLiteral("ActionVirticalLine")))
        GuideLines->setChecked(Editor && Editor->GuideLinesShown());
}

void TTabEditorBasicForm::SetDiffActionImages() {}
void TTabEditorBasicForm::SendMail() {}
void TTabEditorBasicForm::BuildUserTagMenu() {}
void TTabEditorBasicForm::HTMLOperation(int) {}

void TTabEditorBasicForm::EditCopy() { CopyFromEditor(GetActiveEditor()); }

void TTabEditorBasicForm::EditCut() {
    // The read-only state is tested here too, so the text stays unchanged even if the command is
    // triggered while its action is enabled.
    if (TMorvaEditorSP* Editor = GetActiveEditor(); Editor && !Editor->ReadOnly())
        Editor->CutToClipboard();
}

void TTabEditorBasicForm::EditSelectAll() {
    if (TMorvaEditorSP* Editor = GetActiveEditor())
        Editor->SelectAll();
}

void TTabEditorBasicForm::SetTemporaryWordHighlight(QObject*) {}
void TTabEditorBasicForm::AdjustCreateParams() { setAcceptDrops(true); }
void TTabEditorBasicForm::CommentLines() {}
void TTabEditorBasicForm::UncommentLines() {}
void TTabEditorBasicForm::UpdateFileActions() {}
void TTabEditorBasicForm::FormResized() {}
// The last vote in AnswerSessionEnd, asked only after FormCloseQuery has agreed; false refuses the
// end of the session.
bool TTabEditorBasicForm::QueryEndSession() { return true; }

// Saving is offered only for a modified document, saving under another name at any time. The
// caption is refreshed along with it.
void TTabEditorBasicForm::UpdateSaveActions(TMorvaEditorSP* Editor) {
    Action(QStringLiteral("ActionFileSave"))->setEnabled(Editor && Editor->Modified);
    Action(QStringLiteral("ActionFileSaveAs"))->setEnabled(true);
    UpdatePageCaption(Editor);
}

// A window without tab sets of its own opens a page in the main window's.
TMorvaEditorSP* TTabEditorBasicForm::NewEditor(const TOpenRequest& Request) {
    // OpenInNewTab calls NewEditor on the main window. If the main window itself ended up here,
    // handing the request on would loop without end, so it gets null.
    return this == GetMainForm() ? nullptr : OpenInNewTab(Request);
}

TMorvaEditorSP* OpenInNewTab(const TOpenRequest& Request) {
    TTabEditorBasicForm* Main = AsEditorWindow(GetMainForm());
    return Main ? Main->NewEditor(Request) : nullptr;
}

void TTabEditorBasicForm::StartFileCompare(int, int) {
    // The dialog needs the full main form; when the main window is of another class the cast gives
    // null and nothing opens.
    if (auto* Main = qobject_cast<TKestMainForm*>(GetMainForm()))
        ShowCompareChoiceDialog(*Main);
}
int TTabEditorBasicForm::ShowBrowserPreview(bool) { return 0; }

// The active editor wins whatever the index says; the index counts only when no editor is active.
TMorvaEditorSP* TTabEditorBasicForm::GetEditor(int Index) {
    if (TMorvaEditorSP* Editor = GetActiveEditor())
        return Editor;
    return EditorOfPage(GetPage(nullptr, Index));
}

// Finds the other editor on the same page, such as the second half of a split. With null it starts
// from the current page and returns the first editor there, because nothing is excluded.
TMorvaEditorSP* TTabEditorBasicForm::GetPartnerEditor(TMorvaEditorSP* Editor) {
    QWidget* Page = GetDiffPage(Editor ? Editor : EditorOfPage(GetPage(nullptr, -1)));
    if (!Page)
        return nullptr;
    for (TMorvaEditorSP* Other : Page->findChildren<TMorvaEditorSP*>())
        if (Other != Editor)
            return Other;
    return nullptr;
}

// From either half of a split page this leads to the page's main editor; null starts from the
// active editor.
TMorvaEditorSP* TTabEditorBasicForm::GetMainEditor(TMorvaEditorSP* Editor) { return EditorOfPage(GetDiffPage(Editor)); }

void TTabEditorBasicForm::UpdateShareLabel() { ShowShareLabel(GetActiveEditor()); }
// Null says that there is no current page, so GetActiveEditor goes on to its last rule, the
// window's only editor.
QWidget* TTabEditorBasicForm::GetPage(QTabWidget*, int) { return nullptr; }
int TTabEditorBasicForm::GetMenuAreaHeight() { return PanelMenu->height(); }
void TTabEditorBasicForm::CheckFirstSetTabItem(QAction*) {}
void TTabEditorBasicForm::CheckTabSetItem(QAction*, bool) {}
void TTabEditorBasicForm::AddWindowMenuForm(QWidget*, QMenu*, int, int) {}
void TTabEditorBasicForm::EditorSelectionChange(TMorvaEditorSP* Editor) {
    UpdateSelectionDependentActions();
    ShowSelectionCountLabels(Editor);
}

// The title bar height is the style's figure, not a measurement of the real frame. With 30 for the
// title bar and 60 for the menu panel the result is 90.
int TTabEditorBasicForm::GetCaptionAreaHeight() {
    return style()->pixelMetric(QStyle::PM_TitleBarHeight) + PanelMenu->height();
}

int TTabEditorBasicForm::GetTabAreaWidth() { return PanelTabBase->width(); }

// Counts pages that have an editor; a page without one does not add to the number.
bool TTabEditorBasicForm::HasSeveralPages() { return PageEditors().size() > 1; }
bool TTabEditorBasicForm::CanSwitchEditor() { return true; }

// Empties the names on the editor and on its page together, so the two agree, and drops the
// modified state. The caption is built from these values and therefore comes last.
void TTabEditorBasicForm::ResetPageToUntitled(TMorvaEditorSP* Editor) {
    if (!Editor)
        return;
    Editor->FFileName.clear();
    Editor->Modified = false;
    if (TTBXMorvaDragPanel* Page = PageOfWidget(Editor)) {
        Page->FFileName.clear();
        Page->FDocumentPath.clear();
        Page->FReused = false;
    }
    UpdatePageCaption(Editor);
}

// The page is kept and becomes an untitled one; a hook that really closes it has to replace this.
void TTabEditorBasicForm::CloseFailedPage(TMorvaEditorSP* Editor) { ResetPageToUntitled(Editor); }
void TTabEditorBasicForm::ApplyFountainIndex(TMorvaEditorSP* Editor, int Index) { SetFountainByIndex(Editor, Index); }

// Looks in a fixed order: the editor with the keyboard focus, then the editor of the current page,
// then the only editor of the window. With several editors and neither of the first two it returns
// null and does not guess, so callers must allow for null.
TMorvaEditorSP* TTabEditorBasicForm::GetActiveEditor() {
    const QList<TMorvaEditorSP*> Editors = PageEditors();
    for (TMorvaEditorSP* Editor : Editors)
        if (Editor->hasFocus())
            return Editor;
    if (QWidget* Page = GetPage(nullptr, -1))
        return EditorOfPage(Page);
    return Editors.size() == 1 ? Editors.front() : nullptr;
}

void TTabEditorBasicForm::UpdateLockKeyLabels() {}

void TTabEditorBasicForm::OpenDroppedFiles(TMorvaEditorSP* Target, const QStringList& Files) {
    OpenFileList(Target, Files);
}

void TTabEditorBasicForm::CheckWindowListItem(QAction*) {}

// Shows or hides the commands for stepping through differences together with their toolbar. They
// are disabled as well as hidden, so their shortcuts do nothing on ordinary pages.
void TTabEditorBasicForm::ShowDiffTools(bool Visible) {
    for (const char* Name : {"ActionPrevPoint", "ActionNextPoint"}) {
        Action(QString::fromLatin1(Name))->setEnabled(Visible);
        Action(QString::fromLatin1(Name))->setVisible(Visible);
    }
    SpTBXToolbarDiff->setVisible(Visible);
    if (Visible)
        SetDiffActionImages();
}

void TTabEditorBasicForm::FirstSetTabMenuClick(QAction*) {}
void TTabEditorBasicForm::SecondSetTabMenuClick(QAction*) {}
void TTabEditorBasicForm::OpenedListClick(QAction*) {}

void TTabEditorBasicForm::WindowListClick(QAction* Item) {
    // A negative number marks an entry that stands for no window.
    if (!Item || Item->data().toLongLong() < 0)
        return;
    if (QWidget* Form = FormOfWindowHandle(Item->data().toLongLong()))
        ShowFormRestoringApp(Form);
}

void TTabEditorBasicForm::OpenedListClickFromOther(QAction* Item) {
    // The main window is brought up first, so the page chosen from another window's list appears
    // in a visible window.
    ShowFormRestoringApp(GetMainForm());
    OpenedListClick(Item);
}

void TTabEditorBasicForm::WindowListClickFromOther(QAction* Item) {
    ShowFormRestoringApp(GetMainForm());
    WindowListClick(Item);
}

void TTabEditorBasicForm::SetFountainByIndex(TMorvaEditorSP* Editor, int Index) {
    SetEditorFountain(Editor, Index, false);
}
void TTabEditorBasicForm::UpdateStatusLabels(TMorvaEditorSP*, int) {}
void TTabEditorBasicForm::ShowInsertModeLabel(TMorvaEditorSP*) {}
void TTabEditorBasicForm::WindowShadeClick() {}

// Sets the split and compare layout commands for a page. Compare and preview pages cannot be
// split.
void TTabEditorBasicForm::UpdateSplitActions(QWidget* Page, bool IsComparePage, bool IsPreviewPage) {
    QAction* Split = Action(QStringLiteral("ActionSplit"));
    Split->setEnabled(!IsComparePage && !IsPreviewPage);
    Split->setCheckable(true);
    auto* Panel = qobject_cast<TTBXMorvaDragPanel*>(Page);
    // Depends on the enabled state set just above: a page that may not be split never shows the
    // mark, even if its panel reports a split.
    Split->setChecked(Split->isEnabled() && Panel && Panel->IsSplit());
    // On a compare page the layout command offered is the one not in force.
    auto* Compare = qobject_cast<TTBXMorvaDiffBasicPanel*>(Page);
    const bool SideBySide = Compare && Compare->IsSideBySide();
    // Side by side shows ActionDiffJoge and hides ActionDiffSayu, the other layout does the
    // reverse, and on an ordinary page both are hidden.
    Action(QStringLiteral("ActionDiffJoge"))->setVisible(IsComparePage && SideBySide);
    Action(QStringLiteral("ActionDiffSayu"))->setVisible(IsComparePage && !SideBySide);
}

void TTabEditorBasicForm::RemoveUnusedMenuItems() {}
bool TTabEditorBasicForm::IsLeftBarVisible() { return false; }
void TTabEditorBasicForm::ShowDocumentInLeftBar(TMorvaEditorSP*, bool) {}
void TTabEditorBasicForm::NextEditor() {}
void TTabEditorBasicForm::PrevEditor() {}

// ---- helpers ------------------------------------------------------------------------------------

void TTabEditorBasicForm::RefreshActions() {
    TMorvaEditorSP* Editor = GetActiveEditor();
    // Accepts null, so the refresh also works in a window with no document, where it switches the
    // save commands off.
    EditorChange(Editor);
    UpdateEditActions(Editor);
    UpdatePasteActions();
    UpdateSelectionDependentActions();
    UpdateFileActions();
}

// Runs on every change of selection and in the general refresh. Copying needs selected text;
// cutting also needs a document that may be changed.
void TTabEditorBasicForm::UpdateSelectionDependentActions() {
    TMorvaEditorSP* Editor = GetActiveEditor();
    const bool Selected = Editor && Editor->SelectionMode() >= 0 && !Editor->GetSelText().empty();
    Action(QStringLiteral("EditCopy1"))->setEnabled(Selected);
    // Selected is true only with an editor, so ReadOnly is never asked of a null one.
    Action(QStringLiteral("EditCut1"))->setEnabled(Selected && !Editor->ReadOnly());
    // The commands that are shown only with a selection follow it too.
    UpdateEditActions(Editor);
    UpdateDelDupAction(*this, Editor);
}

// Lists one editor per page, the main one, so the second half of a split is not in it. Pages
// without an editor are left out.
QList<TMorvaEditorSP*> TTabEditorBasicForm::PageEditors() {
    QList<TMorvaEditorSP*> Editors;
    for (QTabWidget* TabSet : PanelTabBase->findChildren<QTabWidget*>())
        for (int i = 0; i < TabSet->count(); ++i)
            if (TMorvaEditorSP* Editor = EditorOfPage(TabSet->widget(i)))
                Editors.append(Editor);
    // A window without tab sets holds its one page directly.
    for (auto* Page : PanelTabBase->findChildren<TTBXMorvaDragPanel*>(Qt::FindDirectChildrenOnly))
        if (TMorvaEditorSP* Editor = Page->FDestroying ? nullptr : EditorOfPage(Page))
            Editors.append(Editor);
    // The two searches do not overlap: pages in tab sets lie deeper than the direct children of
    // PanelTabBase, so none is listed twice. Pages already being destroyed are skipped in the
    // second one.
    return Editors;
}
