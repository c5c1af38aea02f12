/*
 * Adapts the inherited form to this program once its commands exist: it numbers the images of some
 * actions and takes unwanted items out of two submenus. The base step runs first, since the
 * actions are looked up by name, and names not found are passed over.
 */
#include "mainwindow/KestBasicForm.h"

#include <QAction>
#include <QMenu>

TKestBasicForm::TKestBasicForm(QWidget* Parent) : TKestrinTeBasicOLEForm(Parent) {}

void TKestBasicForm::FormCreateSecond() {
    TKestrinTeBasicOLEForm::FormCreateSecond();
    const std::pair<const char*, int> Images[] = {{"ActionFileBytes", 108}, {"ActionSearchALL", 110},
                                                  {"ActionExecMacros", 111}, {"ActionWordCount", 112},
                                                  {"ActionIntoTaskTray", 115}, {"ActionVirticalLine", 116}};
    for (const auto& [Name, Index] : Images)
        if (QAction* Item = Action(QString::fromLatin1(Name)))
            Item->setProperty("ImageIndex", Index);
    RemoveUnusedMenuItems();
}

void TKestBasicForm::RefreshPopupActions() {
    TKestrinTeBasicOLEForm::RefreshPopupActions();
    RefreshEditActionsForPopup(*this);
}

// A free function, so it reaches the form through its public RefreshActions().
void RefreshEditActionsForPopup(TTabEditorBasicForm& Form) { Form.RefreshActions(); }

void TKestBasicForm::RemoveUnusedMenuItems() {
    RemoveMenuItem(this, QStringLiteral("SpTBXSubmenuItemOthers"), QStringLiteral("SpTBXItemSyntaxSelect"));
    RemoveMenuItem(this, QStringLiteral("mnuClipbrdSP"), QStringLiteral("mnuConcatiGyoEndP"));
}

void RemoveMenuItem(QWidget* Form, const QString& MenuName, const QString& ItemName) {
    QMenu* Menu = Form->findChild<QMenu*>(MenuName);
    if (!Menu)
        return;
    // actions() returns a copy of the list, so removing inside the loop is fine. The action leaves
    // this menu but is not deleted.
    for (QAction* Item : Menu->actions())
        if (Item->objectName() == ItemName)
            Menu->removeAction(Item);
}
