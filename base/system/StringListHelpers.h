#pragma once
// String-list helpers: trimming the lines of a list or a memo, filling lists from arrays, the sorted
// list without duplicates, and the word count of a text.
#include "platform/TStringList.h"

#include <QString>

#include <memory>
#include <span>
#include <string>

class QPlainTextEdit;

// Rebuilds the list: every non-empty line trimmed with TrimFullWidth, empty lines dropped (a line of
// blanks stays as an empty line).
void TrimStringsLines(TStringsT<std::string>& Lines);
void TrimStringsLines(TStringsT<QString>& Lines);
// The same on the lines of a memo; the memo is changed (and marked modified) only when a line was.
void TrimMemoLines(QPlainTextEdit& Memo);
// When the memo was modified: trims its lines and gives them to Lines. Otherwise nothing happens.
void SaveTrimmedMemoLines(QPlainTextEdit& Memo, TStringsT<QString>& Lines);

// Optionally clears Lines, then appends every text (converted from Shift-JIS in the first form).
void FillStringsFromArray(std::span<const std::string> Texts, TStringsT<QString>& Lines, bool ClearFirst);
void FillStringsFromArrayW(std::span<const QString> Texts, TStringsT<QString>& Lines, bool ClearFirst);

// A new sorted list that ignores duplicates.
std::unique_ptr<TStringList> CreateSortedStringList();

// Words of the lines: in each trimmed, non-empty line, the runs of blanks and tabs between words
// plus one.
int CountWords(const TStringsT<std::string>& Lines);
