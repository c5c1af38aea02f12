#pragma once
// Closing several tabs of the main window at once. Each command works on the first tab set from its
// last tab toward its first under the tab-set update lock with the tab-set events disconnected; pages
// of the second set go with their partners. The first refusal (the user cancelled a save question or
// the save failed) stops the command: the tabs closed before stay closed, the rest stay open.
class TKestMainForm;
class TTBXMorvaDragPanel;

// A compare or preview page rather than a document page.
bool IsCompareOrPreviewPage(TTBXMorvaDragPanel* Page);

// Every compare page of the first set, locks ignored; false when one refused.
bool CloseAllCompareTabs(TKestMainForm& Form);
// Every page of the first set, locks respected, recorded for reopening when Record is set.
bool CloseAllTabsFromLast(TKestMainForm& Form, bool Record);
// The tabs left of the first-set tab Index; that tab becomes active again.
bool CloseTabsLeftOf(TKestMainForm& Form, int Index);
// The compare and preview pages right of Index, then the other pages right of it; tab Index becomes
// active again.
bool CloseTabsRightOf(TKestMainForm& Form, int Index);
// The tabs right of Index, then those left of it.
bool CloseOtherTabs(TKestMainForm& Form, int Index);
// The compare and preview pages, then every document page without unsaved changes.
bool CloseUnmodifiedTabs(TKestMainForm& Form);
// One page a dialog chose, with its save question and its partner; a locked tab stays. False when
// the user kept the document.
bool CloseChosenTab(TKestMainForm& Form, TTBXMorvaDragPanel* Page);
// The close-all command: the compare pages, then every page; locked tabs stay.
bool CloseAllTabs(TKestMainForm& Form);
// The documents closed for the exit or for the tray: the floating windows' pages brought back as
// tabs first (false when the user kept the document of a page that could not come back), the second
// set removed when the settings ask for it, the last-files lists emptied, the compare pages, then every page with the closing flag
// set, recorded for reopening when Reopen is set. At exit, with Reopen or FSetLastFiles, the recorded
// documents are stored (also those closed before a refusal); the one-time reopen flag is written
// as Reopen. True when no tab is left; otherwise the closing flag is cleared, the window's tab
// events are reconnected and its active editor activated again.
bool CloseAllDocuments(TKestMainForm& Form, bool AtExit, bool Reopen);
// The document and compare pages of the main window's first tab set, counted up to 2.
int CountDocumentTabs(TKestMainForm& Form);
// Some page of an editor window holds a named or a modified document.
bool HasRestorableFiles();
