#pragma once
// The arrow, Enter and Escape keys of a combo box whose list opens and closes from the keyboard.
class QChar;
class QComboBox;

// Arrow keys of a combo box: Down opens the list or selects the next item, Up selects the previous
// one in the open list. Handled keys become 0 and give false; others give true.
bool HandleComboSJISKeyDown(QComboBox& Combo, int& Key);
// Enter with the list open takes its item into the edit part; Escape closes the open list. Handled
// keys become 0 and give false; others (and Enter with the list closed) give true.
bool HandleComboSJISKeyPress(QComboBox& Combo, QChar& Key);
