/*
 * Edits the HTML tag settings: template texts, a grid of user tags and a lower-case switch. The
 * constructor loads the texts into the editors, while showing the dialog fills the grid and the
 * check box from the shared settings. Applying copies the controls back to Prefs and the user tag
 * list and then writes them to the settings store; OK does the same and closes, and Cancel just
 * closes. Export and import move the texts and tags through an ini file, and an import ends in the
 * same apply step, so it is stored at once.
 */
#include "tools/FormHTMLTag.h"

#include "platform/Cp932.h"
#include "base/forms/DialogColors.h"
#include "editor/DialogEditorExProp.h"
#include "base/windows/DialogPlacement.h"
#include "base/dialogs/DialogRows.h"
#include "engine/EditorProp.h"
#include "engine/EditorStrings.h"
#include "base/controls/FlatButtons.h"
#include "colouring/FountainLoader.h"
#include "colouring/MorvaHTMLFountain.h"
#include "colouring/ReadableScheme.h"
#include "tools/HtmlTags.h"
#include "editor/MorvaEditorExProp.h"
#include "editor/MorvaEditorSP.h"
#include "base/grids/MorvaStrGrid.h"
#include "base/filedialogs/MorvaUnicodeOpenLite.h"
#include "settings/PrefsValues.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsParts.h"
#include "base/filedialogs/FileDialogFilters.h"
#include "base/sjistext/HtmlSkeleton.h"
#include "base/store/StringsIniFile.h"
#include "platform/TStringList.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Row 0 holds the headings, which leaves ten rows of three cells, or 30 entries of the user tag
// list.
constexpr int kTagGridRows = 11;

TMorvaEditorSP* NewTagEditor(QWidget* Parent, const char* Name) {
    auto* Editor = new TMorvaEditorSP(Parent);
    Editor->setObjectName(QString::fromLatin1(Name));
    // With this policy Qt leaves a right click to the parent widget, so the editor opens no menu
    // of its own.
    Editor->setContextMenuPolicy(Qt::NoContextMenu);
    return Editor;
}

QGroupBox* TagPanel(QWidget* Parent, const QString& Title, QWidget* Content) {
    auto* Panel = new QGroupBox(Title, Parent);
    auto* Layout = new QVBoxLayout(Panel);
    Layout->setContentsMargins(4, 4, 4, 4);
    // Adding Content to the layout makes it a child of Panel, whatever parent it was created with.
    Layout->addWidget(Content);
    return Panel;
}

// A panel title that says the texts keep their letter case.
QString KeepsCase(const char16_t* What) {
    return QString::fromUtf16(What) + QStringLiteral("(「HTMLタグを小文字にする」には連動しません)");
}

// Takes just the name, so the new value must already be in Prefs when this is called. Without a
// main settings form nothing is written and the value changes in memory only.
void WriteHtmlItem(const char* Name) {
    if (TQuilletSettingsParts* Main = MainSettingsForm()) {
        Main->RegisterSettings();
        WriteNamedPrefItem(*Main->RegManager1, Name);
    }
}

void LinesOf(const TMorvaEditorSP& Editor, TStringList& Lines) {
    Lines.Clear();
    for (int Row = 0; Row < Editor.Lines()->Count(); ++Row)
        Lines.Add(Editor.Lines()->Get(Row));
}

std::string TextOfLines(const TStringList& Lines) { return Lines.Text(); }

// A section holds a text as its lines, each read back with a line break after it; a text whose last
// line has none says so with this key, which readers that do not know it pass over.
const char* const kNoFinalLineBreak = "NoFinalLineBreak";

void WriteEditorText(TStringsIniFile& Ini, const char* Section, const TMorvaEditorSP& Editor) {
    TStringList Lines;
    LinesOf(Editor, Lines);
    Ini.WriteStrings(Section, Lines);
    const std::string Text = Editor.Lines()->Text();
    // The line list alone cannot tell "a\r\nb" from "a\r\nb\r\n": both are the lines a and b. The
    // key is added for the first only. An empty text gets no key, and the test for it also keeps
    // back() from being called on an empty string.
    if (!Text.empty() && Text.back() != '\n')
        Ini.WriteString(Section, kNoFinalLineBreak, "1");
}

std::string EditorTextOf(TStringsIniFile& Ini, const char* Section, const TStringList& Lines) {
    std::string Text = TextOfLines(Lines);
    // Undoes the line break that joining put after the last line: a and b come back as
    // "a\r\nb\r\n", six bytes, and with the key set the last two are cut. Without the key the text
    // keeps its final break.
    if (Ini.ReadString(Section, kNoFinalLineBreak, std::string()) == "1" && Text.ends_with("\r\n"))
        Text.resize(Text.size() - 2);
    return Text;
}

QString FileDialogFilter() { return SettingsFileFilter(); }

// Returns an empty string when the user cancels, which both callers take as nothing to do.
QString ChooseHtmlTagFileNow(QWidget* Owner, bool Save) {
    std::unique_ptr<TApCustomOpenLiteDialogW> Dialog;
    if (Save)
        Dialog = std::make_unique<TUnicodeSaveLiteDialog>(Owner);
    else
        Dialog = std::make_unique<TUnicodeOpenLiteDialog>(Owner);
    Dialog->Filter = FileDialogFilter();
    Dialog->DefaultExt = QStringLiteral("ini");
    try {
        if (Owner)
            Dialog->setParent(Owner, Dialog->windowFlags());
    } catch (...) {
    }
    return Dialog->Execute() ? Dialog->FileName : QString();
}

} // namespace

// Export and import call the chooser through this variable, so assigning another function replaces
// the file dialog without a change to the form. A replacement must also return an empty string for
// a cancelled choice.
std::function<QString(QWidget* Owner, bool Save)> ChooseHtmlTagFile = ChooseHtmlTagFileNow;

TFormHTMLTag::TFormHTMLTag(TPinlBasicForm* Owner) : TFormOwnedForm(Owner, Owner, false) {
    setObjectName(QStringLiteral("FormHTMLTag"));
    setWindowTitle(QStringLiteral("HTMLタグの設定"));
    TabControl = new QTabWidget(this);
    TabControl->setObjectName(QStringLiteral("TabControl"));

    auto* BasicPage = new QWidget(TabControl);
    ChkLittletag = new QCheckBox(QStringLiteral("HTMLタグを小文字にする"), BasicPage);
    ChkLittletag->setObjectName(QStringLiteral("ChkLittletag"));
    MemoSyokiHTML = NewTagEditor(BasicPage, "MemoSyokiHTML");
    UserHTMLTagGrid = new TMorvaTBXStrGrid(BasicPage);
    UserHTMLTagGrid->setObjectName(QStringLiteral("UserHTMLTagGrid"));
    UserHTMLTagGrid->SetColCount(4);
    UserHTMLTagGrid->SetRowCount(kTagGridRows);
    // Column 0 carries the row numbers; the tags start in column 1.
    UserHTMLTagGrid->FixedCols = 1;
    // One cell at a time is current and takes what is typed.
    UserHTMLTagGrid->SetRowSelect(false);
    UserHTMLTagGrid->SetCellsEditable(true);
    UserHTMLTagGrid->SetDefaultRowHeight(UserHTMLTagGrid->fontMetrics().height() + 6);
    auto* BasicLayout = new QVBoxLayout(BasicPage);
    BasicLayout->addWidget(TagPanel(BasicPage, QStringLiteral("基本タグ設定"), ChkLittletag));
    BasicLayout->addWidget(TagPanel(BasicPage, KeepsCase(u"初期タグ"), MemoSyokiHTML), 1);
    BasicLayout->addWidget(TagPanel(BasicPage, KeepsCase(u"ユーザータグ"), UserHTMLTagGrid), 1);
    TabControl->addTab(BasicPage, QStringLiteral("基本タグ"));

    auto* FramePage = new QWidget(TabControl);
    MorvaEditorFrameYoko = NewTagEditor(FramePage, "MorvaEditorFrameYoko");
    MorvaEditorFrameTate = NewTagEditor(FramePage, "MorvaEditorFrameTate");
    auto* FrameLayout = new QVBoxLayout(FramePage);
    FrameLayout->addWidget(TagPanel(FramePage, KeepsCase(u"横フレーム"), MorvaEditorFrameYoko), 1);
    FrameLayout->addWidget(TagPanel(FramePage, KeepsCase(u"縦フレーム"), MorvaEditorFrameTate), 1);
    TabControl->addTab(FramePage, QStringLiteral("フレームタグ"));

    auto* Corner = new QWidget(TabControl);
    auto* CornerLayout = new QHBoxLayout(Corner);
    CornerLayout->setContentsMargins(0, 0, 0, 0);
    ExportItem = new QToolButton(Corner);
    ExportItem->setObjectName(QStringLiteral("ExportItem"));
    ExportItem->setText(QStringLiteral("設定書出"));
    ImportItem = new QToolButton(Corner);
    ImportItem->setObjectName(QStringLiteral("ImportItem"));
    ImportItem->setText(QStringLiteral("設定読込"));
    for (QToolButton* Item : {ExportItem, ImportItem}) {
        Item->setAutoRaise(true);
        CornerLayout->addWidget(Item);
    }
    // The corner lies outside the pages, so export and import stay in reach on both tabs, whose
    // contents they cover together.
    TabControl->setCornerWidget(Corner, Qt::TopRightCorner);

    BtnDefault = NewButton(this, QStringLiteral("デフォルトに戻す"));
    OKBtn = NewButton(this, QStringLiteral("設定"));
    CancelBtn = NewButton(this, QStringLiteral("キャンセル"));
    SetPrefsBtn = NewButton(this, QStringLiteral("適用"));
    for (TSpTBXMorvaButton* Button : {BtnDefault, OKBtn, CancelBtn, SetPrefsBtn})
        Button->setAutoDefault(false);
    auto* Buttons = new QHBoxLayout;
    Buttons->addWidget(BtnDefault);
    Buttons->addStretch(1);
    for (TSpTBXMorvaButton* Button : {OKBtn, CancelBtn, SetPrefsBtn})
        Buttons->addWidget(Button);
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(TabControl, 1);
    Layout->addLayout(Buttons);

    connect(ExportItem, &QToolButton::clicked, this, [this] { ChooseAndExport(); });
    connect(ImportItem, &QToolButton::clicked, this, [this] { ChooseAndImport(); });
    connect(BtnDefault, &QPushButton::clicked, this, [this] { BtnDefaultClick(); });
    connect(SetPrefsBtn, &QPushButton::clicked, this, [this] { SetPrefsBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        SetPrefsBtnClick();
        close();
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { close(); });

    // The three editors look like the main editor in the dialog colours, without the line-number, image
    // and ruler bars, and colour HTML; their texts run longer than they are high, so they scroll.
    std::unique_ptr<TMorvaEditorExProp> Prop(TEditorProp::Create<TMorvaEditorExProp>());
    AssignDialogEditorExProp(*Prop);
    Prop->Leftbar()->SetVisible(false);
    Prop->Imagebar()->SetVisible(false);
    Prop->Ruler()->SetVisible(false);
    Prop->SetScrollBars(TEditor::ssBoth);
    // The HTML colours were chosen for the editors' own page: on the dialog colours the editors show a
    // copy of the scheme whose colours read there.
    TFountainLoader* Loader = CurrentFountainLoader();
    // Without a loader Scheme stays null and the editors are left without a fountain.
    TFountain* Scheme = Loader ? Loader->GetMorvaHTMLFountain() : nullptr;
    const TEditorProp* Main = MainEditorProp ? MainEditorProp() : nullptr;
    // The copy needs both an HTML scheme and the main editor's colours to start from. If either is
    // missing the loader's own scheme is used as it is; a null Scheme fails the cast as well.
    if (auto* Html = qobject_cast<TMorvaHTMLFountain*>(Scheme); Html && Main)
        Scheme = ReadableSchemeCopy(*Html, this, {Prop->Color(), Prop->Font()->Color()},
                                    {Main->Color(), Main->Font()->Color()});
    for (TMorvaEditorSP* Editor : {MemoSyokiHTML, MorvaEditorFrameYoko, MorvaEditorFrameTate}) {
        Prop->AssignTo(Editor);
        if (Scheme)
            Editor->SetFountain(Scheme);
    }
    ApplyTBXGridColors(*UserHTMLTagGrid, true);
    // The texts are loaded here and not in showEvent, so showing the same dialog again keeps what
    // was typed in the editors.
    MemoSyokiHTML->SetText(KihonHTMLText());
    MorvaEditorFrameYoko->SetText(GetFrameYokoTemplate());
    MorvaEditorFrameTate->SetText(GetFrameTateTemplate());
    setSizeGripEnabled(false);
    resize(640, 560);
    // Fixes the size just set by resize, so the two calls must stay in this order.
    setFixedSize(size());
}

TFormHTMLTag::~TFormHTMLTag() = default;

void TFormHTMLTag::showEvent(QShowEvent* Event) {
    TFormOwnedForm::showEvent(Event);
    // The grid is filled here rather than in the constructor because its column widths are worked
    // out from the viewport's width, which depends on the finished layout.
    FillUserTagGrid();
    ChkLittletag->setChecked(Prefs.FLittleTag);
    TabControl->setCurrentIndex(0);
}

// Shows the flat user tag list as rows of opening tag, closing tag and menu caption, then fits the
// columns. Called on show and after an import; it replaces whatever was typed in the grid.
void TFormHTMLTag::FillUserTagGrid() {
    const TStringList& Tags = UserTags();
    const auto Headers = [this] {
        UserHTMLTagGrid->SetCells(1, 0, QStringLiteral("開始タグ"));
        UserHTMLTagGrid->SetCells(2, 0, QStringLiteral("終了タグ"));
        UserHTMLTagGrid->SetCells(3, 0, QStringLiteral("メニュー表示文字"));
    };
    // An exception here ends the filling only: the headings and column widths below are still set.
    try {
        Headers();
        for (int Row = 1; Row < UserHTMLTagGrid->RowCount(); ++Row) {
            UserHTMLTagGrid->SetCells(0, Row, QString::number(Row));
            for (int Column = 1; Column <= 3; ++Column) {
                // Three entries a row, counted from 0: row 1 column 1 is entry 0, row 2 column 3
                // is 3 * 1 + 3 - 1 = 5, and row 10 column 3 is 29. SetPrefsBtnClick writes the
                // cells back in the same order. Where the list is shorter, the cell is emptied so
                // that no old text stays.
                const int Index = 3 * (Row - 1) + Column - 1;
                UserHTMLTagGrid->SetCellsSJIS(Column, Row, Index < Tags.Count() ? Tags.Get(Index) : std::string());
            }
        }
    } catch (...) {
    }
    if (UserHTMLTagGrid->RowCount() > 0) {
        UserHTMLTagGrid->FixedCols = 1;
        UserHTMLTagGrid->SetFixedRows(1);
        Headers();
    }
    UserHTMLTagGrid->AutoColWidths(false);
    // Room to type a tag: the two tag columns at least a third of the grid each, the caption the rest
    // (less the columns' grid lines).
    const int Room = UserHTMLTagGrid->viewport()->width() - UserHTMLTagGrid->ColWidths(0) - 4;
    // With Room at 566 each tag column gets at least 188. A column already fitted wider to its
    // text is not narrowed.
    for (int Column = 1; Column <= 2; ++Column)
        UserHTMLTagGrid->SetColWidths(Column, std::max(UserHTMLTagGrid->ColWidths(Column), Room / 3));
    // With both tag columns at 188 the caption gets 566 - 376 = 190. Long tags can push Rest below
    // the caption's fitted width, or even below zero; the larger value is kept and the columns
    // then exceed the visible width.
    const int Rest = Room - UserHTMLTagGrid->ColWidths(1) - UserHTMLTagGrid->ColWidths(2);
    UserHTMLTagGrid->SetColWidths(3, std::max(UserHTMLTagGrid->ColWidths(3), Rest));
}

// Copies the controls to the shared settings and stores them. Used by 適用, 設定 and the import alike.
void TFormHTMLTag::SetPrefsBtnClick() {
    Prefs.FKihonHTML = MemoSyokiHTML->Lines()->Text();
    TStringList& Tags = UserTags();
    Tags.Clear();
    for (int Row = 1; Row < UserHTMLTagGrid->RowCount(); ++Row)
        for (int Column = 1; Column <= 3; ++Column)
            Tags.Add(UserHTMLTagGrid->CellsSJIS(Column, Row));
    // Taken after the list is rebuilt, so that the stored string matches the grid.
    Prefs.UserTagList = Tags.CommaText();
    Prefs.FFrameYoko = MorvaEditorFrameYoko->Lines()->Text();
    Prefs.FFrameTate = MorvaEditorFrameTate->Lines()->Text();
    Prefs.FHTMLTag = true;
    // The loop follows the assignments because each item is written by name from the value then in
    // Prefs. A preference added to this dialog needs both its assignment above and its name here.
    for (const char* Name : {"UserTagList", "FFrameYoko", "FFrameTate", "FHTMLTag"})
        WriteHtmlItem(Name);
    Prefs.FLittleTag = ChkLittletag->isChecked();
    WriteHtmlItem("FLittleTag");
    // The initial text is not among the names above; it was put in Prefs at the top and is stored
    // by this call.
    StoreKihonHTML();
}

// The built-in texts and lower-case tags go into the dialog only; 適用 or 設定 stores them.
void TFormHTMLTag::BtnDefaultClick() {
    // The user tag grid is not touched, so the user's own tags stay when the defaults are
    // restored.
    MorvaEditorFrameYoko->SetText(DefaultFrameYokoTemplate());
    MorvaEditorFrameTate->SetText(DefaultFrameTateTemplate());
    MemoSyokiHTML->SetText(GetHTMLSkeleton());
    ChkLittletag->setChecked(true);
}

// The texts come from the editors as they stand, applied or not; the tags come from the shared
// list, which applying fills from the grid. The result is that of the final UpdateFile.
bool TFormHTMLTag::ExportSettings(const QString& FileName) {
    TStringsIniFile Ini(FileName);
    WriteEditorText(Ini, "SyokiHTML", *MemoSyokiHTML);
    WriteEditorText(Ini, "FrameTate", *MorvaEditorFrameTate);
    WriteEditorText(Ini, "FrameYoko", *MorvaEditorFrameYoko);
    Ini.WriteStrings("UserTag", UserTags());
    return Ini.UpdateFile();
}

// Loads the sections found into the editors and the shared tag list, refreshes the grid and
// applies everything.
bool TFormHTMLTag::ImportSettings(const QString& FileName) {
    TStringsIniFile Ini(FileName);
    TStringList Sections;
    Ini.ReadSections(Sections);
    TStringList Lines;
    // A section the file lacks leaves its text as it is: an import never empties what it does not hold.
    const auto Read = [&](const char* Section, const std::function<void(const TStringList&)>& Apply) {
        // Presence is judged by the section's name, not by its content: a listed section without
        // lines is still applied and leaves its text empty.
        if (Sections.IndexOf(Section) < 0)
            return;
        Ini.ReadStrings(Section, Lines);
        Apply(Lines);
    };
    const auto ReadText = [&](const char* Section, TMorvaEditorSP* Editor) {
        Read(Section, [&Ini, Section, Editor](const TStringList& Text) { Editor->SetText(EditorTextOf(Ini, Section, Text)); });
    };
    ReadText("SyokiHTML", MemoSyokiHTML);
    ReadText("FrameTate", MorvaEditorFrameTate);
    ReadText("FrameYoko", MorvaEditorFrameYoko);
    Read("UserTag", [](const TStringList& Text) {
        TStringList& Tags = UserTags();
        Tags.Clear();
        // Entries beyond kUserTagEntries are dropped, so a longer file cannot make the list grow
        // past that number.
        for (int Index = 0; Index < Text.Count() && Index < kUserTagEntries; ++Index)
            Tags.Add(Text.Get(Index));
    });
    PadUserTagList();
    // Must come before applying: SetPrefsBtnClick rebuilds the tag list from the grid, so with the
    // old cells still shown the imported tags would be overwritten.
    FillUserTagGrid();
    // Stores the import at once, so キャンセル afterwards does not undo it. The lower-case switch is
    // not read from the file; it is stored as the check box stands.
    SetPrefsBtnClick();
    return true;
}

void TFormHTMLTag::ChooseAndExport() {
    const QString FileName = ChooseHtmlTagFile(this, true);
    if (!FileName.isEmpty())
        ExportSettings(FileName);
}

void TFormHTMLTag::ChooseAndImport() {
    const QString FileName = ChooseHtmlTagFile(this, false);
    if (!FileName.isEmpty())
        ImportSettings(FileName);
}

void TFormHTMLTag::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape) {
        Event->accept(); // Escape closes on its release
        FEscapePressed = true;
        return;
    }
    TFormOwnedForm::keyPressEvent(Event);
}

void TFormHTMLTag::keyReleaseEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape) {
        Event->accept();
        // Closes only if this dialog also saw the press. The release of an Escape that was pressed
        // in another window, such as one that has just closed, is swallowed without closing this
        // one. The exchange clears the flag, so one press closes at most once.
        if (std::exchange(FEscapePressed, false))
            close();
        return;
    }
    TFormOwnedForm::keyReleaseEvent(Event);
}

// Each call makes a new dialog, which deletes itself when closed, so no pointer to it is kept. It
// is placed before it is shown so that it does not appear elsewhere and then jump. An exception on
// the way is swallowed here and does not reach the caller.
void ShowHTMLTagDialog(TPinlBasicForm* Owner) {
    try {
        auto* Dialog = new TFormHTMLTag(Owner);
        Dialog->setAttribute(Qt::WA_DeleteOnClose);
        PlaceDialogOverForm(*Dialog, Owner);
        Dialog->show();
    } catch (...) {
    }
}
