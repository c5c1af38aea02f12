/*
 * Runs the main window from construction to exit. The constructor builds the tabs and menus and
 * fills in the hooks through which other parts ask questions or reach documents; two creation
 * steps and the first show then finish the set-up. Most document work is handed to FTabSets and to
 * free functions that take the window. Tab changes reach the active editor only while
 * FTabEventsConnected is on, so code that builds pages turns it off and back on. Closing first
 * asks, then stores the settings once, and destruction releases the services.
 */
#include "mainwindow/KestMainForm.h"

#include "mainwindow/CheckFileAge.h"
#include "settings/ClipboardChain.h"
#include "settings/FileAgeWatcher.h"
#include "platform/FileFacts.h"
#include "base/forms/OwnedForm.h"
#include "settings/DocumentMemory.h"
#include "mainwindow/DocumentOpening.h"
#include "mainwindow/DocumentSave.h"
#include "mainwindow/EditorForm.h"
#include "mainwindow/ExitDialogs.h"
#include "settings/ExtPrefsObj.h"
#include "mainwindow/FindReplace.h"
#include "tools/HtmlTags.h"
#include "base/store/FindStoreComponent.h"
#include "base/windows/FormBroadcast.h"
#include "base/windows/FormGuards.h"
#include "mainwindow/DocumentLoadedSteps.h"
#include "mainwindow/ThemeChange.h"
#include "base/menus/KeyMacro.h"
#include "platform/KeyboardState.h"
#include "mainwindow/LastFiles.h"
#include "mainwindow/PageKinds.h"
#include "mainwindow/TaskTray.h"
#include "mainwindow/WindowFamily.h"
#include "mainwindow/MainWindowGeometry.h"
#include "base/windows/OwnWindowPlacement.h"
#include "base/messages/MessageBoxes.h"
#include "base/messages/MessageDialogs.h"
#include "base/messages/MessageTexts.h"
#include "editor/MorvaEditorSPQuOLE.h"
#include "base/hooks/NeighbourServices.h"
#include "services/OpenDefaults.h"
#include "settings/PrefsVariables.h"
#include "platform/Registry.h"
#include "services/SaveQuestion.h"
#include "settings/ProgramTitle.h"
#include "mainwindow/ActiveEditorFocus.h"
#include "settings/SettingsLoad.h"
#include "settings/SettingsSave.h"
#include "mainwindow/Startup.h"
#include "base/controls/StatusPanels.h"
#include "mainwindow/TBXMorvaEditorPanel.h"
#include "mainwindow/TabClosing.h"
#include "mainwindow/TabListCommands.h"
#include "mainwindow/TabSets.h"
#include "settings/UserFountainSchemes.h"
#include "mainwindow/WindowRefresh.h"
#include "mainwindow/WindowShadeToggle.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QStatusTipEvent>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLayout>
#include <QTabWidget>
#include <QThread>

#include <optional>
#include <utility>

namespace {

// The close styles of FExitStyle: 4 is a style stored as 99, and the cancel of the style question.
constexpr int kExitNow = 0, kExitAsk = 1, kExitToTray = 2, kExitClosingDocumentsToTray = 3, kExitRefused = 4,
              kExitStoredAsRefused = 4;
// The kind of notice passed to ShowNotice for the exit questions; the save and reload questions
// pass 0.
constexpr int kQuestion = 3;

} // namespace

// The tab widget and FTabSets are made in the initialiser list because the body already uses them.
// The hooks set below capture this window, so they belong to its lifetime.
TKestMainForm::TKestMainForm(QWidget* Parent)
    : TQuFormHidden(Parent), FFirstTab(new QTabWidget(PanelTabBase)), FTabSets(new TTabSets(*this)),
      FindStoreComponent1(new TFindStoreComponent(this)) {
    setObjectName(QStringLiteral("TKestMainForm"));
    MainWindowForm = this;
    // The QPointer turns null when the window is deleted, so a later call gets no panel instead of
    // a dangling window.
    ActivePagePanel = [Window = QPointer<TKestMainForm>(this)]() -> QWidget* {
        return Window ? Window->GetActiveEditor() : nullptr;
    };
    // Every tool dialog's edit actions take the keys of this window's edit menu.
    MainEditShortcuts = CopyEditShortcuts;
    FFirstTab->setObjectName(QStringLiteral("FFirstTab"));
    FFirstTab->setMovable(true);
    FFirstTab->setDocumentMode(true);
    PanelTabBase->layout()->addWidget(FFirstTab);
    BuildTabCommands();
    InstallHintRouter();
    BuildColorPalette();
    BuildHTMLMenu();
    BuildPrinterSetup();
    FindStoreComponent1->OnFindStringChange = [this](QObject*) { FindStoreComponent1FindStringChange(); };
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* Old, QWidget* Now) {
        // Focus still moves while the window is being torn down and its children go, and must not
        // be handled then.
        if (!IsFormDestroying(this))
            FocusMoved(Old, Now);
    });
    // With the events off a change is dropped here, and ConnectTabEvents makes up for it later.
    // When the last tab goes the index is -1, the page is null and nothing is activated.
    connect(FFirstTab, &QTabWidget::currentChanged, this, [this](int Index) {
        if (!FTabEventsConnected)
            return;
        auto* Page = qobject_cast<TTBXMorvaDragPanel*>(FFirstTab->widget(Index));
        if (TMorvaEditorSP* Editor = Page ? Page->GetMainEditor() : nullptr)
            EditorActivated(FFirstTab, Editor, Index);
    });
    AskSaveDocument = [this](TMorvaEditorSP* Editor) {
        // A pane of a compare page is asked about by its own document's name.
        TTBXMorvaDragPanel* Page = IsDiffEditor(Editor) ? nullptr : FTabSets->GetEditorDragPanel(Editor);
        const QString Name = Page ? Page->GetFullName() : GetDocumentName(Editor);
        return ShowNotice(SaveQuestionText(Name, Editor->FNotSave), 0,
                          ButtonBit(mbYes) | ButtonBit(mbNo) | ButtonBit(mbCancel));
    };
    AskReloadChangedDocuments = [this](const QString& Question) {
        return ShowNotice(Question, 0, ButtonBit(mbYes) | ButtonBit(mbCancel));
    };
    // The document services: the same-file check, the caret memory and the bookmarks.
    ActivateOpenDocument = [this](TMorvaEditorSP*, const QString& FileName, int Encoding, int GrepLine, int Line,
                                  int, int) {
        return ::ActivateOpenDocument(*this, FileName, GrepLine >= 0 || Line >= 0, Line >= 0 ? Line + 1 : GrepLine,
                                      {}, {}, Encoding, -1);
    };
    ReadCaretHistory = [](const QString& FileName, int& Row, int& Col, int& TopRow, int& TopCol) {
        const TCaretPosition Stored = ::ReadCaretHistory(FileName);
        Row = Stored.Row;
        Col = Stored.Col;
        TopRow = Stored.TopRow;
        TopCol = Stored.TopCol;
        // A position equal to the default counts as nothing stored and gives false, though the
        // four outputs have been written all the same.
        return Stored != TCaretPosition();
    };
    FTabSets->OnWriteCaretHistory = [](TMorvaEditorSP* Editor) { WriteCaretHistory(Editor); };
    FTabSets->OnWriteBookmarkHistory = [](TMorvaEditorSP* Editor) { WriteBookmarkHistory(Editor); };
    FTabSets->OnRecordForReopening = [](TMorvaEditorSP* Editor) { AddLastFileEntry(Editor); };
    AskExitStyle = [this] {
        TFormTaskTrayConfirm Dialog(this);
        Dialog.exec();
        return Dialog.Choice;
    };
    // Reopen is touched only when the exit is confirmed; a cancelled dialog leaves the caller's
    // value as it was.
    AskConfirmExit = [this](bool& Reopen) {
        TFormConfirmExit Dialog(this);
        Dialog.exec();
        if (Dialog.Answer == 1)
            Reopen = Dialog.ChkLastFikes->isChecked();
        return Dialog.Answer == 1;
    };
    TMessageHandlers& Handlers = TMessageHandlers::Of(this);
    Handlers.Set(WM_ENDAPPLICATION, [](TMessage&) -> LRESULT {
        QApplication::quit();
        return 1;
    });
    // After a compare page has gone the last tab becomes current, index 2 of three. The message
    // may arrive late, hence the tests for a dying window and an empty tab set.
    Handlers.Set(WM_COMPAREPAGEGONE, [this](TMessage&) -> LRESULT {
        if (!IsFormDestroying(this) && FFirstTab->count() > 0) {
            FFirstTab->setCurrentIndex(FFirstTab->count() - 1);
            FTabSets->UnlockTabRedraw(true);
        }
        return 1;
    });
    Handlers.SetGuarded(WM_RECOLOUR, [](TMessage&) { ApplyColoringClassToAllEditors(); });
    ClipboardChanged = [this] { HandleDrawClipboard(); };
}

// FormDestroy may already have run by then; FDestroyed makes the second call do nothing.
TKestMainForm::~TKestMainForm() { FormDestroy(); }

void TKestMainForm::FormDestroy() {
    if (FDestroyed)
        return;
    FDestroyed = true;
    MainFormDestroyed();
}

void TKestMainForm::MainFormDestroyed() {
    // The mark comes first, so that handlers testing IsFormDestroying stand down while the
    // services below are released.
    MarkFormDestroying(this);
    try {
        ReleaseInstanceMutex();
        RemoveTrayIcon();
        LeaveClipboardChain();
        StopFileWatcher();
        FreeExtPrefsObjects();
        FreeUserTagList();
    } catch (const std::exception&) {
        // The program ends all the same.
    }
    // Quits only for the window registered as the main one, and only with an event loop running;
    // otherwise there is nothing to end.
    if (MainWindowForm == this && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::quit();
}

void TKestMainForm::HandleDrawClipboard() { BroadcastToEditorWindows(WM_CLIPBOARDCHANGED, true); }

void TKestMainForm::StartFileWatcher() {
    // The window services start and stop the watcher by the setting FWatch; it ticks this window.
    CreateFileAgeWatcher = [this] { return std::make_unique<TCheckFileAge>(this); };
    // The factory above is in place before the start, so that the watcher made is the one bound to
    // this window.
    StartFileAgeWatcher();
}

void TKestMainForm::StopFileWatcher() {
    if (!FileAgeWatcherRunning())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // An exception is swallowed so that the restore below always runs: override cursors stack,
        // and one left behind would keep the wait cursor on the whole program.
        StopFileAgeWatcher();
    } catch (const std::exception&) {
    }
    QApplication::restoreOverrideCursor();
}

// Hand-overs are taken only while the caption is an instance title, closing has not begun, no
// macro is being recorded and the window is not being destroyed. The caption therefore matters
// beyond its looks: SetMainCaption changes it at creation, after the show and on closing.
bool TKestMainForm::IsReadyForHandOver() const {
    return IsInstanceTitle(windowTitle()) && FCloseCount == 0 && KeyMacro1->State() != TKeyMacro::ksRecording &&
           !IsFormDestroying(this);
}

void TKestMainForm::FormCreateFirst() {
    TQuFormHidden::FormCreateFirst();
    MainFormCreateFirst();
}

void TKestMainForm::MainFormCreateFirst() {
    // Zero means "not closing"; MainFormClose counts it up, and AfterShow and IsReadyForHandOver
    // read it.
    FCloseCount = 0;
    SetMainCaption(false);
    CreateTrayWindow(this);
}

void TKestMainForm::FormCreateSecond() {
    TQuFormHidden::FormCreateSecond();
    MainFormCreateSecond();
}

// Needs the actions and status items of the base layers, so it runs after their second creation
// step.
void TKestMainForm::MainFormCreateSecond() {
    Action(QStringLiteral("ActionClose"))->setVisible(false);
    RegisterDropTarget();
    StartFileWatcher();
    JoinClipboardChain();
    if (auto* Message = StatusItem(QStringLiteral("LabelMessage")))
        Message->setFont(QFont(QStringLiteral("Tahoma")));
    // Signals for the whole application, not for this window: coming back through another window
    // of the program also lands here.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState State) {
        if (State != Qt::ApplicationActive)
            return;
        ApplicationEvents1Activate();
        ApplicationEvents1Restore();
    });
    FillFilterCombos();
    FillFavouriteFolderCombo();
    FillFavouriteFiles();
}

void TKestMainForm::ApplicationEvents1Hint(const QString& Hint) { ShowApplicationHint(Hint); }

void TKestMainForm::ApplicationEvents1Restore() {
    // The test matters, because showNormal() would also take a maximized window back to its normal
    // size.
    if (isMinimized())
        showNormal();
}

// The hint is shown and the event still goes on to the base class.
bool TKestMainForm::event(QEvent* Event) {
    if (Event->type() == QEvent::StatusTip)
        ApplicationEvents1Hint(static_cast<QStatusTipEvent*>(Event)->tip());
    return TQuFormHidden::event(Event);
}

void TKestMainForm::showEvent(QShowEvent* Event) {
    TQuFormHidden::showEvent(Event);
    ShowMainWindowFirstTime();
}

// Each show repaints, but the tab bar settings, the side panel and its starting sheet are applied
// only the first time, guarded by FMainWindowShown.
void TKestMainForm::ShowMainWindowFirstTime() {
    if (!isVisible())
        return;
    update();
    if (FMainWindowShown)
        return;
    FTabSets->ApplyTabBarSettings();
    ShowSidePanel();
    SelectStartSidePanelTab();
    FMainWindowShown = true;
    FTabSets->UnlockTabRedraw(true);
}

void TKestMainForm::SelectStartSidePanelTab() {
    // A stored index outside the three sheets is pulled to the nearest one: 7 becomes 2 and -1
    // becomes 0.
    const int Sheet = std::clamp(Prefs.FShowLeftbarIndex, 0, 2);
    SelectSidePanelSheet(Sheet);
    if (Sheet == 2 && TBXToolWindowNeoLeftBar->isVisible())
        FocusSidePanelTab(2);
}

void TKestMainForm::AfterShow() {
    TQuFormHidden::AfterShow();
    // A window that began to close while it was being shown keeps its closing caption.
    if (FCloseCount == 0)
        SetMainCaption(true);
}

void TKestMainForm::ApplyThemeOnShow() {
    TQuFormHidden::ApplyThemeOnShow();
    ApplyTheme(true);
}

void TKestMainForm::changeEvent(QEvent* Event) {
    TQuFormHidden::changeEvent(Event);
    // The same event also reports losing the activation, so isActiveWindow() picks out the gain.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow())
        CheckFileAgesOnActivate();
    if (Event->type() == QEvent::WindowStateChange)
        HandleWindowStateChange(*this, static_cast<QWindowStateChangeEvent*>(Event)->oldState());
}

void TKestMainForm::ApplicationEvents1Activate() {
    // The window's own activation already did this when the program came back to it.
    if (isActiveWindow() || IsFormDestroying(this))
        return;
    FormActivate();
    CheckFileAgesOnActivate();
}

void TKestMainForm::CheckFileAgesOnActivate() { PostWatchOnActivate(this); }

// Opens the request in a new page and returns its editor. Null means either that the document was
// already open and has been activated, or that no page could be made, so callers cannot read it as
// a failure.
TMorvaEditorSP* TKestMainForm::NewEditor(const TOpenRequest& Request) {
    // The name is made absolute first, so that the same-file check does not depend on how the
    // caller spelled a relative path.
    const QString Path = Request.File.isEmpty() ? QString() : QFileInfo(Request.File).absoluteFilePath();
    if (::ActivateOpenDocument(*this, Path, Request.Jump, Request.Line, Request.FindText, Request.SearchOptions,
                               Request.Encoding, Request.JumpColumn))
        return nullptr;
    TTabRedrawLock Lock(*FTabSets);
    // Making and filling pages changes the current tab several times; with the events off none of
    // these half-built states becomes the active editor. Each way out below has to turn them on
    // again.
    ConnectTabEvents(false);
    const bool Untitled = Request.Kind == kOpenFromComparePage;
    const TTabSets::TNewPage Made =
        FTabSets->CreateEditorPage(nullptr, false, -1, nullptr, false, QString(), !Path.isEmpty());
    TMorvaEditorSP* Editor = Made.Editor;
    if (!Editor) {
        ConnectTabEvents(true);
        return nullptr;
    }
    Made.Page->setProperty("Untitled", Untitled);
    // The page's editors take the user's editor properties and the view settings, as they take them
    // again whenever the settings change.
    ApplyMainPropsToPage(Made.Page, true);
    ApplyBracketSettings(Editor);
    // A save that would not write the document as it stands asks first.
    Editor->OnConfirmSave = [this](const QString& Question) {
        return ShowWarningYesCancel(this, windowTitle(), {}, Question) == mrYes;
    };
    // Without a stored position the caret starts where the request says.
    if (auto* Document = qobject_cast<TMorvaEditorSPQuBasic*>(Editor); Document && !UseStoredPosition(Path, Request.Jump)) {
        // Negative values mean "not given" and become the first row or column: a Row of -1 starts
        // at 0.
        Document->FRestoreRow = std::max(Request.Row, 0);
        Document->FRestoreCol = std::max(Request.Column, 0);
        Document->FRestoreTopRow = std::max(Request.TopRow, 0);
        Document->FRestoreTopCol = 0;
    }
    SetPanelEvents(Made.Page);
    // With a split window the document also needs a page in the second set, made as the twin of
    // the first and with its own panel events.
    if (FTabSets->HasSecondTabSet())
        SetPanelEvents(
            FTabSets->CreateEditorPage(nullptr, false, Made.Page->Tag, Made.Page, true, QString(), !Path.isEmpty()).Page);
    if (!Path.isEmpty() && TFileFacts(Path).exists()) {
        // The options are put on the page before the load, which starts below.
        SetPageOpenOptions(*this, Made.Page, Request.Kind, Request.JumpColumn, Request.FindText, Request.SearchOptions,
                           Request.Line, Request.ViewSource, Request.Jump);
        Made.Page->FLoadReadOnly = Request.ReadOnly;
        try {
            // Without a jump the row is passed as -1. A load that throws leaves the page in place,
            // and the steps below still run, above all turning the tab events back on.
            OpenFileInEditor(Editor, Path, Request.Jump ? JumpRow(Request.Line) : -1, Request.JumpColumn,
                             Request.FindText, 0, -1, 0, Request.Encoding, Request.Kind, 0);
        } catch (const std::exception&) {
        }
    } else {
        // A name without a file yet: the document is saved under it.
        Editor->FLineEnd = 1;
        if (!Path.isEmpty())
            Made.Page->SetFileName(Path);
        ApplyFountainToEditor(Editor);
    }
    // Now the finished page is announced as the active editor.
    ConnectTabEvents(true);
    UpdatePageCaption(Editor);
    ShowDiffTools(false);
    return Editor;
}

void TKestMainForm::EditorReadEnd(TMorvaEditorSP* Editor) {
    TQuFormHidden::EditorReadEnd(Editor);
    AfterDocumentLoaded(Editor);
}

// A null TabSet stands for the first set and a negative Index for its current page.
QWidget* TKestMainForm::GetPage(QTabWidget* TabSet, int Index) {
    QTabWidget* Set = TabSet ? TabSet : FFirstTab;
    return Index < 0 ? Set->currentWidget() : Set->widget(Index);
}

QTabWidget* TKestMainForm::GetItemTabSet(const TTabItem& TabItem) { return FTabSets->GetTabItemTabSet(TabItem); }

// The set number is ignored. An index out of range, already current or of a disabled tab changes
// nothing.
void TKestMainForm::ActivateTabInFirstSet(int, int Index) {
    if (Index >= 0 && Index < FFirstTab->count() && Index != FFirstTab->currentIndex() && FFirstTab->isTabEnabled(Index))
        FFirstTab->setCurrentIndex(Index);
}

bool TKestMainForm::CanSwitchEditor() { return FFirstTab->count() > 1; }

void TKestMainForm::NextEditor() { SelectNextEditor(); }

void TKestMainForm::PrevEditor() { SelectPrevEditor(); }

// The side panel gets the first chance to move its selection; the tabs step only when it declines.
void TKestMainForm::SelectNextEditor() {
    if (!SelectSidePanelEntry(1))
        SelectPage(1);
}

void TKestMainForm::SelectPrevEditor() {
    if (!SelectSidePanelEntry(-1))
        SelectPage(-1);
}

void TKestMainForm::SelectPage(int Step) {
    if (const int Count = FFirstTab->count(); Count > 0)
        FFirstTab->setCurrentIndex((FFirstTab->currentIndex() + Step + Count) % Count);
}

void TKestMainForm::SaveDocument(TMorvaEditorSP* Editor) { SaveDocumentCommand(Editor); }

void TKestMainForm::SaveAll() {
    TQuFormHidden::SaveAll();
    SaveAllDocuments();
}

void TKestMainForm::SaveAllDocuments() {
    // The pages of the second set show the documents of their twins: each document is saved once.
    const QList<TMorvaEditorSP*> Editors = PageEditors() + FloatingPageEditors();
    // Weak pointers, because saving can ask questions and run events in which a later editor is
    // closed.
    std::vector<QPointer<TMorvaEditorSP>> Modified;
    for (TMorvaEditorSP* Editor : Editors)
        if (IsEditorModified(Editor) && !EditorInSecondTabSet(Editor))
            Modified.emplace_back(Editor);
    for (const QPointer<TMorvaEditorSP>& Editor : Modified) {
        if (!Editor)
            continue;
        // An untitled document asks for its name over its own page.
        ActivateItemTab(Editor);
        // Lets the page just activated appear before a question covers it. Events handled here may
        // delete the editor, so it is tested again.
        QCoreApplication::processEvents();
        if (Editor)
            SaveDocument(Editor);
    }
}

// With no active editor the first set's is taken, and an editor that is in no tab is closed by way
// of the first set.
void TKestMainForm::CloseActiveTab() {
    TMorvaEditorSP* Editor = GetActiveEditor();
    if (!Editor)
        Editor = FTabSets->GetActiveEditorOfSet(FFirstTab);
    const TTabItem Item = FTabSets->GetEditorTabItem(Editor);
    FTabSets->CloseActiveTabOfSet(Item ? Item.TabSet : FFirstTab, Editor, false);
}

int TKestMainForm::KeyMacroState() { return KeyMacro1->State(); }

bool TKestMainForm::CloseChosenPage(QWidget* Page) {
    return CloseChosenTab(*this, qobject_cast<TTBXMorvaDragPanel*>(Page));
}

void TKestMainForm::WindowShadeChanged() {
    TQuFormHidden::WindowShadeChanged();
    ToggleWindowShade(*this);
}

// A close or an open with the events off may have left another page active: its editor becomes the
// window's active one as the events come back on (status bar, commands), not at the next change.
void TKestMainForm::ConnectTabEvents(bool On) {
    // A plain flag, not a counter: one call with true ends any number of calls with false. Only
    // the step from off to on announces the editor, so repeated calls with true do nothing more.
    const bool WasOn = std::exchange(FTabEventsConnected, On);
    if (!On || WasOn || IsFormDestroying(this))
        return;
    if (TMorvaEditorSP* Editor = GetActiveEditor())
        if (const TTabItem Item = FTabSets->GetEditorTabItem(Editor))
            EditorActivated(Item.TabSet, Editor, Item.Index);
}

void TKestMainForm::SeparateTabSets(bool SideBySide) {
    SeparateTabSetsImpl(SideBySide);
    // Each command shows whether the bars stand its way now.
    const bool Split = FTabSets->HasSecondTabSet();
    // Split side by side, the first command is checked and the second is not; stacked, it is the
    // other way round; unsplit, neither is.
    for (const auto& [Name, Way] : {std::pair{"ActionSeparateTab", true}, std::pair{"ActionSeparateTabJouge", false}})
        if (QAction* Item = Action(QString::fromLatin1(Name))) {
            Item->setCheckable(true);
            Item->setChecked(Split && FTabSets->SideBySide() == Way);
        }
}

void TKestMainForm::SeparateTabSetsImpl(bool SideBySide) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        FTabSets->ToggleSecondTabSet(SideBySide);
        WatchTabBar(FTabSets->SecondTabSet());
        // The events are set for all pages again, since the toggle may have made new ones.
        for (TTBXMorvaDragPanel* Page : FTabSets->Pages())
            SetPanelEvents(Page);
    } catch (const std::exception&) {
    }
    QApplication::restoreOverrideCursor();
}

void TKestMainForm::ApplyTabOrder(const QStringList& Handles) { FTabSets->ReorderTabsByHandles(Handles); }

void TKestMainForm::BuildOpenedListMenu() {
    TQuFormHidden::BuildOpenedListMenu();
    AddWindowSubItems(*this, mnuWindow);
}

void TKestMainForm::RefreshAfterPrefs() {
    TQuFormHidden::RefreshAfterPrefs();
    // The settings read again made a new colouring loader: every editor takes its schemes.
    ApplyColoringToAllEditors();
    FTabSets->ApplyTabBarSettings();
    RefreshTabItemImages();
    ShowSidePanel();
    RefreshSidePanel();
}

void TKestMainForm::RestoreLeftBarWidth() {
    TQuFormHidden::RestoreLeftBarWidth();
    RestoreSidePanelWidth();
}

void TKestMainForm::RefreshColouring() {
    TQuFormHidden::RefreshColouring();
    ApplyColoringToAllEditors();
}

void TKestMainForm::ShowDiffTools(bool Visible) {
    BuildDiffMenu(*this, Visible);
    TQuFormHidden::ShowDiffTools(Visible);
}

void TKestMainForm::CompareDocuments(TWindowHandle First, TWindowHandle Second) {
    FTabSets->CompareTwoPages(First, Second);
}

void TKestMainForm::AbandonTabLoad(TMorvaEditorSP* Editor) { FTabSets->AbandonTabLoad(Editor); }

void TKestMainForm::PaintPagesWhileAsking(bool Asking) { FTabSets->PaintWhileAsking(Asking); }

// Decides whether the window may close: false keeps it open, either refused or put in the tray.
// The order is exit style, confirmation for several tabs, reopening at the next start, then the
// documents themselves. Ways out that keep the window reset FTabSets->FClosing, except a refusal
// by the last step.
bool TKestMainForm::MainWindowCloseQuery() {
    bool Reopen = false;
    // A pending shutdown skips the exit style and the confirmation, but the documents are still
    // closed through CloseAllDocuments.
    if (!ShutdownPending) {
        // Holding Shift bypasses the exit style, so a program set to go to the tray can still be
        // ended; a forced exit or one already under way does the same.
        const bool Styled = !ForcedExit && !ProgramClosing &&
                            !KeyboardStateModifiers().testFlag(Qt::ShiftModifier);
        if (Styled) {
            // A style stored as 99 counts as exit once, and exit is what the next save stores.
            if (Prefs.FExitStyle == kExitStoredAsRefused)
                Prefs.FExitStyle = kExitNow;
            int Style = Prefs.FExitStyle;
            // Without a hook to ask through, the answer counts as a cancel and the window stays.
            if (Style == kExitAsk)
                Style = AskExitStyle ? AskExitStyle() : kExitRefused;
            // Where the tray would put the window out of reach, it closes as on exit, asking about
            // unsaved documents as ever.
            if ((Style == kExitToTray || Style == kExitClosingDocumentsToTray) && !TrayStorageAvailable())
                Style = kExitNow;
            switch (Style) {
            case kExitToTray:
                GoToTray();
                FTabSets->FClosing = false;
                return false;
            case kExitClosingDocumentsToTray:
                if (CloseAllDocuments(*this, false, false)) {
                    // The window lives on in the tray, so it gets an empty page to come back with.
                    // A refused close skips both this and the tray.
                    NewEditor(QString());
                    GoToTray();
                }
                FTabSets->FClosing = false;
                return false;
            case kExitRefused: FTabSets->FClosing = false; return false;
            default: break;
            }
        }
        // One document tab or none closes without this question.
        if (Prefs.FExitConfirmSomeTabs && CountDocumentTabs(*this) > 1) {
            const bool Ask = Prefs.FConfirmSetLastFiles && HasRestorableFiles();
            // Where files could be reopened, the dialog with the check box is used and may set
            // Reopen; otherwise a plain notice asks. A dialog hook that is not set counts as no.
            const bool Yes = Ask ? AskConfirmExit && AskConfirmExit(Reopen)
                                 : ShowNotice(InstanceTitle + QStringLiteral("を終了しますか？"), kQuestion,
                                              ButtonBit(mbYes) | ButtonBit(mbCancel)) == mrYes;
            if (!Yes) {
                FTabSets->FClosing = false;
                return false;
            }
        }
    }
    if (Prefs.FConfirmSetLastFiles && HasRestorableFiles() &&
        ShowNotice(InstanceTitle + QStringLiteral("を終了します。\n\n次回起動時に、今開いているファイルを再現しますか？"),
                   kQuestion, ButtonBit(mbYes) | ButtonBit(mbNo)) == mrYes)
        Reopen = true;
    if (!CloseAllDocuments(*this, true, Reopen)) {
        // The window stays in use and its settings may change again, so the next close has to
        // store them anew.
        FSettingsSavedAtClose = false;
        return false;
    }
    return true;
}

// The questions run their own event loops, in which another close request can arrive; that nested
// call returns at once without asking again.
bool TKestMainForm::FormCloseQuery() {
    if (FCloseQueryRunning)
        return true;
    FCloseQueryRunning = true;
    bool CanClose = false;
    try {
        // If this throws, CanClose is still false and the window stays open.
        CanClose = MainWindowCloseQuery();
    } catch (const std::exception&) {
    }
    FCloseQueryRunning = false;
    return CanClose;
}

// The session may still be cancelled after this answer, and nothing would say so: the settings are
// stored now, but the window does not start closing (its caption, the hand-overs and the tray icon
// stay), and a later close stores them again.
bool TKestMainForm::QueryEndSession() {
    StoreSidePanelSizes();
    StoreExitSettings();
    return TQuFormHidden::QueryEndSession();
}

// The questions come before any closing work, so an ignored event leaves the window as it was.
void TKestMainForm::closeEvent(QCloseEvent* Event) {
    if (!FormCloseQuery()) {
        Event->ignore();
        return;
    }
    FormClose();
    Event->accept();
}

void TKestMainForm::FormClose() {
    MainFormClose();
    RevokeDropTarget();
}

void TKestMainForm::MainFormClose() {
    // Only the first call goes on. The count also tells IsReadyForHandOver and AfterShow that
    // closing has begun.
    if (FCloseCount++ > 0)
        return;
    SetMainCaption(false);
    MainFormClosing();
}

void TKestMainForm::MainFormClosing() {
    RemoveTrayIcon();
    // The panel sizes are taken before StoreExitSettings writes the settings.
    StoreSidePanelSizes();
    // Storing and freeing happen once for each close; the lists freed below must not be stored
    // from again.
    if (FSettingsSavedAtClose)
        return;
    StoreExitSettings();
    // Everything is stored: the program-wide lists and readers go, and the user colouring schemes with
    // the window that owns them (editors still open drop them).
    FreeGlobalLists();
    FreeUserFountains();
    FSettingsSavedAtClose = true;
}

void TKestMainForm::StoreExitSettings() {
    // Everything the exit stores replaces the settings file once.
    std::optional<TRegistryTransaction> Stores;
    try {
        // If this throws, Stores stays empty and the commit at the end is skipped.
        Stores.emplace();
    } catch (const std::exception&) {
        // Each store below then tries on its own.
    }
    // The exchange empties PendingExitReopen as it is read, so a second call, such as a close
    // after a cancelled end of session, does not store the same documents again.
    if (PendingExitReopen)
        StoreClosedDocuments(true, *std::exchange(PendingExitReopen, std::nullopt));
    // Each store has its own try, so that one failing does not keep the others or the commit from
    // running.
    try {
        SaveExitSettings(*this, MonitorNoSetting);
    } catch (const std::exception&) {
        // The window still closes; the next save writes them.
    }
    try {
        SaveWindowPlacement();
    } catch (const std::exception&) {
    }
    try {
        if (Stores)
            Stores->Commit();
    } catch (const std::exception&) {
    }
}

void TKestMainForm::SaveWindowPlacement() { SaveMainWindowGeometry(); }

void TKestMainForm::SaveMainWindowGeometry() {
    // The shade state and the unshaded height go in beside geometry(), since a shaded window's
    // current height is not the one to come back to.
    TMainWindowGeometry Geometry = MainWindowGeometry(isMaximized(), isMinimized(), geometry(), IsShaded(), UnshadedHeight());
    Geometry.PlaceKnown = CanPlaceOwnWindows();
    WriteMainWindowGeometry(Geometry);
}
