#pragma once
// The toolbar customizer of a window: it knows the window's menu bar, its customizable toolbars and
// the commands that may be put on them. Shown, it asks its owner for the dialog (OnGetCustomizeForm),
// collects the shortcut candidates (every plain menu-bar item OnGetShortcutsList accepts), and, while
// the dialog is up, lets commands be dragged onto the toolbars, along them and off them. It also
// captures, applies, stores and reads the toolbar layout (see ToolbarLayout.h).
#include "base/store/ToolbarLayout.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

#include <functional>

class QAction;
class QMenuBar;
class QToolBar;
class TSpTBXCustomizeForm;

// The drag payload of a toolbar item: its name (a command name, or "-" for a separator).
inline constexpr char kToolbarItemMimeType[] = "application/x-quillet-toolbar-item";

class TSpTBXCustomizer : public QObject {
    Q_OBJECT
public:
    // Owner is the window whose toolbars are customized; the dialogs are its tool windows.
    explicit TSpTBXCustomizer(QWidget* Owner);
    ~TSpTBXCustomizer() override;
    QWidget* OwnerForm() const;

    int Tag = 0;
    QMenuBar* MenuBar = nullptr;
    // The toolbars the layout covers, and the commands offered for them.
    QList<QToolBar*> Toolbars;
    QList<QAction*> Items;
    // The size of the items' images; empty: the customizer has no images.
    QSize ImageSize{16, 16};

    std::function<TSpTBXCustomizeForm*(TSpTBXCustomizer& Sender)> OnGetCustomizeForm;
    std::function<bool(QAction& Item)> OnGetShortcutsList;
    std::function<void()> OnShow;
    // Reads a setting of the owner by name ("FCustomShortCut", "FCustomToolbar2").
    std::function<bool(const char* Name)> ReadSetting;
    std::function<void()> OnClose;

    // Makes and shows the dialog; nothing while one is up or when the owner offers none.
    void Show();
    // Closes the dialog that is up.
    void Close();
    TSpTBXCustomizeForm* GetCustomizeForm() const { return FForm; }
    bool IsCustomizing() const { return !FForm.isNull(); }
    // The shortcut candidates collected at the last collection, in menu order. Submenus that fill
    // themselves free their items and make new ones while the dialog is up: an item gone since then
    // reads as null.
    const QList<QPointer<QAction>>& ShortcutsList() const { return FShortcuts; }
    // Collects the candidates from the menu bar as it is now; run at show and before an assignment
    // searches them.
    void CollectShortcutsList();
    // The dialog calls this as it goes.
    void FormDestroyed();

    // ---- the layout
    // Records the toolbars as the window made them: the layout RestoreDefaultLayout returns to, and
    // the items (buttons, boxes) a layout may name besides the commands.
    void RememberDefaultLayout();
    void RestoreDefaultLayout();
    TToolbarLayout CurrentLayout() const;
    // Each named toolbar takes its entry's items (names it does not know are left out) and
    // visibility; toolbars without an entry stay as they are.
    void ApplyLayout(const TToolbarLayout& Layout);
    QStringList ToolbarNames() const;
    // False, changing nothing, when the key holds no usable layout.
    bool LoadLayoutFromRegistry(const QString& Key);
    bool LoadLayoutFromIni(const QString& FileName, const QString& Section);
    // Raises ERegistryException when the layout cannot be stored; the stored one then stays.
    void SaveLayoutToRegistry(const QString& Key) const;

    // ---- editing the toolbars (the drag and drop of the dialog)
    // The item of that name: a command, or an item the toolbars had; a new separator for "-".
    QAction* ResolveItem(const QString& Name, QToolBar* For);
    // Puts the named item on the toolbar before position Index (the end when out of range); an item
    // already on that toolbar moves. False for an unknown name.
    bool InsertItem(QToolBar& Toolbar, const QString& Name, int Index);
    // Moves an item from one toolbar (or along it) to position Index of another.
    void MoveItem(QToolBar& From, QAction* Item, QToolBar& To, int Index);
    void RemoveItem(QToolBar& Toolbar, QAction* Item);
    // The position an item dropped at Point (toolbar coordinates) takes.
    static int DropIndex(const QToolBar& Toolbar, const QPoint& Point);

    // The menu bar's items in menu order, each before its sub-items (at most 25 levels deep).
    static void VisitMenuItems(const QList<QAction*>& Items, const std::function<void(QAction& Item, int Depth)>& Visit,
                               int Depth = 0);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Every named item on the toolbars now is one a layout may name later.
    void NoteToolbarItems();
    void BeginEditing();
    void EndEditing();
    QToolBar* CustomizedToolbarOf(QObject* Object) const;
    void StartItemDrag(QToolBar& Toolbar, QAction* Item);
    bool ToolbarDropEvent(QToolBar& Toolbar, QEvent* Event);

    QPointer<TSpTBXCustomizeForm> FForm;
    QList<QPointer<QAction>> FShortcuts;
    TToolbarLayout FDefaultLayout;
    QMap<QString, QPointer<QAction>> FKnownItems;
    QPointer<QAction> FPressItem;
    QPoint FPressPoint;
    QPointer<QAction> FDragItem;
    QPointer<QToolBar> FDragSource;
};
