#pragma once
// The first layer above the command set that every editor window has: the window menu, the colouring
// menu and the status labels (colouring, insert mode, lock keys, key macro, box selection, stay on
// top), the exclusive-lock menu of the status bar, closing the pages a dialog chose, the monitor
// entries, and the window shade. It declares the operations that the layers above fill in.
#include "platform/MessageNumbers.h"
#include "mainwindow/ShadeKeyChord.h"
#include "mainwindow/TabEditorBasicForm.h"

#include <QPointer>

class QLabel;
class QToolButton;
class TFountain;

// The page window handles (decimal texts) of a choose-and-close result, carried by WM_CLOSECHOSENPAGES.
struct TChosenPages : TMessagePayload {
    QStringList Handles;
};
// A new tab order (page window handles, decimal texts), carried by WM_APPLYTABORDER.
struct TTabOrder : TMessagePayload {
    QStringList Handles;
};

class TKestrinTeBasicForm : public TTabEditorBasicForm {
    Q_OBJECT
public:
    explicit TKestrinTeBasicForm(QWidget* Parent = nullptr);

    QMenu* TBItemStrong;       // "強調表示の切り替え(&S)"
    QLabel* LabelMacro;        // the key-macro mark
    QLabel* LabelSelection;    // the box-selection mark
    QToolButton* ImageStrong;  // shown while the window stays on top
    QMenu* TBXLabelSharePopup; // the exclusive-lock menu of the status item "排他"
    QMenu* TBXSubPrefsMenu;    // the display-set menu of the status item "別表示設定"

    // ---- operations the layers above fill in ---------------------------------------------------
    // The monitor commands (30 primary, 31.. monitor n - 31); whether the command was one.
    virtual bool HandleSysCommand(unsigned Command);
    virtual void ToggleLeftBarFixed();
    virtual void RestoreSidePanelWidth();
    virtual void ApplyTabOrder(const QStringList& Handles);
    virtual void RefreshColouring();
    virtual void UpdateLeftButton();
    virtual void UpdateLeftBarSplitter();
    // With Flag: a separator, the pages and the floating windows at the end of the window menu.
    virtual void AppendWindowList(bool Flag);
    virtual TMorvaEditorSP* GetFirstSetEditor();
    virtual bool HasSecondTabSet();
    // Joins the split tab sets; the window that owns them fills it in.
    virtual void JoinTabSets();
    virtual void InitLeftBarFixed(bool Force);
    virtual void WindowShadeChanged();
    virtual void RegisterDropTarget();
    virtual void RevokeDropTarget();
    // Closes a page with its save question; false when the user keeps it. The page owner fills it in.
    virtual bool CloseChosenPage(QWidget* Page);
    // The key macro's state: 0 idle, 1 recording, 2 recorded, 3 playing.
    virtual int KeyMacroState();

    // ---- hooks ---------------------------------------------------------------------------------
    void BuildFountainMenu() override;
    void SetEditorFountain(TMorvaEditorSP* Editor, int FountainIndex, bool Flag) override;
    // The editor's page and its partner page in the other tab set take the scheme; with Refresh
    // their editors repaint.
    void SetPageFountain(TMorvaEditorSP* Editor, TFountain* Scheme, bool Refresh);
    void ApplyStatusBarItems() override;
    void EditorMouseDown(TMorvaEditorSP* Editor, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                         int Y) override;
    void UpdateMacroState() override;
    void RefreshAfterPrefs() override;
    void UpdateTopMostIndicator() override;
    void BuildWindowMenu(QMenu* ForMenu) override;
    void FormCreateSecond() override;
    int GetMenuAreaHeight() override;
    void UpdateLockKeyLabels() override;
    void SetFountainByIndex(TMorvaEditorSP* Editor, int Index) override;
    void UpdateStatusLabels(TMorvaEditorSP* Editor, int Flag) override;
    void WindowShadeClick() override;
    void UpdateSubPrefsLabel(TMorvaEditorSP* Editor) override;
    void ShowStatusBarSettings() override;

    // ---- own operations ------------------------------------------------------------------------
    // Checks the colouring menu item of the editor's scheme and shows its name.
    void UpdateFountainState(TMorvaEditorSP* Editor);
    // The caption up to its first "用", cut or padded with blanks to five characters, in TBXFountain.
    void SetFountainCaption(const QString& Caption);
    // The page's editors take the HTML scheme; its name shows.
    void ApplyHTMLColouringToPage(QWidget* Page);
    // Insert and overwrite of the active editor: "挿入" or "上書" in TBXLabelINS.
    void ActionEditorInsExecute();
    // TBXLabelINS shows the editor's mode: "挿入" (insert) or "上書" (overwrite).
    void ShowInsertModeLabel(TMorvaEditorSP* Editor) override;
    // The editor split command: the active page is split into two editors, or joined again.
    void ActionSplitExecute();
    // "レフトバー固定": the side panel is fixed or let float.
    void ActionFixLeftBarExecute();
    // The exclusive lock of the active document is taken, resp. given up.
    void mnuHaitaStartClick();
    void mnuHaiyaEndClick();
    // A key was released: a completed shade chord shades the window (or every editor window).
    void FormKeyUp(const QKeyEvent& Event);
    // Every key-down notes the shade chord's keys; a key-up that completes it (with shading allowed)
    // is the shade command.
    void NoteShadeKeys(const QKeyEvent& Event);
    bool IsShadeKeyRelease(const QKeyEvent& Event);
    // After a file, folder or printer dialog: stay on top again, the window and its page take the focus.
    void CommonDialogClose();
    // "xdoc2txtを使用してインポート(&X)": the import through the external converter.
    void SpTBXItemXdoc2txtClick();
    // The import submenu opens: the converter import is offered only when the converter exists.
    void SpTBXSubmenuItem17Popup();
    // The tray's window submenu: the tabs of the first set and the floating windows.
    void FillTrayWindowMenu(QMenu& Menu);
    // Closes the pages of the handles in order; stops at the first page kept.
    void CloseChosenPages(const QStringList& Handles);
    void ShadeWindow();
    // Shows the rolled-up content again; with RestoreHeight the window also takes its remembered
    // height back (not when the system has just sized it).
    void UnshadeWindow(bool RestoreHeight = true);
    bool IsShaded() const { return FShaded; }
    // The height a rolled-up window rolls back down to.
    int UnshadedHeight() const { return FShadedHeight; }
    // WM_WINDOWSHADE to this window (FWindowShadeOnly), else to every editor window.
    void PostWindowShade();
    void ImageStrongClick();
    // Enables the lock menu's items for the active document.
    void SharePopup();
    // Fills the display-set menu of the status bar: the standard settings, then every set.
    void TBXSubPrefsPopup();
    // Unless the editor's display set was chosen by hand: the first set whose extensions hold the
    // document's extension goes to every editor of its page.
    void ApplyExtPrefsToPage(TMorvaEditorSP* Editor);

protected:
    // The status item of that name, or null.
    QWidget* StatusItem(const QString& Name) const;
    // The command of that name, made (hidden from menus) when the command set has none.
    QAction* EnsureAction(const QString& Name, const QString& Caption);
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void InstallLayerMessages();
    // The editor's page, then the partner page in the other tab set when it is another one.
    QList<QWidget*> PageAndPartnerPage(TMorvaEditorSP* Editor);

    QMenu* FMonitorMenu = nullptr;
    bool FShaded = false;
    int FShadedHeight = 0;
    int FShadedMinimum = 0;
    QList<QPointer<QWidget>> FShadedBars; // the bars below the menu that rolling up hid
    TShadeKeyChord FShadeChord;
};

// The scheme of a type index: built-in below 20, then the user schemes; null past the last.
TFountain* GetFountainByIndex(int Index);
// Every document editor takes its colouring again (the page's chosen one, else the document's).
void ApplyColoringClassToAllEditors();
// That, and the bracket settings.
void ApplyColoringToAllEditors();
// After a common dialog owned by Window: its CommonDialogClose when it is an editor window.
void CommonDialogClosed(QWidget* Window);
// The type index of the editor's scheme: the built-in one it shows, the user scheme's Tag, else -1.
int GetFountainIndex(const TMorvaEditorSP* Editor);
// The scheme a page shows: the one chosen for it by hand, else the one for the document's name.
int ChosenFountainIndex(const QWidget* Page, const TMorvaEditorSP* Editor);
// The colouring caption of the status bar: Caption up to its first "用", cut or padded to five.
QString FountainStatusCaption(const QString& Caption);
