/*
 * Shows two documents as aligned rows, side by side or one above the other, and colours the rows
 * that differ. CompareEditors or CompareFiles fills FLeftLines and FRightLines, Compare hashes
 * them and runs FDiff, and BuildRows loads both panes with one common list of row codes, so a row
 * index means the same place in both. Joint scrolling, the overview strip and the view marker rest
 * on that shared index. The left pane is read-only except while content is being loaded; edits in
 * the right pane are taken up by Recompare, which reads the real lines back from the panes.
 */
#include "mainwindow/TBXMorvaDiffPanelBasic.h"

#include "engine/EditorStrings.h"
#include "colouring/FountainLoader.h"
#include "mainwindow/KestBasicHiddenForm.h"
#include "mainwindow/EditorSetup.h"
#include "mainwindow/PageKinds.h"
#include "mainwindow/WindowFamily.h"
#include "mainwindow/MorvaEditorSPQuDiffOLE.h"
#include "mainwindow/MorvaEditorSpQuHidden.h"
#include "mainwindow/PageDrawLock.h"
#include "mainwindow/PageMarks.h"
#include "mainwindow/PageNames.h"
#include "platform/PostedMessage.h"
#include "settings/PrefsVariables.h"
#include "colouring/SchemeKit.h"
#include "mainwindow/HandOverText.h"
#include "mainwindow/PageSplitRules.h"
#include "mainwindow/TabEditorBasicForm.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int kToolWindowSize = 19;
constexpr int kSplitterSize = 8;
constexpr int kMarkerWidth = 6;

// Runs one step whose failure must not stop the steps after it. Standard exceptions are dropped
// without a message, so use it only where the page stays usable if the step did nothing.
template <class F> void DiffStep(F&& Work) {
    try {
        Work();
    } catch (const std::exception&) {
    }
}

std::vector<std::string> EditorLines(const TMorvaEditorSP* Editor) {
    // A compare pane also holds filler rows, which are no part of the document, so its real lines
    // are taken instead of its row list.
    if (const auto* Pane = qobject_cast<const TMorvaEditorSPQuDiff*>(Editor))
        return Pane->RealLines();
    std::vector<std::string> Lines;
    const std::unique_ptr<TStringList> List = Editor->CreateLineList();
    Lines.reserve(static_cast<std::size_t>(List->Count()));
    for (int i = 0; i < List->Count(); ++i)
        Lines.push_back(List->Get(i));
    // An empty last line without a line end is no line.
    if (!Lines.empty() && Lines.back().empty() && !Editor->EndsWithLineBreak())
        Lines.pop_back();
    return Lines;
}

// The editor window the page sits in, else the program's main window.
QWidget* OwnerWindow(QWidget* Page) {
    if (AsEditorWindow(Page->window()))
        return Page->window();
    return GetMainForm();
}

QColor MapColour(const TTBXMorvaDiffBasicPanel& Page, int Code) {
    // The colours are named from the right side's view: a line found only on the right was added,
    // one found only on the left was deleted. Every other code takes the colour for changed lines.
    switch (Code) {
    case drRightOnly:
        return Page.colorAdd;
    case drLeftOnly:
        return Page.colorDel;
    default:
        return Page.colorMod;
    }
}

} // namespace

TTBXMorvaDiffBasicPanel::TTBXMorvaDiffBasicPanel(QWidget* Parent, bool MakePanes) : TTBXMorvaDragPanel(Parent) {
    colorAdd = WinColor(static_cast<unsigned>(Prefs.colorAdd));
    colorDel = WinColor(static_cast<unsigned>(Prefs.colorDel));
    colorMod = WinColor(static_cast<unsigned>(Prefs.colorMod));
    FDiff = new TMorvaDiff(this);
    BuildExtraParts();
    // A derived page passes false and calls CreatePanes in its own constructor. While this
    // constructor runs, a virtual CreatePane would still resolve to this class and build the wrong
    // kind of pane.
    if (MakePanes)
        CreatePanes();
    // WParam 1 asks for the focus as well: CompareEditors posts it that way, while resizeEvent
    // posts the plain message and leaves the focus where it is.
    TMessageHandlers::Of(this).SetGuarded(WM_DIFFLAYOUT, [this](TMessage& Message) { LayOut(Message.WParam == 1); });
}

TTBXMorvaDiffBasicPanel::~TTBXMorvaDiffBasicPanel() {
    // Set before anything else, so that from here on GetMainEditor answers null and SyncScroll
    // does nothing while the page is taken apart.
    FDestroying = true;
    // The panes are child widgets and still exist here. Their handlers point to this page and are
    // removed before it goes.
    DiffStep([this] { SetPaneEvents(false); });
    // Posted and not called, so the window handles it after this destructor has finished.
    if (QWidget* Main = OwnerWindow(this); Main && Main != this)
        PostMessage(Main, WM_COMPAREPAGEGONE);
}

TMorvaEditorSPQuDiff* TTBXMorvaDiffBasicPanel::CreatePane(QWidget* Parent) { return new TMorvaEditorSPQuDiff(Parent); }

void TTBXMorvaDiffBasicPanel::BuildExtraParts() {
    auto* ClientLayout = static_cast<QBoxLayout*>(FClientPanel->layout());
    // The strip made by the base class becomes the caption of the left half: it leaves the client
    // layout here and moves into FLeftHolder below.
    ClientLayout->removeWidget(FCaptionStrip);
    auto* Body = new QWidget(FClientPanel);
    auto* BodyLayout = new QHBoxLayout(Body);
    BodyLayout->setContentsMargins(0, 0, 0, 0);
    BodyLayout->setSpacing(0);
    ClientLayout->addWidget(Body, 1);

    FPaneArea = new QWidget(Body);
    FPaneLayout = new QBoxLayout(QBoxLayout::LeftToRight, FPaneArea);
    FPaneLayout->setContentsMargins(0, 0, 0, 0);
    FPaneLayout->setSpacing(0);
    BodyLayout->addWidget(FPaneArea, 1);
    // Each half is a holder with its own column, caption above pane, so the splitter and the
    // layout code size the holder and never the pane itself.
    for (QWidget** Holder : {&FLeftHolder, &FRightHolder}) {
        *Holder = new QWidget(FPaneArea);
        auto* Layout = new QVBoxLayout(*Holder);
        Layout->setContentsMargins(0, 0, 0, 0);
        Layout->setSpacing(0);
    }
    FCaptionStrip->setParent(FLeftHolder);
    FLeftHolder->layout()->addWidget(FCaptionStrip);
    FRightCaption = new TTBXMorvaDragCaption(FRightHolder);
    FRightCaption->setVisible(Prefs.FShowFullPath);
    FRightHolder->layout()->addWidget(FRightCaption);
    FSplitter = new TTBXMorvaSplitter(FPaneArea);
    FSplitter->SetEdge(true);
    FSplitter->MinSize = 0;
    // Dragging the splitter changes the room for the names, so the captions are worked out again.
    FSplitter->OnMoved = [this] { RefreshCaptions(); };
    FPaneLayout->addWidget(FLeftHolder);
    FPaneLayout->addWidget(FSplitter);
    FPaneLayout->addWidget(FRightHolder, 1);

    // The right tool window: a label, the view marker and the overview strip.
    FMapWindow = new QWidget(Body);
    FMapWindow->setFixedWidth(kToolWindowSize);
    // The label takes the top 12 pixels of the map window; DrawMap starts the strip and the marker
    // below it at the same 12.
    FMapTopLabel = new QLabel(FMapWindow);
    FMapTopLabel->setGeometry(0, 0, kToolWindowSize, 12);
    FViewMarker = new QLabel(FMapWindow);
    FMapStrip = new QLabel(FMapWindow);
    // The labels report their mouse releases and the map window its size changes through
    // eventFilter.
    for (QLabel* Strip : {FViewMarker, FMapStrip})
        Strip->installEventFilter(this);
    FMapWindow->installEventFilter(this);
    FMapWindow->hide();
    BodyLayout->addWidget(FMapWindow);

    // The bottom tool window: options, the re-compare button and the counts.
    auto* Bottom = new QWidget(FClientPanel);
    Bottom->setFixedHeight(kToolWindowSize);
    ClientLayout->addWidget(Bottom);
    FIgnoreCase = new QCheckBox(QStringLiteral("大小文字を区別しない"), Bottom);
    FIgnoreCase->setGeometry(2, 2, 138, 15);
    FIgnoreBlank = new QCheckBox(QStringLiteral("空白を区別しない"), Bottom);
    FIgnoreBlank->setGeometry(142, 2, 120, 15);
    FRecompareOnSave = new QCheckBox(QStringLiteral("保存時に再比較"), Bottom);
    FRecompareOnSave->setGeometry(266, 2, 120, 15);
    FIgnoreCase->setChecked(Prefs.FIgnoreCase);
    FIgnoreBlank->setChecked(Prefs.FIgnoreBlank);
    FRecompareOnSave->setChecked(Prefs.FDiffSave);
    auto* Right = new QHBoxLayout;
    Right->setContentsMargins(0, 0, 0, 0);
    Right->setSpacing(2);
    // These labels are also the only place where the counts are kept: GetDiffResult reads the
    // numbers back from their text.
    const auto MakeCount = [Bottom, Right](const QString& Hint) {
        auto* Label = new QLabel(QStringLiteral("0"), Bottom);
        Label->setToolTip(Hint);
        Label->setMinimumWidth(30);
        Label->setAlignment(Qt::AlignCenter);
        Label->setAutoFillBackground(true);
        Right->addWidget(Label);
        return Label;
    };
    FLeftOnlyLabel = MakeCount(QStringLiteral("左側のみ存在行数"));
    FChangedLabel = MakeCount(QStringLiteral("左右相違行数"));
    FRightOnlyLabel = MakeCount(QStringLiteral("右側のみ存在する行数"));
    FRecompareButton = new QPushButton(QStringLiteral("再比較"), Bottom);
    FRecompareButton->setFixedHeight(kToolWindowSize);
    Right->addWidget(FRecompareButton);
    // A click handler is called from Qt's event loop, which exceptions must not pass through, so
    // the comparison runs inside DiffStep.
    connect(FRecompareButton, &QPushButton::clicked, this, [this] { DiffStep([this] { Recompare(false); }); });
    auto* BottomLayout = new QHBoxLayout(Bottom);
    BottomLayout->setContentsMargins(0, 0, 0, 0);
    BottomLayout->addStretch(1);
    BottomLayout->addLayout(Right);
    // The check boxes are placed by hand, outside the layout, and the last one ends at 266 + 120 =
    // 386. This gap keeps the counts and the button from sliding over them in a narrow window.
    BottomLayout->insertSpacing(0, 388);
}

void TTBXMorvaDiffBasicPanel::CreatePanes() {
    FLeftPane = CreatePane(FLeftHolder);
    FRightPane = CreatePane(FRightHolder);
    // The filler code names the rows for which a pane has no line of its own. With a, b on the
    // left and a, c, b on the right, the row of c is drRightOnly and is filler on the left.
    FLeftPane->FFillerCode = drRightOnly;
    FRightPane->FFillerCode = drLeftOnly;
    for (TMorvaEditorSPQuDiff* Pane : {FLeftPane, FRightPane}) {
        Pane->parentWidget()->layout()->addWidget(Pane);
        static_cast<QBoxLayout*>(Pane->parentWidget()->layout())->setStretchFactor(Pane, 1);
        Pane->installEventFilter(this);
        Pane->ShowScrollBars(TEditor::ssBoth);
    }
    FLeftPane->SetReadOnly(true);
    ApplyRowColors();
    // Needs both panes, because it ends by refreshing the captions with their document names.
    SetSideBySide();
    SetPaneEvents(true);
    ApplyWorryCheck();
}

// ---- comparing ------------------------------------------------------------------------------------

void TTBXMorvaDiffBasicPanel::SetSourceFromEditor(TMorvaEditorSPQuDiff* Pane, TMorvaEditorSP* Source,
                                                   std::vector<std::string>& Lines) {
    // Wrapping must be off: one line has to stay one row, or the rows of the two panes would no
    // longer stand opposite each other.
    Pane->SetWordWrap(false);
    Pane->SetAutoWrapMode(false);
    // Lifted for loading; CompareEditors locks the left pane again at its end, while the right one
    // stays open for editing.
    Pane->SetReadOnly(false);
    Lines = EditorLines(Source);
    // A failed copy of the document's state still leaves its lines, name and bookmarks to compare.
    DiffStep([&] { Pane->CopyDocumentState(Source, GetMainEditor()); });
    Pane->SetDocumentName(GetDiffDocumentName(Source));
    CopyBookmarks(Source, Pane);
}

void TTBXMorvaDiffBasicPanel::CompareEditors(TTBXMorvaDragPanel* LeftPage, TTBXMorvaDragPanel* RightPage) {
    TMorvaEditorSP* Left = LeftPage ? LeftPage->GetMainEditor() : nullptr;
    TMorvaEditorSP* Right = RightPage ? RightPage->GetMainEditor() : nullptr;
    if (!Left || !Right)
        return;
    SetSourceFromEditor(FLeftPane, Left, FLeftLines);
    SetSourceFromEditor(FRightPane, Right, FRightLines);
    FSourceTabColorIndexes = {-1, -1};
    FSourceTabLocks = {false, false};
    // The flags are cleared here because loading rows is no edit by the user; the sources' own
    // flags are put in below.
    Compare(true);
    // The panes hold the documents from now on, changes not yet saved included.
    for (TMorvaEditorSPQuDiff* Pane : {FLeftPane, FRightPane})
        Pane->Modified = Pane->FSourceModified;
    FLeftPane->SetReadOnly(true);
    for (TMorvaEditorSPQuDiff* Pane : {FLeftPane, FRightPane})
        DiffStep([Pane] { ReapplyDiffBookmarks(Pane); });
    // The right pane keeps the caret's line and column and its distance from the top.
    const int CaretLine = Right->RowToLine(Right->Row());
    // The distance is measured in the source's rows and applied to the pane's. With the caret on
    // row 120 and the top at 100 it is 20, so a caret that lands on row 135 puts the top at 115.
    const int Distance = Right->Row() - Right->TopRow();
    const int Row = FRightPane->LineToRow(CaretLine + 1);
    FRightPane->SetRowCol(Row, Right->Col());
    FRightPane->SetTopRow(std::max(0, Row - Distance));
    FBusy = false;
    if (OnCompared)
        OnCompared(this, Left, Right);
    // Posted so the split is worked out after the page has been shown and sized by its caller.
    PostMessage(this, WM_DIFFLAYOUT, 1, 1);
}

bool TTBXMorvaDiffBasicPanel::CompareFiles(const QString& LeftPath, const QString& RightPath) {
    FFromFiles = true;
    struct TLoaded {
        std::vector<std::string> Lines;
        std::uint8_t Encoding = 0;
        int LineEnd = 0;
        bool EndsWithBreak = true;
        QDateTime Time;
        qint64 Size = -1;
    };
    // Both files are read before either pane is touched, so a file that fails to load leaves the
    // panes with what they held. Index 0 is the right file and index 1 the left, the order of
    // Paths.
    TLoaded Loaded[2];
    {
        TMorvaEditorSpQuHidden Hidden(GetMainForm());
        const QString Paths[2] = {RightPath, LeftPath};
        for (int i = 0; i < 2; ++i) {
            if (!Hidden.LoadFromFileSync(Paths[i], 9, 0)) {
                FBusy = false;
                return false;
            }
            Loaded[i].Lines = EditorLines(&Hidden);
            Loaded[i].Encoding = Hidden.FEncoding;
            Loaded[i].LineEnd = Hidden.FLineEnd;
            Loaded[i].EndsWithBreak = Hidden.EndsWithLineBreak();
            // Time and size are remembered as the state the panes show; CheckFileChanged compares
            // the file with them later.
            const TFileStamp Stamp = ReadFileStamp(Paths[i]);
            Loaded[i].Time = Stamp.Time;
            Loaded[i].Size = Stamp.Size;
        }
    }
    // Moves the lines out of the loaded record, so each record can be used only once.
    const auto Take = [](TMorvaEditorSPQuDiff* Pane, TLoaded& From, const QString& Path, std::vector<std::string>& Lines) {
        Lines = std::move(From.Lines);
        Pane->FFileName = Path;
        Pane->FCompareFileName = Path;
        Pane->SetDocumentName(Path);
        Pane->FEncoding = From.Encoding;
        Pane->SetLineBreakCode(From.LineEnd);
        Pane->FEndsWithBreak = From.EndsWithBreak;
        Pane->FStoredFileTime = From.Time;
        Pane->FStoredFileSize = From.Size;
    };
    Take(FRightPane, Loaded[0], RightPath, FRightLines);
    Take(FLeftPane, Loaded[1], LeftPath, FLeftLines);
    // Uses the page's current window. A page outside an editor window skips this and keeps the
    // panes' colouring as it is.
    if (TTabEditorBasicForm* Form = AsEditorWindow(window()))
        for (TMorvaEditorSPQuDiff* Pane : {FLeftPane, FRightPane})
            DiffStep([&] { Form->SetFountainByIndex(Pane, GetFountainIndexForEditor(Pane)); });
    ApplyRowColors();
    FLeftPane->SetReadOnly(false);
    Compare(true);
    FLeftPane->SetReadOnly(true);
    FBusy = false;
    return true;
}

void TTBXMorvaDiffBasicPanel::Compare(bool ResetModified) {
    // Loading rows moves the top row of a pane; with the handlers attached it would drag the other
    // pane along while that one still holds its old rows.
    DetachScrollSync();
    FMapWindow->hide();
    if (ResetModified)
        FLeftPane->Modified = FRightPane->Modified = false;
    // Taken after the possible reset, so the values put back at the end are false for a new
    // comparison and the users' own for a repeated one.
    const bool Modified[2] = {FLeftPane->Modified, FRightPane->Modified};
    TFountain* Fountains[2] = {FLeftPane->Fountain(), FRightPane->Fountain()};
    const bool LeftReadOnly = FLeftPane->ReadOnly();
    FLeftPane->SetReadOnly(false);
    // The rows are loaded without colouring, and the fountains come back once the text is
    // complete. Both ways out of the function, the normal one and the catch block, must restore
    // them.
    FLeftPane->SetFountain(nullptr);
    FRightPane->SetFountain(nullptr);
    bool Shown = false;
    try {
        if (!FLeftLines.empty() && !FRightLines.empty()) {
            const bool IgnoreCase = FIgnoreCase->isChecked(), IgnoreBlank = FIgnoreBlank->isChecked();
            // FDiff sees one 32-bit hash per line. The two options act in the hash alone: lines
            // that differ only in what is ignored get equal hashes, while the panes still show the
            // original text.
            std::vector<std::uint32_t> Left(FLeftLines.size()), Right(FRightLines.size());
            for (std::size_t i = 0; i < FLeftLines.size(); ++i)
                Left[i] = HashDiffLine(FLeftLines[i], IgnoreCase, IgnoreBlank);
            for (std::size_t i = 0; i < FRightLines.size(); ++i)
                Right[i] = HashDiffLine(FRightLines[i], IgnoreCase, IgnoreBlank);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const bool Done = FDiff->Execute(Left.data(), Right.data(), static_cast<std::int32_t>(Left.size()),
                                             static_cast<std::int32_t>(Right.size()));
            // The rows are rebuilt only from a finished comparison.
            if (Done)
                BuildRows();
            QApplication::restoreOverrideCursor();
            Shown = Done;
        } else {
            BuildRows();
        }
    } catch (...) {
        QApplication::restoreOverrideCursor();
        FLeftPane->SetFountain(Fountains[0]);
        FRightPane->SetFountain(Fountains[1]);
        FLeftPane->SetReadOnly(LeftReadOnly);
        AttachScrollSync();
        throw;
    }
    FLeftPane->SetFountain(Fountains[0]);
    FRightPane->SetFountain(Fountains[1]);
    FLeftPane->SetReadOnly(LeftReadOnly);
    AttachScrollSync();
    // After an Execute that gave up, the panes keep their earlier rows and the map window stays
    // hidden.
    if (!Shown)
        return;
    FMapWindow->show();
    // Set after LoadRows and the colouring, since filling a pane must not count as an edit.
    FLeftPane->Modified = Modified[0];
    FRightPane->Modified = Modified[1];
    if (OnTabChange)
        OnTabChange(this);
    if (OnResultShown)
        OnResultShown(this);
    // A page built in the background must not pull the focus to itself.
    if (FRightPane->isVisible())
        FRightPane->setFocus();
}

void TTBXMorvaDiffBasicPanel::BuildRows() {
    std::vector<TDiffChange> Runs(static_cast<std::size_t>(FDiff->Count()));
    for (int i = 0; i < FDiff->Count(); ++i)
        FDiff->GetChange(i, Runs[static_cast<std::size_t>(i)]);
    // The runs speak of line numbers; this step turns them and the lines into rows of equal number
    // for both sides, with one list of codes.
    const TDiffRows Rows = BuildDiffRows(FLeftLines, FRightLines, Runs);
    LockDraw();
    // Both panes get the same Codes, which is why DrawMap can read them from the right pane alone.
    FLeftPane->LoadRows(Rows.LeftText, Rows.Codes, FLeftPane->FEndsWithBreak);
    FRightPane->LoadRows(Rows.RightText, Rows.Codes, FRightPane->FEndsWithBreak);
    SetCounts(Rows.LeftOnly, Rows.Changed, Rows.RightOnly);
    UnlockDraw();
    FRightPane->SetRowCol(0, 0);
    // Compare has the scroll handlers detached at this point, so each pane is sent to the top by
    // itself and the marker is drawn by hand.
    FLeftPane->SetTopRow(0);
    FRightPane->SetTopRow(0);
    DrawMap();
    DrawViewMarker();
}

void TTBXMorvaDiffBasicPanel::Recompare(bool AfterSave) {
    // The option governs only the call that follows a save; the button and changed settings always
    // compare.
    if (AfterSave && !FRecompareOnSave->isChecked())
        return;
    SetCounts(0, 0, 0);
    // BuildRows puts the caret and the view back to the top, so the user's place is noted here and
    // restored at the end.
    const TEditorViewPos View = FRightPane->SaveViewPos();
    const bool Modified[2] = {FLeftPane->Modified, FRightPane->Modified};
    // Each pane's bookmarks, as real lines.
    for (TMorvaEditorSPQuDiff* Pane : {FLeftPane, FRightPane})
        Pane->CreateTextStream(false);
    FLeftLines = FLeftPane->RealLines();
    FRightLines = FRightPane->RealLines();
    Compare(false);
    for (TMorvaEditorSPQuDiff* Pane : {FLeftPane, FRightPane})
        DiffStep([Pane] { ReapplyDiffBookmarks(Pane); });
    // Compare puts the flags back itself only when it had a result to show. This covers the other
    // way out and the bookmarks set in between.
    FLeftPane->Modified = Modified[0];
    FRightPane->Modified = Modified[1];
    FRightPane->RestoreViewPos(View, false);
    if (FRightPane->isVisible())
        FRightPane->setFocus();
}

void TTBXMorvaDiffBasicPanel::SetCounts(int LeftOnly, int Changed, int RightOnly) {
    FLeftOnlyLabel->setText(QString::number(LeftOnly));
    FChangedLabel->setText(QString::number(Changed));
    FRightOnlyLabel->setText(QString::number(RightOnly));
}

TMorvaDiffCondition TTBXMorvaDiffBasicPanel::GetDiffCondition() const {
    return {FIgnoreBlank->isChecked(), FIgnoreCase->isChecked(), FRecompareOnSave->isChecked()};
}

void TTBXMorvaDiffBasicPanel::SetDiffCondition(const TMorvaDiffCondition& Condition) {
    // Only ticks the boxes; the rows on show stay as they are until the next comparison.
    FIgnoreBlank->setChecked(Condition.IgnoreBlank);
    FIgnoreCase->setChecked(Condition.IgnoreCase);
    FRecompareOnSave->setChecked(Condition.RecompareOnSave);
}

TMorvaDiffResult TTBXMorvaDiffBasicPanel::GetDiffResult() const {
    return {FLeftOnlyLabel->text().toInt(), FChangedLabel->text().toInt(), FRightOnlyLabel->text().toInt()};
}

void TTBXMorvaDiffBasicPanel::SetDiffResult(const TMorvaDiffResult& Result) {
    SetCounts(Result.LeftOnly, Result.Changed, Result.RightOnly);
}

void TTBXMorvaDiffBasicPanel::ApplyDiffSettings() {
    colorAdd = WinColor(static_cast<unsigned>(Prefs.colorAdd));
    colorDel = WinColor(static_cast<unsigned>(Prefs.colorDel));
    colorMod = WinColor(static_cast<unsigned>(Prefs.colorMod));
    ApplyRowColors();
    // The stored settings replace what was ticked on this page.
    FIgnoreCase->setChecked(Prefs.FIgnoreCase);
    FIgnoreBlank->setChecked(Prefs.FIgnoreBlank);
    FRecompareOnSave->setChecked(Prefs.FDiffSave);
    // A page that has not compared anything yet has no rows and only takes the colours and
    // options.
    if (FRightPane->GetRowCount() > 0 || FLeftPane->GetRowCount() > 0)
        Recompare(false);
}

void TTBXMorvaDiffBasicPanel::AssignFromPage(TTBXMorvaDragPanel* Other) {
    auto* Page = qobject_cast<TTBXMorvaDiffBasicPanel*>(Other);
    // Refuses a page of another kind and the page itself, which would otherwise copy its panes
    // onto themselves.
    if (!Page || Page == this)
        return;
    // The handlers stay off until both panes and the captions are complete, so no half-copied pane
    // scrolls the other.
    SetPaneEvents(false);
    FFromFiles = Page->FFromFiles;
    colorAdd = Page->colorAdd;
    colorDel = Page->colorDel;
    colorMod = Page->colorMod;
    const std::pair<TMorvaEditorSPQuDiff*, TMorvaEditorSPQuDiff*> Pairs[2] = {{Page->FLeftPane, FLeftPane},
                                                                            {Page->FRightPane, FRightPane}};
    for (const auto& [From, To] : Pairs) {
        To->CopyDocumentState(From, nullptr);
        To->FFileName = From->FFileName;
        To->SetDocumentName(From->FDocumentName);
        // The rows with their codes and bookmarks are the other pane's own.
        To->AttachScreenStrings(From);
        To->Modified = From->Modified;
    }
    FLeftLines = Page->FLeftLines;
    FRightLines = Page->FRightLines;
    SetDiffCondition(Page->GetDiffCondition());
    // The counts are copied as they are; taking over a page runs no new comparison.
    SetDiffResult(Page->GetDiffResult());
    ApplyRowColors();
    // isVisible is false for a widget whose page is hidden, even if it was never hidden itself.
    // The row count therefore decides as well, so a background page passes its map on.
    FMapWindow->setVisible(Page->FMapWindow->isVisible() || Page->FRightPane->GetRowCount() > 0);
    FBusy = false;
    RefreshCaptions();
    SetPaneEvents(true);
    DrawMap();
}

// ---- layout ---------------------------------------------------------------------------------------

bool TTBXMorvaDiffBasicPanel::IsSideBySide() const { return FPaneLayout->direction() == QBoxLayout::LeftToRight; }

void TTBXMorvaDiffBasicPanel::SetSideBySide() {
    FPaneLayout->setDirection(QBoxLayout::LeftToRight);
    // A fixed height left by SetTopBottom limits both ends, so the old limits are lifted before
    // the width is fixed.
    FLeftHolder->setMinimumHeight(0);
    FLeftHolder->setMaximumHeight(QWIDGETSIZE_MAX);
    // Half of what the splitter leaves, less one: an area 808 wide gives (808 - 8) / 2 - 1 = 399.
    // The right holder stretches over the rest, so only the left one is ever sized.
    FLeftHolder->setFixedWidth(std::max(0, (FPaneArea->width() - kSplitterSize) / 2 - 1));
    FSplitter->setFixedWidth(kSplitterSize);
    FSplitter->setMinimumHeight(0);
    FSplitter->setMaximumHeight(QWIDGETSIZE_MAX);
    FSplitter->setCursor(Qt::SplitHCursor);
    FSplitter->SetResizeControl(FLeftHolder, TSplitterSide::Left);
    RefreshCaptions();
}

void TTBXMorvaDiffBasicPanel::SetTopBottom() {
    FPaneLayout->setDirection(QBoxLayout::TopToBottom);
    // Here the width limits of the other arrangement are lifted, for the same reason as in
    // SetSideBySide.
    FLeftHolder->setMinimumWidth(0);
    FLeftHolder->setMaximumWidth(QWIDGETSIZE_MAX);
    FLeftHolder->setFixedHeight(std::max(0, (FPaneArea->height() - kSplitterSize) / 2 - 1));
    FSplitter->setFixedHeight(kSplitterSize);
    FSplitter->setMinimumWidth(0);
    FSplitter->setMaximumWidth(QWIDGETSIZE_MAX);
    FSplitter->setCursor(Qt::SplitVCursor);
    FSplitter->SetResizeControl(FLeftHolder, TSplitterSide::Top);
    RefreshCaptions();
}

void TTBXMorvaDiffBasicPanel::LayOut(bool Focus) {
    // The map window takes 19 pixels when it shows: a client panel 1019 wide gives the left holder
    // 500, without the map 509. This sets the split back to the middle, so a position dragged by
    // hand lasts until the next layout.
    if (IsSideBySide())
        FLeftHolder->setFixedWidth(std::max(0, (FClientPanel->width() - (FMapWindow->isVisible() ? kToolWindowSize : 0)) / 2));
    else
        FLeftHolder->setFixedHeight(std::max(0, FClientPanel->height() / 2));
    RefreshCaptions();
    if (Focus && FRightPane->isVisible())
        FRightPane->setFocus();
}

void TTBXMorvaDiffBasicPanel::resizeEvent(QResizeEvent* Event) {
    TTBXMorvaDragPanel::resizeEvent(Event);
    // The split is changed after this resize is over, not inside it. While FBusy is set nothing is
    // posted.
    if (isVisible() && !FBusy && OwnerWindow(this))
        PostMessage(this, WM_DIFFLAYOUT);
}

void TTBXMorvaDiffBasicPanel::RefreshCaptions() {
    const QString Left = GetDiffDocumentName(FLeftPane), Right = GetDiffDocumentName(FRightPane);
    if (FLeftPane) {
        FHint = Left;
        UpdateCaptionStrip(Left);
    }
    if (FRightPane) {
        // A caption treats a single ampersand as a shortcut mark, so it is doubled there; the tool
        // tip gets the plain name.
        FRightCaption->SetCaption(DoubleAmpersands(Right));
        FRightCaption->setToolTip(Right);
        FRightCaption->update();
    }
}

// ---- scrolling together, the strip and the marker --------------------------------------------------

void TTBXMorvaDiffBasicPanel::SetPaneEvents(bool On) {
    FEventsHooked = On;
    if (On)
        AttachScrollSync();
    else
        DetachScrollSync();
}

void TTBXMorvaDiffBasicPanel::AttachScrollSync() {
    for (TMorvaEditorSPQuDiff* Pane : {FLeftPane, FRightPane})
        if (Pane) {
            // The handler keeps its own pane, so SyncScroll knows which one moved and which one
            // has to follow.
            Pane->OnTopRowChange = [this, Pane](TEditor*) { SyncScroll(Pane); };
            Pane->OnTopColChange = [this, Pane](TEditor*) { SyncScroll(Pane); };
        }
}

void TTBXMorvaDiffBasicPanel::DetachScrollSync() {
    for (TMorvaEditorSPQuDiff* Pane : {FLeftPane, FRightPane})
        if (Pane) {
            Pane->OnTopRowChange = nullptr;
            Pane->OnTopColChange = nullptr;
            if (Pane->GetRowCount() > 0)
                Pane->FEndsWithBreak = Pane->EndsWithLineBreak() || Pane->FEndsWithBreak;
        }
}

void TTBXMorvaDiffBasicPanel::SyncScroll(TMorvaEditorSPQuDiff* Moved) {
    // Moving the other pane fires that pane's own handler, which would come back here for the
    // first one. The flag ends the round after one step.
    if (FSyncing || FDestroying)
        return;
    FSyncing = true;
    try {
        TMorvaEditorSPQuDiff* Other = Moved == FRightPane ? FLeftPane : FRightPane;
        Other->SetTopRow(Moved->TopRow());
        Other->SetTopCol(Moved->TopCol());
        DrawViewMarker();
    } catch (const std::exception&) {
    }
    // Reached after a standard exception too; a flag left set would stop joint scrolling for good.
    FSyncing = false;
}

void TTBXMorvaDiffBasicPanel::DrawMap() {
    // Never smaller than 1 by 1, because a painter needs a real image even before the window has
    // been laid out.
    const QSize Size(std::max(1, FMapWindow->width() - kMarkerWidth), std::max(1, FMapWindow->height() - 12));
    FMapStrip->setGeometry(kMarkerWidth, 12, Size.width(), Size.height());
    FViewMarker->setGeometry(0, 12, kMarkerWidth, Size.height());
    FMapImage = QImage(Size, QImage::Format_RGB32);
    FMapImage.fill(palette().color(QPalette::Button));
    const int Rows = FRightPane ? FRightPane->GetRowCount() : 0;
    if (Rows > 0 && FLeftPane->GetRowCount() > 0) {
        QPainter Painter(&FMapImage);
        // Pixels per row: a strip 300 high with 600 rows gives 0.5, so row 200 is drawn at 100.
        // The pen is at least 1 wide, which keeps a single differing row visible in a long
        // document.
        const double DiffStep = double(Size.height()) / Rows;
        for (int Row = 0; Row < Rows; ++Row)
            if (const int Code = FRightPane->RowCode(Row)) {
                Painter.setPen(QPen(MapColour(*this, Code), std::max(1, int(DiffStep))));
                const int Y = int(DiffStep * Row);
                Painter.drawLine(0, Y, Size.width(), Y);
            }
    }
    FMapStrip->setPixmap(QPixmap::fromImage(FMapImage));
}

void TTBXMorvaDiffBasicPanel::DrawViewMarker() {
    const int Rows = FRightPane ? FRightPane->GetRowCount() : 0;
    QImage Marker(QSize(kMarkerWidth, std::max(1, FViewMarker->height())), QImage::Format_RGB32);
    Marker.fill(palette().color(QPalette::Button));
    if (Rows > 0) {
        QPainter Painter(&Marker);
        const int Height = Marker.height();
        // Both edges are limited to the row count, so the last screen does not run out of the
        // strip. With height 200, 100 rows, top row 10 and 30 visible rows, Y1 is 20 and Y2 is 80.
        const int Y1 = std::min(FRightPane->TopRow(), Rows) * Height / Rows;
        const int Y2 = std::min(FRightPane->TopRow() + FRightPane->VisibleRowCount(), Rows) * Height / Rows;
        Painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
        // At least one pixel high, so the marker can be seen even when a screen covers very little
        // of the document.
        Painter.drawRect(QRect(1, Y1 + 1, kMarkerWidth - 2, std::max(1, Y2 - Y1 - 2)));
    }
    FViewMarker->setPixmap(QPixmap::fromImage(Marker));
}

void TTBXMorvaDiffBasicPanel::MapClicked(int Y, int StripHeight) {
    const int Rows = FRightPane->GetRowCount();
    if (Rows <= 0 || StripHeight <= 0)
        return;
    // A click at 50 on a strip 200 high with 400 rows leads to row 100. The button can be released
    // outside the label, hence the limits on both ends. The left pane follows through the scroll
    // handler.
    FRightPane->SetTopRow(std::min(std::max(Y * Rows / StripHeight, 0), Rows - 1));
}

bool TTBXMorvaDiffBasicPanel::eventFilter(QObject* Watched, QEvent* Event) {
    try {
        if (Event->type() == QEvent::FocusIn)
            if (auto* Pane = qobject_cast<TMorvaEditorSPQuDiff*>(Watched))
                FLastFocused = Pane;
        // The event's position is relative to the watched label, so that label's height is the
        // right scale.
        if (Event->type() == QEvent::MouseButtonRelease && (Watched == FMapStrip || Watched == FViewMarker))
            MapClicked(static_cast<QMouseEvent*>(Event)->position().toPoint().y(), static_cast<QWidget*>(Watched)->height());
        if (Event->type() == QEvent::Resize && Watched == FMapWindow) {
            // The image is made for one size, so both pictures are drawn anew whenever the window
            // changes.
            DrawMap();
            DrawViewMarker();
        }
    } catch (const std::exception&) {
    }
    return TTBXMorvaDragPanel::eventFilter(Watched, Event);
}

// ---- page operations --------------------------------------------------------------------------------

QString TTBXMorvaDiffBasicPanel::GetDisplayName() {
    // The doubled ampersand shows as one where the text is used as a caption, as in a.txt & b.txt.
    return kComparePageTitle + QLatin1Char(' ') + GetDiffDocumentName(FLeftPane) + QStringLiteral(" && ") + GetDiffDocumentName(FRightPane);
}

TMorvaEditorSP* TTBXMorvaDiffBasicPanel::GetFocusedEditor() {
    // Answers the right pane whenever the left one lacks the focus, also when neither has it.
    return FLeftPane && FLeftPane->hasFocus() ? static_cast<TMorvaEditorSP*>(FLeftPane) : FRightPane;
}

TFountain* TTBXMorvaDiffBasicPanel::GetFountain() { return FRightPane ? FRightPane->Fountain() : nullptr; }

bool TTBXMorvaDiffBasicPanel::IsModified() { return IsEditorModified(FLeftPane) || IsEditorModified(FRightPane); }

QString TTBXMorvaDiffBasicPanel::GetFullName() {
    RefreshCaptions();
    return kComparePageTitle + GetDiffDocumentName(FLeftPane) + HandOverSeparator() + GetDiffDocumentName(FRightPane);
}

// Callers must expect null here while the page is being destroyed.
TMorvaEditorSP* TTBXMorvaDiffBasicPanel::GetMainEditor() { return FDestroying ? nullptr : FRightPane; }

TMorvaEditorSP* TTBXMorvaDiffBasicPanel::GetPartnerEditor(TMorvaEditorSP* Editor) {
    // No editor counts like the right pane, so the partner is then the left one.
    if (!Editor || Editor == FRightPane)
        return FLeftPane;
    return FRightPane;
}

void TTBXMorvaDiffBasicPanel::ApplyPendingJump() {
    if (!FPendingJump.Armed)
        return;
    // If the jump names no pane, or the named one is gone, it goes to the right pane.
    TMorvaEditorSP* Pane = FPendingJump.Editor ? FPendingJump.Editor.data() : FRightPane;
    Pane->Lines()->BeginUpdate();
    Pane->SetRowCol(std::max(0, FPendingJump.Line), FPendingJump.Column);
    Pane->Lines()->EndUpdate();
    // Put back to unarmed, so a jump is carried out once.
    FPendingJump = TPendingJump();
}

void TTBXMorvaDiffBasicPanel::LockDraw() { LockPageEditorsDraw(this, {FLeftPane, FRightPane}); }

void TTBXMorvaDiffBasicPanel::UnlockDraw() { UnlockPageEditorsDraw(this); }

void TTBXMorvaDiffBasicPanel::ShowPathCaption(bool Visible) {
    TTBXMorvaDragPanel::ShowPathCaption(Visible);
    if (FRightCaption)
        FRightCaption->setVisible(Visible);
}

void TTBXMorvaDiffBasicPanel::RefreshView() {
    DrawMap();
    DrawViewMarker();
}

void TTBXMorvaDiffBasicPanel::SetCaptionFromPath(const QString& Path) {
    TTBXMorvaDragPanel::SetCaptionFromPath(Path);
    FRightPane->FCompareFileName = Path;
}

void TTBXMorvaDiffBasicPanel::ApplyEditorProp() {
    for (TMorvaEditorSPQuDiff* Pane : {FLeftPane, FRightPane}) {
        // Off for the same reason as in SetSourceFromEditor: rows must stay lines.
        Pane->SetWordWrap(false);
        Pane->Imagebar()->SetLeftMargin(0);
        Pane->Leftbar()->SetLeftMargin(0);
        Pane->Leftbar()->SetColumn(1);
        Pane->Imagebar()->SetDigitWidth(8);
        Pane->Imagebar()->SetMarkWidth(10);
        // The editor's own numbers are off: the pane numbers its real lines in the left bar.
        Pane->Leftbar()->SetShowNumber(false);
        Pane->Leftbar()->SetVisible(true);
        Pane->ShowScrollBars(TEditor::ssBoth);
        ApplyEditorSettings(Pane);
    }
    FLeftPane->FFillerCode = drRightOnly;
    FRightPane->FFillerCode = drLeftOnly;
    ApplyRowColors();
    // Before the pane has its window handle the settings are not marked as done, so a later call
    // can apply them again.
    if (FRightPane->HandleAllocated())
        FEditorPropApplied = true;
}

void TTBXMorvaDiffBasicPanel::ApplyRowColors() {
    for (TMorvaEditorSPQuDiff* Pane : {FLeftPane, FRightPane}) {
        if (!Pane)
            continue;
        // The first entry is a copy of the pane's background, so this must run again after that
        // colour changes.
        Pane->FRowColors = {Pane->Color(), colorAdd, colorDel, colorMod};
        Pane->update();
    }
    // Each count wears the colour of its rows, in the same pairing as MapColour.
    for (const auto& [Label, Colour] : {std::pair{FLeftOnlyLabel, colorDel}, {FChangedLabel, colorMod}, {FRightOnlyLabel, colorAdd}}) {
        QPalette Colours = Label->palette();
        Colours.setColor(QPalette::Window, Colour);
        Label->setPalette(Colours);
    }
}

void TTBXMorvaDiffBasicPanel::SetEditorFileNames(const QString& Text) {
    // The placeholder name of an unsaved document must not be stored as if it were a file.
    if (Text != UntitledName())
        FRightPane->FFileName = Text;
}

void TTBXMorvaDiffBasicPanel::SetPageFindMarks(bool On) {
    for (TMorvaEditorSPQuDiff* Pane : {FLeftPane, FRightPane})
        Pane->SetFindMarkVisible(On);
}

void TTBXMorvaDiffBasicPanel::SetFindString(const std::string& Text) {
    FFindString = Text;
    for (TMorvaEditorSPQuDiff* Pane : {FLeftPane, FRightPane})
        Pane->SetFindString(Text);
}

void TTBXMorvaDiffBasicPanel::SetExSearchOptions(TMorvaExSearchOptions Options) {
    FExSearchOptions = Options;
    for (TMorvaEditorSPQuDiff* Pane : {FLeftPane, FRightPane})
        Pane->SetExSearchOptions(Options);
}

void TTBXMorvaDiffBasicPanel::ShowWhitespaceMarks(int Level, const QColor& MarkColor) {
    for (TMorvaEditorSPQuDiff* Pane : {FLeftPane, FRightPane})
        ShowWhitespaceMarksOn(Pane, Level, MarkColor);
}

void TTBXMorvaDiffBasicPanel::ShowCharClassMarks(int Kind, bool Visible) {
    for (TMorvaEditorSPQuDiff* Pane : {FLeftPane, FRightPane})
        ShowCharClassMarkOn(Pane, Kind, Visible);
}

void TTBXMorvaDiffBasicPanel::SetHighlightText(const std::string& Text) {
    for (TMorvaEditorSPQuDiff* Pane : {FLeftPane, FRightPane})
        Pane->SetHighlightText(Text);
}

void TTBXMorvaDiffBasicPanel::SetGuideLinesVisible(bool Visible) {
    for (TMorvaEditorSPQuDiff* Pane : {FLeftPane, FRightPane})
        Pane->SetGuideLinesVisible(Visible);
}

void TTBXMorvaDiffBasicPanel::SetFountain(TFountain* Fountain) {
    // No fountain means no change here; the colouring is not switched off this way.
    if (!Fountain)
        return;
    FLeftPane->SetFountain(Fountain);
    FRightPane->SetFountain(Fountain);
    // The COBOL settings have one source, the right pane, and the left one follows it.
    FLeftPane->CobolColor = FRightPane->CobolColor;
    FLeftPane->CobolMode = FRightPane->CobolMode;
    FFountainIndex = TFountainLoader::GetTypeIndex(Fountain->objectName());
}

void TTBXMorvaDiffBasicPanel::SetFileName(const QString& Name) {
    TTBXMorvaDragPanel::SetFileName(Name);
    FLeftPane->FCompareFileName = Name;
    FRightPane->FCompareFileName = Name;
    SetCaptionText(DoubleAmpersands(QFileInfo(Name).fileName()));
}

void TTBXMorvaDiffBasicPanel::SyncPartnerEditor(TMorvaEditorSP* Editor) {
    TMorvaEditorSP* Partner = GetPartnerEditor(Editor);
    if (!Editor || !Partner || Partner == Editor)
        return;
    // The partner then reports to the same listeners as Editor. The two scroll handlers are left
    // out, because each of them is bound to its own pane.
    Partner->OnReadEnd = Editor->OnReadEnd;
    Partner->OnChange = Editor->OnChange;
    Partner->OnSelectionModeChange = Editor->OnSelectionModeChange;
    Partner->OnSelectionChange = Editor->OnSelectionChange;
    Partner->OnOLEDropFiles = Editor->OnOLEDropFiles;
    Partner->OnCaretMoved = Editor->OnCaretMoved;
}

void TTBXMorvaDiffBasicPanel::AfterDock() {
    if (TMorvaEditorSP* Pane = GetLastActiveEditor(); Pane && Pane->isVisible())
        Pane->setFocus();
}

bool TTBXMorvaDiffBasicPanel::CheckFileChanged() {
    FChangedPanes = {};
    if (Tag > 20000)
        return false;
    bool Any = false;
    for (std::size_t i = 0; i < 2; ++i) {
        TMorvaEditorSPQuDiff* Pane = i == 0 ? FLeftPane : FRightPane;
        // A pane without a file, or without a known file time, has nothing to compare with.
        if (Pane->FFileName.isEmpty() || Pane->FFileName == UntitledName() || !Pane->FStoredFileTime.isValid())
            continue;
        const TFileStamp Stamp = ReadFileStamp(Pane->FFileName);
        // A vanished file is not reported as changed. The size is compared too, which catches a
        // rewrite that left the time the same.
        if (!Stamp.Exists || (Stamp.Time == Pane->FStoredFileTime && Stamp.Size == Pane->FStoredFileSize))
            continue;
        FChangedPanes[i] = Pane;
        Any = true;
    }
    return Any;
}

void TTBXMorvaDiffBasicPanel::AnswerFileChanged(int Choice) {
    bool Reload = false;
    for (std::size_t i = 0; i < 2; ++i) {
        TMorvaEditorSPQuDiff* Pane = FChangedPanes[i];
        if (!Pane)
            continue;
        // Read before the file is loaded: if the file changes again during loading, the stored
        // stamp is the older one and the next check notices.
        const TFileStamp Stamp = ReadFileStamp(Pane->FFileName);
        if (Choice == 0) {
            TMorvaEditorSpQuHidden Hidden(GetMainForm());
            // A file that cannot be read leaves the pane and its old stamp untouched, so the next
            // check reports it again.
            if (!Hidden.LoadFromFileSync(Pane->FFileName, Pane->FEncoding, 0))
                continue;
            const std::vector<std::string> Lines = EditorLines(&Hidden);
            Pane->FEndsWithBreak = Hidden.EndsWithLineBreak();
            std::string Text;
            // All rows start as equal, so none is taken for filler. Three lines give three codes
            // and three line ends in Text; whether the file itself ends in a break is carried by
            // FEndsWithBreak.
            std::vector<std::uint8_t> Codes(Lines.size(), drEqual);
            for (const std::string& Line : Lines)
                Text += Line + "\r\n";
            const bool ReadOnly = Pane->ReadOnly();
            Pane->SetReadOnly(false);
            Pane->LoadRows(Text, Codes, Pane->FEndsWithBreak);
            Pane->SetReadOnly(ReadOnly);
            Pane->Modified = false;
            Reload = true;
        }
        // Reached for every answer: declining the reload accepts the file's present state, and the
        // same change is not asked about twice.
        Pane->FStoredFileTime = Stamp.Time;
        Pane->FStoredFileSize = Stamp.Size;
    }
    FChangedPanes = {};
    // One comparison at the end serves both panes, which also brings back the filler rows lost in
    // the reload.
    if (Reload)
        Recompare(false);
}

bool TTBXMorvaDiffBasicPanel::MatchesName(const QString& Name) {
    for (TMorvaEditorSPQuDiff* Pane : {FLeftPane, FRightPane})
        if (!Name.isEmpty() && (Name == Pane->FFileName || Name == Pane->FCompareFileName))
            return true;
    return false;
}

TMorvaEditorSP* TTBXMorvaDiffBasicPanel::GetLastActiveEditor() {
    return FLastFocused ? static_cast<TMorvaEditorSP*>(FLastFocused.data()) : FRightPane;
}

void TTBXMorvaDiffBasicPanel::SetCaptionVisible(bool Visible) {
    TTBXMorvaDragPanel::SetCaptionVisible(Visible);
    FRightCaption->setVisible(Visible);
}

TMorvaEditorSP* TTBXMorvaDiffBasicPanel::FindEditorByName(const QString& Name) {
    if (Name == FLeftPane->FFileName || Name == FLeftPane->FCompareFileName)
        return FLeftPane;
    // Also the answer when the name fits neither pane; MatchesName is the test for whether it
    // belongs here.
    return FRightPane;
}

void TTBXMorvaDiffBasicPanel::NotifyClose(bool Closing) {
    if (Closing)
        return;
    SetPaneEvents(false);
    // Told only for pages made from open documents. The panes are passed on while they still hold
    // their text, and a comparison of two files has no source page to go back to.
    if (!FFromFiles && OnDiffClose)
        OnDiffClose(this, FLeftPane, FRightPane);
}

// ---- the page the main window makes -------------------------------------------------------------------

TTBXMorvaDiffPanel::TTBXMorvaDiffPanel(QWidget* Parent) : TTBXMorvaDiffBasicPanel(Parent, false) { CreatePanes(); }

// The page of the main window differs from its base only in the kind of pane it makes.
TMorvaEditorSPQuDiff* TTBXMorvaDiffPanel::CreatePane(QWidget* Parent) { return new TMorvaEditorSpQuDiffOLE(Parent); }

QString GetDiffDocumentName(const TMorvaEditorSP* Pane) { return GetDocumentName(Pane); }
