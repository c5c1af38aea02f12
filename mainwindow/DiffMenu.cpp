// The diff submenu of the menu bar and the diff items at the top of the document popup.
#include "mainwindow/FindReplace.h"

#include "base/menus/ItemCaptions.h"
#include "mainwindow/TabEditorBasicForm.h"

#include <QAction>
#include <QMenu>

namespace {

// Marks the items put into the document popup here. The popup has other items as well, so the mark
// tells BuildDiffMenu which ones it may delete.
constexpr int kDiffItemTag = 99999;

// One row of the item tables. A null Caption stands for a separator in the submenu's table;
// Command names the window's action that the item triggers.
struct TDiffItem {
    const char* Caption;
    const char* Hint;
    const char* Name;
    const char* Command;
};

// An item that runs the window's command and shows its shortcut.
QAction* MakeDiffItem(TTabEditorBasicForm& Window, QObject* Owner, const QString& Caption, const QString& Hint,
                      const QString& Name, const char* Command) {
    auto* Item = new QAction(Owner);
    SetItemCaptionAndHint(*Item, Caption, Hint);
    Item->setObjectName(Name);
    // The shortcut is copied once, so a later change shows after the menu is built again. Without
    // an action of that name the item gets neither key nor trigger.
    if (QAction* Source = Window.Action(QString::fromLatin1(Command))) {
        Item->setShortcut(Source->shortcut());
        Item->setShortcutContext(Qt::WidgetShortcut); // the command itself owns the key
        QObject::connect(Item, &QAction::triggered, Source, &QAction::trigger);
    }
    return Item;
}

} // namespace

// Takes out the items of an earlier run first, so repeated calls do not pile up duplicates; with
// Build false it stops there.
void BuildDiffMenu(TTabEditorBasicForm& Window, bool Build) {
    auto* Submenu = Window.findChild<QMenu*>(QStringLiteral("mnuDIFF"));
    if (Submenu) {
        // Items and separators made here have the submenu as parent and are deleted; actions owned
        // elsewhere are just taken out by clear(). The loop runs over a returned copy of the list,
        // so deleting does not disturb it.
        for (QAction* Item : Submenu->actions())
            if (Item->parent() == Submenu)
                delete Item;
        Submenu->clear();
    }
    if (QMenu* Popup = Window.TBPopupMenuMemo)
        for (QAction* Item : Popup->actions())
            if (Item->property("Tag").toInt() == kDiffItemTag) {
                Popup->removeAction(Item);
                delete Item;
            }
    if (Build) {
        static const TDiffItem Items[] = {
            {"次の相違点(&N)", "次の相違点に移動", "mnuActionDiffNext", "ActionNextPoint"},
            {"前の相違点(&P)", "前の相違点に移動", "mnuActionDiffPrev", "ActionPrevPoint"},
            {nullptr, nullptr, nullptr, nullptr},
            {"行文字列表示(&G)", "行文字列表示", "mnuActionDiffGyo", "ActionDiffSub"},
            {nullptr, nullptr, nullptr, nullptr},
            {"再比較(&R)", "再比較", "mnuActionDiffReload", "ActionRecompare"},
        };
        for (const TDiffItem& Item : Items) {
            if (!Submenu)
                break;
            if (!Item.Caption)
                Submenu->addSeparator();
            else
                Submenu->addAction(MakeDiffItem(Window, Submenu, QString::fromUtf8(Item.Caption),
                                                QString::fromUtf8(Item.Hint), QString::fromLatin1(Item.Name),
                                                Item.Command));
        }
        if (QMenu* Popup = Window.TBPopupMenuMemo) {
            static const TDiffItem PopupItems[] = {
                {"次の相違点(&N)", "次の相違点に移動", "SpTBXItemPopDiff1", "ActionNextPoint"},
                {"前の相違点(&P)", "前の相違点に移動", "SpTBXItemPopDiff2", "ActionPrevPoint"},
                {"行文字列表示(&G)", "行文字列表示", "SpTBXItemPopDiff3", "ActionDiffSub"},
            };
            // Taken before the first insertion: each item goes in front of this same action, which
            // keeps the table's order. In an empty popup it is null and insertAction appends.
            QAction* Before = Popup->actions().isEmpty() ? nullptr : Popup->actions().front();
            for (const TDiffItem& Item : PopupItems) {
                QAction* Made = MakeDiffItem(Window, Popup, QString::fromUtf8(Item.Caption),
                                             QString::fromUtf8(Item.Hint), QString::fromLatin1(Item.Name), Item.Command);
                Made->setProperty("Tag", kDiffItemTag);
                Popup->insertAction(Before, Made);
            }
        }
    }
    // The line text keeps no key of its own: sharing the compare command's key made the key ambiguous,
    // so that it ran neither.
}
