#pragma once
// The three open-tab list dialogs: the choice of a document to compare the current one with, the
// choice of tabs to close (or to keep), and the reordering of the tabs by drag and drop.
#include "mainwindow/PreviewForm.h"
#include "mainwindow/TabListRows.h"

class TMorvaTBXCheckStrGridDiffW;
class TMorvaTBXUnicodeStrGrid;

// Columns of the check lists: 0 check, 1 file name, 2 folder, 3 page handle.
class TDiffWindow : public TPreviewForm {
    Q_OBJECT
public:
    explicit TDiffWindow(TKestMainForm* MainWindow);

    TMorvaTBXCheckStrGridDiffW* MorvaTBXCheckStrGrid1;
    long long FCurrentHandle = -1; // the page of the active editor
    long long FChosenHandle = -1;
    int FStartGuard = 0;
    QString FInstruction;

    void FillList() override;
    void AfterShow() override;
    void Apply() override;
};

class TChoiceAndClose : public TPreviewForm {
    Q_OBJECT
public:
    explicit TChoiceAndClose(TKestMainForm* MainWindow);

    TMorvaTBXCheckStrGridDiffW* MorvaTBXCheckStrGrid1;
    int FMode = kCloseCheckedMode;
    QString FInstruction;
    int FStartGuard = 0;

    void FillList() override;
    void AfterShow() override;
    void Apply() override;
};

// Columns: 0 file name, 1 folder, 2 page handle.
class TSortWindow : public TPreviewForm {
    Q_OBJECT
public:
    explicit TSortWindow(TKestMainForm* MainWindow);

    TMorvaTBXUnicodeStrGrid* MorvaTBXStrGrid1;
    int FDragStartRow = -1;

    void FillList() override;
    void AfterShow() override;
    void Apply() override;
    // The drag of a row: started at the current row, followed over the rows, dropped on a row.
    void StartRowDrag();
    void DragOverRow(int Row);
    void EndRowDrag(int Row);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QPoint FPressAt;
    bool FPressed = false;
};

// The openers of the window's commands. The compare choice is modeless and shown only when the window
// is not busy with a dialog and holds more than one document page; the others are modal.
void ShowCompareChoiceDialog(TKestMainForm& MainWindow);
// Mode 2 closes the checked tabs, mode 3 keeps them.
void ChooseTabsDialog(TKestMainForm& MainWindow, int Mode);
void SortTabsDialog(TKestMainForm& MainWindow);
