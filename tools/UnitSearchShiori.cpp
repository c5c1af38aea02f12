/*
 * Lists the marked lines of one editor and turns a chosen row back into a jump.
 * CollectBookmarkRows reads the marks, FillList copies the result into the grid when the form is
 * created, and marks changed later do not alter the rows. A click previews the row; a double click
 * or Enter posts a message to the owner window, which is left to do the moving. Line numbers are
 * 1-based in the grid and 0-based in ListLineOfRow and ListLinesText, and these must keep counting
 * a compare pane's real rows alike. The editor may vanish while the form is open, so its pointer
 * is tested before use.
 */
#include "tools/UnitSearchShiori.h"

#include "base/forms/DialogColors.h"
#include "base/messages/BookmarkListTexts.h"
#include "base/grids/GridColumnFit.h"
#include "editor/LineRangeText.h"
#include "services/PreviewEditors.h"
#include "encoding/EncodingCodes.h"
#include "base/forms/GyoInfo.h"
#include "platform/Guarded.h"
#include "editor/MorvaEditorExGrep.h"
#include "editor/MorvaEditorSP.h"
#include "tools/MorvaEditorSPQuDiff.h"
#include "base/grids/MorvaStrGrid.h"
#include "settings/PrefsVariables.h"
#include "platform/MessageNumbers.h"
#include "tools/UnitSearchAll.h"
#include "base/windows/WindowHandles.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

// An ordinary editor is walked one line at a time, and a line may span several rows: each of its
// rows with listed marks gives an entry of its own, under the same number. In a compare pane each
// row is taken alone.
std::vector<TBookmarkListRow> CollectBookmarkRows(TMorvaEditorBase& Editor) {
    std::vector<TBookmarkListRow> Rows;
    TMorvaEditorSPQuDiff* Pane = AsDiffPane(&Editor);
    const int Count = Editor.GetRowCount();
    int Line = 0; // lines before the row, as the list numbers them
    for (int Row = 0; Row < Count;) {
        const int Last = Pane ? Row : Editor.LastRowOfLine(Row);
        // A marked filler row is listed with empty text under the number of the real line above
        // it, or under 1 when there is none. Marked rows real, filler, real are thus numbered 1,
        // 1, 2.
        const bool Real = !Pane || Pane->IsRealRow(Row);
        for (int Part = Row; Part <= Last; ++Part) {
            const unsigned Marks = Editor.GetRowMarks(Part);
            if (Marks != 0 && IsListedMarkSet(Marks))
                Rows.push_back({BookmarkNumberText(Marks), Real ? Line + 1 : std::max(Line, 1),
                                Real ? ListLineText(Editor.LineTextOfRow(Part)) : std::string()});
        }
        if (Real)
            ++Line;
        Row = Last + 1;
    }
    return Rows;
}

// In a compare pane this counts the real rows up to and including Row, so a filler row yields the
// real line above it. Fillers at the very top would give -1 and are raised to 0, which matches the
// number 1 they get in CollectBookmarkRows.
int ListLineOfRow(TMorvaEditorBase& Editor, int Row) {
    if (TMorvaEditorSPQuDiff* Pane = AsDiffPane(&Editor)) {
        int Line = -1;
        for (int Each = 0; Each <= Row && Each < Pane->GetRowCount(); ++Each)
            Line += Pane->IsRealRow(Each) ? 1 : 0;
        return std::max(Line, 0);
    }
    return Editor.RowToLine(Row);
}

std::string ListLinesText(TMorvaEditorBase& Editor, int First, int Last) {
    std::string Text;
    if (TMorvaEditorSPQuDiff* Pane = AsDiffPane(&Editor)) {
        const std::vector<std::string> Lines = Pane->RealLines();
        for (int Line = std::max(First, 0); Line <= Last && Line < int(Lines.size()); ++Line)
            Text += Lines[std::size_t(Line)] + "\r\n";
        return Text;
    }
    int Count = 0;
    return GetLinesText(&Editor, First, Last, 0, Count);
}

TFormSearchShiori::TFormSearchShiori(TPinlBasicForm* OwnerForm, TMorvaEditorSP* Editor)
    : TFormOwnedForm(OwnerForm, OwnerForm, false), Editor(Editor) {
    setObjectName(QStringLiteral("FormSearchShiori"));
    setWindowTitle(QStringLiteral("しおり一覧"));
    StringGrid1 = new TMorvaTBXStrGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->SetRowSelect(true);
    JMEMO = new TMorvaEditorExGrep(this);
    JMEMO->setObjectName(QStringLiteral("JMEMO"));
    JMEMO->SetReadOnly(true);
    ChkFGrepClose = new QCheckBox(QStringLiteral("毎回閉じる"), this);
    ChkFGrepClose->setObjectName(QStringLiteral("ChkFGrepClose"));
    auto* Split = new QSplitter(Qt::Vertical, this);
    Split->addWidget(StringGrid1);
    Split->addWidget(JMEMO);
    Split->setStretchFactor(0, 3);
    Split->setStretchFactor(1, 1);
    auto* Status = new QStatusBar(this);
    Status->addWidget(ChkFGrepClose);
    auto* Whole = new QVBoxLayout(this);
    Whole->setContentsMargins(4, 4, 4, 0);
    Whole->addWidget(Split, 1);
    Whole->addWidget(Status);
    resize(560, 420);
    connect(StringGrid1, &TStringGridCore::CellClicked, this,
            [this](int Row, int) { RunGuarded([this, Row] { ShowRowPreview(Row); }); });
    // ChooseRow catches its own exceptions, so unlike the preview it is not wrapped in RunGuarded.
    connect(StringGrid1, &TStringGridCore::CellDoubleClicked, this, [this](int, int) { ChooseRow(); });
    StringGrid1->installEventFilter(this);
}

TFormSearchShiori::~TFormSearchShiori() = default;

void TFormSearchShiori::FormCreated() {
    TFormOwnedForm::FormCreated();
    ChkFGrepClose->setChecked(Prefs.FGrepClose);
    RunGuarded([this] {
        SetupViewerEditor(JMEMO);
        ApplyTBXGridColors(*StringGrid1, true);
    });
    JMEMO->SetText(std::string());
    // Guarded apart from the colouring above, so that a failure there still leaves the list
    // filled.
    RunGuarded([this] { FillList(); });
    StringGrid1->setFocus();
}

// Row 0 is an ordinary row that serves as the header, which is why the row handlers reject rows
// below 1. With the document gone, the header stays alone.
void TFormSearchShiori::FillList() {
    StringGrid1->SetFixedRows(0);
    StringGrid1->SetColCount(3);
    StringGrid1->SetRowCount(1);
    StringGrid1->ClearCells();
    StringGrid1->SetCommaRow(0, QStringLiteral("No,行"));
    if (!Editor)
        return;
    const std::vector<TBookmarkListRow> Rows = CollectBookmarkRows(*Editor);
    StringGrid1->SetRowCount(1 + int(Rows.size()));
    for (int Index = 0; Index < int(Rows.size()); ++Index) {
        const TBookmarkListRow& Row = Rows[std::size_t(Index)];
        StringGrid1->SetCells(0, Index + 1, Row.Bookmark);
        StringGrid1->SetCells(1, Index + 1, QString::number(Row.Line));
        StringGrid1->SetCells(2, Index + 1, SJISToWide(Row.Text));
    }
    FitGridColumns(StringGrid1);
}

// The preview is emptied first, so a click on the header, a lost document or a bookmark that no
// longer exists leaves it blank.
void TFormSearchShiori::ShowRowPreview(int Row) {
    JMEMO->SetText(std::string());
    if (!Editor || Row < 1 || Row >= StringGrid1->RowCount())
        return;
    int Line = -1;
    bool Number = false;
    const int Bookmark = StringGrid1->Cells(0, Row).toInt(&Number);
    // A bookmark is looked up afresh and so is found where it stands now; a row without one has
    // just the line number noted when the list was filled.
    if (Number) {
        const int Marked = Editor->FindFirstMarkedRow(Bookmark);
        if (Marked >= 0)
            Line = ListLineOfRow(*Editor, Marked);
    } else if (const int Shown = StringGrid1->Cells(1, Row).toInt(); Shown > 0) {
        Line = Shown - 1;
    }
    if (Line < 0)
        return;
    const int First = std::max(Line - 2, 0);
    JMEMO->SetText(ListLinesText(*Editor, First, Line + 2));
    // The bar counts from the real line; its width follows the largest number shown.
    JMEMO->FLineNumberBase = First;
    JMEMO->OwnLineNumbering = true;
    JMEMO->SetTopRow(0);
    JMEMO->SetRowCol(Line - First, 0);
    JMEMO->PutRowMark(Line - First, TMorvaEditorExGrep::kHitLineMark);
    JMEMO->UpdateEditorScrollBars();
    JMEMO->viewport()->update();
}

// An empty first cell means a jump by line, with the number 1-based as shown; a numeric one means
// a jump by bookmark. Anything else returns without closing the form.
void TFormSearchShiori::ChooseRow() {
    try {
        const int Row = StringGrid1->Row();
        if (Row < 1 || Row >= StringGrid1->RowCount() || !Editor || !OwnerForm)
            return;
        bool Number = false;
        const int Bookmark = StringGrid1->Cells(0, Row).toInt(&Number);
        if (StringGrid1->Cells(0, Row).isEmpty()) {
            const int Line = StringGrid1->Cells(1, Row).toInt(&Number);
            if (!Number)
                return;
            PostMessage(OwnerForm, WM_GYOINFO, WindowParam(Editor), 0, std::make_unique<TGyoInfo>(2, Line));
        } else if (Number) {
            PostMessage(OwnerForm, WM_GOTOBOOKMARK, WindowParam(Editor), Bookmark);
        } else {
            return;
        }
        if (ChkFGrepClose->isChecked())
            close();
    } catch (const std::exception&) {
        // The dialog stays open.
    }
}

bool TFormSearchShiori::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == StringGrid1 && Event->type() == QEvent::KeyPress) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        // With the header alone there is nothing to choose, and Enter goes on to the base class.
        if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && StringGrid1->RowCount() > 1) {
            ChooseRow();
            return true;
        }
    }
    return TFormOwnedForm::eventFilter(Watched, Event);
}

TFormSearchShiori* ShowSearchShiori(TPinlBasicForm* Window, TMorvaEditorSP* Editor) {
    auto* Dialog = new TFormSearchShiori(Window, Editor);
    Dialog->show();
    return Dialog;
}
