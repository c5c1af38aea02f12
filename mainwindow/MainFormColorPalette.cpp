// The main window's HTML colour palette: made when it first shows, under its toolbar button, and its
// mouse moves and clicks; beside it the outside-browser commands.
#include "mainwindow/KestMainForm.h"

#include "base/windows/DialogPlacement.h"
#include "mainwindow/CommandGroups.h"
#include "mainwindow/EditorForm.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "tools/HtmlColorPalette.h"

#include <QToolBar>

// Called from the palette's own callback, so MorvaColorPalette1 is already made; the same holds
// for the mouse-up handler.
void TKestMainForm::MorvaColorPalette1MouseMove(const QPoint& At) { MorvaColorPalette1->ShowPaletteColor(At); }

void TKestMainForm::MorvaColorPalette1MouseUp(Qt::MouseButton Button) { MorvaColorPalette1->InsertPaletteColor(Button); }

// Only connects the two browser commands; the palette itself waits for ShowHTMLColorPalette.
void TKestMainForm::BuildColorPalette() {
    ConnectCommand(*this, "ActionIE", [this] { ActionIEExecute(); });
    ConnectCommand(*this, "ActionNN", [this] { ActionNNExecute(); });
}

void TKestMainForm::ShowHTMLColorPalette() {
    // Later calls reuse the same palette with its callbacks, so they are set just once. It has to
    // exist before its size is asked for below.
    if (!MorvaColorPalette1) {
        MorvaColorPalette1 = new THtmlColorPalette(this);
        MorvaColorPalette1->OnPaletteMouseMove = [this](const QPoint& At) { MorvaColorPalette1MouseMove(At); };
        MorvaColorPalette1->OnPaletteMouseUp = [this](Qt::MouseButton Button) { MorvaColorPalette1MouseUp(Button); };
    }
    const QRect Frame = frameGeometry();
    // Stays empty while the toolbar is hidden, and the position is then worked out without a
    // button.
    std::optional<QPoint> Anchor;
    if (SpTBXDockHTML && SpTBXDockHTML->isVisible()) {
        try {
            // The widget is null when the toolbar has no button for the action; the toolbar's top
            // left corner then serves as the anchor, as it does after an exception.
            QWidget* Button = SpTBXDockHTML->widgetForAction(Action(QStringLiteral("ActionHTMLColor")));
            // In Qt the bottom of a rectangle is its last row, 23 for a height of 24, so one more
            // pixel gives the first row under the button.
            Anchor = Button ? Button->mapToGlobal(Button->rect().bottomLeft() + QPoint(0, 1))
                            : SpTBXDockHTML->mapToGlobal(QPoint(0, 0));
        } catch (...) {
            Anchor = SpTBXDockHTML->mapToGlobal(QPoint(0, 0));
        }
    }
    MorvaColorPalette1->ShowHTMLColorPalette(
        GetActiveEditor(), HtmlPalettePosition(Frame, WorkAreaOf(Frame), MorvaColorPalette1->size(), Anchor));
}
