#pragma once
// The question asked before a modified document's page closes.
#include <QString>

// The document's full name, two line breaks and the question; a document opened with overwriting
// forbidden is offered a save under another name instead.
QString SaveQuestionText(const QString& FullName, bool OverwriteProtected);
