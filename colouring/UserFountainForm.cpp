#include "UserFountainForm.h"

#include "FormBroadcast.h"
#include "UserFountains.h"

#include <QApplication>
#include <QCursor>

namespace {

// The hourglass for the scope, taken down also when an error escapes.
class THourglass {
public:
    THourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~THourglass() { QApplication::restoreOverrideCursor(); }
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
};

// Closes the dialog when the scope ends, however it ends.
class TCloseOnExit {
public:
    explicit TCloseOnExit(TUserFountainDialog& Dialog) : FDialog(Dialog) {}
    ~TCloseOnExit() { FDialog.CloseDialog(); }
    TCloseOnExit(const TCloseOnExit&) = delete;
    TCloseOnExit& operator=(const TCloseOnExit&) = delete;

private:
    TUserFountainDialog& FDialog;
};

} // namespace

bool SaveUserFountainsFromForm(TUserFountainList& List, TUserFountainDialog& Dialog) {
    const THourglass hourglass;
    if (!Dialog.StoreCurrentFountain())
        return false;
    if (!SaveModifiedUserFountains(List)) {
        Dialog.SetErrorText(QStringLiteral("保存に失敗しました。"));
        return false;
    }
    List.LoadUserFountains(List.Folder());
    Dialog.RebuildTabs();
    BroadcastToAllForms(kColouringChangedMessage);
    return true;
}

void ReloadUserFountainsAndClose(TUserFountainList& List, TUserFountainDialog& Dialog) {
    const TCloseOnExit closeDialog(Dialog);
    const THourglass hourglass;
    List.LoadUserFountains(List.Folder());
    BroadcastToEditorWindows(kReapplyColouringMessage, true);
}
