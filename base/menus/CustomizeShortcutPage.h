#pragma once
// The shortcut page of the customize dialogs: a chooser of the menu bar's menus, the commands of the
// chosen menu, the edit that captures a key, and the clear and assign buttons; below, the status bar
// with "デフォルトに戻す" and "閉じる". The page works on its dialog's shortcut list (lbShortcuts) and
// on the customizer's shortcut candidates; the dialog decides which items are listed and which
// shortcut clashes are reported.
#include "platform/MessageNumbers.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class TMorvaSPTBXComboBox;
class TSpMorvaTBXEdit;
class TSpTBXCustomizeForm;
class TSpTBXMorvaButton;
class TSpTBXMorvaLabel;
class TTBXMorvaToolStatusBar;

class TCustomizeShortcutPage : public QObject {
    Q_OBJECT
public:
    // Finish sets the dialog's result code and closes it.
    TCustomizeShortcutPage(TSpTBXCustomizeForm& Form, std::function<bool(QAction&)> IncludeItem,
                           std::function<bool(QAction& Item, QAction& Other)> ReportConflict,
                           std::function<void(int Result)> Finish);

    TMorvaSPTBXComboBox* MorvaSPTBXComboBox1;
    TSpTBXMorvaLabel* SpTBXLabel4;
    TSpMorvaTBXEdit* SpMorvaTBXEdit1;
    TSpTBXMorvaButton* TBXButtonClear;
    TSpTBXMorvaButton* TBXButtonAssign;
    TTBXMorvaToolStatusBar* TBXMorvaToolStatusBar1;
    TSpTBXMorvaButton* TBXButtonDefault;
    TSpTBXMorvaButton* TBXButtonClose;

    // The item of an entry of the shortcut list; null for none.
    QAction* EntryItem(int Index) const;

    // The dialog's creation: item heights, the chooser filled with the menu bar's menus.
    void FormCreate();
    // The list-filling step that replaces the pack's: the chooser's first menu.
    void FillShortcuts();
    void MorvaSPTBXComboBox1Change();
    void FillShortcutList(int Index);
    void AddShortcutItem(QAction& Item, const QMenu* Parent, bool Nested);
    void lbShortcutsClick();
    // Key is a virtual-key code, Shift the modifier bits of TShortCut.
    void SpMorvaTBXEdit1KeyDown(int Key, unsigned Shift);
    void SpMorvaTBXEdit1Change();
    void TBXButtonClearClick();
    void TBXButtonAssignClick();
    // Closing: keep and store (1), back to the defaults (0), or as the defaults (2, a double click on
    // "ショートカット(&S)").
    void TBXButtonCloseClick();
    void TBXButtonDefaultClick();
    void SpTBXLabel4DblClick();

    // The clash question (OK or Cancel); replaceable for tests.
    std::function<int(const QString& Taken, const QString& Wanted)> AskConflict;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void RefreshEntries();
    // The list follows the menus: a command that leaves its menu (a page's commands when the page
    // changes) leaves the list, and one that comes is listed; the chosen entry stays chosen while its
    // command is there.
    void ScheduleFollowMenus();
    void FollowMenus();
    bool FFollowPending = false;
    void UpdateEntryTexts();
    TSpTBXCustomizeForm& FForm;
    std::function<bool(QAction&)> FIncludeItem;
    std::function<bool(QAction&, QAction&)> FReportConflict;
    std::function<void(int)> FFinish;
    QStringList FCaptions;
    QList<QPointer<QAction>> FItems;
    QList<QPointer<QAction>> FMenus; // the chooser's menus
};

// Posts the dialog's result code (WM_TOOLBARCHOSEN or WM_SHORTCUTSCHOSEN) to its owner form when its
// owner is a customizer.
void PostCustomizeResult(const TSpTBXCustomizeForm& Form, unsigned Msg, int Result);
