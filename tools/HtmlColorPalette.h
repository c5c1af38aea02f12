#pragma once
// The HTML colour palette: a pop-up panel with the 216-colour grid, the initial colour and the
// colour under the mouse as swatches, and the colour code as text. Releasing the left button on the
// grid writes the chosen colour's code over the selection of the editor that opened the palette.
#include "base/dialogs/ColorPalette.h"

#include <QPointer>
#include <QRect>

#include <functional>
#include <optional>

class QLabel;
class TMorvaEditorSP;

class THtmlColorPalette : public TPopupPanel {
    Q_OBJECT
public:
    explicit THtmlColorPalette(QWidget* Parent = nullptr);

    TMorvaColorPalette* Palette() const { return FPalette; }
    // The editor the inserted colour goes to, remembered when the palette opens.
    QPointer<TMorvaEditorSP> PaletteTargetEditor;
    // An inserted colour keeps its leading "#".
    bool WithHash = true;

    // Opens the palette for the editor at the screen point. A selection of six or seven bytes
    // ("rrggbb" or "#rrggbb") becomes the palette's and the initial colour; a six-byte one without
    // the hash makes the inserted codes go without it too.
    void ShowHTMLColorPalette(TMorvaEditorSP* Editor, const QPoint& ScreenPoint);
    // The mouse over the grid (client point): the colour there as code and swatch.
    void ShowPaletteColor(const QPoint& At);
    // The mouse button released over the grid: the left one inserts the chosen colour and closes.
    void InsertPaletteColor(Qt::MouseButton Button);

    // The grid's mouse moves and releases; by default the two operations above.
    std::function<void(const QPoint& At)> OnPaletteMouseMove;
    std::function<void(Qt::MouseButton Button)> OnPaletteMouseUp;

    QString CodeText() const;
    QColor CursorColor() const;
    QColor InitialColor() const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TMorvaColorPalette* FPalette;
    QLabel* FInitialSwatch;
    QLabel* FCursorSwatch;
    QLabel* FCode;
};

// The code of a colour value (red in the lowest byte): "#RRGGBB", or "RRGGBB" without the hash.
QString PaletteColorText(int Color, bool WithHash);
// The palette's screen place: one pixel below Anchor (the palette button's bottom-left corner on the
// screen) when there is one, else from the form's place in the work area of its screen; pulled back
// so that the palette and a 10-pixel margin fit within the work area's size.
QPoint HtmlPalettePosition(const QRect& FormFrame, const QRect& WorkArea, const QSize& PaletteSize,
                           const std::optional<QPoint>& Anchor = std::nullopt);
