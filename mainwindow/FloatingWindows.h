#pragma once
// Taking a document page out of the main window into a floating window of its own, moving a page
// between the main window and a floating window, and bringing the floating pages back as tabs.
#include <QRect>

class QTabWidget;
class TEditorForm;
class TKestMainForm;
class TTabEditorBasicForm;
class TTBXMorvaDragPanel;

// "アクティブタブを浮かせる(&F)": the active page of the main window's first tab set floats.
void FloatActivePage(TTabEditorBasicForm& Window);
// A document page of the main window moves into a new floating window beside it, unless the first
// tab set holds fewer than two tabs or the page is a compare or preview page (null then). Its
// partner in the second tab set goes. Every editor takes its colouring again (WM_RECOLOURALL) on every path
// once the float started.
TEditorForm* FloatPageToWindow(TKestMainForm& Main, QTabWidget* TabSet, TTBXMorvaDragPanel* Page);
// The double click on a page's caption strip: the page floats when the first tab set has more
// than one tab and the page is a document page of the main window.
void RequestFloatPage(TTBXMorvaDragPanel* Page);
// Moves a page from one window to the other, in either direction: the editor's events and both
// windows' page handling are off meanwhile; in the main window the page becomes the last tab of the
// first set and gets a partner when the tabs are split; a floating window takes its document's name.
// The page arrives at PageDockRect in that size before the target's layout takes it.
void MovePageToForm(TTabEditorBasicForm& From, TTBXMorvaDragPanel* Page, TTabEditorBasicForm& To);
// Where a page moving into To lands on the screen: in the main window the first tab set's area
// below its tabs (the window's left plus the set's left; the window's top plus its caption area);
// in a floating window the page's own size at the window's left edge, below its caption area.
QRect PageDockRect(TTabEditorBasicForm& To, const TTBXMorvaDragPanel& Page);
// The docking step of that move: the page leaves its tab or window and fills the target, with its
// caption strip only in the main window and only with FShowFullPath.
void MovePageToWindow(TTBXMorvaDragPanel* Page, TTabEditorBasicForm& To);
// The page becomes a new tab at the end of the chosen set (TabSet, else the second set when asked
// for and present, else the first). With Activate it becomes the active tab and its editor takes the
// focus by message; otherwise the tab that was active stays so, its editor keeping the focus.
void AddPageToTabSet(TKestMainForm& Main, TTBXMorvaDragPanel* Page, bool SecondSet, bool Activate,
                     QTabWidget* TabSet);
// Before the documents are closed: every floating window's page comes back as a tab. A page that
// cannot come back has its document asked about where it is; false when the user cancels that.
bool ReturnFloatingPages(TKestMainForm& Main);
