/*
 * Connects the base library's dialogs to the program's state through function hooks and copied
 * settings. ConnectDialogHooks installs functions that look the state up at each call, whereas
 * ShareDialogSettings copies two values, which stay as they are until it runs again.
 */
#include "settings/DialogHooks.h"

#include "base/forms/DialogColors.h"
#include "base/filedialogs/FormDialogPanels.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsParts.h"

namespace {

QStringList PanelListOf(const TTntStringList& List) {
    QStringList Items;
    for (int Index = 0; Index < List.Count(); ++Index)
        Items.append(List.Get(Index));
    return Items;
}

void FillPanelLists(TDialogPanelLists& Lists) {
    Lists.FavoriteFolders = PanelListOf(Prefs.FFavoriteList);
    if (const TGlobalLists* Recent = GlobalLists()) {
        Lists.RecentFolders = PanelListOf(Recent->RecentFolders);
        Lists.RecentFiles = PanelListOf(Recent->RecentFiles);
    } else {
        // Without the global lists the recent entries are emptied, so a reused Lists shows nothing
        // from an earlier fill.
        Lists.RecentFolders.clear();
        Lists.RecentFiles.clear();
    }
}

} // namespace

void ConnectDialogHooks() {
    MainEditorProp = []() -> const TEditorProp* {
        const TQuilletSettingsParts* Parts = MainSettingsForm();
        return Parts ? Parts->UserProp : nullptr;
    };
    StandardEditorProp = []() -> const TEditorProp* {
        const TQuilletSettingsParts* Parts = MainSettingsForm();
        return Parts ? Parts->DefProp : nullptr;
    };
    FillDialogPanelLists = FillPanelLists;
}

void ShareDialogSettings() {
    DialogComponentColor = Prefs.FDialogComponentColor;
    SearchComboSelect = Prefs.FSearchComboSelect;
}
