// A window holding each themed control, rendered offscreen in several themes: every control paints
// its face (its image is not one flat colour) and the themed frames take the theme's colours. With
// QUILLET_SCREENSHOT_DIR set, the window and the hint windows are also saved there as PNG files.
#include "base/dialogs/ColorPalette.h"
#include "base/controls/CuteButtons.h"
#include "base/controls/EditableComboBoxes.h"
#include "base/controls/HintWindows.h"
#include "base/controls/NumberEdit.h"
#include "base/controls/SJISComboBox.h"
#include "base/controls/StatusToolbars.h"
#include "base/controls/TabControl.h"
#include "tests/base/ThemeFixture.h"
#include "base/controls/ThemedComboBoxes.h"
#include "base/controls/ThemedEdits.h"
#include "base/controls/ToolCaptions.h"
#include "base/controls/UpDown.h"
#include "base/menus/VisibilityToggleItem.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The window owns its controls through Qt parentage; Controls just points at those that are
// grabbed and checked one by one.
struct ControlsWindow {
    QWidget Window;
    QList<QWidget*> Controls;

    // Col counts pairs of caption and control: pair 0 takes grid columns 0 and 1, pair 1 takes 2
    // and 3. The control is returned with its own type so the caller can go on setting it up, and
    // it joins the checked list.
    template <class T> T* Add(QGridLayout* Grid, int Row, int Col, const char* Caption, T* Control, int Span = 1) {
        auto* Label = new QLabel(QString::fromUtf8(Caption));
        Grid->addWidget(Label, Row, Col * 2);
        Grid->addWidget(Control, Row, Col * 2 + 1, 1, Span);
        Controls << Control;
        return Control;
    }

    ControlsWindow() {
        Window.setWindowTitle(QString::fromUtf8("コントロール"));
        Window.setAutoFillBackground(true);
        // The palette is taken from the current theme here, once, so the theme has to be set
        // before this window is made.
        Window.setPalette(CurrentTheme().Palette(Window.palette()));
        auto* Column = new QVBoxLayout(&Window);
        Column->setContentsMargins(0, 0, 0, 0);
        Column->setSpacing(6);

        auto* Tabs = new TTBXMorvaTabControl;
        for (const char* Name : {"無題1.txt", "readme.md", "設定.ini", "main.cpp"})
            Tabs->Toolbar()->addTab(QString::fromUtf8(Name));
        // One tab is marked and a different one is active, so the picture shows both states beside
        // plain tabs.
        Tabs->Toolbar()->SetTabMarked(2, true);
        Tabs->SetActiveTabIndex(1);
        Column->addWidget(Tabs);
        Controls << Tabs;

        auto* Grid = new QGridLayout;
        Grid->setContentsMargins(10, 4, 10, 4);
        Grid->setHorizontalSpacing(8);
        Grid->setVerticalSpacing(6);
        Column->addLayout(Grid);

        auto* Edit = Add(Grid, 0, 0, "編集:", new TTBXMorvaEdit);
        Edit->setText(QString::fromUtf8("テキスト"));
        // The number field and its arrows share one cell without a gap. Add puts the row into
        // Controls as a whole, and the two parts are added below to be checked separately as well.
        auto* NumberRow = new QWidget;
        auto* NumberLayout = new QHBoxLayout(NumberRow);
        NumberLayout->setContentsMargins(0, 0, 0, 0);
        NumberLayout->setSpacing(0);
        auto* Number = new TTBXMorvaNumberEdit;
        Number->SetComma(true);
        Number->SetValue(1234567);
        auto* UpDown = new TTBXMorvaUpDown;
        UpDown->setFixedSize(16, 22);
        NumberLayout->addWidget(Number);
        NumberLayout->addWidget(UpDown);
        Add(Grid, 0, 1, "数値:", NumberRow);
        Controls << Number << UpDown;

        auto* Combo = Add(Grid, 1, 0, "メニュー:", new TMorvaSPTBXComboBox);
        Combo->addItems({QString::fromUtf8("ファイル"), QString::fromUtf8("編集")});
        auto* Sizes = Add(Grid, 1, 1, "サイズ:", new TMorvaSpTBXFontSizeComboBox);
        // The size is typed before the font name fills the list, because filling keeps a size that
        // is already there.
        Sizes->setEditText("10");
        Sizes->SetFontName(Window.font().family());
        auto* Editable = Add(Grid, 2, 0, "ファイル:", new TMorvaSpTBXEditableComboBox2);
        Editable->SetText("*.txt;*.md");
        auto* Find = Add(Grid, 2, 1, "検索:", new TMorvaSpTBXEditableComboBoxSJIS);
        Find->SetText(QString::fromUtf8("検索する文字列"));
        auto* Wide = Add(Grid, 3, 0, "種類:", new TMorvaTntComboBox);
        Wide->addItem(QString::fromUtf8("テキスト文書 (*.txt)"));
        auto* Right = Add(Grid, 3, 1, "行数:", new TMorvaSPTBXRightComboBox);
        Right->addItems({"100", "1000"});
        // The boxes are of different classes, so each is cast to QWidget* to give the loop's list
        // a single element type.
        for (QWidget* Box : {static_cast<QWidget*>(Combo), static_cast<QWidget*>(Sizes), static_cast<QWidget*>(Editable),
                             static_cast<QWidget*>(Find), static_cast<QWidget*>(Wide), static_cast<QWidget*>(Right)})
            Box->setFixedHeight(22);

        auto* Memo = Add(Grid, 4, 0, "メモ:", new TTBXMorvaMemo);
        Memo->setPlainText(QString::fromUtf8("一行目\n二行目"));
        Memo->setFixedHeight(72);
        auto* Palette = Add(Grid, 4, 1, "色:", new TMorvaColorPalette);
        Palette->setFixedSize(288, 192);
        Palette->SetForegroundIndex(30);

        auto* Buttons = new QHBoxLayout;
        Buttons->setSpacing(6);
        for (const char* Text : {"上へ(&U)", "下へ(&D)", "削除"}) {
            auto* Button = new TTBXCuteButton;
            Button->SetCaption(QString::fromUtf8(Text));
            Buttons->addWidget(Button);
            Controls << Button;
        }
        // Stands in the window's picture in its disabled look but is not added to Controls, so it
        // gets no check of its own.
        auto* Disabled = new TCuteButton;
        Disabled->SetCaption(QString::fromUtf8("更新"));
        Disabled->setEnabled(false);
        Buttons->addWidget(Disabled);
        Buttons->addStretch();
        // Spans four columns, the width of both caption and control pairs.
        Grid->addLayout(Buttons, 5, 0, 1, 4);

        auto* Toolbar = new TSpMorvaStatusToolbar;
        Toolbar->Toolbar()->addAction(QString::fromUtf8("Shift_JIS"));
        Toolbar->Toolbar()->addAction("CR+LF");
        auto* Toggle = new TSpTBXVisibilityToggleItem(Toolbar);
        Toggle->setText(QString::fromUtf8("ルーラー"));
        // The toggle is tied to the memo, which is why the toolbar is built after the grid.
        Toggle->SetControl(Memo);
        Toolbar->Toolbar()->addAction(Toggle);
        Column->addWidget(Toolbar);
        Controls << Toolbar;
        auto* Status = new TTBXMorvaToolStatusBar;
        Column->addWidget(Status);
        Controls << Status;
        // The width is fixed and the height follows the contents. Activating the layout after
        // show() applies the geometry at once, so the controls have their sizes when they are
        // grabbed.
        Window.resize(700, Window.sizeHint().height());
        Window.show();
        Window.layout()->activate();
    }
};

// Compares the pixels with the top left one and stops at the first that differs. That pixel is
// read without a check, so the image must not be empty.
bool OneFlatColour(const QImage& Image) {
    const QRgb First = Image.pixel(0, 0);
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (Image.pixel(x, y) != First)
                return false;
    return true;
}

// Does nothing without the variable. With it, a failed save fails the test; the folder has to
// exist, since QImage::save does not create it.
void SaveShot(const QImage& Shot, const QString& Name) {
    const QString Dir = qEnvironmentVariable("QUILLET_SCREENSHOT_DIR");
    if (!Dir.isEmpty()) {
        EXPECT_TRUE(Shot.save(QDir(Dir).filePath(Name)));
    }
}

TEST_F(ThemeTest, EveryControlPaintsItsThemedFace) {
    for (const char* Theme : {"Default", "OfficeXP", "Eos"}) {
        TBXSetTheme(Theme);
        // Built anew in each round, after the theme is set, so that nothing painted or laid out in
        // the theme before is left over.
        ControlsWindow Shot;
        for (QWidget* Control : Shot.Controls) {
            // The messages carry the theme and the class name, because the loop alone would not
            // tell which control failed.
            EXPECT_FALSE(Control->size().isEmpty()) << Theme << " " << Control->metaObject()->className();
            EXPECT_FALSE(OneFlatColour(Control->grab().toImage())) << Theme << " " << Control->metaObject()->className();
        }
        // The edit's outer ring is the theme's edit frame.
        auto* Edit = Shot.Window.findChild<TTBXMorvaEdit*>();
        const QImage EditImage = Edit->grab().toImage();
        // The leftmost pixel at half height lies on the frame's side, clear of the corners. The
        // mask drops the alpha byte, so just red, green and blue are compared.
        EXPECT_EQ(EditImage.pixel(0, EditImage.height() / 2) & 0xFFFFFF, CurrentTheme().Colors().EditFrame & 0xFFFFFF)
            << Theme;
        SaveShot(Shot.Window.grab().toImage(), QStringLiteral("controls-%1.png").arg(Theme));
    }
}

TEST_F(ThemeTest, HintWindowsPaintTheirTexts) {
    TBXSetTheme("OfficeXP");
    // Each case owns its hint window, so the three windows go when the array does.
    struct Case {
        std::unique_ptr<TOwnedHint> Hint;
        QString Text;
        const char* Name;
    } Cases[] = {
        {std::make_unique<TNormalHintWindow>(), QString::fromUtf8("上書き保存 (Ctrl+S)"), "normal"},
        {std::make_unique<TDIFFThemeHintWindow>(), QString::fromUtf8("DIFF 12 行目: 変更*?\\?*比較先.txt"), "diff"},
        {std::make_unique<TPreviewThemeHintWindow>(), QString::fromUtf8("Preview ブラウザで表示"), "preview"},
    };
    for (Case& C : Cases) {
        // The text reaches the window through HintText, so it is set before that window is
        // measured and painted.
        HintText = C.Text;
        const QRect Rect = C.Hint->CalcHintRect(400, "");
        // Stops here on an empty rectangle, since an image without pixels could not be examined
        // below.
        ASSERT_FALSE(Rect.isEmpty()) << C.Name;
        // The window is never shown; it is given the measured size by hand and grab() paints it
        // offscreen.
        C.Hint->resize(Rect.size());
        const QImage Image = C.Hint->grab().toImage();
        EXPECT_FALSE(OneFlatColour(Image)) << C.Name;
        SaveShot(Image, QStringLiteral("hint-%1.png").arg(C.Name));
    }
    // Leaves no text of the last case behind.
    HintText.clear();
}

} // namespace
