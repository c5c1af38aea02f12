#pragma once
// The faces and sizes the themed controls draw with. Lists, grids, owner-drawn cells and wide
// captions use one sans face that holds the Japanese characters; this is the one place that picks it.
#include <QString>

class QPainter;
class QWidget;

// "Noto Sans CJK JP" where it is installed, otherwise the desktop's default sans face.
QString TahomaFaceName();
// Sets the painter's or widget's font face to that face, keeping its size and style.
void SetTahomaFont(QPainter& Canvas);
void SetLabelTahomaFont(QWidget* Label);
// The point size of the desktop's menu font (9 when the desktop gives none).
int SystemMenuFontSize();
