/*
 * Shows a pop-up colour grid for an editor and writes the chosen colour as an HTML code over the
 * selection. ShowHTMLColorPalette remembers the editor and takes the starting colour and the hash
 * style from its selection. Mouse events on the grid then pass through eventFilter to two
 * replaceable handlers, which by default update the cursor swatch and code, or insert the colour
 * and close the panel.
 */
#include "tools/HtmlColorPalette.h"

#include "base/store/HtmlColors.h"
#include "editor/MorvaEditorSP.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {
// The colour value of the palette (red in the lowest byte).
int ColorValue(const QColor& Colour) { return Colour.red() | (Colour.green() << 8) | (Colour.blue() << 16); }

// The inverse of ColorValue: 0x0080FF gives red 255, green 128 and blue 0, which is #FF8000.
QColor ColorOfValue(int Value) { return QColor(Value & 0xFF, (Value >> 8) & 0xFF, (Value >> 16) & 0xFF); }

void PaintSwatch(QLabel* Swatch, const QColor& Colour) {
    // The colour is also kept as a property because CursorColor() and InitialColor() read it back
    // from there; an invalid colour leaves just the border.
    Swatch->setProperty("SwatchColor", Colour);
    Swatch->setStyleSheet(Colour.isValid() ? QStringLiteral("background: %1; border: 1px solid gray;").arg(Colour.name())
                                           : QStringLiteral("border: 1px solid gray;"));
}

QLabel* NewSwatch(QWidget* Parent) {
    auto* Swatch = new QLabel(Parent);
    Swatch->setFixedSize(40, 18);
    PaintSwatch(Swatch, QColor());
    return Swatch;
}
} // namespace

QString PaletteColorText(int Color, bool WithHash) {
    const QString Code = ColorToHtml(Color);
    return WithHash ? Code : Code.mid(1);
}

QPoint HtmlPalettePosition(const QRect& FormFrame, const QRect& WorkArea, const QSize& PaletteSize,
                           const std::optional<QPoint>& Anchor) {
    // X and Y count from the work area's corner until the return adds it back. In a 1920 by 1040
    // work area at (0, 0), a 300 by 200 palette anchored at (1800, 500) starts with X 1800 and Y
    // 501; 1800 + 310 exceeds 1920, so X becomes 1610, while Y stays.
    int X = (FormFrame.left() - WorkArea.left() + FormFrame.width()) / 2;
    int Y = (FormFrame.top() - WorkArea.top() + FormFrame.height()) / 2;
    if (Anchor) {
        X = Anchor->x() - WorkArea.left();
        Y = Anchor->y() - WorkArea.top() + 1;
    }
    if (X + PaletteSize.width() + 10 > WorkArea.width())
        X = WorkArea.width() - PaletteSize.width() - 10;
    if (Y + PaletteSize.height() + 10 > WorkArea.height())
        Y = WorkArea.height() - PaletteSize.height() - 10;
    return WorkArea.topLeft() + QPoint(X, Y);
}

THtmlColorPalette::THtmlColorPalette(QWidget* Parent) : TPopupPanel(Parent) {
    setObjectName(QStringLiteral("MorvaColorPalette1"));
    FPalette = new TMorvaColorPalette(this);
    // Without tracking, moves would arrive only while a button is held, and the cursor swatch
    // would not follow the mouse.
    FPalette->setMouseTracking(true);
    FPalette->installEventFilter(this);
    FInitialSwatch = NewSwatch(this);
    FCursorSwatch = NewSwatch(this);
    OnPaletteMouseMove = [this](const QPoint& At) { ShowPaletteColor(At); };
    OnPaletteMouseUp = [this](Qt::MouseButton Button) { InsertPaletteColor(Button); };
    FCode = new QLabel(this);
    FCode->setMinimumWidth(70);
    auto* Layout = new QGridLayout(this);
    Layout->setContentsMargins(4, 4, 4, 4);
    Layout->addWidget(FPalette, 0, 0, 1, 5);
    Layout->addWidget(new QLabel(QStringLiteral("初期色"), this), 1, 0);
    Layout->addWidget(FInitialSwatch, 1, 1);
    Layout->addWidget(new QLabel(QStringLiteral("カーソル色"), this), 1, 2);
    Layout->addWidget(FCursorSwatch, 1, 3);
    Layout->addWidget(FCode, 1, 4);
    resize(sizeHint());
}

void THtmlColorPalette::ShowHTMLColorPalette(TMorvaEditorSP* Editor, const QPoint& ScreenPoint) {
    PaletteTargetEditor = Editor;
    // Reset at each opening, so the style of an earlier selection does not carry over: "ff8000"
    // turns it off below, "#ff8000" leaves it on.
    WithHash = true;
    if (Editor) {
        const std::string Selection = Editor->GetSelText();
        if (Selection.size() == 6 || Selection.size() == 7) {
            if (Selection.size() == 6 && Selection.front() != '#')
                WithHash = false;
            const QColor Colour = ColorOfValue(HtmlToColor(QString::fromLatin1(Selection)));
            FPalette->SetForegroundColor(Colour);
            PaintSwatch(FInitialSwatch, Colour);
        }
    }
    Popup(ScreenPoint.x(), ScreenPoint.y());
}

void THtmlColorPalette::ShowPaletteColor(const QPoint& At) {
    if (!PoppedUp())
        return;
    const QColor Colour = TMorvaColorPalette::ColorAt(FPalette->IndexAt(At.x(), At.y()));
    // Where the grid has no colour, the last code and swatch stay.
    if (!Colour.isValid())
        return;
    FCode->setText(ColorToHtml(ColorValue(Colour)));
    PaintSwatch(FCursorSwatch, Colour);
}

void THtmlColorPalette::InsertPaletteColor(Qt::MouseButton Button) {
    if (!PoppedUp() || Button != Qt::LeftButton)
        return;
    // The event filter runs before the grid's own release handling, so this is the colour the grid
    // held before that. The target is a QPointer and turns null if the editor is destroyed; the
    // panel still closes then.
    const QColor Colour = FPalette->ForegroundColor();
    if (Colour.isValid() && PaletteTargetEditor)
        PaletteTargetEditor->SetSelText(PaletteColorText(ColorValue(Colour), WithHash).toStdString());
    ClosePopup();
}

QString THtmlColorPalette::CodeText() const { return FCode->text(); }
QColor THtmlColorPalette::CursorColor() const { return FCursorSwatch->property("SwatchColor").value<QColor>(); }
QColor THtmlColorPalette::InitialColor() const { return FInitialSwatch->property("SwatchColor").value<QColor>(); }

bool THtmlColorPalette::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == FPalette) {
        if (Event->type() == QEvent::MouseMove && OnPaletteMouseMove)
            OnPaletteMouseMove(static_cast<QMouseEvent*>(Event)->position().toPoint());
        else if (Event->type() == QEvent::MouseButtonRelease && OnPaletteMouseUp)
            OnPaletteMouseUp(static_cast<QMouseEvent*>(Event)->button());
        // False lets the grid handle the event itself as well.
        return false;
    }
    return TPopupPanel::eventFilter(Watched, Event);
}
