#pragma once
// The favourites file: the favourite folders and files, the external files and the other programs,
// written to an INI file of their own and read back (document type "FAV").
#include <QString>

// Writes the four values and the file's mark; the file appears whole or not at all. False, with the
// reason in Error, when it could not be written or a folder or file name has characters code page
// 932 cannot hold.
bool WriteFavoritesFile(const QString& FileName, QString* Error = nullptr);
// Reads a favourites file into the settings and stores them. A key missing from the file empties its
// list. A file of another kind, or with neither a "DocumentType" nor a "MAIN" section, is refused
// with "設定ファイルが異なります。読込に失敗しました。" in Error; a changed external-file or
// other-program list is kept only when ConfirmImportedPrograms agrees. Nothing changes on failure.
bool ReadFavoritesFile(const QString& FileName, QString* Error = nullptr);
