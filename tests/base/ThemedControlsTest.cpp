// The themed labels, status cells, caption strips, splitters and check boxes: their colours under
// two themes, repainting on a theme change, and their own behaviour.
#include "base/controls/AppHints.h"
#include "base/controls/FlatButtons.h"
#include "base/controls/PrefsPanel.h"
#include "base/controls/PrefsButtons.h"
#include "base/controls/Splitters.h"
#include "base/controls/StatusPanels.h"
#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeDrawing.h"
#include "tests/base/ThemeFixture.h"
#include "base/controls/ThemedLabels.h"
#include "base/controls/ThemeFonts.h"
#include "base/controls/ToolCaptions.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The widget does not own the counter. Qt drops the filter when either of the two is
    // destroyed, so they may go in any order.
    explicit PaintCounter(QWidget* Widget) { Widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* Event) override {
        Paints += Event->type() == QEvent::Paint;
        // Returning false passes the event on, so the widget still paints itself while it is being
        // counted.
        return false;
    }
    int Paints = 0;
};

// grab() renders a widget that was never shown, so most tests here need no visible window.
QImage Grab(QWidget& Widget) { return Widget.grab().toImage(); }
// Takes the colour as a pointer to member and looks it up in the theme that is current at the
// call, so it has to be called after TBXSetTheme.
QRgb ThemeRgb(QRgb TThemeColors::*Field) { return CurrentTheme().Colors().*Field; }

using ThemedControls = ThemeTest;

// The colour that decides each control's look, read from a rendering under two themes.
TEST_F(ThemedControls, ColourUnderTwoThemes) {
    struct Case {
        const char* Control;
        std::function<std::unique_ptr<QWidget>()> Make;
        std::function<bool(const QImage&)> Check; // under the current theme
    };
    // One pixel of the exact text colour is enough. Blended edge pixels do not match, which is why
    // the captions use letters with long strokes.
    const auto TextInk = [](const QImage& Image) { return HasColor(Image, ThemeItemTextColor(true).rgb()); };
    const Case Cases[] = {
        {"label",
         [] {
             auto L = std::make_unique<TSpTBXMorvaLabel>();
             L->SetCaption("Wwww");
             return L;
         },
         TextInk},
        {"status cell",
         [] {
             auto L = std::make_unique<TSpTBXMorvaStatusLabel>();
             L->setText("Wwww");
             return L;
         },
         TextInk},
        {"caption strip",
         [] {
             auto C = std::make_unique<TSpTBXMorvaToolCaption>();
             C->SetCaption("Wwww");
             return C;
         },
         [&](const QImage& Image) {
             // Column 2 at half height lies left of the centred caption, so it shows the strip's
             // face.
             return TextInk(Image) && Image.pixel(2, Image.height() / 2) == ThemeRgb(&TThemeColors::StatusBar);
         }},
        {"check box",
         [] {
             auto B = std::make_unique<TSpTBXMorvaPrefsCheckBox>();
             B->setText("Wwww");
             return B;
         },
         TextInk},
        {"splitter",
         [] { return std::make_unique<TTBXMorvaSplitter>(); },
         [](const QImage& Image) { return Image.pixel(5, 20) == ThemeRgb(&TThemeColors::SelectedFace); }},
    };
    for (const Case& C : Cases) {
        for (const char* Theme : {"OfficeXP", "Eos"}) {
            TBXSetTheme(Theme);
            // The control is made after the theme is set, so this covers its look when created
            // under a theme; the repaint on a later change has its own test.
            std::unique_ptr<QWidget> Widget = C.Make();
            // The size is at least 10 by 40 so that pixel (5, 20), which the splitter's check
            // reads, exists even if the size hint is smaller.
            Widget->resize(Widget->sizeHint().expandedTo(QSize(10, 40)));
            EXPECT_TRUE(C.Check(Grab(*Widget))) << C.Control << " under " << Theme;
        }
    }
}

TEST_F(ThemedControls, ThemeChangeRepaintsEveryThemedControl) {
    QWidget Window;
    auto* Label = new TSpTBXMorvaLabel(&Window);
    Label->SetCaption("Label");
    auto* Strip = new TSpTBXMorvaToolCaption(&Window);
    Strip->SetCaption("Caption");
    auto* Cell = new TSpTBXMorvaStatusLabel(&Window);
    Cell->setText("Cell");
    auto* Box = new TSpTBXMorvaPrefsCheckBox(&Window);
    Box->setText("Box");
    auto* Button = new TSpTBXMorvaButton(&Window);
    Button->setText("Button");
    auto* Panel = new TSpTBXMorvaPrefsPanel(&Window);
    auto* Splitter = new TTBXMorvaSplitter(&Window);
    // The window owns these controls as their parent, so the list holds plain pointers and nothing
    // here deletes them.
    const QList<QWidget*> Controls{Label, Strip, Cell, Box, Button, Panel, Splitter};
    for (int i = 0; i < Controls.size(); ++i)
        Controls[i]->setGeometry(0, i * 30, 120, 26);
    Window.resize(140, 30 * static_cast<int>(Controls.size()));
    Window.show();
    // Only visible widgets get paint events, and showing the window causes some by itself. They
    // are handled here, before the counters are installed, so that the counts start from 0.
    QApplication::processEvents();
    std::vector<std::unique_ptr<PaintCounter>> Counters;
    for (QWidget* Control : Controls)
        Counters.push_back(std::make_unique<PaintCounter>(Control));

    // The notification is sent by itself, with no change of theme, to show that the controls do
    // not repaint on the announcement but wait until the new theme is in place.
    emit ThemeNotifier().ThemeChange(TSC_BEFOREVIEWCHANGE);
    QApplication::processEvents();
    for (int i = 0; i < Controls.size(); ++i)
        EXPECT_EQ(Counters[i]->Paints, 0) << Controls[i]->metaObject()->className();

    TBXSetTheme("Whidbey");
    QApplication::processEvents();
    // At least one is asked for rather than exactly one, since a single theme change may cause
    // several repaints.
    for (int i = 0; i < Controls.size(); ++i)
        EXPECT_GE(Counters[i]->Paints, 1) << Controls[i]->metaObject()->className();
    EXPECT_EQ(Label->palette().color(QPalette::WindowText), ThemeItemTextColor(true));
}

TEST_F(ThemedControls, SplitterFaceByThemeName) {
    struct Case {
        const char* Theme;
        bool ButtonFace;
    };
    const Case Cases[] = {{"Aluminum", true}, {"officexp", true}, {"Default", true}, {"Eos", true},
                          {"Whidbey", false}, {"Stripes", false}, {"Uista", false}};
    for (const Case& C : Cases) {
        ASSERT_TRUE(TBXSetTheme(C.Theme));
        TTBXMorvaSplitter Splitter;
        Splitter.resize(8, 40);
        // The face depends on the theme's name, compared without case: "officexp" gives the
        // selected face just as the others marked true do, and the rest show the dock colour.
        const QRgb Expected = C.ButtonFace ? ThemeRgb(&TThemeColors::SelectedFace) : ThemeRgb(&TThemeColors::Dock);
        // Pixel (4, 20) is the middle of the 8 by 40 splitter, clear of the edge lines in columns
        // 0 and 1.
        EXPECT_EQ(Grab(Splitter).pixel(4, 20), Expected) << C.Theme;
    }
}

TEST_F(ThemedControls, SplitterEdge) {
    // Whidbey paints the splitter in the dock colour, so column 0 must show that colour once the
    // edge is switched off.
    TBXSetTheme("Whidbey");
    TTBXMorvaSplitter Splitter;
    Splitter.resize(8, 40);
    EXPECT_TRUE(Splitter.Edge());
    EXPECT_EQ(Grab(Splitter).pixel(0, 20), clBtnShadow().rgb());
    EXPECT_EQ(Grab(Splitter).pixel(1, 20), clBtnHighlight().rgb());
    Splitter.SetEdge(false);
    EXPECT_EQ(Grab(Splitter).pixel(0, 20), ThemeRgb(&TThemeColors::Dock));
}

// Takes the position in global coordinates and derives the local one from it, so a drag stays
// consistent even if the splitter moves in between. On release no button is held any more.
// sendEvent returns after the event was handled, so callers can check the effect at once.
void Mouse(QWidget& Widget, QEvent::Type Type, QPoint Global) {
    QMouseEvent Event(Type, Widget.mapFromGlobal(Global), Global, Qt::LeftButton,
                      Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Widget, &Event);
}

TEST(Splitters, HintsOffWhileDraggingAndTheControlResizes) {
    QWidget Window;
    auto* Left = new QWidget(&Window);
    Left->resize(100, 50);
    auto* Splitter = new TMorvaSplitter(&Window);
    Splitter->SetResizeControl(Left, TSplitterSide::Left);
    Splitter->MinSize = 30;
    // The switch belongs to the whole application. The test relies on finding it on and has to
    // leave it on for the tests that follow.
    ASSERT_TRUE(ApplicationShowHint());

    Mouse(*Splitter, QEvent::MouseButtonPress, QPoint(100, 10));
    EXPECT_FALSE(ApplicationShowHint());
    // The width follows the distance from the press: 100 + (140 - 100) = 140. The next move would
    // give 100 - 100 = 0 and is held at MinSize, 30.
    Mouse(*Splitter, QEvent::MouseMove, QPoint(140, 10));
    EXPECT_EQ(Left->width(), 140);
    Mouse(*Splitter, QEvent::MouseMove, QPoint(0, 10));
    EXPECT_EQ(Left->width(), 30) << "never below MinSize";
    Mouse(*Splitter, QEvent::MouseButtonRelease, QPoint(0, 10));
    EXPECT_TRUE(ApplicationShowHint());

    // A switch that was off before the drag stays off.
    SetApplicationShowHint(false);
    Mouse(*Splitter, QEvent::MouseButtonPress, QPoint(30, 10));
    Mouse(*Splitter, QEvent::MouseButtonRelease, QPoint(30, 10));
    // The release restores the state found at the press instead of simply switching hints on.
    EXPECT_FALSE(ApplicationShowHint());
    SetApplicationShowHint(true);
}

TEST(Splitters, DestroyedWhileDraggingGivesHintsBack) {
    auto Splitter = std::make_unique<TTBXMorvaSplitter>();
    Mouse(*Splitter, QEvent::MouseButtonPress, QPoint(3, 3));
    ASSERT_FALSE(ApplicationShowHint());
    // No release event will come for this drag, so the destructor has to restore the switch;
    // otherwise hints would stay off for the rest of the program.
    Splitter.reset();
    EXPECT_TRUE(ApplicationShowHint());
}

TEST(Splitters, HintsOffSwallowsToolTips) {
    // Application filters see an event before the widget's own filters do.
    struct ToolTipCounter : QObject {
        bool eventFilter(QObject*, QEvent* Event) override {
            Count += Event->type() == QEvent::ToolTip;
            // Ends the handling here, so the widget does not go on to show a real tip.
            return true;
        }
        int Count = 0;
    } Counter;
    QWidget Widget;
    Widget.installEventFilter(&Counter);
    const auto Ask = [&] {
        QHelpEvent Help(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
        QApplication::sendEvent(&Widget, &Help);
    };
    SetApplicationShowHint(false);
    Ask();
    // The count stays 0 because the event was stopped before it got to the widget's own filter.
    EXPECT_EQ(Counter.Count, 0);
    SetApplicationShowHint(true);
    Ask();
    EXPECT_EQ(Counter.Count, 1);
}

TEST(Splitters, DoubleClick) {
    TMorvaSplitter Splitter;
    int Clicks = 0;
    Splitter.OnDblClick = [&] { ++Clicks; };
    // The event is sent without a press before it, so the callback depends on the double click
    // alone.
    Mouse(Splitter, QEvent::MouseButtonDblClick, QPoint(1, 1));
    EXPECT_EQ(Clicks, 1);
}

TEST_F(ThemedControls, IndicatorLabelColours) {
    TTIndicatorLabel Indicator;
    Indicator.resize(20, 10);
    EXPECT_FALSE(Indicator.On());
    // Without any colour set, an indicator that is off shows the button face.
    EXPECT_EQ(Grab(Indicator).pixel(5, 5), clBtnFace().rgb());

    Indicator.SetOnColor(Qt::red); // while off nothing shows of it
    EXPECT_EQ(Grab(Indicator).pixel(5, 5), clBtnFace().rgb());
    Indicator.SetOn(true);
    EXPECT_EQ(Grab(Indicator).pixel(5, 5), QColor(Qt::red).rgb());
    Indicator.SetOffColor(Qt::blue);
    // Each colour is kept for its own state: a new off colour shows up only after the indicator is
    // switched off.
    EXPECT_EQ(Grab(Indicator).pixel(5, 5), QColor(Qt::red).rgb());
    Indicator.SetOn(false);
    EXPECT_EQ(Grab(Indicator).pixel(5, 5), QColor(Qt::blue).rgb());
}

TEST_F(ThemedControls, StatusCellsKeepOrFollowTheirColour) {
    TSpTBXMorvaStatusLabel Plain;
    TSpTBXMorvaStatusSelectionLabel Selection;
    TSpTBXMorvaStatusMacroLabel Macro;
    for (QLabel* Cell : {static_cast<QLabel*>(&Plain), static_cast<QLabel*>(&Selection), static_cast<QLabel*>(&Macro)}) {
        // Solid blocks give pixels in the full text colour, which thin strokes might not do at
        // this size.
        Cell->setText(QString::fromUtf8("■■■"));
        Cell->resize(60, 20);
    }
    for (const char* Theme : {"Default", "Uista"}) {
        TBXSetTheme(Theme);
        EXPECT_TRUE(HasColor(Grab(Plain), ThemeItemTextColor(true).rgb())) << Theme;
        // The selection and macro cells keep blue and green under both themes, while the plain
        // cell takes the theme's text colour.
        EXPECT_TRUE(HasColor(Grab(Selection), clBlue().rgb())) << Theme;
        EXPECT_TRUE(HasColor(Grab(Macro), clGreen().rgb())) << Theme;
    }
}

TEST(StatusCells, SizesAndSeparator) {
    TSpTBXMorvaStatusLabel Plain;
    Plain.setText("Line 12");
    // Measured with the cell's own font, so the expected width holds for any installed face; the
    // cell adds 8 pixels to it.
    const int TextWidth = MeasureText(Plain.font(), "Line 12", QRect(), DT_SINGLELINE).width();
    EXPECT_EQ(Plain.sizeHint().width(), TextWidth + 8);
    EXPECT_EQ(Plain.alignment(), Qt::AlignCenter);

    // The constant cells size themselves for their mark, whatever they show.
    TSpTBXMorvaStatusMacroLabel Macro;
    Macro.setText("");
    const int MarkWidth = MeasureText(Macro.font(), QString::fromUtf8("○"), QRect(), DT_SINGLELINE).width();
    EXPECT_EQ(Macro.sizeHint().width(), MarkWidth + 8);
    Macro.setText("a much longer text");
    EXPECT_EQ(Macro.sizeHint().width(), MarkWidth + 8);
    // A constant cell without a mark has nothing to measure, so just the 8 extra pixels remain.
    EXPECT_EQ(TSpTBXMorvaStatusConstLabel().sizeHint().width(), 8);

    // The separator takes the last two columns.
    Plain.resize(60, 20);
    const QRgb Separator = CurrentTheme().Colors().Separator;
    // Column 58 is the first of the two in a cell 60 pixels wide; the other is 59.
    EXPECT_EQ(Grab(Plain).pixel(58, 10), Separator);
    Plain.SetShowRightLine(false);
    EXPECT_NE(Grab(Plain).pixel(58, 10), Separator);
}

TEST(Labels, TextPlacementAndAccelerators) {
    TSpTBXMorvaLabel Label;
    Label.resize(200, 40);
    Label.SetCaption("&File");
    // The background is read from the top right corner, which the short caption at the left does
    // not reach. With accelerators on, the & is not drawn as a character.
    const QRect Prefixed = InkRect(Grab(Label), Grab(Label).pixel(199, 0));
    Label.SetShowAccelChar(false);
    const QRect Literal = InkRect(Grab(Label), Grab(Label).pixel(199, 0));
    EXPECT_GT(Literal.width(), Prefixed.width()) << "the & is drawn when accelerators are off";
    EXPECT_LE(Literal.left(), 2) << "left-aligned";
    // A few pixels are allowed around the middle of 40 because the ink of the letters is not
    // evenly spread about the centre of their line.
    EXPECT_NEAR(Literal.center().y(), 20, 4) << "vertically centred";

    Label.SetCaption("utf8=abc");
    TSpTBXMorvaLabel Plain;
    Plain.resize(200, 40);
    Plain.SetCaption("abc");
    // The first label still has accelerators switched off from above, so both need the same
    // setting for their images to be equal.
    Plain.SetShowAccelChar(false);
    EXPECT_EQ(Grab(Label), Grab(Plain));
}

TEST(Labels, FixSizeLabelFitsItsCaption) {
    QWidget Parent;
    // Declared after its parent so that it is destroyed first and takes itself off the parent's
    // list of children. In the reverse order the parent would delete an object on the stack.
    TSpTBXMorvaFixSizeLabel Label(&Parent);
    Label.setGeometry(100, 10, 50, 20);
    Label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label.SetCaption("A rather long caption");
    EXPECT_EQ(Label.width(), 50) << "no sizing without AutoSize";
    // Switching AutoSize on fits the label to the caption it already has, without waiting for the
    // next SetCaption.
    Label.SetAutoSize(true);
    const int Wide = Label.width();
    EXPECT_GT(Wide, 50);
    // The label began at x = 100 with a width of 50, so its last column is 149, and that column
    // stays put while the left edge moves.
    EXPECT_EQ(Label.geometry().right(), 149) << "right-aligned: grows to the left";
    EXPECT_EQ(Label.font().pointSize(), SystemMenuFontSize());

    Label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label.SetCaption("Short");
    EXPECT_LT(Label.width(), Wide);
    // Growing to the left had put the left edge at 150 - Wide: for a width of 130 that would be
    // 20. Shrinking with left alignment then moves the right edge instead.
    EXPECT_EQ(Label.x(), 150 - Wide) << "left-aligned: keeps the left edge";
}

TEST_F(ThemedControls, CaptionStripFormats) {
    TSpTBXMorvaToolCaption Centred;
    TSpTBXMorvaToolLeftCaption Left;
    // The formats differ by 1, and the ink positions below show the effect: 37 centres the caption
    // and 36 puts it at the left.
    EXPECT_EQ(Centred.TextFormat(), 37u);
    EXPECT_EQ(Left.TextFormat(), 36u);
    EXPECT_TRUE(Left.font().bold());
    TTBXMorvaToolCaption Narrow;
    EXPECT_EQ(Narrow.TextFormat(), 37u);

    const QRgb Face = ThemeRgb(&TThemeColors::StatusBar);
    for (TTBXMorvaToolCaption* Strip : {static_cast<TTBXMorvaToolCaption*>(&Centred), static_cast<TTBXMorvaToolCaption*>(&Left)}) {
        Strip->SetCaption("Caption");
        Strip->resize(200, 18);
    }
    // Rows 0 and 17 of the 18-pixel strip hold its edges. They are cut off because they would
    // otherwise count as ink and stretch the rectangle over the full width.
    const QRect CentredInk = InkRect(Grab(Centred).copy(0, 1, 200, 16), Face);
    const QRect LeftInk = InkRect(Grab(Left).copy(0, 1, 200, 16), Face);
    EXPECT_NEAR(CentredInk.center().x(), 100, 3);
    EXPECT_LT(LeftInk.left(), 4);
    // The raised edge along the bottom.
    EXPECT_EQ(Grab(Centred).pixel(100, 17), clBtnShadow().rgb());
}

TEST_F(ThemedControls, PrefsCheckBoxCaptions) {
    TTBXMorvaPrefsCheckBox Themed;
    TSpTBXMorvaPrefsCheckBox Wide;
    for (QCheckBox* Box : {static_cast<QCheckBox*>(&Themed), static_cast<QCheckBox*>(&Wide)}) {
        Box->setText("Option");
        Box->resize(200, 24);
    }
    // The caption's first column: the first inked column after the blank gap that follows the box.
    const auto TextLeft = [&](QWidget& W) {
        const QImage Image = Grab(W);
        const QRgb Background = Image.pixel(Image.width() - 1, 1);
        // Tests a single column by cutting out a slice one pixel wide and looking for any ink in
        // it.
        const auto Inked = [&](int x) { return InkRect(Image.copy(x, 0, 1, Image.height()), Background).isValid(); };
        int x = 0;
        // Three walks from the left pass the blank margin, then the box, then the gap, and stop at
        // the caption. Without a caption the result is the image width, 200, which the assertion
        // below rejects.
        while (x < Image.width() && !Inked(x))
            ++x;
        while (x < Image.width() && Inked(x))
            ++x;
        while (x < Image.width() && !Inked(x))
            ++x;
        return x;
    };
    ASSERT_LT(TextLeft(Wide), 100);
    EXPECT_EQ(TextLeft(Themed) - TextLeft(Wide), 6) << "the wide caption starts 6 pixels further left";
    // The preferred width shrinks by the same 6 pixels, so no empty space is left at the end of
    // the wide caption.
    EXPECT_EQ(Themed.sizeHint().width() - Wide.sizeHint().width(), 6);

    // Clicking still toggles it as a check box.
    Wide.click();
    EXPECT_TRUE(Wide.isChecked());

    // Without visual styles the box fills its background with its colour.
    SetUsingVisualStyles(false);
    Wide.Color = Qt::magenta;
    // The pixel in the last column is beyond both box and caption, so it shows the background.
    EXPECT_EQ(Grab(Wide).pixel(199, 1), QColor(Qt::magenta).rgb());
}

} // namespace
