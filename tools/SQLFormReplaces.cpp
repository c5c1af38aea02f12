#include "SQLFormReplaces.h"

#include "DialogColors.h"
#include "EncodingCodes.h"
#include "FlatButtons.h"
#include "MessageBoxes.h"
#include "MorvaEditorSP.h"
#include "PrefsVariables.h"
#include "SJISComboBox.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TSQLFormReplace::TSQLFormReplace(TPinlBasicForm* OwnerForm, TMorvaEditorSP* Editor, int CaretOffset, bool Selected,
                                 QString BasePath, QStringList FindHistory, QStringList ReplaceHistory,
                                 std::string InitialText)
    : TSQLOwnedForm(OwnerForm), InitialText(std::move(InitialText)), Editor(Editor), CaretOffset(CaretOffset),
      Selected(Selected), BasePath(std::move(BasePath)), FindHistory(std::move(FindHistory)),
      ReplaceHistory(std::move(ReplaceHistory)) {
    setObjectName(QStringLiteral("SQLFormReplace"));
    setWindowTitle(QStringLiteral("置換"));
    const auto Combo = [this](const char* Name, const QString& Caption, QVBoxLayout* Into) {
        auto* Label = new QLabel(Caption, this);
        auto* Box = new TMorvaSpTBXEditableComboBoxSJIS(this);
        Box->setObjectName(QLatin1String(Name));
        Label->setBuddy(Box);
        Into->addWidget(Label);
        Into->addWidget(Box);
        return Box;
    };
    auto* Left = new QVBoxLayout;
    ComboBox1 = Combo("ComboBox1", QStringLiteral("検索する文字列(&T):"), Left);
    ComboBox2 = Combo("ComboBox2", QStringLiteral("置換える文字列(&N):"), Left);
    const auto Button = [this](const char* Name, const QString& Caption, bool Enabled) {
        auto* Made = new TSpTBXMorvaButton(this);
        Made->setObjectName(QLatin1String(Name));
        Made->setText(Caption);
        Made->setEnabled(Enabled);
        return Made;
    };
    btnOK = Button("btnOK", QStringLiteral("置換(&R)"), false);
    btnOK->setDefault(true);
    btnOKS = Button("btnOKS", QStringLiteral("連続置換(&M)"), false);
    btnAll = Button("btnAll", QStringLiteral("すべて置換(&A)"), false);
    btnAll->setToolTip(QStringLiteral("ファイル全体を置換"));
    btnCancel = Button("btnCancel", QStringLiteral("キャンセル"), true);
    const auto Check = [this](const char* Name, const QString& Caption) {
        auto* Box = new QCheckBox(Caption, this);
        Box->setObjectName(QLatin1String(Name));
        return Box;
    };
    chkMatchCase = Check("chkMatchCase", QStringLiteral("大/小文字の区別(&C)"));
    chkWholeWord = Check("chkWholeWord", QStringLiteral("単語単位で探す(&W)"));
    chkRegExp = Check("chkRegExp", QStringLiteral("正規表現(&E)"));
    ChkFindArea = Check("ChkFindArea", QStringLiteral("選択領域のみ(&S)"));
    ChkFileAll = Check("ChkFileAll", QStringLiteral("ファイル先頭から開始(&F)"));
    chkReplaceConfirm = Check("chkReplaceConfirm", QStringLiteral("置換え動作の確認(&P)"));
    ChkFasrReplace = Check("ChkFasrReplace", QStringLiteral("Undoを無視して高速に置換(&Q)"));
    ChkFasrReplace->setToolTip(QStringLiteral("Undoバッファを無視して高速に置換"));
    chkNextForm = Check("chkNextForm", QStringLiteral("次のタブも続けて置換"));
    LabelOnig = new QLabel(this);
    LabelOnig->setObjectName(QStringLiteral("LabelOnig"));
    LabelOnig->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelOnig->hide();
    // The shortcuts are taken, so that F3 does nothing here.
    actnF3 = new QAction(this);
    actnF3->setObjectName(QStringLiteral("actnF3"));
    actnF3->setShortcut(QKeySequence(Qt::Key_F3));
    actnShiftF3 = new QAction(this);
    actnShiftF3->setObjectName(QStringLiteral("actnShiftF3"));
    actnShiftF3->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    addActions({actnF3, actnShiftF3});

    auto* Options = new QGroupBox(QStringLiteral("置換オプション"), this);
    auto* OptionGrid = new QGridLayout(Options);
    OptionGrid->addWidget(chkMatchCase, 0, 0);
    OptionGrid->addWidget(chkWholeWord, 1, 0);
    OptionGrid->addWidget(chkRegExp, 2, 0);
    OptionGrid->addWidget(ChkFindArea, 3, 0);
    OptionGrid->addWidget(ChkFileAll, 0, 1);
    OptionGrid->addWidget(chkReplaceConfirm, 1, 1);
    OptionGrid->addWidget(ChkFasrReplace, 2, 1);
    OptionGrid->addWidget(chkNextForm, 3, 1);
    Left->addWidget(Options);
    auto* Buttons = new QVBoxLayout;
    for (TSpTBXMorvaButton* Made : {btnOK, btnOKS, btnAll, btnCancel})
        Buttons->addWidget(Made);
    Buttons->addStretch();
    auto* Top = new QHBoxLayout;
    Top->addLayout(Left, 1);
    Top->addLayout(Buttons);
    auto* Whole = new QVBoxLayout(this);
    Whole->addLayout(Top);
    Whole->addWidget(LabelOnig);
    resize(500, 280);

    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(btnOK, &QPushButton::clicked, this, [this] { StartReplace(TReplaceButton::Replace); });
    connect(btnOKS, &QPushButton::clicked, this, [this] { StartReplace(TReplaceButton::ReplaceMore); });
    connect(btnAll, &QPushButton::clicked, this, [this] { StartReplace(TReplaceButton::ReplaceAll); });
    if (OwnerForm)
        OwnerForm->ReplaceDialogOpen = true;
}

TSQLFormReplace::~TSQLFormReplace() {
    if (OwnerForm)
        OwnerForm->ReplaceDialogOpen = false;
}

TReplaceDialogChoices TSQLFormReplace::Choices() const {
    TReplaceDialogChoices C;
    C.MatchCase = chkMatchCase->isChecked();
    C.WholeWord = chkWholeWord->isChecked();
    C.RegExp = chkRegExp->isChecked();
    C.FindArea = ChkFindArea->isChecked();
    C.FileAll = ChkFileAll->isChecked();
    C.Confirm = chkReplaceConfirm->isChecked();
    C.FastReplace = ChkFasrReplace->isChecked();
    C.NextForm = chkNextForm->isChecked();
    return C;
}

void TSQLFormReplace::FormCreated() {
    TSQLOwnedForm::FormCreated();
    FindText.clear();
    ReplaceText.clear();
    if (Editor && Editor->OnigLoaded()) {
        LabelOnig->setText(QString::fromStdString(Editor->GetOnigVersion()));
        LabelOnig->show();
    }
    chkNextForm->setText(QStringLiteral("次のタブを続けて置換"));
    UpdateSelectionOnlyState();
    TReplaceDialogChoices Stored;
    LoadReplaceDialogChoices(BasePath, Stored);
    chkMatchCase->setChecked(Stored.MatchCase);
    chkWholeWord->setChecked(Stored.WholeWord);
    chkRegExp->setChecked(Stored.RegExp);
    chkReplaceConfirm->setChecked(Stored.Confirm);
    ChkFasrReplace->setChecked(Stored.FastReplace);
    ChkFileAll->setChecked(Stored.FileAll);
    chkNextForm->setChecked(Stored.NextForm && OffersNextTab(OwnerForm));
    ChkFindArea->setChecked(Stored.FindArea && Selected);
    for (TMorvaSpTBXEditableComboBoxSJIS* Box : {ComboBox1, ComboBox2}) {
        SetupComboSJIS(*Box);
        AttachEditPopup(*Box);
        Box->SelectAllOnSetText = Prefs.FSearchComboSelect;
    }
    SetComboHistory(*ComboBox1, FindHistory);
    ProposeComboText(*ComboBox1, InitialText);
    SetComboHistory(*ComboBox2, ReplaceHistory);
    if (Prefs.FDefFirstReplaceString > 0 && !ReplaceHistory.isEmpty())
        ComboBox2->SetEditorText(ReplaceHistory.front());
    if (!ComboTextSJIS(*ComboBox1).empty())
        ButtonRule();
    ChkFindAreaChange();
    connect(ChkFindArea, &QCheckBox::toggled, this, [this] { ChkFindAreaChange(); });
    connect(ChkFileAll, &QCheckBox::toggled, this, [this] { UpdateSelectionOnlyState(); });
    connect(chkNextForm, &QCheckBox::toggled, this, [this] { UpdateSelectionOnlyState(); });
    connect(chkReplaceConfirm, &QCheckBox::toggled, this, [this] { ChkReplaceConfirmChange(); });
    connect(ChkFasrReplace, &QCheckBox::clicked, this, [this] { ChkFasrReplaceClick(); });
    ComboBox1->OnChange = [this](QObject*) { ButtonRule(); };
    ComboBox1->OnKeyPress = [this](QObject*, QChar& Key) {
        if (Key == QChar(u'\r')) {
            if (ComboBox1->DroppedDown())
                ComboBox1->TakeListItem();
            else if (btnOK->isEnabled())
                StartReplace(TReplaceButton::Replace);
            Key = QChar();
        } else if (Key == QChar(u'\x1b')) {
            if (ComboBox1->DroppedDown())
                ComboBox1->SetDroppedDown(false);
            else
                close();
            Key = QChar();
        }
    };
    ComboBox1->SetFocus();
}

void TSQLFormReplace::ButtonRule() {
    const bool HasText = !ComboTextSJIS(*ComboBox1).empty();
    btnOK->setEnabled(HasText && !ChkFindArea->isChecked());
    btnOKS->setEnabled(HasText && !ChkFindArea->isChecked());
    btnAll->setEnabled(HasText);
}

void TSQLFormReplace::UpdateSelectionOnlyState() {
    const bool Allowed = !chkReplaceConfirm->isChecked() && !chkNextForm->isChecked() && !ChkFileAll->isChecked() &&
                         (Selected || HasNormalSelection(Editor));
    ChkFindArea->setEnabled(Allowed);
    if (!Allowed)
        ChkFindArea->setChecked(false);
}

void TSQLFormReplace::ChkFindAreaChange() {
    const bool HasText = !ComboTextSJIS(*ComboBox1).empty();
    const bool AreaOnly = ChkFindArea->isChecked();
    btnOK->setEnabled(HasText && !AreaOnly);
    btnOKS->setEnabled(HasText && !AreaOnly);
    if (AreaOnly) {
        chkReplaceConfirm->setChecked(false);
        ChkFileAll->setChecked(false);
        chkNextForm->setChecked(false);
    }
    chkReplaceConfirm->setEnabled(!AreaOnly);
    ChkFileAll->setEnabled(!AreaOnly);
    chkNextForm->setEnabled(!AreaOnly && OffersNextTab(OwnerForm));
}

void TSQLFormReplace::ChkReplaceConfirmChange() {
    if (chkReplaceConfirm->isChecked())
        ChkFasrReplace->setChecked(false);
    ChkFasrReplace->setEnabled(!chkReplaceConfirm->isChecked());
    UpdateSelectionOnlyState();
}

void TSQLFormReplace::ChkFasrReplaceClick() {
    chkReplaceConfirm->setEnabled(!ChkFasrReplace->isChecked() && !ChkFindArea->isChecked());
}

void TSQLFormReplace::ActivationRule() {
    const bool Offered = OffersNextTab(OwnerForm);
    chkNextForm->setEnabled(Offered && !ChkFindArea->isChecked());
    if (!Offered)
        chkNextForm->setChecked(false);
}

void TSQLFormReplace::changeEvent(QEvent* Event) {
    TSQLOwnedForm::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow())
        ActivationRule();
}

void TSQLFormReplace::StartReplace(TReplaceButton Button) {
    const std::string Text = ComboTextSJIS(*ComboBox1);
    if (Text.empty())
        return;
    FindText = Text;
    const TReplaceDialogChoices C = Choices();
    if (IsEmptyMatchPattern(Text, C.RegExp)) {
        ShowErrorAbort(this, EmptyMatchPatternMessage());
        return;
    }
    QStringList Items = ComboHistory(*ComboBox1);
    PutOnTopOfHistory(Items, SJISToWide(Text));
    SetComboHistory(*ComboBox1, Items);
    ReplaceText.clear();
    if (const std::string Replacement = ComboTextSJIS(*ComboBox2); !Replacement.empty()) {
        ReplaceText = Replacement;
        QStringList Replacements = ComboHistory(*ComboBox2);
        PutOnTopOfHistory(Replacements, SJISToWide(Replacement));
        SetComboHistory(*ComboBox2, Replacements);
    }
    try {
        SaveReplaceDialogChoices(BasePath, C);
    } catch (...) {
        // The replacement runs even when its options cannot be kept.
    }
    if (!OwnerForm || !Editor) {
        close();
        return;
    }
    OwnerForm->FindString = FindText;
    OwnerForm->ReplaceString = ReplaceText;
    OwnerForm->ExSearchOptions = ReplaceDialogExOptions(C);
    OwnerForm->FindHistoryText = FindText;
    if (C.FindArea && HasNormalSelection(Editor) && Editor->GetSelLength() > 0)
        Editor->StoreSearchArea();
    OwnerForm->SearchOptions = ReplaceDialogSearchOptions(C, Button);
    if (Button == TReplaceButton::ReplaceAll && !C.FindArea)
        Editor->SetSelStart(CaretOffset);
    PostMessage(OwnerForm, WM_REPLACEREQUEST, WindowParam(Editor), 0);
    close();
}
