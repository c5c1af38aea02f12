#pragma once
// Copying a file whole, keeping its date if asked. The copy is written to a new temporary file
// beside its place, takes the source's rights (and its owner and group where it can) and then the
// destination's name: whatever held that name, a symbolic link or another name of some file
// included, is replaced and never written through. Only where the folder takes no new file is an
// existing plain file of the user's own with no other name written into, once the storage holds
// what it grows by. A failed copy so leaves an existing destination as it was.
#include <QString>

#include <stdexcept>
#include <string>
#include <string_view>

// The source cannot be opened: "ファイル %s は開けません" with the source name.
class EFOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// The destination cannot be created or written whole, or it is the source itself:
// "ファイル %s が作成できません" with the destination name.
class EFCreateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Copies Source to Destination in blocks of 8,192 bytes. A Destination that is an existing folder
// receives a file of the source's name. Returns the full name written. Raises EFOpenError or
// EFCreateError; a copy onto the source itself (by name or through a link) is refused before
// anything is written.
QString CopyFileContentsW(const QString& Source, const QString& Destination);
// The same for Shift-JIS names.
void CopyFileContentsA(std::string_view Source, std::string_view Destination);

// Copies and gives the copy the source's last-write time; false on any failure, never raises.
bool CopyFileKeepDateW(const QString& Source, const QString& Destination);
bool CopyFileKeepDateA(std::string_view Source, std::string_view Destination);
