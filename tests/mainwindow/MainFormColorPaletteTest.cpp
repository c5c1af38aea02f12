// The colour palette of the main window.
#include "tests/mainwindow/ShownMainForm.h"

#include "engine/EditorStrings.h"
#include "tools/HtmlColorPalette.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>

namespace {

using MainFormColorPalette = ShownMainForm;

// Goes from a selected colour code through the palette's mouse handling to the replaced text:
// moving over a cell shows its code, and releasing the button writes it and closes the palette.
TEST_F(MainFormColorPalette, ThePaletteOpensBesideTheWindowAndWritesThePickedColourIntoTheActiveEditor) {
    TMorvaEditorSP* Editor = Window->NewEditor(QString());
    ASSERT_TRUE(Editor);
    Editor->Lines()->SetText("color: ff0000;");
    // The text before the code, "color: ", is seven characters long, so start 7 and length 6
    // select exactly ff0000.
    Editor->SetSelStart(7);
    Editor->SetSelLength(6);
    EXPECT_EQ(Window->MorvaColorPalette1, nullptr) << "the palette is made when it first shows";
    Window->Action(QStringLiteral("ActionHTMLColor"))->trigger();
    THtmlColorPalette* Palette = Window->MorvaColorPalette1;
    ASSERT_TRUE(Palette);
    ASSERT_TRUE(Palette->PoppedUp());
    EXPECT_EQ(Palette->PaletteTargetEditor, Editor);
    // The selected code has no leading hash, and the replacement is expected without one too.
    EXPECT_FALSE(Palette->WithHash);
    // Pending events are handled first, so that the grid has its final size before the cell is
    // worked out from it.
    QApplication::processEvents();
    TMorvaColorPalette* Grid = Palette->Palette();
    // The fourth cell of the top row: its left edge is three column widths in. Clicks go to its
    // centre, away from the borders.
    const QRect Cell(Grid->width() / TMorvaColorPalette::Columns * 3, 0, Grid->width() / TMorvaColorPalette::Columns,
                     Grid->height() / TMorvaColorPalette::Rows);
    const QColor Picked = TMorvaColorPalette::ColorAt(Grid->IndexAt(Cell.center().x(), Cell.center().y()));
    Window->MorvaColorPalette1MouseMove(Cell.center());
    EXPECT_EQ(Palette->CodeText(), Picked.name().toUpper());
    EXPECT_TRUE(HasContent(Shot(*Palette->PopupForm(), "colour-palette")));
    QMouseEvent Press(QEvent::MouseButtonPress, Cell.center(), Grid->mapToGlobal(Cell.center()), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Grid, &Press);
    Window->MorvaColorPalette1MouseUp(Qt::LeftButton);
    EXPECT_FALSE(Palette->PoppedUp());
    // QColor names a colour as a hash and six digits; mid(1) drops the hash. The rest of the line
    // must be unchanged.
    EXPECT_EQ(QString::fromStdString(Editor->Lines()->Text()),
              QStringLiteral("color: ") + Picked.name().toUpper().mid(1) + QStringLiteral(";"));
}

} // namespace
