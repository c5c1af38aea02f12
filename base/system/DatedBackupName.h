#pragma once
// The proposed name of a manual backup copy.
#include <QString>

class QDateTime;

// The proposed name of a manual backup: mode 0 the name, "_", the date in eight digits and the
// extension in the file's folder; any other mode the same name in a sub-folder named by the date.
QString MakeDatedBackupName(const QString& FileName, int Mode, const QDateTime& Now);
