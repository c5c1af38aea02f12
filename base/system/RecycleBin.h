#pragma once
// Files moved to the trash.
class QString;

// Moves an existing file to the trash without asking; failures are ignored.
void DeleteToRecycleBinW(const QString& Path);
