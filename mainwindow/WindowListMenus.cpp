/*
 * Fills menus with entries for the tabs of the main window's first tab set and for the floating
 * editor windows. Each entry is a checkable action that carries its tab index or window handle in
 * the "Tag" property; Form decides its check mark and receives the action itself on a click. The
 * mode is captured when the menu is filled and picks the click handler then called.
 */
#include "mainwindow/WindowListMenus.h"

#include "mainwindow/EditorForm.h"
#include "base/menus/ItemCaptions.h"
#include "mainwindow/KestMainForm.h"
#include "mainwindow/WindowFamily.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabSets.h"
#include "base/windows/WindowHandles.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>

namespace {

// Modes other than these two take the plain click handlers. FillEditorWindowMenu tests only for
// the first, so there mode 2 picks the same handler as mode 0.
constexpr int kFromOtherWindow = 1;
constexpr int kAllTabsMenu = 2;

} // namespace

void FillTabListMenu(TTabEditorBasicForm& Form, QMenu& Menu, int Mode, bool ForFirstSet) {
    auto* Main = qobject_cast<TKestMainForm*>(GetMainForm());
    if (!Main)
        return;
    const QTabWidget* Tabs = Main->FFirstTab;
    for (int Index = 0; Index < Tabs->count(); ++Index) {
        auto* Page = qobject_cast<TTBXMorvaDragPanel*>(Tabs->widget(Index));
        // A tab whose widget is not a drag panel is listed by its tab text, without a modified
        // mark and with an empty hint.
        QString Caption = Page ? Page->GetCaptionText() : Tabs->tabText(Index);
        if (Page && Page->IsModified())
            Caption += QStringLiteral("(更新)");
        QAction* Item = Menu.addAction(Tabs->tabIcon(Index), QString());
        SetItemCaptionAndHint(*Item, Caption, Page ? Page->GetFullName() : QString());
        Item->setProperty("Tag", Index);
        Item->setCheckable(true);
        // The all-tabs menus check the tab current in their set; the window lists the first set's
        // current tab, which no tab of a floating window is.
        if (Mode == kAllTabsMenu)
            Form.CheckTabSetItem(Item, ForFirstSet);
        else
            Form.CheckFirstSetTabItem(Item);
        // Within the lambda Form is the guarded pointer, not the reference parameter. Item can
        // stay a raw pointer because the lambda runs only on that action's own signal.
        QObject::connect(Item, &QAction::triggered, &Form, [Form = QPointer<TTabEditorBasicForm>(&Form), Item, Mode,
                                                            ForFirstSet] {
            if (!Form)
                return;
            if (Mode == kAllTabsMenu)
                ForFirstSet ? Form->FirstSetTabMenuClick(Item) : Form->SecondSetTabMenuClick(Item);
            else if (Mode == kFromOtherWindow)
                Form->OpenedListClickFromOther(Item);
            else
                Form->OpenedListClick(Item);
        });
    }
}

void FillEditorWindowMenu(TTabEditorBasicForm& Form, QMenu& Menu, int Mode) {
    Menu.addSeparator();
    int Number = 0;
    for (TEditorForm* Floating : FloatingEditorForms()) {
        const QString Caption = Floating->windowTitle();
        QAction* Item = Menu.addAction(QString());
        SetItemCaptionAndHint(*Item, QFileInfo(Caption).fileName(), Caption);
        // Numbers start at 1 in the order of the list, so a menu named "M" gets "MmnuFloat1", then
        // "MmnuFloat2".
        Item->setObjectName(Menu.objectName() + QStringLiteral("mnuFloat") + QString::number(++Number));
        Item->setData(static_cast<qlonglong>(WindowHandleOf(Floating)));
        Item->setProperty("Tag", Item->data());
        Item->setCheckable(true);
        Form.CheckWindowListItem(Item);
        // This has to follow CheckWindowListItem, because it passes on the check state set there.
        Form.AddWindowMenuForm(Floating, &Menu, Mode, Item->isChecked() ? 1 : 0);
        QObject::connect(Item, &QAction::triggered, &Form, [Form = QPointer<TTabEditorBasicForm>(&Form), Item, Mode] {
            if (!Form)
                return;
            if (Mode == kFromOtherWindow)
                Form->WindowListClickFromOther(Item);
            else
                Form->WindowListClick(Item);
        });
    }
    // Without floating windows the two separators are neighbours, and a QMenu collapses such a
    // pair by default.
    Menu.addSeparator();
}
