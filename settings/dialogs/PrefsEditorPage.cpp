// The editor settings page of the preferences dialog: eight sub-pages, each control bound to a setting,
// to a property of the editor settings (through the preview editor) or to a value written by name.
#include "settings/dialogs/Prefs.h"

#include "platform/Cp932.h"
#include "encoding/InputText.h"
#include "base/dialogs/DialogRows.h"
#include "base/filedialogs/EncodingLists.h"
#include "base/controls/FlatButtons.h"
#include "colouring/FountainLoader.h"
#include "colouring/FountainSettings.h"
#include "settings/PrefsValues.h"
#include "colouring/SQLFountain3.h"
#include "base/greptool/GrepFontSizes.h"
#include "editor/MorvaEditorSP.h"
#include "base/forms/BasicForm.h"
#include "settings/dialogs/PrefsControls.h"
#include "settings/dialogs/PrefsLayout.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsLoad.h"
#include "settings/SettingsParts.h"
#include "base/store/SchemeNames.h"
#include "base/system/FixedPitchFonts.h"
#include "base/controls/ThemedComboBoxes.h"
#include "base/controls/UpDown.h"
#include "engine/EditorStrings.h"
#include "platform/FontSubstitutes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>

namespace {

// The title of the backup folder's picker.
QString BackupFolderTitle() { return QStringLiteral("バックアップフォルダ選択"); }


// The entry of a number in a list of numbers; -1 when it is not there.
int EdNumberEntry(const QComboBox* Box, int Value) { return Box->findText(QString::number(Value)); }

// The entry of a stored name; -1 when it is not there.
int EdNameEntry(const QComboBox* Box, const std::string& Name) { return Box->findText(cp932::ToUnicode(Name)); }

} // namespace

// The sub-pages, with the preview beside them (BuildPages adds it), so that the dialog stays low.
void TPagesDlg::BuildEditorPage(QWidget* Page) {
    // Works in two steps: AddPages creates the tabs from a list of titles, then each builder gets
    // its page through EditorSubPage.
    auto* Layout = new QHBoxLayout(Page);
    PageControl2 = new QTabWidget(Page);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    Layout->addWidget(PageControl2);
    AddPages(PageControl2, {"表示1", "文字色1", "文字色2", "行折返", "動作1", "動作2", "読込保存", "検索置換"});
    // The title is the key by which the page is found, so the text here and the one given to
    // AddPages have to be changed together.
    BuildDisplayPage(EditorSubPage(EdText("表示1")));
    BuildColorPage1(EditorSubPage(EdText("文字色1")));
    BuildColorPage2(EditorSubPage(EdText("文字色2")));
    BuildWrapPage(EditorSubPage(EdText("行折返")));
    BuildActionPage1(EditorSubPage(EdText("動作1")));
    BuildActionPage2(EditorSubPage(EdText("動作2")));
    BuildFilePage(EditorSubPage(EdText("読込保存")));
    BuildSearchPage(EditorSubPage(EdText("検索置換")));
    // Not used by this program; its values are still filled and saved.
    PageControl2->setTabVisible(PageControl2->indexOf(EditorSubPage(EdText("文字色2"))), false);
}

// Two kinds of binding meet here. Those with a property path work on the preview editor EditorEx1,
// so a change can be seen there; those on a Prefs variable exchange their value with that
// variable. Font changes go into the preview at once, and the preview's font is also what the load
// step reads.
void TPagesDlg::BuildDisplayPage(QWidget* Page) {
    const TEdColumns Columns = EdColumns(Page);
    QGroupBox* Font = EdGroup(Columns.Left, "フォント");
    EdLabel(Font, "フォント名", 0);
    ComboFontName = new QComboBox(Font);
    QStringList Names;
    GetFixedPitchFontNames(Names);
    ComboFontName->addItems(Names);
    EdGrid(Font)->addWidget(ComboFontName, 0, 1);
    EdLabel(Font, "サイズ", 1);
    ComboFontSize = new TMorvaSpTBXFontSizeComboBox(Font);
    EdGrid(Font)->addWidget(ComboFontSize, 1, 1);
    // textActivated comes from a choice by the user, not from setCurrentIndex, so filling the box
    // on load does not write a font back. The sizes are listed anew for the new face, and the wrap
    // controls are set again from the preview.
    connect(ComboFontName, &QComboBox::textActivated, this, [this](const QString& Name) {
        QFont Face = EditorEx1->font();
        Face.setFamily(Name);
        EditorEx1->setProperty("Font", Face);
        FillFontSizes();
        LoadWrapChoice();
    });
    // textEdited is emitted for typing but not for text set by code, so the flag marks a size that
    // was typed and not yet taken.
    connect(ComboFontSize->lineEdit(), &QLineEdit::textEdited, this, [this] { FFontSizeTyped = true; });
    connect(ComboFontSize, &QComboBox::textActivated, this, [this] {
        // A size that is none stays typed, for the input check to refuse.
        const int Size = TypedFontSize();
        if (Size < 0)
            return;
        // The size goes into the preview in the next lines, so it no longer counts as typed and
        // waiting.
        FFontSizeTyped = false;
        QFont Face = EditorEx1->font();
        // A negative result has already returned. A positive one is the typed size; zero means
        // there is none, and the text of the chosen entry counts: picking "12" gives 12.
        Face.setPointSize(Size > 0 ? Size : ComboFontSize->currentText().toInt());
        EditorEx1->setProperty("Font", Face);
        LoadWrapChoice();
    });
    // The face the preview's font resolves to; the choices went into the preview when they were made,
    // but a size typed without Enter is taken only now (the input check refused it when out of range).
    Bind([this] {
        // A face missing from the list gives -1, which leaves the box without a selection instead
        // of showing a wrong name.
        ComboFontName->setCurrentIndex(ComboFontName->findText(PreviewFace()));
        FillFontSizes();
    }, [this] {
        const int Size = TypedFontSize();
        // Zero or less means no usable typed size. An equal size is skipped as well, so the
        // preview's font is written only for a real change.
        if (Size <= 0 || Size == EditorEx1->font().pointSize())
            return;
        QFont Face = EditorEx1->font();
        Face.setPointSize(Size);
        EditorEx1->setProperty("Font", Face);
    });

    QGroupBox* Margin = EdGroup(Columns.Left, "マージン");
    int Row = 0;
    for (const char* Name : {"左", "上", "行間", "文字間"}) {
        static const char* const Paths[] = {"Margin.Left", "Margin.Top", "Margin.Line", "Margin.Character"};
        // Two fields share a grid row, each taking a label column and a field column. Row 3, the
        // fourth name, gives grid row 1, with its label in column 2 and its field in column 3. The
        // names and Paths must stay in the same order.
        EdLabel(Margin, Name, Row / 2, (Row % 2) * 2);
        auto* Field = new TPrefsNumberField(Margin, 0, 100, EdText("マージン") + QStringLiteral(" ") + EdText(Name));
        EdGrid(Margin)->addWidget(Field, Row / 2, (Row % 2) * 2 + 1);
        BindNumberPath(Field, QString::fromLatin1(Paths[Row]), true);
        ++Row;
    }

    QGroupBox* Ruler = EdGroup(Columns.Left, "ルーラー");
    QCheckBox* RulerVisible = EdCheck(Ruler, "表示", 0);
    QRadioButton* Gauge8 = EdRadio(Ruler, " 8単位", 0, 1);
    QRadioButton* Gauge10 = EdRadio(Ruler, "10単位", 0, 2);
    QCheckBox* ClickLine = EdCheck(Ruler, "クリックで縦線を表示", 2, 0, 3);
    // The parts that are greyed while the ruler is hidden. RulerEnable captures the vector by
    // copy, so it has to be complete before that lambda is made.
    std::vector<QWidget*> RulerParts = {Gauge8, Gauge10, ClickLine};
    int Column = 0;
    for (const char* Name : {"文字色", "現在位置", "背景色"}) {
        static const char* const Paths[] = {"Ruler.Color", "Ruler.MarkColor", "Ruler.BkColor"};
        auto* Box = new QWidget(Ruler);
        auto* Pair = new QHBoxLayout(Box);
        Pair->setContentsMargins(0, 0, 0, 0);
        Pair->addWidget(new QLabel(EdText(Name)));
        TPrefsColorButton* Button = NewColorButton(Box);
        Pair->addWidget(Button);
        EdGrid(Ruler)->addWidget(Box, 1, Column++);
        // Column was already raised in the line above, hence the - 1: the first button sits in
        // column 0 and takes Paths[0], "Ruler.Color".
        BindColorPath(Button, QString::fromLatin1(Paths[Column - 1]), true);
        // The whole box goes into the list, so that the label greys together with its button.
        RulerParts.push_back(Box);
    }
    BindCheckPath(RulerVisible, QStringLiteral("Ruler.Visible"), true);
    // Does two jobs, as both check boxes call it: it enables the parts and passes the click line
    // choice to the preview. The latter is a plain member of the editor, not a property path, so
    // it is written here.
    const auto RulerEnable = [this, RulerVisible, RulerParts, ClickLine] {
        for (QWidget* Part : RulerParts)
            Part->setEnabled(RulerVisible->isChecked());
        EditorEx1->FRulerClickLines = ClickLine->isChecked();
    };
    connect(RulerVisible, &QCheckBox::toggled, this, RulerEnable);
    connect(ClickLine, &QCheckBox::toggled, this, RulerEnable);
    // Connecting one button is enough. The two exclude each other, so choosing 10 switches Gauge8
    // off and toggled arrives with false, which writes 10.
    connect(Gauge8, &QRadioButton::toggled, this, [this](bool On) { PreviewPath(QStringLiteral("Ruler.GaugeRange"), On ? 8 : 10); });
    // Any stored range other than 8 selects the button for 10, and the store step then writes 10.
    Bind([this, Gauge8, Gauge10] {
        (ReadPropertyPath(EditorEx1, QStringLiteral("Ruler.GaugeRange")).toInt() == 8 ? Gauge8 : Gauge10)->setChecked(true);
    }, [this, Gauge8] { PreviewPath(QStringLiteral("Ruler.GaugeRange"), Gauge8->isChecked() ? 8 : 10); });
    BindNamedCheck(ClickLine, Prefs.FClicktatesen, "FClicktatesen");
    // Loading may leave a box as it was, and then toggled is not emitted; this load step sets the
    // enabled state and the preview's click line flag in that case too.
    Bind(RulerEnable, [] {});

    QGroupBox* Numbers = EdGroup(Columns.Right, "行番号");
    QCheckBox* NumbersVisible = EdCheck(Numbers, "表示", 0);
    QRadioButton* ByRow = EdRadio(Numbers, "ワープロ的", 1, 0);
    QRadioButton* ByLine = EdRadio(Numbers, "エディタ的", 1, 1);
    QCheckBox* ZeroLead = EdCheck(Numbers, "0うめ", 0, 1);
    std::vector<QWidget*> NumberParts = {ByRow, ByLine, ZeroLead};
    // Rows 0 and 1 hold the box and the mode buttons, so the fields start at row 2 and Row - 2
    // indexes Paths. Inserting a row above shifts this index, the digit limit test below and the
    // colour test in the next loop.
    Row = 2;
    for (const char* Name : {"桁数", "右ﾏｰｼﾞﾝ", "左ﾏｰｼﾞﾝ"}) {
        static const char* const Paths[] = {"Leftbar.Column", "Leftbar.RightMargin", "Leftbar.LeftMargin"};
        EdLabel(Numbers, Name, Row);
        // The first field counts digits and ends at 8; the two margins go up to 100.
        auto* Field = new TPrefsNumberField(Numbers, 0, Row == 2 ? 8 : 100, EdText("行番号") + QStringLiteral(" ") + EdText(Name));
        EdGrid(Numbers)->addWidget(Field, Row, 1);
        BindNumberPath(Field, QString::fromLatin1(Paths[Row - 2]), true);
        NumberParts.push_back(Field);
        ++Row;
    }
    for (const char* Name : {"文字色", "背景色"}) {
        EdLabel(Numbers, Name, Row);
        TPrefsColorButton* Button = NewColorButton(Numbers);
        EdGrid(Numbers)->addWidget(Button, Row, 1);
        // Row runs on from the loop before: 5 is the text colour and 6 the background.
        BindColorPath(Button, Row == 5 ? QStringLiteral("Leftbar.Color") : QStringLiteral("Leftbar.BkColor"), true);
        NumberParts.push_back(Button);
        ++Row;
    }
    BindCheckPath(NumbersVisible, QStringLiteral("Leftbar.Visible"), true);
    BindCheckPath(ZeroLead, QStringLiteral("Leftbar.ZeroLead"), true);
    // On writes 0 and off writes 1, so this one connection covers both buttons, as with the
    // ruler's range.
    connect(ByRow, &QRadioButton::toggled, this, [this](bool On) { PreviewPath(QStringLiteral("Leftbar.ShowNumberMode"), On ? 0 : 1); });
    Bind([this, ByRow, ByLine] {
        (ReadPropertyPath(EditorEx1, QStringLiteral("Leftbar.ShowNumberMode")).toInt() == 0 ? ByRow : ByLine)->setChecked(true);
    }, [this, ByRow] { PreviewPath(QStringLiteral("Leftbar.ShowNumberMode"), ByRow->isChecked() ? 0 : 1); });
    // Only the widgets collected in NumberParts follow the box; the labels beside the fields were
    // not added and keep their look.
    const auto NumbersEnable = [NumbersVisible, NumberParts] {
        for (QWidget* Part : NumberParts)
            Part->setEnabled(NumbersVisible->isChecked());
    };
    connect(NumbersVisible, &QCheckBox::toggled, this, NumbersEnable);
    Bind(NumbersEnable, [] {});

    QGroupBox* Standard = EdGroup(Columns.Right, "基準線");
    QCheckBox* StandardVisible = EdCheck(Standard, "表示", 0);
    ColorStandardLine = NewColorButton(Standard);
    EdGrid(Standard)->addWidget(ColorStandardLine, 0, 1);
    EdLabel(Standard, "位置", 1);
    EditStandardLine = new TPrefsNumberField(Standard, 20, 1000, EdText("基準線"));
    EdGrid(Standard)->addWidget(EditStandardLine, 1, 1);
    BindCheck(StandardVisible, Prefs.FStandardLineVisible);
    BindColor(ColorStandardLine, Prefs.FStandardLineColor);
    BindNumber(EditStandardLine, Prefs.FStandardLinePosition);
    // There is nothing to load here, since the binding to Prefs fills the button. On storing, the
    // colour also has to reach the editor settings, which hold it apart from
    // Prefs.FStandardLineColor.
    BindDirect([] {}, [this] { MainSettingsForm()->UserProp->SetVerticalLineColor(ColorStandardLine->Color()); });
    EditStandardLine->OnExit = [this] { StandardLineExit(); };
    // Refuses characters as they are typed: with 80 in the field, "80a" goes back to 80. An empty
    // text is let through, or the user could not clear the field to type a new number. SetPosition
    // runs OnChange again, but the text is a number by then, so it stops there.
    EditStandardLine->OnChange = [this] {
        int Value = 0;
        if (!EditStandardLine->TextValue(Value) && !EditStandardLine->Edit->text().isEmpty())
            EditStandardLine->SetPosition(EditStandardLine->Position());
    };

    QGroupBox* Active = EdGroup(Columns.Right, "アクティブエディタ");
    ColorEditorBorder = NewColorButton(Active);
    EdGrid(Active)->addWidget(ColorEditorBorder, 0, 0);
    BindColor(ColorEditorBorder, Prefs.FEditorBorder);
    Columns.Left->addStretch();
    Columns.Right->addStretch();
}

// Restores the stored position when the field is left with text that is no number or lies outside
// the range. Typing 10 and tabbing on brings back Prefs.FStandardLinePosition and shows the
// message in the dialog's panel.
void TPagesDlg::StandardLineExit() {
    // Left for an apply button, the value stays for the input check to refuse.
    if (FocusLeavesForApply())
        return;
    int Value = 0;
    // The limits come from the up-down, but the message below spells them out; a changed range
    // needs a changed text.
    if (!EditStandardLine->TextValue(Value) || Value < EditStandardLine->UpDown->Min() || Value > EditStandardLine->UpDown->Max()) {
        EditStandardLine->SetPosition(Prefs.FStandardLinePosition);
        PanelErrorMsg->setText(EdText("基準線は、20～1000バイトまでで設定してください。"));
    }
}

// Lays out one row of four columns: label, text colour, label, background colour. The pair is
// returned in that order, and callers rely on it when they unpack it. Nothing is bound here; a
// caller that forgets to bind gets buttons that are neither loaded nor saved.
std::pair<TPrefsColorButton*, TPrefsColorButton*> TPagesDlg::AddColorPair(QGroupBox* Group, int Row) {
    EdLabel(Group, "文字色", Row);
    TPrefsColorButton* Font = NewColorButton(Group);
    EdGrid(Group)->addWidget(Font, Row, 1);
    EdLabel(Group, "背景色", Row, 2);
    TPrefsColorButton* Back = NewColorButton(Group);
    EdGrid(Group)->addWidget(Back, Row, 3);
    return {Font, Back};
}

// Mixes three targets: Prefs variables, properties of the preview, and, for the hit and word
// colours, the editor settings themselves. The text and background buttons also act on the ruler
// and line number colours while CheckAllParts is ticked.
void TPagesDlg::BuildColorPage1(QWidget* Page) {
    const TEdColumns Columns = EdColumns(Page);
    QGroupBox* Colors = EdGroup(Columns.Left, "色設定");
    std::tie(ColorFont, ColorBack) = AddColorPair(Colors, 0);
    auto* HintFontLabel = new QLabel(EdText("ヒント文字"), Colors);
    auto* HintBackLabel = new QLabel(EdText("ヒント背景"), Colors);
    TPrefsColorButton* HintFont = NewColorButton(Colors);
    TPrefsColorButton* HintBack = NewColorButton(Colors);
    EdGrid(Colors)->addWidget(HintFontLabel, 1, 0);
    EdGrid(Colors)->addWidget(HintFont, 1, 1);
    EdGrid(Colors)->addWidget(HintBackLabel, 1, 2);
    EdGrid(Colors)->addWidget(HintBack, 1, 3);
    QCheckBox* ThemeHint = EdCheck(Colors, "テーマヒント", 2, 0, 2);
    CheckAllParts = EdCheck(Colors, "すべての部品", 2, 2, 2);
    // These bindings stay although the controls are hidden further down, so the stored hint values
    // are loaded and written back.
    BindColor(HintFont, Prefs.FHintFontColor);
    BindColor(HintBack, Prefs.FHintColor);
    BindCheck(ThemeHint, Prefs.FThemeHint);
    BindCheck(CheckAllParts, Prefs.FDialogComponentColor);
    // Works the other way round from the other enable functions: a ticked theme hint switches the
    // colours of one's own off.
    const auto HintEnable = [=] {
        for (QWidget* Part : {static_cast<QWidget*>(HintFontLabel), static_cast<QWidget*>(HintBackLabel),
                              static_cast<QWidget*>(HintFont), static_cast<QWidget*>(HintBack)})
            Part->setEnabled(!ThemeHint->isChecked());
    };
    connect(ThemeHint, &QCheckBox::toggled, this, HintEnable);
    Bind(HintEnable, [] {});
    // The theme hint controls are not used by this program.
    for (QWidget* Part : {static_cast<QWidget*>(HintFontLabel), static_cast<QWidget*>(HintBackLabel),
                          static_cast<QWidget*>(HintFont), static_cast<QWidget*>(HintBack), static_cast<QWidget*>(ThemeHint)})
        Part->hide();
    // The text colour lives in the editor's palette, so the palette is copied, changed in one role
    // and set again. With all parts ticked, the ruler and the line numbers take the same colour at
    // once.
    const auto ShowFontColor = [this] {
        QPalette Colors = EditorEx1->palette();
        Colors.setColor(QPalette::Text, ColorFont->Color());
        EditorEx1->setPalette(Colors);
        if (CheckAllParts->isChecked()) {
            PreviewPath(QStringLiteral("Ruler.Color"), ColorFont->Color());
            PreviewPath(QStringLiteral("Leftbar.Color"), ColorFont->Color());
        }
    };
    const auto ShowBackColor = [this] {
        EditorEx1->setProperty("Color", ColorBack->Color());
        if (CheckAllParts->isChecked()) {
            PreviewPath(QStringLiteral("Ruler.BkColor"), ColorBack->Color());
            PreviewPath(QStringLiteral("Leftbar.BkColor"), ColorBack->Color());
        }
    };
    ColorFont->OnColorChange = ShowFontColor;
    ColorBack->OnColorChange = ShowBackColor;
    // clicked is used because setChecked on load does not emit it: loading a ticked box must not
    // paint over the separate ruler and line number colours. Unticking changes nothing; the
    // colours given to the parts stay.
    connect(CheckAllParts, &QCheckBox::clicked, this, [=](bool On) {
        if (On) {
            ShowFontColor();
            ShowBackColor();
        }
    });
    // SetColor runs OnColorChange when the colour differs from the one shown, so loading can call
    // ShowFontColor and ShowBackColor, which write back the value just read.
    Bind([this] {
        ColorFont->SetColor(EditorEx1->palette().color(QPalette::Text));
        ColorBack->SetColor(EditorEx1->property("Color").value<QColor>());
    }, [this] {
        // Only the editor's own two colours are written here. The ruler and line number colours
        // have bindings on the display page.
        QPalette Colors = EditorEx1->palette();
        Colors.setColor(QPalette::Text, ColorFont->Color());
        EditorEx1->setPalette(Colors);
        EditorEx1->setProperty("Color", ColorBack->Color());
    });

    QGroupBox* Select = EdGroup(Columns.Left, "選択範囲");
    const auto [SelectFont, SelectBack] = AddColorPair(Select, 0);
    BindColorPath(SelectFont, QStringLiteral("View.Colors.Select.Color"), true);
    BindColorPath(SelectBack, QStringLiteral("View.Colors.Select.BkColor"), true);

    QGroupBox* Special1 = EdGroup(Columns.Left, "特殊文字1");
    int Row = 0;
    for (const char* Name : {"TAB", "全角スペース", "半角スペース"}) {
        static const char* const Marks[] = {"ExMarks.TabMark", "ExMarks.DBSpaceMark", "ExMarks.SpaceMark"};
        // Base path of the mark; the endings are added per control, so the first row binds
        // "ExMarks.TabMark.Visible" and "ExMarks.TabMark.Color".
        const QString Mark = QString::fromLatin1(Marks[Row]);
        BindCheckPath(EdCheck(Special1, Name, Row), Mark + QStringLiteral(".Visible"), true);
        TPrefsColorButton* Button = NewColorButton(Special1);
        EdGrid(Special1)->addWidget(Button, Row, 1);
        BindColorPath(Button, Mark + QStringLiteral(".Color"), true);
        ++Row;
    }

    QGroupBox* Special2 = EdGroup(Columns.Left, "特殊文字2");
    Row = 0;
    for (const char* Name : {"改行", "行折返", "EOF"}) {
        static const char* const Marks[] = {"Marks.RetMark", "Marks.WrapMark", "Marks.EofMark"};
        // These marks get a visibility box each but no colour of their own; the single button
        // below serves them together.
        BindCheckPath(EdCheck(Special2, Name, Row), QString::fromLatin1(Marks[Row]) + QStringLiteral(".Visible"), true);
        ++Row;
    }
    EdLabel(Special2, "表示色", 0, 1);
    TPrefsColorButton* MarkColor = NewColorButton(Special2);
    EdGrid(Special2)->addWidget(MarkColor, 0, 2);
    // One button stands for four marks and the wrap line colour. HideMark takes part although it
    // has no visibility box in this group.
    const auto WriteMarkColor = [this, MarkColor] {
        for (const char* Mark : {"Marks.EofMark", "Marks.RetMark", "Marks.WrapMark", "Marks.HideMark"})
            PreviewPath(QString::fromLatin1(Mark) + QStringLiteral(".Color"), MarkColor->Color());
        EditorEx1->setProperty("WrapColor", MarkColor->Color());
    };
    MarkColor->OnColorChange = WriteMarkColor;
    // Only the EOF mark's colour is read. Should the stored colours differ, the other marks take
    // on this one when the page is stored.
    Bind([this, MarkColor] { MarkColor->SetColor(ReadPropertyPath(EditorEx1, QStringLiteral("Marks.EofMark.Color")).value<QColor>()); },
         WriteMarkColor);

    QGroupBox* CaretRow = EdGroup(Columns.Right, "カーソル行");
    Row = 0;
    for (const char* Name : {"下線", "背景"}) {
        // Row 0 is the underline, Row 1 the background. The two marks lie under different parents,
        // which is why the whole path is chosen and not just its last part.
        const QString Mark = Row == 0 ? QStringLiteral("Marks.Underline") : QStringLiteral("ExMarks.CurrentLine");
        QCheckBox* Box = EdCheck(CaretRow, Name, Row);
        TPrefsColorButton* Button = NewColorButton(CaretRow);
        EdGrid(CaretRow)->addWidget(Button, Row, 1);
        BindCheckPath(Box, Mark + QStringLiteral(".Visible"), true);
        BindColorPath(Button, Mark + QStringLiteral(".Color"), true);
        connect(Box, &QCheckBox::toggled, Button, &QWidget::setEnabled);
        // Brings the button in line on load even when the box did not change and toggled stayed
        // silent.
        Bind([Box, Button] { Button->setEnabled(Box->isChecked()); }, [] {});
        ++Row;
    }

    QGroupBox* Found = EdGroup(Columns.Right, "検索文字列表示");
    TPrefsColorButton* FindMark = NewColorButton(Found);
    EdGrid(Found)->addWidget(FindMark, 0, 0);
    BindColorPath(FindMark, QStringLiteral("ExMarks.FindMark.Color"), true);
    BindCheck(EdCheck(Found, "強調表示", 0, 1), Prefs.FDrawHitColor);
    BindCheck(EdCheck(Found, "下線表示", 0, 2), Prefs.FDrawHitUnderLine);
    // Kept as members and bound further down through the Direct table, not here.
    std::tie(ColorHitFont, ColorHitBack) = AddColorPair(Found, 1);

    QGroupBox* WordMark = EdGroup(Columns.Right, "一時単語強調");
    const auto [WordFont, WordBack] = AddColorPair(WordMark, 0);
    // Hiding the group leaves its buttons working: they are in the Direct table, so their colours
    // still make the round trip.
    WordMark->hide();
    // Written into the preview and, after the preview went into the settings, directly: they win.
    const std::pair<TPrefsColorButton*, const char*> Direct[] = {{ColorHitFont, "ExMarks.Hit.Color"},
                                                                 {ColorHitBack, "ExMarks.Hit.BkColor"},
                                                                 {WordFont, "ExMarks.SyntaxWordMark.Color"},
                                                                 {WordBack, "ExMarks.SyntaxWordMark.BkColor"}};
    for (const auto& Entry : Direct) {
        // Button and path are copied out of the table because the lambdas run after this method
        // has ended, when the local array no longer exists.
        TPrefsColorButton* Button = Entry.first;
        const QString Path = QString::fromLatin1(Entry.second);
        // Loads from the editor settings, where the other path bindings of this page go through
        // the preview.
        BindDirect([Button, Path] { Button->SetColor(ReadPropertyPath(MainSettingsForm()->UserProp, Path).value<QColor>()); },
                   [this, Button, Path] {
                       PreviewPath(Path, Button->Color());
                       // The same colour goes to the settings as well as the preview, so the
                       // outcome does not depend on what the preview handed over.
                       WritePropertyPath(MainSettingsForm()->UserProp, Path, Button->Color());
                   });
    }

    QGroupBox* Spaces = EdGroup(Columns.Right, "スペース・タブの一時的強調");
    EdLabel(Spaces, "表示色", 0);
    TPrefsColorButton* SplColor = NewColorButton(Spaces);
    EdGrid(Spaces)->addWidget(SplColor, 0, 1);
    BindColor(SplColor, Prefs.FSplSpaceColor);
    CheckSplZenkaku = EdCheck(Spaces, "全角スペース", 1);
    CheckSplHankaku = EdCheck(Spaces, "半角スペース", 1, 1);
    CheckSplTab = EdCheck(Spaces, "TAB", 1, 2);
    Bind([this] {
        // Takes the sum of 4, 2 and 1 apart from the largest down. A stored 6 ticks the full-width
        // space and leaves 2, which ticks the half-width space and leaves 0, so TAB stays off.
        // This holds for 0 to 7, the values the store step can produce.
        int Rest = Prefs.FSplSpaceValue;
        CheckSplZenkaku->setChecked(Rest > 3);
        if (Rest > 3)
            Rest -= 4;
        CheckSplHankaku->setChecked(Rest > 1);
        if (Rest > 1)
            Rest -= 2;
        CheckSplTab->setChecked(Rest == 1);
    }, [this] {
        // The reverse of the load step: full-width space and TAB together give 4 + 1 = 5.
        Prefs.FSplSpaceValue = (CheckSplZenkaku->isChecked() ? 4 : 0) + (CheckSplHankaku->isChecked() ? 2 : 0) +
                               (CheckSplTab->isChecked() ? 1 : 0);
    });

    QGroupBox* Zero = EdGroup(Columns.Right, "数字0");
    BindCheck(EdCheck(Zero, "上線", 0), Prefs.FZeroTopLine);
    Columns.Left->addStretch();
    Columns.Right->addStretch();
}

// The tab of this page is hidden, yet the page has to be built: its bindings carry the stored
// values through a save.
void TPagesDlg::BuildColorPage2(QWidget* Page) {
    const TEdColumns Columns = EdColumns(Page);
    QGroupBox* Emphasis = EdGroup(Columns.Left, "一時的文字強調");
    int Row = 0;
    // Runs parallel to the names in the loop below. Pointers are kept so that each button is bound
    // to the variable itself and not to a copy of its number.
    int* const Values[] = {&Prefs.FZenkaku, &Prefs.FHankaku, &Prefs.FShiftCode, &Prefs.FShiftCodeBack, &Prefs.FPlatformDependent};
    for (const char* Name : {"全角文字", "半角カナ", "制御コード", "背景色", "機種依存文字"}) {
        EdLabel(Emphasis, Name, Row);
        TPrefsColorButton* Button = NewColorButton(Emphasis);
        EdGrid(Emphasis)->addWidget(Button, Row, 1);
        BindColor(Button, *Values[Row]);
        ++Row;
    }
    QGroupBox* ErrorRowGroup = EdGroup(Columns.Right, "エラー行の背景色");
    BindNamedCheck(EdCheck(ErrorRowGroup, "表示", 0), Prefs.ErrorRow, "ErrorRow");
    TPrefsColorButton* ErrorColor = NewColorButton(ErrorRowGroup);
    EdGrid(ErrorRowGroup)->addWidget(ErrorColor, 0, 1);
    Bind([ErrorColor] {
        // Without a settings form the named value is not read again, and the button shows what
        // Prefs holds. RegisterSettings comes first because the read goes through RegManager1.
        if (TQuilletSettingsParts* Host = MainSettingsForm()) {
            Host->RegisterSettings();
            ReadNamedPrefItem(*Host->RegManager1, "ErrorRowColor");
        }
        ErrorColor->SetColorNumber(Prefs.ErrorRowColor);
    }, [this, ErrorColor] {
        // Set before the write: WriteNamedPrefItem is given only a name and no value, so the
        // variable has to hold the new colour by then.
        Prefs.ErrorRowColor = ErrorColor->ColorNumber();
        SaveStep([] {
            TQuilletSettingsParts& Host = *MainSettingsForm();
            Host.RegisterSettings();
            WriteNamedPrefItem(*Host.RegManager1, "ErrorRowColor");
        });
    });
    QGroupBox* Zebra = EdGroup(Columns.Right, "ゼブラ色");
    TPrefsColorButton* ZebraColor = NewColorButton(Zebra);
    EdGrid(Zebra)->addWidget(ZebraColor, 0, 0);
    BindColor(ZebraColor, Prefs.FZebraColor);
    Columns.Left->addStretch();
    Columns.Right->addStretch();
}

// The wrap choice is not bound here. LoadWrapChoice fills the three buttons and the byte field,
// WrapChoiceClicked applies a choice to the preview, and SaveWrapMode stores it. The rules for
// line breaks in the right column go straight to the settings' wrap options.
void TPagesDlg::BuildWrapPage(QWidget* Page) {
    const TEdColumns Columns = EdColumns(Page);
    QGroupBox* Wrap = EdGroup(Columns.Left, "行折り返し");
    RadioWrapNone = EdRadio(Wrap, "無し", 0);
    RadioWrapWindow = EdRadio(Wrap, "画面右端", 1);
    RadioWrapBytes = EdRadio(Wrap, "指定", 2);
    EditWrapBytes = new TPrefsNumberField(Wrap, 20, 2000, EdText("行折り返し"));
    EdGrid(Wrap)->addWidget(EditWrapBytes, 2, 1);
    QCheckBox* WrapLine = EdCheck(Wrap, "行折返線表示", 3, 0, 2);
    BindCheck(WrapLine, Prefs.FWrap);
    // Shows the wrap line in the preview right away; the setting itself is stored through the
    // binding above.
    connect(WrapLine, &QCheckBox::toggled, this, [this](bool On) { EditorEx1->setProperty("WrapMode", On); });
    // clicked, not toggled: LoadWrapChoice sets the buttons by code, and that must not count as a
    // choice by the user.
    for (QRadioButton* Button : {RadioWrapNone, RadioWrapWindow, RadioWrapBytes})
        connect(Button, &QRadioButton::clicked, this, [this] { WrapChoiceClicked(); });
    // Follows the typing. "8" is below 20 and does nothing yet; "80" selects the byte button and
    // wraps the preview at 80. Text that is no number goes back to the last position, while an
    // empty field is left alone for the next digit.
    EditWrapBytes->OnChange = [this] {
        int Value = 0;
        if (!EditWrapBytes->TextValue(Value)) {
            if (!EditWrapBytes->Edit->text().isEmpty())
                EditWrapBytes->SetPosition(EditWrapBytes->Position());
            return;
        }
        // Loaded keeps the filling of the dialog from selecting the byte button, since SetPosition
        // runs this function too.
        if (Value >= 20 && Value <= 2000 && Loaded) {
            RadioWrapBytes->setChecked(true);
            // setChecked does not emit clicked, so the choice has to be applied by hand.
            WrapChoiceClicked();
        }
    };
    EditWrapBytes->OnExit = [this] { WrapBytesExit(); };

    GroupKinsoku = EdGroup(Columns.Right, "行折り返し禁則処理");
    EdLabel(GroupKinsoku, "ぶら下げ文字列", 0);
    EditFollowStr = EdEdit(GroupKinsoku, 0, 1);
    QCheckBox* FollowRet = EdCheck(GroupKinsoku, "改行をぶら下げ", 1, 0, 2);
    QCheckBox* FollowPunct = EdCheck(GroupKinsoku, "句読点のぶら下げ", 2);
    QLineEdit* PunctStr = EdEdit(GroupKinsoku, 2, 1);
    QCheckBox* Leading = EdCheck(GroupKinsoku, "追い出し処理", 3);
    QLineEdit* LeadStr = EdEdit(GroupKinsoku, 3, 1);
    QCheckBox* WordBreak = EdCheck(GroupKinsoku, "英文行折り返し", 4, 0, 2);
    // Fetches the options anew on each call, so the bindings hold no pointer to them between load
    // and store.
    const auto Options = [] { return MainSettingsForm()->UserProp->WrapOption(); };
    const std::pair<QCheckBox*, const char*> Checks[] = {{FollowRet, "FollowRetMark"}, {FollowPunct, "FollowPunctuation"},
                                                         {Leading, "Leading"}, {WordBreak, "WordBreak"}};
    // The check boxes are matched to properties by name at run time. A misspelt name still
    // compiles; the property would then read as an invalid value, which shows as unticked.
    for (const auto& Entry : Checks) {
        QCheckBox* Box = Entry.first;
        const char* Name = Entry.second;
        BindDirect([Box, Name, Options] { Box->setChecked(Options()->property(Name).toBool()); },
                   [Box, Name, Options] { Options()->setProperty(Name, Box->isChecked()); });
    }
    const std::pair<QLineEdit*, const char*> Texts[] = {{EditFollowStr, "FollowStr"}, {PunctStr, "PunctuationStr"}, {LeadStr, "LeadStr"}};
    for (const auto& Entry : Texts) {
        QLineEdit* Edit = Entry.first;
        const char* Name = Entry.second;
        // The property holds the text as bytes in code page 932 and the edit holds Unicode, so it
        // is converted in both directions.
        BindDirect([Edit, Name, Options] { Edit->setText(cp932::ToUnicode(Options()->property(Name).toByteArray().toStdString())); },
                   [Edit, Name, Options] { Options()->setProperty(Name, QByteArray::fromStdString(InputToSJIS(Edit->text()))); });
    }
    Columns.Left->addStretch();
    Columns.Right->addStretch();
}

// Picks the button from two facts: whether the preview wraps at all, and, if so, whether
// Prefs.FAutoWrap asks for the window's edge. With wrapping off, FAutoWrap is not looked at. Runs
// again after a font change by the user.
void TPagesDlg::LoadWrapChoice() {
    const bool Wraps = EditorEx1->WordWrap();
    if (Wraps && Prefs.FAutoWrap) {
        RadioWrapWindow->setChecked(true);
        EditorEx1->SetAutoWrapMode(true);
    } else if (Wraps) {
        RadioWrapBytes->setChecked(true);
        // The fixed width comes from Prefs.FShiteiByte, because the settings' own wrap byte is
        // 2000 after a save with the window's edge chosen.
        PreviewPath(QStringLiteral("WrapOption.WrapByte"), Prefs.FShiteiByte);
    } else {
        RadioWrapNone->setChecked(true);
    }
    FLoadedWrapBytes = Prefs.FShiteiByte;
    // The stored width is shown whichever button is on, so it is there when the user turns to it.
    EditWrapBytes->SetPosition(Prefs.FShiteiByte);
    // Hanging and pushing characters has a meaning only where lines wrap, so the group is greyed
    // for no wrapping.
    GroupKinsoku->setEnabled(!RadioWrapNone->isChecked());
}

// Applies the chosen button to the preview alone; Prefs and the editor settings change in
// SaveWrapMode.
void TPagesDlg::WrapChoiceClicked() {
    if (RadioWrapNone->isChecked()) {
        EditorEx1->SetAutoWrapMode(false);
        EditorEx1->SetWordWrap(false);
    } else if (RadioWrapWindow->isChecked()) {
        EditorEx1->SetWordWrap(true);
        EditorEx1->SetAutoWrapMode(true);
    } else {
        EditorEx1->SetAutoWrapMode(false);
        // The position is used, not the text, so a half-typed number outside the range does not
        // reach the preview. The width is set before wrapping is switched on, so it wraps at the
        // right width from the start.
        PreviewPath(QStringLiteral("WrapOption.WrapByte"), EditWrapBytes->Position());
        EditorEx1->SetWordWrap(true);
    }
    GroupKinsoku->setEnabled(!RadioWrapNone->isChecked());
}

// The byte field's counterpart to StandardLineExit. Typing 5 and leaving the field puts
// Prefs.FShiteiByte back and shows the message.
void TPagesDlg::WrapBytesExit() {
    // Left for an apply button, the value stays for the input check to refuse.
    if (FocusLeavesForApply())
        return;
    int Value = 0;
    // The limits 20 and 2000 are also written in the field's constructor call, in its OnChange and
    // in the message below; they must be changed in step.
    if (!EditWrapBytes->TextValue(Value) || Value < 20 || Value > 2000) {
        EditWrapBytes->SetPosition(Prefs.FShiteiByte);
        PanelErrorMsg->setText(EdText("行折り返しは、20～2000バイトまでで設定してください。"));
    }
}

// Stores the wrap choice in the editor settings and in Prefs, which have to agree: LoadWrapChoice
// reads the wrapping from one and the kind of wrapping from the other.
void TPagesDlg::SaveWrapMode() {
    TMorvaEditorExProp* Props = MainSettingsForm()->UserProp;
    if (RadioWrapNone->isChecked()) {
        Props->SetWordWrap(false);
        Prefs.FAutoWrap = false;
    } else if (RadioWrapWindow->isChecked()) {
        Prefs.FAutoWrap = true;
        Props->SetWordWrap(true);
        // The window's edge stores the largest width as the wrap byte but leaves Prefs.FShiteiByte
        // alone. With 80 stored there, the field shows 80 again at the next load, not 2000.
        Props->WrapOption()->SetWrapByte(2000);
    } else {
        // A fixed width goes to three places: the settings, the stored choice in Prefs and the
        // value used at run time.
        const int Bytes = EditWrapBytes->Position();
        Prefs.FAutoWrap = false;
        Props->SetWordWrap(true);
        Props->WrapOption()->SetWrapByte(Bytes);
        Prefs.FShiteiByte = Bytes;
        RunTimeWrapByte = Bytes;
    }
}

void TPagesDlg::BuildActionPage1(QWidget* Page) {
    const TEdColumns Columns = EdColumns(Page);
    QGroupBox* Undo = EdGroup(Columns.Left, "やり直しの回数");
    ComboUndoMax = EdList(Undo, {"64", "128", "256", "512", "1024", "4096", "10000"}, 0, 0);
    // A stored count that is not in the list, such as 300, selects nothing. The store step then
    // skips the assignment, so 300 is kept until the user picks an entry.
    Bind([this] { ComboUndoMax->setCurrentIndex(EdNumberEntry(ComboUndoMax, Prefs.FUndoMax)); }, [this] {
        if (ComboUndoMax->currentIndex() >= 0)
            Prefs.FUndoMax = ComboUndoMax->currentText().toInt();
    });

    QGroupBox* Details = EdGroup(Columns.Left, "エディタ詳細");
    BindCheckPath(EdCheck(Details, "フリーカーソル", 0), QStringLiteral("Caret.FreeCaret"), false);
    QCheckBox* KeepCaret = EdCheck(Details, "カーソル位置の復元", 0, 1);
    KeepCaret->hide();
    BindCheckPath(KeepCaret, QStringLiteral("Caret.KeepCaret"), false);
    // The caret position is always restored.
    Bind([this, KeepCaret] {
        // Overrides whatever was stored: the preview and the hidden box are both set, so the
        // binding above stores true as well.
        PreviewPath(QStringLiteral("Caret.KeepCaret"), true);
        KeepCaret->setChecked(true);
    }, [] {});
    CheckAutoIndent = EdCheck(Details, "自動インデント", 1);
    BindCheckPath(CheckAutoIndent, QStringLiteral("Caret.AutoIndent"), false);
    QCheckBox* UnIndent = EdCheck(Details, "BSアンインデント", 1, 1);
    UnIndent->setToolTip(EdText("一回のBSで行頭の半全空白・タブ文字を削除します。"));
    BindCheckPath(UnIndent, QStringLiteral("Caret.BackSpaceUnIndent"), false);
    BindCheckPath(EdCheck(Details, "行末以降にも移動", 2), QStringLiteral("Caret.FreeRow"), false);
    CheckPrevSpaceIndent = EdCheck(Details, "遡ってインデントを探す", 2, 1);
    BindCheckPath(CheckPrevSpaceIndent, QStringLiteral("Caret.PrevSpaceIndent"), false);
    QCheckBox* NoNextLine = EdCheck(Details, "行末<->行頭移動禁止", 3);
    // The box forbids what the property allows, so both directions negate: NextLine true shows as
    // unticked, and ticking writes false.
    Bind([this, NoNextLine] { NoNextLine->setChecked(!ReadPropertyPath(EditorEx1, QStringLiteral("Caret.NextLine")).toBool()); },
         [this, NoNextLine] { PreviewPath(QStringLiteral("Caret.NextLine"), !NoNextLine->isChecked()); });
    BindCheckPath(EdCheck(Details, "ロックスクロール", 3, 1), QStringLiteral("Caret.LockScroll"), false);
    CheckCopyIndent = EdCheck(Details, "前行のインデントを複写", 4);
    BindCheck(CheckCopyIndent, Prefs.FCopyIndent);
    CheckSelMove = EdCheck(Details, "ドラッグ＆ドロップ編集", 4, 1);
    BindCheckPath(CheckSelMove, QStringLiteral("Caret.SelMove"), false);
    CheckSmartIndent = EdCheck(Details, "C言語系インデント", 5);
    BindCheck(CheckSmartIndent, Prefs.FSmartIndent);
    BindCheck(EdCheck(Details, "コピー後選択範囲をクリア", 5, 1), Prefs.FAfterCopyClear);
    CheckSoftTab = EdCheck(Details, "タブ入力時スペース変換", 6, 0, 2);
    BindCheckPath(CheckSoftTab, QStringLiteral("Caret.SoftTab"), false);
    Bind([this] {
        // Starts from the stored value and clears the click flag, so that an untouched dialog can
        // be told from one where the user changed the box.
        PendingTabIndent = ReadPropertyPath(EditorEx1, QStringLiteral("Caret.TabIndent")).toBool();
        FSoftTabClicked = false;
    }, [] {});
    // Converting tabs to spaces and indenting with tabs are treated as opposites: ticking sets the
    // pending tab indent to false. It is only remembered here, not written to the preview.
    connect(CheckSoftTab, &QCheckBox::clicked, this, [this](bool On) {
        PendingTabIndent = !On;
        FSoftTabClicked = true;
    });
    // Bound to clicked so that loading a box does not tick or clear the three dependent ones.
    connect(CheckAutoIndent, &QCheckBox::clicked, this, [this] { AutoIndentClicked(); });
    QGroupBox* DragTime = EdGroup(Columns.Left, "ドラッグ開始時間");
    std::vector<QRadioButton*> DragButtons;
    int Row = 0;
    // Row counts columns here, as the buttons stand side by side in grid row 0. The button order
    // has to match the numbers 0 to 3 bound below.
    for (const char* Name : {"  100 ms", "  300 ms", "  700 ms", "  なし"})
        DragButtons.push_back(EdRadio(DragTime, Name, 0, Row++));
    BindRadios(DragButtons, {0, 1, 2, 3}, Prefs.FUSerDragTime);
    connect(CheckSelMove, &QCheckBox::toggled, DragTime, &QWidget::setEnabled);

    QGroupBox* Home = EdGroup(Columns.Right, "'HOME'キーの動作");
    QRadioButton* HomeAlways = EdRadio(Home, "常に行頭", 0);
    QRadioButton* HomeSmart = EdRadio(Home, "文字開始位置<->行頭", 0, 1);
    // A flag with two buttons: loading picks one of them, and storing asks only HomeSmart, because
    // the other is off whenever this one is on.
    Bind([=] { (Prefs.FSmartHome ? HomeSmart : HomeAlways)->setChecked(true); },
         [=] { Prefs.FSmartHome = HomeSmart->isChecked(); });

    QGroupBox* TabWidth = EdGroup(Columns.Right, "タブの幅");
    EditTabWidth = new TPrefsNumberField(TabWidth, 2, 8, EdText("タブの幅"));
    EdGrid(TabWidth)->addWidget(EditTabWidth, 0, 0);
    BindNumberPath(EditTabWidth, QStringLiteral("Caret.TabSpaceCount"), false);

    QGroupBox* Double = EdGroup(Columns.Right, "エディタのダブルクリック動作");
    QCheckBox* KidoBrowser = EdCheck(Double, "URLならブラウザ起動", 0, 0, 3);
    BindCheck(KidoBrowser, Prefs.FKidoBrowser);
    EdLabel(Double, "使用ブラウザ", 1);
    QLineEdit* BrowserPath = EdEdit(Double, 1, 1);
    TSpTBXMorvaButton* BrowserButton = NewButton(Double, QStringLiteral("..."));
    EdGrid(Double)->addWidget(BrowserButton, 1, 2);
    EdGrid(Double)->setColumnStretch(1, 1);
    BrowserButton->setFixedWidth(28);
    BindText(BrowserPath, Prefs.FDblClickBrowser);
    connect(BrowserButton, &QPushButton::clicked, this, [this, BrowserPath] {
        if (!ChooseProgram)
            return;
        const QString Chosen = ChooseProgram(BrowserPath->text(), EdText(kPrefsProgramFilter), EdText(kPrefsProgramsFolder));
        // An empty result means that nothing was chosen; the path already entered is kept.
        if (!Chosen.isEmpty())
            BrowserPath->setText(Chosen);
    });
    // Path and picker are of use only when a double click may start the browser. The typed path is
    // not cleared when the box goes off.
    const auto BrowserEnable = [=] {
        BrowserPath->setEnabled(KidoBrowser->isChecked());
        BrowserButton->setEnabled(KidoBrowser->isChecked());
    };
    connect(KidoBrowser, &QCheckBox::toggled, this, BrowserEnable);
    Bind(BrowserEnable, [] {});
    BindCheck(EdCheck(Double, "メールアドレスならメーラー起動", 2, 0, 3), Prefs.FKidoMailer);
    QLineEdit* MailerPath = EdEdit(Double, 3, 1);
    // The path has no visible field, but its binding still loads and stores it, so the setting is
    // not lost.
    MailerPath->hide();
    BindText(MailerPath, Prefs.FDblClickMailer);
    BindCheck(EdCheck(Double, "単語選択", 4, 0, 3), Prefs.FWordSelect);

    QGroupBox* Manual = EdGroup(Columns.Right, "手動インデント");
    EdLabel(Manual, "'Space'キーのIndent動作", 0);
    QRadioButton* SpaceTab = EdRadio(Manual, "半角スペースをタブの幅数", 1);
    QRadioButton* SpaceOne = EdRadio(Manual, "半角スペース1個", 1, 1);
    BindRadios({SpaceTab, SpaceOne}, {0, 1}, Prefs.FSpaceIndentCol);
    BindCheck(EdCheck(Manual, "複数行選択時は空行除く", 2, 0, 2), Prefs.FNoIndentEmptyRow);

    QGroupBox* Triple = EdGroup(Columns.Right, "エディタのトリプルクリック動作");
    std::vector<QRadioButton*> TripleButtons;
    Row = 0;
    for (const char* Name : {"行選択", "なにもしない", "行文字列選択"})
        TripleButtons.push_back(EdRadio(Triple, Name, 0, Row++));
    BindRadios(TripleButtons, {0, 1, 2}, Prefs.FTripleClickEvent);
    Columns.Left->addStretch();
    Columns.Right->addStretch();
}

// Runs on the user's click and lets the three dependent boxes follow completely: switching
// automatic indent on ticks and enables them, switching it off clears and greys them.
// UpdateEditorDependencies changes only the enabled state, so stored ticks survive there.
void TPagesDlg::AutoIndentClicked() {
    const bool On = CheckAutoIndent->isChecked();
    for (QCheckBox* Box : {CheckPrevSpaceIndent, CheckCopyIndent, CheckSmartIndent}) {
        Box->setChecked(On);
        Box->setEnabled(On);
    }
}

// The scroll bar boxes depend on each other: a fixed thumb rules out the limit on horizontal
// scrolling. The load step and SumFixedClicked both keep to this rule, so a change to one needs
// the same change in the other.
void TPagesDlg::BuildActionPage2(QWidget* Page) {
    const TEdColumns Columns = EdColumns(Page);
    QGroupBox* Bars = EdGroup(Columns.Left, "スクロールバー");
    CheckSumFixed = EdCheck(Bars, "サム幅の固定", 0);
    CheckHScrollMax = EdCheck(Bars, "文字列以降は横スクロールしない", 1);
    QCheckBox* ScrollEOF = EdCheck(Bars, "EOF以降も縦にスクロール", 2);
    BindCheck(ScrollEOF, Prefs.FScrollEOF);
    Bind([this] {
        CheckSumFixed->setChecked(EditorEx1->ScrollbarSumOption() == TEditor::mvFixSize);
        // Remembered because a fixed thumb clears the box below; SumFixedClicked takes the value
        // from here when the thumb is made automatic again.
        FLoadedHScrollMax = MainSettingsForm()->UserProp->bHScrollMax;
        CheckHScrollMax->setChecked(FLoadedHScrollMax);
        CheckHScrollMax->setEnabled(!CheckSumFixed->isChecked());
        if (CheckSumFixed->isChecked())
            CheckHScrollMax->setChecked(false);
    }, [this] {
        EditorEx1->SetScrollbarSumOption(CheckSumFixed->isChecked() ? TEditor::mvFixSize : TEditor::mvAutoSize);
    });
    // Stored straight into the editor settings, the same place the load step took it from. With a
    // fixed thumb the box is off, so false is stored.
    BindDirect([] {}, [this] { MainSettingsForm()->UserProp->bHScrollMax = CheckHScrollMax->isChecked(); });
    connect(CheckSumFixed, &QCheckBox::clicked, this, [this] { SumFixedClicked(); });
    // toggled is right here: the preview has to follow when the box is cleared by code as well as
    // by the user.
    connect(CheckHScrollMax, &QCheckBox::toggled, this, [this](bool On) { EditorEx1->SetHScrollMax(On); });

    QGroupBox* Speed = EdGroup(Columns.Left, "速度");
    EdLabel(Speed, "開始マージン(行)", 0);
    auto* RowMargin = new TPrefsNumberField(Speed, 0, 10, EdText("開始マージン(行)"));
    EdGrid(Speed)->addWidget(RowMargin, 0, 1);
    BindNumber(RowMargin, Prefs.FRowMargin);
    EdLabel(Speed, "PageUp/Down", 1);
    QComboBox* PageRange = EdList(Speed, {"0.5", "1", "1.5", "2"}, 1);
    // The setting counts half pages from 1, one more than the list index: "0.5" is 1 and "2" is 4.
    // The plain and the accelerated range are kept equal.
    connect(PageRange, &QComboBox::activated, this, [this](int Index) {
        PreviewPath(QStringLiteral("Speed.PageVerticalRange"), Index + 1);
        PreviewPath(QStringLiteral("Speed.PageVerticalRangeAc"), Index + 1);
    });
    // A stored 0 gives index -1 and an empty selection; the store step sees this and leaves both
    // properties as they are.
    Bind([this, PageRange] { PageRange->setCurrentIndex(ReadPropertyPath(EditorEx1, QStringLiteral("Speed.PageVerticalRange")).toInt() - 1); },
         [this, PageRange] {
             if (PageRange->currentIndex() < 0)
                 return;
             PreviewPath(QStringLiteral("Speed.PageVerticalRange"), PageRange->currentIndex() + 1);
             PreviewPath(QStringLiteral("Speed.PageVerticalRangeAc"), PageRange->currentIndex() + 1);
         });
    EdLabel(Speed, "速度", 2);
    auto* CaretSpeed = new TPrefsNumberField(Speed, 1, 4, EdText("速度"));
    EdGrid(Speed)->addWidget(CaretSpeed, 2, 1);
    BindNumberPath(CaretSpeed, QStringLiteral("Speed.CaretVerticalAc"), true);

    QGroupBox* Wheel = EdGroup(Columns.Left, "マウスホイールの縦スクロール");
    QRadioButton* WheelSystem = EdRadio(Wheel, "OSの設定", 0);
    QRadioButton* WheelLines = EdRadio(Wheel, "行単位", 1);
    QRadioButton* WheelPages = EdRadio(Wheel, "ページ単位", 2);
    auto* WheelCount = new TPrefsNumberField(Wheel, 1, 10, EdText("行単位"));
    EdGrid(Wheel)->addWidget(WheelCount, 1, 1);
    QComboBox* WheelPage = EdList(Wheel, {"0.5", "1", "1.5", "2"}, 2);
    BindRadios({WheelSystem, WheelLines, WheelPages}, {0, 1, 2}, Prefs.FMouseWheelScroll);
    BindNumber(WheelCount, Prefs.FMouseWheelGyo);
    BindIndex(WheelPage, Prefs.FMouseWheelPage);
    // Each number belongs to one button: the line count to the line button, the page list to the
    // page button. With the system setting chosen, both are greyed.
    const auto WheelEnable = [=] {
        WheelCount->setEnabled(WheelLines->isChecked());
        WheelPage->setEnabled(WheelPages->isChecked());
    };
    // A switch changes two buttons, so this may run twice. It only reads the current state, so the
    // last run leaves the right result.
    for (QRadioButton* Button : {WheelSystem, WheelLines, WheelPages})
        connect(Button, &QRadioButton::toggled, this, WheelEnable);
    Bind(WheelEnable, [] {});

    QGroupBox* Ime = EdGroup(Columns.Right, "IMEの設定");
    std::vector<QRadioButton*> ImeButtons;
    int Row = 0;
    for (const char* Name : {"何もしない", "IME ON", "IME OFF"})
        ImeButtons.push_back(EdRadio(Ime, Name, 0, Row++));
    BindRadios(ImeButtons, {0, 1, 2}, Prefs.FFocusedIME);
    BindCheck(EdCheck(Ime, "IME再変換を使う", 1, 0, 3), Prefs.FSaiHenkan);

    QGroupBox* Quote = EdGroup(Columns.Right, "引用符付きペースト");
    EdLabel(Quote, "引用符", 0);
    BindText(EdEdit(Quote, 0, 1), Prefs.FInyohu);
    QCheckBox* QuoteBreak = EdCheck(Quote, "指定バイトで改行", 1, 0, 2);
    BindCheck(QuoteBreak, Prefs.FInyoCRLF);
    EdLabel(Quote, "バイト数", 2);
    auto* QuoteBytes = new TPrefsNumberField(Quote, 50, 250, EdText("バイト数"));
    EdGrid(Quote)->addWidget(QuoteBytes, 2, 1);
    BindNumber(QuoteBytes, Prefs.FInyoByte);
    connect(QuoteBreak, &QCheckBox::toggled, QuoteBytes, &QWidget::setEnabled);
    Bind([=] { QuoteBytes->setEnabled(QuoteBreak->isChecked()); }, [] {});
    Columns.Left->addStretch();
    Columns.Right->addStretch();
}

// Fixing the thumb clears and greys the horizontal limit. Releasing it brings back the value
// loaded with the dialog: if that was on, the box is ticked again. Changing the box emits toggled,
// which carries the new limit to the preview.
void TPagesDlg::SumFixedClicked() {
    const bool Fixed = CheckSumFixed->isChecked();
    EditorEx1->SetScrollbarSumOption(Fixed ? TEditor::mvFixSize : TEditor::mvAutoSize);
    if (Fixed)
        CheckHScrollMax->setChecked(false);
    else
        CheckHScrollMax->setChecked(FLoadedHScrollMax);
    CheckHScrollMax->setEnabled(!Fixed);
}

void TPagesDlg::BuildFilePage(QWidget* Page) {
    const TEdColumns Columns = EdColumns(Page);
    QGroupBox* Read = EdGroup(Columns.Left, "読込オプション");
    EdLabel(Read, "デフォルト強調ファイル", 0);
    auto* Schemes = new QComboBox(Read);
    Schemes->addItems(BuiltInSchemeNames());
    EdGrid(Read)->addWidget(Schemes, 0, 1);
    // What is stored is the position in the list, not the name, so the order of BuiltInSchemeNames
    // decides which scheme a stored number means.
    BindIndex(Schemes, FDefParser);
    BindCheck(EdCheck(Read, "Null文字を無視して読み込む", 1, 0, 2), Prefs.FReadNullChange);
    BindNamedCheck(EdCheck(Read, "同じファイルを開く時動作選択", 2, 0, 2), Prefs.FSameFileDialog, "FSameFileDialog");
    BindCheck(EdCheck(Read, "ユニコード文字があるかチェック", 3, 0, 2), Prefs.FCheckUnicode);

    QGroupBox* Size = EdGroup(Columns.Left, "ファイルサイズ");
    BindNumber(EdNumberBefore(Size, 1, 100, "MB以上は折返OFF", 0), Prefs.FMaxWrapSize);
    EditMaxReadSize = EdNumberBefore(Size, 1, 100, "MB以上は警告", 1);
    // This limit lives in the editor settings and not in Prefs, unlike the wrap limit in the row
    // above.
    BindDirect([this] { EditMaxReadSize->SetPosition(MainSettingsForm()->UserProp->MaxReadSize); },
               [this] { MainSettingsForm()->UserProp->MaxReadSize = EditMaxReadSize->Position(); });

    QGroupBox* Encoding = EdGroup(Columns.Left, "文字コード");
    EdLabel(Encoding, "デフォルト", 0);
    auto* OpenEncoding = new QComboBox(Encoding);
    FillEncodingList(*OpenEncoding, true);
    EdGrid(Encoding)->addWidget(OpenEncoding, 0, 1);
    // Encodings are stored by name. A name that the list does not hold selects nothing, and the
    // store step then keeps the old name.
    Bind([OpenEncoding] { OpenEncoding->setCurrentIndex(EdNameEntry(OpenEncoding, Prefs.FOpenDefMoji)); }, [OpenEncoding] {
        if (OpenEncoding->currentIndex() >= 0)
            Prefs.FOpenDefMoji = cp932::FromUnicode(OpenEncoding->currentText());
    });
    BindNamedCheck(EdCheck(Encoding, "曖昧な時画面で選択", 1, 0, 2), Prefs.FWorryCheck, "FWorryCheck");
    BindCheck(EdCheck(Encoding, "UTF7を自動判別", 2, 0, 2), Prefs.FAutoUTF7);

    // Two small groups side by side.
    const TEdColumns Pair = EdColumnsRow(Columns.Left);
    QGroupBox* Drop = EdGroup(Pair.Left, "ドロップファイル数");
    BindNumber(EdNumberBefore(Drop, 3, 999, "ファイル以上は警告", 0), Prefs.FDropFileCount);

    QGroupBox* Memory = EdGroup(Pair.Right, "前回編集時の環境再現");
    BindCheck(EdCheck(Memory, "しおり", 0), Prefs.FSaveShiori);
    BindCheck(EdCheck(Memory, "カーソル位置", 0, 1), Prefs.FSaveRowCol);

    QGroupBox* Defaults = EdGroup(Columns.Right, "デフォルト設定");
    EdLabel(Defaults, "文字コード", 0);
    auto* SaveEncoding = new QComboBox(Defaults);
    FillEncodingList(*SaveEncoding);
    EdGrid(Defaults)->addWidget(SaveEncoding, 0, 1);
    EdLabel(Defaults, "改行コード", 1);
    auto* LineEnd = new QComboBox(Defaults);
    FillLineEndList(*LineEnd);
    EdGrid(Defaults)->addWidget(LineEnd, 1, 1);
    // Both lists exchange a name in the same way, so one loop binds them. Box and Value are
    // pointers copied into the lambdas; the pairs themselves are gone after the loop, while the
    // widgets and Prefs variables they point to remain.
    for (const auto& Entry : {std::pair<QComboBox*, std::string*>{SaveEncoding, &Prefs.FDefaultMoji}, {LineEnd, &Prefs.FDefaultCr}}) {
        QComboBox* Box = Entry.first;
        std::string* Value = Entry.second;
        Bind([Box, Value] { Box->setCurrentIndex(EdNameEntry(Box, *Value)); }, [Box, Value] {
            if (Box->currentIndex() >= 0)
                *Value = cp932::FromUnicode(Box->currentText());
        });
    }

    QGroupBox* Save = EdGroup(Columns.Right, "保存オプション");
    CheckBoolExt = EdCheck(Save, "デフォルト拡張子を有効", 0);
    EditExtension = EdEdit(Save, 0, 1);
    BindCheck(CheckBoolExt, Prefs.FBoolExtention);
    BindText(EditExtension, Prefs.FStrExtention);
    connect(CheckBoolExt, &QCheckBox::toggled, EditExtension, &QWidget::setEnabled);
    Bind([this] { EditExtension->setEnabled(CheckBoolExt->isChecked()); }, [] {});
    BindCheck(EdCheck(Save, "タブインデントをスペース変換", 1, 0, 2), Prefs.FTabSP);
    QCheckBox* DelEndTab = EdCheck(Save, "行末のタブスペース削除", 2, 0, 2);
    DelEndTab->hide();
    // The hidden box reads and writes a variable outside Prefs and so passes its value through a
    // save.
    Bind([DelEndTab] { DelEndTab->setChecked(DeleteTrailingBlanksOnSave); },
         [DelEndTab] { DeleteTrailingBlanksOnSave = DelEndTab->isChecked(); });

    QGroupBox* Name = EdGroup(Columns.Right, "デフォルトファイル名");
    QRadioButton* NameFixed = EdRadio(Name, "固定", 0);
    QRadioButton* NameFirstLine = EdRadio(Name, "1行目文字列", 0, 1);
    QRadioButton* NameObject = EdRadio(Name, "オブジェクト名", 0, 2);
    NameObject->hide();
    // Only the two visible buttons are bound. NameObject is left out, so no number stands for it.
    BindRadios({NameFixed, NameFirstLine}, {0, 1}, Prefs.FFileInt);
    BindText(EdEdit(Name, 0, 3), Prefs.FSaveName);
    EdGrid(Name)->setColumnStretch(3, 1);

    QGroupBox* Backup = EdGroup(Columns.Right, "保存時バックアップ");
    CheckBackup = EdCheck(Backup, "バックアップの作成", 0, 0, 3);
    CheckBackupExtBak = EdCheck(Backup, "拡張子を変えない", 1, 0);
    CheckBackupDate = EdCheck(Backup, "ファイル名に日付時刻を追加", 1, 1, 2);
    EdLabel(Backup, "バックアップディレクトリ", 2);
    EditBackupDir = EdEdit(Backup, 2, 1);
    BtnBackupDir = NewButton(Backup, QStringLiteral("..."));
    EdGrid(Backup)->addWidget(BtnBackupDir, 2, 2);
    EdGrid(Backup)->setColumnStretch(1, 1);
    BtnBackupDir->setFixedWidth(28);
    CheckRecycle = EdCheck(Backup, "ゴミ箱に入れる", 3, 0, 3);
    BindCheck(CheckBackup, Prefs.FBackUpFile);
    BindCheck(CheckBackupExtBak, Prefs.FBackupExtBak);
    BindCheck(CheckBackupDate, Prefs.FBackupDateTimeName);
    BindCheck(CheckRecycle, Prefs.FBackUpRecycleBin);
    // Kept even when no backup is made, so that the folder is still there when the box is ticked
    // again.
    Bind([this] { EditBackupDir->setText(Prefs.FBackupDir); }, [this] { Prefs.FBackupDir = EditBackupDir->text(); });
    connect(BtnBackupDir, &QPushButton::clicked, this, [this] {
        if (!ChooseFolder)
            return;
        const QString Chosen = ChooseFolder(BackupFolderTitle(), EditBackupDir->text());
        if (!Chosen.isEmpty())
            EditBackupDir->setText(Chosen);
    });
    // All backup details hang on the first box. The casts are needed because the list mixes check
    // boxes, an edit and a button, and its elements must share one type.
    const auto BackupEnable = [this] {
        for (QWidget* Part : {static_cast<QWidget*>(CheckBackupExtBak), static_cast<QWidget*>(CheckBackupDate),
                              static_cast<QWidget*>(EditBackupDir), static_cast<QWidget*>(BtnBackupDir),
                              static_cast<QWidget*>(CheckRecycle)})
            Part->setEnabled(CheckBackup->isChecked());
    };
    connect(CheckBackup, &QCheckBox::toggled, this, BackupEnable);
    Bind(BackupEnable, [] {});

    QGroupBox* NewFile = EdGroup(Columns.Right, "新規ファイル");
    EdLabel(NewFile, "ファイル名", 0);
    EditFirstName = EdEdit(NewFile, 0, 1);
    BindText(EditFirstName, Prefs.FFirstName);
    BindCheck(EdCheck(NewFile, "連番付加", 0, 2), Prefs.FIncFileNo);
    EdGrid(NewFile)->setColumnStretch(1, 1);
    Columns.Left->addStretch();
    Columns.Right->addStretch();
}

// The Grep boxes need care here: using the separate tool excludes the other two options.
// GrepToolClicked, the click handler of CheckGrepDup and the load step each uphold a part of this
// rule.
void TPagesDlg::BuildSearchPage(QWidget* Page) {
    const TEdColumns Columns = EdColumns(Page);
    QGroupBox* Find = EdGroup(Columns.Left, "検索設定");
    BindCheck(EdCheck(Find, "該当なしの時メッセージを表示", 0), FindErrorDialogEnabled);
    BindCheck(EdCheck(Find, "検索該当行を中央に表示する", 1), Prefs.FSearchRowAjustCenter);
    QCheckBox* Share = EdCheck(Find, "各画面で検索条件の共有", 2);
    Share->setObjectName(QStringLiteral("CheckShareSearch"));
    QCheckBox* ShareNew = EdCheck(Find, "検索後のファイルも検索共有", 3);
    BindCheck(Share, Prefs.FShareSearch);
    BindCheck(ShareNew, Prefs.FShareSearchNewEditor);
    connect(Share, &QCheckBox::toggled, ShareNew, &QWidget::setEnabled);
    // Sharing with files opened later has a meaning only when sharing is on at all; its tick is
    // kept while it is greyed.
    Bind([=] { ShareNew->setEnabled(Share->isChecked()); }, [] {});

    QGroupBox* Replace = EdGroup(Columns.Left, "置換文字列初期値");
    BindRadios({EdRadio(Replace, "空白", 0), EdRadio(Replace, "直近の履歴で補完", 0, 1)}, {0, 1}, Prefs.FDefFirstReplaceString);

    // Builds the same four choices for the search and the Grep group. The buttons come back in row
    // order, which the callers match with the numbers 0 to 3.
    const auto FindStart = [](QGroupBox* Group) {
        std::vector<QRadioButton*> Buttons;
        int Row = 0;
        for (const char* Name : {"なし", "選択文字", "選択文字->カーソル位置の単語", "選択文字->カーソル付近の単語"})
            Buttons.push_back(EdRadio(Group, Name, Row++));
        return Buttons;
    };
    QGroupBox* FindText = EdGroup(Columns.Left, "検索文字列初期値");
    BindRadios(FindStart(FindText), {0, 1, 2, 3}, Prefs.FDefFirstFindString);
    // FindStart has filled rows 0 to 3, so this group goes on at row 4; a fifth choice there would
    // collide with this label.
    EdLabel(FindText, "空白の時、直近の履歴で補完", 4);
    BindRadios({EdRadio(FindText, "しない", 5), EdRadio(FindText, "補完", 5, 1)}, {0, 1}, Prefs.FSetHistory);
    BindCheck(EdCheck(FindText, "文字列選択状態にする", 6), Prefs.FSearchComboSelect);

    QGroupBox* ReplaceSet = EdGroup(Columns.Right, "置換設定");
    BindCheck(EdCheck(ReplaceSet, "置換確認ダイアログの位置を固定", 0), Prefs.FFixReplaceDialog);

    QGroupBox* Grep = EdGroup(Columns.Right, "このファイルをGrep");
    CheckGrepClose = EdCheck(Grep, "画面を都度閉じる", 0);
    CheckGrepDup = EdCheck(Grep, "重複行を除いて表示する", 1);
    CheckGrepUseTool = EdCheck(Grep, "MorvaSiftを使用する", 2);
    BindCheck(CheckGrepClose, Prefs.FGrepClose);
    // The box says "without duplicates" and the variable says the opposite, hence the negation
    // both ways: FGrepDup true shows as unticked.
    Bind([this] { CheckGrepDup->setChecked(!Prefs.FGrepDup); }, [this] { Prefs.FGrepDup = !CheckGrepDup->isChecked(); });
    BindCheck(CheckGrepUseTool, Prefs.FFileGrepUseGrep);
    connect(CheckGrepUseTool, &QCheckBox::clicked, this, [this] { GrepToolClicked(); });
    // The other half of the exclusion in GrepToolClicked: leaving out duplicates clears the tool
    // and greys it, and unticking makes it available again without ticking it.
    connect(CheckGrepDup, &QCheckBox::clicked, this, [this] {
        if (CheckGrepDup->isChecked())
            CheckGrepUseTool->setChecked(false);
        CheckGrepUseTool->setEnabled(!CheckGrepDup->isChecked());
    });
    // Sets only the enabled states from the loaded ticks; no tick is changed, so loading does not
    // alter a setting.
    Bind([this] {
        CheckGrepUseTool->setEnabled(!CheckGrepDup->isChecked());
        CheckGrepDup->setEnabled(!CheckGrepUseTool->isChecked());
        CheckGrepClose->setEnabled(!CheckGrepUseTool->isChecked());
    }, [] {});

    QGroupBox* GrepFont = EdGroup(Columns.Right, "MorvaSiftフォントサイズ");
    const std::initializer_list<const char*> Sizes = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};
    EdLabel(GrepFont, "グリッド", 0);
    ComboGridFont = EdList(GrepFont, Sizes, 0);
    EdLabel(GrepFont, "プレビュー", 0, 2);
    ComboPreviewFont = EdList(GrepFont, Sizes, 0, 3);
    for (const auto& Entry : {std::pair<QComboBox*, int*>{ComboGridFont, &GrepGridFontSize}, {ComboPreviewFont, &GrepPreviewFontSize}}) {
        QComboBox* Box = Entry.first;
        int* Value = Entry.second;
        Bind([Box, Value] {
            // The sizes live in variables outside Prefs, so they are loaded before the entry is
            // looked up. Both boxes do this, so neither depends on the other.
            LoadGrepFontSizes();
            Box->setCurrentIndex(EdNumberEntry(Box, *Value));
        }, [this, Box, Value] {
            // A size that is not in the list leaves the box empty; the variable then keeps its
            // value and this box triggers no save.
            if (Box->currentIndex() < 0)
                return;
            *Value = Box->currentText().toInt();
            SaveStep([] { SaveGrepFontSizes(); });
        });
    }

    QGroupBox* GrepFind = EdGroup(Columns.Right, "Grep検索文字列初期値");
    BindRadios(FindStart(GrepFind), {0, 1, 2, 3}, Prefs.FDefGrepFindString);

    QGroupBox* Range = EdGroup(Columns.Right, "正規表現検索範囲");
    EdLabel(Range, "行数", 0);
    ComboRegExpRange = EdList(Range, {"3", "5", "10", "30", "100"}, 0);
    Bind([this] {
        // A stored number that is not offered falls back to entry 1, "5": a stored 7 shows as 5
        // and is stored as 5. Something is therefore selected after loading, and the store step
        // can convert the text without a test.
        const int Entry = EdNumberEntry(ComboRegExpRange, Prefs.FRegExpRange);
        ComboRegExpRange->setCurrentIndex(Entry >= 0 ? Entry : 1);
    }, [this] { Prefs.FRegExpRange = ComboRegExpRange->currentText().toInt(); });
    Columns.Left->addStretch();
    Columns.Right->addStretch();
}

// Turning the tool on clears and greys both other Grep options; turning it off enables them again
// but does not bring back their former ticks.
void TPagesDlg::GrepToolClicked() {
    const bool On = CheckGrepUseTool->isChecked();
    for (QCheckBox* Box : {CheckGrepDup, CheckGrepClose}) {
        if (On)
            Box->setChecked(false);
        Box->setEnabled(!On);
    }
}

// Adjusts the enabled state alone and leaves the ticks as loaded, which is what sets it apart from
// AutoIndentClicked.
void TPagesDlg::UpdateEditorDependencies() {
    for (QCheckBox* Box : {CheckPrevSpaceIndent, CheckCopyIndent, CheckSmartIndent})
        Box->setEnabled(CheckAutoIndent->isChecked());
}

// The face the preview draws with: a face of another system is drawn with the one that stands in for it.
QString TPagesDlg::PreviewFace() const { return QFontInfo(SubstituteFont(EditorEx1->font())).family(); }

// Refills the size list for the preview's current face and selects the preview's size in it.
// Called on load and after the user has chosen another face.
void TPagesDlg::FillFontSizes() {
    auto* Sizes = static_cast<TMorvaSpTBXFontSizeComboBox*>(ComboFontSize);
    // The face has to be set before the list is filled, because the sizes offered are those of
    // that face.
    Sizes->SetFontName(PreviewFace());
    Sizes->FillFontSizes();
    // The selection made below replaces the text in the box, so nothing typed is left waiting.
    FFontSizeTyped = false;
    const int Entry = Sizes->findText(QString::number(EditorEx1->font().pointSize()));
    // A size that the list lacks shows the first entry. The preview's font is not touched, since
    // setCurrentIndex does not emit textActivated.
    Sizes->setCurrentIndex(Entry >= 0 ? Entry : 0);
}

// Brings the stored settings into the preview editor and fills it with a sample. Path bindings
// read their values from this editor, so it must hold the settings before they are loaded. Without
// a settings form it stays as it is.
void TPagesDlg::LoadPreview() {
    TQuilletSettingsParts* Host = MainSettingsForm();
    if (!Host)
        return;
    Host->UserProp->AssignTo(EditorEx1);
    // Comes after AssignTo, so that the preview ends up without a popup menu whatever was
    // assigned.
    EditorEx1->SetPopupMenu(nullptr);
    std::string Sample = "\x90\xdd\x92\xe8 \x81\x40\x8a\x6d\x94\x46                      "
                         "\x8d\x73\x90\xdc\x82\xe8\x95\xd4\x82\xb5\x82\xb7\x82\xe9\x82\xcc\x82\xa9\x82\xc8\r\n"
                         "abcdefg --\x83\x52\x83\x81\x83\x93\x83\x67\r\n/* \x83\x52\x83\x81\x83\x93\x83\x67 */\r\n";
    if (TFountainLoader* Loader = CurrentFountainLoader())
        if (TSQLFountain3* Scheme = Loader->GetSQLFountain()) {
            EditorEx1->SetFountain(Scheme);
            // The lists may be empty, so each is tested before its first word is taken. The words
            // are added to show the scheme's own colours in the sample.
            if (Scheme->ReserveWordList()->Count() > 0)
                Sample += Scheme->ReserveWordList()->Strings(0) + "\r\n";
            if (Scheme->ConstantWordList()->Count() > 0)
                Sample += Scheme->ConstantWordList()->Strings(0);
        }
    // Set last, when the sample has its scheme words and the scheme is already in place.
    EditorEx1->Lines()->SetText(Sample);
}
