// A preference page built from the themed controls, rendered offscreen: every caption must fit its
// control. With QUILLET_SCREENSHOT_DIR set, the page is also saved there as PNG files, one per theme.
#include "base/controls/PrefsButtons.h"
#include "base/controls/PrefsPanel.h"
#include "base/controls/PrefsRadioGroup.h"
#include "base/controls/StatusPanels.h"
#include "base/controls/ThemeDrawing.h"
#include "tests/base/ThemeFixture.h"
#include "base/controls/ThemedLabels.h"
#include "base/controls/ToolCaptions.h"

#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Builds the sample page and lays it out without showing it. The layouts make the controls
// children of Page, so the raw pointers are valid only as long as this object lives. The colours
// are read from the current theme during construction, so the theme must be set first.
struct PrefsPage {
    QWidget Page;
    TSpTBXMorvaToolLeftCaption* Title;
    TSpTBXMorvaPrefsPanel* Display;
    TSpTBXMorvaPrefsRadioGroup* LineEnds;
    TSpTBXMorvaPrefsPanel* StatusBar;
    // The radio buttons are not in this list; the test checks them through LineEnds.
    QList<QWidget*> Captioned; // controls whose caption must fit

    PrefsPage() {
        Page.setWindowTitle(QString::fromUtf8("オプション"));
        Page.setAutoFillBackground(true);
        Page.setPalette(CurrentTheme().Palette(Page.palette()));
        auto* Column = new QVBoxLayout(&Page);
        Column->setContentsMargins(10, 10, 10, 10);
        Column->setSpacing(8);

        Title = new TSpTBXMorvaToolLeftCaption;
        Title->SetCaption(QString::fromUtf8("エディタの表示"));
        Title->setMinimumHeight(Title->sizeHint().height() + 4);
        Column->addWidget(Title);

        Display = new TSpTBXMorvaPrefsPanel;
        Display->SetCaption(QString::fromUtf8("表示する項目"));
        auto* Boxes = new QGridLayout(Display);
        // The panel's own top margin is added so that the boxes start below its caption.
        Boxes->setContentsMargins(10, Display->contentsMargins().top() + 6, 10, 8);
        const char* Options[] = {"行番号を表示する", "ルーラーを表示する", "改行マークを表示する", "全角スペースを表示する"};
        for (int i = 0; i < 4; ++i) {
            auto* Box = new TSpTBXMorvaPrefsCheckBox;
            Box->setText(QString::fromUtf8(Options[i]));
            // Checks the first and the last box (0 and 3), so both states are drawn.
            Box->setChecked(i % 3 == 0);
            // Fills two columns row by row: box 2 goes to row 1, column 0.
            Boxes->addWidget(Box, i / 2, i % 2);
            Captioned << Box;
        }
        auto* TabLabel = new TSpTBXMorvaLabel;
        TabLabel->SetCaption(QString::fromUtf8("タブの幅（半角文字数）:  8"));
        Boxes->addWidget(TabLabel, 2, 0, 1, 2);
        Captioned << TabLabel;
        Column->addWidget(Display);

        LineEnds = new TSpTBXMorvaPrefsRadioGroup;
        LineEnds->SetCaption(QString::fromUtf8("新規作成時の改行コード"));
        LineEnds->SetColumns(3);
        LineEnds->SetItemList({"CR+LF", "LF", "CR"});
        LineEnds->SetItemIndex(0);
        LineEnds->setMinimumHeight(56);
        Column->addWidget(LineEnds);

        StatusBar = new TSpTBXMorvaPrefsPanel;
        StatusBar->SetCaption(QString::fromUtf8("ステータスバー"));
        auto* Cells = new QHBoxLayout(StatusBar);
        Cells->setContentsMargins(6, StatusBar->contentsMargins().top() + 4, 6, 6);
        Cells->setSpacing(0);
        auto* Message = new TSpTBXMorvaStatusMessagenLabel;
        Message->SetCaption(QString::fromUtf8("準備完了"));
        Cells->addWidget(Message, 1);
        auto* Position = new TSpTBXMorvaStatusLabel;
        Position->setText(QString::fromUtf8("12 行 : 34 桁"));
        auto* Macro = new TSpTBXMorvaStatusMacroLabel;
        Macro->setText(QString::fromUtf8("○"));
        auto* Selection = new TSpTBXMorvaStatusSelectionLabel;
        Selection->setText(QString::fromUtf8("□"));
        // The casts give the braced list one element type; three different pointer types would not
        // compile.
        for (QWidget* Cell : {static_cast<QWidget*>(Position), static_cast<QWidget*>(Macro), static_cast<QWidget*>(Selection)})
            Cells->addWidget(Cell);
        Captioned << Message << Position << Macro << Selection;
        Column->addWidget(StatusBar);

        auto* Buttons = new QHBoxLayout;
        Buttons->addStretch();
        for (const char* Text : {"OK", "キャンセル", "ヘルプ"}) {
            auto* Button = new QPushButton;
            Button->setText(QString::fromUtf8(Text));
            Button->setMinimumSize(84, 26);
            Buttons->addWidget(Button);
            Captioned << Button;
        }
        Column->addLayout(Buttons);
        // The width is fixed and the height follows from the contents, so the width is where a
        // long caption can run short.
        Page.resize(460, Page.sizeHint().height());
        Page.ensurePolished();
        // Sizes the controls now, since no show event will do it; the test compares these sizes
        // with the size hints.
        Page.layout()->activate();
    }
};

TEST_F(ThemeTest, PreferencePageShowsEveryCaptionWhole) {
    for (const char* Theme : {"OfficeXP", "Eos", "Uista"}) {
        // Must come before the page is built, because its constructor takes the palette from the
        // current theme.
        TBXSetTheme(Theme);
        PrefsPage Page;
        const QImage Shot = Page.Page.grab().toImage();
        for (QWidget* Control : Page.Captioned) {
            EXPECT_GE(Control->width(), Control->sizeHint().width()) << Theme << " " << Control->metaObject()->className();
            EXPECT_GE(Control->height(), Control->sizeHint().height()) << Theme << " " << Control->metaObject()->className();
        }
        // A caption keeps all its ink between the strip's top line and bottom edge: as tall as the
        // same caption drawn with room to spare.
        for (auto* Strip : Page.Page.findChildren<TTBXMorvaToolCaption*>()) {
            const QImage Image = Strip->grab().toImage();
            // The top and bottom pixel rows are cut off so that the strip's edges are not measured
            // as ink; whatever differs from the status bar colour counts.
            const QRect Ink = InkRect(Image.copy(0, 1, Image.width(), Image.height() - 2), CurrentTheme().Colors().StatusBar);
            QImage Free(Strip->width(), 100, QImage::Format_RGB32);
            Free.fill(Qt::white);
            {
                // The inner block ends the painter before the image is read below.
                QPainter Canvas(&Free);
                // Font and text format must match those of the strip, or the two heights could not
                // be compared.
                Canvas.setFont(Strip->font());
                DrawWideText(Canvas, Strip->Caption(), Free.rect(), Strip->TextFormat());
            }
            // Only the heights are compared, because the caption sits at a different place in the
            // taller image. A smaller height in the strip means that part of the letters was cut
            // off.
            EXPECT_EQ(Ink.height(), InkRect(Free, QColor(Qt::white).rgb()).height())
                << Theme << " " << Strip->Caption().toStdString();
        }
        for (int i = 0; i < Page.LineEnds->ButtonCount(); ++i)
            EXPECT_GE(Page.LineEnds->GetButton(i)->height(), Page.LineEnds->GetButton(i)->sizeHint().height()) << Theme;
        const QString Dir = qEnvironmentVariable("QUILLET_SCREENSHOT_DIR");
        if (!Dir.isEmpty()) {
            // The folder must already exist, since saving does not create it; a failed save fails
            // the test.
            EXPECT_TRUE(Shot.save(QDir(Dir).filePath(QStringLiteral("prefs-page-%1.png").arg(Theme))));
        }
    }
}

} // namespace
