// The theme table and the drawing helpers over it.
#include "base/system/StringHelpers.h"
#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeDrawing.h"
#include "tests/base/ThemeFixture.h"
#include "base/controls/ThemeFonts.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The alpha byte is FF because QImage::pixel returns opaque values for Format_RGB32, so a direct
// comparison with White works.
constexpr QRgb White = 0xFFFFFFFF;

// Draws into a white image of that size with the list face and returns the image.
QImage Render(QSize Size, const std::function<void(QPainter&)>& Draw) {
    QImage Image(Size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the ink searches below need a known background.
    Image.fill(White);
    QPainter Canvas(&Image);
    QFont Font(TahomaFaceName());
    // A size in pixels keeps the glyphs equally large at any screen resolution, which the checks
    // on margins in pixels depend on.
    Font.setPixelSize(12);
    Canvas.setFont(Font);
    Draw(Canvas);
    return Image;
}

using ThemeTable = ThemeTest;

TEST_F(ThemeTable, NamesCompareWithoutCaseAndUnknownNamesChangeNothing) {
    EXPECT_EQ(CurrentTheme().Name(), "Default");
    int Before = 0, After = 0;
    QObject Listener;
    // Any code other than TSC_AFTERVIEWCHANGE counts as Before. The listener object is the key by
    // which the callback is removed later.
    AddThemeNotification(&Listener, [&](int Code) { (Code == TSC_AFTERVIEWCHANGE ? After : Before)++; });

    // An unknown name is refused with false and sends no notification. Before is not checked at
    // this point, but a stray one would make it 2 instead of 1 further down.
    EXPECT_FALSE(TBXSetTheme("NoSuchTheme"));
    EXPECT_EQ(CurrentTheme().Name(), "Default");
    EXPECT_EQ(After, 0);

    // The name is found without regard to case, and the theme then reports its own spelling rather
    // than the one passed in.
    EXPECT_TRUE(TBXSetTheme("officexp"));
    EXPECT_EQ(CurrentTheme().Name(), "OfficeXP");
    EXPECT_EQ(Before, 1);
    EXPECT_EQ(After, 1);

    // The callback refers to local counters of this test, and TearDown switches the theme once
    // more after they are gone, so it has to be removed before the test ends. The switch to Eos
    // shows that the removal took effect: After stays 1.
    RemoveThemeNotification(&Listener);
    TBXSetTheme("Eos");
    EXPECT_EQ(After, 1);

    constexpr const char* Names[] = {"Default", "Stripes"};
    EXPECT_TRUE(IsTextInArray2("sTRIPES", Names));
    // The whole text has to match; the beginning of an entry is not enough, and an empty text
    // matches nothing here.
    EXPECT_FALSE(IsTextInArray2("Stripe", Names));
    EXPECT_FALSE(IsTextInArray2("", Names));
}

TEST_F(ThemeTable, ColoursDifferBetweenThemes) {
    // The getters follow the current theme, so the default colours have to be kept before the
    // switch.
    const QColor DefaultToolbar = GetThemeToolbarColor();
    const QColor DefaultText = ThemeItemTextColor(true);
    TBXSetTheme("Uista");
    EXPECT_NE(GetThemeToolbarColor(), DefaultToolbar);
    EXPECT_NE(ThemeItemTextColor(true), DefaultText);
    EXPECT_EQ(GetThemeToolbarColor2(), GetThemeToolbarColor());
    EXPECT_NE(ThemeItemTextColor(false), ThemeItemTextColor(true));
}

TEST(ThemeItemInfo, FillThemeItemInfo) {
    TTBXItemInfo Info;
    // A value other than 0 is set beforehand to show that the fill overwrites the field instead of
    // leaving it.
    Info.ImageWidth = 16;
    // The flags are enabled, pushed, hot and, after the struct, selected. Here pushed is passed as
    // true but hot is false, so Pushed comes out false.
    FillThemeItemInfo(true, true, false, Info, true);
    EXPECT_EQ(Info.ViewType, 4609);
    EXPECT_EQ(Info.ItemOptions, 33);
    EXPECT_TRUE(Info.Enabled);
    EXPECT_FALSE(Info.Pushed); // pushed counts only while hot
    EXPECT_EQ(Info.HoverKind, 0);
    EXPECT_TRUE(Info.Selected);
    EXPECT_EQ(Info.ImageWidth, 0);

    // The same struct is filled again, so a flag left over from the first call would show. Being
    // disabled does not suppress the pushed and hot states: Pushed is true and HoverKind is 2.
    FillThemeItemInfo(false, true, true, Info, false);
    EXPECT_FALSE(Info.Enabled);
    EXPECT_TRUE(Info.Pushed);
    EXPECT_EQ(Info.HoverKind, 2);
}

TEST(CellNumbers, WhatReadsAsANumber) {
    struct Case {
        const char* Text;
        bool Number;
    };
    // Blanks around the number, a sign, an exponent and a missing leading zero are accepted. A
    // comma, hexadecimal digits and the words inf and nan are not. The form decides and not the
    // range: 1e999 is too large for a double and still counts as a number.
    const Case Cases[] = {
        {"1.5", true},  {"-12", true},   {"+3", true},     {" 42 ", true},  {"1e3", true},   {".5", true},
        {"1,5", false}, {"1,000", false}, {"", false},     {"abc", false},  {"1.5x", false}, {"inf", false},
        {"nan", false}, {"--1", false},  {"0x10", false}, {"1e999", true},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(IsCellNumber(C.Text), C.Number) << C.Text;
}

TEST(Utf8Captions, DecodeRule) {
    // "日本" in UTF-8 is E6 97 A5 E6 9C AC; read as Shift-JIS bytes they make these characters.
    const QByteArray Utf8 = QString::fromUtf8("日本").toUtf8();
    // This is the form in which such a caption arrives: the UTF-8 bytes were taken for Shift-JIS,
    // and decoding has to undo that step before the text can be read as UTF-8.
    const QString Mangled = LocaleSJISToWide(std::string_view(Utf8.constData(), Utf8.size()));
    struct Case {
        QString Text;
        QString Drawn;
    };
    // The prefix counts in lower case and at the very start of the text; otherwise the text is
    // returned unchanged, prefix included. A prefix with nothing after it gives an empty caption.
    const Case Cases[] = {
        {"utf8=" + Mangled, QString::fromUtf8("日本")},
        {"utf8=", ""},
        {"utf8=abc", "abc"},
        {"UTF8=abc", "UTF8=abc"},
        {" utf8=abc", " utf8=abc"},
        {"xutf8=abc", "xutf8=abc"},
        {QString::fromUtf8("設定"), QString::fromUtf8("設定")},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(DecodeUtf8Caption(C.Text), C.Drawn) << C.Text.toStdString();
}

TEST(Utf8Captions, DrawnTextIsTheDecodedOne) {
    const QRect Cell(0, 0, 120, 20);
    const auto Draw = [&](const QString& Text) {
        return Render(Cell.size(), [&](QPainter& C) { DrawWideText(C, Text, Cell, DT_LEFT | DT_SINGLELINE); });
    };
    // Comparing whole images shows that the prefix is not drawn and that it leaves no gap before
    // the text.
    EXPECT_EQ(Draw("utf8=abc"), Draw("abc"));
    EXPECT_FALSE(InkRect(Draw("utf8="), White).isValid());
    EXPECT_NE(Draw("UTF8=abc"), Draw("abc"));
}

TEST_F(ThemeTable, CellTextAlignment) {
    const QRect Cell(0, 0, 100, 20);
    struct Case {
        const char* Text;
        bool NoRightAlign;
        bool RightAligned;
    };
    // A number goes to the right unless the flag forbids it. "1,5" stays on the left because the
    // comma keeps it from being read as a number.
    const Case Cases[] = {{"1.5", false, true}, {"1.5", true, false}, {"1,5", false, false}, {"abc", false, false}};
    for (const Case& C : Cases) {
        const QImage Image = Render(Cell.size(), [&](QPainter& Canvas) {
            DrawThemeCellTextW(Canvas, Cell, QString::fromLatin1(C.Text), false, C.NoRightAlign);
        });
        const QRect Ink = InkRect(Image, White);
        ASSERT_TRUE(Ink.isValid()) << C.Text;
        if (C.RightAligned) {
            // Cell.right() is 99 for a cell 100 pixels wide, so the last inked column has to lie
            // between 95 and 97.
            EXPECT_GE(Ink.right(), Cell.right() - 4) << C.Text; // 2 pixels margin, plus the glyph's bearing
            EXPECT_LE(Ink.right(), Cell.right() - 2) << C.Text;
        } else {
            EXPECT_GE(Ink.left(), 2) << C.Text;
            EXPECT_LE(Ink.left(), 4) << C.Text;
        }
    }
}

TEST_F(ThemeTable, EightBitCellTextSitsTwoPixelsLower) {
    const QRect Cell(0, 0, 100, 24);
    const QImage Narrow = Render(Cell.size(), [&](QPainter& C) { DrawThemeCellText(C, Cell, "Ab", false, false); });
    const QImage Wide = Render(Cell.size(), [&](QPainter& C) { DrawThemeCellTextW(C, Cell, "Ab", false, false); });
    // The 8-bit version moves the top of the rectangle down by 2 and keeps the bottom, so the
    // centre moves by half of that: in a cell 24 pixels high it goes from 12 to 13, and the ink
    // sits 1 pixel lower.
    EXPECT_EQ(InkRect(Narrow, White).top(), InkRect(Wide, White).top() + 1)
        << "vertically centred in a rectangle 2 pixels shorter at the top";
    EXPECT_EQ(InkRect(Narrow, White).left(), InkRect(Wide, White).left());
}

TEST_F(ThemeTable, HighlightedCaptionColour) {
    struct Case {
        const char* Theme;
        bool Highlighted;
        // A function rather than a colour, since the expected value depends on the theme that is
        // set later, inside the loop.
        std::function<QColor()> Expected;
    };
    // Stripes and Zezio take the system caption colour for highlighted captions; the other
    // highlighted cases take the theme's own item colour. Without the highlight Stripes uses its
    // item colour as well.
    const Case Cases[] = {
        {"sTrIpEs", true, [] { return clCaptionText(); }},
        {"Zezio", true, [] { return clCaptionText(); }},
        {"OfficeXP", true, [] { return ThemeItemTextColor(true, true); }},
        {"Uista", true, [] { return ThemeItemTextColor(true, true); }},
        {"Uista", false, [] { return ThemeItemTextColor(true, false); }},
        {"Stripes", false, [] { return ThemeItemTextColor(true, false); }},
    };
    for (const Case& C : Cases) {
        ASSERT_TRUE(TBXSetTheme(C.Theme));
        for (int Wide = 0; Wide < 2; ++Wide) {
            QImage Image(10, 10, QImage::Format_RGB32);
            QPainter Canvas(&Image);
            if (Wide)
                DrawThemeCaptionTextW(Canvas, QRect(0, 0, 10, 10), "x", 0, C.Highlighted);
            else
                DrawThemeCaptionText(Canvas, QRect(0, 0, 10, 10), "x", 0, C.Highlighted);
            // Drawing leaves its colour in the painter's pen. Reading it there is exact, while
            // pixels of such small text would be blended by antialiasing. The image's undefined
            // content does not matter for the same reason.
            EXPECT_EQ(Canvas.pen().color(), C.Expected()) << C.Theme << " wide " << Wide;
        }
    }
}

TEST_F(ThemeTable, EditFrameKeepsItsInteriorWhenAsked) {
    const QRect Frame(0, 0, 40, 20);
    for (const bool Hot : {false, true}) {
        const QImage Image = Render(Frame.size(), [&](QPainter& C) {
            DrawThemeEditFrame(C, Frame, true, Hot, true);
            C.fillRect(Frame, Qt::red); // the clip region was restored: this covers everything
        });
        // With the interior still clipped out, the red fill would have missed this centre pixel
        // and left it white.
        EXPECT_EQ(Image.pixel(20, 10), QColor(Qt::red).rgb()) << "clip region restored";
        // The fill covered the frame in the first image, so the frame is drawn again without it to
        // look at its corner and interior.
        const QImage Framed = Render(Frame.size(), [&](QPainter& C) { DrawThemeEditFrame(C, Frame, true, Hot, true); });
        EXPECT_EQ(Framed.pixel(20, 10), White) << "interior untouched";
        EXPECT_NE(Framed.pixel(0, 0), White) << "frame drawn";
    }
}

TEST_F(ThemeTable, ComboFrameButtonFollowsItsState) {
    const QRect Frame(0, 0, 60, 20);
    TBXSetTheme("OfficeXP");
    // Read after the switch, because Colors() belongs to the theme that is current at the time of
    // the call.
    const QRgb Hot = CurrentTheme().Colors().HotFace, Pushed = CurrentTheme().Colors().PushedFace;
    const auto Button = [&](bool Enabled, bool IsHot, bool IsPushed, int Width) {
        return Render(Frame.size(), [&](QPainter& C) { DrawThemeComboFrame(C, Frame, Enabled, IsHot, IsPushed, Width); });
    };
    EXPECT_TRUE(HasColor(Button(true, true, false, 14), Hot));
    // Pushed wins over hot when both flags are set.
    EXPECT_TRUE(HasColor(Button(true, true, true, 14), Pushed));
    EXPECT_FALSE(HasColor(Button(true, true, false, 0), Hot)) << "no button without a width";
    EXPECT_FALSE(HasColor(Button(false, true, false, 14), Hot)) << "a disabled button is never hot";
    // The interior takes the toolbar's view colour.
    EXPECT_EQ(Button(true, false, false, 14).pixel(10, 10), CurrentTheme().GetViewColor(VT_TOOLBAR).rgb());
}

TEST_F(ThemeTable, GridCells) {
    const QRect Cell(0, 0, 80, 20);
    TBXSetTheme("Eos");
    const QImage Fixed = Render(Cell.size(), [&](QPainter& C) { DrawThemeFixedCellW(C, Cell, "Name", 10); });
    EXPECT_EQ(Fixed.pixel(1, 1), GetThemeToolbarColor().rgb());
    // The cell paints its own background, so ink is measured against the toolbar colour and not
    // against white. The text may start at column 12 at the earliest, for an indent of 10.
    EXPECT_GE(InkRect(Fixed, GetThemeToolbarColor().rgb()).left(), 12) << "text indented";

    const QImage Selected = Render(Cell.size(), [&](QPainter& C) { DrawThemeSelectedCell(C, Cell, "12", false); });
    EXPECT_EQ(Selected.pixel(5, 10), CurrentTheme().Colors().HotFace);
    // Two pixels are cut from each side of the 80 by 20 cell so that an edge line does not count
    // as ink. The copy starts at column 2, so ink to the right of 40 here lies to the right of 42
    // in the cell.
    const QRect Ink = InkRect(Selected.copy(2, 2, 76, 16), CurrentTheme().Colors().HotFace);
    EXPECT_GT(Ink.left(), 40) << "a number is right-aligned";
}

// The contrast ratio of two colours by their relative luminance, from 1 (the same) to 21.
double ContrastRatio(QRgb A, QRgb B) {
    const auto luminance = [](QRgb C) {
        // Turns an sRGB channel value into linear light: a straight line near black and a power
        // curve above it. The weighted sum needs linear values.
        const auto channel = [](int V) {
            const double x = V / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(C)) + 0.7152 * channel(qGreen(C)) + 0.0722 * channel(qBlue(C));
    };
    const double a = luminance(A), b = luminance(B);
    // Taking the larger luminance on top makes the order of the arguments irrelevant. White on
    // black gives 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST_F(ThemeTable, TheSelectedCellsTextStandsOutInEveryTheme) {
    const QRect Cell(0, 0, 120, 20);
    // The names come from the theme table, so a theme added there is tested without a change here.
    for (const QString& Name : TBXThemeNames()) {
        TBXSetTheme(Name);
        for (const QImage& Image :
             {Render(Cell.size(), [&](QPainter& C) { DrawThemeSelectedCellW(C, Cell, "MWMWMW", false); }),
              Render(Cell.size(), [&](QPainter& C) { DrawThemeSelectedCell(C, Cell, "MWMWMW", false); })}) {
            // The text is no number and so starts at the left, which leaves this pixel near the
            // right edge, column 117 of 120, showing the bare face.
            const QRgb Face = Image.pixel(Cell.right() - 2, Cell.center().y());
            double Best = 1;
            for (int Y = 0; Y < Image.height(); ++Y)
                for (int X = 0; X < Image.width(); ++X)
                    Best = std::max(Best, ContrastRatio(Face, Image.pixel(X, Y)));
            EXPECT_GE(Best, 3.0) << Name.toStdString();
        }
    }
}

// Disabled controls write their captions in the theme's disabled colour, not the enabled one.
TEST_F(ThemeTable, DisabledCaptionsTakeTheDisabledColourInEveryTheme) {
    for (const QString& Name : TBXThemeNames()) {
        TBXSetTheme(Name);
        const QPalette Palette = CurrentTheme().Palette(QPalette());
        for (QPalette::ColorRole Role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text}) {
            // rgba() includes the alpha byte, so DisabledText has to carry the matching alpha and
            // not just the right red, green and blue.
            EXPECT_EQ(Palette.color(QPalette::Disabled, Role).rgba(), CurrentTheme().Colors().DisabledText) << Name.toStdString();
            // A disabled colour equal to the active one would pass the check above and still not
            // tell the two states apart.
            EXPECT_NE(Palette.color(QPalette::Disabled, Role), Palette.color(QPalette::Active, Role)) << Name.toStdString();
        }
    }
}

TEST(ThemeFonts, OneInstalledSansFaceThatHoldsJapanese) {
    const QString Face = TahomaFaceName();
    // Qt silently substitutes another face for a family that is not installed, so the name itself
    // has to be in the font database.
    EXPECT_TRUE(QFontDatabase::families().contains(Face)) << Face.toStdString();
    EXPECT_TRUE(QFontDatabase::writingSystems(Face).contains(QFontDatabase::Japanese)) << Face.toStdString();

    QLabel Label;
    QFont Big = Label.font();
    // A size set beforehand shows that SetLabelTahomaFont replaces the family and keeps the
    // label's size.
    Big.setPointSize(15);
    Label.setFont(Big);
    SetLabelTahomaFont(&Label);
    EXPECT_EQ(Label.font().family(), Face);
    EXPECT_EQ(Label.font().pointSize(), 15);

    QImage Image(4, 4, QImage::Format_RGB32);
    QPainter Canvas(&Image);
    SetTahomaFont(Canvas);
    EXPECT_EQ(Canvas.font().family(), Face);
    EXPECT_GT(SystemMenuFontSize(), 0);
}

} // namespace
