#pragma once
// The names and codes a page starts from: the compare page's title, the untitled name, the untitled
// caption with its number, and the encoding and line-end codes of the settings.
#include "services/OpenDefaults.h"

#include <QString>

// The title of a compare page: its tab caption and the start of its full name, display name and hints.
inline const QString kComparePageTitle = QStringLiteral("DIFF");

// The name of a document without a file (the setting FFirstName).
QString UntitledName();
// The untitled name followed by the page's number.
QString MakeUntitledCaption(const QString& Number);
// The line-end code of the default line end for new documents (1 CR LF, 2 CR, 3 LF).
int DefaultLineEndCode();
// An encoding argument of 9 stands for the open default.
inline int ResolveOpenEncoding(int Code) { return Code == 9 ? GetDefaultOpenEncoding() : Code; }
