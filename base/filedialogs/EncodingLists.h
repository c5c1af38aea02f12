#pragma once
// The encoding and line-end lists of the dialogs, and the link between a list entry and the stored
// encoding code: JIS 2, EUC 4, Shift-JIS 5, UTF-16 6, UTF-16 big-endian 7, UTF-8 with BOM 8,
// UTF-8 without BOM 10, UTF-7 11, and a ninth entry "自動判別" 9 where a list offers detection.
class QComboBox;

// Stored code of list entry Index; -1 for an index outside the nine entries.
int EncodingIndexToCode(int Index);
// List entry of a stored code; every code without an entry of its own gives the Shift-JIS entry.
int EncodingCodeToIndex(int Code);
// The eight encoding names (and, with Automatic, "自動判別").
void FillEncodingList(QComboBox& Box, bool Automatic = false);
// "CR + LF", "CR ONLY", "LF ONLY".
void FillLineEndList(QComboBox& Box);
// Selects line end Code (1 to 3), the first entry for any other code.
void SelectLineEnd(QComboBox& Box, int Code);
