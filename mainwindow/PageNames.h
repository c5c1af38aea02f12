#pragma once
// The names and codes a page starts from: the untitled name, the untitled caption with its number,
// and the encoding and line-end codes of the settings.
#include <QString>

// The name of a document without a file (the setting FFirstName).
QString UntitledName();
// The untitled name followed by the page's number.
QString MakeUntitledCaption(const QString& Number);
// The editor encoding code of the default encoding for new documents.
int DefaultEncodingCode();
// The line-end code of the default line end for new documents (1 CR LF, 2 CR, 3 LF).
int DefaultLineEndCode();
// The editor encoding code that opening uses when asked for the default (FOpenDefMoji); 9, the
// automatic detection, when the setting names no encoding.
int OpenDefaultEncodingCode();
// An encoding argument of 9 stands for the open default.
inline int ResolveOpenEncoding(int Code) { return Code == 9 ? OpenDefaultEncodingCode() : Code; }
