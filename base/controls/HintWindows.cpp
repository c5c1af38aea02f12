/*
 * Measures and lays out tool-tip windows from three shared texts that must be filled before
 * ActivateHint is called. ActivateHint has the window kind measure itself; MeasureHint also sets
 * the label captions and stores the line heights. The new geometry then leads through resizeEvent
 * to LayoutLabels, which places the labels by those stored heights. Each MeasureHint and its
 * LayoutLabels thus share the same offsets and must be changed together.
 */
#include "base/controls/HintWindows.h"

#include "base/system/FileTypesByName.h"
#include "base/system/PathHelpers.h"
#include "base/system/StringHelpers.h"
#include "base/controls/ThemeFonts.h"
#include "base/controls/ThemedLabels.h"
#include "base/controls/ToolCaptions.h"
#include "base/system/UnicodeFiles.h"
#include "base/controls/UnicodeTextOutput.h"

#include <QAbstractFileIconProvider>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>

#include <cstdlib>

QString HintText;
QString HintFileName;
QString HintFolder;

namespace {
const QString DiffSeparator = QStringLiteral("*?\\?*");
// Both the mark at which the hint text is cut and the title shown, so changing it also changes
// what HintText must contain.
const QString DiffTitle = QStringLiteral("DIFF");
const QString PreviewTitle = QStringLiteral("Preview");
const QString LocationPrefix = QString::fromUtf8("場所 : ");
constexpr int SmallIconSize = 16;

// The absolute height of the font, as the title line of the rich hints takes it.
int FontPixelHeight(const QFont& Font) { return std::abs(QFontInfo(Font).pixelSize()); }
} // namespace

TOwnedHint::TOwnedHint(QWidget* Owner) : QWidget(Owner, Qt::ToolTip | Qt::FramelessWindowHint) {
    // Used for measuring only; the labels get their font from SetLabelTahomaFont, and the two must
    // agree for the text to fit.
    FCanvasFont = font();
    FCanvasFont.setFamily(TahomaFaceName());
}

QSize TOwnedHint::TextSizeW(const QString& Text) { return GetTahomaTextExtentW(FCanvasFont, Text, false); }

// The width limit is ignored, so a long text widens the window instead of wrapping.
QRect TOwnedHint::CalcHintRect(int, const QString& Hint) {
    int Width = 0, Height = 0;
    MeasureHint(Hint, FCanvasFont, Width, Height);
    return {0, 0, Width, Height};
}

void TOwnedHint::ActivateHint(const QPoint& ScreenPoint, const QString& Hint) {
    const QRect Rect = CalcHintRect(0, Hint);
    // An empty measure also takes away a hint that is still showing.
    if (Rect.isEmpty()) {
        hide();
        return;
    }
    // Must follow the measuring, because the layout it triggers reads the stored heights. For a
    // hidden window Qt delivers the resize event when show() is called.
    setGeometry(QRect(ScreenPoint, Rect.size()));
    show();
}

// FCaption has to stay declared before FTextLabel in the class, since the label is created as its
// child.
TNormalHintWindow::TNormalHintWindow(QWidget* Owner)
    : TOwnedHint(Owner), FCaption(new TSpTBXMorvaToolCaption(this)), FTextLabel(new TSpTBXMorvaLabel(FCaption)) {
    FTextLabel->setAlignment(Qt::AlignCenter);
    // An "&" in a path or text is shown as it is and not taken as a shortcut mark.
    FTextLabel->SetShowAccelChar(false);
    SetLabelTahomaFont(FTextLabel);
}

TSpTBXMorvaLabel* TNormalHintWindow::AddStripLabel(bool Bold) {
    auto* Label = new TSpTBXMorvaLabel(FCaption);
    Label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label->SetShowAccelChar(false);
    SetLabelTahomaFont(Label);
    // Read after the hint face is set, so that bold is added to that face.
    QFont Font = Label->font();
    Font.setBold(Bold);
    Label->setFont(Font);
    return Label;
}

void TNormalHintWindow::MeasureHint(const QString&, QFont& CanvasFont, int& Width, int& Height) {
    Width = Height = 0;
    if (HintText.isEmpty())
        return;
    const QSize Size = GetTahomaTextExtentW(CanvasFont, HintText, false);
    // The centred label gets 3 pixels at each side and 2 above and below: a text of 100 x 13 makes
    // a window of 106 x 17.
    Width = Size.width() + 6;
    Height = Size.height() + 4;
    FTextLabel->SetCaption(HintText);
}

void TNormalHintWindow::resizeEvent(QResizeEvent* Event) {
    TOwnedHint::resizeEvent(Event);
    FCaption->setGeometry(rect());
    LayoutLabels();
}

void TNormalHintWindow::LayoutLabels() { FTextLabel->setGeometry(FCaption->rect()); }

TDIFFThemeHintWindow::TDIFFThemeHintWindow(QWidget* Owner)
    : TNormalHintWindow(Owner), FTitle(AddStripLabel(true)), FBottom(AddStripLabel(false)) {
    TextLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TDIFFThemeHintWindow::MeasureHint(const QString&, QFont& CanvasFont, int& Width, int& Height) {
    Width = Height = 0;
    // A copy, so that the removals below leave the shared text as it was.
    QString Text = HintText;
    Text.remove(QStringLiteral("\r\n"));
    Text.remove(u')');
    if (!IsNotEmptyW(Text))
        return;
    QString Second, Rest, First, BeforeDiff;
    // Two cuts: the separator parts the lower text from the rest, then the title mark parts the
    // upper text from what stands before it, which is dropped.
    SplitAtW(DiffSeparator, Text, Second, Rest);
    SplitAtW(DiffTitle, Rest, First, BeforeDiff);
    const QSize FirstSize = GetTahomaTextExtentW(CanvasFont, First, false);
    const QSize SecondSize = GetTahomaTextExtentW(CanvasFont, Second, false);
    // Taken through QFontInfo, which gives pixels even for a font set in points, where
    // QFont::pixelSize() gives -1.
    FTitleHeight = FontPixelHeight(CanvasFont);
    FFirstHeight = FirstSize.height();
    Width = std::max(FirstSize.width(), SecondSize.width()) + 2;
    Height = FTitleHeight + FirstSize.height() + SecondSize.height() + 2;
    FTitle->SetCaption(DiffTitle);
    TextLabel()->SetCaption(First);
    FBottom->SetCaption(Second);
}

void TDIFFThemeHintWindow::LayoutLabels() {
    const QRect Strip = CaptionStrip()->rect();
    FTitle->setGeometry(1, 1, Strip.width() - 1, FTitleHeight);
    TextLabel()->setGeometry(1, 1 + FTitleHeight, Strip.width() - 1, FFirstHeight);
    // The lower text takes all that is left. With heights of 12, 13 and 13 the window is 40 high,
    // and this label starts at 26 and is 14 high.
    FBottom->setGeometry(1, 1 + FTitleHeight + FFirstHeight, Strip.width() - 1,
                         Strip.height() - 1 - FTitleHeight - FFirstHeight);
}

TPreviewThemeHintWindow::TPreviewThemeHintWindow(QWidget* Owner)
    : TNormalHintWindow(Owner), FTitle(AddStripLabel(true)) {
    TextLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TPreviewThemeHintWindow::MeasureHint(const QString&, QFont& CanvasFont, int& Width, int& Height) {
    Width = Height = 0;
    if (HintText.isEmpty())
        return;
    // Cuts the first 7 characters without comparing them, so HintText must begin with the title; a
    // shorter text gives an empty body.
    const QString Body = HintText.mid(PreviewTitle.size());
    const QSize BodySize = GetTahomaTextExtentW(CanvasFont, Body, false);
    FTitleHeight = FontPixelHeight(CanvasFont);
    Width = BodySize.width() + 2;
    Height = FTitleHeight + BodySize.height() + 2;
    FTitle->SetCaption(PreviewTitle);
    TextLabel()->SetCaption(Body);
}

void TPreviewThemeHintWindow::LayoutLabels() {
    const QRect Strip = CaptionStrip()->rect();
    FTitle->setGeometry(1, 1, Strip.width() - 1, FTitleHeight);
    TextLabel()->setGeometry(1, 1 + FTitleHeight, Strip.width() - 1, Strip.height() - 1 - FTitleHeight);
}

TFileThemeHintWindow::TFileThemeHintWindow(QWidget* Owner)
    : TNormalHintWindow(Owner), FImage(new QLabel(CaptionStrip())), FName(AddStripLabel(true)) {
    TextLabel()->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    FImage->setGeometry(0, 0, SmallIconSize, SmallIconSize + 1);
    FName->move(22, 0);
}

void TFileThemeHintWindow::MeasureHint(const QString&, QFont& CanvasFont, int& Width, int& Height) {
    Width = Height = 0;
    // HintText must be the path of an existing file or folder. HintFileName and HintFolder are
    // taken as they are and have to belong to the same path.
    if (HintText.isEmpty() || (!FileExistsW(HintText) && !DirectoryExistsW(HintText)))
        return;
    const QIcon Icon = FileTypesByName().icon(QFileInfo(HintText));
    const QString Location = LocationPrefix + HintFolder;
    const QSize NameSize = GetTahomaTextExtentW(CanvasFont, HintFileName, true);
    const QSize LocationSize = GetTahomaTextExtentW(CanvasFont, Location, false);
    FNameHeight = NameSize.height();
    // The name starts at x = 22, so it needs 24 more than its own width: a name of 100 and a
    // location of 90 give 124 + 2 = 126.
    Width = std::max(NameSize.width() + 24, LocationSize.width()) + 2;
    Height = NameSize.height() + LocationSize.height() + 6;
    QPixmap Picture(SmallIconSize, SmallIconSize + 1);
    // A new QPixmap has undefined content, which would show in the empty top row and through the
    // icon's clear parts.
    Picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture is handed to the label.
        QPainter Canvas(&Picture);
        Icon.paint(&Canvas, QRect(0, 1, SmallIconSize, SmallIconSize));
    }
    FImage->setPixmap(Picture);
    FName->SetCaption(HintFileName);
    TextLabel()->SetCaption(Location);
}

void TFileThemeHintWindow::LayoutLabels() {
    const QRect Strip = CaptionStrip()->rect();
    FName->setGeometry(22, 0, Strip.width() - 22, std::max(FNameHeight, SmallIconSize + 1));
    // Covers nearly the whole strip, with its text at the bottom. The icon and name labels were
    // created later and so lie above it.
    TextLabel()->setGeometry(1, 0, Strip.width() - 1, Strip.height() - 2);
}
