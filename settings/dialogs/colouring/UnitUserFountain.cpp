/*
 * Lets the user edit the user-defined schemes of one shared list, one scheme per tab, through a
 * single set of controls that every tab reuses. A table of bindings pairs scheme properties with
 * controls and drives both loading and storing; the name and the block comments are handled by
 * hand beside it. Leaving a tab stores the controls into its scheme, then clears them and loads
 * the next one, so the tab index must stay equal to the list position. Loading is flagged so that
 * it does not count as an edit, and only edited schemes are rewritten. Saving and reloading go
 * through functions that receive the list and this form.
 */
#include "settings/dialogs/colouring/UnitUserFountain.h"

#include "platform/Cp932.h"
#include "encoding/InputText.h"
#include "base/forms/DialogColors.h"
#include "engine/FountainBrackets.h"
#include "engine/FountainColor.h"
#include "colouring/SQLEFountain.h"
#include "base/system/StringHelpers.h"
#include "settings/UserFountainSchemes.h"
#include "colouring/UserFountains.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Must keep starting with "用": the store appends this text to the short name, and UserTabCaption
// cuts the display name at that character to get the short part back.
const QString kDisplayNameSuffix = QStringLiteral("用強調ファイル");
const QString kCommenterHint = QStringLiteral("この文字列から改行までをコメントと認識します");
const QString kQuotationHint = QStringLiteral("この文字で囲まれた文字列を文字列と認識します");
const QString kPreProcesserHint = QStringLiteral("この文字列から改行までをPreProcesserと認識します");
const QString kNameTaken = QStringLiteral("すでに同名のユーザー定義があります。");

// Sets a flag for the scope and clears it at the end, however the scope ends.
class TUserFormFlagScope {
public:
    explicit TUserFormFlagScope(bool& Flag) : FFlag(Flag) { FFlag = true; }
    // Clears the flag instead of restoring its earlier value, so two scopes on the same flag must
    // not nest: the inner one would end the outer one's protection. ClearControls and
    // LoadUserFountainIntoForm therefore run one after the other.
    ~TUserFormFlagScope() { FFlag = false; }
    TUserFormFlagScope(const TUserFormFlagScope&) = delete;
    TUserFormFlagScope& operator=(const TUserFormFlagScope&) = delete;

private:
    bool& FFlag;
};

// A scheme's display name up to its first "用": the caption of its tab.
QString UserTabCaption(const TSQLEFountain& Scheme) {
    // The cut is at the first "用", not at the suffix: "SQL用強調ファイル" gives "SQL", but
    // "業務用SQL用強調ファイル" gives only "業務". A name without the character is shown whole.
    const QString Name = Scheme.LongNameW();
    const int Cut = Name.indexOf(QStringLiteral("用"));
    return Cut < 0 ? Name : Name.left(Cut);
}

// The scheme keeps its texts as CP932 bytes in byte-array properties, while the controls hold
// Unicode. A property that does not exist reads as an empty text, without an error.
QString SjisProperty(const QObject& Scheme, const char* Property) {
    return cp932::ToUnicode(Scheme.property(Property).toByteArray().toStdString());
}

// The counterpart of SjisProperty for storing. The return value of setProperty is not looked at,
// so a misspelt property name would go unnoticed.
void SetSjisProperty(QObject& Scheme, const char* Property, const QString& Text) {
    Scheme.setProperty(Property, QByteArray::fromStdString(InputToSJIS(Text)));
}

QLineEdit* NewUserEdit(QWidget* Parent, const QString& Hint, int Width = 90) {
    auto* Edit = new QLineEdit(Parent);
    Edit->setToolTip(Hint);
    Edit->setFixedWidth(Width);
    return Edit;
}

// A colour item in its own titled group: colour button and "太字".
QGroupBox* ColourItemGroup(const QString& Title, const TColourItemControls& Item, QWidget* Parent) {
    auto* Group = new QGroupBox(Title, Parent);
    auto* Row = new QHBoxLayout(Group);
    Row->addWidget(Item.Button);
    Row->addWidget(Item.Bold);
    Row->addStretch();
    return Group;
}

} // namespace

// The order of the calls matters: the bindings copy the control pointers, and WatchEdits finds its
// controls by searching the children, so both need BuildControls to be finished. The tabs stay
// empty here; showEvent has them filled later.
TFormUserFountain::TFormUserFountain(TPinlBasicForm* Owner, bool ShowHtmlToolbar)
    : TFormOwnedForm(Owner, Owner, false), FList(ProgramUserFountains()), FKit(*this) {
    setObjectName(QStringLiteral("FormUserFountain"));
    setWindowTitle(QStringLiteral("強調表示設定"));
    BuildControls(ShowHtmlToolbar);
    BuildBindings();
    WatchEdits();
    ApplyDialogColors(*this, FKit.EditPopupMenu());
}

TFormUserFountain::~TFormUserFountain() = default;

// Creates every control with its layout but fills in no scheme data. The connections at its end
// are made while the tab bar is still empty, so building does not trigger TabChanged.
void TFormUserFountain::BuildControls(bool ShowHtmlToolbar) {
    auto* Main = new QVBoxLayout(this);

    auto* Top = new QHBoxLayout;
    TabUser = new QTabBar(this);
    TabUser->setUsesScrollButtons(true);
    TabUser->setExpanding(false);
    TabUser->setDrawBase(true);
    // The tabs scroll: however many schemes there are, the tab set takes the row's width and asks
    // for none, so that it never widens the dialog.
    TabUser->setSizePolicy(QSizePolicy::Ignored, TabUser->sizePolicy().verticalPolicy());
    ButtonNew = new QPushButton(QStringLiteral("新規作成"), this);
    Top->addWidget(TabUser, 1);
    Top->addWidget(ButtonNew);
    Main->addLayout(Top);

    auto* Columns = new QHBoxLayout;
    auto* Left = new QVBoxLayout;
    auto* Middle = new QVBoxLayout;
    auto* Right = new QVBoxLayout;
    Columns->addLayout(Left);
    Columns->addLayout(Middle);
    Columns->addLayout(Right, 1);
    Main->addLayout(Columns, 1);

    // "コメント設定"
    auto* Comments = new QGroupBox(QStringLiteral("コメント設定"), this);
    auto* CommentsLayout = new QVBoxLayout(Comments);
    auto* LineComments = new QGroupBox(QStringLiteral("１行コメント"), Comments);
    auto* LineGrid = new QGridLayout(LineComments);
    auto* BlockComments = new QGroupBox(QStringLiteral("複数行コメント"), Comments);
    auto* BlockGrid = new QGridLayout(BlockComments);
    for (int Row = 0; Row < 2; ++Row) {
        const QString Number = QString::number(Row + 1);
        EditCommenter[Row] = NewUserEdit(LineComments, kCommenterHint);
        CheckCommenterByte[Row] = new QCheckBox(QStringLiteral("ﾊﾞｲﾄ指定"), LineComments);
        SpinCommenterByte[Row] = new QSpinBox(LineComments);
        // The spin box cannot express "no position"; the check box beside it does, and the store
        // then writes -1.
        SpinCommenterByte[Row]->setRange(1, 100);
        LineGrid->addWidget(new QLabel(Number, LineComments), Row, 0);
        LineGrid->addWidget(EditCommenter[Row], Row, 1);
        LineGrid->addWidget(CheckCommenterByte[Row], Row, 2);
        LineGrid->addWidget(SpinCommenterByte[Row], Row, 3);
        EditBlockLeft[Row] = NewUserEdit(BlockComments, QString());
        EditBlockRight[Row] = NewUserEdit(BlockComments, QString());
        BlockGrid->addWidget(new QLabel(Number, BlockComments), Row, 0);
        BlockGrid->addWidget(EditBlockLeft[Row], Row, 1);
        BlockGrid->addWidget(new QLabel(QStringLiteral("～"), BlockComments), Row, 2);
        BlockGrid->addWidget(EditBlockRight[Row], Row, 3);
    }
    LineGrid->setColumnStretch(4, 1);
    BlockGrid->setColumnStretch(4, 1);
    CommentsLayout->addWidget(LineComments);
    CommentsLayout->addWidget(BlockComments);
    Left->addWidget(Comments);

    // "文字列の定義"
    auto* Strings = new QGroupBox(QStringLiteral("文字列の定義"), this);
    auto* StringGrid = new QGridLayout(Strings);
    for (int Row = 0; Row < 4; ++Row) {
        EditQuotation[Row] = NewUserEdit(Strings, kQuotationHint, 60);
        EditQuotationRight[Row] = NewUserEdit(Strings, kQuotationHint, 60);
        CheckQuotationCRLF[Row] = new QCheckBox(QStringLiteral("行を超えて有効"), Strings);
        StringGrid->addWidget(new QLabel(QString::number(Row + 1), Strings), Row, 0);
        StringGrid->addWidget(EditQuotation[Row], Row, 1);
        StringGrid->addWidget(new QLabel(QStringLiteral("～"), Strings), Row, 2);
        StringGrid->addWidget(EditQuotationRight[Row], Row, 3);
        StringGrid->addWidget(CheckQuotationCRLF[Row], Row, 4);
    }
    // One colour serves all four string rows, so its controls sit in a grid row of their own below
    // them.
    ColourString = FKit.NewColourItem(Strings);
    auto* StringColour = new QHBoxLayout;
    StringColour->addWidget(ColourString.Button);
    StringColour->addWidget(ColourString.Bold);
    StringColour->addStretch();
    StringGrid->addLayout(StringColour, 4, 1, 1, 4);
    StringGrid->setColumnStretch(5, 1);
    Left->addWidget(Strings);
    Left->addStretch();

    // "表示色設定"
    auto* Colours = new QGroupBox(QStringLiteral("表示色設定"), this);
    auto* ColourGrid = new QGridLayout(Colours);
    ColourDBCS = FKit.NewColourItem(Colours);
    ColourInt = FKit.NewColourItem(Colours);
    ColourReserve4 = FKit.NewColourItem(Colours);
    ColourReserve5 = FKit.NewColourItem(Colours);
    ColourGrid->addWidget(ColourItemGroup(QStringLiteral("ﾏﾙﾁﾊﾞｲﾄ文字列"), ColourDBCS, Colours), 0, 0);
    ColourGrid->addWidget(ColourItemGroup(QStringLiteral("数字"), ColourInt, Colours), 0, 1);
    ColourGrid->addWidget(ColourItemGroup(QStringLiteral("キーワード4"), ColourReserve4, Colours), 1, 0);
    ColourGrid->addWidget(ColourItemGroup(QStringLiteral("キーワード5"), ColourReserve5, Colours), 1, 1);
    auto* Pre = new QGroupBox(QStringLiteral("PreProcessor"), Colours);
    auto* PreGrid = new QGridLayout(Pre);
    EditPreProcesser = NewUserEdit(Pre, kPreProcesserHint);
    ColourPreProcesser = FKit.NewColourItem(Pre);
    CheckPreComment = new QCheckBox(QStringLiteral("コメント有効"), Pre);
    PreGrid->addWidget(new QLabel(QStringLiteral("行頭文字"), Pre), 0, 0);
    PreGrid->addWidget(EditPreProcesser, 0, 1);
    PreGrid->addWidget(ColourPreProcesser.Button, 0, 2);
    PreGrid->addWidget(ColourPreProcesser.Bold, 0, 3);
    PreGrid->addWidget(CheckPreComment, 1, 1, 1, 3);
    PreGrid->setColumnStretch(4, 1);
    ColourGrid->addWidget(Pre, 2, 0, 1, 2);
    Middle->addWidget(Colours);

    // "表示設定"
    auto* Display = new QGroupBox(QStringLiteral("表示設定"), this);
    auto* DisplayGrid = new QGridLayout(Display);
    EditName = NewUserEdit(Display, QString(), 120);
    DisplayGrid->addWidget(new QLabel(QStringLiteral("表示名称"), Display), 0, 0);
    auto* NameRow = new QHBoxLayout;
    NameRow->addWidget(EditName);
    NameRow->addWidget(new QLabel(kDisplayNameSuffix, Display));
    NameRow->addStretch();
    DisplayGrid->addLayout(NameRow, 0, 1);
    MemoExt = NewListMemo(Display, QSize(120, 60), QSize(120, 60));
    DisplayGrid->addWidget(new QLabel(QStringLiteral("拡張子"), Display), 1, 0, Qt::AlignTop);
    auto* ExtRow = new QHBoxLayout;
    ExtRow->addWidget(MemoExt);
    ExtRow->addWidget(new QLabel(QStringLiteral("(例) .txt"), Display), 0, Qt::AlignBottom);
    ExtRow->addStretch();
    DisplayGrid->addLayout(ExtRow, 1, 1);
    CheckSakiyomi = new QCheckBox(QStringLiteral("起動時に読込"), Display);
    CheckCobolLine = new QCheckBox(QStringLiteral("コボル枠表示"), Display);
    ButtonCobolColour = FKit.NewColourButton(Display);
    CheckHtmlToolbar = new QCheckBox(QStringLiteral("HTMLツールバーの表示"), Display);
    // Hidden or not, the box stays in the binding table, so the scheme's HTMLMenuFlag is still
    // loaded and stored with the rest.
    CheckHtmlToolbar->setVisible(ShowHtmlToolbar);
    DisplayGrid->addWidget(CheckSakiyomi, 2, 1);
    auto* CobolRow = new QHBoxLayout;
    CobolRow->addWidget(CheckCobolLine);
    CobolRow->addWidget(ButtonCobolColour);
    CobolRow->addStretch();
    DisplayGrid->addLayout(CobolRow, 3, 1);
    DisplayGrid->addWidget(CheckHtmlToolbar, 4, 1);
    Middle->addWidget(Display);
    Middle->addStretch();

    // "変数PreProcessor"
    auto* Workers = new QGroupBox(QStringLiteral("変数PreProcessor"), this);
    auto* WorkerRow = new QHBoxLayout(Workers);
    for (int Index = 0; Index < 2; ++Index) {
        auto* Group = new QGroupBox(QStringLiteral("変数%1").arg(Index + 1), Workers);
        auto* Grid = new QGridLayout(Group);
        MemoWorker[Index] = NewListMemo(Group, QSize(70, 60), QSize(90, 80));
        CheckWorkerCase[Index] = new QCheckBox(QStringLiteral("大小文字区別"), Group);
        ColourWorker[Index] = FKit.NewColourItem(Group);
        Grid->addWidget(new QLabel(QStringLiteral("接頭文字"), Group), 0, 0, Qt::AlignTop);
        Grid->addWidget(MemoWorker[Index], 0, 1, 3, 1);
        Grid->addWidget(CheckWorkerCase[Index], 0, 2);
        auto* Colour = new QHBoxLayout;
        Colour->addWidget(ColourWorker[Index].Button);
        Colour->addWidget(ColourWorker[Index].Bold);
        Grid->addLayout(Colour, 1, 2);
        WorkerRow->addWidget(Group);
    }
    Right->addWidget(Workers);

    // "強調キーワード"
    auto* Keywords = new QGroupBox(QStringLiteral("強調キーワード"), this);
    auto* KeywordGrid = new QGridLayout(Keywords);
    for (int Index = 0; Index < 5; ++Index) {
        MemoKeyword[Index] = NewListMemo(Keywords, QSize(100, 150), QSize(120, 200));
        KeywordGrid->addWidget(new QLabel(QStringLiteral("キーワード%1").arg(Index + 1), Keywords), 0, Index);
        KeywordGrid->addWidget(MemoKeyword[Index], 1, Index);
    }
    CheckCaseSensitive = new QCheckBox(QStringLiteral("キーワードの大文字小文字の区別"), Keywords);
    KeywordGrid->addWidget(CheckCaseSensitive, 2, 0, 1, 5);
    KeywordGrid->setRowStretch(1, 1);
    Right->addWidget(Keywords, 1);

    // The error line and the buttons.
    LabelError = new QLabel(this);
    LabelError->setStyleSheet(QStringLiteral("color: red"));
    // Never visible: it remembers the name the scheme had when it was loaded, so that the store
    // can tell a changed name from an unchanged one.
    LabelLoadedName = new QLabel(this);
    LabelLoadedName->setVisible(false);
    Main->addWidget(LabelError);
    auto* Buttons = new QHBoxLayout;
    ButtonOK = new QPushButton(QStringLiteral("設定"), this);
    ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    ButtonApply = new QPushButton(QStringLiteral("適用"), this);
    ButtonOK->setDefault(true);
    Buttons->addStretch();
    Buttons->addWidget(ButtonOK);
    Buttons->addWidget(ButtonCancel);
    Buttons->addWidget(ButtonApply);
    Main->addLayout(Buttons);

    connect(ButtonNew, &QPushButton::clicked, this, [this] { NewClick(); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    connect(ButtonApply, &QPushButton::clicked, this, [this] { ApplyClick(); });
    connect(TabUser, &QTabBar::currentChanged, this, [this](int Index) { TabChanged(Index); });
    // These three boxes switch another control on or off. WatchEdits connects them a second time
    // to mark the edit; the two connections are independent.
    for (QCheckBox* Box : {CheckCommenterByte[0], CheckCommenterByte[1], CheckCobolLine})
        connect(Box, &QCheckBox::toggled, this, [this] { UpdateEnabledStates(); });
}

// Builds the table that loading and storing both walk. The kind must fit the control, because both
// cast the pointer unchecked by kind: Text means a line edit, Memo a plain text edit, and so on. A
// colour item has no single control and passes its button and bold box in the last field. To add a
// setting, one row here is enough when its kind already exists.
void TFormUserFountain::BuildBindings() {
    using B = TBind;
    FBindings = {
        {B::Text, "Commenter", EditCommenter[0]},
        {B::BytePosition, "CommenterByte", SpinCommenterByte[0], CheckCommenterByte[0]},
        {B::Text, "Commenter2", EditCommenter[1]},
        {B::BytePosition, "Commenter2Byte", SpinCommenterByte[1], CheckCommenterByte[1]},
        {B::ColourItem, "SingleQuotation", nullptr, nullptr, ColourString},
        {B::ColourItem, "DBCS", nullptr, nullptr, ColourDBCS},
        {B::ColourItem, "Int", nullptr, nullptr, ColourInt},
        {B::ColourItem, "Reserve4", nullptr, nullptr, ColourReserve4},
        {B::ColourItem, "Reserve5", nullptr, nullptr, ColourReserve5},
        {B::ColourItem, "PreProcesser", nullptr, nullptr, ColourPreProcesser},
        {B::Text, "PreProcesserStr", EditPreProcesser},
        {B::Check, "PreComment", CheckPreComment},
        {B::Memo, "FileExtList", MemoExt},
        {B::Check, "Sakiyomi", CheckSakiyomi},
        {B::Check, "ShowCobolLine", CheckCobolLine},
        {B::Colour, "CobolLineColor", ButtonCobolColour},
        {B::Check, "HTMLMenuFlag", CheckHtmlToolbar},
        {B::Memo, "WorkerList1", MemoWorker[0]},
        {B::Check, "Work1Case", CheckWorkerCase[0]},
        {B::ColourItem, "Work1", nullptr, nullptr, ColourWorker[0]},
        {B::Memo, "WorkerList2", MemoWorker[1]},
        {B::Check, "Work2Case", CheckWorkerCase[1]},
        {B::ColourItem, "Work2", nullptr, nullptr, ColourWorker[1]},
        {B::Memo, "ReserveWordList", MemoKeyword[0]},
        {B::Memo, "ReserveWordList2", MemoKeyword[1]},
        {B::Memo, "ReserveWordList3", MemoKeyword[2]},
        {B::Memo, "ReserveWordList4", MemoKeyword[3]},
        {B::Memo, "ReserveWordList5", MemoKeyword[4]},
        {B::Check, "CaseSensitive", CheckCaseSensitive},
    };
    static const char* const Quotations[] = {"Quotation", "Quotation2", "Quotation3", "Quotation4"};
    static const char* const Rights[] = {"QuotationRight", "QuotationRight2", "QuotationRight3", "QuotationRight4"};
    static const char* const Spans[] = {"QuotationCRLF", "QuotationCRLF2", "QuotationCRLF3", "QuotationCRLF4"};
    // Each string row adds three bindings: opening text, closing text and whether it may run over
    // line ends. The last one also decides in the store whether the row becomes a bracket.
    for (int Row = 0; Row < 4; ++Row) {
        FBindings.push_back({B::Text, Quotations[Row], EditQuotation[Row]});
        FBindings.push_back({B::Text, Rights[Row], EditQuotationRight[Row]});
        FBindings.push_back({B::Check, Spans[Row], CheckQuotationCRLF[Row]});
    }
}

// Marks the form as edited on any change the user makes. Setting a control from code sends the
// same signals, so the handler ignores them while FLoading is set. Controls created after this
// call would not be watched.
void TFormUserFountain::WatchEdits() {
    const auto Edited = [this] {
        if (!FLoading)
            FEdited = true;
    };
    // The search is recursive and also finds the line edit inside each spin box, so a changed byte
    // position counts as an edit without a connection to the spin box itself.
    for (QLineEdit* Edit : findChildren<QLineEdit*>())
        connect(Edit, &QLineEdit::textChanged, this, Edited);
    for (QCheckBox* Box : findChildren<QCheckBox*>())
        connect(Box, &QCheckBox::toggled, this, Edited);
    for (QPlainTextEdit* Memo : findChildren<QPlainTextEdit*>())
        connect(Memo, &QPlainTextEdit::textChanged, this, Edited);
    // The colour buttons report through one callback rather than a signal, so an assignment to
    // OnColorChange elsewhere would replace this one and the edit would be missed.
    for (TColourButton* Button : findChildren<TColourButton*>())
        Button->OnColorChange = Edited;
}

// Loading and clearing call this directly as well, because a check box sends no toggled signal
// when it is set to the state it already has.
void TFormUserFountain::UpdateEnabledStates() {
    for (int Row = 0; Row < 2; ++Row)
        SpinCommenterByte[Row]->setEnabled(CheckCommenterByte[Row]->isChecked());
    ButtonCobolColour->setEnabled(CheckCobolLine->isChecked());
}

// Fills the controls from the scheme at the position, reading its file first if that has not been
// done. A position outside the list leaves the controls as they are, so callers clear them
// beforehand.
void TFormUserFountain::LoadUserFountainIntoForm(int Position) {
    if (Position < 0 || Position >= FList.Count())
        return;
    const TUserFormFlagScope loading(FLoading);
    // IniLoaded keeps the file from being read again when the user returns to the tab, which would
    // overwrite stored but unsaved changes. The number passed on lies past the last index: with 3
    // schemes, position 1 gives 4.
    TSQLEFountain& Scheme = *FList.Items(Position);
    if (!Scheme.IniLoaded)
        LoadUserFountainAndRename(Scheme, Position + FList.Count());
    // Read after the load above, which may be what fills the scheme. The same text goes to the
    // visible edit and to the hidden label, so the name counts as unchanged until the user types.
    const QString Name = cp932::ToUnicode(GetUserFountainShortName(Scheme));
    EditName->setText(Name);
    LabelLoadedName->setText(Name);
    for (const TBinding& Row : FBindings) {
        switch (Row.Kind) {
        case TBind::Text:
            static_cast<QLineEdit*>(Row.Control)->setText(SjisProperty(Scheme, Row.Property));
            break;
        case TBind::Check:
            static_cast<QCheckBox*>(Row.Control)->setChecked(Scheme.property(Row.Property).toBool());
            break;
        case TBind::ColourItem:
            // The result is dereferenced without a test, so a ColourItem binding must name a
            // colour item that the scheme really has.
            Row.Item.Show(*ColourItemOf(Scheme, Row.Property));
            break;
        case TBind::Colour:
            static_cast<TColourButton*>(Row.Control)->SetColor(Scheme.property(Row.Property).value<QColor>());
            break;
        case TBind::Memo:
            ShowMemoLines(*static_cast<QPlainTextEdit*>(Row.Control), WordListOf(Scheme, Row.Property));
            break;
        case TBind::BytePosition: {
            auto* Spin = static_cast<QSpinBox*>(Row.Control);
            const int Value = Scheme.property(Row.Property).toInt();
            // A negative value means that no position is set: -1 unticks the box and shows the
            // minimum, 1. The spin box limits other values to 1 to 100, so 0 appears as 1 with the
            // box ticked, and a later store of an edited form writes 1.
            Row.Check->setChecked(Value >= 0);
            Spin->setValue(Value < 0 ? Spin->minimum() : Value);
            break;
        }
        }
    }
    // A file of the first version was always read whole at start.
    CheckSakiyomi->setChecked(Scheme.Sakiyomi || Scheme.IniVersion == 1);
    // The block comments are the bracket items that are no quotation running over lines: the first
    // goes to row 1, every later one to row 2.
    for (int Row = 0; Row < 2; ++Row) {
        // Emptied first because a scheme with fewer than two block comments does not reach both
        // rows in the loop below.
        EditBlockLeft[Row]->clear();
        EditBlockRight[Row]->clear();
    }
    int Found = 0;
    const TFountainBracketCollection& Brackets = *Scheme.Brackets();
    for (int Index = 0; Index < Brackets.Count(); ++Index) {
        const TFountainBracketItem& Item = *Brackets.Items(Index);
        if (Scheme.IsQuotationString(Item.LeftBracket()))
            continue;
        // Found counts only the brackets that were not skipped: the first gets row 0, the second
        // and third both get row 1, where the later text replaces the earlier.
        const int Row = Found++ == 0 ? 0 : 1;
        EditBlockLeft[Row]->setText(cp932::ToUnicode(Item.LeftBracket()));
        EditBlockRight[Row]->setText(cp932::ToUnicode(Item.RightBracket()));
    }
    UpdateEnabledStates();
    // Showing a scheme is no edit: it is written to its file only once the user changed something.
    FEdited = false;
}

// Writes the controls into the scheme at the position. False means one thing only, that the name
// belongs to another scheme; the error line then says so and the scheme is unchanged. A position
// outside the list, or a form with nothing edited, counts as success.
bool TFormUserFountain::StoreFormIntoUserFountain(int Position, bool Rename) {
    if (Position < 0 || Position >= FList.Count())
        return true;
    const QString Name = TrimFullWidthW(EditName->text());
    const QString Loaded = TrimFullWidthW(LabelLoadedName->text());
    // A scheme without a name both when loaded and now is passed over as a success, with none of
    // its fields stored. An untouched new tab can thus be left without an error.
    if (Name.isEmpty() && Loaded.isEmpty())
        return true;
    // Removes the message of an earlier failed attempt before the name is tested again.
    SetErrorText(QString());
    TSQLEFountain& Scheme = *FList.Items(Position);
    const std::string NameBytes = InputToSJIS(Name);
    // The scheme itself is left out of the test, so that a new scheme stored once keeps its name.
    if (Name != Loaded && !IsUserFountainNameUniqueExcept(FList, NameBytes, Position)) {
        SetErrorText(kNameTaken);
        return false;
    }
    // Without an edit the scheme keeps its values and its Modified flag, so merely walking through
    // the tabs changes nothing.
    if (FEdited) {
        const TSchemeUpdateScope update(Scheme);
        Scheme.ShortName = NameBytes;
        Scheme.SetLongName(NameBytes + cp932::FromUnicode(kDisplayNameSuffix));
        for (const TBinding& Row : FBindings) {
            switch (Row.Kind) {
            case TBind::Text:
                // The text is taken as typed; unlike the name, it is not trimmed, so blanks in a
                // comment or quotation mark are kept.
                SetSjisProperty(Scheme, Row.Property, static_cast<QLineEdit*>(Row.Control)->text());
                break;
            case TBind::Check:
                Scheme.setProperty(Row.Property, static_cast<QCheckBox*>(Row.Control)->isChecked());
                break;
            case TBind::ColourItem:
                Row.Item.StoreInto(*ColourItemOf(Scheme, Row.Property));
                break;
            case TBind::Colour:
                Scheme.setProperty(Row.Property, static_cast<TColourButton*>(Row.Control)->Color());
                break;
            case TBind::Memo:
                // A memo the user did not touch never replaces its list.
                if (auto* Memo = static_cast<QPlainTextEdit*>(Row.Control); Memo->document()->isModified())
                    SetWordListOf(Scheme, Row.Property, TrimmedMemoLines(*Memo));
                break;
            case TBind::BytePosition:
                // An unticked box is stored as -1 whatever number the spin box shows, which is the
                // negative value that loading turns back into an unticked box.
                Scheme.setProperty(Row.Property,
                                   Row.Check->isChecked() ? static_cast<QSpinBox*>(Row.Control)->value() : -1);
                break;
            }
        }
        // The brackets: the block comments in the comment colour, then every quotation that runs over
        // line ends, which the scanner then takes as a bracket.
        TFountainBracketCollection& Brackets = *Scheme.Brackets();
        // The collection is rebuilt from the controls instead of being patched. The bindings have
        // to be stored before this, because the quotation brackets are given the scheme's
        // SingleQuotation colour, which the loop above has just updated.
        Brackets.Clear();
        const auto AddBracket = [&Brackets](const QString& Left, const QString& Right, const TFountainColor* Colour) {
            TFountainBracketItem* Item = Brackets.Add();
            Item->SetLeftBracket(InputToSJIS(Left));
            Item->SetRightBracket(InputToSJIS(Right));
            Item->SetItemColor(Colour);
        };
        // A block comment needs both ends; a row with only one of them filled adds no bracket.
        for (int Row = 0; Row < 2; ++Row)
            if (!EditBlockLeft[Row]->text().isEmpty() && !EditBlockRight[Row]->text().isEmpty())
                AddBracket(EditBlockLeft[Row]->text(), EditBlockRight[Row]->text(), Scheme.Comment());
        for (int Row = 0; Row < 4; ++Row) {
            const QString Open = EditQuotation[Row]->text();
            if (Open.isEmpty() || !CheckQuotationCRLF[Row]->isChecked())
                continue;
            const QString Close = EditQuotationRight[Row]->text();
            // An empty closing text means that the string ends with the text that opened it: "'"
            // with nothing beside it becomes the pair "'" and "'".
            AddBracket(Open, Close.isEmpty() ? Open : Close, Scheme.SingleQuotation());
        }
        Scheme.Modified = true;
        // Lets a second store of the same tab do nothing. NewClick relies on it: it stores the tab
        // itself, and selecting the new tab makes TabChanged store it once more.
        FEdited = false;
        // The memos' own flags are reset too, or the next store, caused by an edit elsewhere,
        // would write these lists again. Resetting the flag does not send textChanged, so the form
        // stays unedited.
        for (const TBinding& Row : FBindings)
            if (Row.Kind == TBind::Memo)
                static_cast<QPlainTextEdit*>(Row.Control)->document()->setModified(false);
    }
    // Independent of FEdited: an unedited scheme gets a new object name as well. It is built from
    // the current time, month down to milliseconds, so two calls within the same millisecond would
    // give equal names.
    if (Rename)
        Scheme.setObjectName(QStringLiteral("USER") + QDateTime::currentDateTime().toString(QStringLiteral("MMddhhmmsszzz")));
    return true;
}

// Stores the current tab and gives its scheme a new object name, unlike the stores made on a
// change of tab, which keep the old one.
bool TFormUserFountain::StoreCurrentFountain() { return StoreFormIntoUserFountain(FCurrentTab, true); }

void TFormUserFountain::SetErrorText(const QString& Text) { LabelError->setText(Text); }

// Empties the controls between two schemes. Check boxes and colours keep their state, since
// loading a scheme sets each of them through its binding. Edits not yet stored are lost, so the
// store has to come first.
void TFormUserFountain::ClearControls() {
    const TUserFormFlagScope loading(FLoading);
    for (QLineEdit* Edit : findChildren<QLineEdit*>())
        if (!qobject_cast<QSpinBox*>(Edit->parentWidget()))
            Edit->clear();
    // The spin boxes go back to their minimum through setValue; the loop above leaves out their
    // inner line edits, as clearing those would only blank the displayed number.
    for (QSpinBox* Spin : findChildren<QSpinBox*>())
        Spin->setValue(Spin->minimum());
    for (QPlainTextEdit* Memo : findChildren<QPlainTextEdit*>())
        ShowMemoLines(*Memo, {});
    LabelLoadedName->clear();
    UpdateEnabledStates();
    FEdited = false;
}

// Runs after the tab bar has already moved, so the tab being left is known only from FCurrentTab.
// The order is store, switch, clear, load: moving FCurrentTab or clearing earlier would store the
// wrong or empty controls into a scheme.
void TFormUserFountain::TabChanged(int Index) {
    if (FCurrentTab >= 0 && FCurrentTab != Index && FCurrentTab < FList.Count() &&
        !StoreFormIntoUserFountain(FCurrentTab, false)) {
        // The tab being left keeps a name that is taken: it stays current.
        const QSignalBlocker detached(TabUser);
        // Signals are blocked because going back would call this method again with the index equal
        // to FCurrentTab. That call would skip the store, clear the controls and load the scheme
        // afresh, and the user's unsaved input would be gone.
        TabUser->setCurrentIndex(FCurrentTab);
        return;
    }
    // When no tab was current before, the controls are only cleared; RebuildTabs loads the first
    // scheme itself.
    const bool HadTab = FCurrentTab >= 0;
    FCurrentTab = Index;
    ClearControls();
    if (HadTab)
        LoadUserFountainIntoForm(Index);
}

// Modified is set at once, so the scheme counts as changed even if nothing is typed. The caption
// is provisional: captions come from the scheme names only when RebuildTabs runs. The tab goes to
// the end and must match the scheme's position in the list.
void TFormUserFountain::AddNewScheme() {
    TSQLEFountain* Scheme = AddNewUserFountain();
    Scheme->Modified = true;
    TabUser->addTab(QStringLiteral("新規"));
}

// Makes the tabs anew from the list and shows the first scheme. It does not store the controls, so
// a caller that wants to keep pending edits must store them before.
void TFormUserFountain::RebuildTabs() {
    {
        // Removing and adding tabs moves the current index. Unblocked, each move would reach
        // TabChanged and store the controls into whichever scheme now has the old position.
        const QSignalBlocker detached(TabUser);
        while (TabUser->count() > 0)
            TabUser->removeTab(0);
        for (int Index = 0; Index < FList.Count(); ++Index)
            TabUser->addTab(UserTabCaption(*FList.Items(Index)));
        // The dialog always has a scheme to edit: an empty list gets a new one, and AddNewScheme
        // adds its tab as well.
        if (FList.Count() == 0)
            AddNewScheme();
        TabUser->setCurrentIndex(0);
    }
    // TabChanged was kept out while the signals were blocked, so its steps are done here by hand,
    // without the store.
    FCurrentTab = 0;
    ClearControls();
    LoadUserFountainIntoForm(0);
}

// The current tab is stored first, so a taken name stops the action before a new scheme is added.
// Selecting the last tab then brings the new scheme into the controls through TabChanged.
void TFormUserFountain::NewClick() {
    if (FCurrentTab >= 0 && !StoreFormIntoUserFountain(FCurrentTab, false))
        return;
    AddNewScheme();
    TabUser->setCurrentIndex(TabUser->count() - 1);
}

void TFormUserFountain::OKClick() {
    // The dialog stays open, with the reason in its error line, when the store or a save failed.
    if (SaveUserFountainsFromForm(FList, *this))
        CloseDialog();
}

// Saves and keeps the dialog open. The scheme is found again by its name, not by its old index,
// and the name is taken before the save, since the edit may show another scheme afterwards. If no
// scheme has that name, the selection stays as it is.
void TFormUserFountain::ApplyClick() {
    const std::string Remembered = InputToSJIS(TrimFullWidthW(EditName->text()));
    if (!SaveUserFountainsFromForm(FList, *this))
        return;
    for (int Index = 0; Index < FList.Count(); ++Index)
        if (FList.Items(Index)->ShortName == Remembered) {
            TabUser->setCurrentIndex(Index);
            break;
        }
}

// Drops the unsaved changes by reloading the list; Escape comes here too.
void TFormUserFountain::CancelClick() { ReloadUserFountainsAndClose(FList, *this); }

// FClosing is set before close(), so closeEvent sees a decided closing and does not reload the
// list, which would discard what was just saved. A second call does nothing.
void TFormUserFountain::CloseDialog() {
    if (FClosing)
        return;
    FClosing = true;
    close();
}

void TFormUserFountain::showEvent(QShowEvent* Event) {
    TFormOwnedForm::showEvent(Event);
    // A dialog that is hidden and shown again gets this event again; rebuilding the tabs then
    // would throw away the edits in the controls.
    if (FShownOnce)
        return;
    FShownOnce = true;
    // The tabs are filled once the dialog is on the screen.
    QMetaObject::invokeMethod(this, [this] { RebuildTabs(); }, Qt::QueuedConnection);
}

void TFormUserFountain::keyPressEvent(QKeyEvent* Event) {
    // Handled here and not passed on, so that Escape takes the same path as the cancel button,
    // with the reload of the schemes.
    if (Event->key() == Qt::Key_Escape) {
        CancelClick();
        return;
    }
    TFormOwnedForm::keyPressEvent(Event);
}

void TFormUserFountain::closeEvent(QCloseEvent* Event) {
    // Closed by its window frame: the changes since the last save are dropped as with cancel.
    if (!FClosing) {
        // Set before the reload, so that a call of CloseDialog from within it returns at once
        // instead of closing the dialog a second time.
        FClosing = true;
        ReloadUserFountainsAndClose(FList, *this);
    }
    // Reached on every way of closing, so the custom colours are kept even when the changes to the
    // schemes are dropped.
    FKit.SaveCustomColours();
    TFormOwnedForm::closeEvent(Event);
}
