/*
 * Carries out the user colouring dialog's save and reload, each of which rereads the list from its
 * folder and then tells the open windows to recolour.
 */
#include "colouring/UserFountainForm.h"

#include "base/windows/FormBroadcast.h"
#include "platform/ScreenCursors.h"
#include "colouring/UserFountains.h"


namespace {

// Closes the dialog when the scope ends, however it ends.
class TCloseOnExit {
public:
    explicit TCloseOnExit(TUserFountainDialog& Dialog) : FDialog(Dialog) {}
    ~TCloseOnExit() { FDialog.CloseDialog(); }
    // A copy would close the dialog a second time.
    TCloseOnExit(const TCloseOnExit&) = delete;
    TCloseOnExit& operator=(const TCloseOnExit&) = delete;

private:
    TUserFountainDialog& FDialog;
};

} // namespace

bool SaveUserFountainsFromForm(TUserFountainList& List, TUserFountainDialog& Dialog) {
    const TWaitCursor hourglass;
    if (!Dialog.StoreCurrentFountain())
        return false;
    QString Why;
    // On failure the reload below is skipped, so the list in memory is not replaced by the older
    // files.
    if (!SaveModifiedUserFountains(List, &Why)) {
        Dialog.SetErrorText(QStringLiteral("保存に失敗しました。") + Why);
        return false;
    }
    List.LoadUserFountains(List.Folder());
    Dialog.RebuildTabs();
    BroadcastToAllForms(kColouringChangedMessage);
    return true;
}

void ReloadUserFountainsAndClose(TUserFountainList& List, TUserFountainDialog& Dialog) {
    // Declared before the wait cursor, so it is destroyed after it: the dialog closes last, once
    // the editors have been told. The dialog's current entries are not stored first.
    const TCloseOnExit closeDialog(Dialog);
    const TWaitCursor hourglass;
    List.LoadUserFountains(List.Folder());
    BroadcastToEditorWindows(WM_RECOLOUR, true);
}
