#include "SQLFormSearchs.h"

#include "DialogColors.h"
#include "EncodingCodes.h"
#include "FlatButtons.h"
#include "MessageBoxes.h"
#include "MorvaEditorSP.h"
#include "PrefsVariables.h"
#include "SJISComboBox.h"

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
    const auto Button = [this](const char* Name, const QString& Caption) {
        auto* Made = new TSpTBXMorvaButton(this);
        Made->setObjectName(QLatin1String(Name));
        Made->setText(Caption);
        return Made;
    };
    btnOK = Button("btnOK", QStringLiteral("検索(&F)"));
    btnOK->setEnabled(false);
    btnOK->setDefault(true);
    btnCancel = Button("btnCancel", QStringLiteral("キャンセル"));
    const auto Check = [this](const char* Name, const QString& Caption) {
        auto* Box = new QCheckBox(Caption, this);
        Box->setObjectName(QLatin1String(Name));
        return Box;
    };
    chkMatchCase = Check("chkMatchCase", QStringLiteral("大/小文字の区別(&C)"));
    chkWholeWord = Check("chkWholeWord", QStringLiteral("単語単位で探す(&W)"));
    chkRegExp = Check("chkRegExp", QStringLiteral("正規表現(&E)"));
    ChkFindArea = Check("ChkFindArea", QStringLiteral("選択領域のみ(&S)"));
    ChkFileAll = Check("ChkFileAll", QStringLiteral("ファイル先頭から開始(&S)"));
    chkNextForm = Check("chkNextForm", QStringLiteral("次のタブも続けて検索"));
    RadioGroup1 = new QGroupBox(QStringLiteral("検索方向 "), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    FDirectionButtons = new QButtonGroup(this);
    auto* DirectionRow = new QHBoxLayout(RadioGroup1);
    for (const auto& [Index, Caption] : {std::pair{0, QStringLiteral("上検索(&P)")}, std::pair{1, QStringLiteral("下検索(&N)")}}) {
        auto* Radio = new QRadioButton(Caption, RadioGroup1);
        FDirectionButtons->addButton(Radio, Index);
        DirectionRow->addWidget(Radio);
    }
    SetDirection(1);
    LabelOnig = new QLabel(this);
    LabelOnig->setObjectName(QStringLiteral("LabelOnig"));
    LabelOnig->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelOnig->hide();
    actnF3 = new QAction(this);
    actnF3->setObjectName(QStringLiteral("actnF3"));
    actnF3->setShortcut(QKeySequence(Qt::Key_F3));
    actnShiftF3 = new QAction(this);
    actnShiftF3->setObjectName(QStringLiteral("actnShiftF3"));
    actnShiftF3->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    addActions({actnF3, actnShiftF3});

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
    connect(FDirectionButtons, &QButtonGroup::idClicked, this, [this] { DirectionClick(); });
    if (OwnerForm)
        OwnerForm->FindDialogOpen = true;
}

TSQLFormSearch::~TSQLFormSearch() {
    if (OwnerForm)
        OwnerForm->FindDialogOpen = false;
}

int TSQLFormSearch::Direction() const { return FDirectionButtons->checkedId() == 0 ? 0 : 1; }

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
    if (Editor && Editor->OnigLoaded()) {
        LabelOnig->setText(QString::fromStdString(Editor->GetOnigVersion()));
        LabelOnig->show();
    }
    chkNextForm->setText(QStringLiteral("次のタブを続けて検索"));
    UpdateSelectionOnlyState();
    TFindDialogChoices Stored;
    LoadFindDialogChoices(BasePath, Stored);
    chkMatchCase->setChecked(Stored.MatchCase);
    chkWholeWord->setChecked(Stored.WholeWord);
    chkRegExp->setChecked(Stored.RegExp);
    SetDirection(Stored.Direction);
    ChkFileAll->setChecked(Stored.FileAll);
    chkNextForm->setChecked(Stored.NextForm && SeveralDocuments());
    ChkFindArea->setChecked(Stored.FindArea && Selected);
    SetupComboSJIS(*ComboBox1);
    AttachEditPopup(*ComboBox1);
    SetComboHistory(*ComboBox1, History);
    connect(ChkFindArea, &QCheckBox::toggled, this, [this] { ChkFindAreaChange(); });
    connect(ChkFileAll, &QCheckBox::toggled, this, [this](bool On) { FileAllOrNextFormChange(On); });
    connect(chkNextForm, &QCheckBox::toggled, this, [this](bool On) { FileAllOrNextFormChange(On); });
    ComboBox1->SelectAllOnSetText = Prefs.FSearchComboSelect;
    ProposeComboText(*ComboBox1, InitialText);
    ComboBox1->OnChange = [this](QObject*) { TextChanged(); };
    ComboBox1->OnKeyPress = [this](QObject*, QChar& Key) {
        if (Key == QChar(u'\r')) {
            if (ComboBox1->DroppedDown())
                ComboBox1->TakeListItem();
            else if (btnOK->isEnabled())
                btnOKClick();
            Key = QChar();
        } else if (Key == QChar(u'\x1b')) {
            if (ComboBox1->DroppedDown())
                ComboBox1->SetDroppedDown(false);
            else
                close();
            Key = QChar();
        }
    };
    TextChanged();
    ComboBox1->SetFocus();
}

void TSQLFormSearch::TextChanged() { btnOK->setEnabled(!ComboTextSJIS(*ComboBox1).empty()); }

void TSQLFormSearch::UpdateSelectionOnlyState() {
    const bool WasDisabledChecked = !ChkFindArea->isEnabled() && ChkFindArea->isChecked();
    ChkFindArea->setEnabled((Selected || HasNormalSelection(Editor)) && !ChkFileAll->isChecked() &&
                            !chkNextForm->isChecked());
    if (WasDisabledChecked)
        ChkFindAreaChange();
}

void TSQLFormSearch::ChkFindAreaChange() {
    const bool AreaOnly = ChkFindArea->isChecked();
    if (AreaOnly) {
        ChkFileAll->setChecked(false);
        chkNextForm->setChecked(false);
    }
    ChkFileAll->setEnabled(!AreaOnly && Direction() == 1);
    chkNextForm->setEnabled(!AreaOnly && SeveralDocuments());
}

void TSQLFormSearch::FileAllOrNextFormChange(bool Checked) {
    if (Checked)
        ChkFindArea->setChecked(false);
    UpdateSelectionOnlyState();
}

void TSQLFormSearch::DirectionClick() {
    const bool Down = Direction() == 1;
    if (!Down && ChkFileAll->isChecked())
        ChkFileAll->setChecked(false);
    ChkFileAll->setEnabled(Down && !ChkFindArea->isChecked());
}

void TSQLFormSearch::ActivationRule() {
    const bool Offered = SeveralDocuments();
    chkNextForm->setEnabled(Offered && !ChkFindArea->isChecked());
    if (!Offered)
        chkNextForm->setChecked(false);
}

void TSQLFormSearch::changeEvent(QEvent* Event) {
    TSQLOwnedForm::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow())
        ActivationRule();
}

void TSQLFormSearch::btnOKClick() {
    const std::string Text = ComboTextSJIS(*ComboBox1);
    if (Text.empty())
        return;
    FindText = Text;
    const TFindDialogChoices C = Choices();
    if (IsEmptyMatchPattern(Text, C.RegExp)) {
        ShowErrorAbort(this, EmptyMatchPatternMessage());
        return;
    }
    QStringList Items = ComboHistory(*ComboBox1);
    PutOnTopOfHistory(Items, SJISToWide(Text));
    SetComboHistory(*ComboBox1, Items);
    if (C.FindArea && Editor && HasNormalSelection(Editor) && Editor->GetSelLength() > 0)
        Editor->StoreSearchArea();
    try {
        SaveFindDialogChoices(BasePath, C);
    } catch (...) {
        // The search runs even when its options cannot be kept.
    }
    if (OwnerForm && Editor) {
        OwnerForm->FindString = Text;
        OwnerForm->FindHistoryText = Text;
        OwnerForm->ExSearchOptions = FindDialogExOptions(C);
        OwnerForm->SearchOptions = FindDialogSearchOptions(C);
        PostMessage(OwnerForm, WM_FINDREQUEST, WindowParam(Editor), 0);
    }
    close();
}
