#pragma once
// Reconversion by the input method: the selected text is what gets converted again. The input method
// asks for it through the ordinary input-method queries, answered here from that text alone.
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
