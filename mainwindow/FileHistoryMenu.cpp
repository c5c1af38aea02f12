/*
 * Builds the menu of recent files afresh or onto what it holds, and opens the file that a chosen
 * item carries in its tooltip.
 */
#include "mainwindow/FileHistoryMenu.h"

#include "base/hooks/PrefsStandIns.h"
#include "mainwindow/RuntimeSubmenus.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "services/CustomShortcuts.h"

#include <QAction>
#include <QMenu>

void BuildFileHistoryMenu(TTabEditorBasicForm* Form, bool Keep) {
    auto* History = Form->findChild<QMenu*>(QStringLiteral("mnuHistory"));
    if (!History)
        return;
    // With Keep the new items are added after those already there.
    if (!Keep)
        History->clear();
    if (const TGlobalLists* Lists = GlobalLists())
        AddListMenuItems(*Form, *History, Lists->RecentFiles, true, -1, likOpenFile, 0, 103);
    History->addSeparator();
    QAction* Clear = History->addAction(QStringLiteral("ファイル履歴のクリア(&C)"));
    Clear->setObjectName(QStringLiteral("ClearFileHistory1"));
    Clear->setProperty("ImageIndex", 109);
    // The lists are fetched again on the click, since they may be gone by then; nothing is cleared
    // without the user's consent.
    QObject::connect(Clear, &QAction::triggered, Form, [Form] {
        if (TGlobalLists* Lists = GlobalLists(); Lists && AskClearHistory(*Form, QStringLiteral("ファイル履歴")))
            Lists->RecentFiles.Clear();
    });
    // Comes last, so the clear item is covered too.
    ApplyCustomShortcuts(*History);
}

void OpenFromHistoryItem(TTabEditorBasicForm* Form, QAction* Item) {
    if (Form && Item && !Item->toolTip().isEmpty())
        Form->OpenChosenFile(Item->toolTip());
}
