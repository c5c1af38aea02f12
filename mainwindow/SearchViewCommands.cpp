// The Search, View, Tools, Folder, Window and Help commands, the quick-find box and the tray menu:
// what each does, and the states they take when their menus open.
#include "mainwindow/CommandGroups.h"

#include "mainwindow/DocumentOpening.h"
#include "editor/EditorFindText.h"
#include "editor/EditorFocus.h"
#include "encoding/EncodingCodes.h"
#include "encoding/InputText.h"
#include "base/system/FileCopy.h"
#include "base/system/HtmlHelp.h"
#include "base/windows/OwnWindowPlacement.h"
#include "mainwindow/FindReplace.h"
#include "tools/FormCount.h"
#include "colouring/FountainLoader.h"
#include "base/dialogs/InputOwnedDialog.h"
#include "mainwindow/SharedFindState.h"
#include "base/menus/KeyMacro.h"
#include "mainwindow/KestBasicHiddenForm.h"
#include "base/hooks/NeighbourServices.h"
#include "engine/EditorProps.h"
#include "engine/EditorStrings.h"
#include "engine/StreamIdents.h"
#include "base/windows/WindowHandles.h"
#include "mainwindow/Bookmarks.h"
#include "mainwindow/CommandPrompt.h"
#include "mainwindow/FilesAndFolders.h"
#include "mainwindow/TaskTray.h"
#include "mainwindow/WindowFamily.h"
#include "mainwindow/KestMainForm.h"
#include "base/messages/MessageDialogs.h"
#include "base/controls/UnavailableReasons.h"
#include "editor/MorvaEditorSP.h"
#include "base/filedialogs/MorvaUnicodeOpenLite.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/QuilletHidden.h"
#include "mainwindow/SearchViewRules.h"
#include "base/filedialogs/FileDialogFilters.h"
#include "base/menus/ToolbarOverflow.h"
#include "services/ShellServices.h"
#include "mainwindow/Startup.h"
#include "editor/MorvaEditorSPQuBasic.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "base/filedialogs/UnitDialog.h"
#include "mainwindow/UnitDiffSubForm.h"
#include "settings/UserDataFolders.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolBar>

#include <functional>

namespace {

// The notice kind and buttons of a failure box (TTabEditorBasicForm::ShowNotice).
constexpr int kSearchViewError = 1, kSearchViewOK = 4;

// The items that set, and go to, bookmarks 1 to 10.
const char* const SetBookmarkItems[] = {"SpTBXItem65", "SpTBXItem64", "SpTBXItem63", "SpTBXItem62", "SpTBXItem61",
                                        "SpTBXItem60", "SpTBXItem59", "SpTBXItem58", "SpTBXItemSet9", "SpTBXItemSet10"};
// The position in the table decides the bookmark, index 0 being bookmark 1 and index 9 bookmark
// 10; the item names do not give the number. ConnectBookmarks and CheckBookmarkMenus both run from
// 1 to 10 over the two tables, so each must keep ten entries in this order.
const char* const GoBookmarkItems[] = {"SpTBXItem66", "SpTBXItem67", "SpTBXItem68", "SpTBXItem69", "SpTBXItem70",
                                       "SpTBXItem71", "SpTBXItem72", "SpTBXItem73", "SpTBXItemGo9", "SpTBXItemGo10"};

// The quick-find box: its list is filled as it opens. Where it does not fit on the tool bar, a twin
// of it stands in the bar's overflow menu.
class TQuickFindBox : public QComboBox, public TOverflowStandIn {
public:
    explicit TQuickFindBox(QWidget* Parent) : QComboBox(Parent) {
        setEditable(true);
        setMinimumContentsLength(16);
        // Without this the combo box would add typed text to its own list on Enter, although the
        // list is meant to show the find history.
        setInsertPolicy(QComboBox::NoInsert);
    }
    // Both hooks may stay empty: without OnDropDown the list opens with what it holds, and without
    // OnStandIn the box offers no twin for the overflow menu.
    std::function<void()> OnDropDown;
    std::function<QWidget*(QWidget*)> OnStandIn;
    void showPopup() override {
        // The items have to be in place before the base class opens the list, which takes its size
        // and content from them.
        if (OnDropDown)
            OnDropDown();
        QComboBox::showPopup();
    }
    QWidget* MakeOverflowStandIn(QWidget* Parent) override { return OnStandIn ? OnStandIn(Parent) : nullptr; }
};

// The find history, as the quick-find list shows it, keeping the text typed.
void FillQuickFindList(QComboBox& Box) {
    // Clearing an editable combo box also clears its text. With signals on, that passing empty
    // text would disable the start command and blank the twin in the overflow menu, so the box
    // stays quiet until the typed text is back.
    const QSignalBlocker Quiet(&Box);
    const QString Text = Box.currentText();
    Box.clear();
    for (int Index = 0; Index < Prefs.FFindStrList.Count(); ++Index)
        Box.addItem(QuickFindListText(SJISToWide(Prefs.FFindStrList.Get(Index))));
    Box.setEditText(Text);
}

// Enter in the quick-find box starts the search instead of adding the text to the list.
class TQuickFindEnter : public QObject {
public:
    TQuickFindEnter(QObject* Parent, QAction* Start) : QObject(Parent), FStart(Start) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // Returning false lets the event go on to the watched object, so other events and other
        // keys work as usual.
        if (Event->type() != QEvent::KeyPress)
            return false;
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        if (Key != Qt::Key_Return && Key != Qt::Key_Enter)
            return false;
        // In the overflow menu, the menu closes before the search starts.
        if (auto* Menu = Watched->isWidgetType() ? qobject_cast<QMenu*>(static_cast<QWidget*>(Watched)->window()) : nullptr)
            Menu->hide();
        // Triggering a disabled action does nothing, so Enter in an empty box starts no search.
        if (FStart)
            FStart->trigger();
        // The key is consumed in either case. As the filter sits on the box and on its text field,
        // this also keeps an Enter caught at the box from reaching the field and starting a second
        // search.
        return true;
    }

private:
    // Turns null when the action is deleted, so a later Enter finds nothing to start instead of a
    // dangling pointer.
    QPointer<QAction> FStart;
};

// The box passes the keys it gets with the focus on to its text field without the field's filters
// seeing them: Enter is looked for at both.
void ListenForEnter(QComboBox& Box, QAction* Start) {
    auto* Enter = new TQuickFindEnter(&Box, Start);
    Box.installEventFilter(Enter);
    Box.lineEdit()->installEventFilter(Enter);
}

// The number dialog takes its texts in Shift-JIS.
std::string Sjis(const char16_t* Text) { return WideToSJIS(QString::fromUtf16(Text)); }

// Lives as long as the window: the commands' work refers to it.
class TSearchViewCommands : public QObject {
public:
    explicit TSearchViewCommands(TTabEditorBasicForm& Form) : QObject(&Form), F(Form) {}
    void Connect();

private:
    // The command is looked up by name at each call. Where a null result is possible the caller
    // tests it; a handler that runs from the command's own click can count on finding it.
    QAction* A(const char* Name) const { return CommandNamed(F, Name); }
    QMenu* M(const char* Name) const { return F.findChild<QMenu*>(QString::fromLatin1(Name)); }
    template <class TWork> void On(const char* Name, TWork Work) { ConnectCommand(F, Name, std::move(Work)); }
    // The top-level menu of the menu bar that holds the command.
    QMenu* MenuOf(const char* Name) const;

    void ConnectMenuRules();
    void ConnectFind();
    void ConnectQuickFind();
    void ConnectBookmarks();
    void ConnectView();
    void ConnectMacros();
    void ConnectSplitPanes();
    void ConnectCompare();
    void ConnectFolders();
    void ConnectHelpAndTray();

    void FindStep(bool Forward);
    // The editor the find commands work in: the pane of the active page that has the focus (the
    // second editor of a split page, either pane of a compare page), else the active editor.
    TMorvaEditorSP* FindTarget();
    void RunQuickFind();
    void SetWrapNone();
    void AskWrapBytes();
    void ToggleColouring();
    void LoadOrSaveMacro(bool Save);

    TTabEditorBasicForm& F;
};

// Looks one level deep: the command must stand directly in a menu of the menu bar. For a command
// inside a submenu the result is null, and ConnectMenuRules then connects nothing for that menu.
QMenu* TSearchViewCommands::MenuOf(const char* Name) const {
    QAction* Item = A(Name);
    if (!Item)
        return nullptr;
    for (QAction* Top : F.SpTBXToolbar1->actions())
        if (QMenu* Menu = Top->menu(); Menu && Menu->actions().contains(Item))
            return Menu;
    return nullptr;
}

void TSearchViewCommands::Connect() {
    ConnectMenuRules();
    ConnectFind();
    ConnectQuickFind();
    ConnectBookmarks();
    ConnectView();
    ConnectMacros();
    ConnectSplitPanes();
    ConnectCompare();
    ConnectFolders();
    ConnectHelpAndTray();
}

// ---- menu opening rules --------------------------------------------------------------------------

void TSearchViewCommands::ConnectMenuRules() {
    if (QMenu* Search = MenuOf("ActionGyo")) {
        QObject::connect(Search, &QMenu::aboutToShow, &F, [this] {
            TMorvaEditorSP* Editor = F.GetEditor(-1);
            // The bracket pair is searched for when the menu opens, not at every move of the
            // caret. The resulting state is good only while the menu is open, which is why closing
            // it enables the command again.
            if (QAction* Kakko = A("ActionGoKakko"))
                Kakko->setEnabled(Editor && Editor->FindBracketPairAtCaret());
            F.CheckBookmarkMenus(Editor);
        });
        // Closed, the command takes its shortcut again whatever the caret stands on.
        QObject::connect(Search, &QMenu::aboutToHide, &F, [this] {
            if (QAction* Kakko = A("ActionGoKakko"))
                Kakko->setEnabled(true);
        });
    }
    if (QMenu* View = MenuOf("ActionSetTopMost"))
        QObject::connect(View, &QMenu::aboutToShow, &F, [this] {
            if (QMenu* Wrap = M("mnuWrap"))
                Wrap->setEnabled(!F.IsDiffPageActive(F.GetActiveEditor()));
        });
    // The command is used without a null test because MenuOf found this menu through that same
    // command. The same holds for the folder menu below.
    if (QMenu* Tools = MenuOf("ActionDiff"))
        QObject::connect(Tools, &QMenu::aboutToShow, &F, [this] { A("ActionDiff")->setEnabled(F.HasSeveralPages()); });
    if (QMenu* Folder = MenuOf("ActionFileFolder"))
        QObject::connect(Folder, &QMenu::aboutToShow, &F, [this] {
            TMorvaEditorSP* Editor = F.GetActiveEditor();
            A("ActionFileFolder")->setEnabled(Editor && !Editor->FFileName.isEmpty());
        });
    if (QMenu* Wrap = M("mnuWrap"))
        QObject::connect(Wrap, &QMenu::aboutToShow, &F, [this] {
            // The order must match the values of WrapChoice, whose result is used as the index
            // into this array.
            QAction* Choices[] = {A("ActionWrapNone"), A("ActionWrapAuto"), A("ActionWrapShitei")};
            // All marks are cleared before the editor is looked up, so without an active editor no
            // choice is shown as being in force.
            for (QAction* Choice : Choices)
                if (Choice) {
                    Choice->setCheckable(true);
                    Choice->setChecked(false);
                }
            TMorvaEditorSP* Editor = F.GetActiveEditor();
            if (!Editor)
                return;
            if (QAction* Chosen = Choices[static_cast<int>(WrapChoice(Editor->WordWrap(), Editor->AutoWrapActive()))])
                Chosen->setChecked(true);
        });
}

// ---- find next and previous ---------------------------------------------------------------------

TMorvaEditorSP* TSearchViewCommands::FindTarget() {
    TMorvaEditorSP* Editor = F.GetActiveEditor();
    TTBXMorvaDragPanel* Page = PageOfWidget(Editor);
    // A page can name a focused pane while the keyboard focus is elsewhere, for instance in the
    // quick-find box. The pane counts only if it really has the focus; otherwise the active editor
    // is taken.
    TMorvaEditorSP* Pane = Page ? Page->GetFocusedEditor() : nullptr;
    return Pane && Pane->hasFocus() ? Pane : Editor;
}

void TSearchViewCommands::FindStep(bool Forward) {
    TMorvaEditorSP* Editor = FindTarget();
    // While the document is still loading the step is dropped altogether, without going on to the
    // next tab.
    if (Editor && Editor->FLoading)
        return;
    // A backward step with no find text goes straight to the next-tab step without an editor,
    // before any search option or editor state is touched.
    if (!Forward && F.FindString.empty()) {
        ContinueSearchInNextTab(F, nullptr, false);
        return;
    }
    bool Found = false;
    if (Editor) {
        // This has to come before the find text is read from the editor below, so that with shared
        // searching the step works with the state of the window.
        if (Prefs.FShareSearch)
            SetEditorFindState(F, Editor);
        // Takes out this single flag and leaves the other options as the last search set them.
        F.SearchOptions &= ~TSearchOptions(sfrReplaceAllFile);
        const std::string& Text = Editor->FindString();
        // An empty text counts as found, so neither find call is made with it. Without an editor
        // Found stays false, and in both cases ContinueSearchInNextTab decides what follows.
        Found = Text.empty() || (Forward ? Editor->FindNext(Text) : Editor->FindPrevious(Text));
    }
    ContinueSearchInNextTab(F, Editor, Found);
}

void TSearchViewCommands::ConnectFind() {
    On("ActionFind", [this] { ShowFindDialog(F, FindTarget()); });
    On("ActionReplace", [this] { ShowReplaceDialog(F, FindTarget()); });
    On("ActionFindErase", [this] { F.EraseFindMarks(); });
    On("ActionFindNext", [this] { FindStep(true); });
    On("ActionFindPrev", [this] { FindStep(false); });
    On("ActionIkinari", [this] {
        TMorvaEditorSP* Editor = F.GetActiveEditor();
        if (!Editor || Editor->GetSelLength() <= 0)
            return;
        // The text is copied first, because dropping the selection leaves GetSelText nothing to
        // return.
        const std::string Text = Editor->GetSelText();
        Editor->CleanSelection();
        F.SetQuickFind(Editor, Text);
    });
    On("ActionGyo", [this] {
        TMorvaEditorSP* Editor = F.GetActiveEditor();
        if (F.IsDialogOpen() || !Editor)
            return;
        // The number may run from 0 to the count of lines at the moment the dialog is asked for.
        ShowNumberInputDialog(&F, Sjis(u"指定行への移動"), Sjis(u"行指定"), Sjis(u"移動"), 0, Editor->Lines()->Count(), 0, 2,
                              WindowParam(Editor));
    });
    On("ActionGoKakko", [this] {
        if (TMorvaEditorSP* Editor = F.GetEditor(-1))
            Editor->JumpToMatchingBracket();
    });
    // Gives find next and find previous their first state: disabled as long as the form has no
    // find text.
    F.UpdateFindActions();
}

// ---- the quick-find box ------------------------------------------------------------------------

void TSearchViewCommands::ConnectQuickFind() {
    QAction* Start = A("TBXItem15");
    QToolBar* Bar = F.SpTBXToolbar2;
    // The new box gets its name only after the plain one is deleted. Named earlier, it could be
    // the one that the search by name below finds.
    auto* Box = new TQuickFindBox(Bar);
    // The box takes the place of the plain one the toolbar was made with.
    QAction* Before = Start && Bar->actions().contains(Start) ? Start : nullptr;
    if (auto* Plain = Bar->findChild<QComboBox*>(QStringLiteral("TBXComboBoxISelect"))) {
        for (QAction* Item : Bar->actions())
            if (Bar->widgetForAction(Item) == Plain) {
                // The neighbour is read before the item is removed, since removal shifts the list.
                // In x, plain, y the plain box is at 1 and Before becomes y; if it is the last
                // item, Before becomes null.
                const qsizetype At = Bar->actions().indexOf(Item);
                Before = At + 1 < Bar->actions().size() ? Bar->actions().at(At + 1) : nullptr;
                Bar->removeAction(Item);
                break;
            }
        delete Plain;
    }
    Box->setObjectName(QStringLiteral("TBXComboBoxISelect"));
    // A null Before makes the bar append the box at its end. If the bar had no plain box, Before
    // is the start button, so the box still stands in front of it.
    Bar->insertWidget(Before, Box);
    Box->OnDropDown = [Box] { FillQuickFindList(*Box); };
    // Without the start command the box remains a text field with the history list; Enter, the
    // twin and the state handling all depend on that command.
    if (!Start)
        return;
    ListenForEnter(*Box, Start);
    // The twin in the overflow menu edits the box's text: the search reads it there.
    Box->OnStandIn = [Box, Start](QWidget* Parent) -> QWidget* {
        auto* Twin = new TQuickFindBox(Parent);
        // A name of its own keeps RunQuickFind, which looks for the box by name, from picking up
        // the twin.
        Twin->setObjectName(QStringLiteral("TBXComboBoxISelectOverflow"));
        // The text is taken over before the two are connected, so this first copy is not sent back
        // to the box.
        Twin->setEditText(Box->currentText());
        Twin->OnDropDown = [Twin] { FillQuickFindList(*Twin); };
        // The comparison stops the echo between the two. When "ab" is typed in the twin, the box
        // takes "ab" and signals it; the second handler finds the twin already at "ab" and leaves
        // it alone, so the caret there is not moved while typing. Each connection ends when either
        // box is deleted.
        QObject::connect(Twin, &QComboBox::editTextChanged, Box, [Box](const QString& Text) {
            if (Box->currentText() != Text)
                Box->setEditText(Text);
        });
        QObject::connect(Box, &QComboBox::editTextChanged, Twin, [Twin](const QString& Text) {
            if (Twin->currentText() != Text)
                Twin->setEditText(Text);
        });
        ListenForEnter(*Twin, Start);
        return Twin;
    };
    // The box starts out empty and editTextChanged reports only later changes, so the first state
    // is set by hand.
    Start->setEnabled(false);
    QObject::connect(Box, &QComboBox::editTextChanged, Start, [Start](const QString& Text) { Start->setEnabled(!Text.isEmpty()); });
    QObject::connect(Start, &QAction::triggered, &F, [this] { RunQuickFind(); });
}

void TSearchViewCommands::RunQuickFind() {
    TMorvaEditorSP* Editor = F.GetActiveEditor();
    if (!Editor)
        Editor = F.FLastEditor;
    // The text is read from the box on the bar even if the search was started from the twin, which
    // passes each change on to it.
    auto* Box = F.findChild<QComboBox*>(QStringLiteral("TBXComboBoxISelect"));
    if (!Editor || !Box)
        return;
    // The focus goes from the box to the document before the search, so that typing continues in
    // the text afterwards. An editor that is hidden or cannot take the focus is still searched.
    if (Editor->isVisible() && CanFocusEditor(Editor))
        FocusControlSafe(Editor);
    F.SetQuickFind(Editor, InputToSJIS(Box->currentText()));
    Editor->FocusEditorCaretNearBottom();
}

// ---- bookmarks ----------------------------------------------------------------------------------

void TSearchViewCommands::ConnectBookmarks() {
    for (int Bookmark = 1; Bookmark <= 10; ++Bookmark) {
        // Worked out once for each bookmark and copied into both handlers, so setting and going to
        // a bookmark use the same row mark.
        const int Mark = BookmarkRowMark(Bookmark);
        On(SetBookmarkItems[Bookmark - 1], [this, Mark] { ToggleBookmark(F.GetActiveEditor(), Mark); });
        On(GoBookmarkItems[Bookmark - 1], [this, Mark] { GoToBookmark(F.GetActiveEditor(), Mark); });
    }
    On("ActionClearShiori", [this] { ClearBookmarks(F.GetActiveEditor()); });
    On("ActionNoNumShiori", [this] {
        TMorvaEditorSP* Editor = F.GetActiveEditor();
        if (!Editor)
            return;
        const int Row = Editor->Row();
        // GetRowMarks returns a set of bits in which mark n is bit n, while RemoveRowMark and
        // PutRowMark take n itself. The command works as a switch: a row that has the mark loses
        // it, another row gets it, and its other marks are not touched.
        if (Editor->GetRowMarks(Row) & (1u << kSimpleBookmarkMark))
            Editor->RemoveRowMark(Row, kSimpleBookmarkMark);
        else
            Editor->PutRowMark(Row, kSimpleBookmarkMark);
        F.RefreshActiveEditor();
    });
    On("ActionGotoNextRowmark", [this] {
        if (TMorvaEditorSP* Editor = F.GetActiveEditor())
            Editor->GotoNextBookmark();
    });
    On("ActionGotoPrevRowmark", [this] {
        if (TMorvaEditorSP* Editor = F.GetActiveEditor())
            Editor->GotoPrevBookmark();
    });
}

// ---- view ---------------------------------------------------------------------------------------

void TSearchViewCommands::ToggleColouring() {
    TMorvaEditorSP* Editor = F.GetActiveEditor();
    QAction* Strong = A("ActionStrong");
    if (!Editor || !Strong)
        return;
    // The command is checkable, so the click has flipped the check already.
    if (Strong->isChecked()) {
        // The fixed flag is lowered while the colouring is chosen for this editor and raised again
        // afterwards, so the editor ends up fixed to the result.
        Editor->FFountainFixed = false;
        F.SetFountainByIndex(Editor, GetFountainIndexForEditor(Editor));
        Editor->FFountainFixed = true;
    } else {
        // Switching off is done by choosing the plain text entry as the colouring; there is no
        // separate off state here.
        F.SetEditorFountainIndex(Editor, TFountainLoader::tiText, false);
    }
}

void TSearchViewCommands::SetWrapNone() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TMorvaEditorSP* Editor = F.GetEditor(-1);
    // The partner is the other pane of the page, so both panes stop wrapping together. Either
    // pointer can be null and is then passed over.
    for (TMorvaEditorSP* Each : {Editor, F.GetPartnerEditor(Editor)}) {
        if (!Each)
            continue;
        // Automatic wrapping and wrapping at a set width are two separate switches, and the wrap
        // menu takes its check mark from both, so both have to go off.
        Each->SetAutoWrapMode(false);
        Each->SetWordWrap(false);
        Each->UpdateEditorScrollBars();
    }
    QApplication::restoreOverrideCursor();
}

void TSearchViewCommands::AskWrapBytes() {
    TMorvaEditorSP* Editor = F.GetActiveEditor();
    if (!Editor)
        return;
    // The dialog opens with the width in force if the text is wrapped, and otherwise with the
    // number of columns now visible. A text wrapped at 80 bytes offers 80; an unwrapped one in a
    // view of 120 columns offers 120.
    const int Initial = Editor->WordWrap() ? Editor->WrapOption()->WrapByte() : Editor->VisibleColCount();
    ShowNumberInputDialog(&F, Sjis(u"折返の設定"), Sjis(u"バイト数"), Sjis(u"設定"), 20, 250, Initial, 3, WindowParam(Editor));
}

void TSearchViewCommands::ConnectView() {
    On("ActionSplit", [this] { F.ToggleSplit(F.GetActiveEditor()); });
    On("ActionNextEditor", [this] { F.NextEditor(); });
    // The second tab bar beside (left and right) or below (top and bottom) the first; the command
    // of the arrangement shown again joins the bars.
    On("ActionSeparateTab", [this] { F.SeparateTabSets(true); });
    On("ActionSeparateTabJouge", [this] { F.SeparateTabSets(false); });
    On("SpTBXVisibilityToggleItem2", [this] {
        // The click has already flipped the check, so it gives the wanted state. It is stored
        // first because the next call takes no argument and has to get the choice from the
        // preference.
        Prefs.FShowMainToolbar = A("SpTBXVisibilityToggleItem2")->isChecked();
        F.ApplyMainToolbarVisibility();
    });
    On("ActionPrevEditor", [this] { F.PrevEditor(); });
    On("ActionDiff", [this] { F.StartFileCompare(0, 0); });
    On("ActionStrong", [this] { ToggleColouring(); });
    On("ActionShowKakko", [this] {
        TMorvaEditorSP* Editor = F.GetActiveEditor();
        if (!Editor)
            return;
        // The look of the bracket marks is copied from the preferences at each click, before the
        // marks are switched, so changed preferences take effect with the next use of the command.
        Editor->KakkoBold = Prefs.FKakkoBold;
        Editor->ParenComment = Prefs.FParenComment;
        // NumberToColor may give no colour; the editor then keeps the one it has.
        if (const auto Colour = NumberToColor(Prefs.FKakkoColor))
            Editor->SetKakkoColor(*Colour);
        Editor->SetKakko(A("ActionShowKakko")->isChecked());
        F.RefreshActiveEditor();
    });
    On("ActionWrapNone", [this] { SetWrapNone(); });
    On("ActionWrapAuto", [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (TMorvaEditorSP* Editor = F.GetActiveEditor())
            Editor->SetAutoWrapMode(true);
        QApplication::restoreOverrideCursor();
    });
    On("ActionWrapShitei", [this] { AskWrapBytes(); });
    // Characters (0) or English words (1) of the active document, in a modal dialog.
    for (const auto& [Name, Kind] : {std::pair{"ActionWideCount", 0}, std::pair{"ActionWordCount", 1}})
        On(Name, [this, Kind = Kind] {
            try {
                if (TMorvaEditorSP* Editor = F.GetActiveEditor()) {
                    // exec returns only when the dialog is closed, so the dialog can live on the
                    // stack. It holds the editor's pointer for all that time.
                    TFormCount Count(&F, Editor, Kind);
                    Count.exec();
                }
            } catch (const std::exception&) {
            }
        });
}

// ---- key macros ---------------------------------------------------------------------------------

void TSearchViewCommands::LoadOrSaveMacro(bool Save) {
    TMorvaKeyMacro* Macro = MainKeyMacro();
    if (!Macro)
        return;
    // Done before the dialog is set up, because the folder serves as its starting folder below.
    EnsureMacroFolder();
    // The open and save dialogs are two classes with one base, so that the settings after the
    // branch are written once for both.
    std::unique_ptr<TApCustomOpenLiteDialogW> Dialog;
    if (Save) {
        Dialog = std::make_unique<TUnicodeSaveLiteDialog>(&F);
        BindSaveDialogToForm(*Dialog, &F);
        if (auto* Main = qobject_cast<TKestMainForm*>(&F))
            Dialog->OnShow = [Main](QObject* Sender) { Main->SaveDialog1Show(qobject_cast<QWidget*>(Sender)); };
    } else {
        Dialog = std::make_unique<TUnicodeOpenLiteDialog>(&F);
        BindOpenDialogToForm(*Dialog, &F);
    }
    Dialog->InitialDir = GetMacroFolder();
    Dialog->DefaultExt = QStringLiteral("zmc");
    Dialog->Filter = QStringLiteral("Quillet") + KeyMacroFilter();
    Dialog->Title = Save ? QStringLiteral("マクロの保存") : QStringLiteral("マクロの読込");
    // Cancelling ends here, before the macro or a file is touched.
    if (!Dialog->Execute())
        return;
    try {
        if (Save)
            Macro->SaveToFileW(Dialog->FileName);
        else
            Macro->LoadFromFileW(Dialog->FileName);
    } catch (const std::exception& Error) {
        // The two numbers are the values of kSearchViewError and kSearchViewOK. The box shows the
        // text of the exception, so what loading or saving throws is what the user reads.
        F.ShowNotice(QString::fromStdString(Error.what()), 1, 4);
    }
}

void TSearchViewCommands::ConnectMacros() {
    On("ActionRecMacro", [this] {
        TMorvaKeyMacro* Macro = MainKeyMacro();
        if (!Macro)
            return;
        // The macro is tied to the active editor first; without one, Control gives null and the
        // command does nothing.
        Macro->SetControl(F.GetActiveEditor());
        if (!Macro->Control())
            return;
        // The same command starts and stops recording, and the macro's own state decides which, so
        // no separate flag has to be kept in step.
        if (Macro->State() == TKeyMacro::ksRecording)
            Macro->StopRecord();
        else
            Macro->StartRecord();
    });
    On("ActionExecMacro", [this] {
        if (TMorvaKeyMacro* Macro = MainKeyMacro()) {
            Macro->SetControl(F.GetActiveEditor());
            Macro->Execute();
        }
    });
    On("ActionExecMacros", [this] {
        TMorvaKeyMacro* Macro = MainKeyMacro();
        if (!Macro)
            return;
        Macro->SetControl(F.GetActiveEditor());
        // This handler only asks for the number of runs and executes nothing itself. No question
        // is asked while another dialog is open or when the macro has no editor.
        if (Macro->Control() && !F.IsDialogOpen())
            ShowNumberInputDialog(&F, Sjis(u"キーマクロ連続実行"), Sjis(u"回数"), Sjis(u"実行"), 0, 99999, 2, 5,
                                  WindowParam(Macro->Control()));
    });
    On("ActionReadMacro", [this] { LoadOrSaveMacro(false); });
    On("ActionSaveMacro", [this] { LoadOrSaveMacro(true); });
}

// ---- split panes --------------------------------------------------------------------------------

void TSearchViewCommands::ConnectSplitPanes() {
    // Gives null when there is no page, when the page is of another type and when it is not split,
    // so the handlers need a single test. They take a copy of this function object, because they
    // outlive the method that makes it.
    const auto SplitPage = [this]() -> TTBXMorvaDragPanel* {
        auto* Page = qobject_cast<TTBXMorvaDragPanel*>(F.GetDiffPage(F.GetActiveEditor()));
        return Page && Page->IsSplit() ? Page : nullptr;
    };
    // On a split page the main editor is the lower pane and its partner the upper one.
    On("ActionUpperEditor", [this, SplitPage] {
        if (TTBXMorvaDragPanel* Page = SplitPage())
            FocusControlSafe(F.GetPartnerEditor(Page->GetMainEditor()));
    });
    On("ActionDownerEditor", [this, SplitPage] {
        if (TTBXMorvaDragPanel* Page = SplitPage())
            FocusControlSafe(Page->GetMainEditor());
    });
    const auto ScrollOther = [this, SplitPage](int Step) {
        TTBXMorvaDragPanel* Page = SplitPage();
        TMorvaEditorSP* Active = F.GetActiveEditor();
        if (!Page || !Active)
            return;
        TMorvaEditorSP* Main = Page->GetMainEditor();
        // The pane that is not active is scrolled: the partner when the main editor is active,
        // else the main editor. The active pane keeps its place.
        TMorvaEditorSP* Other = Active == Main ? F.GetPartnerEditor(Main) : Main;
        // The row is kept from going below the first one: at top row 0 a step of -1 gives max(0,
        // -1) = 0, so the pane stays where it is. No lower end is tested here.
        if (Other)
            Other->SetTopRow(std::max(0, Other->TopRow() + Step));
    };
    On("ActionOtherEditorToTopScroll", [ScrollOther] { ScrollOther(-1); });
    On("ActionOtherEditorToBottomScroll", [ScrollOther] { ScrollOther(1); });
}

// ---- compare pages ------------------------------------------------------------------------------

void TSearchViewCommands::ConnectCompare() {
    // Null also for a page that is not a compare page, so the commands below do nothing there.
    const auto ComparePage = [this] {
        return qobject_cast<TTBXMorvaDiffBasicPanel*>(F.GetDiffPage(F.GetActiveEditor()));
    };
    const auto Layout = [this, ComparePage](bool TopBottom) {
        TTBXMorvaDiffBasicPanel* Page = ComparePage();
        // Goes on only if the layout really changes. Top and bottom (true) needs a page that is
        // side by side now (true); side by side (false) needs one that is not (false). If the two
        // values differ, the wanted layout is already in force.
        if (!Page || Page->IsSideBySide() != TopBottom)
            return;
        if (TopBottom)
            Page->SetTopBottom();
        else
            Page->SetSideBySide();
        // The command offered is the layout not in force.
        A("ActionDiffJoge")->setVisible(!TopBottom);
        A("ActionDiffSayu")->setVisible(TopBottom);
    };
    On("ActionDiffJoge", [Layout] { Layout(true); });
    On("ActionDiffSayu", [Layout] { Layout(false); });
    On("ActionDiffSub", [this, ComparePage] {
        if (TTBXMorvaDiffBasicPanel* Page = ComparePage())
            ShowDiffLineDialog(&F, Page);
    });
    On("ActionRecompare", [ComparePage] {
        if (TTBXMorvaDiffBasicPanel* Page = ComparePage())
            Page->Recompare(false);
    });
    const auto Step = [this, ComparePage](bool Forward) {
        TTBXMorvaDiffBasicPanel* Page = ComparePage();
        // On a compare page the focused pane is used, elsewhere the active editor. The cast gives
        // null for no editor as well as for an editor type without steps between differences, so
        // one test covers both.
        auto* Editor = dynamic_cast<TMorvaEditorSPQuBasic*>(Page ? Page->GetFocusedEditor() : F.GetActiveEditor());
        if (!Editor)
            return;
        if (Forward)
            Editor->GotoNextDifference();
        else
            Editor->GotoPrevDifference();
        // Puts the row of the difference in the middle of the view: row 100 with 40 visible rows
        // gives top row 80. Near the start, row 5 would give -15, which is raised to 0.
        if (Prefs.FDiffRowAjustCenter)
            Editor->SetTopRow(std::max(0, Editor->Row() - Editor->VisibleRowCount() / 2));
    };
    On("ActionNextPoint", [Step] { Step(true); });
    On("ActionPrevPoint", [Step] { Step(false); });
}

// ---- folders ------------------------------------------------------------------------------------

void TSearchViewCommands::ConnectFolders() {
    // A folder that cannot be shown says why in a box, not only on standard error.
    const TOpenErrorHandler Report = [this](const QString& Message) {
        F.ShowNotice(Message, kSearchViewError, kSearchViewOK);
    };
    // Holds a copy of the report handler, so the handlers made from it stay valid after this
    // method has returned.
    const auto OpenFolder = [this, Report](const QString& Folder) { OpenFolderInThread(Folder, true, Report, &F); };
    const std::pair<const char*, int> ShellFolders[] = {
        {"SpTBXItem19", 1}, {"SpTBXItem20", 2}, {"SpTBXItem21", 3}, {"SpTBXItem22", 4}};
    for (const auto& [Name, Kind] : ShellFolders)
        On(Name, [this, Report, Kind = Kind] { OpenShellFolder(Kind, Report, &F); });
    // The item is hidden, not removed, so its handler above stays connected.
    if (QAction* Hidden = A("SpTBXItem20"))
        Hidden->setVisible(false);
    // The file name is tested here too, since a shortcut can run the command without the menu, and
    // its rule, having been opened. For /home/u/a.txt the folder opened is /home/u.
    On("ActionFileFolder", [this, OpenFolder] {
        if (TMorvaEditorSP* Editor = F.GetActiveEditor(); Editor && !Editor->FFileName.isEmpty())
            OpenFolder(QFileInfo(Editor->FFileName).absolutePath());
    });
    On("SpTBXItem23", [this] { ChooseFolderAndOpen(F, F.GetActiveEditor()); });
    On("SpTBXItem24", [this] {
        if (!OpenCommandPrompt(F.GetActiveEditor()))
            F.ShowNotice(QStringLiteral("端末 (x-terminal-emulator) を起動できませんでした。"), kSearchViewError,
                         kSearchViewOK);
    });
    // The file search starts in the folder of the active document; with an untitled document
    // nothing opens.
    On("mnuFindFile", [this] {
        if (TMorvaEditorSP* Editor = F.GetActiveEditor(); Editor && !Editor->FFileName.isEmpty())
            F.OpenFileSearch(QFileInfo(Editor->FFileName).absolutePath());
    });
}

// ---- help, tray and the rest --------------------------------------------------------------------

void TSearchViewCommands::ConnectHelpAndTray() {
    On("ActionShowHelp", [] { ShowHelpContents(QStringLiteral("Quillet.chm")); });
    On("ActionSendMail", [this] { F.SendMail(); });
    On("ActionIntoTaskTray", [] { GoToTray(); });
    // Off where the windows would go out of reach; a tray may come or go while the program runs.
    const auto UpdateTrayCommand = [this] {
        SetUnavailableReason(*A("ActionIntoTaskTray"),
                             TrayStorageAvailable() ? QString() : TrayStorageUnavailableText());
    };
    // Sets the state for the start of the window. The handler at the end of this method repeats
    // the test each time the Window menu opens.
    UpdateTrayCommand();
    // Reads the file again in the encoding the document has now, unlike the reopen commands, which
    // each bring a code of their own.
    On("ActionReOpenNowEncode", [this] {
        if (TMorvaEditorSP* Editor = F.GetActiveEditor())
            ReloadDocument(F, Editor, Editor->FEncoding, false);
    });
    On("ActionSetTopMost", [this] {
        F.SetTopMost(A("ActionSetTopMost")->isChecked());
        F.UpdateTopMostIndicator();
    });
    // The check is taken off as well, so that the command does not show a state which the
    // windowing system will not let the program bring about.
    if (!CanPlaceOwnWindows()) {
        QAction* TopMost = A("ActionSetTopMost");
        TopMost->setChecked(false);
        SetUnavailableReason(*TopMost, TopMostUnavailableText());
    }
    // Leaving the tray: the icon goes and the window family shows again.
    const auto ToFront = [] { ActivateEditorWindow(GetMainForm()); };
    On("mnuTaskbarNew", [this, ToFront] {
        // The windows come back first, so that the new document appears in a window the user can
        // see.
        ToFront();
        if (QAction* New = A("ActionNewEditor"))
            New->trigger();
    });
    On("SpTBXItemTaskbarShow", ToFront);
    On("SpTBXItemTaskbarExit", [this, ToFront] {
        ToFront();
        // Raised before the call, because closing reads it while it runs. close returns false when
        // the closing was refused; the flag is then lowered again so that a later close is treated
        // as an ordinary one.
        ForcedExit = true;
        if (!F.close())
            ForcedExit = false;
    });
    // The menu is built again at each opening, so it shows the windows that exist at that moment.
    QObject::connect(F.mnuWindow, &QMenu::aboutToShow, &F, [this, UpdateTrayCommand] {
        UpdateTrayCommand();
        F.BuildWindowMenu(F.mnuWindow);
    });
}

} // namespace

// ---- the form's own parts of these commands -------------------------------------------------------

void TTabEditorBasicForm::UpdateFindActions() {
    // Both commands repeat a search, so without a find text there is nothing for them to do.
    for (const char* Name : {"ActionFindNext", "ActionFindPrev"})
        if (QAction* Item = Action(QString::fromLatin1(Name)))
            Item->setEnabled(!FindString.empty());
}

void TTabEditorBasicForm::SetQuickFind(TMorvaEditorSP* Editor, const std::string& Text) {
    // Stored before anything else, because UpdateFindActions and the state of the start command
    // below go by this member and not by the argument.
    FindString = Text;
    FindHistoryText = Text;
    // A quick find searches forward, matching case.
    SearchOptions = TSearchOptions(sfrDown);
    // Both option sets are assigned whole, so nothing chosen for an earlier find or replace
    // carries over into the quick find.
    ExSearchOptions = TMorvaExSearchOptions(moMatchCase);
    // Everything above changes the form only; the search itself runs when the editor stands on a
    // page of this kind.
    if (auto* Page = qobject_cast<TTBXMorvaDragPanel*>(GetDiffPage(Editor))) {
        Page->SetFindString(Text);
        SetEditorFindString(Editor, Text, ExSearchOptions);
        SearchActiveString(Editor);
        // The text may come from a selection instead of the quick-find box, in which case no
        // change of the box has set this state.
        if (QAction* Start = Action(QStringLiteral("TBXItem15")))
            Start->setEnabled(!FindString.empty());
        UpdateFindActions();
        // Comes last, so that the shared state takes in the text and options set above.
        if (Prefs.FShareSearch)
            StoreFindState(this);
    }
}

void TTabEditorBasicForm::SetEditorFountainIndex(TMorvaEditorSP* Editor, int Index, bool Flag) {
    SetEditorFountain(Editor, Index, Flag);
    SetFountainByIndex(Editor, Index);
}

void TTabEditorBasicForm::CheckBookmarkMenus(TMorvaEditorSP* Editor) {
    for (int Bookmark = 1; Bookmark <= 10; ++Bookmark) {
        const int Mark = BookmarkRowMark(Bookmark);
        // A marked row has a number of 0 or more. Without an editor no bookmark counts as set, so
        // the items that set one are unchecked and those that go to one are disabled.
        const bool Set = Editor && Editor->FindFirstMarkedRow(Mark) >= 0;
        if (QAction* Item = Action(QString::fromLatin1(SetBookmarkItems[Bookmark - 1]))) {
            Item->setCheckable(true);
            Item->setChecked(Set);
        }
        if (QAction* Item = Action(QString::fromLatin1(GoBookmarkItems[Bookmark - 1])))
            Item->setEnabled(Set);
    }
}

void TTabEditorBasicForm::UpdateMacroCaption() {
    const TMorvaKeyMacro* Macro = MainKeyMacro();
    // A window that is starting or closing keeps the caption that says it is not ready.
    if (!FAfterShowDone || this != MainWindowForm || !Macro)
        return;
    // Only a caption that this method could have written itself, plain or with the recording mark,
    // is replaced; a title set for another purpose stays.
    if (windowTitle() != InstanceTitle && windowTitle() != MacroCaption(InstanceTitle, true))
        return;
    // The caption is always built from InstanceTitle and not from the present title, so the
    // recording mark is not added twice and goes away when recording stops.
    setWindowTitle(MacroCaption(InstanceTitle, Macro->State() == TKeyMacro::ksRecording));
}

// The form is the object's parent and deletes it, so no pointer is kept. Call this once for each
// window: a second call would add a second set of menu handlers and another quick-find box setup.
void ConnectSearchViewCommands(TTabEditorBasicForm& Form) { (new TSearchViewCommands(Form))->Connect(); }
