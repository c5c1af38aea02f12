#pragma once
// Reconversion by the input method: the selected text is what gets converted again. The input method
// asks for it through the ordinary input-method queries, answered here from that text alone.
#include <QRect>
#include <QString>
#include <QVariant>
#include <optional>

class TEditor;

// The text handed over for reconversion: the normal selection with every CRLF turned into LF. None
// while reconversion is switched off, in a read-only editor or without a selection.
std::optional<QString> ReconvertText(const TEditor& Editor, bool Enabled);

// The answer to Query when Text is the whole surrounding text and all of it is selected; an invalid
// value for a query that reconversion does not answer.
QVariant ReconvertQueryAnswer(const QString& Text, Qt::InputMethodQuery Query);

// Where the conversion window opens while reconverting: the cell of the selection's start, in the
// editor's coordinates. The input method places its window by the cursor and anchor rectangles.
QRect ReconvertWindowRect(const TEditor& Editor);
