// The grep window's buttons, keys and the runs they start.
#include "grep/UnitGrepMain.h"

#include "base/greptool/GrepFontSizes.h"
#include "grep/GrepDialogs.h"
#include "grep/GrepResultActions.h"
#include "grep/GrepThemedControls.h"
#include "base/controls/HintWindows.h"
#include "editor/MorvaEditorExGrep.h"
#include "grep/MorvaUnicodeStrGridGrep.h"
#include "base/controls/TabControl.h"
#include "base/controls/UnicodeTextOutput.h"
#include "base/controls/ComboSJISKeys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

// ---- Wiring

void TFormSift5::ConnectControls() {
    // Qt reports -1 when no tab is current, which is not a mode.
    connect(SpTBXTabSet1, &QTabBar::currentChanged, this, [this](int Mode) {
        if (Mode >= 0)
            SpTBXTabSet1ActiveTabChange(Mode);
    });
    // These three boxes help decide whether a run may start, so each edit re-evaluates the
    // buttons. Box and line edit are both watched, and eventFilter traces either one back to the
    // box.
    for (QComboBox* box : {ComboBoxDir, ComboBoxFindStr, ComboBoxFile}) {
        connect(box, &QComboBox::editTextChanged, this, [this] { UpdateButtonState(); });
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }
    // Watched for keys and hints only: editing the replacement does not re-evaluate the buttons.
    ComboBoxReplaceStr->installEventFilter(this);
    ComboBoxReplaceStr->lineEdit()->installEventFilter(this);
    MorvaTBXStrGridResult->installEventFilter(this);
    TBXButtonShiborikomi->installEventFilter(this);
    PreviewEditor->viewport()->installEventFilter(this);

    // The signal is clicked, not toggled, so setting the check box from code does not reset the
    // depth list.
    connect(CheckBoxSub, &QCheckBox::clicked, this, [this] {
        CheckBoxKaiso->setEnabled(CheckBoxSub->isChecked());
        ComboBoxKaiso->setEnabled(CheckBoxSub->isChecked());
        LabelKaiso->setEnabled(CheckBoxSub->isChecked());
        ComboBoxKaiso->setCurrentIndex(0);
    });
    connect(ButtonSearch, &QPushButton::clicked, this, [this] { RunGuarded([this] { FDriver->StartSearch(); }); });
    // Stop bypasses RunGuarded, which returns at once while a run is going on and would swallow
    // the click.
    connect(ButtonStop, &QPushButton::clicked, this, [this] { FDriver->StopRun(); });
    connect(TBXButtonShiborikomi, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { FDriver->TBXButtonShiborikomiClick(); }); });
    // Each of the five change buttons goes through this one path and differs only in its mode. The
    // mode is captured by value because the inner job runs after the button's own lambda was
    // created.
    const auto changeRun = [this](TGrepMode Mode) {
        RunGuarded([this, Mode] { FDriver->StartChangeRun(TGrepDriver::ChangeRunName(Mode), Mode); });
    };
    connect(ButtonReplace, &QPushButton::clicked, this, [changeRun] { changeRun(gmReplace); });
    connect(ButtonDelete, &QPushButton::clicked, this, [changeRun] { changeRun(gmDeleteLines); });
    connect(ButtonConvert[0], &QPushButton::clicked, this, [changeRun] { changeRun(gmConvertEncoding); });
    connect(ButtonConvert[1], &QPushButton::clicked, this, [changeRun] { changeRun(gmIndent); });
    connect(ButtonConvert[2], &QPushButton::clicked, this, [changeRun] { changeRun(gmTrim); });
    connect(ButtonHistoryClear, &QPushButton::clicked, this, [this] {
        if (!FHistories.ClearAllHistories([this](const QString&) { return ConfirmClearHistory(this); }))
            return;
        // Clearing a combo box also empties its edit field, so the typed text is put aside and
        // restored. Only the lists are lost.
        for (QComboBox* box : {ComboBoxDir, ComboBoxFindStr, ComboBoxFile, ComboBoxReplaceStr}) {
            const QString text = box->currentText();
            box->clear();
            box->setEditText(text);
        }
    });
    connect(TBXButton2, &QPushButton::clicked, this, [this] {
        FolderDlg1->Root = ComboBoxDir->currentText().trimmed();
        if (FolderDlg1->Execute())
            ComboBoxDir->setEditText(FolderDlg1->FolderName);
    });
    connect(SpeedButtonHelp, &QPushButton::clicked, this, [this] { ShowMaskHelp(this); });
    connect(SpeedButtonRegHelp, &QPushButton::clicked, this, [this] { ShowFindHelp(this); });
    connect(PreviewEditor, &QWidget::customContextMenuRequested, this, [this](const QPoint& Point) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("新規Grep起動(&N)"), this, [this] { SpTBXItemNewGrepClick(); });
        menu.exec(PreviewEditor->mapToGlobal(Point));
    });
}

// Needs FResultActions and FDriver to exist already: the first is dereferenced here and the second
// is handed on as a plain pointer.
void TFormSift5::ConnectResultActions() {
    TGrepResultActions& actions = *FResultActions;
    actions.Preview = PreviewEditor;
    actions.Driver = FDriver.get();
    actions.SetStatus = [this](const QString& Text) { LabelMsg->setText(Text); };
    // Every action reads the window's controls as they are now.
    const auto fresh = [this] {
        *FConditions = ReadConditions();
        // ReadConditions does not cover the file type box, so its index is passed separately.
        FResultActions->ComboBoxFileType = ComboBoxFileType->currentIndex();
        return FResultActions.get();
    };
    connect(MorvaTBXStrGridResult, &TStringGridCore::CellClicked, this, [fresh] { fresh()->ShowHitPreview(); });
    connect(MorvaTBXStrGridResult, &TStringGridCore::CellDoubleClicked, this, [fresh] { fresh()->OpenSelectedHit(); });
    connect(ActionEditCopy2, &QAction::triggered, MorvaTBXStrGridResult, &TMorvaUnicodeStrGridGrep::EditCopy2Execute);
    connect(ActionEditCopyPath, &QAction::triggered, MorvaTBXStrGridResult,
            &TMorvaUnicodeStrGridGrep::EditCopyPathExecute);
    // Toolbar items are found by object name, so renaming one where the toolbar is built silently
    // disconnects it. SaveResultsAs takes false for CSV and true for TSV.
    for (QAction* item : ResultToolbar->actions()) {
        if (item->objectName() == u"EditorSub")
            connect(item, &QAction::triggered, this, [this, fresh] { fresh()->SendResultsToEditor(FDriver->HitFiles()); });
        else if (item->objectName() == u"CSVSub")
            connect(item, &QAction::triggered, this, [this, fresh] { fresh()->SaveResultsAs(false, this); });
        else if (item->objectName() == u"TSVSub")
            connect(item, &QAction::triggered, this, [this, fresh] { fresh()->SaveResultsAs(true, this); });
    }
}

// Fills in the callbacks through which a run reaches the window: status text, questions, result
// rows, button state. They capture this, so they must not be called once the window is gone.
void TFormSift5::ConnectDriver() {
    FHost.SetStatus = [this](const QString& Text) { LabelMsg->setText(Text); };
    FHost.ShowError = [this](const QString& Text) { ShowError(Text); };
    FHost.ConfirmOkCancel = [this](const QString& Text) { return ConfirmOkCancel(Text); };
    FHost.AddResultRow = [this](const TGrepResultRow& Row) { MorvaTBXStrGridResult->AddResultRow(Row); };
    FHost.AddResultRows = [this](const std::vector<TGrepResultRow>& Rows) { MorvaTBXStrGridResult->AddResultRows(Rows); };
    FHost.ClearResults = [this] { MorvaTBXStrGridResult->ClearResults(); };
    FHost.LineWidth = [this] { return MorvaTBXStrGridResult->LineWidth(); };
    FHost.SetRunning = [this](bool Running, const QString& Caption) { SetRunning(Running, Caption); };
    // BeginFile and EndFile are a pair: the first locks the grid's redraw and notes the row, top
    // row and sideways position, the second restores them and unlocks. A BeginFile without its
    // EndFile would leave the grid locked.
    FHost.BeginFile = [this] {
        TMorvaUnicodeStrGridGrep& grid = *MorvaTBXStrGridResult;
        grid.LockRedraw();
        FKeptRow = grid.Row();
        FKeptTopRow = grid.TopRow();
        FKeptLeft = grid.horizontalScrollBar()->value();
    };
    FHost.EndFile = [this](bool FirstResults) {
        TMorvaUnicodeStrGridGrep& grid = *MorvaTBXStrGridResult;
        grid.AutoSizeColumns();
        // The first results start at the top left, because the place noted before them belongs to
        // a grid without hits.
        if (FirstResults) {
            grid.SetTopRow(grid.FixedRows());
            grid.horizontalScrollBar()->setValue(0);
        } else {
            // A user who scrolled keeps the place while rows are added.
            if (FKeptRow >= 0)
                grid.SetRow(FKeptRow);
            // Set after the row, so that the noted top row has the last word if selecting a row
            // scrolls the grid.
            grid.SetTopRow(FKeptTopRow);
            grid.horizontalScrollBar()->setValue(FKeptLeft);
        }
        grid.UnlockRedraw();
    };
    FHost.ShortenPath = [this](const QString& Path) {
        QFont font = LabelMsg->font();
        // Leaves 12 pixels of the label free but never goes below 40: a label 300 wide gives 288,
        // one 30 wide gives 40 instead of 18.
        return MinimizeNameW(Path, font, std::max(LabelMsg->width() - 12, 40));
    };
}

// ---- Button state and runs

TGrepConditions TFormSift5::ReadConditions() const {
    // Takes one snapshot of the controls, so a run works on the values it started with. Nothing is
    // checked or converted here; depth and tab count stay text.
    TGrepConditions conditions;
    conditions.ComboBoxDir = ComboBoxDir->currentText();
    conditions.ComboBoxFindStr = ComboBoxFindStr->currentText();
    conditions.ComboBoxFile = ComboBoxFile->currentText();
    conditions.ComboBoxReplaceStr = ComboBoxReplaceStr->currentText();
    // isHidden tells whether the box itself was hidden, whatever the state of the window around
    // it.
    conditions.FindBoxShown = !ComboBoxFindStr->isHidden();
    conditions.ComboBoxEncodeFrom = ComboBoxEncodeFrom->currentIndex();
    conditions.ChkUTF7 = ChkUTF7->isChecked();
    conditions.CheckBoxSub = CheckBoxSub->isChecked();
    conditions.CheckBoxKaiso = CheckBoxKaiso->isChecked();
    conditions.ComboBoxKaiso = ComboBoxKaiso->currentText();
    conditions.CheckBoxKubetu = CheckBoxKubetu->isChecked();
    conditions.CheckBoxWord = CheckBoxWord->isChecked();
    conditions.CheckBoxRegexp = CheckBoxRegexp->isChecked();
    conditions.CheckBoxBackup = CheckBoxBackup->isChecked();
    conditions.ComboBoxDelete = ComboBoxDelete->currentIndex();
    conditions.ComboBoxEncodeTo = ComboBoxEncodeTo->currentIndex();
    conditions.ComboBoxCRLFTo = ComboBoxCRLFTo->currentIndex();
    conditions.ComboBoxTabCount = ComboBoxTabCount->currentText();
    conditions.RadioTabToSP = RadioTabToSP->isChecked();
    return conditions;
}

void TFormSift5::UpdateButtonState() {
    if (Busy())
        return; // every start button stays off until the run has ended
    *FConditions = ReadConditions();
    // ButtonState takes no arguments, so the conditions are refreshed from the boxes just before
    // it is asked.
    const TGrepButtonState state = FDriver->ButtonState();
    for (QPushButton* start : {ButtonSearch, ButtonReplace, ButtonDelete, ButtonConvert[0], ButtonConvert[1],
                               ButtonConvert[2]})
        start->setEnabled(state.Start);
    TBXButtonShiborikomi->setEnabled(state.Refine);
}

// The depth covers the whole job in RunGuarded, including what happens before and after the driver
// itself counts as running.
bool TFormSift5::Busy() const { return FRunDepth > 0 || FDriver->Running(); }

// Every start of a run passes through here, and a start while another is busy is ignored. The
// conditions are read once, the job runs with the depth raised, and AfterRun then handles whatever
// was put off meanwhile.
void TFormSift5::RunGuarded(const std::function<void()>& Job) {
    if (Busy())
        return;
    *FConditions = ReadConditions();
    ++FRunDepth;
    // The exception is caught before the depth is lowered again. If the count did not come back to
    // 0, Busy would stay true and no further run could start.
    try {
        Job();
    } catch (const std::exception&) {
        LabelMsg->setText(QStringLiteral("検索条件が不正です。"));
    }
    --FRunDepth;
    // The depth list comes back as the run left it.
    ComboBoxKaiso->setCurrentText(FConditions->ComboBoxKaiso);
    // Must follow the decrement: UpdateButtonState returns without doing anything while Busy is
    // true.
    AfterRun();
}

// Catches up on what arrived during the run, in a fixed order: handed-over arguments, then dropped
// files, then the buttons, and closing last. If both arguments and a drop waited, the drop decides
// the folder and mask.
void TFormSift5::AfterRun() {
    if (FPending) {
        const TPendingArguments pending = *FPending;
        // Emptied before the arguments are applied, so they are not applied twice and a hand-over
        // stored meanwhile is not wiped out.
        FPending.reset();
        SetGrepArguments(pending.List, pending.BaseFolder);
        if (pending.HandOver)
            ApplyWindowDefaults();
    }
    if (FPendingDrop) {
        const QStringList paths = *FPendingDrop;
        // Emptied before DropFiles, which processes events and so could see another drop stored.
        FPendingDrop.reset();
        DropFiles(paths);
    }
    // Needed even if nothing was waiting, because edits and calls during the run left the buttons
    // untouched.
    UpdateButtonState();
    if (FCloseAfterRun) {
        FCloseAfterRun = false;
        // Closed from the event loop, where nothing of the run is on the stack any more.
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

// Called with true to lock the window for a run and with false to release it. The caption is used
// only for true.
void TFormSift5::SetRunning(bool Running, const QString& Caption) {
    TMorvaUnicodeStrGridGrep& grid = *MorvaTBXStrGridResult;
    setAcceptDrops(!Running);
    for (QWidget* control : std::initializer_list<QWidget*>{
             ButtonSearch, TBXButtonShiborikomi, ButtonReplace, ButtonDelete, ButtonConvert[0], ButtonConvert[1],
             ButtonConvert[2], ComboBoxDir, ComboBoxFile, ComboBoxFindStr, ComboBoxReplaceStr, ComboBoxEncodeFrom,
             TBXMorvaPrefsPanelGrep, TBXButton2, ChkUTF7})
        control->setEnabled(!Running);
    // Items whose name ends in "Sub" go off during a run, so "CSVSub" is disabled, but "EditorSub"
    // stays usable. Items without that ending are not touched.
    for (QAction* item : ResultToolbar->actions())
        if (item->objectName().endsWith(u"Sub") && item->objectName() != u"EditorSub")
            item->setEnabled(!Running);
    if (Running) {
        setWindowTitle(Caption);
        // The font sizes are the editor's, read again for every run.
        LoadGrepFontSizes();
        // The grid gets the folder from the snapshot, not from the box, so it matches what the run
        // searches.
        grid.SearchFolder = FConditions->ComboBoxDir.trimmed();
        grid.SetGridFontSize(GrepGridFontSize);
        QFont previewFont = PreviewEditor->font();
        previewFont.setPointSize(GrepPreviewFontSize);
        PreviewEditor->setFont(previewFont);
        // The preview is emptied together with its file name, or it would go on showing a hit
        // whose row has been cleared.
        PreviewEditor->SetText(std::string());
        PreviewEditor->FFileName.clear();
        return;
    }
    // Comes before the questions about results below, which need the grid's rows to be complete.
    grid.FinishRows();
    // The depth controls follow the subfolder box instead of simply coming back on. The index set
    // to 0 here is replaced when RunGuarded puts the run's depth text back.
    const bool sub = CheckBoxSub->isChecked();
    CheckBoxKaiso->setEnabled(sub);
    ComboBoxKaiso->setEnabled(sub);
    LabelKaiso->setEnabled(sub);
    ComboBoxKaiso->setCurrentIndex(0);
    if (grid.HasResults()) {
        // The first hit is selected only if the user has not moved. With one header row, a top row
        // and current row of 0 or 1 select row 1, while a user at row 8 stays there.
        if (grid.TopRow() <= grid.FixedRows() && grid.Row() <= grid.FixedRows())
            grid.SetRow(grid.FixedRows());
        grid.setFocus();
    }
}

// ---- Keys

bool TFormSift5::ShowThemeHint(QObject* Watched, QEvent* Event) {
    // Returns true only when it has shown a hint, which keeps Qt's own tooltip from appearing as
    // well. Leaving a control hides the hint but returns false, so the control still gets the
    // event.
    auto* control = qobject_cast<QWidget*>(Watched);
    if (!control || control->toolTip().isEmpty())
        return false;
    if (Event->type() == QEvent::ToolTip) {
        HintText = control->toolTip();
        // Placed 20 pixels below the pointer, so the pointer does not cover the text.
        FHint->ActivateHint(static_cast<QHelpEvent*>(Event)->globalPos() + QPoint(0, 20), HintText);
        return true;
    }
    if (Event->type() == QEvent::Leave)
        FHint->hide();
    return false;
}

// Sees events before the watched control does: true ends the event here, and what is not handled
// goes to the base class. Hints come first, then the wheel over the preview, then keys for the
// grid and the boxes.
bool TFormSift5::eventFilter(QObject* Watched, QEvent* Event) {
    if (ShowThemeHint(Watched, Event))
        return true;
    if (Event->type() == QEvent::Wheel && Watched == PreviewEditor->viewport() && PreviewEditor->hasFocus()) {
        // The preview scrolls by the desktop's wheel line count.
        const int steps = static_cast<QWheelEvent*>(Event)->angleDelta().y() / 120;
        // One wheel notch is 120 units and positive when turned up, hence the minus: a delta of
        // 240 with three lines per notch scrolls by -6 rows.
        PreviewEditor->ScrollRows(-steps * QApplication::wheelScrollLines());
        return true;
    }
    if (Event->type() != QEvent::KeyPress)
        return TPinlBasicForm::eventFilter(Watched, Event);
    auto* key = static_cast<QKeyEvent*>(Event);
    if (Watched == MorvaTBXStrGridResult) {
        // Enter opens the selected hit, once per press: a held key repeats nothing, and typing
        // opens nothing (each open is a hand-over to the editor).
        const int code = key->key();
        if ((code == Qt::Key_Return || code == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            // The row tests keep Enter from opening the header or an empty grid. The key is
            // consumed either way, so Enter in the grid does not start a search.
            if (!key->isAutoRepeat() && MorvaTBXStrGridResult->RowCount() > 1 &&
                MorvaTBXStrGridResult->Row() >= MorvaTBXStrGridResult->FixedRows()) {
                *FConditions = ReadConditions();
                FResultActions->OpenSelectedHit();
            }
            return true;
        }
        return TPinlBasicForm::eventFilter(Watched, Event);
    }
    // The history boxes: the arrows, Enter and Esc work the drop-down list.
    auto* box = qobject_cast<QComboBox*>(Watched);
    // An event from the line edit has the combo box as its parent. Other watched controls yield no
    // box and go to the base class.
    if (!box && Watched->parent())
        box = qobject_cast<QComboBox*>(Watched->parent());
    if (!box)
        return TPinlBasicForm::eventFilter(Watched, Event);
    int code = key->key();
    // False from the helper means the drop-down list has used the key, so the box must not act on
    // it too.
    if ((code == Qt::Key_Down || code == Qt::Key_Up) && !HandleComboSJISKeyDown(*box, code))
        return true;
    if (code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Escape) {
        // The helper takes characters, not key codes: 27 is Esc and 13 is Enter.
        QChar pressed = code == Qt::Key_Escape ? QChar(27) : QChar(13);
        if (!HandleComboSJISKeyPress(*box, pressed))
            return true;
        // The window's handler is called directly and the event ends here, so the box does not
        // handle the same Enter again. Esc goes on to the base class.
        if (code != Qt::Key_Escape) {
            // Enter with the list closed starts a search, as anywhere in the window.
            keyPressEvent(key);
            return true;
        }
    }
    return TPinlBasicForm::eventFilter(Watched, Event);
}

void TFormSift5::keyPressEvent(QKeyEvent* Event) {
    const int code = Event->key();
    if ((code == Qt::Key_Return || code == Qt::Key_Enter) && Event->modifiers() == Qt::NoModifier) {
        // Enter searches, whichever tab is shown.
        if (ButtonSearch->isEnabled() && !Busy())
            ButtonSearch->click();
        // Returns even when no search could start, so Enter triggers nothing else.
        return;
    }
    if (Event->matches(QKeySequence::Copy)) {
        // A control that copies nothing itself: the current row's file name.
        MorvaTBXStrGridResult->EditCopy2Execute();
        return;
    }
    // Ctrl+Tab goes to the next visible tab and wraps round: with five tabs, mode 4 tries (4 + 1)
    // % 5 = 0. The last step comes back to the current tab, so a window with a single visible tab
    // stays on it.
    if (code == Qt::Key_Tab && (Event->modifiers() & Qt::ControlModifier)) {
        const int count = SpTBXTabSet1->count();
        for (int step = 1; step <= count; ++step) {
            const int next = (ActiveMode() + step) % count;
            if (SpTBXTabSet1->isTabVisible(next)) {
                SetActiveMode(next);
                break;
            }
        }
        return;
    }
    TPinlBasicForm::keyPressEvent(Event);
}
