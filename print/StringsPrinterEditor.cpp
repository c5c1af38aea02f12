/*
 * Shows the print settings as a dialog that edits a working copy of a TStringsPrinter, so the
 * caller's settings change only when an entry point at the end copies them back. The constructor
 * builds the controls and then fills them from the copy; from then on the controls' signals write
 * user edits straight into it. The page range is the exception: it is read from its fields when
 * Print, Preview or Save is clicked. FFilling is raised while code fills the controls, so that
 * their signals do not write back. The printer choice and page setup act on the QPrinter itself,
 * which the copy shares with the caller.
 */
#include "print/StringsPrinterEditor.h"

#include "platform/Cp932.h"
#include "encoding/InputText.h"
#include "base/messages/MessageBoxes.h"
#include "platform/PrintServer.h"
#include "print/PageSetupDialog.h"
#include "print/StringsPrinter.h"
#include "print/StringsPrinterInfo.h"
#include "print/StringsPrinterPreview.h"
#include "base/filedialogs/UnitDialog.h"
#include "base/system/ProgramFiles.h"
#include "print/WinSpinEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Replaceable hook for running the page setup dialog; the default blocks in exec(), and a
// substitute can answer without a user.
std::function<int(QDialog&)> TFormStringsPrinterEditor::RunSetupDialog = [](QDialog& Dialog) { return Dialog.exec(); };
// The same kind of hook for this dialog. The entry points compare its result with
// QDialog::Accepted, so a replacement must return a dialog code.
std::function<int(TFormStringsPrinterEditor&)> TFormStringsPrinterEditor::Run = [](TFormStringsPrinterEditor& Dialog) {
    return Dialog.exec();
};

// The case of the letter counts: the text offers %m and %d as plain numbers and %M and %D with a
// leading zero, so March reads 3 or 03.
QString PrintKeywordHelpText() {
    return QStringLiteral("Header, Footer に利用出来るキーワードは以下の通りです。\r\n\r\n%p  ページ番号\r\n%P  "
                          "総ページ数\r\n%f  ファイル名パス付き\r\n%F  ファイル名パス無し\r\n%y  年\r\n%m  月\r\n%d  "
                          "日\r\n%M  月(前0)\r\n%D  日(前0)\r\n%t  時間");
}

namespace {

// The range is set here, before a caller can connect anything to the field, so setting the limits
// cannot reach the printer settings. Parent owns the field.
TWinSpinEdit* NewSpin(QWidget* Parent, qint64 Min, qint64 Max) {
    auto* edit = new TWinSpinEdit(Parent);
    edit->SetRange(Min, Max);
    return edit;
}

// A page drawn upright or lying, for the orientation label.
QPixmap OrientationPixmap(bool Landscape) {
    const QSize size = Landscape ? QSize(32, 24) : QSize(24, 32);
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // The outline of a one pixel pen reaches one pixel beyond the rectangle's width and height.
    // Taking 1 off keeps the right and bottom edges inside: 24 by 32 is drawn as 23 by 31 and
    // covers pixels 0 to 23 and 0 to 31.
    painter.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
    // Text lines every 4 pixels with a margin around them. Upright (height 32) they fall at y = 5,
    // 9, 13, 17, 21 and 25; lying (height 24) at 5, 9, 13 and 17.
    for (int y = 5; y < size.height() - 4; y += 4)
        painter.drawLine(4, y, size.width() - 5, y);
    return pixmap;
}

} // namespace

// Lines is kept as a pointer, not copied, so it must outlive the dialog. Null means there is no
// document: the settings can be edited and saved, but nothing is printed or previewed.
TFormStringsPrinterEditor::TFormStringsPrinterEditor(QWidget* Owner, const TStringsPrinter& Source, const TStrings* Lines)
    : QDialog(Owner), FPrinter(new TStringsPrinter(this)), FLines(Lines) {
    // This is the source's own QPrinter, not a copy. A printer, PDF output or page setup chosen in
    // the dialog therefore takes effect on it at once, and cancelling the dialog does not undo it.
    FPrinter->SetPrinter(Source.Printer());
    FPrinter->Clock = Source.Clock;
    FPrinter->ChoosePdfFile = Source.ChoosePdfFile;
    FPrinter->Assign(Source);
    // The font colour is not one of the published properties, so it is carried over beside Assign,
    // here and again when the entry points copy the settings back.
    FPrinter->SetFontColor(Source.FontColor());
    setWindowTitle(QFileInfo(GetProgramFileName()).completeBaseName() + QStringLiteral("印刷設定"));
    // The controls must exist before they are filled. BuildControls checks no radio button itself,
    // because the connected slots reach controls that are created further down, such as the action
    // buttons.
    BuildControls();
    FillFromPrinter();
    resize(582, 324);
}

TFormStringsPrinterEditor::~TFormStringsPrinterEditor() = default;

void TFormStringsPrinterEditor::BuildControls() {
    auto* grid = new QGridLayout(this);

    // Printer
    auto* printerBox = new QGroupBox(this);
    auto* printerGrid = new QGridLayout(printerBox);
    PrinterNameLabel = new QLabel(this);
    PaperLabel = new QLabel(this);
    OrientationLabel = new QLabel(this);
    OrientationPicture = new QLabel(this);
    PrinterSetupButton = new QPushButton(QStringLiteral("プリンター設定"), this);
    printerGrid->addWidget(new QLabel(QStringLiteral("プリンター名"), this), 0, 0);
    printerGrid->addWidget(PrinterNameLabel, 0, 1, 1, 2);
    printerGrid->addWidget(new QLabel(QStringLiteral("用紙サイズ"), this), 1, 0);
    printerGrid->addWidget(PaperLabel, 1, 1, 1, 2);
    printerGrid->addWidget(new QLabel(QStringLiteral("用紙方向"), this), 2, 0);
    printerGrid->addWidget(OrientationLabel, 2, 1);
    printerGrid->addWidget(OrientationPicture, 2, 2);
    printerGrid->addWidget(PrinterSetupButton, 3, 0, 1, 3);
    PrinterChoice = new QComboBox(this);
    // The probe tells which printers can be chosen and whether PDF output can be offered beside
    // them.
    const TPrintTargets targets = PrintTargetsProbe();
    PrinterChoice->addItems(targets.Printers);
    if (targets.Pdf)
        PrinterChoice->addItem(PdfWriterName(), true); // told apart from a queue of any name by its data
    // With one entry or none there is nothing to choose, so the list is hidden. A PDF entry counts
    // too: one printer plus PDF makes two and shows it.
    PrinterChoice->setVisible(PrinterChoice->count() > 1);
    printerGrid->addWidget(PrinterChoice, 4, 0, 1, 3);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so
    // ReadPrinterLabels can move the list to the current printer without starting another switch.
    connect(PrinterChoice, &QComboBox::activated, this, [this](int Index) { ChoosePrinter(Index); });
    printerGrid->setRowStretch(5, 1);
    connect(PrinterSetupButton, &QPushButton::clicked, this, [this] { PrinterSetupClicked(); });
    grid->addWidget(printerBox, 0, 0, 3, 1);

    // Font and copies
    auto* fontRow = new QHBoxLayout;
    FontNameCombo = new QComboBox(this);
    // On Windows, family names that begin with @ are the variants for vertical writing, so they
    // are left out of the list.
    for (const QString& family : QFontDatabase::families())
        if (!family.startsWith(u'@'))
            FontNameCombo->addItem(family);
    FontSizeCombo = new QComboBox(this);
    // The list offers 6 to 30 points, but other sizes can be typed.
    FontSizeCombo->setEditable(true);
    for (int size = 6; size <= 30; ++size)
        FontSizeCombo->addItem(QString::number(size));
    // The number of copies is not a printer setting. It starts at 1 for each dialog and is handed
    // to Print in PrintClicked.
    CopiesEdit = NewSpin(this, 1, 20);
    CopiesEdit->SetValue(1);
    fontRow->addWidget(new QLabel(QStringLiteral("印字フォント"), this));
    fontRow->addWidget(FontNameCombo, 1);
    fontRow->addWidget(new QLabel(QStringLiteral("サイズ"), this));
    fontRow->addWidget(FontSizeCombo);
    fontRow->addWidget(new QLabel(QStringLiteral("部数"), this));
    fontRow->addWidget(CopiesEdit);
    grid->addLayout(fontRow, 0, 1, 1, 2);
    connect(FontNameCombo, &QComboBox::currentTextChanged, this, [this](const QString& Name) {
        if (FFilling)
            return;
        // The font is taken, changed in one respect and set again, so that a new family keeps the
        // size and style; the size handler below does the same for the family.
        QFont font = FPrinter->Font();
        font.setFamily(Name);
        FPrinter->SetFont(font);
    });
    connect(FontSizeCombo, &QComboBox::currentTextChanged, this, [this](const QString& Text) {
        if (FFilling)
            return;
        bool number = false;
        const int size = Text.toInt(&number);
        QFont font = FPrinter->Font();
        // Text that is not a positive whole number gives 9 points. This happens while typing too:
        // an emptied field, "0" and "12.5" all set 9 until a valid size stands there.
        font.setPointSize(number && size > 0 ? size : 9);
        FPrinter->SetFont(font);
    });

    // Print mode, page range, line numbers, columns
    auto* modeBox = new QGroupBox(QStringLiteral("印刷モード"), this);
    auto* modeLayout = new QVBoxLayout(modeBox);
    const QString modeNames[3] = {QStringLiteral("白黒"), QStringLiteral("白黒強調あり"), QStringLiteral("カラー強調あり")};
    // pmThreeColor has no button of its own; FillFromPrinter shows it under the third one.
    const TStringsPrinter::TStringsPrinterPrintMode modes[3] = {TStringsPrinter::pmBW, TStringsPrinter::pmBWFontStyle,
                                                                TStringsPrinter::pmColorToken};
    for (int i = 0; i < 3; ++i) {
        ModeButtons[i] = new QRadioButton(modeNames[i], modeBox);
        modeLayout->addWidget(ModeButtons[i]);
        // toggled also fires for the button being switched off, so On picks the one switched on.
        // The mode is captured by value because the array is gone once BuildControls returns.
        connect(ModeButtons[i], &QRadioButton::toggled, this, [this, mode = modes[i]](bool On) {
            if (On && !FFilling)
                FPrinter->SetPrintMode(mode);
            // This runs even while filling, because the colour buttons are enabled according to
            // the print mode.
            UpdateRangeControls();
        });
    }
    grid->addWidget(modeBox, 1, 1);

    auto* rangeBox = new QGroupBox(QStringLiteral("印刷ページ "), this);
    auto* rangeGrid = new QGridLayout(rangeBox);
    RangeAll = new QRadioButton(QStringLiteral("すべて"), rangeBox);
    RangeLimited = new QRadioButton(QStringLiteral("指定範囲"), rangeBox);
    StartPageEdit = NewSpin(rangeBox, 1, 32768);
    LastPageEdit = NewSpin(rangeBox, 1, 32768);
    rangeGrid->addWidget(RangeAll, 0, 0, 1, 3);
    rangeGrid->addWidget(RangeLimited, 1, 0, 1, 3);
    rangeGrid->addWidget(StartPageEdit, 2, 0);
    rangeGrid->addWidget(new QLabel(QStringLiteral("-"), rangeBox), 2, 1);
    rangeGrid->addWidget(LastPageEdit, 2, 2);
    grid->addWidget(rangeBox, 1, 2);
    // The start page of a limited range also becomes the first page number: typing 5 sets
    // FirstPageNumber to 5, and going back to the whole document sets it to 1. An empty or
    // non-numeric field leaves the last number in place. The range itself is not stored here but
    // in TakePageRange.
    const auto rangeChanged = [this] {
        if (FFilling)
            return;
        if (RangeLimited->isChecked()) {
            FPrinter->SetRangeOption(TStringsPrinter::roLimited);
            bool number = false;
            const int start = StartPageEdit->text().toInt(&number);
            if (number)
                FPrinter->SetFirstPageNumber(start);
        } else {
            FPrinter->SetRangeOption(TStringsPrinter::roWhole);
            FPrinter->SetFirstPageNumber(1);
        }
        UpdateRangeControls();
    };
    // The two range buttons exclude each other, so RangeAll toggles whichever of them is chosen
    // and one connection is enough. By then RangeLimited already has its new state.
    connect(RangeAll, &QRadioButton::toggled, this, rangeChanged);
    connect(StartPageEdit, &QLineEdit::textChanged, this, rangeChanged);
    // The last page has no setting to follow it while typing; its text only decides whether the
    // action buttons are enabled.
    connect(LastPageEdit, &QLineEdit::textChanged, this, [this] { UpdateRangeControls(); });

    auto* layoutBox = new QGroupBox(this);
    auto* layoutGrid = new QGridLayout(layoutBox);
    LineNumberCheck = new QCheckBox(QStringLiteral("行番号印刷"), layoutBox);
    connect(LineNumberCheck, &QCheckBox::toggled, this, [this](bool On) {
        if (!FFilling)
            FPrinter->SetLineNumber(On);
    });
    layoutGrid->addWidget(LineNumberCheck, 0, 0, 1, 4);
    layoutGrid->addWidget(new QLabel(QStringLiteral("段組"), layoutBox), 1, 0);
    for (int i = 0; i < 3; ++i) {
        ColumnButtons[i] = new QRadioButton(QString::number(i + 1), layoutBox);
        layoutGrid->addWidget(ColumnButtons[i], 1, i + 1);
        // The index is captured by value, since the loop variable does not outlive the loop.
        // Button 0 stands for one column, button 2 for three.
        connect(ColumnButtons[i], &QRadioButton::toggled, this, [this, i](bool On) {
            if (On && !FFilling)
                FPrinter->SetColumnCount(i + 1);
        });
    }
    // Makes a captioned field for millimetres and binds it to its setter. The limits 0 to 100 are
    // those to which the margin setters clamp.
    const auto mmField = [&](const QString& Caption, int Row, int Column, const TNumberSetter& Setter) {
        TWinSpinEdit* edit = NewSpin(layoutBox, 0, 100);
        layoutGrid->addWidget(new QLabel(Caption, layoutBox), Row, Column);
        layoutGrid->addWidget(edit, Row, Column + 1);
        BindNumber(edit, Setter);
        return edit;
    };
    MarginLineEdit = mmField(QStringLiteral("行間"), 2, 0, [](TStringsPrinter& P, int V) { P.SetMarginLine(V); });
    // The order left, right, top, bottom is relied on by FillFromPrinter, which fills the fields
    // by index.
    MarginEdits[0] = mmField(QStringLiteral("左マージン"), 3, 0, [](TStringsPrinter& P, int V) { P.SetMarginLeft(V); });
    MarginEdits[1] = mmField(QStringLiteral("右マージン"), 3, 2, [](TStringsPrinter& P, int V) { P.SetMarginRight(V); });
    MarginEdits[2] = mmField(QStringLiteral("上マージン"), 4, 0, [](TStringsPrinter& P, int V) { P.SetMarginTop(V); });
    MarginEdits[3] = mmField(QStringLiteral("下マージン"), 4, 2, [](TStringsPrinter& P, int V) { P.SetMarginBottom(V); });
    grid->addWidget(layoutBox, 2, 1, 1, 2);

    // Header and footer
    auto* bandBox = new QGroupBox(this);
    auto* bandGrid = new QGridLayout(bandBox);
    HeaderAlignCombo = new QComboBox(bandBox);
    HeaderAlignCombo->addItems({QStringLiteral("なし"), QStringLiteral("左寄せ"), QStringLiteral("中央"), QStringLiteral("右寄せ")});
    FooterAlignCombo = new QComboBox(bandBox);
    FooterAlignCombo->addItems({QStringLiteral("無し"), QStringLiteral("左寄せ"), QStringLiteral("中央"), QStringLiteral("右寄せ")});
    HeaderEdit = new QLineEdit(bandBox);
    FooterEdit = new QLineEdit(bandBox);
    HelpButton = new QPushButton(QStringLiteral("?"), bandBox);
    HelpButton->setFixedWidth(28);
    bandGrid->addWidget(new QLabel(QStringLiteral("ヘッダ位置"), bandBox), 0, 0);
    bandGrid->addWidget(HeaderAlignCombo, 0, 1);
    bandGrid->addWidget(new QLabel(QStringLiteral("ヘッダ文字列"), bandBox), 0, 2);
    bandGrid->addWidget(HeaderEdit, 0, 3);
    bandGrid->addWidget(HelpButton, 0, 4, 2, 1);
    bandGrid->addWidget(new QLabel(QStringLiteral("フッタ位置"), bandBox), 1, 0);
    bandGrid->addWidget(FooterAlignCombo, 1, 1);
    bandGrid->addWidget(new QLabel(QStringLiteral("フッタ文字列"), bandBox), 1, 2);
    bandGrid->addWidget(FooterEdit, 1, 3);
    grid->addWidget(bandBox, 3, 0, 1, 3);
    // The index is cast straight to the enum, so the items must stay in the order haNone, haLeft,
    // haCenter, haRight. The footer list follows the same rule.
    connect(HeaderAlignCombo, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (!FFilling)
            FPrinter->SetHeaderAlign(static_cast<TStringsPrinter::TStringsPrinterHeaderAlign>(Index));
    });
    connect(FooterAlignCombo, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (!FFilling)
            FPrinter->SetFooterAlign(static_cast<TStringsPrinter::TStringsPrinterHeaderAlign>(Index));
    });
    // The settings hold Shift-JIS bytes while the field holds Unicode, so the text is converted on
    // each change; FillFromPrinter converts the other way.
    connect(HeaderEdit, &QLineEdit::textChanged, this, [this](const QString& Text) {
        if (!FFilling)
            FPrinter->SetHeader(QByteArray::fromStdString(InputToSJIS(Text)));
    });
    connect(FooterEdit, &QLineEdit::textChanged, this, [this](const QString& Text) {
        if (!FFilling)
            FPrinter->SetFooter(QByteArray::fromStdString(InputToSJIS(Text)));
    });
    connect(HelpButton, &QPushButton::clicked, this, [this] {
        QMessageBox::information(this, windowTitle(), PrintKeywordHelpText());
    });

    // Actions
    auto* actions = new QHBoxLayout;
    PrintButton = new QPushButton(QStringLiteral("印刷実行(&P)"), this);
    PreviewButton = new QPushButton(QStringLiteral("ﾌﾟﾚﾋﾞｭｰ (&R)"), this);
    SaveButton = new QPushButton(QStringLiteral("設定保存(&S)"), this);
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    actions->addStretch();
    for (QPushButton* button : {PrintButton, PreviewButton, SaveButton, CancelButton})
        actions->addWidget(button);
    grid->addLayout(actions, 4, 0, 1, 3);
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintClicked(); });
    connect(PreviewButton, &QPushButton::clicked, this, [this] { PreviewClicked(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveClicked(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // The panel that is never shown.
    HiddenPanel = new QWidget(this);
    // These controls stay connected although they are hidden, so setting one of them from code
    // outside filling changes the working copy as a user's edit would.
    HiddenPanel->hide();
    StartLineEdit = NewSpin(HiddenPanel, 1, 32767);
    LastLineEdit = NewSpin(HiddenPanel, 1, 32767);
    FirstLineNumberEdit = NewSpin(HiddenPanel, 1, 32767);
    FirstPageNumberEdit = NewSpin(HiddenPanel, 1, 32767);
    ColumnSpaceEdit = NewSpin(HiddenPanel, 0, 100);
    WordBreakCheck = new QCheckBox(HiddenPanel);
    PageOptionCombo = new QComboBox(HiddenPanel);
    // The item order must match the enum, because the index is cast to it below; the same goes for
    // the line range list.
    PageOptionCombo->addItems({QStringLiteral("poBoth"), QStringLiteral("poOdd"), QStringLiteral("poEven")});
    LineRangeCombo = new QComboBox(HiddenPanel);
    LineRangeCombo->addItems({QStringLiteral("roWhole"), QStringLiteral("roLimited")});
    const auto hiddenInt = [this](TWinSpinEdit* Edit, const TNumberSetter& Setter) { BindNumber(Edit, Setter); };
    hiddenInt(StartLineEdit, [](TStringsPrinter& P, int V) { P.SetStartLine(V); });
    hiddenInt(LastLineEdit, [](TStringsPrinter& P, int V) { P.SetLastLine(V); });
    hiddenInt(FirstLineNumberEdit, [](TStringsPrinter& P, int V) { P.SetFirstLineNumber(V); });
    hiddenInt(FirstPageNumberEdit, [](TStringsPrinter& P, int V) { P.SetFirstPageNumber(V); });
    hiddenInt(ColumnSpaceEdit, [](TStringsPrinter& P, int V) { P.SetColumnSpace(V); });
    // Setting the text fires FirstLineNumberEdit's own binding, which stores the number. While
    // filling the step is skipped, so a stored first line number that differs from the start line
    // is kept.
    connect(StartLineEdit, &QLineEdit::textChanged, this, [this] {
        if (!FFilling)
            FirstLineNumberEdit->setText(StartLineEdit->text()); // the first printed number is the start line
    });
    connect(WordBreakCheck, &QCheckBox::toggled, this, [this](bool On) {
        if (!FFilling)
            FPrinter->SetWordBreak(On);
    });
    connect(PageOptionCombo, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (!FFilling)
            FPrinter->SetPageOption(static_cast<TStringsPrinter::TStringsPrinterPageOption>(Index));
    });
    connect(LineRangeCombo, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (!FFilling)
            FPrinter->SetLineRangeOption(static_cast<TStringsPrinter::TStringsPrinterRangeOption>(Index));
    });
    // Each colour button gets a getter and setter pair, in the order font, background, header. The
    // click handler takes its pair by copy because this table is local.
    const struct {
        std::function<QColor(const TStringsPrinter&)> Get;
        std::function<void(TStringsPrinter&, const QColor&)> Set;
    } colours[3] = {{[](const TStringsPrinter& P) { return P.FontColor(); },
                     [](TStringsPrinter& P, const QColor& C) { P.SetFontColor(C); }},
                    {[](const TStringsPrinter& P) { return P.BkColor(); },
                     [](TStringsPrinter& P, const QColor& C) { P.SetBkColor(C); }},
                    {[](const TStringsPrinter& P) { return P.HeaderColor(); },
                     [](TStringsPrinter& P, const QColor& C) { P.SetHeaderColor(C); }}};
    for (int i = 0; i < 3; ++i) {
        ColourButtons[i] = new QPushButton(HiddenPanel);
        connect(ColourButtons[i], &QPushButton::clicked, this, [this, colour = colours[i]] {
            const QColor chosen = QColorDialog::getColor(colour.Get(*FPrinter), this);
            // A cancelled colour dialog returns an invalid colour, and the old one then stays.
            if (chosen.isValid())
                colour.Set(*FPrinter, chosen);
        });
    }
}

// Writes a field's number into the working copy at each change of the text, so typing 12 stores 1
// and then 12. Text that is not a whole number leaves the last value in place. The setter is
// copied into the handler, as the caller's function object may be a temporary.
void TFormStringsPrinterEditor::BindNumber(TWinSpinEdit* Edit, const TNumberSetter& Setter) {
    connect(Edit, &QLineEdit::textChanged, this, [this, Setter](const QString& Text) {
        bool number = false;
        const int value = Text.toInt(&number);
        if (number && !FFilling)
            Setter(*FPrinter, value);
    });
}

void TFormStringsPrinterEditor::FillFromPrinter() {
    // Without this flag, each control set below would write to the copy while later ones still
    // wait to be read from it; setting the start line, for example, would overwrite the first line
    // number.
    FFilling = true;
    const TStringsPrinter& p = *FPrinter;
    // A stored font this system lacks is still the one shown (and kept), not the list's first.
    if (FontNameCombo->findText(p.Font().family(), Qt::MatchFixedString) < 0)
        FontNameCombo->insertItem(0, p.Font().family());
    // MatchFixedString compares the whole name without regard to case, so a family stored in
    // another case is still found. The lookup cannot fail now, since a missing name was just
    // inserted.
    FontNameCombo->setCurrentIndex(FontNameCombo->findText(p.Font().family(), Qt::MatchFixedString));
    FontSizeCombo->setCurrentText(QString::number(p.Font().pointSize()));
    // Both pmColorToken and pmThreeColor select the third button. As the flag blocks the write, a
    // stored pmThreeColor survives until the user picks another mode.
    const int mode = p.PrintMode() == TStringsPrinter::pmBW ? 0 : (p.PrintMode() == TStringsPrinter::pmBWFontStyle ? 1 : 2);
    ModeButtons[mode]->setChecked(true);
    (p.RangeOption() == TStringsPrinter::roLimited ? RangeLimited : RangeAll)->setChecked(true);
    StartPageEdit->SetValue(p.StartPage());
    LastPageEdit->SetValue(p.LastPage());
    LineNumberCheck->setChecked(p.LineNumber());
    // SetColumnCount keeps the count between 1 and 3, so the index stays between 0 and 2.
    ColumnButtons[p.ColumnCount() - 1]->setChecked(true);
    MarginLineEdit->SetValue(p.MarginLine());
    MarginEdits[0]->SetValue(p.MarginLeft());
    MarginEdits[1]->SetValue(p.MarginRight());
    MarginEdits[2]->SetValue(p.MarginTop());
    MarginEdits[3]->SetValue(p.MarginBottom());
    HeaderAlignCombo->setCurrentIndex(p.HeaderAlign());
    FooterAlignCombo->setCurrentIndex(p.FooterAlign());
    HeaderEdit->setText(cp932::ToUnicode(p.Header().toStdString()));
    FooterEdit->setText(cp932::ToUnicode(p.Footer().toStdString()));
    StartLineEdit->SetValue(p.StartLine());
    // LastLine is 0 until it is set, which lies below the field's minimum of 1, so 1 is shown. The
    // stored 0 is not changed by this.
    LastLineEdit->SetValue(std::max(1, p.LastLine()));
    FirstLineNumberEdit->SetValue(p.FirstLineNumber());
    FirstPageNumberEdit->SetValue(p.FirstPageNumber());
    ColumnSpaceEdit->SetValue(p.ColumnSpace());
    WordBreakCheck->setChecked(p.WordBreak());
    PageOptionCombo->setCurrentIndex(p.PageOption());
    LineRangeCombo->setCurrentIndex(p.LineRangeOption());
    FFilling = false;
    // Without a document the printer part is greyed out. The printer list also needs a QPrinter to
    // switch.
    const bool withLines = FLines != nullptr;
    PrinterSetupButton->setEnabled(withLines);
    PrinterChoice->setEnabled(withLines && FPrinter->Printer());
    for (QLabel* label : {PrinterNameLabel, PaperLabel, OrientationLabel, OrientationPicture})
        label->setEnabled(withLines);
    ReadPrinterLabels();
    UpdateRangeControls();
}

// Switches the shared QPrinter to the chosen entry. Without a printer, or with no entry chosen,
// nothing happens.
void TFormStringsPrinterEditor::ChoosePrinter(int Index) {
    QPrinter* printer = FPrinter->Printer();
    if (!printer || Index < 0)
        return;
    // The PDF entry alone carries true as data. A queue has none, which reads as false, so a queue
    // that bears the PDF entry's name is still treated as a queue.
    if (PrinterChoice->itemData(Index).toBool()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        const QString name = PrinterChoice->itemText(Index);
        // Neither call reports failure: Qt leaves the printer unchanged when it cannot use the
        // native format or does not know the name. That is why both are read back below.
        printer->setOutputFormat(QPrinter::NativeFormat);
        printer->setPrinterName(name);
        // The printer stays as it was when the print system cannot give the chosen one; the list
        // goes back to it, and the user is told why.
        if (printer->outputFormat() != QPrinter::NativeFormat || printer->printerName() != name) {
            // The list already shows the user's choice, so it is set back to the actual printer
            // before the message appears. The reason may be empty, and then the message has a
            // single line.
            ReadPrinterLabels();
            const QString refusal = PrintQueueRefusal(name);
            ShowErrorAbort(this, QStringLiteral("プリンター「%1」に切り替えられませんでした。").arg(name) +
                                     (refusal.isEmpty() ? QString() : QStringLiteral("\n") + refusal));
            return;
        }
    }
    ReadPrinterLabels();
}

// Shows the state of the QPrinter itself rather than what was last chosen, so it is called after
// each step that may have changed the printer, including a refused switch.
void TFormStringsPrinterEditor::ReadPrinterLabels() {
    TStringsPrinterInfo& info = *FPrinter->PrinterInfo();
    PrinterNameLabel->setText(info.PrinterName());
    // PDF output is looked up by the entry's data and a queue by its exact name. A printer that is
    // not in the list gives index -1, which leaves the list without a selection.
    if (const QPrinter* current = FPrinter->Printer())
        PrinterChoice->setCurrentIndex(current->outputFormat() == QPrinter::PdfFormat
                                           ? PrinterChoice->findData(true)
                                           : PrinterChoice->findText(current->printerName(), Qt::MatchExactly));
    PaperLabel->setText(info.PaperName());
    const QPrinter* printer = FPrinter->Printer();
    const bool landscape = !printer || printer->pageLayout().orientation() == QPageLayout::Landscape;
    OrientationLabel->setText(landscape ? QStringLiteral("横") : QStringLiteral("縦"));
    OrientationPicture->setPixmap(OrientationPixmap(printer && landscape));
}

// True when both fields hold whole numbers from 1 up. An empty field or a 0 makes it false, which
// is how UpdateRangeControls disables the actions while a number is being typed.
bool TFormStringsPrinterEditor::PageFieldsHoldPages() {
    bool startNumber = false, lastNumber = false;
    const int start = StartPageEdit->text().toInt(&startNumber);
    const int last = LastPageEdit->text().toInt(&lastNumber);
    return startNumber && lastNumber && start >= 1 && last >= 1;
}

void TFormStringsPrinterEditor::UpdateRangeControls() {
    const bool limited = RangeLimited->isChecked();
    StartPageEdit->setEnabled(limited);
    LastPageEdit->setEnabled(limited);
    // With the whole document chosen the page fields do not matter, so their text cannot block the
    // actions. Cancel is left out of the loop below and stays enabled.
    const bool actions = !limited || PageFieldsHoldPages();
    for (QPushButton* button : {PrintButton, PreviewButton, SaveButton})
        button->setEnabled(actions);
    // The colours can be chosen in the two colour modes; in the black and white modes their
    // buttons are disabled.
    const bool colours = FPrinter->PrintMode() == TStringsPrinter::pmColorToken ||
                         FPrinter->PrintMode() == TStringsPrinter::pmThreeColor;
    for (QPushButton* button : ColourButtons)
        button->setEnabled(colours);
    // Follows the number that the range handler just stored. The field's binding writes the same
    // value back, and as it does not call this method, the chain ends there.
    if (!FFilling)
        FirstPageNumberEdit->SetValue(FPrinter->FirstPageNumber());
}

// Copies the page fields into the working copy, and must run before printing, previewing or
// saving. With the whole document chosen, the stored range is left as it was. A field without a
// number counts as 1 for the start and 32767 for the end; the setters clamp as well, so 32768 is
// stored as 32767.
void TFormStringsPrinterEditor::TakePageRange() {
    if (!RangeLimited->isChecked())
        return;
    bool number = false;
    const int start = StartPageEdit->text().toInt(&number);
    FPrinter->SetStartPage(number ? start : 1);
    const int last = LastPageEdit->text().toInt(&number);
    FPrinter->SetLastPage(number ? last : 32767);
}

void TFormStringsPrinterEditor::PrintClicked() {
    TakePageRange();
    // With no document there is nothing to print, so the button only accepts the settings.
    if (!FLines) {
        accept();
        return;
    }
    // Print answers false when the user cancelled or the job failed; the dialog then stays open
    // with its settings for another try.
    if (FPrinter->Print(*FLines, static_cast<int>(CopiesEdit->Value())))
        accept(); // else stays open
}

void TFormStringsPrinterEditor::PreviewClicked() {
    TakePageRange();
    if (!FLines)
        return;
    int result = 0;
    FPrinter->Preview(*FLines, result);
    // Once the preview has printed, the dialog's work is done and it closes as accepted. Any other
    // result returns to the settings, which are already on screen.
    if (result == TFormStringsPrinterPreview::mrPrinted)
        accept();
}

void TFormStringsPrinterEditor::SaveClicked() {
    // Saving means accepting: the entry point that ran the dialog then copies the working copy to
    // the caller's printer.
    TakePageRange();
    accept();
}

void TFormStringsPrinterEditor::PrinterSetupClicked() {
    if (QPrinter* printer = FPrinter->Printer()) {
        const std::unique_ptr<QDialog> dialog = NewPageSetupDialog(printer, this);
        BindPrintDialogToForm(*dialog, this);
        RunSetupDialog(*dialog);
    }
    // The setup dialog works on the QPrinter directly, so the paper and orientation labels are
    // read again whatever its result.
    ReadPrinterLabels();
}

// ---- Entry points

bool EditPrintSettings(TStringsPrinter* Printer, const TStrings* Lines, QWidget* Owner) {
    // A printer is required, and its absence is raised as an exception, while cancelling is an
    // ordinary false.
    if (!Printer)
        throw EStringsPrinterAbort();
    TFormStringsPrinterEditor dialog(Owner, *Printer, Lines);
    // On cancel the working copy goes with the dialog and the caller's settings stay as they were.
    if (TFormStringsPrinterEditor::Run(dialog) != QDialog::Accepted)
        return false;
    Printer->Assign(dialog.WorkingCopy());
    Printer->SetFontColor(dialog.WorkingCopy().FontColor());
    return true;
}

// Shows the preview first and opens the settings only when the user asks for them there. The
// preview runs on the dialog's working copy, so both work on the same settings.
bool PreviewWithSettings(TStringsPrinter* Printer, const TStrings* Lines, QWidget* Owner) {
    if (!Printer)
        throw EStringsPrinterAbort();
    TFormStringsPrinterEditor dialog(Owner, *Printer, Lines);
    int result = 0;
    if (Lines)
        dialog.WorkingCopy().Preview(*Lines, result);
    if (result != TFormStringsPrinterPreview::mrChangeSettings)
        return false;
    const bool ok = TFormStringsPrinterEditor::Run(dialog) == QDialog::Accepted;
    // Here the copy is taken back whatever the dialog's result, unlike in EditPrintSettings; the
    // return value alone tells whether it was accepted.
    Printer->Assign(dialog.WorkingCopy());
    Printer->SetFontColor(dialog.WorkingCopy().FontColor());
    return ok;
}

bool PrintWithSettings(TStringsPrinter* Printer, const TStrings* Lines, QWidget* Owner) {
    if (!Printer)
        throw EStringsPrinterAbort();
    // The dialog is built but not run; it serves as the holder of a working copy. One copy is
    // printed with the current settings, and nothing is assigned back to Printer.
    TFormStringsPrinterEditor dialog(Owner, *Printer, Lines);
    if (Lines)
        dialog.WorkingCopy().Print(*Lines);
    return false;
}
