#pragma once
// A folder joined to a name, or to a path someone typed, on the file system alone. The toolkit takes
// a path that starts with ':' for one of its built-in resources, and its own joins hand such a name
// back unchanged, so ":memo.kwd" joined to a folder named a file in the program's current folder
// (and was read from the resources). Here only a leading '/' makes a path absolute.
#include <QString>

// True when Name is one entry of a folder: not empty, not "." or "..", no '/' and no NUL.
bool IsNameInFolder(QStringView Name);

// Name (one entry, as IsNameInFolder tests it) inside Folder; an empty Folder is the current one.
QString FileInFolder(const QString& Folder, const QString& Name);

// Path cleaned, taken against Folder unless it starts with '/'; a relative Folder is itself taken
// against the current folder.
QString PathAgainstFolder(const QString& Folder, const QString& Path);
