/*
 * Edits one of four stored lists, chosen by Mode: files to start, favourite folders, favourite
 * files or other programs. FillGrid copies the list from Prefs into the grid, and from then on the
 * grid is the working copy: adding, moving and deleting touch nothing else. The first close event
 * runs StoreList, which reads the rows back through Entries, replaces the list in Prefs, writes
 * the settings and tells the editor windows. There is no way to close and discard. Row 0 is the
 * header, so entries start at row 1, and the column that holds the path differs between modes,
 * which FillGrid, AddPath, DeleteSelected and Entries must agree on.
 */
#include "tools/Unitgaibu.h"

#include "base/controls/CuteButtons.h"
#include "base/forms/DialogColors.h"
#include "base/windows/FormBroadcast.h"
#include "platform/Guarded.h"
#include "base/messages/MessageBoxes.h"
#include "base/messages/MessageDialogs.h"
#include "base/hooks/FileDialogSettings.h"
#include "base/filedialogs/MorvaUnicodeFolderDlg.h"
#include "base/grids/MorvaUnicodeStrGrid.h"
#include "base/system/PathHelpers.h"
#include "base/filedialogs/PatternFileDialog.h"
#include "settings/PrefsValues.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsParts.h"
#include "services/ShellServices.h"
#include "platform/MessageNumbers.h"
#include "base/windows/DroppedFiles.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kFolderInFileList = QStringLiteral("フォルダは、お気に入りフォルダに登録してください。");

struct TGaibuMode {
    const char* Caption;
    const char* Header;
};
// Indexed by Mode, which the constructor clamps to 0..3. FillGrid derives the column count from
// the commas in Header, so changing a header changes the grid's columns too.
constexpr TGaibuMode kGaibuModes[] = {
    {"外部ファイルの起動", "名称,ファイル名,ファイルパス"},
    {"お気に入りフォルダ設定", "フォルダパス"},
    {"お気に入りファイル設定", "ファイルパス"},
    {"他のソフトの起動", "プログラム名,パス"},
};

// Takes off one delimiter at most and leaves a lone "/" as it is, since the root would otherwise
// become an empty path.
QString WithoutTrailingDelimiter(QString Path) {
    if (Path.size() > 1 && (Path.endsWith(u'/') || Path.endsWith(QDir::separator())))
        Path.chop(1);
    return Path;
}

QString WithTrailingDelimiter(const QString& Path) { return Path.endsWith(u'/') ? Path : Path + u'/'; }

QStringList ListOf(const TTntStringList& List) {
    QStringList Items;
    for (int Index = 0; Index < List.Count(); ++Index)
        Items << List.Get(Index);
    return Items;
}

void Assign(TTntStringList& List, const QStringList& Items) {
    List.Clear();
    for (const QString& Item : Items)
        List.Add(Item);
}

} // namespace

// An entry reads name=file=path, but file names and paths may hold '=' themselves. Each '=' after
// the name is therefore tried as the cut until the file equals the last part of the path. In
// "=a=b.txt=/d/a=b.txt" the first try gives file "a" against "a=b.txt" and fails; the next gives
// "a=b.txt" on both sides. The name ends at the first '=', so it must not contain one.
TGaibuEntry SplitGaibuEntry(const QString& Entry) {
    const int NameEnd = Entry.indexOf(u'=');
    // Without any '=' the whole entry is the path; with a single one it is name and path, and the
    // file stays empty.
    if (NameEnd < 0)
        return {QString(), QString(), Entry};
    const QString Rest = Entry.mid(NameEnd + 1);
    const int First = Rest.indexOf(u'=');
    if (First < 0)
        return {Entry.left(NameEnd), QString(), Rest};
    for (int Cut = First; Cut >= 0; Cut = Rest.indexOf(u'=', Cut + 1)) {
        const QString File = Rest.left(Cut), Path = Rest.mid(Cut + 1);
        if (!File.isEmpty() && QFileInfo(Path).fileName() == File)
            return {Entry.left(NameEnd), File, Path};
    }
    // No cut made file and path agree, so the first '=' decides.
    return {Entry.left(NameEnd), Rest.left(First), Rest.mid(First + 1)};
}

// The counterpart of SplitGaibuEntry. Both '=' are written even when name or file is empty, as a
// missing one would shift the parts on reading.
QString JoinGaibuEntry(const TGaibuEntry& Entry) { return Entry.Name + u'=' + Entry.File + u'=' + Entry.Path; }

TfrmGaibu::TfrmGaibu(TPinlBasicForm* OwnerForm, int Mode)
    : TFormOwnedForm(OwnerForm, OwnerForm, false), Mode(std::clamp(Mode, 0, 3)) {
    setObjectName(QStringLiteral("frmGaibu"));
    setAcceptDrops(true);
    FileGrid1 = new TMorvaUnicodeStrGrid(this);
    FileGrid1->setObjectName(QStringLiteral("FileGrid1"));
    FileGrid1->SetRowSelect(true);
    // The grid declines drops so that they reach the form, whose dropEvent registers the files.
    FileGrid1->setAcceptDrops(false);
    EditGaibuPath = new QLineEdit(this);
    EditGaibuPath->setObjectName(QStringLiteral("EditGaibuPath"));
    BtnGaibuTree = new QPushButton(QStringLiteral("..."), this);
    BtnGaibuTree->setObjectName(QStringLiteral("BtnGaibuTree"));
    BtnGaibuInsert = new QPushButton(QStringLiteral("追加"), this);
    BtnGaibuInsert->setObjectName(QStringLiteral("BtnGaibuInsert"));
    BtnGaibuInsert->setEnabled(false);
    DoBtn = new QPushButton(QStringLiteral("起動"), this);
    DoBtn->setObjectName(QStringLiteral("DoBtn"));
    BtnClose = new QPushButton(QStringLiteral("閉じる"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    // Keeps Enter from pressing one of these buttons, which could start a file or close the form
    // while the user is typing a path.
    for (QPushButton* Button : {BtnGaibuTree, BtnGaibuInsert, DoBtn, BtnClose})
        Button->setAutoDefault(false);
    const auto Cute = [this](const char* Name, const QString& Caption) {
        auto* Button = new TCuteButton(this);
        Button->setObjectName(QLatin1String(Name));
        Button->SetCaption(Caption);
        Button->setEnabled(false);
        Button->setMinimumSize(48, 24);
        return Button;
    };
    CuteButtonUp = Cute("CuteButtonUp", QStringLiteral("↑"));
    CuteButtonDown = Cute("CuteButtonDown", QStringLiteral("↓"));
    CuteButtonDel = Cute("CuteButtonDel", QStringLiteral("削除"));
    Panel2 = new QLabel(QStringLiteral("ドラッグ＆ドロップで登録できます。"), this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    PanelTop = new QWidget(this);
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    CheckLmhosts = new QCheckBox(QStringLiteral("lmhost"), PanelTop);
    CheckHosts = new QCheckBox(QStringLiteral("hosts"), PanelTop);
    auto* TopRow = new QHBoxLayout(PanelTop);
    TopRow->addWidget(CheckLmhosts);
    TopRow->addWidget(CheckHosts);
    TopRow->addStretch();

    auto* PathRow = new QHBoxLayout;
    PathRow->addWidget(EditGaibuPath, 1);
    PathRow->addWidget(BtnGaibuTree);
    PathRow->addWidget(BtnGaibuInsert);
    auto* Side = new QVBoxLayout;
    Side->addWidget(CuteButtonUp);
    Side->addWidget(CuteButtonDown);
    Side->addWidget(CuteButtonDel);
    Side->addStretch();
    auto* Middle = new QHBoxLayout;
    Middle->addWidget(FileGrid1, 1);
    Middle->addLayout(Side);
    auto* Bottom = new QHBoxLayout;
    Bottom->addWidget(Panel2, 1);
    Bottom->addWidget(DoBtn);
    Bottom->addWidget(BtnClose);
    auto* Whole = new QVBoxLayout(this);
    Whole->addWidget(PanelTop);
    Whole->addLayout(PathRow);
    Whole->addLayout(Middle, 1);
    Whole->addLayout(Bottom);
    resize(560, 360);

    connect(EditGaibuPath, &QLineEdit::textChanged, this,
            [this](const QString& Text) { BtnGaibuInsert->setEnabled(!Text.isEmpty()); });
    connect(BtnGaibuInsert, &QPushButton::clicked, this, [this] { RunGuarded([this] { BtnGaibuInsertClick(); }); });
    connect(BtnGaibuTree, &QPushButton::clicked, this, [this] { RunGuarded([this] { Browse(); }); });
    connect(BtnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(DoBtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { StartSelected(false); }); });
    CuteButtonUp->OnClick = [this](QObject*) { MoveSelected(true); };
    CuteButtonDown->OnClick = [this](QObject*) { MoveSelected(false); };
    CuteButtonDel->OnClick = [this](QObject*) { DeleteSelected(); };
    connect(FileGrid1, &TStringGridCore::CellClicked, this, [this](int, int) { UpdateButtons(); });
    // The hint is the full path, which sits in the last column in each mode: 2 in mode 0, 0 in
    // modes 1 and 2, 1 in mode 3.
    FileGrid1->OnRowHint = [this](QObject*, int Row, QString& Hint) {
        Hint = FileGrid1->Cells(std::min(2, FileGrid1->ColCount() - 1), Row);
    };
    // The grid itself is watched for keys, its viewport for size changes; eventFilter tells them
    // apart by the watched object.
    FileGrid1->installEventFilter(this);
    FileGrid1->viewport()->installEventFilter(this);
}

TfrmGaibu::~TfrmGaibu() = default;

void TfrmGaibu::FormCreated() {
    TFormOwnedForm::FormCreated();
    RunGuarded([this] { ApplyUnicodeGridColors(*FileGrid1, true); });
    setWindowTitle(QString::fromUtf8(kGaibuModes[Mode].Caption));
    PanelTop->hide();
    DoBtn->setVisible(Mode == 0);
    if (Mode == 2) {
        CheckLmhosts->setChecked(false);
        CheckHosts->setChecked(false);
    }
    // A double click starts something in mode 0 alone; the other modes just maintain their lists.
    if (Mode == 0)
        connect(FileGrid1, &TStringGridCore::CellDoubleClicked, this,
                [this](int, int) { RunGuarded([this] { StartSelected(false); }); });
    FillGrid();
}

int TfrmGaibu::EntryCount() const { return FileGrid1->RowCount() - 1; }

// The header is a fixed row only while entries stand below it. It is released here before the grid
// shrinks to one row, AddRow fixes it again with the first entry, and DeleteSelected releases it
// with the last.
void TfrmGaibu::FillGrid() {
    FileGrid1->SetFixedRows(0);
    FileGrid1->SetRowCount(1);
    FileGrid1->SetColCount(QString::fromUtf8(kGaibuModes[Mode].Header).count(u',') + 1);
    FileGrid1->ClearCells();
    FileGrid1->SetCommaRow(0, QString::fromUtf8(kGaibuModes[Mode].Header));
    switch (Mode) {
    case 0:
        for (const QString& Stored : ListOf(Prefs.FGFILE)) {
            const TGaibuEntry Entry = SplitGaibuEntry(Stored);
            // The file cell is cut down to its last part, so a stored value that includes a folder
            // is still listed by bare name.
            AddRow({Entry.Name, QFileInfo(Entry.File).fileName(), Entry.Path});
        }
        break;
    case 1:
        for (const QString& Folder : ListOf(Prefs.FFavoriteList))
            AddRow({Folder});
        break;
    case 2:
        for (const QString& File : ListOf(Prefs.FSpecialDocList2))
            AddRow({File});
        break;
    default:
        for (const QString& Program : ListOf(Prefs.FOtherProcessList))
            AddRow({QFileInfo(Program).fileName(), Program});
        break;
    }
    FitColumns();
    UpdateButtons();
}

void TfrmGaibu::FitColumns() {
    // Mode 0 hides its name column and gives the file name 100 pixels, mode 3 the program name; the
    // last column takes the rest.
    const int Fixed = Mode == 0 || Mode == 3 ? 100 : 0;
    // The hidden name must stay in column 0, because Entries reads it from there; dropping the
    // column would lose the stored names on the next close.
    if (Mode == 0) {
        FileGrid1->SetColWidths(0, 0);
        FileGrid1->setColumnHidden(0, true);
    }
    const int Last = FileGrid1->ColCount() - 1;
    if (Last > 0)
        FileGrid1->SetColWidths(Last - 1, Fixed);
    // With a viewport of 500 pixels and grid lines of 1, modes 0 and 3 give the last column 500 -
    // 100 - 2 = 398, modes 1 and 2 give it 498. On a narrow form it stops at the default width.
    FileGrid1->SetColWidths(Last, std::max(FileGrid1->DefaultColWidth,
                                           FileGrid1->viewport()->width() - Fixed - 2 * FileGrid1->GridLineWidth));
}

// Appends without refreshing the buttons, so that FillGrid can add many rows and call
// UpdateButtons once; other callers must call it themselves.
void TfrmGaibu::AddRow(const QStringList& Cells) {
    const int Row = FileGrid1->RowCount();
    FileGrid1->SetRowCount(Row + 1);
    for (int Col = 0; Col < Cells.size(); ++Col)
        FileGrid1->SetCells(Col, Row, Cells[Col]);
    if (FileGrid1->FixedRows() == 0)
        FileGrid1->SetFixedRows(1);
}

// Returns true only if a row was added. An empty or nonexistent path is refused silently, a folder
// outside mode 1 with a message in Panel2. Duplicates are not looked for: the same path given
// twice makes two rows.
bool TfrmGaibu::AddPath(const QString& Typed) {
    if (Typed.isEmpty())
        return false;
    // A link counts as what it points to.
    const QString Path = WithoutTrailingDelimiter(GetLinkTargetW(Typed));
    const QFileInfo Info(Path);
    if (!Info.exists())
        return false;
    const bool Folder = Info.isDir();
    if (Folder && Mode != 1) {
        Panel2->setText(kFolderInFileList);
        return false;
    }
    switch (Mode) {
    case 0:
        AddRow({QString(), Info.fileName(), Info.absoluteFilePath()});
        break;
    case 1:
        // A file given to the folder list stands for the folder it lies in: "/d/x.txt" is listed
        // as "/d/", and Entries removes the slash again when storing.
        AddRow({Folder ? Info.absoluteFilePath() : WithTrailingDelimiter(Info.absolutePath())});
        break;
    case 2:
        AddRow({Info.absoluteFilePath()});
        break;
    default:
        AddRow({Info.fileName(), Info.absoluteFilePath()});
        break;
    }
    UpdateButtons();
    return true;
}

void TfrmGaibu::BtnGaibuInsertClick() {
    // A refused path stays in the box so that it can be corrected.
    if (AddPath(EditGaibuPath->text()))
        EditGaibuPath->clear();
}

// The choice only lands in the path box, whose change signal enables the add button; nothing is
// registered until that button is pressed. Cancelling leaves the typed text alone.
void TfrmGaibu::Browse() {
    const QString Typed = EditGaibuPath->text();
    QString Chosen;
    if (Mode == 1) {
        TMorvaUnicodeFolderDialog Dialog(this);
        Dialog.Text = QStringLiteral("フォルダを選択してください");
        Dialog.Title = QStringLiteral("ファイルの選択");
        Dialog.ParentForm = this;
        const QString Start = GetExistingDirW(Typed);
        Dialog.SetInitialDir(Start);
        // The handler refers to the local Dialog, which is sound because Execute returns before
        // Dialog leaves its scope. Start is copied into it.
        Dialog.OnShow = [&Dialog, Start](QObject*) {
            if (!Start.isEmpty())
                Dialog.SetSelection(Start);
        };
        BindFolderDialogToForm(Dialog, this, FileDialogSettings.FAsPossibleCenter);
        if (Dialog.Execute())
            Chosen = Dialog.Directory;
    } else {
        const QString Folder = QFileInfo(Typed).absolutePath();
        // The dialog opens in the folder of the typed path if that exists; otherwise it gets an
        // empty start folder.
        Chosen = ChooseOpenFileName(this, QStringLiteral("ファイルの選択"),
                                    !Typed.isEmpty() && QFileInfo(Folder).isDir() ? Folder : QString(), QString());
    }
    if (!Chosen.isEmpty())
        EditGaibuPath->setText(QDir::toNativeSeparators(Chosen));
}

// Must run after each change of rows or selection, as the Delete key also relies on the state of
// the delete button. With three entries RowCount is 4: row 1 cannot go up and row 3 cannot go
// down.
void TfrmGaibu::UpdateButtons() {
    const int Row = FileGrid1->Row();
    const bool Entry = EntryCount() > 0 && Row >= 1;
    DoBtn->setEnabled(Entry);
    CuteButtonDel->setEnabled(Entry);
    CuteButtonUp->setEnabled(Entry && Row > 1);
    CuteButtonDown->setEnabled(Entry && Row < FileGrid1->RowCount() - 1);
}

void TfrmGaibu::MoveSelected(bool Up) {
    const int Row = FileGrid1->Row();
    // Repeats the limits of UpdateButtons, so that a call at either end cannot swap an entry with
    // the header or move it past the last row.
    if (Row < 1 || (Up && Row <= 1) || (!Up && Row >= FileGrid1->RowCount() - 1))
        return;
    FileGrid1->MoveRow(Row, Up ? Row - 1 : Row + 1);
    UpdateButtons();
}

// Asks first and does nothing unless the answer is yes. Only the list entry goes; the file or
// folder on disk is untouched.
void TfrmGaibu::DeleteSelected() {
    const int Row = FileGrid1->Row();
    if (Row < 1 || EntryCount() < 1)
        return;
    QString Question;
    switch (Mode) {
    case 0: {
        const QString Path = FileGrid1->Cells(2, Row);
        Question = QFileInfo(Path).fileName() + QStringLiteral("\r\n") + QFileInfo(Path).absolutePath();
        break;
    }
    case 1:
        Question = FileGrid1->Cells(0, Row);
        break;
    default: {
        // Mode 3 shows the program name in column 0 and keeps the path in column 1; mode 2 has the
        // path in its single column.
        const QString Path = FileGrid1->Cells(Mode == 3 ? 1 : 0, Row);
        Question = QFileInfo(Path).fileName() + QStringLiteral("\r\n") + QFileInfo(Path).absolutePath();
        break;
    }
    }
    Question += QStringLiteral("\r\n\r\nを削除しますか？ ");
    if (ShowWarningYesCancel(this, windowTitle(), QString(), Question) != mrYes)
        return;
    FileGrid1->DeleteDataRow(Row);
    if (EntryCount() < 1)
        FileGrid1->SetFixedRows(0);
    UpdateButtons();
}

// KeepOpen comes from Enter in the grid: the program is run if the file exists, and the form stays
// for another choice. The button and the double click pass false, which opens the file and closes
// the form, and so stores the list as well.
void TfrmGaibu::StartSelected(bool KeepOpen) {
    const int Row = FileGrid1->Row();
    if (Mode != 0 || Row < 1 || EntryCount() < 1)
        return;
    const QString Path = FileGrid1->Cells(2, Row);
    if (KeepOpen) {
        if (QFileInfo(Path).isFile())
            RunProgram(Path);
        return;
    }
    OpenFileInThread(Path);
    close();
}

// Rebuilds the stored form of each entry from its cells, in grid order, so that moved rows keep
// their new place. Mode 3 stores the path alone, as FillGrid derives the program name from it.
QStringList TfrmGaibu::Entries() const {
    QStringList Items;
    for (int Row = 1; Row < FileGrid1->RowCount(); ++Row) {
        switch (Mode) {
        case 0:
            Items << JoinGaibuEntry({FileGrid1->Cells(0, Row), FileGrid1->Cells(1, Row), FileGrid1->Cells(2, Row)});
            break;
        case 1:
            Items << WithoutTrailingDelimiter(FileGrid1->Cells(0, Row));
            break;
        case 2:
            Items << FileGrid1->Cells(0, Row);
            break;
        default:
            Items << FileGrid1->Cells(1, Row);
            break;
        }
    }
    return Items;
}

// Prefs is updated before anything is written, so the new list holds in memory even if there is no
// settings form or the write fails. The broadcast comes last, when Prefs already has the new
// contents, and is sent in those cases too.
void TfrmGaibu::StoreList() {
    const QStringList Items = Entries();
    switch (Mode) {
    case 0:
        Assign(Prefs.FGFILE, Items);
        break;
    case 1:
        Assign(Prefs.FFavoriteList, Items);
        break;
    case 2:
        Assign(Prefs.FSpecialDocList2, Items);
        Prefs.FLmhosts = CheckLmhosts->isChecked();
        Prefs.FHosts = CheckHosts->isChecked();
        break;
    default:
        Assign(Prefs.FOtherProcessList, Items);
        break;
    }
    // The lists are written wide; a store that still held them narrow gets all of them wide at once,
    // so that none is read back in the wrong form.
    if (TQuilletSettingsParts* Host = MainSettingsForm()) {
        try {
            Prefs.UnicodeHistory = "1";
            for (const char* Name : {"FGFILE", "FOtherProcessList", "FFavoriteList", "FSpecialDocList2", "UnicodeHistory"})
                WriteNamedPrefItem(*Host->RegManager1, Name);
        } catch (const std::exception&) {
            // The lists stay in memory and are written again at exit.
        }
    }
    // WM_RESTORELEFTBAR: the main window shows the lists in its side panel again.
    BroadcastToEditorWindows(WM_RESTORELEFTBAR, true);
}

void TfrmGaibu::closeEvent(QCloseEvent* Event) {
    // A form can get more than one close event, and the list is stored on the first alone. The
    // flag is set before the call, so a failed StoreList is not repeated. The destructor stores
    // nothing.
    if (!FStored) {
        FStored = true;
        RunGuarded([this] { StoreList(); });
    }
    TFormOwnedForm::closeEvent(Event);
}

void TfrmGaibu::dragEnterEvent(QDragEnterEvent* Event) {
    if (Event->mimeData()->hasUrls()) {
        // Copy is forced because a source that is told the drop was a move may remove its files,
        // while here only their paths are noted.
        Event->setDropAction(Qt::CopyAction);
        Event->accept();
    }
}

void TfrmGaibu::dropEvent(QDropEvent* Event) {
    Event->setDropAction(Qt::CopyAction);
    Event->accept();
    // Each path is guarded by itself, so one that fails does not keep the rest of the drop from
    // being added.
    for (const QString& Path : GetDroppedFilesW(*Event->mimeData()))
        RunGuarded([this, &Path] { AddPath(Path); });
}

bool TfrmGaibu::eventFilter(QObject* Watched, QEvent* Event) {
    // The last column follows the grid's own width, which the layout settles after the show.
    if (Watched == FileGrid1->viewport() && Event->type() == QEvent::Resize)
        FitColumns();
    if (Watched == FileGrid1 && Event->type() == QEvent::KeyPress) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        // With no entry selected the button is disabled, and the key passes on unhandled.
        if (Key == Qt::Key_Delete && CuteButtonDel->isEnabled()) {
            DeleteSelected();
            return true;
        }
        if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && Mode == 0) {
            StartSelected(true);
            return true;
        }
    }
    return TFormOwnedForm::eventFilter(Watched, Event);
}

// A mode outside 0..3 is clamped by the constructor, so 7 opens the list of mode 3. The form is
// modeless: the call returns while it is still open, before the list has been stored.
TfrmGaibu* ShowGaibuDialog(TPinlBasicForm* Window, int Mode) {
    auto* Dialog = new TfrmGaibu(Window, Mode);
    Dialog->show();
    return Dialog;
}
