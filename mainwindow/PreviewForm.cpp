/*
 * Builds a dialog with a list area above a preview editor and ties the list's rows to open pages.
 * A derived dialog hands its grid to SetListGrid, which must come before FinishList and before a
 * click can be served. showEvent calls FillList at once and posts WM_AFTERSHOW, whose handler goes
 * on to AfterShow and SetupPreview. A click takes the text of the row's handle column to
 * ShowRowPreview, which looks the page up afresh through FindPageByHandle, so no page pointer is
 * kept between clicks.
 */
#include "mainwindow/PreviewForm.h"

#include "base/dialogs/DialogRows.h"
#include "base/grids/GridColumnFit.h"
#include "services/PreviewEditors.h"
#include "engine/EditorStrings.h"
#include "base/controls/FlatButtons.h"
#include "base/windows/FormGuards.h"
#include "platform/Guarded.h"
#include "mainwindow/KestMainForm.h"
#include "mainwindow/PageKinds.h"
#include "mainwindow/WindowFamily.h"
#include "editor/MorvaEditorBase.h"
#include "editor/MorvaEditorsGeneral.h"
#include "platform/MessageNumbers.h"
#include "platform/PostedMessage.h"
#include "base/grids/StringGridCore.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TBXMorvaEditorPanel.h"
#include "mainwindow/TabListRows.h"
#include "mainwindow/TabSets.h"
#include "base/controls/ToolCaptions.h"
#include "base/system/UnicodeFiles.h"
#include "base/windows/WindowHandles.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

// Text that is no whole number, a missing main window and a page outside the tab sets' pages all
// give null, so callers need just one test.
TTBXMorvaDragPanel* FindPageByHandle(const QString& HandleText) {
    bool Number = false;
    const qlonglong Handle = HandleText.toLongLong(&Number);
    auto* Main = qobject_cast<TKestMainForm*>(GetMainForm());
    if (!Number || !Main)
        return nullptr;
    auto* Page = WindowFromHandle<TTBXMorvaDragPanel>(TWindowHandle(Handle));
    return Page && Main->FTabSets->Pages().contains(Page) ? Page : nullptr;
}

TPreviewForm::TPreviewForm(TKestMainForm* MainWindow) : TFormOwnedForm(MainWindow, MainWindow, false) {
    setWindowTitle(QString());
    TBXMorvaToolLeftCaption1 = new TSpTBXMorvaToolLeftCaption(this);
    TBXMorvaToolLeftCaption1->setObjectName(QStringLiteral("TBXMorvaToolLeftCaption1"));
    TBXMorvaToolLeftCaption1->SetCaption(QStringLiteral("Drag&&"));
    FListArea = new QWidget(this);
    auto* ListLayout = new QVBoxLayout(FListArea);
    ListLayout->setContentsMargins(0, 0, 0, 0);
    PreviewEditor = new TMorvaEditorsGeneralUse(this);
    PreviewEditor->setObjectName(QStringLiteral("PreviewEditor"));
    PreviewEditor->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* PreviewMenu = new QMenu(PreviewEditor);
    PreviewMenu->addAction(QStringLiteral("コピー(&C)"), PreviewEditor, [this] { PreviewEditor->CopyToClipboard(); });
    // The signal gives a point local to the editor, while popup takes a screen position.
    connect(PreviewEditor, &QWidget::customContextMenuRequested, this,
            [this, PreviewMenu](const QPoint& At) { PreviewMenu->popup(PreviewEditor->mapToGlobal(At)); });
    auto* Split = new QSplitter(Qt::Vertical, this);
    Split->addWidget(FListArea);
    Split->addWidget(PreviewEditor);
    Split->setStretchFactor(0, 1);
    Split->setStretchFactor(1, 1);

    FStatusBar = new QStatusBar(this);
    FStatusBar->setSizeGripEnabled(false);
    LabelMsg = new QLabel(this);
    LabelMsg->setObjectName(QStringLiteral("LabelMsg"));
    TBXToolWindow1 = new QWidget(this);
    TBXToolWindow1->setObjectName(QStringLiteral("TBXToolWindow1"));
    CoolFlatButton1 = NewButton(TBXToolWindow1, QStringLiteral("開始"));
    CoolFlatButton1->setObjectName(QStringLiteral("CoolFlatButton1"));
    CoolFlatButton2 = NewButton(TBXToolWindow1, QStringLiteral("キャンセル"));
    CoolFlatButton2->setObjectName(QStringLiteral("CoolFlatButton2"));
    // Keeps Qt from making either button the one that Enter presses by default; Enter is handled
    // by Action2.
    for (TSpTBXMorvaButton* Button : {CoolFlatButton1, CoolFlatButton2})
        Button->setAutoDefault(false);
    auto* Buttons = new QHBoxLayout(TBXToolWindow1);
    Buttons->setContentsMargins(0, 0, 0, 0);
    Buttons->addWidget(CoolFlatButton1);
    Buttons->addWidget(CoolFlatButton2);
    FStatusBar->addWidget(LabelMsg, 1);
    FStatusBar->addPermanentWidget(TBXToolWindow1);

    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(2, 2, 2, 0);
    Layout->setSpacing(2);
    Layout->addWidget(TBXMorvaToolLeftCaption1);
    Layout->addWidget(Split, 1);
    Layout->addWidget(FStatusBar);
    resize(520, 420);

    connect(CoolFlatButton1, &QPushButton::clicked, this, [this] { RunGuarded([this] { Apply(); }); });
    // CancelHook runs while the dialog is still open. Action1 (Esc) closes directly and does not
    // pass through CancelHook.
    connect(CoolFlatButton2, &QPushButton::clicked, this, [this] {
        RunGuarded([this] { CancelHook(); });
        close();
    });
    Action1 = new QAction(this);
    Action1->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(Action1, &QAction::triggered, this, &QWidget::close);
    Action2 = new QAction(this);
    Action2->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // Goes through click, so Enter takes the same guarded path to Apply as the mouse; disabling
    // the button blocks both.
    connect(Action2, &QAction::triggered, this, [this] {
        if (CoolFlatButton1->isEnabled())
            CoolFlatButton1->click();
    });
    // A shortcut works only once its action has been added to a widget.
    addActions({Action1, Action2});

    // The message is handled after showEvent has returned; by then the dialog may be hidden or the
    // main window on its way out, hence the test.
    TMessageHandlers::Of(this).SetGuarded(WM_AFTERSHOW, [this](TMessage&) {
        if (CanUpdatePreview())
            AfterShow();
    });
}

TPreviewForm::~TPreviewForm() = default;

TKestMainForm* TPreviewForm::MainWindow() const { return qobject_cast<TKestMainForm*>(GetMainForm()); }

QString TPreviewForm::DescribeComparePage(TTBXMorvaDragPanel* Page) {
    return IsDiffPanel(Page) ? DescribeCompareName(Page->GetFullName()) : QString();
}

// Empty rather than pure, so a dialog overrides just the steps it needs.
void TPreviewForm::Apply() {}
void TPreviewForm::CancelHook() {}
void TPreviewForm::FillList() {}

void TPreviewForm::SetupPreview() {
    RunGuarded([this] { SetupViewerEditor(PreviewEditor); });
}

void TPreviewForm::AfterShow() {
    if (CanUpdatePreview())
        SetupPreview();
}

// A compare page has two files and no single folder, so Folder carries the text of
// DescribeComparePage, which a dialog may override. A page that is neither compare nor editor page
// gets a fixed name and an empty folder.
void TPreviewForm::DescribePage(TTBXMorvaDragPanel* Page, QString& Name, QString& Folder) {
    if (IsDiffPanel(Page)) {
        Name = Page->GetCaptionText();
        Folder = DescribeComparePage(Page);
    } else if (!IsEditorPanel(Page)) {
        Name = QStringLiteral("-プレビュー");
        Folder.clear();
    } else {
        Name = GetDocumentFileName(Page->GetMainEditor());
        Folder = ExtractFilePathW(Page->GetPageFileName());
    }
}

bool TPreviewForm::CanUpdatePreview() const {
    QWidget* Main = GetMainForm();
    return Main && !IsFormDestroying(Main) && !MainFormDestroying() && isVisible();
}

// The old text is cleared before the lookup, so a page that is gone or has no main editor leaves
// the preview empty. A standard exception is swallowed here so that EndUpdate still matches
// BeginUpdate.
void TPreviewForm::ShowRowPreview(const QString& HandleText) {
    TEditorStrings* Lines = PreviewEditor->Lines();
    Lines->BeginUpdate();
    try {
        Lines->Clear();
        TTBXMorvaDragPanel* Page = FindPageByHandle(HandleText);
        if (TMorvaEditorSP* Editor = Page ? Page->GetMainEditor() : nullptr) {
            Lines->SetText(GetFirstLinesText(Editor));
            // The row clicked before may have left the view scrolled or the caret further down.
            PreviewEditor->SetTopRow(0);
            PreviewEditor->SetRowCol(0, 0);
            PreviewEditor->SetFountain(Editor->Fountain());
        }
    } catch (const std::exception&) {
    }
    Lines->EndUpdate();
}

// The hint and click handlers read FGrid and the column numbers when they run, so these must stay
// valid as long as the grid is in use.
void TPreviewForm::SetListGrid(TStringGridCore* Grid, int HandleColumn, int NameColumn, int FolderColumn) {
    FGrid = Grid;
    FHandleColumn = HandleColumn;
    FNameColumn = NameColumn;
    FFolderColumn = FolderColumn;
    FListArea->layout()->addWidget(Grid);
    Grid->SetRowSelect(true);
    Grid->OnRowHint = [this](QObject*, int Row, QString& Hint) {
        Hint = FGrid->Cells(FFolderColumn, Row) + FGrid->Cells(FNameColumn, Row);
    };
    // A cell whose text is no number, such as an empty one, simply empties the preview.
    connect(Grid, &TStringGridCore::CellClicked, this,
            [this](int Row, int) { RunGuarded([&] { ShowRowPreview(FGrid->Cells(FHandleColumn, Row)); }); });
}

// The handle column is narrowed and hidden after the fitting, which could otherwise give it a
// width again. Its cells stay readable, and the click handler depends on them.
void TPreviewForm::FinishList() {
    FitGridColumns(FGrid);
    FGrid->SetColWidths(FHandleColumn, 0);
    FGrid->setColumnHidden(FHandleColumn, true);
}

// Runs on every show event, also when a minimised window is restored, so an override of FillList
// must cope with a grid that already has rows.
void TPreviewForm::showEvent(QShowEvent* Event) {
    TFormOwnedForm::showEvent(Event);
    RunGuarded([this] { FillList(); });
    PostMessage(this, WM_AFTERSHOW);
}
