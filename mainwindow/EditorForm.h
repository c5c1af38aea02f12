#pragma once
// The floating editor window: a window of its own that holds one page taken out of the main window's
// tab sets. It has the main window's menus, toolbars and commands; its hooks make every command act
// on its one page. Closing it does not close the document: the page goes back into the main window
// as the last tab of the first set, with the modified mark, lock and colour its tab had.
#include "mainwindow/KestBasicForm.h"

#include <QPointer>

#include <functional>

class TKestMainForm;
class TTBXMorvaDragPanel;

class TEditorForm : public TKestBasicForm {
    Q_OBJECT
public:
    explicit TEditorForm(TKestMainForm& Main);
    ~TEditorForm() override;

    // The page the window holds; set once the page has moved in.
    TTBXMorvaDragPanel* Page() const { return FPage; }
    void SetPage(TTBXMorvaDragPanel* Page) { FPage = Page; }
    TKestMainForm* MainForm() const { return FMain; }

    // The tab state the page had in the main window, given back to its tab when it returns.
    void RememberTabState(bool Locked, int Color);

    // Runs just before the page moves back into the main window; a throw makes the move fail.
    // Replaceable for tests.
    std::function<void()> BeforePageReturns;

    // Moves the page back into the main window; false when the move failed and the page stays here.
    bool ReturnPage();

    // ---- hooks --------------------------------------------------------------------------------
    void ApplyToolbarCustomization() override;
    void DocumentLoaded() override;
    // The caption follows the page's document also after a save under a new name.
    void UpdatePageCaption(TMorvaEditorSP* Editor) override;
    TImageList* GetImageList() override;
    bool IsFloatingWindow() override;
    void AdjustCreateParams() override;
    void FormCreateSecond() override;
    void UpdateFileActions() override;
    QWidget* GetPage(QTabWidget* TabSet, int Index) override;
    void CheckFirstSetTabItem(QAction* Item) override;
    TMorvaEditorSP* GetActiveEditor() override;
    void CheckWindowListItem(QAction* Item) override;
    void OpenedListClick(QAction* Item) override;
    bool HandleSysCommand(unsigned Command) override;
    void WindowShadeChanged() override;
    // Saving every document is the main window's: it also reaches this window's page.
    void SaveAll() override;

    // The close: the page goes back first; when it cannot, the window stays open with it.
    void FormClose(QCloseEvent* Event);
    // The returned page's tab, and its partner's, take the saved modified mark, lock and colour.
    void FormDestroy();

protected:
    void closeEvent(QCloseEvent* Event) override;
    // Activation orders the window list; a caption double click with Ctrl rolls the window up.
    void changeEvent(QEvent* Event) override;

private:
    QPointer<TKestMainForm> FMain;
    QPointer<TTBXMorvaDragPanel> FPage;
    bool FSavedModified = false;
    bool FSavedLock = false;
    int FSavedColor;
    bool FDestroyed = false;
};

// The floating windows on the screen, the most recently active first (standing for the screen's
// order, which a program cannot read here).
QList<TEditorForm*> FloatingEditorForms();
// The pages and editors the floating windows hold, in the same order.
QList<TTBXMorvaDragPanel*> FloatingPages();
QList<TMorvaEditorSP*> FloatingPageEditors();
