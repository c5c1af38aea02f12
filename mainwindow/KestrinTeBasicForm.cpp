/*
 * Gives an editor window its colouring schemes, status bar labels, Window menu, always-on-top
 * mark, exclusive lock menu and window shade. The constructor builds the marks and popup menus,
 * makes sure the commands exist and registers handlers through which broadcasts reach the window.
 * Colouring runs on one scheme index: the scheme menu stores it in each entry's Tag,
 * SetEditorFountain turns it into a scheme and records it on the page, and UpdateFountainState
 * reads it back from the editor to set check marks and caption. The shade works as a pair sharing
 * saved state: ShadeWindow stores heights and hidden bars, UnshadeWindow puts them back.
 */
#include "mainwindow/KestrinTeBasicForm.h"

#include "mainwindow/ConverterImport.h"
#include "services/ClickSelection.h"
#include "services/ShellServices.h"
#include "settings/ExtPrefsObj.h"
#include "base/windows/FormBroadcast.h"
#include "base/windows/FormGuards.h"
#include "colouring/FountainLoader.h"
#include "colouring/FountainSettings.h"
#include "platform/Guarded.h"
#include "mainwindow/KestBasicHiddenForm.h"
#include "base/messages/StatusItemCaptions.h"
#include "mainwindow/EncodingActions.h"
#include "mainwindow/ExclusiveLockCommands.h"
#include "base/store/SchemeNames.h"
#include "base/messages/StatusBarTexts.h"
#include "platform/LockKeys.h"
#include "mainwindow/EditorSetup.h"
#include "mainwindow/PageKinds.h"
#include "mainwindow/WindowFamily.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/ActiveEditorFocus.h"
#include "mainwindow/RuntimeSubmenus.h"
#include "mainwindow/TBXMorvaEditorBasicPanel.h"
#include "settings/dialogs/UnitStatusToolbar.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabListCommands.h"
#include "mainwindow/ToolbarCustomize.h"
#include "colouring/UserFountainForm.h"
#include "settings/UserFountainSchemes.h"
#include "colouring/UserFountains.h"
#include "base/windows/WindowHandles.h"
#include "base/windows/MonitorMenu.h"
#include "base/hooks/NeighbourServices.h"
#include "services/DragDelay.h"
#include "mainwindow/WindowListMenus.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

namespace {

// Width in characters of the scheme name on the status bar; shorter names are padded to it and
// longer ones cut.
constexpr int kFountainCaptionLength = 5;

// The editors of a page: its main editor and, when split, its second one.
QList<TMorvaEditorSP*> EditorsOfPage(QWidget* Page) {
    if (!Page)
        return {};
    // A page may be a bare editor with no panel around it, so the widget itself is tested before
    // its children are searched.
    if (auto* Editor = qobject_cast<TMorvaEditorSP*>(Page))
        return {Editor};
    return Page->findChildren<TMorvaEditorSP*>();
}

// The main window exists and is being destroyed.
bool MainWindowGoing() { return GetMainForm() && IsFormDestroying(GetMainForm()); }

} // namespace

// Index space shared by menus, pages and editors: 0 up to kBuiltInCount - 1 names a built-in
// scheme, and kFirstTypeIndex + n names user scheme n. Negative values, values past the last user
// scheme and built-in indexes without a loader all give null, so callers can use the result as a
// validity test.
TFountain* GetFountainByIndex(int Index) {
    TFountainLoader* Loader = CurrentFountainLoader();
    if (Index >= 0 && Index < TFountainLoader::kBuiltInCount)
        return Loader ? Loader->Fountain(Index) : nullptr;
    const int User = Index - TUserFountainList::kFirstTypeIndex;
    TUserFountainList& List = ProgramUserFountains();
    return User >= 0 && User < List.Count() ? List.Items(User) : nullptr;
}

namespace {

// Every document editor of every editor window, the hidden dummy editor left out.
template <typename Apply>
void ForEachWindowEditor(const Apply& Run) {
    // Windows already being destroyed are passed over, since their pages and editors may be half
    // gone.
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (auto* Form = qobject_cast<TTabEditorBasicForm*>(Window); Form && !IsFormDestroying(Form))
            for (TMorvaEditorSP* Editor : Form->PageEditors())
                if (!IsDummyEditor(Editor))
                    Run(*Form, Editor);
}

} // namespace

// Works out the scheme of each editor afresh. ChosenFountainIndex keeps a scheme that was fixed by
// hand and otherwise asks for the one that suits the editor.
void ApplyColoringClassToAllEditors() {
    ForEachWindowEditor([](TTabEditorBasicForm& Form, TMorvaEditorSP* Editor) {
        Form.ApplyFountainIndex(Editor, ChosenFountainIndex(Form.GetDiffPage(Editor), Editor));
    });
}

// Schemes go first, in a complete pass over the windows; the second pass then sets the bracket
// preferences and repaints, so the repaint already shows the new scheme.
void ApplyColoringToAllEditors() {
    ApplyColoringClassToAllEditors();
    ForEachWindowEditor([](TTabEditorBasicForm&, TMorvaEditorSP* Editor) {
        ApplyBracketPrefs(Editor);
        Editor->viewport()->update();
    });
}

// Only an editor marked FFountainFixed uses the index recorded on its page by SetEditorFountain:
// FFountainIndex of a drag panel, or the "FountainIndex" property of another kind of page. A panel
// index below 0 means nothing is recorded there, and with no property either the choice falls back
// to GetFountainIndexForEditor.
int ChosenFountainIndex(const QWidget* Page, const TMorvaEditorSP* Editor) {
    if (!Editor || !Editor->FFountainFixed)
        return GetFountainIndexForEditor(Editor);
    if (const auto* Panel = qobject_cast<const TTBXMorvaDragPanel*>(Page); Panel && Panel->FFountainIndex >= 0)
        return Panel->FFountainIndex;
    return Page && Page->property("FountainIndex").isValid() ? Page->property("FountainIndex").toInt()
                                                             : GetFountainIndexForEditor(Editor);
}

// The reverse of GetFountainByIndex, found by comparing scheme pointers, not names. The second
// user scheme, at list position 1, gives kFirstTypeIndex + 1. A null editor, an editor without a
// scheme, or a scheme that is in neither list gives -1, which matches no menu entry.
int GetFountainIndex(const TMorvaEditorSP* Editor) {
    if (!Editor || !Editor->Fountain())
        return -1;
    const TFountain* Scheme = Editor->Fountain();
    if (const TFountainLoader* Loader = CurrentFountainLoader())
        if (const int Index = Loader->TypeIndexOf(Scheme); Index >= 0)
            return Index;
    TUserFountainList& List = ProgramUserFountains();
    for (int Index = 0; Index < List.Count(); ++Index)
        if (List.Items(Index) == Scheme)
            return TUserFountainList::kFirstTypeIndex + Index;
    return -1;
}

// Drops everything from the name join onwards, then pads or cuts to five characters so that the
// label keeps a constant length: "HTML" becomes "HTML " and "JavaScript" becomes "JavaS". An empty
// caption gives five spaces.
QString FountainStatusCaption(const QString& Caption) {
    const int Cut = Caption.indexOf(SchemeNameJoin());
    return (Cut < 0 ? Caption : Caption.left(Cut)).leftJustified(kFountainCaptionLength, QLatin1Char(' '), true);
}

// Runs after the base constructor, whose menus and actions it looks up by object name. Object
// names set here matter: SharePopup, for one, tells its entries apart by them.
TKestrinTeBasicForm::TKestrinTeBasicForm(QWidget* Parent) : TTabEditorBasicForm(Parent) {
    // BuildFountainMenu and UpdateFountainState use this menu without testing it, so a child menu
    // of this name has to exist by now.
    TBItemStrong = findChild<QMenu*>(QStringLiteral("TBItemStrong"));

    // The marks sit at the right end of the menu bar.
    auto* Marks = new QWidget(SpTBXToolbar1);
    auto* Row = new QHBoxLayout(Marks);
    Row->setContentsMargins(0, 0, 4, 0);
    LabelMacro = new QLabel(Marks);
    LabelMacro->setObjectName(QStringLiteral("LabelMacro"));
    LabelSelection = new QLabel(Marks);
    LabelSelection->setObjectName(QStringLiteral("LabelSelection"));
    ImageStrong = new QToolButton(Marks);
    ImageStrong->setObjectName(QStringLiteral("ImageStrong"));
    ImageStrong->setAutoRaise(true);
    ImageStrong->setIcon(style()->standardIcon(QStyle::SP_TitleBarShadeButton));
    ImageStrong->setToolTip(QStringLiteral("最前面表示中です。クリックで解除します。"));
    // Starts hidden; UpdateTopMostIndicator shows it while the window is kept on top.
    ImageStrong->hide();
    connect(ImageStrong, &QToolButton::clicked, this, [this] { ImageStrongClick(); });
    for (QWidget* Mark : {static_cast<QWidget*>(LabelMacro), static_cast<QWidget*>(LabelSelection),
                          static_cast<QWidget*>(ImageStrong)})
        Row->addWidget(Mark);
    SpTBXToolbar1->setCornerWidget(Marks);

    TBXLabelSharePopup = new QMenu(this);
    TBXLabelSharePopup->setObjectName(QStringLiteral("TBXLabelSharePopup"));
    QAction* LockOn = TBXLabelSharePopup->addAction(QStringLiteral("排他制御開始(&H)"));
    LockOn->setObjectName(QStringLiteral("mnuHaitaStart"));
    QAction* LockOff = TBXLabelSharePopup->addAction(QStringLiteral("排他制御解除(&K)"));
    LockOff->setObjectName(QStringLiteral("mnuHaiyaEnd"));
    connect(LockOn, &QAction::triggered, this, [this] { mnuHaitaStartClick(); });
    connect(LockOff, &QAction::triggered, this, [this] { mnuHaiyaEndClick(); });
    // The enabled states depend on the active editor, so they are worked out each time the menu is
    // about to open.
    connect(TBXLabelSharePopup, &QMenu::aboutToShow, this, [this] { SharePopup(); });
    TBXSubPrefsMenu = new QMenu(this);
    TBXSubPrefsMenu->setObjectName(QStringLiteral("TBXSubPrefsMenu"));
    connect(TBXSubPrefsMenu, &QMenu::aboutToShow, this, [this] { RunGuarded([this] { TBXSubPrefsPopup(); }); });

    // Names are plain ASCII while the captions are UTF-8, hence the two different conversions
    // below. An action that already exists keeps its own caption.
    for (const auto& [Name, Caption] : {std::pair{"ActionExecMacro", "キーマクロ実行(&P)"},
                                        std::pair{"ActionSaveMacro", "キーマクロ保存(&S)"},
                                        std::pair{"ActionSeparateTab", "タブの左右分割(&T)"},
                                        std::pair{"ActionSeparateTabJouge", "タブの上下分割(&J)"},
                                        std::pair{"ActionFloatTab", "アクティブタブを浮かせる(&F)"},
                                        std::pair{"ActionStrong", "強調表示切替"},
                                        std::pair{"ActionFixLeftBar", "レフトバー固定"},
                                        std::pair{"ActionChoiceAndClose", "タブを選択して閉じる(&C)"},
                                        std::pair{"ActionChoiceAndOtherClose", "タブを選択して残す(&R)"},
                                        std::pair{"ActionSortTab", "タブの並び替え"},
                                        std::pair{"SpTBXTeikeiIns", "選択して挿入(&T)"},
                                        std::pair{"SpTBXItemPopIns", "選択して定型句挿入(&J)"}})
        EnsureAction(QString::fromLatin1(Name), QString::fromUtf8(Caption));
    ConnectTabListCommands(*this);
    Action(QStringLiteral("ActionIntoTaskTray"))->setText(QStringLiteral("タスクトレイに格納(&A)"));
    Action(QStringLiteral("ActionStrong"))->setCheckable(true);
    Action(QStringLiteral("ActionFixLeftBar"))->setCheckable(true);
    // The check mark says what the panel is; the command turns it over itself.
    connect(Action(QStringLiteral("ActionFixLeftBar")), &QAction::triggered, this, [this](bool Checked) {
        // Qt flips a checkable action before it emits triggered. A click on an unchecked item
        // arrives with Checked true, is set back to false here, and the mark is then left to the
        // code that really fixes or frees the panel. setChecked does not emit triggered, so this
        // does not call itself again.
        Action(QStringLiteral("ActionFixLeftBar"))->setChecked(!Checked);
        ActionFixLeftBarExecute();
    });
    QAction* Ins = EnsureAction(QStringLiteral("ActionEditorIns"), QStringLiteral("挿入"));
    connect(Ins, &QAction::triggered, this, [this] { ActionEditorInsExecute(); });
    QAction* Converter = EnsureAction(QStringLiteral("SpTBXItemXdoc2txt"), QStringLiteral("xdoc2txtを使用してインポート(&X)"));
    connect(Converter, &QAction::triggered, this, [this] { SpTBXItemXdoc2txtClick(); });
    // The import and tray menus are optional: when a window lacks one, its hook is left out,
    // though the converter action exists either way.
    if (auto* Imports = findChild<QMenu*>(QStringLiteral("SpTBXSubmenuItem17"))) {
        Imports->addAction(Converter);
        connect(Imports, &QMenu::aboutToShow, this, [this] { SpTBXSubmenuItem17Popup(); });
    }
    if (auto* TrayWindows = findChild<QMenu*>(QStringLiteral("mnuTaskbarWindow")))
        connect(TrayWindows, &QMenu::aboutToShow, this, [this, TrayWindows] { FillTrayWindowMenu(*TrayWindows); });
    InstallLayerMessages();
}

// Returns the action of this name, adding one without a shortcut or handler if there is none. The
// caption serves only a newly added action, so calling this for a known name changes nothing.
QAction* TKestrinTeBasicForm::EnsureAction(const QString& Name, const QString& Caption) {
    if (QAction* Existing = Action(Name))
        return Existing;
    return AddAction(Name, Caption, {}, nullptr);
}

// Searches the status bar at any depth. The result is null when the window has no status bar or no
// item of that name, and callers test for that instead of assuming a full set of items.
QWidget* TKestrinTeBasicForm::StatusItem(const QString& Name) const {
    const QStatusBar* Bar = findChild<QStatusBar*>();
    return Bar ? Bar->findChild<QWidget*>(Name) : nullptr;
}

// Registers what this window does on the messages sent between editor windows. Handlers capture
// this window, and those that carry a list ignore a message whose payload is not of the expected
// type.
void TKestrinTeBasicForm::InstallLayerMessages() {
    TMessageHandlers& Handlers = TMessageHandlers::Of(this);
    const auto On = [&Handlers](unsigned Msg, std::function<void(TMessage&)> Work) {
        Handlers.SetGuarded(Msg, std::move(Work));
    };
    On(kColouringChangedMessage, [this](TMessage&) { RefreshColouring(); });
    On(WM_CLOSECHOSENPAGES, [this](TMessage& Message) {
        if (const auto* Chosen = Message.PayloadAs<TChosenPages>())
            CloseChosenPages(Chosen->Handles);
    });
    On(WM_APPLYTABORDER, [this](TMessage& Message) {
        if (const auto* Order = Message.PayloadAs<TTabOrder>())
            ApplyTabOrder(Order->Handles);
    });
    On(WM_WINDOWSHADE, [this](TMessage&) { WindowShadeChanged(); });
    On(WM_SPLITEDITOR, [this](TMessage& Message) {
        // A splitter's double-click names its page, which is joined; with no page the active page is
        // split or joined.
        if (!Message.WParam) {
            ActionSplitExecute();
            return;
        }
        // ToggleSplit works both ways, so the page must be split already or the double-click would
        // split it instead of joining it. The window test keeps out a page that has meanwhile
        // moved to another window.
        auto* Page = WindowFromParam<TTBXMorvaDragPanel>(Message.WParam);
        if (Page && Page->window() == this && Page->IsSplit())
            ToggleSplit(Page->GetMainEditor());
    });
    On(WM_JOINTABSETS, [this](TMessage&) {
        if (!HasSecondTabSet())
            return;
        JoinTabSets();
        // Joining leaves one tab set, so neither split command may stay checked. setChecked alters
        // the mark only and does not run the command.
        for (const char* Name : {"ActionSeparateTab", "ActionSeparateTabJouge"})
            if (QAction* Item = Action(QString::fromLatin1(Name)))
                Item->setChecked(false);
    });
    // The work covers the editors of all open windows, so sending this to a single window is
    // enough.
    On(WM_RECOLOURALL, [](TMessage&) { ApplyColoringToAllEditors(); });
}

// ---- operations the layers above fill in ------------------------------------------------------------

bool TKestrinTeBasicForm::HandleSysCommand(unsigned Command) { return HandleMonitorMenuCommand(this, Command); }
void TKestrinTeBasicForm::ToggleLeftBarFixed() {}
void TKestrinTeBasicForm::RestoreSidePanelWidth() {}
void TKestrinTeBasicForm::ApplyTabOrder(const QStringList&) {}
// Rebuilds the scheme menu only; recolouring the editors themselves is the task of WM_RECOLOURALL.
void TKestrinTeBasicForm::RefreshColouring() { BuildFountainMenu(); }
void TKestrinTeBasicForm::UpdateLeftButton() {}
void TKestrinTeBasicForm::UpdateLeftBarSplitter() {}

// Adds to the end of the Window menu without clearing it, so it must follow a fresh build such as
// the one in BuildWindowMenu; otherwise the lists would pile up.
void TKestrinTeBasicForm::AppendWindowList(bool Flag) {
    if (!Flag)
        return;
    // Mode 0 stands for the main window and 1 for any other editor window; FillTrayWindowMenu
    // passes 1 whichever window it is in.
    const int Mode = this == GetMainForm() ? 0 : 1;
    mnuWindow->addSeparator();
    FillTabListMenu(*this, *mnuWindow, Mode, true);
    FillEditorWindowMenu(*this, *mnuWindow, Mode);
}

TMorvaEditorSP* TKestrinTeBasicForm::GetFirstSetEditor() { return nullptr; }
// With false, WM_JOINTABSETS returns before touching the tabs or the check marks.
bool TKestrinTeBasicForm::HasSecondTabSet() { return false; }
void TKestrinTeBasicForm::JoinTabSets() {}
void TKestrinTeBasicForm::InitLeftBarFixed(bool) {}
void TKestrinTeBasicForm::WindowShadeChanged() {}
void TKestrinTeBasicForm::RegisterDropTarget() {}
void TKestrinTeBasicForm::RevokeDropTarget() {}
// False tells CloseChosenPages to stop, so with this body the first matching page ends the run and
// nothing is closed.
bool TKestrinTeBasicForm::CloseChosenPage(QWidget*) { return false; }
// 0 means no macro: UpdateMacroState clears the mark and disables the macro commands.
int TKestrinTeBasicForm::KeyMacroState() { return 0; }

// ---- hooks ------------------------------------------------------------------------------------------

void TKestrinTeBasicForm::BuildFountainMenu() {
    // Clearing a QMenu deletes the actions it owns, and their connections go with them, so
    // rebuilding does not leave old handlers behind.
    TBItemStrong->clear();
    TTntStringList Names;
    ListAllFountainNames(ProgramUserFountains(), Names);
    // The position in the name list serves as the scheme index, so ListAllFountainNames must keep
    // the same order as GetFountainByIndex. New entries start unchecked and get their mark back
    // when UpdateFountainState next runs.
    for (int Index = 0; Index < Names.Count(); ++Index) {
        QAction* Item = TBItemStrong->addAction(Names.Strings(Index));
        Item->setProperty("Tag", Index);
        Item->setCheckable(true);
        if (Index == FDefParser)
            TBItemStrong->setDefaultAction(Item);
        // The index is captured by value, while the editor is looked up at the moment of the
        // click, because the active page may have changed since the menu was built.
        connect(Item, &QAction::triggered, this, [this, Index] {
            TMorvaEditorSP* Editor = GetActiveEditor();
            if (!Editor)
                return;
            // A scheme picked by hand is fixed, so later recolouring keeps it instead of choosing
            // one for the editor again.
            SetEditorFountain(Editor, Index, true);
            UpdateStatusLabels(Editor, 0);
        });
    }
}

// Both editors of a split page share one page, which is listed once; a partner on a different page
// adds a second entry. The list has at least one entry, but that entry can be null, so users of
// the list must cope with a null page.
QList<QWidget*> TKestrinTeBasicForm::PageAndPartnerPage(TMorvaEditorSP* Editor) {
    QList<QWidget*> Pages{GetDiffPage(Editor)};
    if (TMorvaEditorSP* Twin = GetPartnerEditor(Editor); Twin && GetDiffPage(Twin) != Pages.front())
        Pages.append(GetDiffPage(Twin));
    return Pages;
}

// Changes the scheme on the page and on its partner page but records no index. SetEditorFountain
// does the recording, and a caller that skips it leaves ChosenFountainIndex with the old value.
void TKestrinTeBasicForm::SetPageFountain(TMorvaEditorSP* Editor, TFountain* Scheme, bool Refresh) {
    if (!Editor || !Scheme)
        return;
    const QList<QWidget*> Pages = PageAndPartnerPage(Editor);
    for (QWidget* Page : Pages) {
        if (auto* Panel = qobject_cast<TTBXMorvaDragPanel*>(Page))
            Panel->SetFountain(Scheme);
        else
            for (TMorvaEditorSP* Each : EditorsOfPage(Page))
                Each->SetFountain(Scheme);
    }
    // COBOL schemes, built in or user-defined, draw the column frame in the scheme's colour.
    for (QWidget* Page : Pages)
        for (TMorvaEditorSP* Each : EditorsOfPage(Page)) {
            // Set for every scheme, not just COBOL ones, so that changing from COBOL to something
            // else also takes the column frame away.
            Each->CobolMode = IsCobolFountain(Scheme);
            Each->CobolColor = GetCobolLineColor(Scheme);
            if (Refresh)
                Each->update();
        }
}

// Applies a scheme by index and records that index where ChosenFountainIndex will look for it.
// Flag true also fixes the choice; Flag false leaves an earlier fix in place and never lifts it.
// An unknown index changes nothing.
void TKestrinTeBasicForm::SetEditorFountain(TMorvaEditorSP* Editor, int FountainIndex, bool Flag) {
    TFountain* Scheme = GetFountainByIndex(FountainIndex);
    if (!Editor || !Scheme)
        return;
    SetPageFountain(Editor, Scheme, true);
    for (QWidget* Page : PageAndPartnerPage(Editor)) {
        if (auto* Panel = qobject_cast<TTBXMorvaDragPanel*>(Page)) {
            Panel->FFountainIndex = FountainIndex;
            if (Flag)
                Panel->SetFountainFixed(true);
            continue;
        }
        // A page without a panel keeps the fixed mark on its editors and the index in a dynamic
        // property, the two places ChosenFountainIndex reads for such pages.
        for (TMorvaEditorSP* Each : EditorsOfPage(Page))
            Each->FFountainFixed = Each->FFountainFixed || Flag;
        if (Page)
            Page->setProperty("FountainIndex", FountainIndex);
    }
}

void TKestrinTeBasicForm::ApplyStatusBarItems() {
    // An item is visible exactly when its name is in the user's list; names the status bar does
    // not have are skipped.
    for (const char* Name : {"TBXSubPrefs", "TBXFountain", "TBXLabelMoji", "TBXLabelICr", "TBXLabelShare", "TBXLabelINS",
                             "TBXLabelIME", "TBXLabelCaps", "TBXLabelNum", "TBXLabelSelLength", "TBXLabelWideSelCount",
                             "TBXLabelSelGyoCount", "TBXToolWindow1"})
        if (QWidget* Item = StatusItem(QString::fromLatin1(Name)))
            Item->setVisible(Prefs.FStatusBtnList.IndexOf(Name) >= 0);
    // The selection counters are sized to their text before the bar is told to lay itself out
    // again.
    for (const char* Name : {"TBXLabelSelLength", "TBXLabelWideSelCount", "TBXLabelSelGyoCount"})
        if (QWidget* Item = StatusItem(QString::fromLatin1(Name)))
            Item->adjustSize();
    if (QStatusBar* Bar = findChild<QStatusBar*>())
        Bar->updateGeometry();
}

void TKestrinTeBasicForm::EditorMouseDown(TMorvaEditorSP* Editor, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                          int X, int Y) {
    // The base class handles the press first, so the tests below see the selection state as it
    // leaves it.
    TTabEditorBasicForm::EditorMouseDown(Editor, Button, Shift, X, Y);
    if (!Editor || Editor->IsSelDragging() || Button != Qt::LeftButton)
        return;
    // A press on the selection may start dragging it, after the delay the user chose; a press
    // without Shift elsewhere ends box selection. A double click arrives as an event of its own.
    if (Editor->CanDragSelection())
        SetEditorDragDelay(Editor);
    else
        LeaveBoxSelectOnClick(Editor, Shift, false);
}

void TKestrinTeBasicForm::UpdateMacroState() {
    // While the main window is being destroyed the labels and actions may no longer be usable, so
    // the update is dropped.
    if (MainWindowGoing())
        return;
    const int State = KeyMacroState();
    const bool Recorded = State == 2;
    switch (State) {
    case 1:
        LabelMacro->setText(QStringLiteral("○"));
        LabelMacro->setStyleSheet(QStringLiteral("color: red"));
        break;
    case 2:
        LabelMacro->setText(QStringLiteral("○"));
        LabelMacro->setStyleSheet(QStringLiteral("color: blue"));
        break;
    default:
        LabelMacro->clear();
        break;
    }
    // State 2 enables the macro commands and state 0 disables them. State 1, shown by the red
    // mark, leaves them as they were.
    if (State == 0 || State == 2)
        for (const char* Name : {"ActionExecMacro", "ActionExecMacros", "ActionSaveMacro"})
            if (QAction* Item = Action(QString::fromLatin1(Name)))
                Item->setEnabled(Recorded);
    UpdateMacroCaption();
}

// Shortcuts and scheme names may both have changed with the preferences, so both are applied anew
// after the base class has done its part.
void TKestrinTeBasicForm::RefreshAfterPrefs() {
    TTabEditorBasicForm::RefreshAfterPrefs();
    ApplyShortcutListToForm(*this);
    UpdateLeftButton();
    BuildFountainMenu();
}

// The action's check mark is the one source for this state; ImageStrong only mirrors it.
void TKestrinTeBasicForm::UpdateTopMostIndicator() {
    TTabEditorBasicForm::UpdateTopMostIndicator();
    ImageStrong->setVisible(Action(QStringLiteral("ActionSetTopMost"))->isChecked());
}

void TKestrinTeBasicForm::BuildWindowMenu(QMenu*) {
    // Separators owned by the menu are deleted here, while command actions owned elsewhere are
    // only taken out, so the same actions can be added again below.
    mnuWindow->clear();
    // Expects the action to exist. It returns the action so that the caller can set its enabled
    // state in the same statement.
    const auto Add = [this](const char* Name, const char* ItemName) {
        QAction* Item = Action(QString::fromLatin1(Name));
        Item->setProperty("ItemName", QString::fromLatin1(ItemName));
        mnuWindow->addAction(Item);
        return Item;
    };
    const bool CanSwitch = CanSwitchEditor();
    Add("ActionNextEditor", "mnuWindowSub1")->setEnabled(CanSwitch);
    Add("ActionPrevEditor", "mnuWindowSub2")->setEnabled(CanSwitch);
    mnuWindow->addSeparator();
    Add("ActionSeparateTab", "mnuWindowSub3");
    Add("ActionSeparateTabJouge", "mnuWindowSub4");
    // Fills its part of the menu at the current end, so its place between these calls decides
    // where its entries appear.
    BuildOpenedListMenu();
    mnuWindow->addSeparator();
    Add("ActionFloatTab", "mnuWindowSub5");
    mnuWindow->addSeparator();
    Add("ActionIntoTaskTray", "mnuWindowSub6");
    // The monitor entries that the window menu of the title bar holds elsewhere.
    if (FMonitorMenu) {
        mnuWindow->addSeparator();
        mnuWindow->addMenu(FMonitorMenu);
    }
    AppendWindowList(true);
}

void TKestrinTeBasicForm::FormCreateSecond() {
    TTabEditorBasicForm::FormCreateSecond();
    FShaded = false;
    // Built once and kept, so a second call does not add another monitor menu. BuildWindowMenu
    // leaves the entry out while this pointer is null.
    if (!FMonitorMenu) {
        // Serves only as the menu that AddMonitorMenu works on; it is not shown here. The window
        // owns it, so it lives as long as the window does.
        auto* Holder = new QMenu(this);
        Holder->addAction(QString());
        FMonitorMenu = AddMonitorMenu(this, *Holder);
    }
    // The display-set item of the status bar drops its menu down when pressed.
    if (QWidget* SubPrefs = StatusItem(QStringLiteral("TBXSubPrefs")))
        SubPrefs->installEventFilter(this);
    InitLeftBarFixed(false);
}

// Menu panel and status bar together: a panel of 60 pixels and a bar of 22 give 82. Without a
// status bar the panel alone counts.
int TKestrinTeBasicForm::GetMenuAreaHeight() {
    const QStatusBar* Bar = findChild<QStatusBar*>();
    return PanelMenu->height() + (Bar ? Bar->height() : 0);
}

void TKestrinTeBasicForm::UpdateLockKeyLabels() {
    if (MainWindowGoing())
        return;
    struct TLockLabel {
        const char* Name;
        int VirtualKey;
        QString Caption, Hint;
    };
    const TLockLabel Labels[] = {{"TBXLabelCaps", VK_CAPITAL, CapsLabelText(), CapsLockHint()},
                                 {"TBXLabelNum", VK_NUMLOCK, NumLabelText(), NumLockHint()}};
    // Unknown lock states (no keyboard light to read) show as off. Hidden labels are kept right too,
    // so that they are when shown.
    for (const auto& [Name, VirtualKey, Caption, Hint] : Labels) {
        auto* Label = qobject_cast<QLabel*>(StatusItem(QString::fromLatin1(Name)));
        if (!Label)
            continue;
        // An unlocked key shows an empty label: with Caps Lock on and Num Lock off, the first
        // label has its caption and the second is blank. The hint is set in both cases.
        const QString Text = IsKeyToggled(VirtualKey) ? Caption : QString();
        if (Label->text() != Text)
            Label->setText(Text);
        Label->setToolTip(Hint);
    }
}

// For choices made by the program, not the user: the scheme is applied without being fixed, so
// later recolouring may replace it.
void TKestrinTeBasicForm::SetFountainByIndex(TMorvaEditorSP* Editor, int Index) {
    if (!Editor || IsFormDestroying(this) || IsFormDestroying(Editor))
        return;
    // Tested here although SetEditorFountain tests it too, because an unknown index must also skip
    // the display set and the status labels.
    if (!GetFountainByIndex(Index))
        return;
    SetEditorFountain(Editor, Index, false);
    ApplyExtPrefsToPage(Editor);
    // The status bar speaks of the active page; the schemes of the others change unseen.
    if (Editor == GetActiveEditor())
        UpdateStatusLabels(Editor, 0);
}

void TKestrinTeBasicForm::UpdateStatusLabels(TMorvaEditorSP* Editor, int Flag) {
    TTabEditorBasicForm::UpdateStatusLabels(Editor, Flag);
    // Without an editor only the base class part runs, and the scheme, insert mode and encoding
    // labels keep their last text.
    if (Editor) {
        UpdateFountainState(Editor);
        ShowInsertModeLabel(Editor);
        ShowEncodingLabels(this, Editor);
    }
}

void TKestrinTeBasicForm::UpdateSubPrefsLabel(TMorvaEditorSP* Editor) {
    // Without an editor the caption of display set 0 is shown.
    if (QWidget* Label = StatusItem(QStringLiteral("TBXSubPrefs")))
        SetStatusItemText(Label, ExtPrefsCaption(Editor ? Editor->FExtPrefsIndex : 0), QStringLiteral("別表示設定"));
}

void TKestrinTeBasicForm::ShowStatusBarSettings() {
    // No settings window is opened while the owner is locked.
    if (OwnerLocked())
        return;
    auto* Dialog = new TFormStatusToolbar(this, IsTabbedWindow);
    // The dialog is shown without waiting for it, so it has to delete itself when closed; nothing
    // here keeps a pointer to it.
    Dialog->setAttribute(Qt::WA_DeleteOnClose);
    Dialog->show();
}

void TKestrinTeBasicForm::WindowShadeClick() {
    TTabEditorBasicForm::WindowShadeClick();
    PostWindowShade();
}

// ---- own operations ---------------------------------------------------------------------------------

void TKestrinTeBasicForm::UpdateFountainState(TMorvaEditorSP* Editor) {
    const int Index = GetFountainIndex(Editor);
    QString Caption;
    for (QAction* Item : TBItemStrong->actions()) {
        const bool Mine = Item->property("Tag").toInt() == Index;
        Item->setChecked(Mine);
        if (Mine)
            Caption = Item->text();
    }
    // Checked for any scheme index other than tiText.
    Action(QStringLiteral("ActionStrong"))->setChecked(Index != TFountainLoader::tiText);
    SetFountainCaption(Caption);
    UpdateSubPrefsLabel(Editor);
}

void TKestrinTeBasicForm::TBXSubPrefsPopup() { FillDisplaySetsMenu(*this, *TBXSubPrefsMenu); }

// Picks the display set from the file name, unless the editor's set is fixed. Number 0 means that
// no set matches, and the editor then keeps the one it has.
void TKestrinTeBasicForm::ApplyExtPrefsToPage(TMorvaEditorSP* Editor) {
    if (!Editor || Editor->FExtPrefsFixed)
        return;
    const int Number = FindExtPrefsNumber(Editor->FFileName);
    if (Number == 0)
        return;
    const auto Apply = [Number](TMorvaEditorSP* Target) { ApplyExtPrefsNumber(Target, Number); };
    // A panel page is handed the number together with the function that applies it, so that it can
    // serve its own editors. A lone editor is left alone if it already uses that set.
    if (auto* Page = qobject_cast<TTBXMorvaEditorBasicPanel*>(PageOfWidget(Editor)))
        Page->ApplyExtPrefsToEditors(Number, Apply);
    else if (Editor->FExtPrefsIndex != Number)
        Apply(Editor);
}

void TKestrinTeBasicForm::SetFountainCaption(const QString& Caption) {
    if (IsFormDestroying(this))
        return;
    auto* Label = qobject_cast<QLabel*>(StatusItem(QStringLiteral("TBXFountain")));
    const QString Text = FountainStatusCaption(Caption);
    if (Label && Label->text() != Text)
        Label->setText(Text);
}

// The first editor is enough, since SetEditorFountain reaches the others on the page. The choice
// is not fixed.
void TKestrinTeBasicForm::ApplyHTMLColouringToPage(QWidget* Page) {
    const QList<TMorvaEditorSP*> Editors = EditorsOfPage(Page);
    if (Editors.isEmpty())
        return;
    SetEditorFountain(Editors.front(), TFountainLoader::tiHTML, false);
    UpdateFountainState(Editors.front());
}

void TKestrinTeBasicForm::ActionEditorInsExecute() {
    TMorvaEditorSP* Editor = GetActiveEditor();
    if (!Editor)
        return;
    // The mode is flipped on the editor first; the label then reads it back, so the two cannot
    // disagree.
    Editor->SetOverWrite(!Editor->OverWrite());
    ShowInsertModeLabel(Editor);
}

void TKestrinTeBasicForm::ShowInsertModeLabel(TMorvaEditorSP* Editor) {
    QWidget* Label = StatusItem(QStringLiteral("TBXLabelINS"));
    if (Editor && Label)
        SetStatusItemText(Label, Editor->OverWrite() ? OverwriteModeText() : InsertModeText(),
                          QStringLiteral("編集モードの状態"));
}

void TKestrinTeBasicForm::ActionSplitExecute() { ToggleSplit(GetActiveEditor()); }

void TKestrinTeBasicForm::ActionFixLeftBarExecute() { ToggleLeftBarFixed(); }

// Both menu entries make the same toggling call. SharePopup enables only the one that fits the
// present lock state, and that gives each entry its direction.
void TKestrinTeBasicForm::mnuHaitaStartClick() { ToggleExclusiveLock(this, GetActiveEditor()); }

void TKestrinTeBasicForm::mnuHaiyaEndClick() { ToggleExclusiveLock(this, GetActiveEditor()); }

// Called once a dialog has closed: puts the window's on-top state back to what its action says,
// then returns the focus to the editor. An exception on the way is swallowed, so it does not reach
// the code that closed the dialog.
void TKestrinTeBasicForm::CommonDialogClose() {
    try {
        SetTopMost(Action(QStringLiteral("ActionSetTopMost"))->isChecked());
        UpdateTopMostIndicator();
        // The main window leaves the focus to FocusActiveEditor; any other editor window activates
        // itself and focuses its own editor.
        if (this == MainWindowForm) {
            FocusActiveEditor();
            return;
        }
        activateWindow();
        if (TMorvaEditorSP* Editor = GetActiveEditor())
            Editor->setFocus();
    } catch (const std::exception&) {
    }
}

void CommonDialogClosed(QWidget* Window) {
    // A null window or one of another type fails the cast and is ignored, so callers may pass
    // whatever window owned the dialog.
    if (auto* Form = qobject_cast<TKestrinTeBasicForm*>(Window))
        Form->CommonDialogClose();
}

void TKestrinTeBasicForm::SpTBXItemXdoc2txtClick() { ImportWithConverter(*this); }

void TKestrinTeBasicForm::SpTBXSubmenuItem17Popup() {
    // Checked on each opening, so the entry follows the converter being added or removed while the
    // program runs.
    Action(QStringLiteral("SpTBXItemXdoc2txt"))->setEnabled(IsXdoc2txtAvailable());
}

void TKestrinTeBasicForm::FillTrayWindowMenu(QMenu& Menu) {
    Menu.clear();
    FillTabListMenu(*this, Menu, 1, true);
    FillEditorWindowMenu(*this, Menu, 1);
}

// Closes pages named by window handles written as decimal text. A handle may name an editor, which
// stands for its page, or the page itself. Each is looked up only when its turn comes, after the
// earlier pages have closed.
void TKestrinTeBasicForm::CloseChosenPages(const QStringList& Handles) {
    ConnectTabEvents(false);
    setUpdatesEnabled(false);
    try {
        for (const QString& Text : Handles) {
            bool Number = false;
            // Text that is not entirely a number is skipped: "1234" is looked up as 1234, while
            // "12x" leaves Number false and the page null.
            const WPARAM Handle = Text.toULongLong(&Number);
            QWidget* Named = Number ? WindowFromParam<QWidget>(Handle) : nullptr;
            auto* Editor = qobject_cast<TMorvaEditorSP*>(Named);
            QWidget* Page = Editor ? GetDiffPage(Editor) : Named;
            // Only pages inside this window's tab area are closed. A refusal from CloseChosenPage
            // ends the whole run, so the remaining pages stay open.
            if (Page && PanelTabBase->isAncestorOf(Page) && !CloseChosenPage(Page))
                break;
        }
    } catch (const std::exception&) {
    }
    // Stands after the handler so that painting and tab events come back even when closing a page
    // threw.
    setUpdatesEnabled(true);
    ConnectTabEvents(true);
}

void TKestrinTeBasicForm::ShadeWindow() {
    if (FShaded)
        return;
    // Saved before anything is hidden or resized; a second call while rolled up would store the
    // small height, which the test above prevents.
    FShadedHeight = height();
    FShadedMinimum = minimumHeight();
    // Rolled up, the window keeps its caption and its menu bar only: the toolbars, the tabs and the
    // status bar go until it rolls down.
    FShadedBars.clear();
    // Direct children suffice, because hiding a widget hides all that it contains.
    QList<QWidget*> Parts = PanelMenu->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (QWidget* Central = centralWidget())
        Parts += Central->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Only parts visible now are noted, so a toolbar the user had switched off stays off when the
    // window rolls down again.
    for (QWidget* Part : std::as_const(Parts))
        if (Part != SpTBXToolbar1 && Part != PanelMenu && Part->isVisible()) {
            FShadedBars.append(Part);
            Part->hide();
        }
    PanelTabBase->hide();
    if (QStatusBar* Bar = findChild<QStatusBar*>())
        Bar->hide();
    // Qt will not size a window below its minimum height, so the limit has to go before the resize
    // below.
    setMinimumHeight(0);
    // The layouts learn of the hidden bars now, not on the next event, so that the window may shrink.
    for (QWidget* Level : {PanelMenu, centralWidget(), static_cast<QWidget*>(this)})
        if (QLayout* Layout = Level ? Level->layout() : nullptr)
            Layout->activate();
    resize(width(), SpTBXToolbar1->sizeHint().height());
    FShaded = true;
}

// RestoreHeight false brings the bars back but leaves the height to the caller, apart from the
// minimum that applies again.
void TKestrinTeBasicForm::UnshadeWindow(bool RestoreHeight) {
    if (!FShaded)
        return;
    // An entry can be null by now, so each is tested before it is shown.
    for (QWidget* Bar : std::as_const(FShadedBars))
        if (Bar)
            Bar->show();
    FShadedBars.clear();
    PanelTabBase->show();
    if (QStatusBar* Bar = findChild<QStatusBar*>())
        Bar->show();
    // A window 700 high with a minimum of 200 gets the limit of 200 back first and then its 700.
    // Without RestoreHeight it ends up at least 200 high.
    setMinimumHeight(FShadedMinimum);
    if (RestoreHeight)
        resize(width(), FShadedHeight);
    FShaded = false;
}

// Depending on the preference the message goes to this window alone or to the editor windows
// together; either way the work is done by the WM_WINDOWSHADE handler.
void TKestrinTeBasicForm::PostWindowShade() {
    if (Prefs.FWindowShadeOnly)
        SendMessage(this, WM_WINDOWSHADE);
    else
        BroadcastToEditorWindows(WM_WINDOWSHADE, false);
}

void TKestrinTeBasicForm::ImageStrongClick() {
    QAction* TopMost = Action(QStringLiteral("ActionSetTopMost"));
    // Triggering the action toggles it, so without this test a click while the window is not on
    // top would put it there.
    if (!TopMost->isChecked())
        return;
    TopMost->trigger();
    ImageStrong->hide();
}

// Starting a lock needs an editor with a file name that is not locked yet; ending one needs a
// locked editor. With no active editor both entries are disabled.
void TKestrinTeBasicForm::SharePopup() {
    TMorvaEditorSP* Editor = GetActiveEditor();
    const bool Locked = Editor && Editor->IsLocked();
    for (QAction* Item : TBXLabelSharePopup->actions()) {
        if (Item->objectName() == QStringLiteral("mnuHaitaStart"))
            Item->setEnabled(Editor && !Editor->FFileName.isEmpty() && !Locked);
        else if (Item->objectName() == QStringLiteral("mnuHaiyaEnd"))
            Item->setEnabled(Locked);
    }
}

void TKestrinTeBasicForm::NoteShadeKeys(const QKeyEvent& Event) {
    FShadeChord.KeyDown(Event.nativeVirtualKey());
}

bool TKestrinTeBasicForm::IsShadeKeyRelease(const QKeyEvent& Event) {
    // KeyUp comes first in the condition on purpose: the chord has to learn of the release even
    // when the preference is off, or it would go on believing the key is held.
    return FShadeChord.KeyUp(Event.nativeVirtualKey()) && Prefs.FWindowShade;
}

void TKestrinTeBasicForm::FormKeyUp(const QKeyEvent& Event) {
    if (IsShadeKeyRelease(Event))
        PostWindowShade();
}

// The shade chord is watched on every key of the window, whichever control has the focus.
bool TKestrinTeBasicForm::eventFilter(QObject* Watched, QEvent* Event) {
    // Only a left press on this item is taken. Returning true keeps the press from the item
    // itself, and the menu is filled by its aboutToShow handler as it opens.
    if (Event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton &&
        Watched == StatusItem(QStringLiteral("TBXSubPrefs"))) {
        auto* Item = static_cast<QWidget*>(Watched);
        TBXSubPrefsMenu->popup(Item->mapToGlobal(QPoint(0, 0)));
        return true;
    }
    // Keys are only observed here; the event then goes on to the base class, so typing is not
    // affected.
    if (Event->type() == QEvent::KeyPress)
        NoteShadeKeys(*static_cast<QKeyEvent*>(Event));
    else if (Event->type() == QEvent::KeyRelease)
        FormKeyUp(*static_cast<QKeyEvent*>(Event));
    return TTabEditorBasicForm::eventFilter(Watched, Event);
}

// Covers keys delivered to the window itself, in addition to those seen by eventFilter on watched
// objects.
void TKestrinTeBasicForm::keyPressEvent(QKeyEvent* Event) {
    NoteShadeKeys(*Event);
    TTabEditorBasicForm::keyPressEvent(Event);
}

void TKestrinTeBasicForm::keyReleaseEvent(QKeyEvent* Event) {
    FormKeyUp(*Event);
    TTabEditorBasicForm::keyReleaseEvent(Event);
}
