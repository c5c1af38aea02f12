#include "TabListCommands.h"

#include "CommandGroups.h"
#include "FixedPhraseForms.h"
#include "Guarded.h"
#include "KestMainForm.h"
#include "KestrinTeBasicForm.h"
#include "MainUnit.h"
#include "MorvaEditorSP.h"
#include "TabListDialogs.h"

#include <QMenu>
#include <QTabWidget>

namespace {

// The tab-list dialogs list the main window's tabs, whichever window asked.
template <class TWork> auto OnMainWindow(TWork Work) {
    return [Work] {
        RunGuarded([&] {
            if (auto* Main = qobject_cast<TKestMainForm*>(GetMainForm()))
                Work(*Main);
        });
    };
}

void AppendTo(TTabEditorBasicForm& Form, const char* MenuName, const char* CommandName) {
    QMenu* Menu = Form.findChild<QMenu*>(QString::fromLatin1(MenuName));
    if (QAction* Item = CommandNamed(Form, CommandName); Menu && Item)
        Menu->addAction(Item);
}

} // namespace

void ConnectTabListCommands(TKestrinTeBasicForm& Form) {
    ConnectCommand(Form, "ActionChoiceAndClose",
                   OnMainWindow([](TKestMainForm& Main) { ChooseTabsDialog(Main, kCloseCheckedMode); }));
    ConnectCommand(Form, "ActionChoiceAndOtherClose",
                   OnMainWindow([](TKestMainForm& Main) { ChooseTabsDialog(Main, kKeepCheckedMode); }));
    ConnectCommand(Form, "ActionSortTab", OnMainWindow([](TKestMainForm& Main) { SortTabsDialog(Main); }));

    const auto Palette = [&Form] { RunGuarded([&Form] { ShowPhrasePalette(&Form, Form.GetActiveEditor()); }); };
    ConnectCommand(Form, "SpTBXTeikeiIns", Palette);
    ConnectCommand(Form, "SpTBXItemPopIns", Palette);
    ConnectCommand(Form, "ActionTeikeiSettei", [&Form] { RunGuarded([&Form] { ShowFixedPhraseSettings(&Form); }); });
    AppendTo(Form, "mnuTeikei", "SpTBXTeikeiIns");
    AppendTo(Form, "TBPopupMenuMemo", "SpTBXItemPopIns");
}

void AddWindowSubItems(TKestMainForm& Form, QMenu* WindowMenu) {
    if (!WindowMenu)
        return;
    WindowMenu->addSeparator();
    const bool Several = Form.FFirstTab->count() > 1;
    for (const auto& [Name, ItemName] : {std::pair{"ActionChoiceAndClose", "mnuWindowSub11"},
                                         std::pair{"ActionChoiceAndOtherClose", "mnuWindowSub12"}})
        if (QAction* Item = CommandNamed(Form, Name)) {
            Item->setProperty("ItemName", QString::fromLatin1(ItemName));
            Item->setEnabled(Several);
            WindowMenu->addAction(Item);
        }
}
