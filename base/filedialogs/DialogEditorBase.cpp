/*
 * Runs the option panel inside the main open and save dialogs: encoding, line ends, check boxes,
 * and buttons that compose a save name. The constructor builds the rows once, and FormShow, run at
 * each show event, aligns them with the dialog around them and loads the current choices. User
 * choices in the lists go into EncodingCode and LineEndCode, which FormShow reads back on the next
 * show. The naming buttons work in save mode only and end in SetSaveName, which updates the save
 * dialog's path and its name box together.
 */
#include "base/filedialogs/DialogEditorBase.h"

#include "base/filedialogs/EncodingLists.h"
#include "base/hooks/FileDialogSettings.h"
#include "base/filedialogs/MorvaUnicodeOpenLite.h"
#include "base/controls/ThemedComboBoxes.h"
#include "base/system/UnicodeFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

std::function<TDialogEditorBase*()> CreateDialogEditor;

namespace {

TApCustomOpenLiteDialogW* MainDialog(int Kind) {
    // The result is null when no main window has set the function, when there is no such dialog,
    // or when it is of another class. Unlike the lookup in the base class, this does not ask
    // whether the dialog is showing.
    return MainFileDialogOf ? dynamic_cast<TApCustomOpenLiteDialogW*>(MainFileDialogOf(Kind)) : nullptr;
}

// The panel's layout is a QHBoxLayout, which the static casts in the constructor rely on; changing
// its type here would break them.
QWidget* Row(QWidget* Parent, const char* Name) {
    auto* Panel = new QWidget(Parent);
    Panel->setObjectName(QString::fromLatin1(Name));
    auto* Layout = new QHBoxLayout(Panel);
    Layout->setContentsMargins(0, 2, 0, 2);
    return Panel;
}

} // namespace

TDialogEditorBase::TDialogEditorBase(QWidget* Parent) : TFormBaseDialog(Parent) {
    setObjectName(QStringLiteral("DialogEditor"));
    resize(560, 200);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(8, 4, 8, 4);
    Layout->setSpacing(2);

    Panel1 = Row(this, "Panel1");
    Label2 = new QLabel(QStringLiteral("改行コード"), Panel1);
    Cmb2 = new TMorvaSPTBXComboBox(Panel1);
    CheckBox1 = new QCheckBox(QStringLiteral("タブインデントをスペース変換"), Panel1);
    CheckBox3 = new QCheckBox(QStringLiteral("行末のスペース・タブの削除"), Panel1);
    for (QWidget* W : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Cmb2), static_cast<QWidget*>(CheckBox1),
                       static_cast<QWidget*>(CheckBox3)})
        Panel1->layout()->addWidget(W);
    static_cast<QHBoxLayout*>(Panel1->layout())->addStretch();

    Panel2 = Row(this, "Panel2");
    Label1 = new QLabel(QStringLiteral("文字コード"), Panel2);
    Cmb = new TMorvaSPTBXComboBox(Panel2);
    CheckBox2 = new QCheckBox(QStringLiteral("書込禁止で開く"), Panel2);
    ChkDefExt = new QCheckBox(QStringLiteral("デフォルト拡張子有効"), Panel2);
    PanelFileNameToolbar = new QWidget(Panel2);
    auto* ToolbarLayout = new QHBoxLayout(PanelFileNameToolbar);
    ToolbarLayout->setContentsMargins(0, 0, 0, 0);
    TBToolbar1 = new QToolBar(PanelFileNameToolbar);
    TBToolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolbarLayout->addWidget(TBToolbar1);
    auto* Row2 = static_cast<QHBoxLayout*>(Panel2->layout());
    for (QWidget* W : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Cmb), static_cast<QWidget*>(CheckBox2),
                       static_cast<QWidget*>(ChkDefExt)})
        Row2->addWidget(W);
    Row2->addStretch();
    Row2->addWidget(PanelFileNameToolbar);
    for (QLabel* L : {Label1, Label2})
        L->setMinimumWidth(90);
    for (QComboBox* C : {static_cast<QComboBox*>(Cmb), static_cast<QComboBox*>(Cmb2)})
        C->setMinimumWidth(210);

    // Makes a toolbar action whose short text is on the button and whose full caption is the
    // tooltip. Run is skipped in open mode, and exceptions end inside the slot because Qt does not
    // support throwing through signal delivery.
    const auto Action = [this](const char* Name, const QString& Caption, const QString& Short,
                               std::function<void()> Run) {
        auto* A = new QAction(Short, this);
        A->setObjectName(QString::fromLatin1(Name));
        A->setToolTip(Caption);
        connect(A, &QAction::triggered, this, [this, Run = std::move(Run)] {
            try {
                if (!OpenMode)
                    Run();
            } catch (...) {
            }
        });
        return A;
    };
    ActionSetDate = Action("ActionSetDate", QStringLiteral("ファイル名を日付にする"), QStringLiteral("日付"),
                           [this] { SetSaveNameFromDate(QStringLiteral("yyyyMMdd"), false); });
    // The format gives 17 digits, down to the millisecond, against 8 for the date alone, so names
    // made in quick succession still differ.
    ActionSetDateTime = Action("ActionSetDateTime", QStringLiteral("ファイル名を日付時間にする"),
                               QStringLiteral("日時"),
                               [this] { SetSaveNameFromDate(QStringLiteral("yyyyMMddhhmmsszzz"), false); });
    ActionSet1Gyome = Action("ActionSet1Gyome", QStringLiteral("1行目をファイル名にする"), QStringLiteral("1行目"),
                             [this] {
                                 const QString First = FirstLineOfSavedDocument();
                                 // With an empty first line the name would shrink to the bare
                                 // extension, so the typed name is left alone.
                                 if (!First.isEmpty())
                                     SetSaveNameKeepExt(First);
                             });
    ActionSetObjectName = Action("ActionSetObjectName", QStringLiteral("オブジェクト名をファイル名にする"),
                                 QStringLiteral("名前"), [this] { SetSaveNameKeepExt(QString()); });
    ActionSetDatePlus = Action("ActionSetDatePlus", QStringLiteral("ファイル名に日付を追加"), QStringLiteral("+日付"),
                               [this] { SetSaveNameFromDate(QStringLiteral("yyyyMMdd"), true); });
    ActionSetDateTimeplus = Action("ActionSetDateTimeplus", QStringLiteral("ファイル名に日付時間を追加"),
                                   QStringLiteral("+日時"),
                                   [this] { SetSaveNameFromDate(QStringLiteral("yyyyMMddhhmmsszzz"), true); });
    TBToolbar1->addAction(ActionSetDate);
    TBToolbar1->addAction(ActionSetDateTime);
    TBToolbar1->addSeparator();
    TBToolbar1->addAction(ActionSet1Gyome);
    TBToolbar1->addAction(ActionSetObjectName);
    TBToolbar1->addSeparator();
    TBToolbar1->addAction(ActionSetDatePlus);
    TBToolbar1->addAction(ActionSetDateTimeplus);
    // Every action stays on the bar, none behind an overflow button.
    TBToolbar1->setMinimumWidth(TBToolbar1->sizeHint().width());

    // Starts empty but gets the stretch when added to the main layout below, so whatever is placed
    // in it takes the spare height.
    PreviewArea = new QVBoxLayout;
    PanelMsg = Row(this, "PanelMsg");
    LabelMojiCode = new QLabel(PanelMsg);
    LabelCR = new QLabel(PanelMsg);
    LabelMessage = new QLabel(PanelMsg);
    LabelMojiCode->setMinimumWidth(170);
    LabelCR->setMinimumWidth(80);
    for (QLabel* L : {LabelMojiCode, LabelCR, LabelMessage})
        PanelMsg->layout()->addWidget(L);
    // Index 2 is LabelMessage, the last of the three, so the message gets the width the other two
    // leave.
    static_cast<QHBoxLayout*>(PanelMsg->layout())->setStretch(2, 1);

    Layout->addWidget(Panel1);
    Layout->addWidget(Panel2);
    Layout->addLayout(PreviewArea, 1);
    Layout->addWidget(PanelMsg);

    // activated fires for a choice made by the user, not for setCurrentIndex, so filling the lists
    // in code does not run these handlers. Code that changes a selection has to update the stored
    // code itself.
    connect(Cmb, &QComboBox::activated, this, [this] { MojiCChange(); });
    connect(Cmb2, &QComboBox::activated, this, [this] { RCChange(); });
}

void TDialogEditorBase::showEvent(QShowEvent* Event) {
    TFormBaseDialog::showEvent(Event);
    // The base class goes first, as its creation step belongs to being shown.
    FormShow();
}

void TDialogEditorBase::FormShow() {
    // Keeps a direct call on a hidden panel from measuring positions that do not count yet.
    if (!isVisible())
        return;
    try {
        // The lists line up with the dialog's file-name box, the labels with its label.
        TApCustomOpenLiteDialogW* Shown = MainDialog(kMainOpenDialog);
        // The panel may sit in either dialog, so the one that really contains it is looked for:
        // the open dialog first, then the save dialog. If neither does, the default widths stay.
        if (!Shown || !Shown->isAncestorOf(this))
            Shown = MainDialog(kMainSaveDialog);
        if (Shown && Shown->isAncestorOf(this)) {
            int BoxLeft = 0, LabelLeft = 0;
            Shown->GetFileNameColumns(BoxLeft, LabelLeft);
            // The columns are measured from the dialog's left edge, so the panel's own offset is
            // taken off to get positions inside the panel.
            const int Offset = mapTo(Shown, QPoint(0, 0)).x();
            const int LabelColumn = LabelLeft - Offset, ListColumn = BoxLeft - Offset;
            // The width set below is the column distance less the spacing of 2 and another 4, so a
            // distance above 6 keeps it positive. With Offset 10, LabelLeft 20 and BoxLeft 120 the
            // columns are 10 and 110, and the labels become 94 wide.
            if (LabelColumn >= 0 && ListColumn > LabelColumn + 6) {
                layout()->setContentsMargins(LabelColumn, 4, 8, 4);
                for (QLabel* L : {Label1, Label2})
                    L->setFixedWidth(ListColumn - LabelColumn - layout()->spacing() - 4);
            }
        }
        // The code is copied before the list is refilled, so the entry selected afterwards is the
        // one in force on entry.
        const int Code = EncodingCode;
        FillEncodingList(*Cmb);
        Cmb->setCurrentIndex(EncodingCodeToIndex(Code));
        FillLineEndList(*Cmb2);
        SelectLineEnd(*Cmb2, LineEndCode);
        CheckBox1->setChecked(FileDialogSettings.FTabSP);
        CheckBox3->setChecked(FileDialogSettings.FDelEndTabSP);
        // This program always runs as the variant without these two.
        CheckBox3->hide();
        ActionSetObjectName->setVisible(false);
        FirstRefresh = true;
    } catch (...) {
    }
}

void TDialogEditorBase::AddAutomaticEntry(const QString& DefaultName) {
    // Added before the search, so DefaultName may name this entry too. Being last, it leaves the
    // indexes of the other entries unchanged.
    Cmb->addItem(QStringLiteral("自動判別"));
    const int At = Cmb->findText(DefaultName);
    if (At >= 0)
        Cmb->setCurrentIndex(At);
    // Read back from the list because selecting in code does not run MojiCChange. If DefaultName
    // was not found, this keeps the code of the entry already selected.
    EncodingCode = EncodingIndexToCode(Cmb->currentIndex());
}

void TDialogEditorBase::MojiCChange() {
    try {
        // Stored before the refresh, so the preview can work with the new code. With the preview
        // off, the choice is just kept.
        EncodingCode = EncodingIndexToCode(Cmb->currentIndex());
        if (FileDialogSettings.FPreView)
            RefreshPreview();
    } catch (...) {
    }
}

// Line-end codes count from 1 while the list counts from 0, so the first entry stores 1.
void TDialogEditorBase::RCChange() { LineEndCode = Cmb2->currentIndex() + 1; }

void TDialogEditorBase::FolderDropped(const QString& Folder) {
    // The mode picks the dialog; NavigateDialogTo then does nothing if that one is not showing.
    NavigateDialogTo(OpenMode ? kMainOpenDialog : kMainSaveDialog, Folder);
}

void TDialogEditorBase::SetSaveName(const QString& Name) {
    if (OpenMode)
        return;
    TApCustomOpenLiteDialogW* Save = MainDialog(kMainSaveDialog);
    if (!Save)
        return;
    // The full path and the visible name are set as a pair so they cannot disagree: with C:\docs
    // open and the name a.txt, FileName becomes C:\docs\a.txt and the box shows a.txt.
    Save->FileName = IncludeTrailingPathDelimiterW(Save->GetCurrentFolder()) + Name;
    Save->SetFileNameText(Name);
}

void TDialogEditorBase::SetSaveNameKeepExt(const QString& Base) {
    TApCustomOpenLiteDialogW* Save = MainDialog(kMainSaveDialog);
    if (!Save || OpenMode)
        return;
    // The extension comes from what is typed in the box now, dot included: Base "notes" over
    // "memo.txt" gives "notes.txt".
    SetSaveName(Base + ExtractFileExtW(Save->GetFileNameText()));
}

void TDialogEditorBase::AppendToSaveName(const QString& Suffix) {
    TApCustomOpenLiteDialogW* Save = MainDialog(kMainSaveDialog);
    if (!Save || OpenMode)
        return;
    const QString Typed = Save->GetFileNameText();
    const QString Ext = ExtractFileExtW(Typed);
    // The suffix goes between name and extension: for "memo.txt" and "001", Ext is ".txt", the
    // first 8 - 4 = 4 characters are "memo", and the result is "memo_001.txt". Pressing again adds
    // a further suffix, since the box now holds the longer name.
    SetSaveName(Typed.left(Typed.size() - Ext.size()) + u'_' + Suffix + Ext);
}

void TDialogEditorBase::SetSaveNameFromDate(const QString& Format, bool Append) {
    // Format should yield only characters allowed in file names, as the stamp goes into the name
    // unchanged.
    const QString Stamp = Now().toString(Format);
    if (Append)
        AppendToSaveName(Stamp);
    else
        SetSaveNameKeepExt(Stamp);
}
