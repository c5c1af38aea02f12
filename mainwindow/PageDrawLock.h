#pragma once
// The redraw lock a page holds over its editors: each editor's lines get one update bracket and its
// redraw is locked; locking again adds nothing. The unlock closes exactly the brackets the lock
// opened, also when something inside released an editor's redraw lock on its own (a select-all
// does), so that no bracket stays open and every later edit is still told to the editors.
#include <QList>

class TMorvaEditorSP;
class TTBXMorvaDragPanel;

void LockPageEditorsDraw(const TTBXMorvaDragPanel* Page, const QList<TMorvaEditorSP*>& Editors);
void UnlockPageEditorsDraw(const TTBXMorvaDragPanel* Page);
