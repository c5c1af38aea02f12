#pragma once
// Drawing helpers over the current theme: edit and combo frames, grid cells, caption texts and wide
// texts. Helpers with an 8-bit form take Shift-JIS text. Rectangles are taken by value and not
// changed; the painters leave the pen colour they set for the text.
#include "base/controls/ThemeColors.h"

#include <QRect>
#include <QString>

#include <string_view>

class QPainter;
class QWidget;

// The view colour of toolbar sections.
QColor GetThemeToolbarColor();
inline QColor GetThemeToolbarColor2() { return GetThemeToolbarColor(); }

// A zeroed record with view type 4609, item options 33, enabled, pushed only when also hot, hover
// kind "mouse hover" when hot, and selected.
void FillThemeItemInfo(bool Enabled, bool Pushed, bool Hot, TTBXItemInfo& Info, bool Selected);

// The record of an item under the mouse: the view type, item options 33, hover kind "mouse hover".
TTBXItemInfo HotItemInfo(int ViewType, bool Enabled = true, bool Selected = false);

// The theme's edit frame around Rect. With ExcludeInterior the interior (Rect inset by 1 pixel when
// hot, 2 otherwise) is left untouched.
void DrawThemeEditFrame(QPainter& Canvas, QRect Rect, bool Enabled, bool Hot, bool ExcludeInterior);
// The edit frame with a drop-down button ButtonWidth wide at the right (none for 0), over a themed
// interior.
void DrawThemeComboFrame(QPainter& Canvas, QRect Rect, bool Enabled, bool Hot, bool Pushed, int ButtonWidth);

// Grid cells. A cell text that reads as a number is right-aligned unless NoRightAlign.
void FillThemeFixedCellBackground(QPainter& Canvas, QRect Rect);
void DrawThemeSelectedCell(QPainter& Canvas, QRect Rect, std::string_view Text, bool NoRightAlign);
void DrawThemeSelectedCellW(QPainter& Canvas, QRect Rect, const QString& Text, bool NoRightAlign);
void DrawThemeFixedCell(QPainter& Canvas, QRect Rect, std::string_view Text, int Indent);
void DrawThemeFixedCellW(QPainter& Canvas, QRect Rect, const QString& Text, int Indent);
// The 8-bit form draws its text 2 pixels lower than the wide form.
void DrawThemeCellText(QPainter& Canvas, QRect Rect, std::string_view Text, bool Highlighted, bool NoRightAlign);
void DrawThemeCellTextW(QPainter& Canvas, QRect Rect, const QString& Text, bool Highlighted, bool NoRightAlign);
// Whether a cell text reads as a number: optional sign, digits with "." as the decimal separator,
// optional exponent, surrounding blanks allowed.
bool IsCellNumber(std::string_view Text);

// A caption in the theme's text colour (highlighted under a classic theme: the caption text colour).
// The wide form draws in the list face, through DrawWideText.
void DrawThemeCaptionText(QPainter& Canvas, QRect Rect, std::string_view Text, unsigned Format, bool Highlighted);
void DrawThemeCaptionTextW(QPainter& Canvas, QRect Rect, const QString& Text, unsigned Format, bool Highlighted);

// Draws a wide text on a transparent background and returns the text's height. A text that begins
// with "utf8=" is decoded first (DecodeUtf8Caption).
int DrawWideText(QPainter& Canvas, const QString& Text, QRect Rect, unsigned Format);
// A caption stored as "utf8=" followed by UTF-8 bytes read as Shift-JIS characters: the prefix is
// dropped, the rest turned back into those bytes and decoded as UTF-8. Other texts are returned as
// they are (the prefix counts only in lower case at the very start).
QString DecodeUtf8Caption(const QString& Text);

// The theme's item text colour for an item in that state.
QColor ThemeItemTextColor(bool Enabled, bool Hot = false);
// Sets the widget's text colour (its palette's window text) when it differs.
void SetFontColor(QWidget& Widget, const QColor& Color);
