/*
 * Connects named commands of an editor window to handlers that open the tab-list and fixed-phrase
 * dialogs, and puts some of those commands into menus. The tab-list handlers take no form and look
 * up the main window when they run, while the phrase handlers work on the form they were connected
 * for. The handlers run their work inside RunGuarded.
 */
#include "mainwindow/TabListCommands.h"

#include "mainwindow/CommandGroups.h"
#include "tools/FixedPhraseForms.h"
#include "platform/Guarded.h"
#include "mainwindow/KestMainForm.h"
#include "mainwindow/KestrinTeBasicForm.h"
#include "mainwindow/WindowFamily.h"
#include "editor/MorvaEditorSP.h"
#include "mainwindow/TabListDialogs.h"

#include <QMenu>
#include <QTabWidget>

namespace {

// The tab-list dialogs list the main window's tabs, whichever window asked.
template <class TWork> void RunOnMainWindow(TWork Work) {
    // When the main form is absent or of another class, the cast gives null and the command does
    // nothing.
    RunGuarded([&] {
        if (auto* Main = qobject_cast<TKestMainForm*>(GetMainForm()))
            Work(*Main);
    });
}

// Adds nothing when either the menu or the command is missing from the form.
void AppendTo(TTabEditorBasicForm& Form, const char* MenuName, const char* CommandName) {
    QMenu* Menu = Form.findChild<QMenu*>(QString::fromLatin1(MenuName));
    if (QAction* Item = CommandNamed(Form, CommandName); Menu && Item)
        Menu->addAction(Item);
}

} // namespace

void ActionChoiceAndCloseExecute() {
    RunOnMainWindow([](TKestMainForm& Main) { ChooseTabsDialog(Main, kCloseCheckedMode); });
}

void ActionChoiceAndOtherCloseExecute() {
    RunOnMainWindow([](TKestMainForm& Main) { ChooseTabsDialog(Main, kKeepCheckedMode); });
}

void ActionSortTabExecute() {
    RunOnMainWindow([](TKestMainForm& Main) { SortTabsDialog(Main); });
}

void SpTBXTeikeiInsClick(TKestrinTeBasicForm& Form) {
    RunGuarded([&Form] { ShowPhrasePalette(&Form, Form.GetActiveEditor()); });
}

void SpTBXItemPopInsClick(TKestrinTeBasicForm& Form) { SpTBXTeikeiInsClick(Form); }

void ConnectTabListCommands(TKestrinTeBasicForm& Form) {
    ConnectCommand(Form, "ActionChoiceAndClose", ActionChoiceAndCloseExecute);
    ConnectCommand(Form, "ActionChoiceAndOtherClose", ActionChoiceAndOtherCloseExecute);
    ConnectCommand(Form, "ActionSortTab", ActionSortTabExecute);
    // This lambda and the next two hold the form by reference, so they must not run once it is
    // destroyed.
    ConnectCommand(Form, "SpTBXTeikeiIns", [&Form] { SpTBXTeikeiInsClick(Form); });
    ConnectCommand(Form, "SpTBXItemPopIns", [&Form] { SpTBXItemPopInsClick(Form); });
    ConnectCommand(Form, "ActionTeikeiSettei", [&Form] { RunGuarded([&Form] { ShowFixedPhraseSettings(&Form); }); });
    AppendTo(Form, "mnuTeikei", "SpTBXTeikeiIns");
    AppendTo(Form, "TBPopupMenuMemo", "SpTBXItemPopIns");
}

// Another call on the same menu adds another separator, while the two actions merely move to the
// end, since a menu holds an action once.
void AddWindowSubItems(TKestMainForm& Form, QMenu* WindowMenu) {
    if (!WindowMenu)
        return;
    WindowMenu->addSeparator();
    const bool Several = Form.FFirstTab->count() > 1;
    for (const auto& [Name, ItemName] : {std::pair{"ActionChoiceAndClose", "mnuWindowSub11"},
                                         std::pair{"ActionChoiceAndOtherClose", "mnuWindowSub12"}})
        if (QAction* Item = CommandNamed(Form, Name)) {
            Item->setProperty("ItemName", QString::fromLatin1(ItemName));
            // This disables the command itself, so with a single tab it is also off wherever else
            // the same action is shown.
            Item->setEnabled(Several);
            WindowMenu->addAction(Item);
        }
}
