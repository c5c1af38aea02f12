/*
 * Works on the set of top-level windows formed by the main window and the editor windows.
 * FamilyWindows filters Qt's top-level widgets afresh on each call, so no list has to be kept up
 * to date when windows come and go. Showing, hiding and the document queries all walk that list,
 * the queries going on to the page editors of each window.
 */
#include "mainwindow/WindowFamily.h"

#include "base/windows/FormGuards.h"
#include "base/menus/ItemCaptions.h"
#include "base/hooks/NeighbourServices.h"
#include "base/forms/OwnedForm.h"
#include "base/windows/WindowFront.h"
#include "mainwindow/PageKinds.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "mainwindow/TaskTray.h"

#include <QAction>
#include <QApplication>

namespace {

// The top-level windows of the family in the application's order.
QList<QWidget*> FamilyWindows() {
    QList<QWidget*> Forms;
    for (QWidget* Form : QApplication::topLevelWidgets())
        if (IsMainFamilyWindow(Form))
            Forms.append(Form);
    return Forms;
}

} // namespace

QWidget* GetMainForm() { return MainWindowForm; }

TMainEditShortcuts CopyEditShortcuts() {
    TMainEditShortcuts Keys;
    auto* Main = qobject_cast<TTabEditorBasicForm*>(GetMainForm());
    if (!Main)
        return Keys;
    // A missing action and an index past the item's last shortcut both give an empty key sequence,
    // because value() returns a default there. An item with one shortcut thus leaves its second
    // key empty.
    const auto Key = [Main](const char* MenuItem, int Index) {
        QAction* Item = Main->Action(QString::fromLatin1(MenuItem));
        return Item ? Item->shortcuts().value(Index) : QKeySequence();
    };
    Keys.Cut = Key("EditCut1", 0);
    Keys.Copy = Key("EditCopy1", 0);
    Keys.Paste = Key("EditPaste1", 0);
    Keys.SelectAll = Key("EditSelectAll1", 0);
    Keys.Undo = Key("EditUndo1", 0);
    Keys.Cut2 = Key("EditCut1", 1);
    Keys.Copy2 = Key("EditCopy1", 1);
    Keys.Paste2 = Key("EditPaste1", 1);
    return Keys;
}

bool IsMainFamilyWindow(QWidget* Form) { return Form && (Form == MainWindowForm || AsEditorWindow(Form)); }

bool IsTabbedWindow(QWidget* Form) {
    // A form that is no editor window counts as tabbed here, since only a floating editor window
    // gives false.
    TTabEditorBasicForm* Window = AsEditorWindow(Form);
    return !Window || !Window->IsFloatingWindow();
}

void ShowMainFamilyWindows() {
    for (QWidget* Form : FamilyWindows())
        if (Form->isHidden())
            Form->show();
}

void HideMainFamilyWindows() {
    // The list is kept in a variable because both reverse iterators have to come from the same
    // list.
    const QList<QWidget*> Forms = FamilyWindows();
    for (auto It = Forms.rbegin(); It != Forms.rend(); ++It)
        if ((*It)->isVisible())
            (*It)->hide();
}

void ShowFormRestoringApp(QWidget* Form) {
    if (!Form)
        return;
    Form->show();
    BringWindowToFront(Form, true);
}

bool IsReadyEditorWindow(QWidget* Form) {
    // The attribute tells whether the native window exists without creating it, which asking for
    // winId() would do.
    return AsEditorWindow(Form) && Form->testAttribute(Qt::WA_WState_Created) && !IsFormDestroying(Form) &&
           Form->isVisible();
}

void ActivateEditorWindow(QWidget* Form) {
    if (!Form)
        return;
    // The hidden windows are shown before Form is brought forward, so that Form ends up in front
    // of them.
    if (Form == MainWindowForm) {
        RemoveTrayIcon();
        ShowMainFamilyWindows();
    }
    ShowFormRestoringApp(Form);
}

QAction* CreateMenuItem(QWidget& Form, const QString& Caption, const QString& Hint) {
    auto* Item = new QAction(&Form);
    SetItemCaptionAndHint(*Item, Caption, Hint);
    return Item;
}

bool HasSeveralDocuments() {
    int Count = 0;
    for (QWidget* Form : FamilyWindows())
        for (TMorvaEditorSP* Editor : AsEditorWindow(Form)->PageEditors())
            Count += IsDummyEditor(Editor) ? 0 : 1;
    return Count > 1;
}

QList<TMorvaEditorSP*> ModifiedDocuments() {
    QList<TMorvaEditorSP*> Modified;
    for (QWidget* Form : FamilyWindows())
        for (TMorvaEditorSP* Editor : AsEditorWindow(Form)->PageEditors())
            if (IsEditorModified(Editor))
                Modified.append(Editor);
    return Modified;
}

bool HasModifiedDocument() { return !ModifiedDocuments().isEmpty(); }
