/*
 * Builds the replace dialog and keeps its options consistent while it is open. The constructor
 * creates the widgets; FormCreated then connects the rules between the check boxes, loads the
 * stored choices and fills both combo boxes. The replace buttons and Enter all lead to
 * StartReplace, which checks the text, saves the choices, writes the search state into OwnerForm
 * and posts the request. The boxes themselves hold the options until then: Choices reads them when
 * a replacement starts.
 */
#include "tools/SQLFormReplaces.h"

#include "base/forms/DialogColors.h"
#include "encoding/EncodingCodes.h"
#include "base/controls/FlatButtons.h"
#include "base/messages/MessageBoxes.h"
#include "editor/MorvaEditorSP.h"
#include "services/WindowAccess.h"
#include "settings/PrefsVariables.h"
#include "base/controls/SJISComboBox.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// The parameters hide the members of the same names, and InitialText, BasePath and both histories
// have been moved from. The body must not read those four parameters; FormCreated works with the
// members.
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
        // The &T and &N of the captions act as keys only through the buddy, which receives the
        // focus.
        Label->setBuddy(Box);
        FitComboHeight(*Box);
        Into->addWidget(Label);
        Into->addWidget(Box);
        return Box;
    };
    auto* Left = new QVBoxLayout;
    ComboBox1 = Combo("ComboBox1", QStringLiteral("検索する文字列(&T):"), Left);
    ComboBox2 = Combo("ComboBox2", QStringLiteral("置換える文字列(&N):"), Left);
    btnOK = MakeButton("btnOK", QStringLiteral("置換(&R)"), false);
    btnOK->setDefault(true);
    btnOKS = MakeButton("btnOKS", QStringLiteral("連続置換(&M)"), false);
    btnAll = MakeButton("btnAll", QStringLiteral("すべて置換(&A)"), false);
    btnAll->setToolTip(QStringLiteral("ファイル全体を置換"));
    btnCancel = MakeButton("btnCancel", QStringLiteral("キャンセル"), true);
    chkMatchCase = MakeCheckBox("chkMatchCase", QStringLiteral("大/小文字の区別(&C)"));
    chkWholeWord = MakeCheckBox("chkWholeWord", QStringLiteral("単語単位で探す(&W)"));
    chkRegExp = MakeCheckBox("chkRegExp", QStringLiteral("正規表現(&E)"));
    ChkFindArea = MakeCheckBox("ChkFindArea", QStringLiteral("選択領域のみ(&S)"));
    ChkFileAll = MakeCheckBox("ChkFileAll", QStringLiteral("ファイル先頭から開始(&F)"));
    chkReplaceConfirm = MakeCheckBox("chkReplaceConfirm", QStringLiteral("置換え動作の確認(&P)"));
    ChkFasrReplace = MakeCheckBox("ChkFasrReplace", QStringLiteral("Undoを無視して高速に置換(&Q)"));
    ChkFasrReplace->setToolTip(QStringLiteral("Undoバッファを無視して高速に置換"));
    chkNextForm = MakeCheckBox("chkNextForm", QStringLiteral("次のタブも続けて置換"));
    LabelOnig = MakeOnigLabel();
    // The shortcuts are taken, so that F3 does nothing here.
    MakeF3Actions(actnF3, actnShiftF3);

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

// The flag set at the end of the constructor is cleared here and not on closing, so it stays set
// until the object itself is destroyed.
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
    ShowOnigVersion(*LabelOnig, Editor);
    chkNextForm->setText(QStringLiteral("次のタブを続けて置換"));
    UpdateSelectionOnlyState();
    // These rules hold from the start: loading the stored boxes runs them, as clicks would.
    connect(ChkFindArea, &QCheckBox::toggled, this, [this] { ChkFindAreaChange(); });
    connect(chkNextForm, &QCheckBox::toggled, this, [this] { UpdateSelectionOnlyState(); });
    connect(chkReplaceConfirm, &QCheckBox::toggled, this, [this] { ChkReplaceConfirmChange(); });
    // setChecked emits toggled but not clicked, so this rule runs when the user operates the box,
    // not when code changes it.
    connect(ChkFasrReplace, &QCheckBox::clicked, this, [this] { ChkFasrReplaceClick(); });
    TReplaceDialogChoices Stored;
    LoadReplaceDialogChoices(BasePath, Stored);
    chkMatchCase->setChecked(Stored.MatchCase);
    chkWholeWord->setChecked(Stored.WholeWord);
    chkRegExp->setChecked(Stored.RegExp);
    chkReplaceConfirm->setChecked(Stored.Confirm);
    ChkFasrReplace->setChecked(Stored.FastReplace);
    ChkFileAll->setChecked(Stored.FileAll);
    // A stored tick is taken over only where it fits now: chkNextForm needs a next tab on offer,
    // ChkFindArea a selection at opening.
    chkNextForm->setChecked(Stored.NextForm && OffersNextTab(OwnerForm));
    ChkFindArea->setChecked(Stored.FindArea && Selected);
    for (TMorvaSpTBXEditableComboBoxSJIS* Box : {ComboBox1, ComboBox2}) {
        SetupComboSJIS(*Box);
        AttachEditPopup(*Box);
    }
    SetComboHistory(*ComboBox1, FindHistory);
    ProposeComboText(*ComboBox1, InitialText);
    SetComboHistory(*ComboBox2, ReplaceHistory);
    if (Prefs.FDefFirstReplaceString > 0 && !ReplaceHistory.isEmpty())
        ComboBox2->SetEditorText(ReplaceHistory.front());
    // OnChange is attached further down, so the text proposed above has not run ButtonRule yet.
    if (!ComboTextSJIS(*ComboBox1).empty())
        ButtonRule();
    // toggled comes only with a change of state. If ChkFindArea stayed unticked, its handler has
    // not run, and this call still has to set the enabled states, such as disabling chkNextForm
    // when no next tab is offered.
    ChkFindAreaChange();
    connect(ChkFileAll, &QCheckBox::toggled, this, [this] { UpdateSelectionOnlyState(); });
    ComboBox1->OnChange = [this](QObject*) { ButtonRule(); };
    for (TMorvaSpTBXEditableComboBoxSJIS* Box : {ComboBox1, ComboBox2})
        HandleEnterAndEscape(*Box, [this] {
            // With ChkFindArea ticked btnOK is disabled, so Enter starts nothing even though
            // btnAll is available.
            if (btnOK->isEnabled())
                StartReplace(TReplaceButton::Replace);
        });
    ComboBox1->SetFocus();
}

// With "abc" in the box and ChkFindArea off all three buttons are enabled; with it on, only
// btnAll; with an empty box, none.
void TSQLFormReplace::ButtonRule() {
    const bool HasText = !ComboTextSJIS(*ComboBox1).empty();
    btnOK->setEnabled(HasText && !ChkFindArea->isChecked());
    btnOKS->setEnabled(HasText && !ChkFindArea->isChecked());
    btnAll->setEnabled(HasText);
}

// A selection counts if it existed at opening or exists in the editor now. Removing the tick emits
// toggled, so ChkFindAreaChange runs and gives the excluded boxes and buttons back.
void TSQLFormReplace::UpdateSelectionOnlyState() {
    const bool Allowed = !chkReplaceConfirm->isChecked() && !chkNextForm->isChecked() && !ChkFileAll->isChecked() &&
                         (Selected || HasNormalSelection(Editor));
    ChkFindArea->setEnabled(Allowed);
    if (!Allowed)
        ChkFindArea->setChecked(false);
}

// AreaOnly is read once at the start, because the setChecked calls below can run
// UpdateSelectionOnlyState through their signals before this method ends. btnAll is left alone, as
// it stays usable for a selection.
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

// Confirmation and fast replacement exclude each other; ticking this one clears and locks the
// other.
void TSQLFormReplace::ChkReplaceConfirmChange() {
    if (chkReplaceConfirm->isChecked())
        ChkFasrReplace->setChecked(false);
    ChkFasrReplace->setEnabled(!chkReplaceConfirm->isChecked());
    UpdateSelectionOnlyState();
}

// The confirmation needs no clearing here: while it is ticked, ChkFasrReplace is disabled and
// cannot be clicked.
void TSQLFormReplace::ChkFasrReplaceClick() {
    chkReplaceConfirm->setEnabled(!ChkFasrReplace->isChecked() && !ChkFindArea->isChecked());
}

void TSQLFormReplace::DialogActivated() { NextTabActivationRule(OwnerForm, *chkNextForm, ChkFindArea->isChecked()); }

// A refused text returns before anything is saved or posted, and the dialog stays open with
// FindText unchanged.
void TSQLFormReplace::StartReplace(TReplaceButton Button) {
    const TReplaceDialogChoices C = Choices();
    std::string Text;
    if (!AcceptSearchText(*ComboBox1, Editor, ReplaceDialogExOptions(C), Text))
        return;
    FindText = Text;
    ReplaceText = ComboTextSJIS(*ComboBox2);
    // An empty replacement is handed over too; it is only kept out of the list.
    if (!ReplaceText.empty())
        PutComboTextOnTop(*ComboBox2, ReplaceText);
    try {
        SaveReplaceDialogChoices(BasePath, C);
    } catch (...) {
        // The replacement runs even when its options cannot be kept.
    }
    // Editor is a QPointer and reads null once the editor is destroyed. The choices are saved by
    // then, but no request is posted.
    if (!OwnerForm || !Editor) {
        close();
        return;
    }
    OwnerForm->FindString = FindText;
    OwnerForm->ReplaceString = ReplaceText;
    OwnerForm->ExSearchOptions = ReplaceDialogExOptions(C);
    OwnerForm->FindHistoryText = FindText;
    StoreSelectionAsSearchArea(Editor, C.FindArea);
    OwnerForm->SearchOptions = ReplaceDialogSearchOptions(C, Button);
    // Replace All starts from the offset recorded at opening, even if the caret has moved since.
    // With ChkFindArea ticked the selection is left as it is.
    if (Button == TReplaceButton::ReplaceAll && !C.FindArea)
        Editor->SetSelStart(CaretOffset);
    // The message carries only the editor, so the text and options must be in OwnerForm's fields
    // before it is posted.
    PostMessage(OwnerForm, WM_REPLACEREQUEST, WindowParam(Editor), 0);
    close();
}
