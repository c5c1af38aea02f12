/*
 * Edits the shared list behind ExtPrefsObjects() through one set of controls, with tab i of the
 * bar standing for set i of the list. ShowSet copies a set into the controls and StoreShownSet
 * copies them back, so the shown set must be stored before another one is shown or the list is
 * saved. Each Refresh method fills one panel from either the set or the editor settings, depending
 * on its follow box. Edits stay in memory until ApplyClick saves the list, and closing the dialog
 * reloads it.
 */
#include "settings/dialogs/SubPrefsForm.h"

#include "platform/Cp932.h"
#include "encoding/InputText.h"
#include "base/dialogs/DialogRows.h"
#include "settings/ExtPrefsObj.h"
#include "base/hooks/FileDialogSettings.h"
#include "base/controls/FlatButtons.h"
#include "base/messages/MessageBoxes.h"
#include "base/messages/MessageDialogs.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsParts.h"
#include "base/system/FixedPitchFonts.h"
#include "platform/TStringList.h"
#include "base/controls/ThemedComboBoxes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The spin box and the slider share these limits, so neither clips a value the other one sends it.
constexpr int kMinWrap = 20, kMaxWrap = 2000, kDefaultWrap = 100;
constexpr char kFollowEditor[] = "エディタ設定に従う";

// Null while there is no main settings form; the Refresh methods test for that before they read
// from it.
const TMorvaEditorExProp* MainUserProp() {
    const TQuilletSettingsParts* Main = MainSettingsForm();
    return Main ? Main->UserProp : nullptr;
}

// A ticked box means the set has no value of its own, the opposite of the Org flags in the set.
QCheckBox* FollowBox(QWidget* Parent) { return new QCheckBox(QString::fromUtf8(kFollowEditor), Parent); }

// Trims blanks, full-width spaces included.
QString TrimWide(const QString& Line) {
    // Narrows the range [First, Last) from both ends. A line of blanks only ends with First equal
    // to Last and gives an empty text, which StoreShownSet drops.
    qsizetype First = 0, Last = Line.size();
    const auto Blank = [](QChar C) { return C.isSpace() || C == QChar(0x3000); };
    while (First < Last && Blank(Line[First]))
        ++First;
    while (Last > First && Blank(Line[Last - 1]))
        --Last;
    return Line.mid(First, Last - First);
}

} // namespace

// An empty name is asked about as "NoName", the same name StoreShownSet gives to a set left
// without one.
QString DeleteSetQuestion(const QString& ViewName) {
    return QStringLiteral("「") + (ViewName.isEmpty() ? QStringLiteral("NoName") : ViewName) +
           QStringLiteral("」を削除します。\r\nよろしいですか？");
}

TSubPrefsForm::TSubPrefsForm(TPinlBasicForm* Owner) : TFormOwnedForm(Owner, Owner, true) {
    setObjectName(QStringLiteral("SubPrefsForm"));
    setWindowTitle(QStringLiteral("拡張子別表示設定"));
    ConfirmDelete = [](QWidget* Parent, const QString& Question) {
        // Any answer but Yes, closing the box included, keeps the set.
        return ShowWarningYesCancel(Parent, QString(), QString(), Question) == mrYes;
    };
    BuildControls();
    // Closing by any way drops what was not applied.
    connect(this, &QDialog::finished, this, [] {
        // This runs after accept() as well as reject(). OKClick has saved the list by then, so the
        // reload brings back the applied values.
        FreeExtPrefsObjects();
        LoadExtPrefsObjects();
    });

    // QTabBar selects its first tab by itself and signals it, so the handler stays off until all
    // tabs are in and ShowSet(0) is called once below.
    FTabEventsOff = true;
    if (ExtPrefsObjects().empty()) {
        // NewSetClick switches the flag on and off itself. FShownIndex is still -1 here, so its
        // StoreShownSet writes nothing.
        FTabEventsOff = false;
        NewSetClick();
    } else {
        for (const TExtPrefsObj* Set : ExtPrefsObjects())
            SpTBXTabSet1->addTab(cp932::ToUnicode(Set->ViewName));
        SpTBXTabSet1->setCurrentIndex(0);
        FTabEventsOff = false;
        ShowSet(0);
    }
}

void TSubPrefsForm::BuildControls() {
    SpTBXTabSet1 = new QTabBar(this);
    SpTBXTabSet1->setObjectName(QStringLiteral("SpTBXTabSet1"));
    SpTBXTabSet1->setUsesScrollButtons(true);
    SpTBXTabSet1->setExpanding(false);
    EditName = new QLineEdit(this);

    PanelTab = new QGroupBox(QStringLiteral("タブ"), this);
    SpinTab = new QSpinBox(PanelTab);
    // The box clips to this range: a stored width of 1 is shown as 2, and 2 is what StoreShownSet
    // then writes back.
    SpinTab->setRange(2, 8);
    CheckTabToSpace = new QCheckBox(QStringLiteral("タブ入力時スペース変換"), PanelTab);
    CheckTabDefault = FollowBox(PanelTab);
    auto* TabRows = new QGridLayout(PanelTab);
    TabRows->addWidget(new QLabel(QStringLiteral("タブの幅"), PanelTab), 0, 0);
    TabRows->addWidget(SpinTab, 0, 1);
    TabRows->addWidget(CheckTabToSpace, 1, 0, 1, 2);
    TabRows->addWidget(CheckTabDefault, 2, 0, 1, 2);

    PanelFont = new QGroupBox(QStringLiteral("表示フォント"), this);
    ComboFontName = new QComboBox(PanelFont);
    QStringList Families;
    GetFixedPitchFontNames(Families);
    ComboFontName->addItems(Families);
    ComboFontSize = new TMorvaSpTBXFontSizeComboBox(PanelFont);
    ComboFontSize->setEditable(true);
    CheckFontDefault = FollowBox(PanelFont);
    auto* FontRows = new QGridLayout(PanelFont);
    FontRows->addWidget(new QLabel(QStringLiteral("フォント名"), PanelFont), 0, 0);
    FontRows->addWidget(ComboFontName, 0, 1);
    FontRows->addWidget(new QLabel(QStringLiteral("サイズ"), PanelFont), 1, 0);
    FontRows->addWidget(ComboFontSize, 1, 1);
    FontRows->addWidget(CheckFontDefault, 2, 0, 1, 2);

    PanelWrap = new QGroupBox(QStringLiteral("行折り返し"), this);
    WrapStyles = new QButtonGroup(PanelWrap);
    auto* WrapRows = new QGridLayout(PanelWrap);
    int Column = 0;
    // The ids are what WrapStyle holds and what RefreshWrapPanel looks up. The order on screen,
    // with 2 before 1, may change, but the ids may not.
    for (const auto& [Caption, Id] : {std::pair{u"無し", 0}, std::pair{u"画面右端", 2}, std::pair{u"指定", 1}}) {
        auto* Radio = new QRadioButton(QString::fromUtf16(Caption), PanelWrap);
        WrapStyles->addButton(Radio, Id);
        WrapRows->addWidget(Radio, 0, Column++);
    }
    EditWrapBytes = new QSpinBox(PanelWrap);
    EditWrapBytes->setRange(kMinWrap, kMaxWrap);
    EditWrapBytes->setValue(kDefaultWrap);
    TrackWrapBytes = new QSlider(Qt::Horizontal, PanelWrap);
    TrackWrapBytes->setRange(kMinWrap, kMaxWrap);
    TrackWrapBytes->setValue(kDefaultWrap);
    CheckWrapDefault = FollowBox(PanelWrap);
    WrapRows->addWidget(TrackWrapBytes, 1, 0, 1, 2);
    WrapRows->addWidget(EditWrapBytes, 1, 2);
    WrapRows->addWidget(CheckWrapDefault, 2, 0, 1, 3);

    PanelExt = new QGroupBox(QStringLiteral("拡張子"), this);
    MemoExt = new QPlainTextEdit(PanelExt);
    MemoExt->setTabChangesFocus(true); // an extension list holds no tabs: Tab moves on
    (new QVBoxLayout(PanelExt))->addWidget(MemoExt);

    PanelSave = new QGroupBox(QStringLiteral("保存オプション"), this);
    CheckDelTabSpace = new QCheckBox(QStringLiteral("行末のタブスペースを削除"), PanelSave);
    CheckSaveDefault = FollowBox(PanelSave);
    auto* SaveRows = new QVBoxLayout(PanelSave);
    SaveRows->addWidget(CheckDelTabSpace);
    SaveRows->addWidget(CheckSaveDefault);
    // This program keeps the save option with the editor settings: every set follows them.
    CheckSaveDefault->setChecked(true);
    // ShowSet asks whether this panel is hidden. While it is, the follow box stays ticked and
    // StoreShownSet writes OrgSave as false for each set it stores.
    PanelSave->hide();

    ButtonNew = NewButton(this, QStringLiteral("新規作成"));
    ButtonDelete = NewButton(this, QStringLiteral("削除"));
    ButtonOK = NewButton(this, QStringLiteral("設定"));
    ButtonCancel = NewButton(this, QStringLiteral("キャンセル"));
    ButtonApply = NewButton(this, QStringLiteral("適用"));

    auto* NameRow = new QHBoxLayout;
    NameRow->addWidget(new QLabel(QStringLiteral("名称"), this));
    NameRow->addWidget(EditName, 1);
    auto* Panels = new QGridLayout;
    Panels->addWidget(PanelTab, 0, 0);
    Panels->addWidget(PanelFont, 0, 1);
    Panels->addWidget(PanelWrap, 1, 0);
    Panels->addWidget(PanelExt, 1, 1, 2, 1);
    Panels->addWidget(PanelSave, 2, 0);
    auto* SetButtons = new QHBoxLayout;
    SetButtons->addWidget(ButtonNew);
    SetButtons->addWidget(ButtonDelete);
    SetButtons->addStretch(1);
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(SpTBXTabSet1);
    Layout->addLayout(NameRow);
    Layout->addLayout(Panels);
    Layout->addLayout(SetButtons);
    Layout->addLayout(ButtonRow({ButtonOK, ButtonCancel, ButtonApply}));

    // Connected only after the controls have their first values, so building the dialog triggers
    // no refresh.
    connect(SpTBXTabSet1, &QTabBar::currentChanged, this, [this](int Index) { TabChanged(Index); });
    connect(CheckTabDefault, &QCheckBox::toggled, this, [this] { RefreshTabPanel(); });
    connect(CheckFontDefault, &QCheckBox::toggled, this, [this] { RefreshFontPanel(); });
    connect(CheckWrapDefault, &QCheckBox::toggled, this, [this] { RefreshWrapPanel(); });
    connect(CheckSaveDefault, &QCheckBox::toggled, this, [this] { RefreshSavePanel(); });
    connect(ComboFontName, &QComboBox::currentTextChanged, this, [this](const QString& Name) { ComboFontSize->SetFontName(Name); });
    // The two controls drive each other without looping, because setting an unchanged value sends
    // no signal: slider to 120, spin box to 120, slider already at 120, end.
    connect(EditWrapBytes, &QSpinBox::valueChanged, TrackWrapBytes, &QSlider::setValue);
    connect(TrackWrapBytes, &QSlider::valueChanged, EditWrapBytes, &QSpinBox::setValue);
    connect(ButtonNew, &QPushButton::clicked, this, [this] { NewSetClick(); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { DeleteSetClick(); });
    connect(ButtonApply, &QPushButton::clicked, this, [this] { ApplyClick(); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Looks the set up on each call instead of keeping a pointer, since deleting or reloading sets
// would leave a kept one dangling. An index outside the list gives null.
TExtPrefsObj* TSubPrefsForm::ShownSet() const {
    const auto& Sets = ExtPrefsObjects();
    return FShownIndex >= 0 && FShownIndex < static_cast<int>(Sets.size()) ? Sets[static_cast<std::size_t>(FShownIndex)]
                                                                              : nullptr;
}

// Makes the set at Index the shown one and fills every control from it. It does not store the set
// shown before; callers do that first. With an index outside the list the controls stay as they
// are and later stores do nothing.
void TSubPrefsForm::ShowSet(int Index) {
    FShownIndex = Index;
    const TExtPrefsObj* Set = ShownSet();
    if (!Set)
        return;
    EditName->setText(cp932::ToUnicode(Set->ViewName));
    // Each box is set without its signal first, so that every panel is refreshed exactly once here.
    for (auto [Box, Own] : {std::pair{CheckFontDefault, Set->OrgFont}, std::pair{CheckTabDefault, Set->OrgTab},
                            std::pair{CheckWrapDefault, Set->OrgWrap}}) {
        const QSignalBlocker Quiet(Box);
        // The box is the inverse of the flag: OrgTab false ticks "follow", OrgTab true clears it.
        Box->setChecked(!Own);
    }
    {
        const QSignalBlocker Quiet(CheckSaveDefault);
        CheckSaveDefault->setChecked(PanelSave->isHidden() || !Set->OrgSave);
    }
    // The refreshes come after all boxes are set, as each one reads its own box to choose the
    // source of its values.
    RefreshTabPanel();
    RefreshFontPanel();
    RefreshWrapPanel();
    RefreshSavePanel();
    QStringList Lines;
    // One extension per line, joined with the same line feed that StoreShownSet splits on.
    for (int Line = 0; Line < Set->FileExtList()->Count(); ++Line)
        Lines << cp932::ToUnicode(Set->FileExtList()->Strings(Line));
    MemoExt->setPlainText(Lines.join(QLatin1Char('\n')));
}

// Shows the values in force, from the editor settings or from the set. Typed values reach the set
// only in StoreShownSet, so ticking and clearing the box brings back the stored ones: with 4
// stored and 6 typed, the field returns to 4.
void TSubPrefsForm::RefreshTabPanel() {
    const TExtPrefsObj* Set = ShownSet();
    const bool Follow = CheckTabDefault->isChecked();
    const TMorvaEditorExProp* User = MainUserProp();
    SpinTab->setEnabled(!Follow);
    CheckTabToSpace->setEnabled(!Follow);
    // With the box ticked but no main settings form, neither branch runs and the disabled controls
    // keep their last values.
    if (Follow && User) {
        SpinTab->setValue(User->Caret()->TabSpaceCount());
        CheckTabToSpace->setChecked(User->Caret()->SoftTab);
    } else if (!Follow && Set) {
        SpinTab->setValue(Set->TabSpaceCount);
        CheckTabToSpace->setChecked(Set->TabToSpace);
    }
}

void TSubPrefsForm::RefreshFontPanel() {
    const TExtPrefsObj* Set = ShownSet();
    const bool Follow = CheckFontDefault->isChecked();
    const TMorvaEditorExProp* User = MainUserProp();
    ComboFontName->setEnabled(!Follow);
    ComboFontSize->setEnabled(!Follow);
    QString Name;
    int Size = 0;
    if (Follow && User) {
        Name = User->Font()->Font().family();
        Size = User->Font()->Font().pointSize();
    } else if (!Follow && Set) {
        Name = cp932::ToUnicode(Set->FontName);
        Size = Set->FontSize;
    }
    ComboFontName->setCurrentText(Name);
    // Called directly too, because currentTextChanged stays silent when the name is the same as
    // before.
    ComboFontSize->SetFontName(Name);
    ComboFontSize->setCurrentText(QString::number(Size));
}

// Same scheme as the tab panel, but the editor settings hold no single wrap style, so it is put
// together here from three values.
void TSubPrefsForm::RefreshWrapPanel() {
    const TExtPrefsObj* Set = ShownSet();
    const bool Follow = CheckWrapDefault->isChecked();
    const TMorvaEditorExProp* User = MainUserProp();
    for (QAbstractButton* Radio : WrapStyles->buttons())
        Radio->setEnabled(!Follow);
    EditWrapBytes->setEnabled(!Follow);
    TrackWrapBytes->setEnabled(!Follow);
    // Starts from the current byte count, so the field keeps its value when there is no set to
    // read.
    int Style = 0, Bytes = EditWrapBytes->value();
    if (Follow) {
        // Checked in this order: no editor settings or word wrap off gives "無し"; else FAutoWrap
        // gives "画面右端"; else "指定" with the byte count from FShiteiByte.
        Style = !User || !User->WordWrap() ? TExtPrefsObj::wsNone : Prefs.FAutoWrap ? TExtPrefsObj::wsWindow : TExtPrefsObj::wsBytes;
        Bytes = Prefs.FShiteiByte;
    } else if (Set) {
        Style = Set->WrapStyle;
        Bytes = Set->WrapBytes;
    }
    // button() returns null for a style without a radio button; the selection is then left alone.
    if (QAbstractButton* Radio = WrapStyles->button(Style))
        Radio->setChecked(true);
    // Clipped to 20..2000, so a stored 5 shows as 20. The slider follows through the valueChanged
    // connection.
    EditWrapBytes->setValue(Bytes);
}

void TSubPrefsForm::RefreshSavePanel() {
    const TExtPrefsObj* Set = ShownSet();
    const bool Follow = CheckSaveDefault->isChecked();
    CheckDelTabSpace->setEnabled(!Follow);
    // Reads as Follow ? editor value : (Set && Set->DelTabSpace), so without a set the box is
    // simply cleared.
    CheckDelTabSpace->setChecked(Follow ? FileDialogSettings.FDelEndTabSP : Set && Set->DelTabSpace);
}

// Writes to the set in memory only; SaveExtPrefsObjects makes it permanent. For a panel that
// follows the editor just the Org flag is written, so the set's own earlier values survive and
// reappear when the box is cleared.
void TSubPrefsForm::StoreShownSet() {
    TExtPrefsObj* Set = ShownSet();
    if (!Set)
        return;
    // The name goes into the field as well, so that the control and the set agree.
    if (EditName->text().isEmpty())
        EditName->setText(QStringLiteral("NoName"));
    Set->ViewName = InputToSJIS(EditName->text());
    Set->OrgFont = !CheckFontDefault->isChecked();
    if (Set->OrgFont) {
        // Strict: a font is found by the name the system gives it, not by a twin.
        Set->FontName = cp932::FromUnicode(ComboFontName->currentText());
        // A size that is no number leaves the stored size as it was.
        bool Number = false;
        const int Size = ComboFontSize->currentText().trimmed().toInt(&Number);
        if (Number)
            Set->FontSize = Size;
    }
    Set->OrgTab = !CheckTabDefault->isChecked();
    if (Set->OrgTab) {
        Set->TabSpaceCount = SpinTab->value();
        Set->TabToSpace = CheckTabToSpace->isChecked();
    }
    Set->OrgWrap = !CheckWrapDefault->isChecked();
    if (Set->OrgWrap) {
        // checkedId() is -1 when no radio button is chosen; that is stored as 0, "無し".
        Set->WrapStyle = std::max(WrapStyles->checkedId(), 0);
        Set->WrapBytes = EditWrapBytes->value();
    }
    Set->OrgSave = !CheckSaveDefault->isChecked();
    if (Set->OrgSave)
        Set->DelTabSpace = CheckDelTabSpace->isChecked();
    TStringList Extensions;
    // Blank lines are left out: "txt", an empty line and " c " give the two entries "txt" and "c".
    for (const QString& Line : MemoExt->toPlainText().split(QLatin1Char('\n'))) {
        const QString Trimmed = TrimWide(Line);
        if (!Trimmed.isEmpty())
            Extensions.Add(InputToSJIS(Trimmed));
    }
    // Replaces the whole list, so an emptied memo leaves the set without extensions.
    Set->SetFileExtList(Extensions);
}

// The bar has already moved when this is called, but FShownIndex still names the set that was
// left. That is why storing comes before ShowSet, which changes the index.
void TSubPrefsForm::TabChanged(int Index) {
    if (FTabEventsOff)
        return;
    // With a single tab there is no other tab whose values could need storing.
    if (SpTBXTabSet1->count() > 1)
        StoreShownSet();
    ShowSet(Index);
}

// Run on apply, so a renamed set keeps its old caption until then. The double bound guards against
// a bar and a list of different lengths.
void TSubPrefsForm::RefreshCaptions() {
    const auto& Sets = ExtPrefsObjects();
    for (int Index = 0; Index < SpTBXTabSet1->count() && Index < static_cast<int>(Sets.size()); ++Index)
        SpTBXTabSet1->setTabText(Index, cp932::ToUnicode(Sets[static_cast<std::size_t>(Index)]->ViewName));
}

void TSubPrefsForm::NewSetClick() {
    // The tab that is left keeps what it showed.
    StoreShownSet();
    // The new set must be the last of the list, since ShowSet below uses the index of the tab just
    // added at the end of the bar.
    AddExtPrefsObject();
    // Otherwise selecting the new tab would run TabChanged, which would store and show a second
    // time.
    FTabEventsOff = true;
    const int Index = SpTBXTabSet1->addTab(QStringLiteral("新規"));
    SpTBXTabSet1->setCurrentIndex(Index);
    FTabEventsOff = false;
    ShowSet(Index);
}

void TSubPrefsForm::DeleteSetClick() {
    const TExtPrefsObj* Set = ShownSet();
    // The question shows the stored name, not one typed since. A dialog without a ConfirmDelete
    // function deletes nothing.
    if (!Set || !ConfirmDelete || !ConfirmDelete(this, DeleteSetQuestion(cp932::ToUnicode(Set->ViewName))))
        return;
    const int Index = FShownIndex;
    // removeTab can change the current tab. With the handler on, TabChanged would write the
    // controls of the deleted set over the set that moved into its index: after deleting 1 of 0, 1
    // and 2, the old set 2 would be overwritten.
    FTabEventsOff = true;
    DeleteExtPrefsObject(Index);
    SpTBXTabSet1->removeTab(Index);
    FTabEventsOff = false;
    // The controls still show the deleted set; -1 keeps the StoreShownSet call in NewSetClick from
    // writing them anywhere.
    FShownIndex = -1;
    // The dialog is never left without a set: deleting the last one starts a new one.
    if (ExtPrefsObjects().empty())
        NewSetClick();
    else
        ShowSet(SpTBXTabSet1->currentIndex());
}

void TSubPrefsForm::ApplyClick() {
    // Storing first is what gets the shown tab into the saved list; the other tabs were stored
    // when they were left.
    StoreShownSet();
    SaveExtPrefsObjects();
    RefreshCaptions();
}

void TSubPrefsForm::OKClick() {
    // Must precede accept(), whose finished signal reloads the list.
    ApplyClick();
    accept();
}

void TSubPrefsForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape) {
        // Escape acts like "キャンセル", so edits not yet applied are lost.
        reject();
        return;
    }
    TFormOwnedForm::keyPressEvent(Event);
}
