#pragma once
// What the grep window makes of a path: the folder argument of its argument list, or a path dropped on
// it, as the folder and mask boxes take them.
#include <QString>

// What the folder argument names, once placeholders, relative names and a trailing delimiter are
// dealt with: a folder, a file (its folder with a trailing "/" and the mask "*" + its extension), or
// nothing usable.
struct TGrepFolderTarget {
    enum TKind { tkNone, tkFolder, tkFile } Kind = tkNone;
    QString Folder;
    QString Mask; // for a file only
};
// "0" is the editor's placeholder for a document without a file and names nothing. A relative name is
// taken in BaseFolder.
TGrepFolderTarget ResolveGrepFolder(const QString& Text, const QString& BaseFolder);

// What one dropped path puts into the folder and mask boxes: a folder and "*.*", or a file's folder
// (no trailing delimiter) and "*" + its extension.
struct TGrepDropTarget {
    QString Folder;
    QString Mask;
};
TGrepDropTarget DropTargetOf(const QString& Path);
