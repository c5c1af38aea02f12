/*
 * Adapts the toolkit's file dialog to numbered filters, event hooks, embedded panels and a
 * remembered size. Execute registers the dialog as the active one, sets mode, filters, folder and
 * name, then runs it; the first showEvent of a run embeds the panels and applies size, place,
 * captions and visible controls. Closing passes through done, which remembers the size and gives
 * the panels back. The toolkit's own controls are reached by their object names, and each lookup
 * is tested for null. The open and save classes differ here only in SetupMode.
 */
#include "base/filedialogs/MorvaUnicodeOpenLite.h"

#include "base/filedialogs/FileListTexts.h"
#include "platform/FolderPaths.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <utility>

// Runs can nest: PrepareExecute keeps the former value in FPreviousActive, and Execute puts it
// back after exec.
ILiteDialog* ActiveLiteDialog = nullptr;

namespace {
const char* const kToolButtons[] = {"backButton",    "forwardButton",  "toParentButton",
                                    "newFolderButton", "listModeButton", "detailModeButton"};
} // namespace

TApCustomOpenLiteDialogW::TApCustomOpenLiteDialogW(QWidget* Parent)
    : TPatternFileDialog(Parent), FGrid(qobject_cast<QGridLayout*>(layout())) {
    // The save flow asks its own overwrite question, about the name it will really write.
    setOption(DontConfirmOverwrite);
    // ApplyFilter writes the masks in parentheses after each text; this option keeps them out of
    // the type list.
    setOption(HideNameFilterDetails);
    connect(this, &QFileDialog::currentChanged, this, [this](const QString& Path) {
        FCurrentEntry = Path;
        if (OnSelectionChange)
            OnSelectionChange(this);
    });
    connect(this, &QFileDialog::filterSelected, this, [this] {
        FilterIndex = CurrentFilterIndex();
        if (OnTypeChange)
            OnTypeChange(this);
    });
    if (QLineEdit* Box = GetFileNameBox())
        connect(Box, &QLineEdit::textEdited, this, [this] {
            // The typed text now counts, not the entry highlighted before. textEdited comes only
            // from the user's typing, so a setText from code leaves FCurrentEntry alone.
            FCurrentEntry.clear();
            DoFilenameChange();
        });
    KeepFileListColumnsFitted(*this);
    // Each of these actions has two stages: the event filter asks before it, on the mouse press,
    // and the clicked signal reports it afterwards.
    HookButton("newFolderButton");
    HookButton("toParentButton");
    HookButton("backButton");
    if (auto* Up = findChild<QToolButton*>(QStringLiteral("toParentButton")))
        connect(Up, &QToolButton::clicked, this, [this] { DoUpLevelNavigate(); });
    if (auto* Back = findChild<QToolButton*>(QStringLiteral("backButton")))
        connect(Back, &QToolButton::clicked, this, [this] { DoLastFolderNavigate(); });
}

TApCustomOpenLiteDialogW::~TApCustomOpenLiteDialogW() {
    // The embedded panels are children of the dialog by now and would be deleted with it.
    TakeOutPanels();
    if (ActiveLiteDialog == this)
        ActiveLiteDialog = FPreviousActive;
}

void TApCustomOpenLiteDialogW::HookButton(const char* Name) {
    if (auto* Button = findChild<QToolButton*>(QString::fromLatin1(Name)))
        Button->installEventFilter(this);
}

bool TApCustomOpenLiteDialogW::RunQuery(const TApCtrlQueryEvent& Query) {
    // Without a handler the action goes on. A handler stops it by setting any value other than 1.
    int GoOn = 1;
    if (Query)
        Query(this, GoOn);
    return GoOn == 1;
}

bool TApCustomOpenLiteDialogW::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::MouseButtonPress) {
        const QString Name = Watched->objectName();
        // A cancelled query swallows the press, so the button never clicks.
        const bool GoOn = Name == QLatin1String("newFolderButton")  ? DoFolderCreating()
                          : Name == QLatin1String("toParentButton") ? DoUpLevelNavigating()
                          : Name == QLatin1String("backButton")     ? DoLastFolderNavigating()
                                                                    : true;
        if (!GoOn)
            return true;
    }
    return TPatternFileDialog::eventFilter(Watched, Event);
}

QLineEdit* TApCustomOpenLiteDialogW::GetFileNameBox() const {
    return findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

QString TApCustomOpenLiteDialogW::GetFileNameText() const {
    const QLineEdit* Box = GetFileNameBox();
    return Box ? Box->text() : QString();
}

void TApCustomOpenLiteDialogW::SetFileNameText(const QString& Text) {
    // Has no effect before the dialog shows; a name for the start goes in through FileName, which
    // Execute selects.
    if (QLineEdit* Box = GetFileNameBox(); Box && isVisible())
        Box->setText(Text);
}

QString TApCustomOpenLiteDialogW::GetCurrentFolder() const {
    return isVisible() ? directory().absolutePath() : QString();
}

void TApCustomOpenLiteDialogW::NavigateToFolder(const QString& Folder) {
    if (!QFileInfo(Folder).isDir())
        return;
    // Read before the folder changes and put back afterwards, so the name the user typed survives
    // the move.
    const QString Typed = GetFileNameText();
    setDirectory(Folder);
    if (QLineEdit* Box = GetFileNameBox())
        Box->setText(Typed);
}

void TApCustomOpenLiteDialogW::GetFileNameColumns(int& BoxLeft, int& LabelLeft) const {
    // Both are measured from the dialog's left edge, through whatever widgets lie between; a
    // control that is not found counts as 0.
    BoxLeft = LabelLeft = 0;
    if (const QLineEdit* Box = GetFileNameBox())
        BoxLeft = Box->mapTo(this, QPoint(0, 0)).x();
    if (const auto* Label = findChild<QLabel*>(QStringLiteral("fileNameLabel")))
        LabelLeft = Label->mapTo(this, QPoint(0, 0)).x();
}

QStringList TApCustomOpenLiteDialogW::FilterMasks(int Index) const {
    const QStringList Parts = Filter.split(u'|');
    // Filter alternates text and masks, and Index counts pairs from 1. With
    // "Text|*.txt;*.log|All|*", index 1 reads part 1 and gives two masks, index 2 reads part 3 and
    // gives "*", and index 3 would read part 5 of 4, so the result is empty.
    const int At = (Index - 1) * 2 + 1;
    if (Index < 1 || At >= Parts.size())
        return {};
    return Parts[At].split(u';', Qt::SkipEmptyParts);
}

// Counts from 1, and gives 0 when nothing is selected or found. The list position also tells apart
// two entries with the same text and masks, where the search by name would stop at the first.
int TApCustomOpenLiteDialogW::CurrentFilterIndex() const {
    // The file-type list shows the entries in the order of Filter.
    if (const auto* Types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo")); Types && !FNameFilters.isEmpty())
        return Types->currentIndex() + 1;
    return int(FNameFilters.indexOf(selectedNameFilter())) + 1;
}

void TApCustomOpenLiteDialogW::ApplyFilter() {
    FNameFilters.clear();
    const QStringList Parts = Filter.split(u'|');
    // "Text|*.txt;*.log" becomes "Text (*.txt *.log)". A last text without masks has no partner
    // and is dropped.
    for (int i = 0; i + 1 < Parts.size(); i += 2) {
        QString Masks = Parts[i + 1];
        Masks.replace(u';', u' ');
        // The masks in parentheses are what the dialog matches; the text before them is shown.
        FNameFilters << Parts[i] + QStringLiteral(" (") + Masks.trimmed() + u')';
    }
    if (FNameFilters.isEmpty())
        FNameFilters << QStringLiteral(" (*)");
    setNameFilters(FNameFilters);
    // FilterIndex counts from 1; a value outside the list selects the first entry.
    selectNameFilter(FNameFilters.value(FilterIndex - 1, FNameFilters.first()));
}

void TApCustomOpenLiteDialogW::SetVisibleControls(TApOpenDlgControls Value) {
    // Kept even while hidden, since showEvent calls this again with the stored value once the
    // controls can be changed.
    FVisibleControls = Value;
    if (!isVisible())
        return;
    const auto Show = [this](const char* Name, bool Flag) {
        if (auto* W = findChild<QWidget*>(QString::fromLatin1(Name)))
            W->setVisible(Flag);
    };
    Show("lookInCombo", Value & dcFolderCombo);
    Show("lookInLabel", Value & dcFolderLabel);
    Show("fileNameEdit", Value & dcFileName);
    Show("fileNameLabel", Value & dcFileNameLabel);
    Show("fileTypeCombo", Value & dcFileType);
    Show("fileTypeLabel", Value & dcFileTypeLabel);
    if (auto* Box = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
        for (QAbstractButton* B : Box->buttons()) {
            // The role finds the button in both modes, whatever its caption. Buttons with other
            // roles are left as they are.
            const auto Role = Box->buttonRole(B);
            if (Role == QDialogButtonBox::AcceptRole)
                B->setVisible(Value & dcOkBtn);
            else if (Role == QDialogButtonBox::RejectRole)
                B->setVisible(Value & dcCancelBtn);
        }
    }
    for (const char* Name : kToolButtons)
        Show(Name, Value & dcToolBar);
}

void TApCustomOpenLiteDialogW::ApplyCaptions() {
    // An empty caption leaves the toolkit's own text in place.
    const TApOpenDlgCaptions& C = DlgItemsCaptions;
    if (!C.OK.isEmpty())
        setLabelText(Accept, C.OK);
    if (!C.Cancel.isEmpty())
        setLabelText(Reject, C.Cancel);
    if (!C.LookIn.isEmpty())
        setLabelText(LookIn, C.LookIn);
    // The label needs the QFileDialog qualifier, because a plain FileName here means the dialog's
    // file name.
    if (!C.FileName.isEmpty())
        setLabelText(QFileDialog::FileName, C.FileName);
    if (!C.FileType.isEmpty())
        setLabelText(FileType, C.FileType);
}

void TApCustomOpenLiteDialogW::EmbedPanels() {
    QGridLayout* Grid = FGrid;
    if (!Grid)
        return;
    // Taken before anything is added, so the panels land just outside the existing cells. In a
    // grid of 4 rows and 3 columns the side panel fills column 3 over rows 0 to 3, and the bottom
    // panel takes row 4 across all 4 columns.
    const int Rows = Grid->rowCount(), Columns = Grid->columnCount();
    // Collects only what the panels add, the side panel's width and the bottom panel's height;
    // showEvent adds it to the size and done takes it off again.
    FPanelsSize = QSize();
    if (QWidget* Right = TApCustDlgParams::FindForm(FParams.RightFormName)) {
        FRightPanel = Right;
        Right->setParent(this, Qt::Widget);
        Grid->addWidget(Right, 0, Columns, Rows, 1);
        Right->show();
        FPanelsSize.rwidth() += Right->width();
    }
    if (QWidget* Bottom = TApCustDlgParams::FindForm(FParams.BottomFormName)) {
        FBottomPanel = Bottom;
        Bottom->setParent(this, Qt::Widget);
        // Under the side panel too: the panel's rows need the width more than the side panel does.
        Grid->addWidget(Bottom, Rows, 0, 1, Grid->columnCount());
        Bottom->show();
        FPanelsSize.rheight() += Bottom->height();
    }
}

void TApCustomOpenLiteDialogW::TakeOutPanels() {
    // The panels outlive the dialog: they go back to being hidden forms of their own.
    for (QPointer<QWidget>* Panel : {&FRightPanel, &FBottomPanel}) {
        if (!*Panel)
            continue;
        if (FGrid)
            FGrid->removeWidget(*Panel);
        (*Panel)->hide();
        (*Panel)->setParent(nullptr, Qt::Window);
        *Panel = nullptr;
    }
}

void TApCustomOpenLiteDialogW::showEvent(QShowEvent* Event) {
    QFileDialog::showEvent(Event);
    // The setup runs once for each run of the dialog; hiding and showing it in between must not
    // embed the panels twice. done clears the flag.
    if (FHooked)
        return;
    FHooked = true;
    if (!Title.isEmpty())
        setWindowTitle(Title);
    // A remembered width of 0 means no earlier run. The size is read before EmbedPanels, so it is
    // that of the dialog alone.
    if (!(Options & ofEnableSizing) || RememberedWidth == 0) {
        RememberedWidth = width();
        RememberedHeight = height();
    }
    EmbedPanels();
    // Resized before it is placed, as centring depends on the frame's size.
    resize(RememberedWidth + FPanelsSize.width(), RememberedHeight + FPanelsSize.height());
    FParams.PlaceDialog(*this, parentWidget());
    if (auto* Places = findChild<QWidget*>(QStringLiteral("sidebar")))
        Places->setVisible(PlacesBar.Visible || !(OptionsEx & ofExNoPlacesBar));
    SetVisibleControls(FVisibleControls);
    ApplyCaptions();
    FitFileListColumns(*this);
    WidenToShowFileList(*this);
    if (OnShow)
        OnShow(this);
    // After the dialog's modal loop has started, so that the callback may close it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The call is queued, so the dialog may already have been closed when it runs.
            if (FShowCallback && isVisible())
                FShowCallback();
        },
        Qt::QueuedConnection);
}

void TApCustomOpenLiteDialogW::done(int Result) {
    FCurrentEntry.clear();
    // Both OK and Cancel end here. The panels' share is subtracted before they are taken out: a
    // dialog 780 wide with a side panel of 180 remembers 600, and the next run adds 180 again.
    // Without this it would grow with every run.
    if (FHooked) {
        RememberedWidth = width() - FPanelsSize.width();
        RememberedHeight = height() - FPanelsSize.height();
        TakeOutPanels();
        FHooked = false;
    }
    QFileDialog::done(Result);
    if (OnClose)
        OnClose(this);
}

void TApCustomOpenLiteDialogW::accept() {
    // The checks run in a fixed order, and each can keep the dialog open: the name query, asked
    // only while the name box has the focus, then a typed pattern, then a folder, and last
    // OnCanClose.
    QLineEdit* Box = GetFileNameBox();
    if (Box && Box->hasFocus() && !DoFilenameEntering())
        return;
    if (ListTypedPattern())
        return;
    const QStringList Selected = selectedFiles();
    // A typed folder is opened by the dialog itself.
    if (Selected.size() == 1 && QFileInfo(Selected.first()).isDir()) {
        QFileDialog::accept();
        return;
    }
    // Brought up to date first, since OnCanClose receives it.
    FilterIndex = CurrentFilterIndex();
    if (OnCanClose) {
        bool CanClose = true;
        OnCanClose(FilterIndex, CanClose);
        if (!CanClose)
            return;
    }
    QFileDialog::accept();
}

void TApCustomOpenLiteDialogW::PressButton(int Id) {
    if (Id == 1)
        accept();
    else if (Id == 2)
        reject();
}

void TApCustomOpenLiteDialogW::PrepareExecute() {
    FPreviousActive = ActiveLiteDialog;
    ActiveLiteDialog = this;
}

bool TApCustomOpenLiteDialogW::Execute() {
    PrepareExecute();
    // The mode comes before the filters and the name. The folder must be set before the name,
    // because InFolder resolves against the dialog's current directory.
    SetupMode();
    ApplyFilter();
    if (!InitialDir.isEmpty())
        setDirectory(InitialDir);
    // The toolkit's dialog takes a name starting with ':' for one of its resources, both the name it is
    // given and the one it hands back: such a name is a file in the dialog's folder.
    const auto InFolder = [this](const QString& Name) {
        return Name.startsWith(u':') ? PathAgainstFolder(directory().absolutePath(), Name) : Name;
    };
    if (!FileName.isEmpty())
        selectFile(InFolder(FileName));
    const bool Chosen = exec() == QDialog::Accepted;
    ActiveLiteDialog = FPreviousActive;
    // After a cancel, Files and FileName are not overwritten with the dialog's selection.
    if (Chosen) {
        Files = selectedFiles();
        for (QString& File : Files)
            File = InFolder(File);
        // With several files chosen this is the first of them; an empty selection gives an empty
        // name.
        FileName = Files.value(0);
        FilterIndex = CurrentFilterIndex();
    }
    return Chosen;
}

void TUnicodeOpenLiteDialog::SetupMode() {
    setAcceptMode(AcceptOpen);
    // Both modes accept only files that exist; the option decides whether more than one may be
    // chosen.
    setFileMode(Options & ofAllowMultiSelect ? ExistingFiles : ExistingFile);
}

void TApCustomSaveLiteDialogW::SetupMode() {
    setAcceptMode(AcceptSave);
    // Allows a name that does not exist yet.
    setFileMode(AnyFile);
    // With "txt", a typed "notes" comes back as "notes.txt". An extension containing '*' is a mask
    // and cannot be appended, so no suffix is set.
    setDefaultSuffix(DefaultExt.contains(u'*') ? QString() : DefaultExt);
}
