/*
 * Paints the grep result view in the current theme's tool-window colours and keeps one hit row
 * marked. ShowGrepLine loads a file when needed, moves the mark bit from the old hit row to the
 * new one and scrolls there. The row painters and the image bar then find the hit by testing that
 * bit. Each paint lends the bars their colour and takes it back when it ends.
 */
#include "editor/MorvaEditorExGrep.h"

#include "engine/EditorStrings.h"
#include "base/controls/ThemeColors.h"

#include <QImage>
#include <array>
#include <utility>

namespace {

constexpr std::array<const char*, 4> kClassicThemes = {"Default", "Stripes", "Roma", "Zezio"};

QColor ToolWindowBackground() { return QColor::fromRgb(CurrentTheme().Colors().Dock); }
QColor ToolWindowFrame() { return QColor::fromRgb(CurrentTheme().Colors().Separator); }

// A bar painted in the tool-window colour for the time of one paint. The stored colour stays the
// user's and no change is signalled, so the paint starts no other paint.
template <class Bar> class TToolWindowColour {
public:
    // A hidden bar, or one without an edge, is left alone. The answer is kept in FActive, so the
    // destructor undoes exactly what was done here even if the bar's state changes in between.
    explicit TToolWindowColour(Bar& B) : FBar(B), FActive(B.Visible() && B.Edge()) {
        if (!FActive)
            return;
        FSaved = FBar.BkColor();
        // The handler is taken out before the colour is set; the other way round, the change would
        // reach it.
        FHandler = std::exchange(FBar.OnChange, nullptr);
        FBar.SetBkColor(ToolWindowBackground());
    }
    ~TToolWindowColour() {
        if (!FActive)
            return;
        // The colour goes back while the handler is still out, for the same reason.
        FBar.SetBkColor(FSaved);
        FBar.OnChange = std::move(FHandler);
    }
    TToolWindowColour(const TToolWindowColour&) = delete;
    TToolWindowColour& operator=(const TToolWindowColour&) = delete;

private:
    Bar& FBar;
    bool FActive;
    QColor FSaved;
    std::function<void(QObject*)> FHandler;
};

} // namespace

bool IsClassicGrepTheme(const QString& ThemeName) {
    return IsTextInArray2(ThemeName, kClassicThemes);
}

TMorvaEditorExGrep::TMorvaEditorExGrep(QWidget* Parent) : TMorvaEditorExGrepLight(Parent) {
    RepaintOnThemeChange(this);
}

bool TMorvaEditorExGrep::IsMarkedHitRow(int Row) const {
    // The range test stands before GetRowMarks, so callers may pass rows outside the text.
    return UsePreview() && Row >= 0 && Row < GetRowCount() && (GetRowMarks(Row) & (1u << kHitLineMark));
}

bool TMorvaEditorExGrep::ShowGrepLine(const QString& FileName, int Line, std::uint8_t Encoding) {
    if (FileName != FFileName) {
        // A failed load returns before any mark or PGrepLine is touched.
        if (!LoadFile(FileName, Encoding, 0))
            return false;
        // The column fits the digits of the line count: 250 lines give 3, and an empty file still
        // gives 1.
        Leftbar()->SetColumn(int(QString::number(std::max(Lines()->Count(), 1)).size()));
    }
    const auto hitMark = TRowMarks(1u << kHitLineMark);
    const int previous = LineToRow(PGrepLine);
    // Clearing comes before setting, so showing the same line twice leaves it marked. Other marks
    // of the row survive.
    SetRowMarks(previous, TRowMarks(GetRowMarks(previous) & ~hitMark));
    PGrepLine = Line - 1;
    const int row = LineToRow(PGrepLine);
    SetRowMarks(row, TRowMarks(GetRowMarks(row) | hitMark));
    SetCaretUnwrapped(row, 0);
    ScrollToCaret();
    viewport()->update();
    return true;
}

void TMorvaEditorExGrep::paintEvent(QPaintEvent* Event) {
    const TToolWindowColour<TEditorLeftbar> leftbar(*Leftbar());
    const TToolWindowColour<TEditorRuler> ruler(*Ruler());
    DrawBarBackground(); // the corner takes the bars' colours of this paint
    TMorvaEditorExGrepLight::paintEvent(Event);
}

TRowMarks TMorvaEditorExGrep::ImagebarMarks(int Row) const {
    const TRowMarks marks = TMorvaEditorExGrepLight::ImagebarMarks(Row);
    return UsePreview() ? TRowMarks(marks & ~(1u << kHitLineMark)) : marks;
}

void TMorvaEditorExGrep::DrawLeftbarEdge() {
    TMorvaEditorExGrepLight::DrawLeftbarEdge();
    if (!Leftbar()->Visible() || !Leftbar()->Edge())
        return;
    // The height is at least 1 because an image of height 0 would be null.
    QImage edge(2, std::max(1, viewport()->height()), QImage::Format_RGB32);
    edge.fill(ToolWindowFrame());
    FBarBitmaps.LeftbarEdge = edge;
}

void TMorvaEditorExGrep::DrawRulerEdge() {
    TMorvaEditorExGrepLight::DrawRulerEdge();
    if (!Ruler()->Visible() || !Ruler()->Edge())
        return;
    FBarBitmaps.RulerEdge.fill(ToolWindowFrame());
}

QColor TMorvaEditorExGrep::RowBkColor(int Row) {
    if (IsMarkedHitRow(Row) && !IsClassicGrepTheme(CurrentTheme().Name()))
        return QColor::fromRgb(CurrentTheme().Colors().SelectedFace);
    return TMorvaEditorExGrepLight::RowBkColor(Row);
}

void TMorvaEditorExGrep::DrawSelectedRow(const QRect& Rect, int X, TFountainParser* Parser, int Row,
                                         const std::string& Text, int Y) {
    if (IsMarkedHitRow(Row)) {
        TMorvaEditorExGrepLight::DrawSelectedRow(Rect, X, Parser, Row, Text, Y);
        return;
    }
    // Other rows stop two pixels short on the right; the hit row keeps its full width.
    TMorvaEditorExGrepLight::DrawSelectedRow(Rect.adjusted(0, 0, -2, 0), X, Parser, Row, Text, Y);
}

void TMorvaEditorExGrep::mouseDoubleClickEvent(QMouseEvent* Event) {
    TMorvaEditorExGrepLight::mouseDoubleClickEvent(Event);
    SelectWordAtMouse();
}
