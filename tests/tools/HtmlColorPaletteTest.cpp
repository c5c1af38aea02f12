// The HTML colour palette: opening on the selection's colour, the colour under the mouse, and the
// code it writes over the selection with or without the hash sign.
#include "tools/HtmlColorPalette.h"

#include "engine/EditorStrings.h"
#include "engine/EngineStartup.h"
#include "editor/MorvaEditorSP.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets its own shown editor and its own palette, and they meet only when
// ShowHTMLColorPalette is handed the editor. The usual course is Select, open the palette, act on
// it with Mouse or a direct call, then read the editor's text back.
struct HtmlPalette : testing::Test {
    void SetUp() override {
        // Runs before every test of the fixture, so within one program it is called several times.
        InitializeEngine();
        Editor = std::make_unique<TMorvaEditorSP>();
        Editor->resize(400, 200);
        Editor->show();
        Palette = std::make_unique<THtmlColorPalette>();
    }
    // Some tests end with the palette still open, and a failed check may leave it so; it is closed
    // here while the editor it was opened on still exists.
    void TearDown() override {
        if (Palette->PoppedUp())
            Palette->ClosePopup();
    }
    // Sets the text and selects Length bytes from Start.
    void Select(const std::string& Text, int Start, int Length) {
        // The text goes in first because the selection is counted in bytes of the new text, and
        // the start is set before the length that is measured from it.
        Editor->Lines()->SetText(Text);
        Editor->SetSelStart(Start);
        Editor->SetSelLength(Length);
    }
    // The centre of a palette cell.
    QPoint CellCentre(int Index) const {
        // Cells are numbered row by row from the top left, so the remainder by Columns is the
        // column and the quotient is the row. The size is read at each call, so the point fits the
        // grid as it is laid out now.
        const QSize Size = Palette->Palette()->size();
        const int W = Size.width() / TMorvaColorPalette::Columns, H = Size.height() / TMorvaColorPalette::Rows;
        return {(Index % TMorvaColorPalette::Columns) * W + W / 2, (Index / TMorvaColorPalette::Columns) * H + H / 2};
    }
    void Mouse(QEvent::Type Type, const QPoint& At, Qt::MouseButton Button) {
        QWidget* Grid = Palette->Palette();
        // Qt reports the buttons still held after the event: a release of the only button
        // therefore carries none, while a press carries its own. A move sent with NoButton is a
        // plain hover. The event is delivered at once, so the next line can check its effect.
        QMouseEvent Event(Type, At, Grid->mapToGlobal(At), Button, Type == QEvent::MouseButtonRelease ? Qt::NoButton : Button,
                          Qt::NoModifier);
        QApplication::sendEvent(Grid, &Event);
    }

    // The palette is declared after the editor and so destroyed before it.
    std::unique_ptr<TMorvaEditorSP> Editor;
    std::unique_ptr<THtmlColorPalette> Palette;
};

// The number holds blue in its high byte and red in its low one, the reverse of the HTML order:
// 0xCC6633 has red 33, green 66 and blue CC and is written 3366CC.
TEST(HtmlPaletteCodes, TheHashFlagDecidesTheLeadingSign) {
    EXPECT_EQ(PaletteColorText(0x0000FF, true), QStringLiteral("#FF0000"));
    EXPECT_EQ(PaletteColorText(0x0000FF, false), QStringLiteral("FF0000"));
    EXPECT_EQ(PaletteColorText(0xCC6633, false), QStringLiteral("3366CC"));
}

TEST_F(HtmlPalette, TheSelectionsFormDecidesTheHashAndTheColourItOpensOn) {
    struct Case {
        const char* Name;
        std::string Text;
        int Length;
        bool WithHash;
        QString Inserted;
    } const Cases[] = {
        {"six digits", "ff0000", 6, false, QStringLiteral("FF0000")},
        {"hash and six digits", "#ff0000", 7, true, QStringLiteral("#FF0000")},
        {"other selection keeps the hash", "abc", 3, true, QStringLiteral("#FF0000")},
    };
    for (const Case& C : Cases) {
        // One palette serves all cases, and the last selection names no colour: the red expected
        // after opening can then come only from this line.
        Palette->Palette()->SetForegroundColor(Qt::red);
        // The unselected " z" must survive, which shows that only the selected bytes are replaced.
        Select(C.Text + " z", 0, C.Length);
        Palette->ShowHTMLColorPalette(Editor.get(), {10, 10});
        EXPECT_TRUE(Palette->PoppedUp()) << C.Name;
        EXPECT_EQ(Palette->WithHash, C.WithHash) << C.Name;
        EXPECT_EQ(Palette->Palette()->ForegroundColor(), QColor(Qt::red)) << C.Name;
        // Stands for the left release on the grid: it writes the colour's code over the selection
        // and closes the popup.
        Palette->InsertPaletteColor(Qt::LeftButton);
        EXPECT_FALSE(Palette->PoppedUp()) << C.Name;
        EXPECT_EQ(QString::fromStdString(Editor->Lines()->Text()), C.Inserted + QStringLiteral(" z")) << C.Name;
    }
}

TEST_F(HtmlPalette, TheSelectionsColourBecomesThePalettesAndTheInitialSwatch) {
    Select("#3366cc", 0, 7);
    Palette->ShowHTMLColorPalette(Editor.get(), {10, 10});
    EXPECT_EQ(Palette->Palette()->ForegroundColor(), QColor(0x33, 0x66, 0xCC));
    EXPECT_EQ(Palette->InitialColor(), QColor(0x33, 0x66, 0xCC));
}

TEST_F(HtmlPalette, TheMouseShowsTheColourUnderItAndALeftReleaseInsertsThePickedOne) {
    Select("x", 0, 1);
    QApplication::processEvents();
    Palette->ShowHTMLColorPalette(Editor.get(), {10, 10});
    const int Index = 20;
    // The expected colour is asked from the palette's own table, so the test holds whatever colour
    // stands in that cell.
    const QColor Colour = TMorvaColorPalette::ColorAt(Index);
    Mouse(QEvent::MouseMove, CellCentre(Index), Qt::NoButton);
    // The selection "x" is no colour code, so the hash is kept. QColor::name() gives a hash and
    // lower-case digits, hence the upper-casing.
    EXPECT_EQ(Palette->CodeText(), Colour.name().toUpper());
    EXPECT_EQ(Palette->CursorColor(), Colour);
    // The right button does nothing.
    Mouse(QEvent::MouseButtonRelease, CellCentre(Index), Qt::RightButton);
    EXPECT_TRUE(Palette->PoppedUp());
    Mouse(QEvent::MouseButtonPress, CellCentre(Index), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, CellCentre(Index), Qt::LeftButton);
    EXPECT_FALSE(Palette->PoppedUp());
    EXPECT_EQ(QString::fromStdString(Editor->Lines()->Text()), Colour.name().toUpper());
}

TEST(HtmlPalettePlace, BesideTheFormAndPulledBackIntoTheWorkArea) {
    const QRect Area(0, 0, 1000, 800);
    const QSize Size(300, 230);
    // The palette lands 250 to the right of the form's corner and 150 below it: 100 + 250 = 350
    // and 100 + 150 = 250.
    EXPECT_EQ(HtmlPalettePosition({100, 100, 600, 400}, Area, Size), QPoint(350, 250));
    // The same offsets would pass the area's edges, so the palette is pulled back to 10 pixels
    // inside them: 1000 - 300 - 10 = 690 and 800 - 230 - 10 = 560.
    EXPECT_EQ(HtmlPalettePosition({700, 600, 900, 700}, Area, Size), QPoint(690, 560));
    // The place is taken within the work area, which need not start at the screen's corner.
    EXPECT_EQ(HtmlPalettePosition({1100, 100, 600, 400}, QRect(1000, 0, 1000, 800), Size), QPoint(1350, 250));
}

} // namespace
