#pragma once
// What the user colouring dialog's OK, apply and cancel do with the schemes: store the dialog and save,
// or drop every change and reload. The dialog itself offers the few steps these need.
#include "platform/MessageNumbers.h"

#include <QString>

class TUserFountainList;

// The steps of the user colouring dialog that saving and reloading call on.
class TUserFountainDialog {
public:
    virtual ~TUserFountainDialog() = default;
    // Stores the controls into the scheme of the current tab and renames it with a time stamp; false
    // when the name is taken (the dialog has shown why).
    virtual bool StoreCurrentFountain() = 0;
    virtual void SetErrorText(const QString& Text) = 0;
    // One tab per scheme of the reloaded list.
    virtual void RebuildTabs() = 0;
    virtual void CloseDialog() = 0;
};

// The dialog's OK and apply: stores the current tab, writes every modified scheme, reloads the list
// from its folder, rebuilds the tabs and tells every form. False, with the dialog's error line set,
// when the store or a write fails; the schemes then stay in memory as edited.
bool SaveUserFountainsFromForm(TUserFountainList& List, TUserFountainDialog& Dialog);
// The dialog's cancel: drops the schemes in memory, loads them again from their folder, has every
// editor window give its documents their colouring again, and closes the dialog (also on an error).
void ReloadUserFountainsAndClose(TUserFountainList& List, TUserFountainDialog& Dialog);
