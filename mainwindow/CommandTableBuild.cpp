// The form's commands and menus, made from the command table.
#include "mainwindow/CommandGroups.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/SettingsFileCommands.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "mainwindow/ToolbarCustomize.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// An item of its own that runs a command: it shows its own caption with the command's shortcut (as
// text only, so that the key stays with the command) and follows the command's state.
QAction* MakeCommandItem(QWidget* Owner, const QString& Name, const QString& Caption, QAction* Command) {
    auto* Item = new QAction(Owner);
    Item->setObjectName(Name);
    const QString Keys = Command->shortcut().toString(QKeySequence::NativeText);
    // A menu shows what follows the tab in its shortcut column: the caption "Save" with Ctrl+S
    // becomes "Save", a tab, "Ctrl+S". Follow copies states only and leaves this text alone.
    Item->setText(Keys.isEmpty() ? Caption : Caption + QLatin1Char('\t') + Keys);
    Item->setProperty("Command", Command->objectName());
    const auto Follow = [Item, Command] {
        Item->setEnabled(Command->isEnabled());
        Item->setVisible(Command->isVisible());
        Item->setCheckable(Command->isCheckable());
        Item->setChecked(Command->isChecked());
    };
    Follow();
    // Item is the context object, so the connection ends with it and Follow never touches a
    // deleted item.
    QObject::connect(Command, &QAction::changed, Item, Follow);
    // A click on a checkable item first toggles the item itself; trigger then toggles the command,
    // whose changed signal runs Follow, and both end with the same check mark.
    QObject::connect(Item, &QAction::triggered, Command, [Command] { Command->trigger(); });
    return Item;
}

// A submenu that shows the items of another submenu, brought up to date as that one would be.
QMenu* MakeLinkedMenu(QWidget* Owner, const QString& Name, const QString& Caption, const QString& SourceName) {
    auto* Linked = new QMenu(Caption, Owner);
    Linked->setObjectName(Name);
    QObject::connect(Linked, &QMenu::aboutToShow, Linked, [Owner, Linked, SourceName] {
        // The source is looked up by name at each opening, so its row may come after the linked
        // one in the table. If there is none, the menu stays empty.
        QMenu* Source = Owner->findChild<QMenu*>(SourceName);
        // actions() returns a copy of the list, so removing while looping is sound. The actions
        // belong to others and are only taken out, not deleted.
        for (QAction* Item : Linked->actions())
            Linked->removeAction(Item);
        if (!Source)
            return;
        // Handlers that fill or update the source on opening run now, before its actions are read;
        // otherwise this menu would show their previous state.
        emit Source->aboutToShow();
        Linked->addActions(Source->actions());
    });
    return Linked;
}

QToolButton* MakeToolButton(QToolBar* Bar, QAction* Command, QMenu* Menu, QToolButton::ToolButtonPopupMode Mode) {
    auto* Button = new QToolButton(Bar);
    Button->setObjectName(Command->objectName() + QStringLiteral("Button"));
    // The default action gives the button its text, icon and state and runs on a click. Its object
    // name must be set before this call, since the button's own name is built from it.
    Button->setDefaultAction(Command);
    Button->setMenu(Menu);
    Button->setPopupMode(Mode);
    Button->setAutoRaise(true);
    Bar->addWidget(Button);
    return Button;
}

} // namespace

// Builds in a fixed order: first the commands, because the menu rows look them up by name, then
// the menus and toolbars, and last the connections to the work.
void TTabEditorBasicForm::BuildCommands() {
    for (const TCommandSpec& Spec : CommandSpecs()) {
        QAction* Item = AddAction(QString::fromLatin1(Spec.Name), QString::fromUtf8(Spec.Caption),
                                  QKeySequence(QString::fromLatin1(Spec.Shortcut)), nullptr);
        Item->setProperty("Category", QString::fromUtf8(Spec.Category));
        // The flags combine as bits: a value of 3 makes a command that is checkable and disabled
        // but visible.
        Item->setCheckable(Spec.Flags & cfCheckable);
        Item->setEnabled(!(Spec.Flags & cfDisabled));
        Item->setVisible(!(Spec.Flags & cfHidden));
    }

    // Starts with the containers the window already has; each Submenu row adds its own. The
    // lookups use at, which throws for an unknown name, so a submenu's row must come before the
    // rows that fill it or drop it down.
    std::map<QString, QWidget*> Containers = {
        {QString::fromLatin1(kMenuBar), SpTBXToolbar1},       {QString::fromLatin1(kMainToolbar), SpTBXToolbar2},
        {QString::fromLatin1(kCompareToolbar), SpTBXToolbarDiff}, {QString::fromLatin1(kEditorPopup), TBPopupMenuMemo},
        {QString::fromLatin1(kToolbarPopup), TBXPopupToolbar},    {QString::fromLatin1(kTrayMenu), TBXPopupMenuTaskTray},
        {QString::fromLatin1(kHiddenMenu), SpTBXSubmenuItemOthers},
    };
    for (const TMenuRow& Row : MenuRows()) {
        QWidget* Container = Containers.at(QString::fromLatin1(Row.Container));
        const QString Name = QString::fromLatin1(Row.Name ? Row.Name : "");
        const QString Caption = QString::fromUtf8(Row.Caption ? Row.Caption : "");
        const QString Target = QString::fromLatin1(Row.Target ? Row.Target : "");
        switch (Row.Kind) {
        case TRowKind::Command:
            Container->addAction(Action(Name));
            break;
        case TRowKind::Submenu: {
            auto* Submenu = new QMenu(Caption, this);
            Submenu->setObjectName(Name);
            Container->addAction(Submenu->menuAction());
            Containers[Name] = Submenu;
            break;
        }
        case TRowKind::Separator: {
            auto* Line = new QAction(Container);
            Line->setSeparator(true);
            Container->addAction(Line);
            break;
        }
        case TRowKind::Item: {
            // Target must name an action that exists by now, since MakeCommandItem reads its
            // shortcut and state at once.
            QAction* Item = MakeCommandItem(this, Name, Caption, Action(Target));
            Container->addAction(Item);
            // Items without a name are not registered, as they would all share the empty key.
            if (!Name.isEmpty())
                FActions[Name] = Item;
            break;
        }
        case TRowKind::Linked:
            Container->addAction(MakeLinkedMenu(this, Name, Caption, Target)->menuAction());
            break;
        case TRowKind::Split:
            // The arrow opens the menu and the rest of the button runs the command. The casts are
            // unchecked: Container has to be a toolbar and Target a menu.
            MakeToolButton(static_cast<QToolBar*>(Container), Action(Name), static_cast<QMenu*>(Containers.at(Target)),
                           QToolButton::MenuButtonPopup);
            break;
        case TRowKind::DropDown: {
            // Unlike a split button, this one gets a new action with its own caption; a click
            // anywhere on it opens the menu.
            auto* Item = new QAction(Caption, this);
            Item->setObjectName(Name);
            FActions[Name] = Item;
            MakeToolButton(static_cast<QToolBar*>(Container), Item, static_cast<QMenu*>(Containers.at(Target)),
                           QToolButton::InstantPopup);
            break;
        }
        case TRowKind::ComboBox: {
            // Only its place: the search commands put the quick-find box, with its text field, here.
            auto* Box = new QComboBox(Container);
            Box->setObjectName(Name);
            static_cast<QToolBar*>(Container)->addWidget(Box);
            break;
        }
        }
    }
    // Both submenus must have rows in the table, or at throws here.
    mnuWindow = static_cast<QMenu*>(Containers.at(QStringLiteral("mnuWindow")));
    TBXSubmenuItemOpenMyFolder = static_cast<QMenu*>(Containers.at(QStringLiteral("TBXSubmenuItemOpenMyFolder")));

    // Qt emits customContextMenuRequested only under this policy. The position arrives in toolbar
    // coordinates, while popup wants global ones.
    SpTBXToolbar2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SpTBXToolbar2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& At) { TBXPopupToolbar->popup(SpTBXToolbar2->mapToGlobal(At)); });

    // The groups find their commands by name, and ConnectCommand silently skips one that is
    // missing, so they run only after all rows are built.
    ConnectFileEditCommands(*this);
    ConnectSearchViewCommands(*this);
    ConnectFormatCommands(*this);
    ConnectRuntimeSubmenus(*this);
    ConnectDisplaySettingsCommands(*this);
    ConnectSettingsFileCommands(*this);
    ConnectPageViewCommands(*this);
    ConnectImportCommands(*this);
    ConnectGrepToolCommands(*this);
    ConnectListCommands(*this);
    ConnectCustomizeCommands(*this);
}
