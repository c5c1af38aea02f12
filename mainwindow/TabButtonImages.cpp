/*
 * Draws the small icons for the buttons of both tab bars and puts them on those buttons and on the
 * window's tab actions. A theme name picks one of two index tables, an index picks a glyph and its
 * ink, and the icon is painted afresh on each request. A theme change enters through
 * UpdateTabButtonImages, which gives the bars and buttons the new faces and then hands the
 * matching table to SetTabButtonImages.
 */
#include "mainwindow/TabButtonImages.h"

#include "mainwindow/KestMainForm.h"
#include "base/controls/SpecialDrawThemes.h"
#include "mainwindow/TabSets.h"
#include "base/controls/ThemeColors.h"
#include "base/controls/WindowTheme.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTabBar>
#include <QToolButton>

namespace {

// The order is all tabs, left, right, close, close the set. TabButtonIcon turns the first four
// into a glyph by subtraction, so they must stay consecutive in each table.
constexpr TTabButtonTable kPlainTable{9, 10, 11, 12, 17};
constexpr TTabButtonTable kDarkFaceTable{13, 14, 15, 16, 18};

enum class TGlyph { AllTabs, Left, Right, Close, CloseSet };

QPixmap DrawGlyph(TGlyph Glyph, const QColor& Ink) {
    QPixmap Image(16, 16);
    Image.fill(Qt::transparent);
    QPainter Canvas(&Image);
    Canvas.setRenderHint(QPainter::Antialiasing);
    Canvas.setPen(QPen(Ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    Canvas.setBrush(Ink);
    QPainterPath Path;
    switch (Glyph) {
    case TGlyph::AllTabs:
        Path.addPolygon(QPolygonF({QPointF(4, 6), QPointF(12, 6), QPointF(8, 11)}));
        break;
    case TGlyph::Left:
        Path.addPolygon(QPolygonF({QPointF(10, 4), QPointF(10, 12), QPointF(5, 8)}));
        break;
    case TGlyph::Right:
        Path.addPolygon(QPolygonF({QPointF(6, 4), QPointF(6, 12), QPointF(11, 8)}));
        break;
    case TGlyph::Close:
    case TGlyph::CloseSet:
        Canvas.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
        Canvas.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
        if (Glyph == TGlyph::CloseSet) {
            // Without dropping the brush the frame would be filled with the ink and cover the
            // cross. Its 1 wide line runs from 1.5 to 14.5, so it stays inside the 16 by 16 image.
            Canvas.setBrush(Qt::NoBrush);
            Canvas.setPen(QPen(Ink, 1));
            Canvas.drawRect(QRectF(1.5, 1.5, 13, 13));
        }
        // The cross consists of strokes and leaves Path empty, so it returns before the triangles'
        // fill.
        return Image;
    }
    Path.closeSubpath();
    Canvas.drawPath(Path);
    return Image;
}

void SetActionImage(TKestMainForm& Form, const char* Name, int ImageIndex) {
    if (QAction* Item = Form.Action(QString::fromLatin1(Name)))
        Item->setIcon(TabButtonIcon(ImageIndex));
}

void SetButtonImage(QToolButton* Button, int ImageIndex) {
    if (!Button)
        return;
    // A tool button with an arrow type shows that arrow instead of its icon.
    Button->setArrowType(Qt::NoArrow);
    Button->setIcon(TabButtonIcon(ImageIndex));
}

} // namespace

const TTabButtonTable& TabButtonTableOf(const QString& ThemeName) {
    return IsSpecialDrawTheme(ThemeName) ? kDarkFaceTable : kPlainTable;
}

int GetTabButtonImage(int Index) {
    // Entry 4, closing the set, cannot be had here; SetTabButtonImages reads it from its table.
    if (Index < 0 || Index > 3)
        return -1;
    return TabButtonTableOf(CurrentTheme().Name())[static_cast<std::size_t>(Index)];
}

QIcon TabButtonIcon(int ImageIndex) {
    const bool Plain = (ImageIndex >= 9 && ImageIndex <= 12) || ImageIndex == 17;
    const bool Light = (ImageIndex >= 13 && ImageIndex <= 16) || ImageIndex == 18;
    if (!Plain && !Light)
        return QIcon();
    static const TGlyph Glyphs[] = {TGlyph::AllTabs, TGlyph::Left, TGlyph::Right, TGlyph::Close};
    // Index 15 is light, 15 - 13 = 2, which gives a white right arrow. 17 and 18 are sorted out
    // first because 17 - 9 = 8 would run past the four glyphs.
    const TGlyph Glyph = ImageIndex >= 17 ? TGlyph::CloseSet : Glyphs[(ImageIndex - (Plain ? 9 : 13))];
    return QIcon(DrawGlyph(Glyph, Plain ? QColor(0x30, 0x30, 0x30) : QColor(Qt::white)));
}

// Only the second bar follows Table; the first asks for the current theme's indexes. Both bars
// match when Table belongs to the theme in use, as it does from UpdateTabButtonImages.
void SetTabButtonImages(TKestMainForm& Form, const TTabButtonTable& Table) {
    // The first tab bar's own items, in their order: the list of all tabs and the two scroll buttons.
    QToolButton* const FirstBarItems[] = {Form.SpTBXItemTabAll, Form.SpTBXItemTabLeft, Form.SpTBXItemTabRight};
    for (int Index = 0; Index < 3; ++Index)
        SetButtonImage(FirstBarItems[Index], GetTabButtonImage(Index));
    SetActionImage(Form, "ActionSPTab1Left", GetTabButtonImage(1));
    SetActionImage(Form, "ActionSPTab1Right", GetTabButtonImage(2));
    // The second bar's buttons: the all-tabs list, the two scroll commands and closing the set.
    if (QTabWidget* Second = Form.FTabSets->SecondTabSet())
        SetButtonImage(Second->findChild<QToolButton*>(QStringLiteral("SpTBXItemTabAllB")), Table[0]);
    SetActionImage(Form, "ActionSPTab2Left", Table[1]);
    SetActionImage(Form, "ActionSPTab2right", Table[2]);
    SetActionImage(Form, "ActionCloseSecondTab", Table[4]);
}

void UpdateTabButtonImages(TKestMainForm& Form) {
    // The bars and their buttons take the new theme's faces together with its glyphs: a face kept from
    // the theme before would show the light glyphs of a dark theme on a light face.
    for (QTabWidget* TabSet : {Form.FFirstTab, Form.FTabSets->SecondTabSet()}) {
        if (!TabSet)
            continue;
        ApplyThemeToWindow(TabSet);
        ApplyThemeToWindow(TabSet->tabBar());
        ApplyThemeToWindow(TabSet->cornerWidget(Qt::TopRightCorner));
        for (QToolButton* Button : TabSet->tabBar()->findChildren<QToolButton*>())
            ApplyThemeToWindow(Button);
        if (QWidget* Corner = TabSet->cornerWidget(Qt::TopRightCorner))
            for (QToolButton* Button : Corner->findChildren<QToolButton*>())
                ApplyThemeToWindow(Button);
    }
    SetTabButtonImages(Form, TabButtonTableOf(CurrentTheme().Name()));
}
