#pragma once
// The program's list of user colouring schemes as the rest of the editor uses it: loading and freeing
// it, making a new scheme in the base colours, the COBOL frame a scheme asks for, and the mark that
// keeps a menu item out of the key-assignment list.
#include <QColor>

class QAction;
class TFountain;
class TSQLEFountain;

// The tag that keeps a menu item out of the key-assignment list.
inline constexpr int kNoKeyAssignTag = 939;

// Makes sure the Keywords folder exists, then reads the header of every ".kwd" file there into the
// program's list (type index 20 + position).
void LoadProgramUserFountains();
// Frees every user scheme, last first; editors that show one drop it.
void FreeUserFountains();
// A new user scheme in the base colours of the SQL scheme (keywords 1 to 3, comment, symbol, URL and
// mail), the other colours in the main editor's font colour, no COBOL frame and the COBOL colour of
// the settings. Its type index is the one it gets when appended; it is not in the list, and the
// program's list object owns it until then.
TSQLEFountain* NewUserFountain();
// NewUserFountain, appended to the program's list.
TSQLEFountain* AddNewUserFountain();

// The built-in COBOL scheme, and a user scheme that shows the COBOL frame.
bool IsCobolFountain(const TFountain* Scheme);
// A user scheme's own frame colour while it shows the frame; else the FCobolColor setting.
QColor GetCobolLineColor(const TFountain* Scheme);

void MarkItemNoKeyAssign(QAction& Item);
