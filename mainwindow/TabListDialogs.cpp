/*
 * Fills, shows and carries out three dialogs over the pages of the main window's first tab set:
 * choosing a page to compare, choosing pages to close or keep, and sorting tabs by dragging rows.
 * Each FillList writes a header in row 0 and one row per listed page, with the page's window
 * handle as text in the last column. Apply reads those handles back, so the dialogs here keep no
 * page pointers between filling and applying. Comparing runs directly from Apply, while closing
 * and sorting post their result to the main window.
 */
#include "mainwindow/TabListDialogs.h"

#include "base/forms/DialogColors.h"
#include "mainwindow/DocumentSave.h"
#include "base/controls/FlatButtons.h"
#include "platform/Guarded.h"
#include "mainwindow/KestMainForm.h"
#include "mainwindow/KestrinTeBasicForm.h"
#include "mainwindow/PageKinds.h"
#include "editor/MorvaEditorsGeneral.h"
#include "platform/MessageNumbers.h"
#include "base/grids/MorvaUnicodeCheckStrGrid.h"
#include "base/grids/MorvaUnicodeStrGrid.h"
#include "platform/ScreenCursors.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TBXMorvaEditorPanel.h"
#include "mainwindow/TabSets.h"
#include "base/controls/ToolCaptions.h"
#include "base/system/UnicodeFiles.h"
#include "base/windows/WindowHandles.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

#include <memory>

namespace {

// Instructions of the close-by-choice dialog.
QString SelectAndCloseText() { return QStringLiteral("選択して閉じる"); }
QString SelectAndKeepText() { return QStringLiteral("選択して残す"); }


// Written in decimal, so Apply can turn it back with toLongLong or pass it on as text.
QString HandleText(QWidget* Page) { return QString::number(WindowHandleOf(Page)); }

// The pages of the main window's first tab set, in tab order.
QList<TTBXMorvaDragPanel*> FirstSetPages(TKestMainForm* Main) {
    QList<TTBXMorvaDragPanel*> Pages;
    if (!Main)
        return Pages;
    // A widget that is not a TTBXMorvaDragPanel is skipped, so a position in the result can differ
    // from the tab index.
    for (int Index = 0; Index < Main->FFirstTab->count(); ++Index)
        if (auto* Page = qobject_cast<TTBXMorvaDragPanel*>(Main->FFirstTab->widget(Index)))
            Pages << Page;
    return Pages;
}

// Holds the grid's redraw lock and the hourglass while a list is filled.
class TListFill {
public:
    explicit TListFill(TStringGridCore* Grid) : FGrid(Grid) { FGrid->LockRedraw(); }
    ~TListFill() { FGrid->UnlockRedraw(); }
    // A copy would unlock the grid's redraw a second time.
    TListFill(const TListFill&) = delete;
    TListFill& operator=(const TListFill&) = delete;

private:
    // As a member it is built before the constructor body locks the grid and destroyed after the
    // destructor body unlocks it, so the hourglass covers the whole locked time.
    TWaitCursor FWait;
    TStringGridCore* FGrid;
};

// Leaves only the header, so an empty list has a RowCount() of 1 and data rows start at 1.
void StartList(TStringGridCore* Grid, int Columns, const QString& Header) {
    Grid->ClearCells();
    Grid->SetColCount(Columns);
    Grid->SetRowCount(1);
    Grid->SetCommaRow(0, Header);
}

void AddRow(TStringGridCore* Grid, const QStringList& Texts) {
    // With only the header present the count goes from 1 to 2, and the texts land in row 1.
    Grid->SetRowCount(Grid->RowCount() + 1);
    Grid->SetRowTexts(Grid->RowCount() - 1, Texts);
}

TMorvaTBXCheckStrGridDiffW* NewCheckGrid(QWidget* Parent) {
    auto* Grid = new TMorvaTBXCheckStrGridDiffW(Parent);
    Grid->setObjectName(QStringLiteral("MorvaTBXCheckStrGrid1"));
    return Grid;
}

void ApplyPreviewColours(TPreviewForm& Dialog, TMorvaUnicodeStrGrid& Grid) {
    Dialog.SetupPreview();
    ApplyUnicodeGridColors(Grid, true);
}

} // namespace

// ---- compare choice ----------------------------------------------------------------------------------

TDiffWindow::TDiffWindow(TKestMainForm* MainWindow) : TPreviewForm(MainWindow) {
    setObjectName(QStringLiteral("DiffWindow"));
    MorvaTBXCheckStrGrid1 = NewCheckGrid(this);
    // The numbers match the columns FillList writes: 3 for the handle, 1 for the name and 2 for
    // the folder.
    SetListGrid(MorvaTBXCheckStrGrid1, 3, 1, 2);
}

void TDiffWindow::FillList() {
    TListFill Fill(MorvaTBXCheckStrGrid1);
    StartList(MorvaTBXCheckStrGrid1, 4, QStringLiteral(",ファイル名,ファイルパス"));
    TKestMainForm* Main = MainWindow();
    TMorvaEditorSP* Active = Main ? Main->GetActiveEditor() : nullptr;
    if (Active) {
        TTBXMorvaDragPanel* Current = Main->FTabSets->GetEditorDragPanel(Active);
        // The list holds first-set pages, so an active editor in the second set is represented by
        // its paired page. Without a pair the handle becomes -1, and Apply refuses to compare.
        if (Current && TTabSets::IsInSecondTabSet(Current))
            Current = Main->FTabSets->FindPairedPanel(Current);
        FCurrentHandle = Current ? WindowHandleOf(Current) : -1;
        TMorvaEditorSP* CurrentEditor = Current ? Current->GetMainEditor() : nullptr;
        for (TTBXMorvaDragPanel* Page : FirstSetPages(Main)) {
            TMorvaEditorSP* Editor = Page->GetMainEditor();
            // Leaves out pages that cannot be the other side: those of another panel class or
            // without an editor, compare editors and the current document itself.
            if (!qobject_cast<TTBXMorvaEditorPanel*>(Page) || !Editor || IsDiffEditor(Editor) ||
                Editor == CurrentEditor)
                continue;
            const QString FileName = Page->GetPageFileName();
            AddRow(MorvaTBXCheckStrGrid1, {QStringLiteral("0"), ExtractFileNameW(GetDocumentName(Editor)),
                                           ExtractFilePathW(FileName), HandleText(Page)});
        }
    }
    if (!FInstruction.isEmpty())
        TBXMorvaToolLeftCaption1->SetCaption(FInstruction);
    FinishList();
}

void TDiffWindow::AfterShow() {
    if (CanUpdatePreview()) {
        setEnabled(false);
        // Apply can end in close(), after which the dialog may be gone. The pointer is then null,
        // and no member may be touched.
        QPointer<TDiffWindow> Self(this);
        // Two rows are the header and a single candidate, so it is ticked and the comparison
        // starts without asking.
        if (MorvaTBXCheckStrGrid1->RowCount() == 2) {
            MorvaTBXCheckStrGrid1->SetCells(0, 1, QStringLiteral("1"));
            if (CanUpdatePreview()) // the start's work, while the form and its button are disabled
                RunGuarded([this] { Apply(); });
            if (!Self)
                return;
        } else {
            // Must come before setFocus, because Qt gives no focus to a disabled widget.
            setEnabled(true);
            if (MorvaTBXCheckStrGrid1->RowCount() > 1) {
                MorvaTBXCheckStrGrid1->setFocus();
                MorvaTBXCheckStrGrid1->SetRow(1);
            }
        }
    }
    ApplyPreviewColours(*this, *MorvaTBXCheckStrGrid1);
    setEnabled(true);
}

void TDiffWindow::Apply() {
    LabelMsg->clear();
    FChosenHandle = -1;
    // A repeated start stops here while the guard is set, with the message and the chosen handle
    // already reset.
    if (FStartGuard >= 1)
        return;
    FStartGuard = 1;
    int Checked = 0;
    // Only the first ticked row supplies the handle, but all are counted: with rows 2 and 4
    // ticked, row 2's handle is stored, Checked is 2 and the choice is refused below.
    for (int Row = 1; Row < MorvaTBXCheckStrGrid1->RowCount(); ++Row)
        if (MorvaTBXCheckStrGrid1->IsChecked(Row) && ++Checked == 1)
            FChosenHandle = MorvaTBXCheckStrGrid1->Cells(3, Row).toLongLong();
    if (Checked == 0 || Checked > 1 || FCurrentHandle == -1) {
        LabelMsg->setText(Checked == 0 ? QStringLiteral("比較元ファイルを選択してください")
                                       : QStringLiteral("比較元ファイルを1つ選択してください"));
        // Released so that the user can correct the ticks and start again.
        FStartGuard = 0;
        return;
    }
    TTBXMorvaDragPanel* Chosen = FindPageByHandle(QString::number(FChosenHandle));
    TTBXMorvaDragPanel* Current = FindPageByHandle(QString::number(FCurrentHandle));
    TMorvaEditorSP* ChosenEditor = Chosen ? Chosen->GetMainEditor() : nullptr;
    TMorvaEditorSP* CurrentEditor = Current ? Current->GetMainEditor() : nullptr;
    // The handles date from when the list was filled, so both pages and their editors are looked
    // up afresh and checked before use.
    if (!ChosenEditor || !CurrentEditor) {
        LabelMsg->setText(QStringLiteral("対象のエディタが見つかりません。"));
        return; // the guard stays: further starts do nothing until the dialog is closed
    }
    if (IsEditorBusy(ChosenEditor) || IsEditorBusy(CurrentEditor)) {
        LabelMsg->setText(QStringLiteral("ファイル読み込み中です。"));
        return;
    }
    // After a std::exception the dialog closes just as after a success. The wait cursor belongs to
    // the try block, so it ends before close().
    try {
        TWaitCursor Wait;
        MainWindow()->CompareDocuments(FChosenHandle, FCurrentHandle);
    } catch (const std::exception&) {
    }
    close();
}

// ---- choose and close --------------------------------------------------------------------------------

TChoiceAndClose::TChoiceAndClose(TKestMainForm* MainWindow) : TPreviewForm(MainWindow) {
    setObjectName(QStringLiteral("ChoiceAndClose"));
    MorvaTBXCheckStrGrid1 = NewCheckGrid(this);
    SetListGrid(MorvaTBXCheckStrGrid1, 3, 1, 2);
}

void TChoiceAndClose::FillList() {
    {
        // The inner block ends the redraw lock and the hourglass before the message is posted.
        TListFill Fill(MorvaTBXCheckStrGrid1);
        if (!FInstruction.isEmpty()) {
            TBXMorvaToolLeftCaption1->SetCaption(FInstruction);
            setWindowTitle(FInstruction);
        }
        CoolFlatButton1->setText(FMode == kCloseCheckedMode ? QStringLiteral("閉じる") : QStringLiteral("残す"));
        StartList(MorvaTBXCheckStrGrid1, 4, QStringLiteral(",ファイル名,ファイルパス"));
        for (TTBXMorvaDragPanel* Page : FirstSetPages(MainWindow())) {
            QString Name, Folder;
            DescribePage(Page, Name, Folder);
            AddRow(MorvaTBXCheckStrGrid1, {QStringLiteral("0"), ExtractFileNameW(Name), Folder, HandleText(Page)});
        }
        FinishList();
    }
    // Posted rather than called, so the colouring does not run inside the fill.
    PostMessage(this, WM_AFTERSHOW);
}

void TChoiceAndClose::AfterShow() {
    if (!CanUpdatePreview())
        return;
    setEnabled(false);
    ApplyPreviewColours(*this, *MorvaTBXCheckStrGrid1);
    setEnabled(true);
}

// Closes no tab itself: it hands the handles to the main window in a posted message and then
// closes the dialog.
void TChoiceAndClose::Apply() {
    LabelMsg->clear();
    // The guard is not reset in this method, so a second press before the dialog is gone sends no
    // second request.
    if (FStartGuard > 0)
        return;
    FStartGuard = 1;
    RunGuarded([this] {
        std::vector<TChosenRow> Rows;
        // Unticked rows are passed on too, because in keep mode they are the ones to close: with
        // A, B and C listed and B ticked, close mode means B, keep mode A and C.
        for (int Row = 1; Row < MorvaTBXCheckStrGrid1->RowCount(); ++Row)
            Rows.push_back({MorvaTBXCheckStrGrid1->IsChecked(Row), MorvaTBXCheckStrGrid1->Cells(3, Row)});
        auto Chosen = std::make_unique<TChosenPages>();
        Chosen->Handles = HandlesToClose(Rows, FMode);
        // The message takes over ownership of the list, so Chosen is empty afterwards.
        PostMessage(MainWindow(), WM_CLOSECHOSENPAGES, 0, 0, std::move(Chosen));
    });
    close();
}

// ---- sort ----------------------------------------------------------------------------------------------

TSortWindow::TSortWindow(TKestMainForm* MainWindow) : TPreviewForm(MainWindow) {
    setObjectName(QStringLiteral("SortWindow"));
    MorvaTBXStrGrid1 = new TMorvaTBXUnicodeStrGrid(this);
    MorvaTBXStrGrid1->setObjectName(QStringLiteral("MorvaTBXStrGrid1"));
    // There is no check column here, so handle, name and folder each sit one column further left
    // than in the other two dialogs.
    SetListGrid(MorvaTBXStrGrid1, 2, 0, 1);
    // Mouse events of a scroll area arrive at its viewport, so a filter on the grid itself would
    // miss them.
    MorvaTBXStrGrid1->viewport()->installEventFilter(this);
}

void TSortWindow::FillList() {
    {
        TListFill Fill(MorvaTBXStrGrid1);
        StartList(MorvaTBXStrGrid1, 3, QStringLiteral("ファイル名,ファイルパス"));
        for (TTBXMorvaDragPanel* Page : FirstSetPages(MainWindow())) {
            QString Name, Folder;
            DescribePage(Page, Name, Folder);
            AddRow(MorvaTBXStrGrid1, {Name, Folder, HandleText(Page)});
        }
        FinishList();
    }
    PostMessage(this, WM_AFTERSHOW);
}

void TSortWindow::AfterShow() {
    if (CanUpdatePreview())
        RunGuarded([this] { ApplyPreviewColours(*this, *MorvaTBXStrGrid1); });
}

void TSortWindow::Apply() {
    RunGuarded([this] {
        auto Order = std::make_unique<TTabOrder>();
        // The row order is the result: if C was dragged above A and B, the handles are sent as C,
        // A, B.
        for (int Row = 1; Row < MorvaTBXStrGrid1->RowCount(); ++Row)
            Order->Handles << MorvaTBXStrGrid1->Cells(2, Row);
        PostMessage(MainWindow(), WM_APPLYTABORDER, 0, 0, std::move(Order));
    });
    close();
}

// The grid's current row is the one that will move; -1 in FDragStartRow means that no drag is
// running.
void TSortWindow::StartRowDrag() { FDragStartRow = MorvaTBXStrGrid1->Row(); }

void TSortWindow::DragOverRow(int Row) {
    if (Row >= MorvaTBXStrGrid1->FixedRows() && Row >= 1 && Row < MorvaTBXStrGrid1->RowCount() &&
        Row <= MorvaTBXStrGrid1->Row())
        MorvaTBXStrGrid1->SetRow(Row);
}

// Ends the drag on either path by setting FDragStartRow back to -1. A release on the header or
// outside the rows moves nothing, and neither does a negative target from SortDropRow.
void TSortWindow::EndRowDrag(int Row) {
    const int Target = SortDropRow(FDragStartRow, Row, MorvaTBXStrGrid1->RowCount());
    if (Row < 1 || Row >= MorvaTBXStrGrid1->RowCount()) {
        FDragStartRow = -1;
        return;
    }
    if (Target >= 0)
        MorvaTBXStrGrid1->MoveRow(FDragStartRow, Target);
    FDragStartRow = -1;
}

// Only watches the viewport's mouse events: the false at the end lets the grid handle them as
// well, so its own row selection keeps working.
bool TSortWindow::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != MorvaTBXStrGrid1->viewport())
        return TPreviewForm::eventFilter(Watched, Event);
    const auto RowAt = [this](const QPoint& At) {
        int Col = -1, Row = -1;
        MorvaTBXStrGrid1->MouseToCell(At, Col, Row);
        return Row;
    };
    RunGuarded([&] {
        switch (Event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* Mouse = static_cast<QMouseEvent*>(Event);
            FPressed = Mouse->button() == Qt::LeftButton;
            FPressAt = Mouse->position().toPoint();
            FDragStartRow = -1;
            break;
        }
        case QEvent::MouseMove: {
            const QPoint At = static_cast<QMouseEvent*>(Event)->position().toPoint();
            // A small jerk during a click is no drag: with a start distance of 10, moving 4 across
            // and 5 down gives 9 and is ignored, while 5 and 5 starts one. Later moves go to
            // DragOverRow.
            if (FPressed && FDragStartRow < 0 &&
                (At - FPressAt).manhattanLength() >= QApplication::startDragDistance())
                StartRowDrag();
            else if (FDragStartRow >= 0)
                DragOverRow(RowAt(At));
            break;
        }
        case QEvent::MouseButtonRelease:
            if (FDragStartRow >= 0)
                EndRowDrag(RowAt(static_cast<QMouseEvent*>(Event)->position().toPoint()));
            FPressed = false;
            break;
        default:
            break;
        }
    });
    return false;
}

// ---- openers -------------------------------------------------------------------------------------------

void ShowCompareChoiceDialog(TKestMainForm& MainWindow) {
    // Does nothing while another dialog is open or when there are too few pages to compare.
    if (MainWindow.IsDialogOpen() || !MainWindow.HasSeveralPages())
        return;
    auto* Dialog = new TDiffWindow(&MainWindow);
    Dialog->setWindowTitle(QStringLiteral("比較ファイル選択"));
    Dialog->show();
}

void ChooseTabsDialog(TKestMainForm& MainWindow, int Mode) {
    auto* Dialog = new TChoiceAndClose(&MainWindow);
    // Mode and instruction must be set before exec(), because FillList takes the button text,
    // caption and window title from them.
    Dialog->FMode = Mode;
    Dialog->FInstruction = Mode == kCloseCheckedMode ? SelectAndCloseText() : SelectAndKeepText();
    Dialog->exec();
}

// Unlike the compare dialog, which is opened with show(), this one blocks its caller in exec()
// until it is closed.
void SortTabsDialog(TKestMainForm& MainWindow) {
    auto* Dialog = new TSortWindow(&MainWindow);
    Dialog->setWindowTitle(QStringLiteral("タブ並び替え"));
    Dialog->TBXMorvaToolLeftCaption1->SetCaption(QStringLiteral("Drag&&Dropで並び替えします"));
    Dialog->exec();
}
