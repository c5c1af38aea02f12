/*
 * Runs the side bar of the file dialogs: section headers stacked around one toolbar that lists the
 * paths of the open section. A header click moves the headers, fetches that section's list and
 * refills the toolbar; an entry click passes through ItemClick to ItemChosen, which turns a dialog
 * to the chosen folder or file. The panels share their lists through DialogPanelLists, brought up
 * to date by the FillDialogPanelLists hook, while ListExplorerFolders reads the open file manager
 * windows. Which section is open is not stored by number but read back from the header positions
 * in FAtTop.
 */
#include "base/filedialogs/FormDialogPanels.h"

#include "base/filedialogs/DialogEditorBase.h"
#include "base/controls/FlatButtons.h"
#include "base/menus/ItemCaptions.h"
#include "base/filedialogs/MorvaUnicodeOpenLite.h"
#include "base/system/PathHelpers.h"
#include "base/system/UnicodeFiles.h"
#include "base/filedialogs/UnitDialog.h"
#include "platform/FileManagerWindows.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

// One set serves all panels. SectionList hands out references into it, so a refill also changes
// what an earlier reference shows.
TDialogPanelLists DialogPanelLists;
std::function<void(TDialogPanelLists& Lists)> FillDialogPanelLists;

// Both lists are cleared and appended together, so that the folder at one index belongs to the
// window at the same index.
void ListExplorerFolders() {
    DialogPanelLists.ExplorerFolders.clear();
    DialogPanelLists.ExplorerWindows.clear();
    for (const TFileManagerFolder& Shown : OpenFileManagerFolders()) {
        DialogPanelLists.ExplorerFolders.append(Shown.Folder);
        DialogPanelLists.ExplorerWindows.append(Shown.Window);
    }
}

namespace {

// The wait cursor for one block.
class TPanelWaitCursor {
public:
    // Qt stacks override cursors, so each one set needs its own restore. The destructor gives it
    // on early returns and exceptions too, and waits may nest.
    TPanelWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TPanelWaitCursor() { QApplication::restoreOverrideCursor(); }
};

const char16_t* HeaderCaption(int Section) {
    switch (Section) {
    case 1:
        return u"お気に入り";
    case 2:
        return u"フォルダ履歴";
    case 3:
        return u"ファイル履歴";
    default:
        return u"開いているフォルダ";
    }
}

// A section header: the button of an outlook bar, raised so that it reads as the bar's part and not
// as a loose caption beside the dialog.
class TSectionHeaderButton : public TSpTBXMorvaButton {
public:
    using TSpTBXMorvaButton::TSpTBXMorvaButton;

protected:
    void paintEvent(QPaintEvent* Event) override {
        {
            // The inner block ends this painter before the base class paints, because a widget may
            // have only one active painter at a time. The raised frame goes down first and the
            // base class draws over it.
            QPainter Canvas(this);
            QStyleOptionButton Option;
            Option.initFrom(this);
            Option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
            style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &Option, &Canvas, this);
        }
        TSpTBXMorvaButton::paintEvent(Event);
    }
};

} // namespace

// Sections must be non-empty and ascending: OpenSection starts from the first element and takes
// the last header at the top, and ArrangeSections compares the numbers themselves.
TDialogSectionPanel::TDialogSectionPanel(const char* Name, std::vector<int> Sections, QWidget* Parent)
    : TFormBaseDialog(Parent), FSections(std::move(Sections)) {
    setObjectName(QString::fromLatin1(Name));
    resize(126, 456);
    setMinimumWidth(126);
    // The bar is framed as the dialog's file list is, headers and entries inside the frame.
    auto* Outer = new QVBoxLayout(this);
    Outer->setContentsMargins(4, 0, 0, 0);
    auto* Frame = new QFrame(this);
    Frame->setObjectName(QStringLiteral("PanelFrame"));
    Frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Outer->addWidget(Frame);
    FLayout = new QVBoxLayout(Frame);
    FLayout->setContentsMargins(1, 1, 1, 1);
    FLayout->setSpacing(0);
    // FSections, FHeaders and FAtTop run in parallel, one element per section. Only section 1
    // starts at the top, which makes it the open one before any click.
    for (int Section : FSections) {
        auto* Button = new TSectionHeaderButton(Frame);
        Button->setObjectName(QStringLiteral("Panel%1").arg(Section));
        Button->setText(QString::fromUtf16(HeaderCaption(Section)));
        // As high as its caption and frame need, in whatever font the dialog gives it.
        Button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        connect(Button, &QPushButton::clicked, this, HeaderClick(Section));
        FHeaders.push_back(Button);
        FAtTop.push_back(Section == 1);
    }
    TBXDialogToolbar = new QToolBar(Frame);
    TBXDialogToolbar->setObjectName(QStringLiteral("TBXDialogToolbar"));
    TBXDialogToolbar->setOrientation(Qt::Vertical);
    TBXDialogToolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    TBXDialogToolbar->setIconSize(QSize(24, 24));
    // Connected once to the toolbar rather than to each entry, so refilling the list needs no new
    // connections.
    connect(TBXDialogToolbar, &QToolBar::actionTriggered, this, [this](QAction* Item) { ItemClick(Item); });
    RebuildLayout();
}

// Null for a section this panel was not given, such as 3 in a panel made with {1, 2, 4}.
TSpTBXMorvaButton* TDialogSectionPanel::Header(int Section) const {
    const auto At = std::find(FSections.begin(), FSections.end(), Section);
    return At == FSections.end() ? nullptr : FHeaders[size_t(At - FSections.begin())];
}

// Deletes only the layout items; the headers and the toolbar stay children of the frame and are
// placed again. With sections 1 to 4 and 2 open, the order becomes 1, 2, list, 3, 4. The toolbar's
// stretch of 1 gives it the spare height and pushes the later headers to the bottom.
void TDialogSectionPanel::RebuildLayout() {
    while (FLayout->count() > 0)
        delete FLayout->takeAt(0);
    for (size_t i = 0; i < FHeaders.size(); ++i)
        if (FAtTop[i])
            FLayout->addWidget(FHeaders[i]);
    FLayout->addWidget(TBXDialogToolbar, 1);
    for (size_t i = 0; i < FHeaders.size(); ++i)
        if (!FAtTop[i])
            FLayout->addWidget(FHeaders[i]);
}

int TDialogSectionPanel::OpenSection() const {
    // The open section is the last header standing at the top.
    int Open = FSections.front();
    for (size_t i = 0; i < FSections.size(); ++i)
        if (FAtTop[i])
            Open = FSections[i];
    return Open;
}

// Headers up to and including Section go above the list. With {1, 2, 4} and Section 2 the flags
// become true, true, false, and OpenSection then answers 2.
void TDialogSectionPanel::ArrangeSections(int Section) {
    for (size_t i = 0; i < FSections.size(); ++i)
        FAtTop[i] = FSections[i] <= Section;
    RebuildLayout();
}

// The hook runs on each call, before the list is picked, so callers get current entries. Any
// number other than 1 to 3 gives the open file manager folders.
const QStringList& TDialogSectionPanel::SectionList(int Section) {
    if (FillDialogPanelLists)
        FillDialogPanelLists(DialogPanelLists);
    switch (Section) {
    case 1:
        return DialogPanelLists.FavoriteFolders;
    case 2:
        return DialogPanelLists.RecentFolders;
    case 3:
        return DialogPanelLists.RecentFiles;
    default:
        return DialogPanelLists.ExplorerFolders;
    }
}

// A click on the header already open changes nothing and does not fetch its list again.
void TDialogSectionPanel::OpenSectionClick(int Section) {
    if (OpenSection() == Section)
        return;
    // Must come before SectionList below, which only hands over what was last read.
    if (Section == 4)
        ListExplorerFolders();
    ArrangeSections(Section);
    FillList(SectionList(Section), Section);
}

// Refills the list without moving the headers, and does nothing while the panel is hidden or the
// application is closing. An exception is swallowed, leaving the panel without the refresh.
void TDialogSectionPanel::ShowSection(int Section) {
    try {
        if (isVisible() && !QCoreApplication::closingDown())
            FillList(SectionList(Section), Section);
    } catch (...) {
    }
}

void TDialogSectionPanel::showEvent(QShowEvent* Event) {
    TFormBaseDialog::showEvent(Event);
    FormShow();
}

void TDialogSectionPanel::FormShow() {
    try {
        // Section 1 is filled, then opened (filled once more when another section was open).
        ShowFavourites();
        TBXItem1Click();
    } catch (...) {
    }
}

// Gives a member function pointer, so the constructor can connect every header in one loop.
TDialogSectionPanel::THeaderClick TDialogSectionPanel::HeaderClick(int Section) {
    switch (Section) {
    case 1: return &TDialogSectionPanel::TBXItem1Click;
    case 2: return &TDialogSectionPanel::TBXItem2Click;
    case 3: return &TDialogSectionPanel::TBXItem3Click;
    default: return &TDialogSectionPanel::TBXButton4Click;
    }
}

// The full path travels as the action's data, because the caption may be shortened; ItemClick
// reads it back from there.
QAction* TDialogSectionPanel::AddItem(const QString& Caption, const QString& Hint, int Section) {
    auto* Item = new QAction(TBXDialogToolbar);
    SetItemCaptionAndHint(*Item, Caption, Hint);
    Item->setData(Hint);
    Item->setIcon(style()->standardIcon(Section == 3 ? QStyle::SP_FileIcon : QStyle::SP_DirIcon));
    TBXDialogToolbar->addAction(Item);
    return Item;
}

// Disabled and without data, so ItemClick passes over it.
void TDialogSectionPanel::AddBlankItem(const QString& Caption) {
    QAction* Item = TBXDialogToolbar->addAction(Caption);
    Item->setEnabled(false);
}

// Repainting is held back until the list is complete. An empty list still gets one blank entry.
void TDialogSectionPanel::FillList(const QStringList& List, int Section) {
    TBXDialogToolbar->setUpdatesEnabled(false);
    TBXDialogToolbar->clear();
    if (List.isEmpty())
        AddBlankItem(QString());
    for (const QString& Entry : List) {
        const QString Name = ExtractFileNameW(Entry);
        // A drive or file-system root has no name part: it shows whole.
        QString Caption = Name.isEmpty() ? Entry : Name;
        const QFontMetrics Metrics(font());
        // Shortened in pixels to the panel width less 8, but never below 40: a width of 126 leaves
        // 118.
        Caption = Metrics.elidedText(Caption, Qt::ElideMiddle, std::max(40, width() - 8));
        AddItem(Caption, Entry, Section);
    }
    TBXDialogToolbar->setUpdatesEnabled(true);
}

// Entries without a path are dropped here, so ItemChosen can count on a non-empty one.
void TDialogSectionPanel::ItemClick(QAction* Item) {
    if (Item && Item->isEnabled() && !Item->data().toString().isEmpty())
        ItemChosen(Item->data().toString());
}

// A file turns the dialog to its folder and puts its name in the name box; a folder is entered,
// unless already shown, and the name box emptied. A path that is neither leaves the dialog as it
// was.
void TDialogSectionPanel::TurnDialogTo(const QString& Path) {
    if (!Dialog)
        return;
    TPanelWaitCursor Wait;
    if (FileExistsSafeW(Path)) {
        Dialog->NavigateToFolder(ExtractFileDirW(Path));
        Dialog->SetFileNameText(ExtractFileNameW(Path));
    } else if (DirectoryExistsW(Path)) {
        if (!SamePathName(Path, Dialog->GetCurrentFolder()))
            Dialog->NavigateToFolder(Path);
        Dialog->SetFileNameText(QString());
    }
}

TFormDialog::TFormDialog(QWidget* Parent, const char* Name) : TDialogSectionPanel(Name, {1, 2, 3, 4}, Parent) {}

// Clears the preview even when Text is empty, so an empty message also wipes what the last
// selection showed. Does nothing without an editor panel.
void TFormDialog::ShowPanelMessage(const QString& Text) {
    try {
        if (TDialogEditorBase* Editor = DialogEditorForm()) {
            Editor->ClearPreview();
            Editor->LabelMessage->setText(Text);
        }
    } catch (...) {
    }
}

void TFormDialog::FolderDropped(const QString& Folder) { NavigateDialogTo(DialogKind, Folder); }

void TFormDialog::ItemChosen(const QString& Path) {
    TPanelWaitCursor Wait;
    if (TDialogEditorBase* Editor = DialogEditorForm()) {
        Editor->LabelMojiCode->clear();
        Editor->LabelCR->clear();
    }
    ShowPanelMessage(QString());
    // Only section 3 holds files. In the others a missing folder gives a message and the dialog
    // stays where it is.
    if (OpenSection() != 3) {
        if (DirectoryExistsW(Path))
            NavigateDialogTo(DialogKind, Path);
        else
            ShowPanelMessage(ExtractFileNameW(Path) + QStringLiteral("フォルダが存在しません。"));
        return;
    }
    if (FileExistsSafeW(Path)) {
        ShowFileInDialog(DialogKind, Path);
        return;
    }
    // For a missing file the dialog still turns to its folder, the message tells of it, and the
    // main dialogs lose the name in their name box so that it does not linger.
    ShowFolderOfInDialog(DialogKind, Path);
    ShowPanelMessage(ExtractFileNameW(Path) + QStringLiteral("ファイルが存在しません。"));
    if ((DialogKind == kMainOpenDialog || DialogKind == kMainSaveDialog) && MainFileDialogOf)
        if (TFileDialogAccess* Shown = MainFileDialogOf(DialogKind))
            Shown->SetFileNameText(QString());
}

TBackupDialog::TBackupDialog(QWidget* Parent) : TFormDialog(Parent, "BackupDialog") {}

// Works on its own Dialog and shows no message. A missing file from the history leads to its
// folder if that exists, and the name box is not touched.
void TBackupDialog::ItemChosen(const QString& Path) {
    if (!Dialog)
        return;
    TPanelWaitCursor Wait;
    if (OpenSection() != 3) {
        if (DirectoryExistsW(Path) && !SamePathName(Path, Dialog->GetCurrentFolder()))
            Dialog->NavigateToFolder(Path);
        return;
    }
    if (FileExistsSafeW(Path)) {
        Dialog->NavigateToFolder(ExtractFileDirW(Path));
        Dialog->SetFileNameText(ExtractFileNameW(Path));
    } else if (const QString Folder = ExtractFileDirW(Path);
               DirectoryExistsW(Folder) && !SamePathName(Folder, Dialog->GetCurrentFolder()))
        Dialog->NavigateToFolder(Folder);
}

// Section 3, the file history, is left out, so the base lists offer folders only.
TFormDialog2::TFormDialog2(QWidget* Parent) : TDialogSectionPanel("FormDialog2", {1, 2, 4}, Parent) {}

TFormDialogPreview::TFormDialogPreview(QWidget* Parent) : TDialogSectionPanel("FormDialogPreview", {1, 2, 4}, Parent) {}

// Unlike the base method, puts a blank entry first even when List has entries, and shortens by
// characters instead of pixels.
void TFormDialogPreview::FillList(const QStringList& List, int Section) {
    TBXDialogToolbar->setUpdatesEnabled(false);
    TBXDialogToolbar->clear();
    // 28 blanks keep the bar's width.
    AddBlankItem(QString(28, u' '));
    for (const QString& Entry : List) {
        const QString Name = ExtractFileNameW(Entry);
        QString Caption = Name.isEmpty() ? Entry : Name;
        // A name of 14 characters stays whole; one of 15 keeps its first 14, then three dots and
        // the extension, which is taken from the caption while it is still uncut.
        if (Caption.size() > 14)
            Caption = Caption.left(14) + QStringLiteral("...") + ExtractFileExtW(Caption);
        AddItem(Caption, Entry, Section);
    }
    TBXDialogToolbar->setUpdatesEnabled(true);
}
