#pragma once
// The images of the tab bars' own buttons, which follow the theme: a plain table and one for the
// themes drawn on a dark face ("Eos" and "Uista").
#include <QIcon>
#include <QString>

#include <array>

class TKestMainForm;

using TTabButtonTable = std::array<int, 5>;

// The table of a theme (names compared without regard to case).
const TTabButtonTable& TabButtonTableOf(const QString& ThemeName);
// Entry Index of the current theme's table for Index 0 to 3; -1 otherwise.
int GetTabButtonImage(int Index);
// The image of an index of either table: the list of all tabs, scroll left, scroll right, close and
// close the set, dark on the plain table's indexes and light on the other's; a null icon otherwise.
QIcon TabButtonIcon(int ImageIndex);
// The second tab bar's buttons take entries 0 to 2 and 4 (closing the set) of the table; the first tab
// bar's all-tabs, scroll-left and scroll-right buttons take GetTabButtonImage 0 to 2. The tabs' own close buttons are drawn
// by the style in the theme's colours.
void SetTabButtonImages(TKestMainForm& Form, const TTabButtonTable& Table);
// SetTabButtonImages with the table of the theme in use.
void UpdateTabButtonImages(TKestMainForm& Form);
