#pragma once
// The program's private window messages, every number in one place (see platform/PostedMessage.h for
// how a message is posted and sent). They are WM_APP (0x8000) + n unless their group says otherwise,
// and they never change: windows and dialogs of every layer post them to one another. Unless a line
// says otherwise, wParam and lParam are 0 and the message carries no payload.

// ---- Window life
// Posted by a window or dialog to itself when its first show is done (the editor window runs
// AfterShow, a dialog fills its controls).
inline constexpr unsigned WM_AFTERSHOW = 0x8001;
// To every ready editor window: the key macro started or stopped recording.
inline constexpr unsigned WM_MACROSTATE = 0x8003;
// Sent to every form: the settings changed and every window applies them.
inline constexpr unsigned WM_PREFSCHANGED = 0x8004;
// To the main window: the application ends.
inline constexpr unsigned WM_ENDAPPLICATION = 0x8014;
// To an editor window: refresh after the preferences (handled; nothing sends it).
inline constexpr unsigned WM_REFRESHPREFS = 0x8032;
// To an editor window: roll the window up to its caption or down again.
inline constexpr unsigned WM_WINDOWSHADE = 0x8038;
// To the main window: the task-tray icon's callback; lParam the mouse message.
inline constexpr unsigned WM_TRAYNOTIFY = 0x8044;
// To the main window: store the window in the task tray (handled; nothing sends it).
inline constexpr unsigned WM_GOTOTRAY = 0x8045;
// To the application window: the application became active (CM_ACTIVATE) or inactive (CM_DEACTIVATE).
inline constexpr unsigned CM_ACTIVATE = 0xB000;
inline constexpr unsigned CM_DEACTIVATE = 0xB001;

// ---- Documents and pages
// To a page: it was docked into a tab set; its editor takes the focus.
inline constexpr unsigned WM_PAGEDOCKED = 0x800D;
// To every editor window: the clipboard changed.
inline constexpr unsigned WM_CLIPBOARDCHANGED = 0x8010;
// To the main window: the file-age tick; the open documents are compared with the disk.
inline constexpr unsigned WM_FILEAGETICK = 0x8016;
// Posted by a page to itself: its split was dragged shut.
inline constexpr unsigned WM_SPLITCOLLAPSED = 0x801E;
// Posted by a compare page to itself: lay the panes out again; wParam 1 also focuses a pane.
inline constexpr unsigned WM_DIFFLAYOUT = 0x802D;
// To a page: the answer to the file-changed question; wParam 0 reload, else keep the edited text.
inline constexpr unsigned WM_FILECHANGEDANSWER = 0x8030;
// To the main window: a compare page was destroyed; the last tab of the first tab set is activated.
inline constexpr unsigned WM_COMPAREPAGEGONE = 0x8031;
// To the main window: close the chosen pages; payload a TChosenPages.
inline constexpr unsigned WM_CLOSECHOSENPAGES = 0x8035;
// To the main window: apply a new tab order; payload a TTabOrder.
inline constexpr unsigned WM_APPLYTABORDER = 0x8036;
// To an editor window: wParam 0 runs the split command on the active page; wParam a page's window
// handle (its splitter was double-clicked) unsplits that page.
inline constexpr unsigned WM_SPLITEDITOR = 0x803C;
// To the main window: join the split tab sets.
inline constexpr unsigned WM_JOINTABSETS = 0x803D;
// Posted by the compare sub form to itself: the second edit box selects its whole text.
inline constexpr unsigned WM_SELECTEDIT = 0x8043;
// Sent to a preview page: load the source it was handed.
inline constexpr unsigned WM_LOADPREVIEWSOURCE = 0x8046;

// ---- Find, replace and the tool dialogs
// From the find and replace dialogs: wParam the target editor's window handle.
inline constexpr unsigned WM_FINDREQUEST = 0x8024;
inline constexpr unsigned WM_REPLACEREQUEST = 0x8025;
// Number input done: wParam the target editor's window handle, payload a TGyoInfo (kind, value).
inline constexpr unsigned WM_GYOINFO = 0x8026;
// The find and replace requests again, re-posted by the window to itself so that they run after the
// dialog has closed (and posted by the search across tabs to go on in the next tab): wParam the
// target editor's window handle; the replacement's lParam the count replaced so far.
inline constexpr unsigned WM_DEFERREDFIND = 0x8029;
inline constexpr unsigned WM_DEFERREDREPLACE = 0x802A;
// To every editor window: a favourites, external-file or program list dialog closed; the side
// panel's width is restored.
inline constexpr unsigned WM_RESTORELEFTBAR = 0x8033;
// To every form: the fixed phrases changed.
inline constexpr unsigned WM_PHRASESCHANGED = 0x8034;
// Sent to an editor window: insert the fixed phrase wParam (1 to 10).
inline constexpr unsigned WM_INSERTPHRASE = 0x8037;
// To the owner form when a customize dialog closes: a toolbar layout or a shortcut list was chosen;
// lParam the dialog's result (1 the user's, else the default).
inline constexpr unsigned WM_TOOLBARCHOSEN = 0x803F;
inline constexpr unsigned WM_SHORTCUTSCHOSEN = 0x8040;
// To an editor window: go to a bookmark; wParam the editor's window handle, the low byte of lParam
// the bookmark number.
inline constexpr unsigned WM_GOTOBOOKMARK = 0x8041;
// Append a text to the ends of the selected lines: wParam the target editor's window handle, payload
// a TConcatiGyoEnd.
inline constexpr unsigned WM_CONCATIGYOEND = 0x8048;

// ---- Colouring
// To every editor window: every open document takes its colouring again (the user schemes changed).
inline constexpr unsigned WM_RECOLOUR = 0x8017;
// Sent to every form: the colouring settings changed.
inline constexpr unsigned kColouringChangedMessage = 0x802E;
// To the main window: every editor takes its colouring again (after a page was floated).
inline constexpr unsigned WM_RECOLOURALL = 0x8047;

// ---- The document editor's own
// Posted by the editor to itself after an Enter that follows "{": one indent level goes in.
inline constexpr unsigned kSmartIndentMessage = 0x8064;

// ---- Below WM_APP: the tab set control's own
// To a tab set: lay its tabs out again.
inline constexpr unsigned WM_TABSETUPDATE = 0x2261;
