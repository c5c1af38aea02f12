/*
 * Lists the lines of one document that match a search text, with a preview below the list and a
 * jump to the chosen line. A search copies the document's text into a hidden editor, collects the
 * rows of the hits there and gives the grid those row numbers; the grid makes its texts from the
 * hidden editor when they are asked for. The preview editor gets the text at the first preview
 * after a search, and later previews only move its mark. Choosing a line hands the search to the
 * owner window and posts it the line number. The hidden editor's text must therefore stay
 * unchanged while its hits are listed.
 */
#include "tools/UnitSearchAll.h"

#include "base/forms/DialogColors.h"
#include "editor/EditorFindText.h"
#include "services/PreviewEditors.h"
#include "services/WheelScrolling.h"
#include "encoding/EncodingCodes.h"
#include "services/WindowAccess.h"
#include "base/controls/FlatButtons.h"
#include "base/forms/GyoInfo.h"
#include "engine/HugePageHeapRoom.h"
#include "platform/Guarded.h"
#include "editor/MorvaEditorExGrep.h"
#include "tools/MorvaEditorSPQuDiff.h"
#include "editor/MorvaEditorSPQu.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "services/RecentLists.h"
#include "base/controls/SJISComboBox.h"
#include "tools/SearchDialogOptions.h"
#include "engine/StoreRefill.h"
#include "base/windows/WindowHandles.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>

namespace {

// The option word of the match list's three boxes.
TMorvaExSearchOptions SearchAllOptions(bool MatchCase, bool WholeWord, bool RegExp) {
    TMorvaExSearchOptions Options;
    Options.setFlag(moMatchCase, MatchCase);
    Options.setFlag(moWholeWord, WholeWord);
    Options.setFlag(moRegexp, RegExp);
    return Options;
}

// The same base for loading and storing, so this dialog shares its three search boxes with the
// find dialog.
QString StoreBase() { return QString::fromLatin1(kProgramRegDir); }

// Bytes a grid's row header keeps for each row, and the number of hits from which the header's
// memory, and the hit list's, are taken from huge pages.
constexpr std::size_t kRowHeaderBytes = 16;
constexpr int kHitsInRoom = 16384;

// The document's text into the searched copy. The rows of a document are its lines and are taken
// as they stand; a compare pane's rows hold filler lines its text has not, so it gives its text.
void CopySearchedText(TMorvaEditorSP& Document, TMorvaEditorBase& Copy) {
    if (AsDiffPane(&Document))
        Copy.SetText(Document.GetDocumentText(false));
    else
        SetTextFromRows(Copy, Document.ScreenStrings());
}

} // namespace

// A tab becomes four blanks wherever it stands, not a step to the next tab stop. Going byte by
// byte is right for Shift-JIS, as a second byte is never a tab.
std::string ListLineText(std::string Line) {
    std::string Shown;
    Shown.reserve(Line.size());
    for (char Byte : Line) {
        if (Byte == '\t')
            Shown.append(4, ' ');
        else
            Shown.push_back(Byte);
    }
    return Shown;
}

// Gives the rows of the hits from top to bottom, a row once for each of its hits or, with
// NoDuplicates, once. The pattern and its options are those already set in the editor; an empty
// pattern gives no rows.
std::vector<int> CollectHitRows(TMorvaEditorAWK& Editor, bool NoDuplicates) {
    std::vector<int> Rows;
    const std::string& Pattern = Editor.FindString();
    if (Pattern.empty())
        return Rows;
    // Comparing with the last entry is enough to find a repeat, because the rows arrive in
    // ascending order.
    const auto Add = [&Rows, NoDuplicates](int Row) {
        if (!(NoDuplicates && !Rows.empty() && Rows.back() == Row))
            Rows.push_back(Row);
    };
    if (Editor.CanSearchByRow(Pattern)) {
        // Line by line, the hits of each line in order: what find-next meets, without moving a caret
        // a hundred thousand times.
        const int Count = Editor.GetRowCount();
        if (Count >= kHitsInRoom) {
            // Room has to be alive while reserve takes the memory, hence the block of its own.
            // Count is only a first size; several hits on a line can still make the list grow.
            const THugePageHeapRoom Room(std::size_t(Count) * sizeof(int));
            Rows.reserve(std::size_t(Count));
        }
        // Steps from line to line, not row to row: a line that fills rows 3 to 5 is followed by
        // row 6.
        for (int Row = 0; Row < Count; Row = Editor.LastRowOfLine(Row) + 1) {
            // A line with three hits is added three times, or once when duplicates are left out.
            const int Hits = Editor.CollectRowHits(Row);
            for (int Hit = 0; Hit < Hits && !(NoDuplicates && Hit > 0); ++Hit)
                Add(Row);
        }
        Editor.ClearHits();
        return Rows;
    }
    // A pattern across lines: find-next itself, from the top.
    Editor.CleanSelection();
    Editor.SetRowCol(0, 0);
    int Last = -1;
    while (Editor.FindNext(Pattern)) {
        const int Start = Editor.GetSelStart();
        // A hit that does not lie behind the previous one ends the search; without this a find
        // that stays in place would loop forever. Last begins at -1 so that a hit at position 0
        // counts.
        if (Start <= Last)
            break;
        Last = Start;
        // A match over several lines is listed under the row where it starts.
        Add(Editor.GetSelStartRow());
    }
    return Rows;
}

// ---- the grid -------------------------------------------------------------------------------------

TSearchAllGrid::TSearchAllGrid(QWidget* Parent) : TMorvaTBXStrGrid(Parent) {
    SetRowSelect(true);
    SetColCount(2);
    ResetHits();
}

// Back to the header row alone. The rows and the source go first, so Cells no longer reaches into
// the old search while the grid shrinks.
void TSearchAllGrid::ResetHits() {
    FRows.clear();
    FSource = nullptr;
    SetFixedRows(0);
    SetRowCount(1);
    ClearCells();
    SetCells(0, 0, QStringLiteral("行"));
}

// Source is only pointed at and must outlive the list. It and the rows are set before the grid
// grows, so a cell asked for during the growth already has its text.
void TSearchAllGrid::SetHits(const TMorvaEditorBase* Source, std::vector<int> Rows) {
    FSource = Source;
    FRows = std::move(Rows);
    // The row header keeps a record for every row in one list: tens of thousands of rows joining at
    // once get its memory on huge pages.
    const THugePageHeapRoom Room(HitCount() < kHitsInRoom ? 0 : std::size_t(HitCount() + 1) * kRowHeaderBytes);
    SetRowCount(1 + HitCount());
}

void TSearchAllGrid::FitHitColumns() {
    // The header row is fixed only when there is a row below it; ResetHits takes this back.
    if (RowCount() > 1)
        SetFixedRows(1);
    // Numbers grow with the rows: the last one is the widest.
    const int Numbers = std::max(TextWidth(Cells(0, 0)), TextWidth(Cells(0, RowCount() - 1))) + 8;
    SetColWidths(0, Numbers);
    // The text column takes what the number column and two grid lines leave: a view of 600 with
    // numbers of 40 and lines of 1 gives 558. It does not go below the default width.
    SetColWidths(1, std::max(DefaultColWidth, viewport()->width() - Numbers - 2 * GridLineWidth));
    UpdateRowHeight();
}

// Hit texts are made on demand instead of being stored, which keeps a long list small. Grid row 1
// is the first entry of FRows, and column 0 shows the source row counted from 1. The header and
// rows outside the hits come from the base grid.
QString TSearchAllGrid::Cells(int Col, int Row) const {
    if (Row < 1 || Row > HitCount() || !FSource)
        return TMorvaTBXStrGrid::Cells(Col, Row);
    const int SourceRow = FRows[std::size_t(Row - 1)];
    if (Col == 0)
        return QString::number(SourceRow + 1);
    if (Col == 1)
        return SJISToWide(ListLineText(FSource->LineTextOfRow(SourceRow)));
    return QString();
}

// ---- the dialog -----------------------------------------------------------------------------------

TFormSearchAll::TFormSearchAll(TPinlBasicForm* OwnerForm, TMorvaEditorSP* Editor, QStringList History,
                               std::string InitialText)
    : TSQLOwnedForm(OwnerForm), Editor(Editor), History(std::move(History)), InitialText(std::move(InitialText)) {
    setObjectName(QStringLiteral("FormSearchAll"));
    setWindowTitle(QStringLiteral("このファイルをGrep"));
    auto* Label = new QLabel(QStringLiteral("検索文字列(&G)"), this);
    ComboBox1 = new TMorvaSpTBXEditableComboBoxSJIS(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Label->setBuddy(ComboBox1);
    FitComboHeight(*ComboBox1);
    CheckBoxKubetu = MakeCheckBox("CheckBoxKubetu", QStringLiteral("大小文字の区別(&C)"));
    CheckBoxWord = MakeCheckBox("CheckBoxWord", QStringLiteral("単語単位(&W)"));
    CheckBoxRegexp = MakeCheckBox("CheckBoxRegexp", QStringLiteral("正規表現(&E)"));
    ChkDelDupSearchAll = MakeCheckBox("ChkDelDupSearchAll", QStringLiteral("重複行除く(&D)"));
    SpeedButton1 = MakeButton("SpeedButton1", QStringLiteral("検索開始(&F)"), false);
    TBXButton1 = MakeButton("TBXButton1", QStringLiteral("キャンセル"), true);
    // Enter is handled by the combo box and by the grid's event filter, so neither button may take
    // it as an automatic default.
    for (TSpTBXMorvaButton* Button : {SpeedButton1, TBXButton1})
        Button->setAutoDefault(false);
    ChkFGrepClose = MakeCheckBox("ChkFGrepClose", QStringLiteral("毎回閉じる"));
    LabelOnig = MakeOnigLabel();

    StringGrid1 = new TSearchAllGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    SearchEditor1 = new TMorvaEditorSPQu(this);
    SearchEditor1->setObjectName(QStringLiteral("SearchEditor1"));
    // This editor is never shown here: it holds the text searched and feeds the grid.
    SearchEditor1->hide();
    JMEMO = new TMorvaEditorExGrep(this);
    JMEMO->setObjectName(QStringLiteral("JMEMO"));
    JMEMO->SetReadOnly(true);

    ActionCopy = new QAction(QStringLiteral("コピー(&C)"), this);
    ActionCopy->setObjectName(QStringLiteral("ActionCopy"));
    ActionSetSearch = new QAction(QStringLiteral("検索文字列にセット(&K)"), this);
    ActionSetSearch->setObjectName(QStringLiteral("ActionSetSearch"));
    addActions({ActionCopy, ActionSetSearch});
    auto* PreviewMenu = new QMenu(JMEMO);
    PreviewMenu->addActions({ActionCopy, ActionSetSearch});
    JMEMO->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(JMEMO, &QWidget::customContextMenuRequested, this, [this, PreviewMenu](const QPoint& At) {
        const bool Selected = JMEMO->GetSelLength() > 0;
        ActionCopy->setEnabled(Selected);
        ActionSetSearch->setEnabled(Selected);
        PreviewMenu->popup(JMEMO->mapToGlobal(At));
    });
    connect(ActionCopy, &QAction::triggered, this, [this] {
        // The keys of the standard copy are this action's: the search box still copies its own text.
        if (focusWidget() != JMEMO && qobject_cast<TMorvaEditorBaseOneRow*>(focusWidget()))
            EditCopyStd->trigger();
        else if (JMEMO->GetSelLength() > 0)
            JMEMO->CopyToClipboard();
    });
    connect(ActionSetSearch, &QAction::triggered, this, [this] {
        if (JMEMO->GetSelLength() > 0)
            ComboBox1->SetEditorText(SJISToWide(JMEMO->GetSelText()));
    });

    auto* Options = new QHBoxLayout;
    for (QCheckBox* Box : {CheckBoxKubetu, CheckBoxWord, CheckBoxRegexp, ChkDelDupSearchAll})
        Options->addWidget(Box);
    Options->addStretch();
    auto* Top = new QHBoxLayout;
    Top->addWidget(Label);
    Top->addWidget(ComboBox1, 1);
    Top->addWidget(SpeedButton1);
    Top->addWidget(TBXButton1);
    auto* Split = new QSplitter(Qt::Vertical, this);
    Split->addWidget(StringGrid1);
    Split->addWidget(JMEMO);
    Split->setStretchFactor(0, 3);
    Split->setStretchFactor(1, 2);
    auto* Status = new QStatusBar(this);
    Status->setSizeGripEnabled(true);
    Status->addWidget(ChkFGrepClose);
    Status->addPermanentWidget(LabelOnig);
    auto* Whole = new QVBoxLayout(this);
    Whole->setContentsMargins(4, 4, 4, 0);
    Whole->addLayout(Top);
    Whole->addLayout(Options);
    Whole->addWidget(Split, 1);
    Whole->addWidget(Status);
    resize(640, 520);

    connect(SpeedButton1, &QPushButton::clicked, this, [this] { RunGuarded([this] { SpeedButton1Click(); }); });
    connect(TBXButton1, &QPushButton::clicked, this, &QWidget::close);
    connect(StringGrid1, &TStringGridCore::CellClicked, this,
            [this](int Row, int) { RunGuarded([this, Row] { ShowRowPreview(Row); }); });
    connect(StringGrid1, &TStringGridCore::CellDoubleClicked, this, [this](int, int) { ChooseRow(); });
    // The filters give Enter on the grid and the wheel over the preview their own meaning; see
    // eventFilter.
    StringGrid1->installEventFilter(this);
    JMEMO->viewport()->installEventFilter(this);
}

TFormSearchAll::~TFormSearchAll() = default;

// Fills the controls once. OnChange is attached after the history and the first text are in, and
// TextChanged is called once at the end to set the button's state.
void TFormSearchAll::FormCreated() {
    TSQLOwnedForm::FormCreated();
    ShowOnigVersion(*LabelOnig, Editor);
    SetupComboSJIS(*ComboBox1);
    AttachEditPopup(*ComboBox1);
    SetComboHistory(*ComboBox1, History);
    ProposeComboText(*ComboBox1, InitialText);
    ComboBox1->OnChange = [this](QObject*) { TextChanged(); };
    HandleEnterAndEscape(*ComboBox1, [this] {
        if (SpeedButton1->isEnabled())
            RunGuarded([this] { SpeedButton1Click(); });
    });
    TFindDialogChoices Stored;
    LoadFindDialogChoices(StoreBase(), Stored);
    CheckBoxKubetu->setChecked(Stored.MatchCase);
    CheckBoxWord->setChecked(Stored.WholeWord);
    CheckBoxRegexp->setChecked(Stored.RegExp);
    // The setting says whether duplicates are kept, the box whether they are left out, hence the
    // negation.
    ChkDelDupSearchAll->setChecked(!Prefs.FGrepDup);
    ChkFGrepClose->setChecked(Prefs.FGrepClose);
    // The preview's copy takes the keys of the standard copy actions.
    ActionCopy->setShortcuts({EditCopyStd->shortcut(), EditCopyStd2->shortcut()});
    // The keys are taken away only after they were copied above. Left on both actions, they would
    // be ambiguous to Qt and trigger neither.
    EditCopyStd->setShortcut(QKeySequence());
    EditCopyStd2->setShortcut(QKeySequence());
    RunGuarded([this] {
        SetupViewerEditor(JMEMO);
        ApplyTBXGridColors(*StringGrid1, true);
    });
    StringGrid1->FitHitColumns();
    TextChanged();
    ComboBox1->SetFocus();
}

// Keeps the search button, and with it Enter in the combo box, off while there is no text.
void TFormSearchAll::TextChanged() { SpeedButton1->setEnabled(!ComboTextSJIS(*ComboBox1).empty()); }

void TFormSearchAll::StoreOptions() const {
    TFindDialogChoices Stored;
    try {
        // The stored choices are read first and only three of them replaced, so the find dialog's
        // direction, area and file boxes keep their values.
        LoadFindDialogChoices(StoreBase(), Stored);
        Stored.MatchCase = CheckBoxKubetu->isChecked();
        Stored.WholeWord = CheckBoxWord->isChecked();
        Stored.RegExp = CheckBoxRegexp->isChecked();
        SaveFindDialogChoices(StoreBase(), Stored);
    } catch (...) {
        // The list is made even when its options cannot be kept.
    }
}

// Runs the search. The old list and preview are emptied before the text is checked, so a refused
// text leaves an empty list. The options are stored and the history extended only for an accepted
// text.
void TFormSearchAll::SpeedButton1Click() {
    if (!Editor)
        return;
    // Tells ShowRowPreview that the preview has no text of this search yet.
    FLastPreviewRow = -1;
    SetupViewerEditor(SearchEditor1);
    SetupViewerEditor(JMEMO);
    JMEMO->DrawHitColor = true;
    CopySearchedText(*Editor, *SearchEditor1);
    JMEMO->SetText(std::string());
    JMEMO->SetFountain(Editor->Fountain());
    StringGrid1->ResetHits();
    SearchEditor1->SetRowCol(0, 0);
    const TMorvaExSearchOptions Options =
        SearchAllOptions(CheckBoxKubetu->isChecked(), CheckBoxWord->isChecked(), CheckBoxRegexp->isChecked());
    std::string Text;
    if (!AcceptSearchText(*ComboBox1, SearchEditor1, Options, Text))
        return;
    // Must come before CollectHitRows, which takes the pattern from the editor.
    SetEditorFindString(SearchEditor1, Text, Options);
    AddFindHistory(Text);
    StoreOptions();
    StringGrid1->SetHits(SearchEditor1, CollectHitRows(*SearchEditor1, ChkDelDupSearchAll->isChecked()));
    StringGrid1->FitHitColumns();
    // Gives the preview the same pattern and options, as its hits are to be coloured.
    CopyFindSettings(JMEMO, SearchEditor1);
    if (StringGrid1->HitCount() > 0) {
        StringGrid1->setFocus();
        // Row 0 is the header, so the first hit is row 1.
        StringGrid1->SetRow(1);
    } else {
        ComboBox1->SetFocus();
    }
}

// Shows the line of a grid row in the preview. The row already shown, the header and rows outside
// the hits are ignored, so a repeated click costs nothing.
void TFormSearchAll::ShowRowPreview(int Row) {
    if (Row == FLastPreviewRow || Row < 1 || Row > StringGrid1->HitCount())
        return;
    bool Number = false;
    // The number is read back from the grid's first column, where it counts from 1; the editor's
    // rows count from 0, so 120 becomes row 119.
    const int Line = StringGrid1->Cells(0, Row).toInt(&Number);
    if (!Number || Line < 1)
        return;
    // Only the first preview after a search copies the whole text. Later ones take the mark off
    // the previous line, which must happen before FLastPreviewRow is overwritten.
    if (FLastPreviewRow < 0)
        SetTextFromRows(*JMEMO, SearchEditor1->ScreenStrings());
    else if (const int Old = StringGrid1->Cells(0, FLastPreviewRow).toInt() - 1; Old >= 0 && Old < JMEMO->GetRowCount())
        JMEMO->RemoveRowMark(Old, TMorvaEditorExGrep::kHitLineMark);
    FLastPreviewRow = Row;
    JMEMO->SetRowCol(Line - 1, 0);
    JMEMO->ScrollCaretToCenter();
    JMEMO->PutRowMark(Line - 1, TMorvaEditorExGrep::kHitLineMark);
    JMEMO->viewport()->update();
}

void TFormSearchAll::ChooseRow() {
    try {
        const int Row = StringGrid1->Row();
        if (Row < 1 || Row > StringGrid1->HitCount())
            return;
        bool Number = false;
        const int Line = StringGrid1->Cells(0, Row).toInt(&Number);
        if (!Number || Line < 0 || !Editor || !OwnerForm)
            return;
        // The owner's editor gets the pattern and options of the search that made the list, not
        // what the combo box or the check boxes say by now.
        TakeListSearch(OwnerForm.data(), Editor, SearchEditor1->FindString(), SearchEditor1->ExSearchOptions());
        // The message is posted rather than sent and carries its own data, so the jump does not
        // depend on this dialog still being open.
        PostMessage(OwnerForm, WM_GYOINFO, WindowParam(Editor), 0, std::make_unique<TGyoInfo>(2, Line));
        if (ChkFGrepClose->isChecked())
            close();
    } catch (const std::exception&) {
        // The dialog stays open.
    }
}

void TFormSearchAll::resizeEvent(QResizeEvent* Event) {
    TSQLOwnedForm::resizeEvent(Event);
    // The text column follows the new width of the grid.
    StringGrid1->FitHitColumns();
}

bool TFormSearchAll::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == StringGrid1 && Event->type() == QEvent::KeyPress) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        // Without hits Enter goes on to the base class. A handled key is swallowed, so the grid
        // does not act on it as well.
        if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && StringGrid1->HitCount() > 0) {
            ChooseRow();
            return true;
        }
    }
    if (Watched == JMEMO->viewport() && Event->type() == QEvent::Wheel) {
        // Only the direction of the turn is passed on, and the event ends here so that the preview
        // does not scroll a second time.
        ScrollEditorByWheel(JMEMO, static_cast<QWheelEvent*>(Event)->angleDelta().y() > 0);
        return true;
    }
    return TSQLOwnedForm::eventFilter(Watched, Event);
}

// Returns as soon as the dialog is shown, without waiting for it to close.
TFormSearchAll* ShowSearchAll(TPinlBasicForm* Window, TMorvaEditorSP* Editor, QStringList History,
                              std::string InitialText) {
    auto* Dialog = new TFormSearchAll(Window, Editor, std::move(History), std::move(InitialText));
    Dialog->show();
    return Dialog;
}
