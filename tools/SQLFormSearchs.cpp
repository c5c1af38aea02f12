/*
 * Builds the find dialog, keeps its options and direction consistent, and hands the search to the
 * window that owns it. FormCreated loads the stored choices first and connects the rules between
 * the boxes afterwards. The button, Enter, F3 and Shift+F3 all lead to btnOKClick, and the keys
 * respect the enabled state of btnOK, which TextChanged ties to a non-empty text. Searching the
 * selection excludes both starting at the top of the file and going on to the next tab.
 */
#include "tools/SQLFormSearchs.h"

#include "base/forms/DialogColors.h"
#include "encoding/EncodingCodes.h"
#include "base/controls/FlatButtons.h"
#include "base/messages/MessageBoxes.h"
#include "editor/MorvaEditorSP.h"
#include "services/WindowAccess.h"
#include "settings/PrefsVariables.h"
#include "base/controls/SJISComboBox.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TSQLFormSearch::TSQLFormSearch(TPinlBasicForm* OwnerForm, TMorvaEditorSP* Editor, bool Selected, QString BasePath,
                               QStringList History, std::string InitialText)
    : TSQLOwnedForm(OwnerForm), InitialText(std::move(InitialText)), Editor(Editor), Selected(Selected),
      BasePath(std::move(BasePath)), History(std::move(History)) {
    setObjectName(QStringLiteral("SQLFormSearch"));
    setWindowTitle(QStringLiteral("検索設定"));
    auto* Label = new QLabel(QStringLiteral("検索する文字列(&T):"), this);
    ComboBox1 = new TMorvaSpTBXEditableComboBoxSJIS(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Label->setBuddy(ComboBox1);
    FitComboHeight(*ComboBox1);
    btnOK = MakeButton("btnOK", QStringLiteral("検索(&F)"), false);
    btnOK->setDefault(true);
    btnCancel = MakeButton("btnCancel", QStringLiteral("キャンセル"), true);
    chkMatchCase = MakeCheckBox("chkMatchCase", QStringLiteral("大/小文字の区別(&C)"));
    chkWholeWord = MakeCheckBox("chkWholeWord", QStringLiteral("単語単位で探す(&W)"));
    chkRegExp = MakeCheckBox("chkRegExp", QStringLiteral("正規表現(&E)"));
    ChkFindArea = MakeCheckBox("ChkFindArea", QStringLiteral("選択領域のみ(&S)"));
    ChkFileAll = MakeCheckBox("ChkFileAll", QStringLiteral("ファイル先頭から開始(&S)"));
    chkNextForm = MakeCheckBox("chkNextForm", QStringLiteral("次のタブも続けて検索"));
    RadioGroup1 = new QGroupBox(QStringLiteral("検索方向 "), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    FDirectionButtons = new QButtonGroup(this);
    auto* DirectionRow = new QHBoxLayout(RadioGroup1);
    // The index becomes the button's id in the group, and Direction returns that id, so 0 must
    // stay up and 1 down.
    for (const auto& [Index, Caption] : {std::pair{0, QStringLiteral("上検索(&P)")}, std::pair{1, QStringLiteral("下検索(&N)")}}) {
        auto* Radio = new QRadioButton(Caption, RadioGroup1);
        FDirectionButtons->addButton(Radio, Index);
        DirectionRow->addWidget(Radio);
    }
    SetDirection(1);
    LabelOnig = MakeOnigLabel();
    MakeF3Actions(actnF3, actnShiftF3);

    auto* Options = new QGroupBox(QStringLiteral("検索オプション"), this);
    auto* OptionGrid = new QGridLayout(Options);
    OptionGrid->addWidget(chkMatchCase, 0, 0);
    OptionGrid->addWidget(chkWholeWord, 1, 0);
    OptionGrid->addWidget(chkRegExp, 2, 0);
    OptionGrid->addWidget(ChkFindArea, 0, 1);
    OptionGrid->addWidget(ChkFileAll, 1, 1);
    OptionGrid->addWidget(chkNextForm, 2, 1);
    auto* Buttons = new QVBoxLayout;
    Buttons->addWidget(btnOK);
    Buttons->addWidget(btnCancel);
    Buttons->addStretch();
    auto* Left = new QVBoxLayout;
    Left->addWidget(Label);
    Left->addWidget(ComboBox1);
    Left->addWidget(Options);
    Left->addWidget(RadioGroup1);
    auto* Top = new QHBoxLayout;
    Top->addLayout(Left, 1);
    Top->addLayout(Buttons);
    auto* Whole = new QVBoxLayout(this);
    Whole->addLayout(Top);
    Whole->addWidget(LabelOnig);
    resize(460, 240);

    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // F3 starts a search like the button, but sets the direction to down first; Shift+F3 sets it
    // to up. The choice is then stored with the other options.
    connect(actnF3, &QAction::triggered, this, [this] {
        SetDirection(1);
        if (btnOK->isEnabled())
            btnOKClick();
    });
    connect(actnShiftF3, &QAction::triggered, this, [this] {
        SetDirection(0);
        if (btnOK->isEnabled())
            btnOKClick();
    });
    // idClicked reports clicks by the user, not setChecked, so SetDirection does not run
    // DirectionClick.
    connect(FDirectionButtons, &QButtonGroup::idClicked, this, [this] { DirectionClick(); });
    if (OwnerForm)
        OwnerForm->FindDialogOpen = true;
}

// Ends the state set by the constructor: the window sees the dialog as open until the object is
// destroyed, not just until it is closed.
TSQLFormSearch::~TSQLFormSearch() {
    if (OwnerForm)
        OwnerForm->FindDialogOpen = false;
}

// checkedId is -1 when no button is checked, which counts as down here.
int TSQLFormSearch::Direction() const { return FDirectionButtons->checkedId() == 0 ? 0 : 1; }

// Values other than 0 select down, so a stored 2 or -1 still gives a valid direction. The
// exclusive group unchecks the other button.
void TSQLFormSearch::SetDirection(int Index) {
    if (QAbstractButton* Radio = FDirectionButtons->button(Index == 0 ? 0 : 1))
        Radio->setChecked(true);
}

TFindDialogChoices TSQLFormSearch::Choices() const {
    TFindDialogChoices C;
    C.MatchCase = chkMatchCase->isChecked();
    C.WholeWord = chkWholeWord->isChecked();
    C.RegExp = chkRegExp->isChecked();
    C.FindArea = ChkFindArea->isChecked();
    C.FileAll = ChkFileAll->isChecked();
    C.NextForm = chkNextForm->isChecked();
    C.Direction = Direction();
    return C;
}

bool TSQLFormSearch::SeveralDocuments() const { return OffersNextTab(OwnerForm); }

void TSQLFormSearch::FormCreated() {
    TSQLOwnedForm::FormCreated();
    FindText.clear();
    ShowOnigVersion(*LabelOnig, Editor);
    chkNextForm->setText(QStringLiteral("次のタブを続けて検索"));
    UpdateSelectionOnlyState();
    TFindDialogChoices Stored;
    LoadFindDialogChoices(BasePath, Stored);
    chkMatchCase->setChecked(Stored.MatchCase);
    chkWholeWord->setChecked(Stored.WholeWord);
    chkRegExp->setChecked(Stored.RegExp);
    SetDirection(Stored.Direction);
    ChkFileAll->setChecked(Stored.FileAll);
    // The next tab and the selection are checked again, since the stored ticks may come from a
    // window with more tabs or from an editor with a selection.
    chkNextForm->setChecked(Stored.NextForm && SeveralDocuments());
    ChkFindArea->setChecked(Stored.FindArea && Selected);
    SetupComboSJIS(*ComboBox1);
    AttachEditPopup(*ComboBox1);
    SetComboHistory(*ComboBox1, History);
    // Connected after the stored values are set, so that loading does not run these handlers.
    connect(ChkFindArea, &QCheckBox::toggled, this, [this] { ChkFindAreaChange(); });
    connect(ChkFileAll, &QCheckBox::toggled, this, [this](bool On) { FileAllOrNextFormChange(On); });
    connect(chkNextForm, &QCheckBox::toggled, this, [this](bool On) { FileAllOrNextFormChange(On); });
    ProposeComboText(*ComboBox1, InitialText);
    ComboBox1->OnChange = [this](QObject*) { TextChanged(); };
    HandleEnterAndEscape(*ComboBox1, [this] {
        if (btnOK->isEnabled())
            btnOKClick();
    });
    // The proposal was put in before OnChange was attached, so the button's state is set here once
    // by hand.
    TextChanged();
    ComboBox1->SetFocus();
}

void TSQLFormSearch::TextChanged() { btnOK->setEnabled(!ComboTextSJIS(*ComboBox1).empty()); }

// Unlike a cleared box, a disabled one can still be ticked, and Choices would report it. That
// combination is read before setEnabled changes it, and the boxes that depend on the tick are then
// updated.
void TSQLFormSearch::UpdateSelectionOnlyState() {
    const bool WasDisabledChecked = !ChkFindArea->isEnabled() && ChkFindArea->isChecked();
    ChkFindArea->setEnabled((Selected || HasNormalSelection(Editor)) && !ChkFileAll->isChecked() &&
                            !chkNextForm->isChecked());
    if (WasDisabledChecked)
        ChkFindAreaChange();
}

// Clearing a ticked box below calls FileAllOrNextFormChange(false), which leaves the tick of
// ChkFindArea alone, so the calls do not go round in circles. ChkFileAll needs a downward search
// as well: with the area off and direction 0 it stays disabled.
void TSQLFormSearch::ChkFindAreaChange() {
    const bool AreaOnly = ChkFindArea->isChecked();
    if (AreaOnly) {
        ChkFileAll->setChecked(false);
        chkNextForm->setChecked(false);
    }
    ChkFileAll->setEnabled(!AreaOnly && Direction() == 1);
    chkNextForm->setEnabled(!AreaOnly && SeveralDocuments());
}

// The other half of the exclusion: a new tick here removes the one on ChkFindArea, whose handler
// runs first; the update then disables that box. Removing a tick only makes the update.
void TSQLFormSearch::FileAllOrNextFormChange(bool Checked) {
    if (Checked)
        ChkFindArea->setChecked(false);
    UpdateSelectionOnlyState();
}

// Starting at the top of the file is offered for a downward search only, so choosing up removes
// the tick and locks the box.
void TSQLFormSearch::DirectionClick() {
    const bool Down = Direction() == 1;
    if (!Down && ChkFileAll->isChecked())
        ChkFileAll->setChecked(false);
    ChkFileAll->setEnabled(Down && !ChkFindArea->isChecked());
}

void TSQLFormSearch::DialogActivated() { NextTabActivationRule(OwnerForm, *chkNextForm, ChkFindArea->isChecked()); }

// The choices are read before the text is checked, because the regular expression option decides
// how it is checked. A refusal leaves the dialog open and the window's search state untouched.
void TSQLFormSearch::btnOKClick() {
    const TFindDialogChoices C = Choices();
    std::string Text;
    if (!AcceptSearchText(*ComboBox1, Editor, FindDialogExOptions(C), Text))
        return;
    FindText = Text;
    StoreSelectionAsSearchArea(Editor, C.FindArea);
    try {
        SaveFindDialogChoices(BasePath, C);
    } catch (...) {
        // The search runs even when its options cannot be kept.
    }
    // Without a window or a living editor the choices are still saved and the dialog closes, but
    // no search is requested.
    if (OwnerForm && Editor) {
        OwnerForm->FindString = Text;
        OwnerForm->FindHistoryText = Text;
        OwnerForm->ExSearchOptions = FindDialogExOptions(C);
        OwnerForm->SearchOptions = FindDialogSearchOptions(C);
        // Posted last: the message names only the editor, and the search itself is described by
        // the fields set above.
        PostMessage(OwnerForm, WM_FINDREQUEST, WindowParam(Editor), 0);
    }
    close();
}
